/*
 * Fixes which URLs the client may talk to, as two tables of addresses and verdicts. The first
 * covers addresses from the configuration; the second covers addresses received from a server,
 * where the verdict also depends on who sent them and on the build policy.
 */
#include "Networking/ServerAddress.h"

#include <gtest/gtest.h>

using namespace talvo::net;

namespace {

TEST(ServerAddresses, ConfiguredServicesAreHttpsOrThisMachinesOwn)
{
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://app.talvo.it", true},
        {"HTTPS://app.talvo.it:8443/api", true},
        {"http://localhost:3000", true},
        {"http://127.0.0.53:3000", true},
        {"http://[::1]:3000", true},
        {"http://app.talvo.it", false},
        {"http://127.0.0.1.example.com", false},
        {"http://10.0.0.7", false},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/x", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isAcceptableServerAddress(QUrl(QString::fromLatin1(c.url))), c.accepted) << c.url;
}

// What a server hands out goes over https; plain http only back to the very
// origin that handed it out (which the configuration named), or, in a debug
// build, to a developer's storage on this machine.
TEST(ServerAddresses, HandedOutAddressesByBuild)
{
    struct Case {
        const char* url;
        const char* handedOutBy;
        bool debug;
        bool release;
    };
    const Case cases[] = {
        {"https://storage.example.com/put?sig=1", "https://app.talvo.it", true, true},
        {"https://storage.example.com/put", "http://127.0.0.1:3000", true, true},
        {"http://127.0.0.1:9000/put?sig=1", "https://app.talvo.it", true, false},
        {"http://127.0.0.1:9000/put?sig=1", "http://127.0.0.1:3000", true, false},
        {"http://localhost:9000/put", "http://localhost:3000", true, false},
        {"http://127.0.0.1:3000/storage/k?sig=1", "http://127.0.0.1:3000/api", true, true},
        {"HTTP://LOCALHOST:3000/storage/k", "http://localhost:3000", true, true},
        {"http://127.0.0.1/storage/k", "http://127.0.0.1:80", true, true},
        {"http://app.talvo.it/put", "http://app.talvo.it", false, false},
        {"http://storage.example.com/put", "https://app.talvo.it", false, false},
        {"file:///tmp/put", "http://127.0.0.1:3000", false, false},
        {"ftp://127.0.0.1:3000/put", "http://127.0.0.1:3000", false, false},
        {"", "https://app.talvo.it", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.url << " from " << c.handedOutBy);
        const QUrl url(QString::fromLatin1(c.url));
        const QUrl by(QString::fromLatin1(c.handedOutBy));
        // The policy is an argument, so one test run covers both builds.
        EXPECT_EQ(isAcceptableHandedOutAddress(url, by, AddressPolicy::debugBuild), c.debug);
        EXPECT_EQ(isAcceptableHandedOutAddress(url, by, AddressPolicy::releaseBuild), c.release);
    }
}

} // namespace
