#pragma once

// Line styles per objection type (a probing and a merit line set) and the
// question bank of the playbook: ready questions per checklist topic.

#include "CallCoach/Protocol/CoachEnums.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::coach {

struct CopilotStyleLines {
    static constexpr int maxTextLength = 90;

    QString question; // never empty once read
    QString answer;   // may be empty

    static CopilotStyleLines make(const QString& question, const QString& answer);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.question, "question", Field::lenient);
        v(r.answer, "answer", Field::lenient);
    }
    void afterDecode(); // "Stile senza domanda"
    friend bool operator==(const CopilotStyleLines&, const CopilotStyleLines&) = default;
};

struct CopilotObjectionStyles {
    CopilotStyleLines probe;
    CopilotStyleLines merit;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.probe, "probe");
        v(r.merit, "merit");
    }
    friend bool operator==(const CopilotObjectionStyles&, const CopilotObjectionStyles&) = default;
};

struct CopilotQuestionBankItem {
    static constexpr int maxQuestions = 3;
    static constexpr int maxTextLength = 240;

    CopilotKey key = CopilotKey::goals;
    QStringList questions; // collapsed, none empty, at most three
    std::optional<QString> hint;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.key, "key");
        v(r.questions, "questions", Field::lenient | ListCoding::lossy);
        v(r.hint, "hint", Field::lenient);
    }
    void afterDecode();
    friend bool operator==(const CopilotQuestionBankItem&, const CopilotQuestionBankItem&) = default;
};

struct CopilotBankQuestion {
    QString question; // as stored in the bank
    std::optional<QString> hint;
    friend bool operator==(const CopilotBankQuestion&, const CopilotBankQuestion&) = default;
};

struct CopilotQuestionBank {
    std::optional<QString> phase;
    std::optional<QString> dealStatus;
    QList<CopilotQuestionBankItem> items; // the first item of each topic, in the server's order

    // The first question of the topic's item whose folded form is not among
    // `shownFolded`; only the first item of the topic is looked at.
    std::optional<CopilotBankQuestion> nextQuestion(CopilotKey key, const QSet<QString>& shownFolded) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.phase, "phase", Field::lenient | Field::trim | Field::blankIsAbsent);
        v(r.dealStatus, "dealStatus", Field::lenient | Field::trim | Field::blankIsAbsent);
        v(r.items, "items", Field::lenient | ListCoding::lossy);
    }
    void afterDecode();
    friend bool operator==(const CopilotQuestionBank&, const CopilotQuestionBank&) = default;
};

} // namespace talvo::coach

TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotStyleLines)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotObjectionStyles)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotQuestionBankItem)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotQuestionBank)
