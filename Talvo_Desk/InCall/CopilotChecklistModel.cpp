/*
 * Builds the checklist rows from the content the host's callback returns, and hands presses of the
 * ask button back to the host. rows() and ask() each fetch the content once and work on that copy,
 * so a single call never mixes two states. Between the two calls the content may change, which is
 * why ask() tests the topic again instead of relying on what the row showed. The callback must be
 * set, as calling an empty std::function throws.
 */
#include "Talvo_Desk/InCall/CopilotChecklistModel.h"

#include "DesignKit/Palette.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/CopilotLabels.h"

namespace talvo::desk {

using coach::CopilotKey;
using coach::CopilotStatus;
using designkit::AppPalette;

QString CopilotChecklistModel::evidenceText(const QString& evidence, bool fromCRM)
{
    if (evidence.isEmpty())
        return text("mac.copilot.noEvidence");
    if (!fromCRM)
        return evidence;
    // None of these prefixes starts another, so at most one matches and their order does not
    // matter. "From CRM: budget approved " becomes "budget approved".
    for (const QLatin1String prefix :
         {QLatin1String("Dal CRM:"), QLatin1String("From CRM:"), QLatin1String("From the CRM:")}) {
        if (!evidence.startsWith(prefix, Qt::CaseSensitive))
            continue;
        // The view points into `evidence` and is trimmed without copying; toString() makes the
        // copy that is returned.
        QStringView rest = QStringView(evidence).mid(prefix.size());
        while (!rest.isEmpty() && (rest.front() == u' ' || rest.front() == u'\t'))
            rest = rest.mid(1);
        while (!rest.isEmpty() && (rest.back() == u' ' || rest.back() == u'\t'))
            rest.chop(1);
        return rest.toString();
    }
    // Evidence from the CRM that starts with none of the prefixes stays whole, outer spaces
    // included.
    return evidence;
}

CopilotChecklistModel::CopilotChecklistModel(std::function<Content()> content, QObject* parent)
    : QObject(parent), content_(std::move(content))
{
}

QVariantList CopilotChecklistModel::rows() const
{
    const Content content = content_();
    QVariantList rows;
    for (const coach::CopilotItem& item : content.items) {
        const bool fromCRM = content.crmKeys.contains(item.key);
        QString symbol;
        // This tint stands for a missing topic, whose case sets only the symbol and the word.
        designkit::PaletteColor tint = AppPalette::secondary();
        QString word;
        switch (item.status) {
        case CopilotStatus::covered:
            symbol = QStringLiteral("checkmark.circle.fill");
            tint = AppPalette::successInk();
            word = text("mac.copilot.status.covered");
            break;
        case CopilotStatus::partial:
            symbol = QStringLiteral("circle.lefthalf.filled");
            tint = AppPalette::warningInk();
            word = text("mac.copilot.status.partial");
            break;
        case CopilotStatus::missing:
            symbol = QStringLiteral("minus.circle");
            word = text("mac.copilot.status.missing");
            break;
        }
        const QString shortName = copilotKeyShortLabel(item.key);
        // A partial topic still gets the button, a covered one does not. Without an ask callback,
        // or in the compact form, no row has it.
        const bool showsAsk = content.askQuestion && item.status != CopilotStatus::covered && !content.compact;
        rows.append(QVariantMap{
            {QStringLiteral("key"), wireString(item.key)},
            {QStringLiteral("label"), copilotKeyLabel(item.key)},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("tint"), QVariant::fromValue(tint)},
            {QStringLiteral("word"), word},
            {QStringLiteral("fromCRM"), fromCRM},
            {QStringLiteral("evidence"), content.compact ? QString() : evidenceText(item.evidence, fromCRM)},
            {QStringLiteral("showsAsk"), showsAsk},
            {QStringLiteral("canAsk"), showsAsk && content.canAskQuestion && content.canAskQuestion(item.key)},
            {QStringLiteral("askHelp"), text("mac.copilot.checklist.askQuestion.help %@", shortName)},
            {QStringLiteral("askLabel"), text("mac.copilot.checklist.askQuestion %@", shortName)},
        });
    }
    return rows;
}

void CopilotChecklistModel::ask(const QString& key)
{
    const Content content = content_();
    // The key arrives as text from QML in the form rows() gave out; one that does not parse is
    // ignored.
    const std::optional<CopilotKey> parsed = caseFromWire<CopilotKey>(key);
    if (!parsed || !content.askQuestion)
        return;
    // The topic is looked up in the fresh items, so one that has since been covered or has left
    // the list asks nothing.
    for (const coach::CopilotItem& item : content.items) {
        if (item.key == *parsed && item.status != CopilotStatus::covered && !content.compact
            && (!content.canAskQuestion || content.canAskQuestion(item.key)))
            content.askQuestion(item.key);
    }
}

} // namespace talvo::desk

#include "moc_CopilotChecklistModel.cpp"
