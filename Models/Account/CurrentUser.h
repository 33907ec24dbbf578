#pragma once

// The signed-in user as the CRM service sees them, the workspaces they belong
// to, the members of a workspace, and the two account requests (the AI
// disclosure and the deletion of the account). Strict records: a missing or
// mistyped required field fails the whole answer, except the memberships,
// whose fields read leniently.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// A workspace the user belongs to. A bad field reads as empty or absent; only
// an element that is not an object fails.
struct WorkspaceMembership {
    QString id;
    std::optional<QString> name;
    std::optional<QString> role;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::optional | Field::lenient);
        v(r.name, "name", Field::lenient);
        v(r.role, "role", Field::lenient);
    }
    friend bool operator==(const WorkspaceMembership&, const WorkspaceMembership&) = default;
};

struct CurrentUser {
    struct PinnedCompany {
        QString vertical;
        QString label;

        // The trimmed label, else the vertical key.
        QString displayName() const;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.vertical, "vertical");
            v(r.label, "label");
        }
        friend bool operator==(const PinnedCompany&, const PinnedCompany&) = default;
    };

    QString uid;
    std::optional<QString> email;
    QString role;        // in the workspace of the answer
    QString workspaceId; // the current workspace
    QStringList allowedVerticals;
    std::optional<QString> memberId;
    std::optional<QString> locale;
    std::optional<QString> currency;
    std::optional<QString> termsVersion;
    std::optional<bool> needsTermsAcceptance;
    std::optional<bool> analyticsEnabled;
    std::optional<bool> needsAiDisclosure;
    std::optional<QString> aiDisclosureVersion;
    std::optional<PinnedCompany> pinnedCompany;
    std::optional<QList<WorkspaceMembership>> workspaces;

    // The listed workspaces without empty or repeated ids (the first wins),
    // with the current workspace put first when the list lacks it.
    QList<WorkspaceMembership> memberships() const;
    std::optional<WorkspaceMembership> currentMembership() const;
    // The current membership's trimmed name, else the workspace id.
    QString workspaceDisplayName() const;
    bool hasMultipleWorkspaces() const { return memberships().size() > 1; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.uid, "uid");
        v(r.email, "email");
        v(r.role, "role");
        v(r.workspaceId, "workspaceId");
        v(r.allowedVerticals, "allowedVerticals");
        v(r.memberId, "memberId");
        v(r.locale, "locale");
        v(r.currency, "currency");
        v(r.termsVersion, "termsVersion");
        v(r.needsTermsAcceptance, "needsTermsAcceptance");
        v(r.analyticsEnabled, "analyticsEnabled");
        v(r.needsAiDisclosure, "needsAiDisclosure");
        v(r.aiDisclosureVersion, "aiDisclosureVersion");
        v(r.pinnedCompany, "pinnedCompany");
        v(r.workspaces, "workspaces");
    }
    friend bool operator==(const CurrentUser&, const CurrentUser&) = default;
};

struct WorkspaceMember {
    QString id;
    QString email;
    QString role;
    QString status;
    std::optional<QString> name;

    // The role of the workspace's assistant.
    static QString aiRole() { return QStringLiteral("ai"); }
    bool isAI() const { return role == aiRole(); }
    // The trimmed name, else the e-mail address.
    QString displayName() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.email, "email");
        v(r.role, "role");
        v(r.status, "status");
        v(r.name, "name");
    }
    friend bool operator==(const WorkspaceMember&, const WorkspaceMember&) = default;
};

struct AccountDeletionRequestBody {
    bool confirm = false;
    std::optional<QString> note;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.confirm, "confirm");
        v(r.note, "note");
    }
    friend bool operator==(const AccountDeletionRequestBody&, const AccountDeletionRequestBody&) = default;
};

struct AccountDeletionRequestResponse {
    bool ok = false;
    QString requestId;
    QString status;
    Date requestedAt;
    Date completionDueAt;
    bool alreadyPending = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.requestId, "requestId");
        v(r.status, "status");
        v(r.requestedAt, "requestedAt");
        v(r.completionDueAt, "completionDueAt");
        v(r.alreadyPending, "alreadyPending");
    }
    friend bool operator==(const AccountDeletionRequestResponse&, const AccountDeletionRequestResponse&) = default;
};

struct AiDisclosureBody {
    QString version;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.version, "version");
    }
    friend bool operator==(const AiDisclosureBody&, const AiDisclosureBody&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::WorkspaceMembership)
TALVO_DECLARE_JSON_CODEC(talvo::models::CurrentUser::PinnedCompany)
TALVO_DECLARE_JSON_CODEC(talvo::models::CurrentUser)
TALVO_DECLARE_JSON_CODEC(talvo::models::WorkspaceMember)
TALVO_DECLARE_JSON_CODEC(talvo::models::AccountDeletionRequestBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::AccountDeletionRequestResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::AiDisclosureBody)
