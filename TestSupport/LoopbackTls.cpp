/*
 * Builds a P-256 key and a self-signed certificate with OpenSSL, turns both into PEM text and
 * registers the certificate with Qt. shared() runs makeLoopbackTls() once; any step checked by
 * tlsCheck() ends it with an exception, and the static then stays unmade, so the next call tries
 * again. OpenSSL objects live in owning pointers, so such an exception frees them.
 */
#include "TestSupport/LoopbackTls.h"

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace talvo::testing {

namespace {

// The free function is part of the type, so the deleter holds no state. It must return void, which
// is why the BIO uses BIO_free_all: BIO_free returns an int.
template <class T, void (*Free)(T*)>
struct TlsFreed {
    void operator()(T* p) const { Free(p); }
};
using TlsKey = std::unique_ptr<EVP_PKEY, TlsFreed<EVP_PKEY, EVP_PKEY_free>>;
using TlsCertificate = std::unique_ptr<X509, TlsFreed<X509, X509_free>>;
using TlsMemory = std::unique_ptr<BIO, TlsFreed<BIO, BIO_free_all>>;

void tlsCheck(bool ok, const char* step)
{
    if (!ok)
        throw std::runtime_error(std::string("LoopbackTls: ") + step);
}

void addTlsExtension(X509* certificate, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate, as it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    tlsCheck(extension != nullptr, "extension");
    // Adds a copy at the end (-1), so the local extension still has to be freed.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

QByteArray tlsPem(const std::function<int(BIO*)>& write)
{
    TlsMemory memory(BIO_new(BIO_s_mem()));
    tlsCheck(memory && write(memory.get()) == 1, "PEM");
    char* data = nullptr;
    // Points into the BIO's own buffer, so the bytes are copied into the result before the BIO
    // goes.
    const long length = BIO_get_mem_data(memory.get(), &data);
    return QByteArray(data, qsizetype(length));
}

LoopbackTls makeLoopbackTls()
{
    TlsKey key(EVP_EC_gen("P-256"));
    tlsCheck(key != nullptr, "key");
    TlsCertificate certificate(X509_new());
    tlsCheck(certificate != nullptr, "certificate");
    // The field counts from zero: 2 means X.509 version 3, which extensions need.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Valid from an hour ago, so a small clock difference does no harm, until seven days ahead.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 7L * 24 * 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // This name still belongs to the certificate, so the entry is added in place. It must be
    // complete before it is copied as the issuer, or the two would differ.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificate.get(), name);
    // Host checks read this list, and an address matches only an IP entry, not a DNS one.
    addTlsExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    addTlsExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    addTlsExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    addTlsExtension(certificate.get(), NID_ext_key_usage, "serverAuth");
    // Signing comes last because the signature covers all the fields above. It returns the
    // signature's length, hence the test for more than zero.
    tlsCheck(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "signature");

    LoopbackTls tls;
    tls.certificatePem = tlsPem([&](BIO* out) { return PEM_write_bio_X509(out, certificate.get()); });
    tls.privateKeyPem = tlsPem(
        [&](BIO* out) { return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    return tls;
}

} // namespace

const LoopbackTls& LoopbackTls::shared()
{
    static const LoopbackTls tls = [] {
        LoopbackTls made = makeLoopbackTls();
        // A copy: the added certificate counts only once the configuration is set as the default
        // again.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(QSslCertificate::fromData(made.certificatePem, QSsl::Pem));
        QSslConfiguration::setDefaultConfiguration(configuration);
        return made;
    }();
    return tls;
}

} // namespace talvo::testing
