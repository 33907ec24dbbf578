#include "DesignKit/Components.h"
#include "DesignKit/SymbolIcons.h"

#include <QGuiApplication>
#include <QIcon>

using namespace talvo::designkit;

namespace {

int coveredPixels(const QImage& image)
{
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    return covered;
}

// The runs of covered pixels along one row or one column: how many separate
// strokes a line across the symbol meets.
int runsAlong(const QImage& image, int index, bool row)
{
    int runs = 0;
    bool inside = false;
    const int length = row ? image.width() : image.height();
    for (int i = 0; i < length; ++i) {
        const bool covered = qAlpha(row ? image.pixel(i, index) : image.pixel(index, i)) > 96;
        runs += covered && !inside ? 1 : 0;
        inside = covered;
    }
    return runs;
}

int barsOf(const QImage& image)
{
    int bars = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        bool covered = false;
        for (int y = 0; y < image.height(); ++y)
            covered = covered || qAlpha(image.pixel(x, y)) > 96;
        bars += covered && !inside ? 1 : 0;
        inside = covered;
    }
    return bars;
}

} // namespace

TEST(Symbols, EverySymbolIsDrawnWithTheInstalledThemeOrHere)
{
    symbols::prepareIconTheme();
    const QStringList known = symbols::knownSymbols();
    ASSERT_FALSE(known.isEmpty());
    for (const QString& symbol : known) {
        SCOPED_TRACE(symbol.toStdString() + " as " + symbols::themeIconName(symbol).toStdString());
        const QImage image = symbols::render(symbol, QSize(16, 16), Qt::black);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(16, 16));
        // A real shape: neither empty nor a filled square.
        const int covered = coveredPixels(image);
        EXPECT_GT(covered, 4);
        EXPECT_LT(covered, 16 * 16);
    }
}

// A session without a desktop's platform theme (X11 with Qt's generic theme)
// reports the base theme as the icon theme, and the app looks up its own
// icon before the design system is installed.
TEST(Symbols, AreDrawnWhenThePlatformNamesOnlyTheBaseTheme)
{
    const QString before = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("hicolor"));
    (void)QIcon::fromTheme(QStringLiteral("talvo-desk"));
    symbols::prepareIconTheme();
    // Qt searches a fallback theme only while the theme's icons are not
    // cached: with the base theme kept, a lookup made before (the app's own
    // icon) leaves every symbol undrawn in the app.
    EXPECT_EQ(QIcon::themeName(), QStringLiteral("Adwaita"));
    EXPECT_GT(coveredPixels(symbols::render(QStringLiteral("clock"), QSize(16, 16), Qt::black)), 4);
    EXPECT_GT(coveredPixels(symbols::render(QStringLiteral("checkmark.circle.fill"), QSize(16, 16), Qt::black)), 4);
    QIcon::setThemeName(before.isEmpty() ? QStringLiteral("Adwaita") : before);
}

TEST(Symbols, TheComponentsOwnSymbolsAreInTheTable)
{
    const QStringList known = symbols::knownSymbols();
    for (CalloutTone tone : {CalloutTone::info, CalloutTone::warning, CalloutTone::error})
        EXPECT_TRUE(known.contains(callout(tone).symbol)) << callout(tone).symbol.toStdString();
    // The bulleted label's default bullet.
    EXPECT_TRUE(known.contains(QStringLiteral("circle.fill")));
    // The warning and the error callouts do not look alike.
    EXPECT_NE(symbols::themeIconName(callout(CalloutTone::warning).symbol),
              symbols::themeIconName(callout(CalloutTone::error).symbol));
}

TEST(Symbols, AreDrawnInTheColourAskedFor)
{
    symbols::prepareIconTheme();
    symbols::ImageProvider provider;
    QSize size;
    // The provider keeps what it drew: asked again, in another colour or at
    // another size, each answer is the one asked for.
    struct Ask {
        const char* symbol;
        QColor tint;
        QSize size;
    };
    const Ask asks[] = {
        {"info.circle.fill", QColor(10, 200, 30), QSize(24, 24)},
        {"info.circle.fill", QColor(200, 10, 30), QSize(24, 24)},
        {"info.circle.fill", QColor(10, 200, 30), QSize(12, 12)},
        {"info.circle.fill", QColor(10, 200, 30), QSize(24, 24)},
        {"trash", QColor(10, 200, 30), QSize(24, 24)},
    };
    QList<QImage> drawn;
    for (const Ask& ask : asks) {
        SCOPED_TRACE(testing::Message() << ask.symbol << ' ' << ask.tint.name().toStdString() << ' '
                                        << ask.size.width());
        const QUrl source = symbols::source(QString::fromLatin1(ask.symbol), ask.tint);
        EXPECT_EQ(source.scheme(), QStringLiteral("image"));
        EXPECT_EQ(source.host(), QStringLiteral("symbol"));
        const QImage image = provider.requestImage(source.path().mid(1), &size, ask.size);
        EXPECT_EQ(size, ask.size);
        EXPECT_EQ(image.size(), ask.size);
        ASSERT_GT(coveredPixels(image), 0);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 255) {
                    ASSERT_EQ(QColor(image.pixel(x, y)).rgb(), ask.tint.rgb()) << x << ',' << y;
                }
            }
        }
        drawn.append(image);
    }
    EXPECT_EQ(drawn[3], drawn[0]) << "the same symbol, colour and size draws the same";
    EXPECT_NE(drawn[4], drawn[0]) << "another symbol draws another image";

    // An unknown symbol draws nothing, at the size asked for.
    const QImage unknown = provider.requestImage(QStringLiteral("no.such.symbol/ff000000"), &size, QSize(12, 12));
    EXPECT_EQ(size, QSize(12, 12));
    EXPECT_EQ(coveredPixels(unknown), 0);
    EXPECT_TRUE(symbols::render(QStringLiteral("../../etc/passwd"), QSize(16, 16), Qt::black).isNull());
}

// A waveform reads as one: level bars about the middle line, not the themes'
// music note; a translation's speech bubble with its letter is no flag like
// the mark's.
TEST(Symbols, TheWaveformAndTheTranslationBubbleReadAsWhatTheyStandFor)
{
    symbols::prepareIconTheme();
    for (const int side : {16, 22, 32, 64}) {
        SCOPED_TRACE(side);
        const QSize size(side, side);
        const QImage waveform = symbols::render(QStringLiteral("waveform"), size, Qt::black);
        ASSERT_FALSE(waveform.isNull());
        const QIcon note = QIcon::fromTheme(QStringLiteral("audio-x-generic-symbolic"));
        EXPECT_NE(waveform, note.pixmap(size).toImage().convertToFormat(waveform.format()));
        EXPECT_EQ(barsOf(waveform), 5);
        // Each bar stands on the middle line: as much of it above as below.
        for (int x = 0; x < side; ++x) {
            int above = 0;
            int below = 0;
            for (int y = 0; y < side; ++y) {
                const int alpha = qAlpha(waveform.pixel(x, y));
                (y < side / 2 ? above : below) += alpha;
            }
            EXPECT_NEAR(above, below, 255) << "column " << x;
        }
        EXPECT_EQ(runsAlong(waveform, side / 2, true), 5) << "the middle line crosses every bar";

        const QImage circled = symbols::render(QStringLiteral("waveform.circle"), size, Qt::black);
        EXPECT_EQ(runsAlong(circled, side / 2, true), 7) << "the ring, then the five bars";

        const QImage bubble = symbols::render(QStringLiteral("character.bubble"), size, Qt::black);
        ASSERT_FALSE(bubble.isNull());
        for (const char* flag : {"flag", "globe"})
            EXPECT_NE(bubble, symbols::render(QString::fromLatin1(flag), size, Qt::black)) << flag;
        if (side >= 32) {
            // Across the bubble under the letter's bar: its outline, the letter's two legs, its outline.
            EXPECT_EQ(runsAlong(bubble, int(side * 0.54), true), 4);
            // Down the middle: the bubble's top, the letter's apex and bar, the bubble's bottom.
            EXPECT_EQ(runsAlong(bubble, side / 2, false), 4);
        }
    }
}
