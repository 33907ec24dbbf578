/*
 * Normalises style lines and the question bank after decoding, and picks the next bank question
 * not yet shown. The afterDecode() steps establish what nextQuestion() relies on: one item per
 * topic and no blank questions.
 */
#include "CallCoach/Playbook/ObjectionStyles.h"

#include "CallCoach/Protocol/CoachCoding.h"
#include "CallCoach/Text/CoachText.h"

namespace talvo::coach {

CopilotStyleLines CopilotStyleLines::make(const QString& question, const QString& answer)
{
    return {collapsedWhitespace(question, maxTextLength), collapsedWhitespace(answer, maxTextLength)};
}

void CopilotStyleLines::afterDecode()
{
    *this = make(question, answer);
    // Tested after collapsing, so a question made only of spaces is rejected too.
    if (question.isEmpty())
        throw coding::MemberFailure{"question", QStringLiteral("Stile senza domanda")};
}

void CopilotQuestionBankItem::afterDecode()
{
    QStringList kept;
    for (const QString& question : std::as_const(questions)) {
        const QString collapsed = collapsedWhitespace(question, maxTextLength);
        // Blank entries do not use up a place: a blank followed by A, B, C and D keeps A, B and C.
        if (!collapsed.isEmpty() && kept.size() < maxQuestions)
            kept.append(collapsed);
    }
    questions = kept;
    if (hint) {
        hint = collapsedWhitespace(*hint, maxTextLength);
        if (hint->isEmpty())
            hint.reset();
    }
}

void CopilotQuestionBank::afterDecode()
{
    QList<CopilotQuestionBankItem> unique;
    QSet<CopilotKey> keys;
    for (const CopilotQuestionBankItem& item : std::as_const(items)) {
        // A later item for the same topic is dropped whole; its questions are not merged into the
        // first.
        if (keys.contains(item.key))
            continue;
        keys.insert(item.key);
        unique.append(item);
    }
    items = unique;
}

std::optional<CopilotBankQuestion> CopilotQuestionBank::nextQuestion(CopilotKey key,
                                                                     const QSet<QString>& shownFolded) const
{
    for (const CopilotQuestionBankItem& item : items) {
        if (item.key != key)
            continue;
        // The caller's set must hold texts folded by foldedForMatching(), or shown questions would
        // come up again. An empty set skips the folding.
        for (const QString& question : item.questions)
            if (shownFolded.isEmpty() || !shownFolded.contains(foldedForMatching(question)))
                return CopilotBankQuestion{question, item.hint};
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace talvo::coach

TALVO_DEFINE_COACH_JSON_CODEC(talvo::coach::CopilotStyleLines)
TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotObjectionStyles)
TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotQuestionBankItem)
TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotQuestionBank)
