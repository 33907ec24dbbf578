#pragma once

// The playbook of a call: objection cards per type, their line styles, the ask
// pane's preset answers, the question bank and the client-side rules, as the
// service sends it for a deal, or the built-in Italian playbook. Read field by
// field: only a payload that is not an object fails. Plain values, safe on
// any thread; the built-in playbook is made once and shared.

#include "CallCoach/CallPrep/CallStages.h"
#include "CallCoach/Playbook/ObjectionCard.h"
#include "CallCoach/Playbook/ObjectionStyles.h"
#include "CallCoach/Playbook/PlaybookRule.h"
#include "CallCoach/Protocol/CoachBodies.h"
#include "CallCoach/Protocol/ObjectionDetection.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace talvo::coach {

// Keyed by the types' and topics' wire texts on the wire; a key that is not
// exactly one of them is dropped, and so is a value that does not read.
using ObjectionCardMap = QMap<CopilotObjectionType, ObjectionCard>;
using ObjectionStylesMap = QMap<CopilotObjectionType, CopilotObjectionStyles>;
using AskAnswerMap = QMap<AskTopic, AskResponse>; // never the free topic

// The body of the objection-cards route.
struct ObjectionCardsRequest {
    std::optional<QString> dealId;
    CopilotLanguage language = CopilotLanguage::it;
    std::optional<QString> stageKey; // only with a deal; trimmed, never empty

    static ObjectionCardsRequest make(std::optional<QString> dealId, CopilotLanguage language,
                                      const std::optional<QString>& stageKey);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealId, "dealId");
        v(r.language, "language");
        v(r.stageKey, "stageKey");
    }
    friend bool operator==(const ObjectionCardsRequest&, const ObjectionCardsRequest&) = default;
};

// The card to show and which style lines it was built from.
struct ShownObjectionCard {
    ObjectionCard card;
    std::optional<ObjectionLineStyle> lineStyle;
    friend bool operator==(const ShownObjectionCard&, const ShownObjectionCard&) = default;
};

struct ObjectionCardSet {
    std::optional<QString> playbookVersion;
    bool personalized = false;
    std::optional<double> generatedAt; // the server's time stamp, as it sends it
    ObjectionCardMap cards;
    ObjectionStylesMap styles;
    AskAnswerMap askAnswers;
    std::optional<CopilotQuestionBank> questionBank;
    QList<CopilotRule> rules;
    std::optional<CopilotRulesMode> rulesMode;
    std::optional<QString> rulesVersion;
    std::optional<CallStageRef> callStage;

    // The set as given, without a preset answer for the free topic.
    static ObjectionCardSet make(std::optional<QString> playbookVersion, bool personalized,
                                 std::optional<double> generatedAt, ObjectionCardMap cards, ObjectionStylesMap styles,
                                 AskAnswerMap askAnswers, std::optional<CopilotQuestionBank> questionBank,
                                 QList<CopilotRule> rules, std::optional<CopilotRulesMode> rulesMode,
                                 std::optional<QString> rulesVersion, std::optional<CallStageRef> callStage);

    // The seven built-in Italian cards and nothing else; made once.
    static const ObjectionCardSet& builtIn();

    // This playbook's card for the type, else the built-in one.
    ObjectionCard card(CopilotObjectionType type) const;
    // The card to show for what the other party said, with the server's style
    // when the playbook has style lines for the type.
    ShownObjectionCard makeObjection(CopilotObjectionType type, const QString& quote,
                                     std::optional<ObjectionStyle> style) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.playbookVersion, "playbookVersion", Field::lenient);
        v(r.personalized, "personalized", Field::lenient);
        v(r.generatedAt, "generatedAt", Field::lenient);
        v(r.cards, "cards", Field::lenient);
        v(r.styles, "styles", Field::lenient);
        v(r.askAnswers, "askAnswers", Field::lenient);
        v(r.questionBank, "questionBank", Field::lenient);
        v(r.rules, "rules", Field::lenient | ListCoding::lossy);
        v(r.rulesMode, "rulesMode", Field::lenient);
        v(r.rulesVersion, "rulesVersion", Field::lenient);
        v(r.callStage, "callStage", Field::lenient);
    }
    friend bool operator==(const ObjectionCardSet&, const ObjectionCardSet&) = default;
};

} // namespace talvo::coach

TALVO_DECLARE_JSON_CODEC(talvo::coach::ObjectionCardsRequest)
TALVO_DECLARE_JSON_CODEC(talvo::coach::ObjectionCardMap)
TALVO_DECLARE_JSON_CODEC(talvo::coach::ObjectionStylesMap)
TALVO_DECLARE_JSON_CODEC(talvo::coach::AskAnswerMap)
TALVO_DECLARE_JSON_CODEC(talvo::coach::ObjectionCardSet)
