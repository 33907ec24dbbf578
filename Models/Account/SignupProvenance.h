#pragma once

// Who brought a person to the product: a personal invitation, a business card
// or one of its event pages, a list link or a shared contact. Read from links,
// scanned codes and pasted text, merged as newer ones arrive, and passed on to
// the sign-up. Only the rules clean references; decoding a stored provenance
// takes it as it was written.

#include "Models/Account/OnboardingEntry.h"
#include "Support/Coding/Record.h"

#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

namespace talvo::models {

// A card's event page: the card's handle and the event's slug.
struct SignupEventRef {
    QString handle;
    QString slug;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.handle, "handle");
        v(r.slug, "slug");
    }
    friend bool operator==(const SignupEventRef&, const SignupEventRef&) = default;
};

// The card reference of the sign-up request.
struct SignupCardRef {
    QString handle;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.handle, "handle");
    }
    friend bool operator==(const SignupCardRef&, const SignupCardRef&) = default;
};

// How a provenance reached the app.
enum class SignupProvenanceSource { externalLink, appClip, inAppScan, inAppPaste };

struct SignupProvenance {
    std::optional<QString> inviteRef;
    std::optional<QString> cardHandle;
    std::optional<SignupEventRef> eventRef;
    std::optional<QString> listRef;
    std::optional<QString> shareRef;
    std::optional<QString> inviterName;
    Date at;

    // How long a provenance counts, in seconds (30 days).
    static constexpr double maxAge = 2592000;

    // The web app's production and beta hosts, lower-cased, from the build's origins.
    static const QSet<QString>& acceptedHosts();

    // A provenance with every reference cleaned by its rule; a reference that
    // fails its rule is left out, and so is a blank inviter name.
    static SignupProvenance normalized(std::optional<QString> inviteRef, std::optional<QString> cardHandle,
                                       std::optional<SignupEventRef> eventRef, std::optional<QString> listRef,
                                       std::optional<QString> shareRef, std::optional<QString> inviterName, Date at);

    // 32 ASCII letters, digits, "_" or "-" once trimmed; the case is kept.
    static std::optional<QString> normalizedToken(const QString& text);
    // 2 to 40 of a-z, 0-9 and "-", not starting with "-", once trimmed and lower-cased.
    static std::optional<QString> normalizedHandle(const QString& text);
    // 1 to 80 of a-z, 0-9 and "-", not starting with "-", once trimmed and lower-cased.
    static std::optional<QString> normalizedSlug(const QString& text);

    bool hasReference() const;
    // invite, event, card, list, share, in that precedence; direct without a reference.
    OnboardingEntry entry() const;
    // The card handle, else the handle of the event reference.
    std::optional<QString> signupCardHandle() const;
    // Older than maxAge at `now`: exactly 30 days still counts.
    bool isExpired(Date now) const;
    // `newer` merged into this stored provenance: each of its references wins
    // where it has one, the later time is kept, and everything is cleaned again.
    SignupProvenance merging(const SignupProvenance& newer) const;

    // A provenance from an https link on an accepted host or an app link; nothing otherwise.
    static std::optional<SignupProvenance> parse(const QUrl& url, Date at);
    // A provenance from scanned or pasted text: the first link in it, the text
    // as a link, or the text as a bare invitation code.
    static std::optional<SignupProvenance> parse(const QString& text, Date at);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.inviteRef, "inviteRef");
        v(r.cardHandle, "cardHandle");
        v(r.eventRef, "eventRef");
        v(r.listRef, "listRef");
        v(r.shareRef, "shareRef");
        v(r.inviterName, "inviterName");
        v(r.at, "at");
    }
    friend bool operator==(const SignupProvenance&, const SignupProvenance&) = default;
};

// What to do with a new provenance: record it, ask the user first, or ignore it.
struct SignupProvenanceIntake {
    struct Record {
        SignupProvenance provenance;
        friend bool operator==(const Record&, const Record&) = default;
    };
    struct Confirm {
        SignupProvenance provenance;
        friend bool operator==(const Confirm&, const Confirm&) = default;
    };
    struct Ignore {
        friend bool operator==(const Ignore&, const Ignore&) = default;
    };
    std::variant<Record, Confirm, Ignore> decision;

    // Ignore without a reference; otherwise record or confirm as the caller chooses.
    static SignupProvenanceIntake decide(const SignupProvenance& provenance, bool recordDirectly);

    friend bool operator==(const SignupProvenanceIntake&, const SignupProvenanceIntake&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::SignupEventRef)
TALVO_DECLARE_JSON_CODEC(talvo::models::SignupCardRef)
TALVO_DECLARE_JSON_CODEC(talvo::models::SignupProvenance)
