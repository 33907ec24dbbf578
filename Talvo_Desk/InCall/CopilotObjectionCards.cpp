/*
 * Exposes the coach's current objection, provisional or confirmed, as card texts and flags, and
 * sends the seller's answer back to the coordinator. Almost everything is computed on demand from
 * the coordinator's state and the strip's mode. The confirmed cards go through objection(), which
 * hides the objection while the coach is not engaged, and the provisional ones go through
 * shownProvisional. What is stored is the last objection seen and a counter, which follow()
 * updates on the strip's changed signal before passing the signal on.
 */
#include "Talvo_Desk/InCall/CopilotObjectionCards.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/CopilotLabels.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/InCall/CopilotStripModel.h"

namespace talvo::desk {

using coach::CopilotObjection;

CopilotObjectionCards::CopilotObjectionCards(CopilotStripModel& strip) : strip_(strip)
{
    // Taken at construction, so an objection already held then keeps id 0 and does not count as a
    // new card on the first signal.
    last_ = strip_.copilot().state().objection;
    connect(&strip_, &CopilotStripModel::changed, this, &CopilotObjectionCards::follow);
}

void CopilotObjectionCards::follow()
{
    // Compares the held objection itself, not the filtered one from objection(). If the coach
    // stops being engaged and returns with the same objection, the id stays. If calls see A, then
    // none, then B, it rises by two.
    const std::optional<CopilotObjection>& now = strip_.copilot().state().objection;
    if (now != last_) {
        last_ = now;
        ++objectionId_;
    }
    // Sent even when the objection is the same, because the mode, the provisional card and
    // askEnabled can change without it. The id is already updated by now, so listeners read the
    // new one.
    Q_EMIT changed();
}

const CopilotObjection* CopilotObjectionCards::objection() const
{
    // The pointer returned below leads into the coordinator's state: use it at once and do not
    // keep it past a state change.
    const auto& held = strip_.copilot().state().objection;
    if (!held || !strip_.mode().isEngaged())
        return nullptr;
    return &*held;
}

bool CopilotObjectionCards::showsProvisional() const
{
    return copilotstrip::shownProvisional(strip_.mode(), strip_.copilot().state()).has_value();
}

QString CopilotObjectionCards::provisionalTitle() const
{
    const auto shown = copilotstrip::shownProvisional(strip_.mode(), strip_.copilot().state());
    return shown ? text("mac.copilot.objection.provisional %@", copilotstrip::capitalizedTypeLabel(shown->type))
                 : QString();
}

QString CopilotObjectionCards::provisionalQuestion() const
{
    const auto shown = copilotstrip::shownProvisional(strip_.mode(), strip_.copilot().state());
    return shown ? shown->question : QString();
}

bool CopilotObjectionCards::showsPlaybookCard() const
{
    const CopilotObjection* held = objection();
    return held && held->card;
}

bool CopilotObjectionCards::hasPaneCard() const
{
    const CopilotObjection* held = objection();
    // Not the plain opposite of showsPlaybookCard: without an engaged objection both are false.
    return held && !held->card;
}

QString CopilotObjectionCards::eyebrow() const
{
    const CopilotObjection* held = objection();
    return held ? text("mac.copilot.objection.eyebrow %@", copilotObjectionTypeLabel(held->type)) : QString();
}

QString CopilotObjectionCards::badgeText() const
{
    const CopilotObjection* held = objection();
    // The style is optional. Once set, whatever is not probe reads as merit; badgeSymbol makes the
    // same split, so change the two together.
    if (!held || !held->lineStyle)
        return {};
    return *held->lineStyle == coach::ObjectionLineStyle::probe ? text("mac.copilot.objection.style.probe")
                                                                : text("mac.copilot.objection.style.merit");
}

QString CopilotObjectionCards::badgeSymbol() const
{
    const CopilotObjection* held = objection();
    if (!held || !held->lineStyle)
        return {};
    return *held->lineStyle == coach::ObjectionLineStyle::probe ? QStringLiteral("questionmark.circle")
                                                                : QStringLiteral("checkmark.seal");
}

QString CopilotObjectionCards::quoteText() const
{
    const CopilotObjection* held = objection();
    if (!held || held->quote.isEmpty())
        return {};
    return text("mac.copilot.objection.quote %@", held->quote);
}

QVariantList CopilotObjectionCards::sections() const
{
    const CopilotObjection* held = objection();
    QVariantList rows;
    if (!held || !held->card)
        return rows;
    const coach::ObjectionCard& card = *held->card;
    // body refers to the card's own strings, so this table must not outlive the card.
    const struct {
        const char* key;
        QString title;
        const QString& body;
    } all[] = {
        {"acknowledge", text("mac.copilot.objection.card.acknowledge"), card.acknowledge},
        {"question", text("mac.copilot.objection.card.question"), card.question},
        {"answer", text("mac.copilot.objection.card.answer"), card.answer},
        {"avoid", text("mac.copilot.objection.card.avoid"), card.avoid},
    };
    for (const auto& section : all) {
        // An empty section leaves no row: with only avoid empty, three rows come back, and key
        // still tells them apart.
        if (section.body.isEmpty())
            continue;
        rows.append(QVariantMap{{QStringLiteral("key"), QString::fromLatin1(section.key)},
                                {QStringLiteral("title"), section.title},
                                {QStringLiteral("text"), section.body}});
    }
    return rows;
}

QString CopilotObjectionCards::response() const
{
    const CopilotObjection* held = objection();
    return held ? held->response : QString();
}

QStringList CopilotObjectionCards::steps() const
{
    const CopilotObjection* held = objection();
    return held ? held->steps : QStringList();
}

bool CopilotObjectionCards::askEnabled() const { return strip_.copilot().canAskNow() && strip_.mode().isActive(); }

void CopilotObjectionCards::handled()
{
    if (const CopilotObjection* held = objection())
        strip_.copilot().objectionHandled(held->type);
}

void CopilotObjectionCards::askAssistant()
{
    const CopilotObjection* held = objection();
    // Checked again at the click, since the coach may have become unable to answer after the
    // button was drawn.
    if (held && askEnabled())
        strip_.copilot().askObjectionQuestion(*held);
}

void CopilotObjectionCards::notNow()
{
    if (const CopilotObjection* held = objection())
        strip_.copilot().dismissObjection(held->type);
}

void CopilotObjectionCards::dismissProvisional()
{
    // The type comes from the provisional card, so this works without a confirmed objection.
    if (const auto shown = copilotstrip::shownProvisional(strip_.mode(), strip_.copilot().state()))
        strip_.copilot().dismissObjection(shown->type);
}

} // namespace talvo::desk

#include "moc_CopilotObjectionCards.cpp"
