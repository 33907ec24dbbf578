// The gallery of every component, loaded offscreen as the app would show it:
// once per appearance variant (saved as screenshots for a person to look at),
// and probed where a fault would show in the pixels.

#include "DesignKit/Appearance.h"
#include "DesignKit/DesignKit.h"

#include "BuildPaths.h"
#include "ColorPrinting.h"
#include "GalleryFixture.h"
#include "TestSupport/ViewHarness.h"

#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>

#include <cmath>
#include <ostream>

using namespace talvo::designkit;
using namespace std::chrono_literals;
namespace tt = talvo::testing;

namespace {

QUrl galleryUrl()
{
    // The path is built from the source directory recorded at build time, so the gallery loads the
    // same way whatever directory the tests are started from.
    return QUrl::fromLocalFile(
        QDir(QString::fromUtf8(talvo::build::sourceDir)).filePath("DesignKit/tests/qml/Gallery.qml"));
}

// Within `tolerance` on every channel: antialiasing and blending round.
bool near(const QColor& actual, const QColor& expected, int tolerance = 2)
{
    // Alpha is not compared. With the default tolerance a channel of 253 matches 255 and 252 does
    // not; one channel too far off fails the whole colour. A tolerance of 0 turns this into an
    // exact comparison of red, green and blue.
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// Gives the opaque colour expected when `over` is laid at `opacity` on an opaque `under`, so tests
// can state a token and an opacity instead of a measured colour.
QColor blend(const QColor& over, double opacity, const QColor& under)
{
    // Each channel is rounded to the nearest integer, not cut off. A top of 69 at 0.5 over 255
    // gives 34.5 + 127.5 = 162.
    const auto channel = [&](int top, int bottom) { return int(std::lround(top * opacity + bottom * (1 - opacity))); };
    return QColor(channel(over.red(), under.red()), channel(over.green(), under.green()),
                  channel(over.blue(), under.blue()));
}

// An unweighted sum from 0 to 765, good for telling lighter from darker but not for telling hues
// apart: pure red and pure blue both give 255.
int brightness(const QColor& color) { return color.red() + color.green() + color.blue(); }

// Collects the items that have a property of this name, the root included, parents before their
// children. It lets a test reach parts that carry no object name, such as the digit cells of a
// figure. A null root gives an empty list.
QList<QQuickItem*> itemsWithProperty(QQuickItem* root, const char* name)
{
    QList<QQuickItem*> found;
    if (!root)
        return found;
    // Reading a property an item does not have gives an invalid QVariant, so validity stands for
    // "has this property", whatever its value; a progress of 0 still counts.
    if (root->property(name).isValid())
        found.append(root);
    // These are the visual children, which is the tree that gets drawn, not the QObject children.
    // The const copy keeps the loop from detaching the list.
    const auto children = root->childItems();
    for (QQuickItem* child : children)
        found += itemsWithProperty(child, name);
    return found;
}

// Holds one gallery per test; googletest builds a new object for each, so a changed fixture or a
// moved pointer does not carry over. Tests set the fixture's fields before show() to have them in
// the first frame. After show() they must also call fixture.update(), because writing a field from
// C++ emits nothing and the QML bindings would keep the old value.
class Gallery : public ::testing::Test {
protected:
    // Loads the gallery with the fixture as it stands.
    bool show()
    {
        // The kit is installed in the engine before the load, the order every test here keeps,
        // because imports are resolved while the QML file is being loaded.
        installDesignKit(view.engine(), appearance);
        // The view gets a plain pointer and the fixture stays owned by the test, so later changes
        // to its fields reach the same object the QML is bound to.
        return view.load(galleryUrl(), {{QStringLiteral("fixture"), QVariant::fromValue<QObject*>(&fixture)}});
    }

    // The window's own background, where no component draws.
    QColor background() { return view.pixel(view.root(), {4, 4}); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // view and its engine go before the fixture and the appearance that they still refer to.
    Appearance appearance{QDBusConnection(QString()), [] { return true; }};
    GalleryFixture fixture;
    tt::ViewHarness view{QSize(960, 1040)};
};

} // namespace

TEST(GalleryVariants, EveryVariantDrawsWithoutWarningsAndIsSaved)
{
    Appearance appearance(QDBusConnection(QString()), [] { return true; });
    // Two schemes, two motion settings and two transparency settings make eight rounds. Each round
    // has a fixture and a view of its own, while the appearance is declared outside the loops and
    // outlives them.
    for (const auto scheme : {Appearance::Scheme::Light, Appearance::Scheme::Dark}) {
        for (const bool reduceMotion : {false, true}) {
            for (const bool reduceTransparency : {false, true}) {
                // Settings that are off add nothing to the name: dark with reduced motion alone
                // gives "gallery-dark-reduce-motion", and light with neither gives
                // "gallery-light". The names are distinct, so no round saves over another one's
                // picture.
                const QString name = QStringLiteral("gallery-%1%2%3")
                                         .arg(scheme == Appearance::Scheme::Dark ? "dark" : "light")
                                         .arg(reduceMotion ? "-reduce-motion" : "")
                                         .arg(reduceTransparency ? "-reduce-transparency" : "");
                SCOPED_TRACE(name.toStdString());
                // Declared before the view so that it is destroyed after it; the view's bindings
                // read from it until the end of the round.
                GalleryFixture fixture;
                fixture.scheme = scheme;
                fixture.reduceMotion = reduceMotion;
                fixture.reduceTransparency = reduceTransparency;
                tt::ViewHarness view(QSize(960, 1040));
                installDesignKit(view.engine(), appearance);
                ASSERT_TRUE(
                    view.load(galleryUrl(), {{QStringLiteral("fixture"), QVariant::fromValue<QObject*>(&fixture)}}));
                view.advance(500ms);
                EXPECT_FALSE(view.saveScreenshot(name).isEmpty());

                const bool dark = scheme == Appearance::Scheme::Dark;
                // The surface colour expected of the panels in this scheme. The glass check below
                // uses it as well, as the colour laid over the page.
                const QColor surface = dark ? QColor(23, 27, 54) : QColor(Qt::white);
                // A full panel is the solid surface colour.
                QQuickItem* full = view.require(QStringLiteral("panel.full"));
                ASSERT_TRUE(full);
                // The probe sits 12 pixels in from the bottom right corner, and the match is exact
                // because nothing is blended into a solid panel.
                EXPECT_EQ(view.pixel(full, {full->width() - 12, full->height() - 12}), surface);
                // A glass panel is solid only with reduce transparency.
                QQuickItem* glass = view.require(QStringLiteral("panel.glass"));
                ASSERT_TRUE(glass);
                // The same inset as on the full panel, so that both panels are judged at
                // corresponding points.
                const QColor glassPixel = view.pixel(glass, {glass->width() - 12, glass->height() - 12});
                // With reduced transparency the glass must equal the surface exactly. Otherwise
                // the expected colour is the surface at 0.78 (dark) or 0.74 (light) over the page
                // read at (4, 4), within the usual tolerance. In light, a page channel of 240
                // would give 0.74 * 255 + 0.26 * 240 = 251.1, so 251.
                if (reduceTransparency)
                    EXPECT_EQ(glassPixel, surface);
                else
                    EXPECT_TRUE(near(glassPixel, blend(surface, dark ? 0.78 : 0.74, view.pixel(view.root(), {4, 4}))))
                        << glassPixel.name().toStdString();
            }
        }
    }
}

TEST_F(Gallery, DisabledPrimaryButtonIsDrawnAtHalfOpacity)
{
    ASSERT_TRUE(show());
    const QColor page = background();
    const QColor accentDeep(69, 96, 236);
    QQuickItem* enabled = view.require(QStringLiteral("button.primary"));
    QQuickItem* disabled = view.require(QStringLiteral("button.primary.disabled"));
    // A failed ASSERT returns from the test here, before the probe below dereferences `enabled`.
    ASSERT_TRUE(enabled && disabled);
    // Left of the label, inside the straight part of the rounded fill.
    const QPointF probe(4, enabled->height() / 2);
    EXPECT_EQ(view.pixel(enabled, probe), accentDeep);
    // Both buttons are probed at the same point, so the enabled one proves that the point lies on
    // the fill. The disabled one must then show that fill halfway to the page: a red of 69 over a
    // white page would read 162.
    const QColor half = view.pixel(disabled, probe);
    EXPECT_TRUE(near(half, blend(accentDeep, 0.5, page))) << half.name().toStdString();
    // Pressing it changes nothing: it takes no input.
    view.press(disabled);
    view.advance(200ms);
    // Compared with the colour measured before the press, not with the computed blend. An enabled
    // button has reached a scale of 0.97 after 200 ms, as the next test shows, so a reaction would
    // be visible by now.
    EXPECT_TRUE(near(view.pixel(disabled, probe), half));
    EXPECT_EQ(disabled->scale(), 1.0);
    view.release(disabled);
}

TEST_F(Gallery, PressingAButtonShrinksAndDimsItUntilReleased)
{
    ASSERT_TRUE(show());
    QQuickItem* button = view.require(QStringLiteral("button.secondary"));
    ASSERT_TRUE(button);
    view.press(button);
    EXPECT_EQ(button->property("pressed").toBool(), true);
    // Part of the way through the press animation. The scale has to be strictly between its two
    // ends, so a jump straight to 0.97 fails just as a button that has not moved does.
    view.advance(80ms);
    EXPECT_GT(button->scale(), 0.97);
    EXPECT_LT(button->scale(), 1.0);
    // 200 ms after the press the animation must be over, and on its exact end values. The release
    // below gets the same 200 ms to bring scale and opacity back to 1.
    view.advance(120ms);
    EXPECT_DOUBLE_EQ(button->scale(), 0.97);
    EXPECT_DOUBLE_EQ(button->opacity(), 0.85);
    view.release(button);
    view.advance(200ms);
    EXPECT_DOUBLE_EQ(button->scale(), 1.0);
    EXPECT_DOUBLE_EQ(button->opacity(), 1.0);
}

// Follows one pixel of the skeleton through the band's cycle. With motion the band is over the
// probe at 700 ms, away at 1400 ms and back at 2100 ms, which makes a sweep 1400 ms long. With
// reduced motion the pixel must not change.
TEST(GalleryShimmer, BandSweepsOverTheSkeletonOnlyWithMotion)
{
    Appearance appearance(QDBusConnection(QString()), [] { return true; });
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        GalleryFixture variant;
        variant.reduceMotion = reduceMotion;
        tt::ViewHarness harness(QSize(960, 1040));
        installDesignKit(harness.engine(), appearance);
        ASSERT_TRUE(harness.load(galleryUrl(), {{QStringLiteral("fixture"), QVariant::fromValue<QObject*>(&variant)}}));
        QQuickItem* skeleton = harness.require(QStringLiteral("skeleton"));
        ASSERT_TRUE(skeleton);
        // The middle of the first bar, which the band's middle crosses at
        // phase 0, half way through a sweep.
        const QPointF probe(skeleton->width() / 2, 5);
        // Read before any time is advanced, while the band is not over the probe; the later
        // readings are compared with this resting colour.
        const QColor bar = harness.pixel(skeleton, probe);
        harness.advance(700ms);
        const QColor halfway = harness.pixel(skeleton, probe);
        QQuickItem* shimmer = harness.require(QStringLiteral("skeleton.shimmer"));
        ASSERT_TRUE(shimmer);
        // The shimmer item is still found by its name with reduced motion: it exists but is
        // hidden. The pixel is compared exactly, at 700 ms and again at 1050 ms, so a band that
        // merely ran at another pace would have a second chance to show.
        if (reduceMotion) {
            EXPECT_EQ(halfway, bar);
            EXPECT_FALSE(shimmer->isVisible());
            harness.advance(350ms);
            EXPECT_EQ(harness.pixel(skeleton, probe), bar);
        } else {
            // The margin of 15 is on the sum of the three channels. Two colours that near()
            // accepts differ by at most 6 in that sum, so one reading cannot count both as lit and
            // as back to the bar.
            EXPECT_GT(brightness(halfway), brightness(bar) + 15)
                << bar.name().toStdString() << " " << halfway.name().toStdString();
            // Gone again once the band has passed, and back a sweep later.
            harness.advance(700ms);
            EXPECT_TRUE(near(harness.pixel(skeleton, probe), bar));
            harness.advance(700ms);
            EXPECT_GT(brightness(harness.pixel(skeleton, probe)), brightness(bar) + 15);
        }
    }
}

TEST_F(Gallery, TurningTheShimmerOffRemovesTheBandAtOnce)
{
    ASSERT_TRUE(show());
    QQuickItem* skeleton = view.require(QStringLiteral("skeleton"));
    ASSERT_TRUE(skeleton);
    const QPointF probe(skeleton->width() / 2, 5);
    const QColor bar = view.pixel(skeleton, probe);
    view.advance(700ms);
    // Makes sure the band is over the probe at this moment. Without that, the last check would
    // pass even if switching the shimmer off did nothing.
    ASSERT_NE(view.pixel(skeleton, probe), bar);
    fixture.shimmering = false;
    // No time is advanced between this signal and the reading, so a band that faded out or
    // finished its sweep would fail.
    fixture.update();
    EXPECT_EQ(view.pixel(skeleton, probe), bar);
}

TEST_F(Gallery, HoverHighlightFadesInAndOut)
{
    ASSERT_TRUE(show());
    QQuickItem* row = view.require(QStringLiteral("hoverable"));
    ASSERT_TRUE(row);
    const QColor page = background();
    const QColor accent(0x4F, 0x6E, 0xF7);
    const QPointF probe(4, row->height() / 2);
    // At rest the row shows the bare page, which makes the page the colour the highlight is
    // blended over in the checks below.
    EXPECT_EQ(view.pixel(row, probe), page);

    view.hover(row);
    EXPECT_TRUE(row->property("hovering").toBool());
    // 48 ms is inside the fade: the pixel must have left the page colour without having reached
    // the final one. The second check passes a tolerance of 0 because a colour only a step or two
    // short of the end still counts as fading.
    view.advance(48ms);
    const QColor fading = view.pixel(row, probe);
    EXPECT_NE(fading, page);
    EXPECT_FALSE(near(fading, blend(accent, 0.10, page), 0));
    view.advance(200ms);
    // The full highlight is the accent at 0.10 over the page. On a white page its red would be
    // 0.10 * 79 + 0.90 * 255 = 237.4, so 237. The border check that follows blends twice and so
    // rounds twice, hence its wider tolerance of 3.
    EXPECT_TRUE(near(view.pixel(row, probe), blend(accent, 0.10, page))) << view.pixel(row, probe).name().toStdString();
    // The border, over the fill, in the outermost column.
    EXPECT_TRUE(near(view.pixel(row, {0, row->height() / 2}), blend(accent, 0.22, blend(accent, 0.10, page)), 3));

    // The top left corner of the window is off the row, so this ends the hover; the fade out must
    // finish on the exact page colour.
    view.moveMouse({2, 2});
    EXPECT_FALSE(row->property("hovering").toBool());
    view.advance(200ms);
    EXPECT_EQ(view.pixel(row, probe), page);
}

TEST_F(Gallery, WithReduceMotionTheHoverHighlightComesAndGoesAtOnce)
{
    // Set before show(), so the view opens with it and no update() is needed.
    fixture.reduceMotion = true;
    ASSERT_TRUE(show());
    QQuickItem* row = view.require(QStringLiteral("hoverable"));
    ASSERT_TRUE(row);
    const QColor page = background();
    const QPointF probe(4, row->height() / 2);
    view.hover(row);
    // Read straight after the hover without advancing any time; the same holds for the reading
    // after the pointer leaves. A fade of whatever length would be caught at its start.
    EXPECT_TRUE(near(view.pixel(row, probe), blend(QColor(0x4F, 0x6E, 0xF7), 0.10, page)));
    view.moveMouse({2, 2});
    EXPECT_EQ(view.pixel(row, probe), page);
}

TEST_F(Gallery, ACalloutShowsMarkupAsTheCharactersItIs)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString imagePath = folder.filePath(QStringLiteral("red.png"));
    // The picture really exists on disk and is plain red. If the callout did interpret the markup,
    // the image could load and be seen, which is what gives the count of red pixels below its
    // meaning.
    QImage red(300, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(imagePath));
    const QString markup = QStringLiteral("<img src=\"%1\" width=\"300\" height=\"60\"><b>Offerta</b>")
                               .arg(QUrl::fromLocalFile(imagePath).toString());
    fixture.calloutText = markup;
    ASSERT_TRUE(show());

    QQuickItem* text = view.require(QStringLiteral("callout.info.text"));
    QQuickItem* callout = view.require(QStringLiteral("callout.info"));
    ASSERT_TRUE(text && callout);
    // The property keeps the markup character for character: neither stripped nor escaped on its
    // way in.
    EXPECT_EQ(text->property("text").toString(), markup);
    // The image would be 60 pixels high; the text is one or two lines.
    EXPECT_LT(callout->height(), 60);
    // One grab serves the whole scan, so the loops read a single frame. The callout's rectangle is
    // mapped to scene coordinates first because the grabbed image covers the window, not the item.
    const QImage window = view.grab();
    const QRectF area = callout->mapRectToScene(QRectF(0, 0, callout->width(), callout->height()));
    int redPixels = 0;
    for (int y = int(area.top()); y < int(area.bottom()); ++y)
        for (int x = int(area.left()); x < int(area.right()); ++x) {
            const QColor pixel = window.pixelColor(x, y);
            // Strong red with little green and blue: (255, 0, 0) counts, a pale (255, 200, 200)
            // does not, so tinted backgrounds and the soft edges of letters do not add to the sum.
            if (pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60)
                ++redPixels;
        }
    EXPECT_EQ(redPixels, 0);
}

TEST(CalloutLayout, TheBoxHoldsItsWrappedTextAtAnyWidth)
{
    Appearance appearance(QDBusConnection(QString()), [] { return true; });
    tt::ViewHarness view(QSize(640, 400));
    installDesignKit(view.engine(), appearance);
    // Given its width from outside, as a column of cards gives it, with a card under it.
    ASSERT_TRUE(view.loadData(R"(
import QtQuick
import DesignKit

Column {
    width: 240
    Callout {
        objectName: "callout"
        width: parent.width
        tone: DS.Warning
        text: "Audio di sistema assente: registro solo il microfono, la controparte non si sentirà."
    }
    Rectangle {
        objectName: "below"
        width: parent.width
        height: 20
    }
}
)"));
    view.advance(100ms);
    QQuickItem* callout = view.require(QStringLiteral("callout"));
    QQuickItem* text = view.require(QStringLiteral("callout.text"));
    QQuickItem* below = view.require(QStringLiteral("below"));
    ASSERT_TRUE(callout && text && below);
    // A function and not a stored value, because the text wraps anew at each width and its bottom
    // moves. It maps the text's lower edge into the callout's own coordinates.
    const auto textBottom = [&] { return text->mapToItem(callout, QPointF(0, text->height())).y(); };
    const double padding = callout->property("bottomPadding").toDouble();
    // The widths go narrower first and then much wider, so the box has to grow with added lines
    // and shrink again when they go.
    for (const double width : {240.0, 160.0, 600.0}) {
        SCOPED_TRACE(width);
        callout->setWidth(width);
        // A Column places its children when it is polished before a frame, not at the moment a
        // height changes, so the positions are read only after some time has passed.
        view.advance(32ms);
        EXPECT_LE(text->mapToItem(callout, QPointF(text->width(), 0)).x(), width);
        // The sentence must wrap at 240 and 160. At 600 one line is enough, so only the lower
        // bound changes.
        EXPECT_GE(text->property("lineCount").toInt(), width < 300 ? 2 : 1);
        EXPECT_DOUBLE_EQ(callout->height(), textBottom() + padding) << "the box ends under its last line";
        EXPECT_GE(below->y(), callout->height()) << "nothing under the box is covered";
    }
    view.saveScreenshot(QStringLiteral("callout-wrapped"));
}

TEST_F(Gallery, KpiDigitsRollUpwardsAndThePillKeepsItsWidth)
{
    ASSERT_TRUE(show());
    QQuickItem* pill = view.require(QStringLiteral("kpi"));
    QQuickItem* figure = view.require(QStringLiteral("kpi.value"));
    ASSERT_TRUE(pill && figure);
    EXPECT_GE(pill->width(), 96);
    // The width of the single digit "9", the unit that the two-digit figures are measured against.
    const double oneDigit = figure->implicitWidth();

    fixture.kpiValue = QStringLiteral("10");
    fixture.update();
    view.advance(32ms);
    // Taken in the middle of the roll: "10" has two characters and must give two cells. The same
    // pointers are read again after 600 ms, so the cells have to last through the roll.
    const QList<QQuickItem*> cells = itemsWithProperty(figure, "progress");
    ASSERT_EQ(cells.size(), 2);
    for (QQuickItem* cell : cells) {
        // Strictly between 0 and 1 for both cells, so the digit that was just added rolls along
        // with the one that changed.
        const double progress = cell->property("progress").toDouble();
        EXPECT_GT(progress, 0) << cell->property("character").toString().toStdString();
        EXPECT_LT(progress, 1) << cell->property("character").toString().toStdString();
    }
    // The figure already has its final width while the digits are still moving. Both digits take
    // as much room as the "9" did, so a narrow 1 does not make the figure shrink.
    EXPECT_DOUBLE_EQ(figure->implicitWidth(), 2 * oneDigit);
    EXPECT_GE(pill->width(), 96);
    view.advance(600ms);
    for (QQuickItem* cell : cells)
        EXPECT_EQ(cell->property("progress").toDouble(), 1);

    // Every two-digit figure is as wide.
    fixture.kpiValue = QStringLiteral("11");
    fixture.update();
    // Checked without advancing time: the width follows the number of digits at once and does not
    // wait for the roll.
    EXPECT_DOUBLE_EQ(figure->implicitWidth(), 2 * oneDigit);
}

TEST_F(Gallery, WithReduceMotionKpiDigitsChangeInPlace)
{
    fixture.reduceMotion = true;
    ASSERT_TRUE(show());
    QQuickItem* figure = view.require(QStringLiteral("kpi.value"));
    ASSERT_TRUE(figure);
    fixture.kpiValue = QStringLiteral("10");
    fixture.update();
    // No time is advanced after the update, so each cell found must already be at the end of its
    // progress.
    for (QQuickItem* cell : itemsWithProperty(figure, "progress"))
        EXPECT_EQ(cell->property("progress").toDouble(), 1);
}

TEST_F(Gallery, AnAppearanceChangeRedrawsAtOnce)
{
    ASSERT_TRUE(show());
    QQuickItem* full = view.require(QStringLiteral("panel.full"));
    ASSERT_TRUE(full);
    const QPointF probe(full->width() - 12, full->height() - 12);
    EXPECT_EQ(view.pixel(full, probe), QColor(Qt::white));
    fixture.scheme = Appearance::Scheme::Dark;
    fixture.update();
    // Read directly after update(), so the new scheme must be in the next drawn frame with no
    // transition between the colours.
    EXPECT_EQ(view.pixel(full, probe), QColor(23, 27, 54));
    // No preference draws the light values.
    fixture.scheme = Appearance::Scheme::NoPreference;
    fixture.update();
    EXPECT_EQ(view.pixel(full, probe), QColor(Qt::white));
}

TEST_F(Gallery, TextsTakeTheColoursOfWhatTheyStandOn)
{
    fixture.scheme = Appearance::Scheme::Dark;
    ASSERT_TRUE(show());
    // On the hero surface, white.
    QQuickItem* heroTitle = view.require(QStringLiteral("hero.title"));
    ASSERT_TRUE(heroTitle);
    // The colours of texts are read from the property and not from pixels, because the soft edges
    // of letters mix the ink with what lies behind it.
    EXPECT_EQ(heroTitle->property("color").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(view.require(QStringLiteral("heroCapsule.plain.text"))->property("color").value<QColor>(),
              QColor(Qt::white));
    // An eyebrow in the warning tint draws in the warning ink, in capitals.
    QQuickItem* eyebrow = view.require(QStringLiteral("eyebrow"));
    ASSERT_TRUE(eyebrow);
    EXPECT_EQ(eyebrow->property("color").value<QColor>(), QColor(0xE8, 0xA3, 0x3A));
    EXPECT_EQ(eyebrow->property("font").value<QFont>().capitalization(), QFont::AllUppercase);
    // The text itself stays in lower case; the capitals come from the font's capitalization, so
    // whatever reads the property gets the original word.
    EXPECT_EQ(eyebrow->property("text").toString(), QStringLiteral("attenzione"));
    // The accent capsule's text is the accent's ink; outside the palette,
    // the tint itself.
    EXPECT_EQ(view.require(QStringLiteral("capsule.accent.text"))->property("color").value<QColor>(),
              QColor(0x94, 0xAA, 0xFC));
    // The number is read as 0xRRGGBB and the colour made from it is opaque: (122, 92, 255).
    EXPECT_EQ(view.require(QStringLiteral("capsule.plain.text"))->property("color").value<QColor>(), QColor(0x7a5cff));
}

TEST_F(Gallery, AStatusCapsuleWithoutIconShowsOnlyItsText)
{
    ASSERT_TRUE(show());
    QQuickItem* plain = view.require(QStringLiteral("capsule.plain"));
    QQuickItem* text = view.require(QStringLiteral("capsule.plain.text"));
    QQuickItem* withIcon = view.require(QStringLiteral("capsule.accent.icon"));
    ASSERT_TRUE(plain && text && withIcon);
    EXPECT_FALSE(view.require(QStringLiteral("capsule.plain.icon"))->isVisible());
    EXPECT_TRUE(withIcon->isVisible());
    // The width is the text plus 8 on either side, and the height the text plus 4 above and below;
    // a text of 40 by 14 gives a capsule of 56 by 22. The hidden icon must therefore leave neither
    // its width nor a gap.
    EXPECT_DOUBLE_EQ(plain->width(), text->implicitWidth() + 2 * 8);
    EXPECT_DOUBLE_EQ(plain->height(), text->implicitHeight() + 2 * 4);
}

TEST_F(Gallery, EveryTextIsSetAsPlainText)
{
    ASSERT_TRUE(show());
    int texts = 0;
    // A std::function because the lambda calls itself and needs a name to do so; it captures
    // itself and the counter by reference.
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        // A component built on Text has a class name of its own, so the walk goes up the chain of
        // superclasses until it meets Text's C++ class. The break makes each item count once.
        for (const QMetaObject* type = item->metaObject(); type; type = type->superClass()) {
            if (qstrcmp(type->className(), "QQuickText") == 0) {
                ++texts;
                // Text.PlainText
                EXPECT_EQ(item->property("textFormat").toInt(), 0) << item->property("text").toString().toStdString();
                break;
            }
        }
        const auto children = item->childItems();
        for (QQuickItem* child : children)
            visit(child);
    };
    visit(view.root());
    // Guards against a walk that finds few texts or none, in which case the format check above
    // would hardly have run.
    EXPECT_GT(texts, 30);
}

// Tabbing from one button to the next rings each in turn, in the palette's
// focus colour (white on the recording surface), light and dark; a click
// focuses without a ring.
TEST(GalleryFocus, TabbingRingsEachButtonInTurnAndAClickDoesNot)
{
    Appearance appearance(QDBusConnection(QString()), [] { return true; });
    // Listed in the order they are visited. Other items may take the focus in between, since the
    // loop below keeps tabbing until the wanted button has it.
    const QStringList buttons{QStringLiteral("button.primary"),     QStringLiteral("button.secondary"),
                              QStringLiteral("button.destructive"), QStringLiteral("pressable"),
                              QStringLiteral("button.onRecording"), QStringLiteral("button.onRecordingSecondary")};
    for (const auto scheme : {Appearance::Scheme::Light, Appearance::Scheme::Dark}) {
        const bool dark = scheme == Appearance::Scheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        GalleryFixture fixture;
        fixture.scheme = scheme;
        tt::ViewHarness view(QSize(960, 1040));
        installDesignKit(view.engine(), appearance);
        ASSERT_TRUE(view.load(galleryUrl(), {{QStringLiteral("fixture"), QVariant::fromValue<QObject*>(&fixture)}}));
        view.advance(500ms);
        const QImage unfocused = view.grab();
        // Starts with the frame in which no button has a ring, so the first button's frame must
        // already differ from it.
        QList<QImage> seen{unfocused};

        for (const QString& name : buttons) {
            SCOPED_TRACE(name.toStdString());
            QQuickItem* button = view.require(name);
            ASSERT_TRUE(button);
            // Two pixels outside the left edge at half height: the ring is drawn around the
            // button, not on its fill.
            const QPointF ringPoint(-2, button->height() / 2);
            const QColor before = view.pixel(button, ringPoint);
            // The limit of 40 ends the loop if the focus never arrives, and the assertion after it
            // then reports which button was not reached.
            for (int tabs = 0; tabs < 40 && !button->hasActiveFocus(); ++tabs)
                view.pressKey(Qt::Key_Tab);
            ASSERT_TRUE(button->hasActiveFocus());
            view.advance(50ms);
            // The prefix covers both buttons on the recording surface, which take white in either
            // scheme. The others take the focus colour of the scheme.
            const QColor ring = name.startsWith(QStringLiteral("button.onRecording")) ? QColor(Qt::white)
                : dark                                                                ? QColor(0x8A, 0xA2, 0xFB)
                                                                                      : QColor(0x3B, 0x4C, 0xC8);
            EXPECT_TRUE(near(view.pixel(button, ringPoint), ring))
                << view.pixel(button, ringPoint).name().toStdString() << " over " << before.name().toStdString();
            const QImage focused = view.grab();
            // Compared with each earlier frame of this scheme, not just the last: the sixth
            // button's frame is held against six others. Two buttons that led to the same picture
            // would fail.
            for (const QImage& earlier : seen)
                EXPECT_NE(focused, earlier);
            seen.append(focused);
            view.saveScreenshot(QStringLiteral("focus-%1-%2").arg(dark ? "dark" : "light", name));
        }

        // A click moves the focus without a ring: the pointer shows where it is.
        QQuickItem* secondary = view.require(QStringLiteral("button.secondary"));
        view.click(secondary);
        view.advance(300ms);
        // Whether a click gives a button the focus can depend on the platform, so visualFocus is
        // checked only if it did. The pixel check after it holds in both cases.
        if (secondary->hasActiveFocus()) {
            EXPECT_FALSE(secondary->property("visualFocus").toBool());
        }
        EXPECT_FALSE(near(view.pixel(secondary, {-2, secondary->height() / 2}),
                          dark ? QColor(0x8A, 0xA2, 0xFB) : QColor(0x3B, 0x4C, 0xC8)));
    }
}
