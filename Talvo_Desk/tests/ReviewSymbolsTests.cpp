// The symbols that a stored meeting's review hands its views (internal work
// kinds, stakeholder roles, interaction types) are ones the icon theme can
// draw: a name outside DesignKit's table shows as an empty gap, and an emoji
// left in a label shows as a missing-glyph box on a desktop without emoji
// fonts.

#include "DesignKit/SymbolIcons.h"
#include "Support/Coding/WireText.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/MeetingLabels.h"
#include "Talvo_Desk/DealSheet/DealSheetViewModel.h"

#include <QSet>

#include <gtest/gtest.h>

namespace talvo::desk {
namespace {

void expectDrawable(const QString& symbol, const QString& from)
{
    SCOPED_TRACE(from.toStdString() + " gives \"" + symbol.toStdString() + '"');
    EXPECT_TRUE(designkit::symbols::knownSymbols().contains(symbol));
    EXPECT_FALSE(designkit::symbols::render(symbol, QSize(16, 16), Qt::black).isNull());
}

TEST(ReviewSymbols, EverySymbolTheReviewHandsOutHasAnIcon)
{
    designkit::symbols::prepareIconTheme();
    for (const char* kind : {"dev_task", "bureaucracy", "decision", "Decision", "legal_review", ""})
        expectDrawable(internalItemKindSymbol(QString::fromLatin1(kind)),
                       QStringLiteral("internal kind \"%1\"").arg(QString::fromLatin1(kind)));
    for (models::StakeholderRole role : allCases<models::StakeholderRole>())
        expectDrawable(DealSheetViewModel::roleSymbol(role), QStringLiteral("role %1").arg(wireString(role)));
    for (models::InteractionType type : allCases<models::InteractionType>())
        expectDrawable(DealSheetViewModel::interactionIcon(type),
                       QStringLiteral("interaction %1").arg(wireString(type)));
    expectDrawable(DealSheetViewModel::interactionIcon(std::nullopt), QStringLiteral("an interaction of no type"));
}

TEST(ReviewSymbols, ARoleChipShowsItsEmojiAsASymbolThenTheWord)
{
    struct Case {
        models::StakeholderRole role;
        const char* word;
    };
    const Case cases[] = {
        {models::StakeholderRole::economicBuyer, "Economic buyer"},
        {models::StakeholderRole::champion, "Champion"},
        {models::StakeholderRole::influencer, "Influencer"},
        {models::StakeholderRole::blocker, "Blocker"},
        {models::StakeholderRole::user, "User"},
        {models::StakeholderRole::technical, "Technical"},
    };
    for (const QLocale& locale : {QLocale(QLocale::Italian), QLocale(QLocale::English)}) {
        ASSERT_TRUE(loadInterfaceTexts(locale));
        QSet<QString> symbols;
        for (const Case& c : cases) {
            SCOPED_TRACE(wireString(c.role).toStdString() + " in " + locale.name().toStdString());
            EXPECT_EQ(DealSheetViewModel::roleWord(c.role), QString::fromLatin1(c.word));
            // The label itself keeps its emoji before the word.
            EXPECT_TRUE(models::label(c.role).endsWith(u' ' + QString::fromLatin1(c.word)));
            symbols.insert(DealSheetViewModel::roleSymbol(c.role));
        }
        EXPECT_EQ(symbols.size(), std::size(cases)) << "each role has a symbol of its own";
    }
}

} // namespace
} // namespace talvo::desk
