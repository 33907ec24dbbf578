/*
 * Derives facts from a contact's classifications: an icon name for an acquisition channel, a
 * channel guessed from free text, and the phase an outreach state belongs to. The functions are
 * independent of each other and work from their arguments and fixed tables.
 */
#include "Models/Contacts/ContactClassifications.h"

#include "Support/Coding/Json.h"

#include <array>
#include <utility>

namespace talvo::models {

namespace ContactAcquisitionChannelRules {

QString symbolName(ContactAcquisitionChannel channel)
{
    // A channel may have no icon in its table, as is the case for unknown, and then gets the
    // question mark.
    const char* icon = enumTable(channel).icon(channel);
    return icon ? QString::fromUtf8(icon) : QStringLiteral("questionmark.circle");
}

ContactAcquisitionChannel inferred(const std::optional<QString>& source)
{
    using C = ContactAcquisitionChannel;
    // The order is the tie-break: a source with keywords of several channels takes the first.
    static const std::array<std::pair<const char*, C>, 12> keywords{{
        {"scan", C::businessCard},
        {"card", C::businessCard},
        {"linkedin", C::linkedin},
        {"gmail", C::email},
        {"email", C::email},
        {"mail", C::email},
        {"google", C::google},
        {"import", C::import},
        {"csv", C::import},
        {"hubspot", C::import},
        {"referral", C::referral},
        {"segnalaz", C::referral},
    }};
    // These must equal the whole text, since such short words turn up inside others: "guide"
    // contains "ui" yet gives other.
    static const std::array<const char*, 4> manualTexts{"manual", "ui", "chat", "mcp"};

    const QString text = source.value_or(QString()).trimmed().toLower();
    if (text == QLatin1String("business_card"))
        return C::businessCard;
    // Keywords match anywhere in the lowercased text. "Gmail import" gives email, because gmail is
    // listed before import.
    for (const auto& [keyword, channel] : keywords)
        if (text.contains(QLatin1String(keyword)))
            return channel;
    for (const char* manual : manualTexts)
        if (text == QLatin1String(manual))
            return C::manual;
    return text.isEmpty() ? C::unknown : C::other;
}

} // namespace ContactAcquisitionChannelRules

namespace OutreachStateRules {

bool isActive(OutreachState state)
{
    // The three groups do not overlap, and cold, new_, paused and unknown belong to none, so a
    // false result here does not mean finished.
    return state == OutreachState::inSequence || state == OutreachState::waiting || state == OutreachState::ready;
}

bool isEngaged(OutreachState state)
{
    return state == OutreachState::engaged || state == OutreachState::callBooked || state == OutreachState::callDone;
}

bool isFinished(OutreachState state)
{
    return state == OutreachState::converted || state == OutreachState::notInterested
        || state == OutreachState::bounced;
}

} // namespace OutreachStateRules

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::ContactChannel)
