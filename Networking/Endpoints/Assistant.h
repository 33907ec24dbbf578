#pragma once

// The assistant persona's routes: the chat's opening message, what the
// assistant did while the user was away, the members an action item can be
// given to (the assistant included), assigning an action item and retrying
// the assistant's run on it, a sequence-step draft, a quote's validity date,
// sending a discovery suggestion's message, the weekly report, closing many
// deals as lost and the catalogue of lost reasons; then the evening recap
// (read, answered, its lesson saved, corrected, dismissed) and the member's
// evening-recap setting. Every identifier fills exactly one path segment.
// Stateless: every call is one request. Main thread, like the client.

#include "Models/Account/CurrentUser.h"
#include "Models/Deals/LostClosure.h"
#include "Models/Goals/LostReason.h"
#include "Models/Goals/WeeklyReport.h"
#include "Models/Inbox/OutreachQueue.h"
#include "Models/Today/ChatOpening.h"
#include "Models/Today/EveningRecap.h"
#include "Models/Today/EveningRecapAnswers.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace talvo::net {

namespace OrvelRoutes {
inline constexpr char chatOpening[] = "/api/chat/opening";
inline constexpr char activityAway[] = "/api/activity/away";
inline constexpr char workspaceMembers[] = "/api/workspace-members";
// "tz" and "include" = "orvel".
Query todayQuery(const QString& tz);
// "since" in milliseconds when a date is given; nothing otherwise. A date
// that is not finite or does not fit 64 bits fails with invalidURL.
Query awayQuery(std::optional<Date> since);
} // namespace OrvelRoutes

namespace OrvelReportRoutes {
inline constexpr char weeklyReport[] = "/api/report/weekly";
inline constexpr char bulkLost[] = "/api/deals/bulk-lost";
inline constexpr char lostReasons[] = "/api/settings/lost-reasons";
// "tz", then "week" only when the whole text is a date written yyyy-mm-dd in
// ASCII digits; a week of any other form is left out without an error.
Query weeklyQuery(const std::optional<QString>& week, const QString& tz);
} // namespace OrvelReportRoutes

// No assignee is written as null: the assignment is removed.
struct AssignActionItemBody {
    std::optional<QString> assigneeId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.assigneeId, "assigneeId", Field::writeNull);
    }
};

// "validUntil" as UTC text with three fraction digits: 2025-03-31T09:30:00.000Z.
struct QuoteValidUntilPatch {
    QString validUntil;

    QuoteValidUntilPatch() = default;
    // Fails with invalidURL for a date that is not finite or not representable.
    explicit QuoteValidUntilPatch(Date date);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.validUntil, "validUntil");
    }
};

struct DiscoverySendBody {
    struct Overrides {
        std::optional<QString> subject; // never written as null
        QString body;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.subject, "subject");
            v(r.body, "body");
        }
    };

    QString action = QStringLiteral("send");
    Overrides overrides;

    DiscoverySendBody() = default;
    explicit DiscoverySendBody(Overrides userText) : overrides(std::move(userText)) {}

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.action, "action");
        v(r.overrides, "overrides");
    }
};

// The answer of the writes whose content is not used. An empty 2xx body is
// accepted (the service did the work); any other body must be JSON.
struct OrvelIgnoredResponse {
    // Fails with APIError decoding for a non-empty body that is not JSON.
    static void check(const QByteArray& body);
};

struct RecapAnswerBody {
    models::OggiRecapAnswerChip chip = models::OggiRecapAnswerChip::wants;
    std::optional<QString> transcript;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.chip, "chip");
        v(r.transcript, "transcript");
    }
};

struct RecapCorrectBody {
    QString text;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.text, "text");
    }
};

struct RecapDismissBody {
    models::OggiRecapDismissReason reason = models::OggiRecapDismissReason::tomorrow;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.reason, "reason");
    }
};

// Whether the evening recap is on: for the user, and for the workspace. A
// workspace without a value is on; a user without a value follows it.
struct OrvelEveningRecapSettings {
    // One level as the service sends it; a value that is not a Boolean is none.
    struct Level {
        std::optional<bool> eveningRecap;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.eveningRecap, "eveningRecap", Field::lenient);
        }
    };
    // Both levels as sent; an unreadable level is none.
    struct Levels {
        std::optional<Level> effective;
        std::optional<Level> workspace;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.effective, "effective", Field::lenient);
            v(r.workspace, "workspace", Field::lenient);
        }
    };

    bool effective = true;
    bool workspace = true;

    static OrvelEveningRecapSettings resolve(const Levels& levels);

    friend bool operator==(const OrvelEveningRecapSettings&, const OrvelEveningRecapSettings&) = default;
};

struct OrvelMemberPatchBody {
    struct Settings {
        bool eveningRecap = true;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.eveningRecap, "eveningRecap");
        }
    };

    QString scope = QStringLiteral("member");
    Settings settings;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.scope, "scope");
        v(r.settings, "settings");
    }
};

class AssistantEndpoints {
public:
    explicit AssistantEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<models::ChatOpening> chatOpening(QString tz);
    QCoro::Task<models::AwaySummary> awaySummary(std::optional<Date> since);
    // Always with "include" = "ai"; one bad member fails the list.
    QCoro::Task<QList<models::WorkspaceMember>> listAssignableMembersIncludingAi();
    QCoro::Task<> assignActionItem(QString id, std::optional<QString> assigneeId, QUuid idempotencyKey);
    QCoro::Task<> retryAiRun(QString id, QUuid idempotencyKey);
    QCoro::Task<models::SequenceDraft> sequenceDraft(QString actionItemId);
    QCoro::Task<> extendQuote(QString id, Date validUntil, QUuid idempotencyKey);
    QCoro::Task<> sendDiscoveryDraft(QString suggestionId, std::optional<QString> subject, QString body,
                                     QUuid idempotencyKey);
    QCoro::Task<models::WeeklyReport> weeklyReport(std::optional<QString> week, QString tz);
    // Each id is sent once, where it first appears.
    QCoro::Task<models::BulkLostResponse> closeDealsAsLost(QStringList ids, QString reason, QUuid idempotencyKey);
    QCoro::Task<models::BulkLostResponse> closeDealsAsLost(QStringList ids, models::LostReasonChoice reason,
                                                           QUuid idempotencyKey);
    QCoro::Task<models::LostReasonCatalogView> lostReasonCatalog();

    QCoro::Task<models::OggiRecapDetail> recap(QString day);
    // The answer's body is not read.
    QCoro::Task<> answerRecap(QString day, models::OggiRecapAnswerChip chip, std::optional<QString> transcript,
                              QUuid idempotencyKey);
    QCoro::Task<models::OggiRecapLessonResult> saveRecapLesson(QString day, QUuid idempotencyKey);
    QCoro::Task<models::OggiRecapCorrection> correctRecap(QString day, QString text, QUuid idempotencyKey);
    // The answer's body is not read.
    QCoro::Task<> dismissRecap(QString day, models::OggiRecapDismissReason reason, QUuid idempotencyKey);
    QCoro::Task<OrvelEveningRecapSettings> orvelEveningRecapSettings();
    QCoro::Task<OrvelEveningRecapSettings> setOrvelEveningRecap(bool on);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::AssignActionItemBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::QuoteValidUntilPatch)
TALVO_DECLARE_JSON_CODEC(talvo::net::DiscoverySendBody::Overrides)
TALVO_DECLARE_JSON_CODEC(talvo::net::DiscoverySendBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::RecapAnswerBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::RecapCorrectBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::RecapDismissBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::OrvelEveningRecapSettings::Level)
TALVO_DECLARE_JSON_CODEC(talvo::net::OrvelEveningRecapSettings::Levels)
TALVO_DECLARE_JSON_CODEC(talvo::net::OrvelMemberPatchBody::Settings)
TALVO_DECLARE_JSON_CODEC(talvo::net::OrvelMemberPatchBody)
