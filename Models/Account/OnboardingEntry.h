#pragma once

// How a user arrives at onboarding and what the onboarding shows next: the
// entry routes, the workspace's sign-up mode, the flow and audience the
// service names, the welcome, the first steps and the rebrand introduction.

#include "Support/Coding/Record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// The route by which a user came to onboarding. Never read from the wire.
enum class OnboardingEntry { existingUser, invite, card, event, list, share, workspaceInvite, direct };

inline const EnumTable<OnboardingEntry>& enumTable(OnboardingEntry)
{
    static const auto table = EnumTable<OnboardingEntry>::strict({
        {OnboardingEntry::existingUser, "existing_user"},
        {OnboardingEntry::invite, "invite"},
        {OnboardingEntry::card, "card"},
        {OnboardingEntry::event, "event"},
        {OnboardingEntry::list, "list"},
        {OnboardingEntry::share, "share"},
        {OnboardingEntry::workspaceInvite, "workspace_invite"},
        {OnboardingEntry::direct, "direct"},
    });
    return table;
}

// Who may join the workspace. Decoding an unknown text fails; the readers in
// SignupModeRules give `unknown` instead.
enum class SignupMode { open, approval, invite, unknown };

inline const EnumTable<SignupMode>& enumTable(SignupMode)
{
    static const auto table = EnumTable<SignupMode>::strict({
        {SignupMode::open, "open"},
        {SignupMode::approval, "approval"},
        {SignupMode::invite, "invite"},
        {SignupMode::unknown, "unknown"},
    });
    return table;
}

namespace SignupModeRules {

// The mode named in the body of a refused request: "data.signup", else the
// top-level "signup". Never fails: no body, bytes that are not a JSON object
// or a text that is not a mode give `unknown`.
SignupMode fromErrorBody(const std::optional<QByteArray>& body);

// The mode of a text, exact and case-sensitive; `unknown` for anything else.
SignupMode lenient(const std::optional<QString>& text);

} // namespace SignupModeRules

// Which onboarding flow applies; another text reads as `unknown`.
enum class OnboardingFlow { wizard, colleague, none, unknown };

inline const EnumTable<OnboardingFlow>& enumTable(OnboardingFlow)
{
    static const auto table = EnumTable<OnboardingFlow>::withUnknown(OnboardingFlow::unknown,
                                                                     {
                                                                         {OnboardingFlow::wizard, "wizard"},
                                                                         {OnboardingFlow::colleague, "colleague"},
                                                                         {OnboardingFlow::none, "none"},
                                                                         {OnboardingFlow::unknown, "unknown"},
                                                                     });
    return table;
}

// Whom the onboarding addresses; another text reads as `unknown`.
enum class OnboardingAudience { creator, colleague, unknown };

inline const EnumTable<OnboardingAudience>& enumTable(OnboardingAudience)
{
    static const auto table =
        EnumTable<OnboardingAudience>::withUnknown(OnboardingAudience::unknown,
                                                   {
                                                       {OnboardingAudience::creator, "creator"},
                                                       {OnboardingAudience::colleague, "colleague"},
                                                       {OnboardingAudience::unknown, "unknown"},
                                                   });
    return table;
}

// The workspace's business model; decoding an unknown text fails.
enum class OnboardingBusinessModel { recurringService, project, physicalProduct, other };

inline const EnumTable<OnboardingBusinessModel>& enumTable(OnboardingBusinessModel)
{
    static const auto table = EnumTable<OnboardingBusinessModel>::strict({
        {OnboardingBusinessModel::recurringService, "recurring_service"},
        {OnboardingBusinessModel::project, "project"},
        {OnboardingBusinessModel::physicalProduct, "physical_product"},
        {OnboardingBusinessModel::other, "other"},
    });
    return table;
}

// A screen of the guided tour. Never read from the wire.
enum class TourScreen { home, pipeline, contacts, deal };

inline const EnumTable<TourScreen>& enumTable(TourScreen)
{
    static const auto table = EnumTable<TourScreen>::strict({
        {TourScreen::home, "home"},
        {TourScreen::pipeline, "pipeline"},
        {TourScreen::contacts, "contacts"},
        {TourScreen::deal, "deal"},
    });
    return table;
}

namespace TalvoOnboarding {
inline constexpr char rebrandTipId[] = "talvo-rebrand-intro";
inline constexpr char checklistKey[] = "onboarding.checklist";
inline constexpr char tourKeyPrefix[] = "tour.";
} // namespace TalvoOnboarding

// The settings key of a tour screen: "tour." and the screen's wire text.
QString tourKey(TourScreen screen);

// A preview of an invitation.
struct InvitePreview {
    std::optional<QString> inviterName;
    std::optional<QString> workspaceName;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.inviterName, "inviterName");
        v(r.workspaceName, "workspaceName");
    }
    friend bool operator==(const InvitePreview&, const InvitePreview&) = default;
};

// How the user came in, as the service words it.
struct OnboardingWelcome {
    QString via;
    std::optional<QString> inviterName;

    // The entry route of `via`: only the service's own words name a route; any
    // other text (the entry names "invite" and "direct" included) is `direct`.
    OnboardingEntry entry() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.via, "via");
        v(r.inviterName, "inviterName");
    }
    friend bool operator==(const OnboardingWelcome&, const OnboardingWelcome&) = default;
};

// One of the first steps the onboarding offers. A field the service sends
// badly reads as its default; only a value that is not an object fails.
struct OnboardingFirstStep {
    QString key;
    QString label;
    std::optional<QString> to;
    std::optional<double> minutes;
    bool done = false;

    // The keys of the default steps, in their order.
    static const QStringList& knownKeys();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.key, "key", Field::optional | Field::lenient);
        v(r.label, "label", Field::optional | Field::lenient);
        v(r.to, "to", Field::lenient);
        v(r.minutes, "minutes", Field::lenient);
        v(r.done, "done", Field::optional | Field::lenient);
    }
    friend bool operator==(const OnboardingFirstStep&, const OnboardingFirstStep&) = default;
};

// The service's instruction to show the rebrand introduction.
struct OnboardingRebrandIntro {
    QString tipId;
    std::optional<QString> newsId;
    bool show = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.tipId, "tipId");
        v(r.newsId, "newsId");
        v(r.show, "show");
    }
    friend bool operator==(const OnboardingRebrandIntro&, const OnboardingRebrandIntro&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::InvitePreview)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingWelcome)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingFirstStep)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingRebrandIntro)
