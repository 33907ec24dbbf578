/*
 * Decides when to ask for or remind about push permission, and works out the push environment from
 * a provisioning profile. The policy functions only read the state and the time passed in, so
 * showing a card changes no count or date here; the caller has to record it. The profile is
 * narrowed from raw bytes to a property list to one entitlement, and the first step that fails
 * ends the search with nothing.
 */
#include "SharedKit/PushPrompt.h"

#include "SharedKit/PropertyList.h"
#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::sharedkit::PushPromptState)

namespace talvo::sharedkit {

namespace {

// The entry of a dictionary value; nothing for another type or a missing key.
std::optional<SettingValue> member(const SettingValue& dictionary, const QString& key)
{
    // The iterator below points into this local dictionary, so the entry is copied out before it
    // goes away.
    const std::optional<SettingValue::Dictionary> entries = dictionary.asDictionary();
    if (!entries)
        return std::nullopt;
    const auto it = entries->constFind(key);
    if (it == entries->cend())
        return std::nullopt;
    return *it;
}

} // namespace

bool isGranted(PushAuthorization authorization)
{
    return authorization == PushAuthorization::authorized || authorization == PushAuthorization::provisional;
}

bool PushPromptPolicy::shouldShowPrePrompt(PushAuthorization authorization, const PushPromptState& state)
{
    return authorization == PushAuthorization::notDetermined && !state.prePromptShownAt;
}

bool PushPromptPolicy::shouldShowReminder(PushAuthorization authorization, const PushPromptState& state, Date now,
                                          bool ignoringCardLimits)
{
    if (authorization != PushAuthorization::notDetermined)
        return false;
    // "Decide later" restarts the wait; without either moment there is nothing to remind of.
    const std::optional<Date> reference = state.laterAt ? state.laterAt : state.prePromptShownAt;
    // laterAt is used whenever it is set, even if prePromptShownAt is more recent; the two are not
    // compared.
    if (!reference)
        return false;
    // A wait of exactly the cool-down is enough. A reference in the future gives a negative
    // difference and holds the reminder back.
    if (now.secondsSince(*reference) < reminderCooldownSeconds)
        return false;
    if (ignoringCardLimits)
        return true;
    if (state.cardExposures >= maxCardExposures)
        return false;
    if (!state.lastCardExposureAt)
        return true;
    return now.secondsSince(*state.lastCardExposureAt) >= cardCooldownSeconds;
}

std::optional<ApnsEnvironment> apnsEnvironmentFromProvisioningProfile(QByteArrayView profile)
{
    // The profile is a signed container; its payload, the property list, is
    // found by searching the raw bytes.
    qsizetype start = profile.indexOf(QByteArrayView("<?xml"));
    if (start < 0)
        start = profile.indexOf(QByteArrayView("<plist"));
    if (start < 0)
        return std::nullopt;
    constexpr QByteArrayView closing("</plist>");
    // Searching from start passes over a closing tag that stands before the opening one, so end
    // cannot lie below start.
    const qsizetype end = profile.indexOf(closing, start);
    if (end < 0)
        return std::nullopt;
    // The length takes in the 8 bytes of the closing tag: start 100 and end 500 give 408 bytes.
    const std::optional<SettingValue> root = parseXmlPropertyList(profile.sliced(start, end + closing.size() - start));
    if (!root)
        return std::nullopt;
    const std::optional<SettingValue> entitlements = member(*root, QStringLiteral("Entitlements"));
    const std::optional<SettingValue> environment =
        entitlements ? member(*entitlements, QStringLiteral("aps-environment")) : std::nullopt;
    const std::optional<QString> raw = environment ? environment->asString() : std::nullopt;
    if (!raw)
        return std::nullopt;
    return fromRawValue<ApnsEnvironment>(*raw);
}

std::optional<ApnsEnvironment> currentApnsEnvironment(const std::optional<QByteArray>& provisioningProfile)
{
    if (!provisioningProfile)
        return ApnsEnvironment::production;
    return apnsEnvironmentFromProvisioningProfile(*provisioningProfile);
}

bool FcmTokenRotation::needsRotation(ApnsEnvironment current, std::optional<ApnsEnvironment> lastRegistered,
                                     bool whenUnknown)
{
    if (!lastRegistered)
        return whenUnknown;
    return *lastRegistered != current;
}

} // namespace talvo::sharedkit
