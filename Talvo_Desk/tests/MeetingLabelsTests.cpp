// How a stored meeting's delivery state and its internal work items' kinds
// read: the three known kinds match as whole texts, exactly; anything else
// is shown as written.

#include "DesignKit/Palette.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/MeetingLabels.h"

#include <gtest/gtest.h>

namespace talvo::desk {
namespace {

// Labels are read from whichever interface texts were loaded last, so each language is loaded
// before its checks, and a failed load ends the test at once.
TEST(MeetingLabels, DeliveryStatesReadInTheInterfaceLanguage)
{
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
    struct Case {
        library::DeliveryState state;
        const char* label;
    };
    const Case cases[] = {
        {library::DeliveryState::pending, "Not sent"},
        {library::DeliveryState::sending, "Sending"},
        {library::DeliveryState::delivered, "Sent to the CRM"},
        {library::DeliveryState::failed, "Sending failed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deliveryStateLabel(c.state), QString::fromLatin1(c.label));
    // The same call has to answer differently after a second load: delivered gave "Sent to the
    // CRM" above and now gives "Inviata al CRM". A label kept from the first language would fail
    // here.
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    EXPECT_EQ(deliveryStateLabel(library::DeliveryState::delivered), QStringLiteral("Inviata al CRM"));
}

TEST(MeetingLabels, InternalItemKindsByWholeExactText)
{
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    struct Case {
        const char* kind;
        const char* label;
        const char* symbol;
        designkit::PaletteColor tint;
    };
    // "Decision" differs from the known kind only by case and " decision" only by a leading space,
    // so matching that folds case or trims would turn both into "Decisione". The empty kind keeps
    // an empty label but still gets the circle and the secondary tint.
    const Case cases[] = {
        {"dev_task", "Sviluppo", "chevron.left.forwardslash.chevron.right", designkit::AppPalette::systemBlue()},
        {"bureaucracy", "Pratiche", "doc.text", designkit::AppPalette::systemOrange()},
        {"decision", "Decisione", "arrow.triangle.branch", designkit::AppPalette::systemPurple()},
        {"Decision", "Decision", "circle", designkit::AppPalette::secondary()},
        {" decision", " decision", "circle", designkit::AppPalette::secondary()},
        {"legal_review", "legal_review", "circle", designkit::AppPalette::secondary()},
        {"", "", "circle", designkit::AppPalette::secondary()},
    };
    for (const Case& c : cases) {
        const QString kind = QString::fromLatin1(c.kind);
        // Label, symbol and tint come from three separate calls, so a kind known to one and
        // missing from another shows up, with the kind printed.
        EXPECT_EQ(internalItemKindLabel(kind), QString::fromLatin1(c.label)) << c.kind;
        EXPECT_EQ(internalItemKindSymbol(kind), QString::fromLatin1(c.symbol)) << c.kind;
        EXPECT_EQ(internalItemKindTint(kind), c.tint) << c.kind;
    }
}

} // namespace
} // namespace talvo::desk
