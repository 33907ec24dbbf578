#pragma once

// The small records of the follow-up composer: the tone of a generated draft,
// the sources it was written from, how complete the workspace's business
// information is, and a follow-up e-mail scheduled for later. Plain values,
// safe on any thread; only a scheduled follow-up without an id fails to decode.

#include "Models/FollowUps/FollowUpNextStep.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// Strict: a text outside the three cases fails the decoding.
enum class FollowUpTone { shorter, formal, informal };

const EnumTable<FollowUpTone>& enumTable(FollowUpTone);

// One item a generated draft was written from.
struct FollowUpSource {
    enum class Kind { interaction, transcript, deal, card, unknown };

    Kind kind = Kind::unknown;
    QString id;
    QString label;
    std::optional<Date> at;

    // A known kind with an id, blank or not, can be opened.
    bool isNavigable() const { return kind != Kind::unknown && !id.isEmpty(); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind", Field::lenient | Field::optional);
        v(r.id, "id", Field::lenient | Field::optional);
        v(r.label, "label", Field::lenient | Field::optional);
        v(r.at, "at", Field::lenient);
    }
    friend bool operator==(const FollowUpSource&, const FollowUpSource&) = default;
};

const EnumTable<FollowUpSource::Kind>& enumTable(FollowUpSource::Kind);

// How complete the workspace's business information is, as the service judges it.
struct FollowUpBusinessInfo {
    struct Vertical {
        bool applicable = false;
        std::optional<QString> id;
        std::optional<QString> label;
        bool complete = false;
        std::optional<QString> settingsPath;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.applicable, "applicable", Field::lenient | Field::optional);
            v(r.id, "id", Field::lenient);
            v(r.label, "label", Field::lenient);
            v(r.complete, "complete", Field::lenient | Field::optional);
            v(r.settingsPath, "settingsPath", Field::lenient);
        }
        friend bool operator==(const Vertical&, const Vertical&) = default;
    };

    bool complete = true;
    QStringList missing; // read whole: one element that is not a text empties it
    std::optional<QString> settingsPath;
    std::optional<Vertical> vertical;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.complete, "complete", Field::lenient | Field::optional);
        v(r.missing, "missing", Field::lenient | Field::optional | ListCoding::wholeOrEmpty);
        v(r.settingsPath, "settingsPath", Field::lenient);
        v(r.vertical, "vertical", Field::lenient);
    }
    friend bool operator==(const FollowUpBusinessInfo&, const FollowUpBusinessInfo&) = default;
};

// A follow-up e-mail scheduled for later sending.
struct ScheduledFollowUp {
    QString id;
    FollowUpChannel channel = FollowUpChannel::email;
    QString contactId;
    std::optional<QString> dealId;
    QString toEmail;
    QString subject;
    Date scheduledAt; // unreadable: the decode-time clock's now
    Date updatedAt;   // unreadable: the scheduled time

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.channel, "channel", Field::lenient | Field::optional);
        v(r.contactId, "contactId", Field::lenient | Field::optional);
        v(r.dealId, "dealId", Field::lenient);
        v(r.toEmail, "toEmail", Field::lenient | Field::optional);
        v(r.subject, "subject", Field::lenient | Field::optional);
        v(r.scheduledAt, "scheduledAt", Field::lenient | Field::optional);
        v(r.updatedAt, "updatedAt", Field::lenient | Field::optional);
    }
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const ScheduledFollowUp&, const ScheduledFollowUp&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpSource)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpBusinessInfo::Vertical)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpBusinessInfo)
TALVO_DECLARE_JSON_CODEC(talvo::models::ScheduledFollowUp)
