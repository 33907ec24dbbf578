/*
 * Turns the service's texts into onboarding values: the sign-up mode out of an error body or a
 * text, and the entry route out of a welcome. Unrecognised input there gives a fallback, `unknown`
 * or `direct`, rather than an error. It also builds the tour's settings keys and lists the default
 * first steps.
 */
#include "Models/Account/OnboardingEntry.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::InvitePreview)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingWelcome)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingFirstStep)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingRebrandIntro)

namespace talvo::models {

namespace {

// The pointer refers into `object`, so it is valid only while the parsed tree lives; null covers
// both a missing key and a value that is not text.
const json::string* signupTextIn(const json::object& object)
{
    const auto found = object.find("signup");
    return found != object.end() && found->value().is_string() ? &found->value().get_string() : nullptr;
}

} // namespace

SignupMode SignupModeRules::fromErrorBody(const std::optional<QByteArray>& body)
{
    if (!body || body->isEmpty())
        return SignupMode::unknown;
    json::value tree;
    try {
        tree = parseJson(*body);
    } catch (const DecodeError&) {
        // The HTTP client relies on this reader never failing: a body it cannot read names no mode.
        return SignupMode::unknown;
    }
    if (!tree.is_object())
        return SignupMode::unknown;
    const json::object& top = tree.get_object();
    const json::string* text = nullptr;
    if (const auto data = top.find("data"); data != top.end() && data->value().is_object())
        text = signupTextIn(data->value().get_object());
    // The fallback turns on whether a text was found, not on what it says:
    // {"data":{"signup":"x"},"signup":"open"} gives `unknown`, because the nested text wins even
    // though it names no mode.
    if (!text)
        text = signupTextIn(top);
    if (!text)
        return SignupMode::unknown;
    return enumTable(SignupMode{}).find(std::string_view(text->data(), text->size())).value_or(SignupMode::unknown);
}

SignupMode SignupModeRules::lenient(const std::optional<QString>& text)
{
    if (!text)
        return SignupMode::unknown;
    return caseFromWire<SignupMode>(*text).value_or(SignupMode::unknown);
}

QString tourKey(TourScreen screen) { return QLatin1String(TalvoOnboarding::tourKeyPrefix) + wireString(screen); }

OnboardingEntry OnboardingWelcome::entry() const
{
    // The service's words for the routes, which differ from the entries' own wire texts.
    static const struct {
        const char* via;
        OnboardingEntry entry;
    } routes[] = {
        {"signup_invite", OnboardingEntry::invite}, {"card", OnboardingEntry::card},
        {"event", OnboardingEntry::event},          {"list", OnboardingEntry::list},
        {"share", OnboardingEntry::share},          {"workspace_invite", OnboardingEntry::workspaceInvite},
    };
    // existingUser has no route in the table, so this function never returns it.
    for (const auto& route : routes)
        if (via == QLatin1String(route.via))
            return route.entry;
    return OnboardingEntry::direct;
}

const QStringList& OnboardingFirstStep::knownKeys()
{
    // The spellings must match the first-step keys in OnboardingDeck.cpp, where startIndex()
    // counts "connect" as completing "firstPerson".
    static const QStringList keys{QStringLiteral("business"), QStringLiteral("pipeline"), QStringLiteral("firstPerson"),
                                  QStringLiteral("connect"), QStringLiteral("invite")};
    return keys;
}

} // namespace talvo::models
