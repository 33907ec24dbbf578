/*
 * Checks how the live transcript's settings are read, written and turned into window geometry.
 * Loading takes each key from a SettingsStore by itself and falls back to a default when the value
 * is missing or of the wrong type; storing writes them back so that a fresh store on the same file
 * gives an equal value. The glass level depends on two keys that have to agree. The size, layout
 * and clamping rules are static functions of their arguments and are tested with tables of inputs
 * and results.
 */
#include "MeetingCapture/Transcript/LiveTranscriptSettings.h"

#include "Support/Settings.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <limits>

using namespace talvo;
using namespace talvo::capture;

namespace {

using Settings = LiveTranscriptSettings;
using Key = LiveTranscriptSettings::Key;

class LiveTranscriptSettingsTest : public talvo::testing::TempFolderTest {
protected:
    QString settingsPath() const { return path(QStringLiteral("settings.json")); }
    static void put(SettingsStore& store, const char* key, const SettingValue& value)
    {
        store.set(QString::fromLatin1(key), value);
    }
};

} // namespace

TEST_F(LiveTranscriptSettingsTest, EmptySettingsGiveTheDefaults)
{
    SettingsStore store(settingsPath());
    const Settings loaded = Settings::load(store);
    // Comparing with defaults() alone would still pass if a default changed, so each value is
    // spelled out as well.
    EXPECT_EQ(loaded, Settings::defaults());
    EXPECT_FALSE(loaded.openAtStart);
    EXPECT_EQ(loaded.placement, LiveTranscriptPlacement::automatic);
    EXPECT_EQ(loaded.textSize, 15);
    EXPECT_TRUE(loaded.showPartials);
    EXPECT_EQ(loaded.glassLevel, LiveGlassLevel::full);
    EXPECT_FALSE(loaded.fadeOnHover);
    EXPECT_TRUE(loaded.excludeFromScreenSharing);
}

TEST_F(LiveTranscriptSettingsTest, StoredValuesAreReadKeyByKey)
{
    struct Case {
        const char* name;
        QList<std::pair<const char*, SettingValue>> stored;
        Settings expected;
    };
    auto with = [](auto change) {
        Settings s;
        change(s);
        return s;
    };
    // Two rules run through the table. A stored level counts when lightweightCalls is stored as a
    // Boolean false; missing or 0 gives full, and with false an unknown name such as Clear gives
    // glass. Text sizes snap to 15, 17 or 19, integers being accepted as numbers but text not.
    // Names are case-sensitive.
    const Case cases[] = {
        {"clear without the lightweight switch is full", {{Key::glassLevel, "clear"}}, Settings()},
        {"clear with the switch stored false",
         {{Key::glassLevel, "clear"}, {Key::lightweightCalls, false}},
         with([](Settings& s) { s.glassLevel = LiveGlassLevel::clear; })},
        {"the switch must be a Boolean false", {{Key::glassLevel, "glass"}, {Key::lightweightCalls, 0}}, Settings()},
        {"unknown level with the switch off falls back to glass",
         {{Key::glassLevel, "Clear"}, {Key::lightweightCalls, false}},
         with([](Settings& s) { s.glassLevel = LiveGlassLevel::glass; })},
        {"placements match exactly", {{Key::placement, "Side"}}, Settings()},
        {"placement below", {{Key::placement, "below"}}, with([](Settings& s) {
             s.placement = LiveTranscriptPlacement::below;
         })},
        {"text size 16 snaps down", {{Key::textSize, 16.0}}, Settings()},
        {"text size 18 snaps to 17", {{Key::textSize, 18.0}}, with([](Settings& s) { s.textSize = 17; })},
        {"text size 30 snaps to 19", {{Key::textSize, 30}}, with([](Settings& s) { s.textSize = 19; })},
        {"text size 12", {{Key::textSize, 12.0}}, Settings()},
        {"text size as text", {{Key::textSize, "19"}}, Settings()},
        {"Booleans of the wrong type are missing",
         {{Key::openAtStart, "true"}, {Key::showPartials, 0}, {Key::excludeFromScreenSharing, 1}},
         Settings()},
        {"Booleans",
         {{Key::openAtStart, true},
          {Key::showPartials, false},
          {Key::fadeOnHover, true},
          {Key::excludeFromScreenSharing, false}},
         with([](Settings& s) {
             s.openAtStart = true;
             s.showPartials = false;
             s.fadeOnHover = true;
             s.excludeFromScreenSharing = false;
         })},
    };
    for (const Case& c : cases) {
        // Each case gets its own file, named after it, so no case reads keys left by another.
        SettingsStore store(path(QString::fromLatin1(c.name) + QStringLiteral(".json")));
        for (const auto& [key, value] : c.stored)
            put(store, key, value);
        EXPECT_EQ(Settings::load(store), c.expected) << c.name;
    }
}

TEST_F(LiveTranscriptSettingsTest, StoringWritesAllEightKeysAndReadsBackTheSameValue)
{
    EXPECT_EQ(Key::all.size(), 8u);
    // The seven fields are set to something other than their defaults, so a key that is not
    // written or not read back shows up as a difference. The eighth key, lightweightCalls, is
    // derived from the glass level.
    Settings value;
    value.openAtStart = true;
    value.placement = LiveTranscriptPlacement::side;
    value.textSize = 19;
    value.showPartials = false;
    value.glassLevel = LiveGlassLevel::glass;
    value.fadeOnHover = true;
    value.excludeFromScreenSharing = false;
    {
        // This store ends with the block, so the comparison after it goes through the file and not
        // through values held in memory.
        SettingsStore store(settingsPath());
        value.store(store);
        for (const char* key : Key::all)
            EXPECT_TRUE(store.contains(QString::fromLatin1(key))) << key;
        EXPECT_EQ(store.stringValue(QString::fromLatin1(Key::placement)), QStringLiteral("side"));
        EXPECT_EQ(store.stringValue(QString::fromLatin1(Key::glassLevel)), QStringLiteral("glass"));
        // Has to be written next to the level: without a stored false, loading would ignore glass
        // and give full.
        EXPECT_EQ(store.boolValue(QString::fromLatin1(Key::lightweightCalls)), false);
        EXPECT_EQ(store.doubleValue(QString::fromLatin1(Key::textSize)), 19.0);
    }
    // Through the file, in a fresh store.
    SettingsStore reread(settingsPath());
    EXPECT_EQ(Settings::load(reread), value);

    value.glassLevel = LiveGlassLevel::full;
    value.textSize = 16.9; // stored snapped
    value.store(reread);
    EXPECT_EQ(reread.boolValue(QString::fromLatin1(Key::lightweightCalls)), true);
    EXPECT_EQ(reread.doubleValue(QString::fromLatin1(Key::textSize)), 17.0);
}

TEST(LiveTranscriptSettings, LightweightCallsIsAViewOfTheGlassLevel)
{
    Settings s;
    EXPECT_TRUE(s.lightweightCalls());
    s.setLightweightCalls(false);
    EXPECT_EQ(s.glassLevel, LiveGlassLevel::glass);
    s.glassLevel = LiveGlassLevel::clear;
    // Turning the switch off moves full to glass but must leave clear alone, or the choice between
    // the two lighter levels would be lost.
    s.setLightweightCalls(false);
    EXPECT_EQ(s.glassLevel, LiveGlassLevel::clear);
    s.setLightweightCalls(true);
    EXPECT_EQ(s.glassLevel, LiveGlassLevel::full);
}

TEST(LiveTranscriptSettings, SnappingAndStepping)
{
    struct Snap {
        double in;
        double out;
    };
    // The nearest of 15, 17 and 19 wins and a tie goes down, so 16 gives 15 but 16.01 gives 17.
    // NaN gives the smallest size.
    const Snap snaps[] = {{16, 15},
                          {18, 17},
                          {16.01, 17},
                          {30, 19},
                          {12, 15},
                          {-100, 15},
                          {std::numeric_limits<double>::quiet_NaN(), 15}};
    for (const Snap& s : snaps)
        EXPECT_EQ(Settings::snappedTextSize(s.in), s.out) << s.in;

    struct Step {
        double from;
        qint64 steps;
        double out;
    };
    // The starting size is snapped before it is stepped: 16 becomes 15, and one step gives 17.
    // Steps stop at either end, also for the extreme qint64 counts, which would overflow if
    // multiplied by the 2 point distance between sizes.
    const Step steps[] = {{17, 1, 19},
                          {17, 5, 19},
                          {17, -1, 15},
                          {17, -3, 15},
                          {15, 0, 15},
                          {16, 1, 17},
                          {19, std::numeric_limits<qint64>::min(), 15},
                          {15, std::numeric_limits<qint64>::max(), 19}};
    for (const Step& s : steps)
        EXPECT_EQ(Settings::steppedTextSize(s.from, s.steps), s.out) << s.from << " " << s.steps;
}

TEST(LiveTranscriptLayoutPolicy, LayoutAndSideWidth)
{
    using Policy = LiveTranscriptLayoutPolicy;
    // The automatic placement goes to the side from 640 on, that width included. NaN is not at
    // least 640 and gives the bottom, while an explicit placement ignores the width.
    EXPECT_EQ(Policy::layout(LiveTranscriptPlacement::automatic, 639.5), LiveTranscriptLayout::bottom);
    EXPECT_EQ(Policy::layout(LiveTranscriptPlacement::automatic, 640), LiveTranscriptLayout::side);
    EXPECT_EQ(Policy::layout(LiveTranscriptPlacement::automatic, std::numeric_limits<double>::quiet_NaN()),
              LiveTranscriptLayout::bottom);
    EXPECT_EQ(Policy::layout(LiveTranscriptPlacement::side, 10), LiveTranscriptLayout::side);
    EXPECT_EQ(Policy::layout(LiveTranscriptPlacement::below, 5000), LiveTranscriptLayout::bottom);

    // The results fit the given width plus 440, with the width raised to at least 320 and the sum
    // held at 860: 400 gives 840, and 500 would give 940.
    EXPECT_EQ(Policy::sideWidth(300), 760);
    EXPECT_EQ(Policy::sideWidth(320), 760);
    EXPECT_EQ(Policy::sideWidth(400), 840);
    EXPECT_EQ(Policy::sideWidth(500), 860);
}

TEST(LiveTranscriptLayoutPolicy, FramesAreKeptOnTheVisibleScreen)
{
    using Policy = LiveTranscriptLayoutPolicy;
    const QRectF visible(100, 50, 800, 600);
    struct Case {
        const char* name;
        QRectF frame;
        QRectF clamped;
    };
    // The visible area spans 100 to 900 across and 50 to 650 down. The size is cut first and the
    // position follows from it: a height of 900 becomes 600, which leaves 50 as the one possible
    // top.
    const Case cases[] = {
        {"already inside", {200, 100, 300, 200}, {200, 100, 300, 200}},
        {"too wide", {150, 100, 900, 200}, {100, 100, 800, 200}},
        {"beyond the right edge", {700, 100, 300, 200}, {600, 100, 300, 200}},
        {"before the left edge", {0, 100, 300, 200}, {100, 100, 300, 200}},
        {"too tall and too low", {200, 500, 300, 900}, {200, 50, 300, 600}},
        {"above the top", {200, 0, 300, 200}, {200, 50, 300, 200}},
        {"below the bottom", {200, 600, 300, 200}, {200, 450, 300, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Policy::clamp(c.frame, visible), c.clamped) << c.name;

    const QRectF frame(700, 80, 400, 300);
    EXPECT_EQ(Policy::clampWidth(frame, std::nullopt, 200, visible), QRectF(580, 80, 320, 300));
    EXPECT_EQ(Policy::clampWidth(frame, 650.0, 440, visible), QRectF(460, 80, 440, 300));
    EXPECT_EQ(Policy::clampWidth(frame, 0.0, 2000, visible), QRectF(100, 80, 800, 300));
    // The vertical position is left alone, even off screen.
    EXPECT_EQ(Policy::clampWidth(QRectF(200, -500, 300, 2000), std::nullopt, 300, visible),
              QRectF(200, -500, 320, 2000));
}
