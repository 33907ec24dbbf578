/*
 * Works out the state of the refresh row, the ask pane and the how-it-works section from the strip
 * and the coordinator on each read, and keeps no state of its own. The refresh, silence and ask
 * actions test the same conditions that their enabled properties report, so a press from a view
 * that is out of date does nothing. Answers come back through the coordinator's state, which the
 * properties read again after the strip's `changed` signal.
 */
#include "Talvo_Desk/InCall/CopilotAskModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/InCall/CopilotStripModel.h"

namespace talvo::desk {

using coach::AskTopic;

const QList<AskTopic>& CopilotAskModel::chipTopics()
{
    // The order matters beyond display: chips() builds its rows from this list, and askChip()
    // takes an index into it.
    static const QList<AskTopic> topics = {AskTopic::priceObjection, AskTopic::whoGuaranteesResults,
                                           AskTopic::askBudget};
    return topics;
}

QString CopilotAskModel::chipLabel(AskTopic topic)
{
    // There is no default case, so a compiler that checks enum switches can point out a topic
    // without a label.
    switch (topic) {
    case AskTopic::priceObjection:
        return text("mac.copilot.ask.priceObjection");
    case AskTopic::whoGuaranteesResults:
        return text("mac.copilot.ask.whoGuarantees");
    case AskTopic::askBudget:
        return text("mac.copilot.ask.askBudget");
    case AskTopic::free:
        return text("mac.copilot.ask.free");
    }
    return {};
}

CopilotAskModel::CopilotAskModel(CopilotStripModel& strip) : strip_(strip)
{
    connect(&strip_, &CopilotStripModel::changed, this, &CopilotAskModel::changed);
}

bool CopilotAskModel::refreshEnabled() const { return strip_.copilot().canRequestNow() && strip_.mode().isActive(); }

bool CopilotAskModel::isUpdating() const { return strip_.copilot().isUpdating(); }

QString CopilotAskModel::silenceText() const
{
    // The text names what a press will do, not the present state: a silenced call offers to end
    // the silence.
    return strip_.copilot().state().isSilencedForCall ? text("mac.copilot.action.unsilence")
                                                      : text("mac.copilot.action.silenceForCall");
}

bool CopilotAskModel::silenceEnabled() const { return strip_.mode().isActive(); }

bool CopilotAskModel::isTopicEnabled(AskTopic topic) const
{
    // With requests held back, a topic with a preset answer stays enabled and one without is
    // disabled; while a question is running, the preset answer no longer helps.
    const CopilotCoordinator& copilot = strip_.copilot();
    if (!strip_.mode().isActive())
        return false;
    // A topic with a playbook answer stays usable while the run holds back requests.
    return copilot.canAskNow() || (copilot.presetAnswer(topic).has_value() && !copilot.isAsking());
}

QVariantList CopilotAskModel::chips() const
{
    QVariantList rows;
    const std::optional<AskTopic>& selected = strip_.copilot().askTopic();
    for (AskTopic topic : chipTopics())
        rows.append(QVariantMap{{QStringLiteral("topic"), wireString(topic)},
                                {QStringLiteral("label"), chipLabel(topic)},
                                {QStringLiteral("selected"), selected == topic},
                                {QStringLiteral("enabled"), isTopicEnabled(topic)}});
    return rows;
}

int CopilotAskModel::status() const
{
    const CopilotCoordinator& copilot = strip_.copilot();
    // Loading comes first, so an answer still held does not show as the status while a new
    // question runs; a held answer in turn hides a rate limit or failure.
    if (copilot.isAsking())
        return Loading;
    if (copilot.askAnswer())
        return Answer;
    if (copilot.askRateLimited())
        return RateLimited;
    if (copilot.askFailed())
        return Failed;
    return Hint;
}

QString CopilotAskModel::statusText() const
{
    // Loading and Answer have no line of their own and fall to the empty default.
    switch (status()) {
    case RateLimited:
        return text("mac.copilot.line.rateLimited");
    case Failed:
        return text("mac.copilot.ask.failed");
    case Hint:
        return text("mac.copilot.ask.hint");
    default:
        return {};
    }
}

QString CopilotAskModel::answerText() const
{
    const auto& answer = strip_.copilot().askAnswer();
    return answer ? answer->answer : QString();
}

QStringList CopilotAskModel::bullets() const
{
    const auto& answer = strip_.copilot().askAnswer();
    return answer ? answer->bullets : QStringList();
}

QString CopilotAskModel::sourceText() const
{
    // Looks only at the preset flag, so the text is not empty when there is no answer; status()
    // tells whether one is there.
    return strip_.copilot().askAnswerIsPreset() ? text("mac.copilot.ask.preset") : text("mac.copilot.brand");
}

bool CopilotAskModel::showsDeepen() const { return strip_.copilot().askAnswerIsPreset(); }

// Stricter than isTopicEnabled(): a preset answer is no substitute here, since deepening needs a
// request to be possible now.
bool CopilotAskModel::deepenEnabled() const { return strip_.copilot().canAskNow() && strip_.mode().isActive(); }

bool CopilotAskModel::isShowingHow() const { return strip_.isShowingHow(); }

void CopilotAskModel::refresh()
{
    if (refreshEnabled())
        strip_.copilot().refreshSuggestions();
}

void CopilotAskModel::toggleSilence()
{
    if (silenceEnabled())
        strip_.copilot().silenceForCall(!strip_.copilot().state().isSilencedForCall);
}

void CopilotAskModel::askChip(int index)
{
    // The index comes from QML, so it is checked before it reads the list; with three topics, 0 to
    // 2 pass.
    if (index < 0 || index >= chipTopics().size())
        return;
    const AskTopic topic = chipTopics()[index];
    // The last argument is false here and true in deepen(), which is what tells the two requests
    // for the same topic apart.
    if (isTopicEnabled(topic))
        strip_.copilot().ask(topic, std::nullopt, false);
}

void CopilotAskModel::deepen()
{
    if (!showsDeepen() || !deepenEnabled())
        return;
    const std::optional<AskTopic>& topic = strip_.copilot().askTopic();
    // With no topic, or the free one, nothing is sent.
    if (topic && *topic != AskTopic::free)
        strip_.copilot().ask(*topic, std::nullopt, true);
}

void CopilotAskModel::toggleHow() { strip_.toggleHow(); }

} // namespace talvo::desk

#include "moc_CopilotAskModel.cpp"
