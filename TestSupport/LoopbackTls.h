#pragma once

// The TLS identity of the loopback HTTPS fakes: a key and a self-signed
// certificate for 127.0.0.1 and localhost, made once per process when first
// asked for (nothing secret is kept in the tree), and trusted from then on by
// Qt's default TLS configuration, so that the code under test verifies the
// fake's certificate as it verifies a real server's, with nothing switched
// off. Thread-safe.

#include <QByteArray>

namespace talvo::testing {

struct LoopbackTls {
    QByteArray certificatePem;
    QByteArray privateKeyPem;

    // Made, and trusted by Qt's default TLS configuration, on first use.
    static const LoopbackTls& shared();
};

} // namespace talvo::testing
