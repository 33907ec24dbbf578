#pragma once

// A client-side coaching rule of the playbook: when the coach may show a
// question, an objection answer or a nudge. Decoding validates strictly; the
// playbook drops a rule that fails and keeps the others in order. The
// descriptions of the failures are Italian and never reach the user.

#include "CallCoach/Protocol/CoachEnums.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::coach {

// Whose speech a say-condition listens to. Strict.
enum class CopilotRuleSpeaker { client, seller };

inline const EnumTable<CopilotRuleSpeaker>& enumTable(CopilotRuleSpeaker)
{
    static const auto table = EnumTable<CopilotRuleSpeaker>::strict({
        {CopilotRuleSpeaker::client, "client"},
        {CopilotRuleSpeaker::seller, "seller"},
    });
    return table;
}

// The playbook's switch for its rules: exactly "on" is on, any other text off.
enum class CopilotRulesMode { on, off };

inline const EnumTable<CopilotRulesMode>& enumTable(CopilotRulesMode)
{
    static const auto table = EnumTable<CopilotRulesMode>::withFallback(CopilotRulesMode::off,
                                                                        {
                                                                            {CopilotRulesMode::on, "on"},
                                                                            {CopilotRulesMode::off, "off"},
                                                                        });
    return table;
}

struct CopilotRuleSay {
    CopilotRuleSpeaker who = CopilotRuleSpeaker::client;
    QStringList words; // the phrases listened for, unchanged

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.who, "who");
        v(r.words, "words");
    }
    friend bool operator==(const CopilotRuleSay&, const CopilotRuleSay&) = default;
};

struct CopilotRuleTalkRatio {
    double min = 0;           // least seller share of speech, 0 ... 1
    double windowSeconds = 0; // look-back, above 0 and at most the rule's maximum

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.min, "min");
        v(r.windowSeconds, "window_seconds");
    }
    friend bool operator==(const CopilotRuleTalkRatio&, const CopilotRuleTalkRatio&) = default;
};

// The conditions of a rule, all given ones together. A key that names no
// condition rejects the rule: a misspelt or future condition must not turn
// into a rule that fires without it.
struct CopilotRuleWhen {
    std::optional<QList<CopilotRuleSay>> say;
    std::optional<QStringList> phase; // phase or deal-status labels, ignoring case
    std::optional<QList<CopilotKey>> missing;
    std::optional<double> afterSeconds;
    std::optional<double> sellerMonologueSeconds;
    std::optional<CopilotRuleTalkRatio> sellerTalkRatio;
    std::optional<double> remainingSeconds;
    std::optional<bool> noOpenObjection;
    std::optional<bool> onlyWithoutZef;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.say, "say");
        v(r.phase, "phase");
        v(r.missing, "missing");
        v(r.afterSeconds, "after_seconds");
        v(r.sellerMonologueSeconds, "seller_monologue_seconds");
        v(r.sellerTalkRatio, "seller_talk_ratio");
        v(r.remainingSeconds, "remaining_seconds");
        v(r.noOpenObjection, "no_open_objection");
        v(r.onlyWithoutZef, "only_without_zef");
    }
    friend bool operator==(const CopilotRuleWhen&, const CopilotRuleWhen&) = default;
};

struct CopilotRuleOutput {
    QString question; // collapsed, at most 240 characters, never empty once read
    std::optional<QString> answer;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.question, "question");
        v(r.answer, "answer", Field::lenient);
    }
    void afterDecode(); // "Regola senza testo"
    friend bool operator==(const CopilotRuleOutput&, const CopilotRuleOutput&) = default;
};

struct CopilotRule {
    static constexpr int maxTextLength = 240;
    static constexpr double maxSeconds = 14400;

    QString id; // trimmed, never empty once read
    QString source = QStringLiteral("default");
    CopilotRuleKind kind = CopilotRuleKind::question;
    CopilotKey key = CopilotKey::goals;
    CopilotRuleWhen when;
    double cooldownSeconds = 180;
    qint64 maxPerCall = 1;
    std::optional<CopilotIntent> intent;
    CopilotRuleOutput output;

    // A rule built in code: no checks, but a negative or not-a-number
    // cooldown and a negative limit become 0.
    static CopilotRule make(QString id, QString source, CopilotRuleKind kind, CopilotKey key, CopilotRuleWhen when,
                            double cooldownSeconds, qint64 maxPerCall, std::optional<CopilotIntent> intent,
                            CopilotRuleOutput output);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::trim);
        v(r.source, "source", Field::lenient);
        v(r.kind, "kind");
        v(r.key, "key");
        v(r.when, "when");
        v(r.intent, "intent", Field::lenient);
        v(r.output, "output");
        v(r.cooldownSeconds, "cooldown_seconds", Field::optional);
        v(r.maxPerCall, "max_per_call", Field::optional);
    }
    void afterDecode(); // "Regola senza id", "Cooldown fuori misura", "Tetto negativo"
    friend bool operator==(const CopilotRule&, const CopilotRule&) = default;
};

} // namespace talvo::coach

TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotRuleSay)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotRuleTalkRatio)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotRuleWhen)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotRuleOutput)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotRule)
