#pragma once

// The pure model behind the phone app's request for push notifications:
// first its own explanatory pre-prompt (with "decide later"), then the
// system's dialog, and now and then a soft reminder card. Here are the
// permission states, the stored prompt history, the policy with its
// cool-downs and exposure cap, the push environment read from a provisioning
// profile and the rule for registering the messaging token again. The app
// keeps the state and shows the screens; this only decides. Pure, any thread.

#include "SharedKit/RawValue.h"
#include "Support/Coding/Record.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace talvo::sharedkit {

// The permission as the app sees it. No catch-all: an unknown raw value gives nothing.
enum class PushAuthorization { notDetermined, denied, authorized, provisional };

inline const EnumTable<PushAuthorization>& enumTable(PushAuthorization)
{
    static const auto table = EnumTable<PushAuthorization>::strict({{PushAuthorization::notDetermined, "notDetermined"},
                                                                    {PushAuthorization::denied, "denied"},
                                                                    {PushAuthorization::authorized, "authorized"},
                                                                    {PushAuthorization::provisional, "provisional"}});
    return table;
}

// Authorized or provisional.
bool isGranted(PushAuthorization authorization);

// The prompt history the app keeps between launches. Dates use the widget
// file's coding (milliseconds since 1970). Only absence (or null) is
// tolerated on reading: a present key of the wrong type fails the whole
// record. Absent dates are left out on writing; the exposures always written.
struct PushPromptState {
    std::optional<Date> prePromptShownAt;
    std::optional<Date> laterAt; // the user chose to decide later
    std::optional<Date> lastCardExposureAt;
    qint64 cardExposures = 0;

    template <class V>
    static void fields(V& v, auto& r);

    friend bool operator==(const PushPromptState&, const PushPromptState&) = default;
};

class PushPromptPolicy final {
public:
    PushPromptPolicy() = delete;

    // Wait after the pre-prompt, or after "decide later", before reminding.
    static constexpr double reminderCooldownSeconds = 259200; // 3 days
    // Wait between two reminder cards.
    static constexpr double cardCooldownSeconds = 259200;
    static constexpr qint64 maxCardExposures = 3;

    // Not yet determined and the pre-prompt never shown.
    static bool shouldShowPrePrompt(PushAuthorization authorization, const PushPromptState& state);
    // Not yet determined, the cool-down since "decide later" (else since the
    // pre-prompt) over, and, unless the card limits are ignored, fewer than
    // three cards shown and the last one at least the card cool-down ago.
    static bool shouldShowReminder(PushAuthorization authorization, const PushPromptState& state, Date now,
                                   bool ignoringCardLimits = false);
};

// The Apple push service environment a build is signed for.
enum class ApnsEnvironment { development, production };

inline const EnumTable<ApnsEnvironment>& enumTable(ApnsEnvironment)
{
    static const auto table = EnumTable<ApnsEnvironment>::strict(
        {{ApnsEnvironment::development, "development"}, {ApnsEnvironment::production, "production"}});
    return table;
}

// The "aps-environment" entitlement of a provisioning profile: the XML
// property list found in its raw bytes (from "<?xml", else "<plist", to the
// first "</plist>" after it), parsed without DTD processing or entity
// expansion. Nothing when any step fails or the value is unknown.
std::optional<ApnsEnvironment> apnsEnvironmentFromProvisioningProfile(QByteArrayView profile);

// Production without a profile; otherwise what the profile says, which may be
// nothing.
std::optional<ApnsEnvironment> currentApnsEnvironment(const std::optional<QByteArray>& provisioningProfile);

class FcmTokenRotation final {
public:
    FcmTokenRotation() = delete;

    // `whenUnknown` when nothing was recorded at the last registration;
    // otherwise whether the environment changed since.
    static bool needsRotation(ApnsEnvironment current, std::optional<ApnsEnvironment> lastRegistered, bool whenUnknown);
};

template <class V>
void PushPromptState::fields(V& v, auto& r)
{
    v(r.prePromptShownAt, "prePromptShownAt", DateCoding::millisFractional);
    v(r.laterAt, "laterAt", DateCoding::millisFractional);
    v(r.lastCardExposureAt, "lastCardExposureAt", DateCoding::millisFractional);
    v(r.cardExposures, "cardExposures", Field::optional);
}

} // namespace talvo::sharedkit

TALVO_DECLARE_JSON_CODEC(talvo::sharedkit::PushPromptState)
