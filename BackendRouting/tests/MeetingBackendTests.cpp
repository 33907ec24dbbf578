/*
 * Checks which backend a meeting belongs to, which links into the CRM can be built for it, and
 * what happens to its origin and links when the user edits them. MeetingBackend::resolve turns a
 * recorded origin and a delivered flag into bound, unbound or unknown. BackendLinks and
 * MeetingRelink then take that value together with the pair of origins, so the three tests follow
 * the path from stored origin to final link.
 */
#include "BackendRouting/MeetingBackend.h"

#include <gtest/gtest.h>

using namespace talvo::routing;

namespace {

// A pair of its own: these rules do not depend on the deployment's origins.
const BackendPair pair{QUrl(QStringLiteral("https://app.new.example")),
                       QUrl(QStringLiteral("https://app.old.example"))};

TEST(MeetingBackendTest, BindingFromTheRecordedOrigin)
{
    struct Case {
        const char* name;
        std::optional<QString> origin;
        bool delivered;
        MeetingBackend expected;
    };
    // Origins are compared after normalising: spaces, letter case, the default port 443 and the
    // path "/x" do not matter, while port 8443 makes a different origin. The delivered flag
    // decides only when the origin is absent or empty: true means legacy, false means unbound.
    const Case cases[] = {
        {"new origin", QStringLiteral("https://app.new.example"), false,
         MeetingBackend::bound(BackendKind::newBackend)},
        {"legacy origin written loosely", QStringLiteral(" HTTPS://App.Old.Example:443/x "), true,
         MeetingBackend::bound(BackendKind::legacy)},
        {"origin on another port", QStringLiteral("https://app.new.example:8443"), true, MeetingBackend::unknown()},
        {"origin of another service", QStringLiteral("https://crm.example.com"), false, MeetingBackend::unknown()},
        {"no origin, linked to the CRM", std::nullopt, true, MeetingBackend::bound(BackendKind::legacy)},
        {"empty origin, linked to the CRM", QString(), true, MeetingBackend::bound(BackendKind::legacy)},
        {"no origin, never delivered", std::nullopt, false, MeetingBackend::unbound()},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(MeetingBackend::resolve(c.origin, c.delivered, pair) == c.expected) << c.name;

    // An unbound meeting counts as being on either backend, an unknown one on neither.
    EXPECT_TRUE(MeetingBackend::unbound().isOn(BackendKind::newBackend));
    EXPECT_TRUE(MeetingBackend::unbound().isOn(BackendKind::legacy));
    EXPECT_TRUE(MeetingBackend::bound(BackendKind::legacy).isOn(BackendKind::legacy));
    EXPECT_FALSE(MeetingBackend::bound(BackendKind::legacy).isOn(BackendKind::newBackend));
    EXPECT_FALSE(MeetingBackend::unknown().isOn(BackendKind::legacy));
    EXPECT_EQ(MeetingBackend::unknown().effectiveBackend(BackendKind::legacy), std::nullopt);
}

TEST(BackendLinksTest, LinksIntoTheCrm)
{
    // The id is encoded as a single path segment: the space becomes %20 and the slash %2F, so an
    // id cannot add a level to the path.
    EXPECT_EQ(BackendLinks::transcriptURL(pair.newBackend, QStringLiteral("t 1/2")).toString(QUrl::FullyEncoded),
              QStringLiteral("https://app.new.example/transcripts/t%201%2F2"));
    // The base keeps its own path, and its trailing slash is not doubled.
    EXPECT_EQ(BackendLinks::dealURL(QUrl(QStringLiteral("https://h.example/crm/")), QStringLiteral("d1"))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("https://h.example/crm/deals/d1"));
    EXPECT_EQ(BackendLinks::dealURL(MeetingBackend::bound(BackendKind::legacy), QStringLiteral("d1"), pair),
              QUrl(QStringLiteral("https://app.old.example/deals/d1")));
    const std::optional<QString> none;
    EXPECT_FALSE(BackendLinks::dealURL(MeetingBackend::bound(BackendKind::legacy), none, pair));
    EXPECT_FALSE(BackendLinks::dealURL(MeetingBackend::bound(BackendKind::legacy), QString(), pair));
    // A link needs a bound meeting. Unbound passes isOn for both backends but still names no
    // single host to link to.
    EXPECT_FALSE(BackendLinks::transcriptURL(MeetingBackend::unbound(), QStringLiteral("t1"), pair));
    EXPECT_FALSE(BackendLinks::transcriptURL(MeetingBackend::unknown(), QStringLiteral("t1"), pair));
}

TEST(MeetingRelinkTest, RetargetingRules)
{
    using Links = MeetingRelink::Links;
    const QString newOrigin = pair.originString(BackendKind::newBackend);
    const std::optional<QString> oldOrigin = pair.originString(BackendKind::legacy);
    struct Case {
        const char* name;
        Links before;
        Links after;
        MeetingBackend backend;
        bool hasRemoteTranscript;
        MeetingRelink::Result expected;
    };
    // While the meeting is on another backend, ids that did not change belong to that backend and
    // are dropped. Going from {d1, c1} to {d2, c1} keeps only d2 and takes the new origin; going
    // from {d1, c1} to {d1, none} leaves no link, and so no origin. An existing remote transcript
    // overrides this: the old origin stays and the edited links are kept as given.
    const Case cases[] = {
        {"nothing changed",
         {"d1", "c1"},
         {"d1", "c1"},
         MeetingBackend::bound(BackendKind::legacy),
         false,
         {oldOrigin, {"d1", "c1"}}},
        {"already delivered as a transcript",
         {"d1", "c1"},
         {"d2", "c1"},
         MeetingBackend::bound(BackendKind::legacy),
         true,
         {oldOrigin, {"d2", "c1"}}},
        {"links removed",
         {"d1", "c1"},
         {QString(), std::nullopt},
         MeetingBackend::bound(BackendKind::legacy),
         false,
         {std::nullopt, {QString(), std::nullopt}}},
        {"on another backend: only the changed deal carries over",
         {"d1", "c1"},
         {"d2", "c1"},
         MeetingBackend::bound(BackendKind::legacy),
         false,
         {newOrigin, {"d2", std::nullopt}}},
        {"on another backend: nothing changed that survives",
         {"d1", "c1"},
         {"d1", std::nullopt},
         MeetingBackend::bound(BackendKind::legacy),
         false,
         {std::nullopt, {std::nullopt, std::nullopt}}},
        {"on no backend at all",
         {"d1", std::nullopt},
         {"d1", "c2"},
         MeetingBackend::unknown(),
         false,
         {newOrigin, {std::nullopt, "c2"}}},
        {"on the selected backend everything is kept",
         {"d1", "c1"},
         {"d2", "c1"},
         MeetingBackend::bound(BackendKind::newBackend),
         false,
         {newOrigin, {"d2", "c1"}}},
        {"never delivered counts as on the selected one",
         {std::nullopt, std::nullopt},
         {"d1", std::nullopt},
         MeetingBackend::unbound(),
         false,
         {newOrigin, {"d1", std::nullopt}}},
    };
    for (const Case& c : cases) {
        // Every row passes the legacy origin, even those bound to the new backend, unbound or
        // unknown. The expected new origin there shows that the result is taken from the backend
        // and the pair, not copied from the argument.
        const auto result = MeetingRelink::resolve(c.before, c.after, oldOrigin, c.backend, c.hasRemoteTranscript,
                                                   BackendKind::newBackend, pair);
        EXPECT_EQ(result.origin, c.expected.origin) << c.name;
        EXPECT_EQ(result.links, c.expected.links) << c.name;
    }
    // An empty string counts as no link, just like nullopt; one filled link is enough to make the
    // pair non-empty.
    EXPECT_TRUE((Links{QString(), QString()}).isEmpty());
    EXPECT_FALSE((Links{std::nullopt, QStringLiteral("c1")}).isEmpty());
}

} // namespace
