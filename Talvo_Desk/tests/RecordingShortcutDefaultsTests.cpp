/*
 * Runs a table of setting values through the parser: just "no", in either case and with spaces or
 * tabs around it, yields false.
 */
#include "Talvo_Desk/Common/RecordingShortcutDefaults.h"

#include <gtest/gtest.h>

using talvo::desk::RecordingShortcutDefaults;

TEST(RecordingShortcutDefaults, OnlyTheWordNoSwitchesTheHotKeysOff)
{
    struct Case {
        std::optional<QString> value;
        bool on;
    };
    // An absent value and a present but empty one are separate cases; "NOPE" rules out prefix
    // matching.
    const Case cases[] = {
        {std::nullopt, true},
        {QStringLiteral(" no "), false},
        {QStringLiteral("No"), false},
        {QStringLiteral("NO "), false},
        {QStringLiteral("\tno\t"), false},
        {QStringLiteral("\u00A0no"), false}, // a no-break space is a space separator
        {QStringLiteral("no\n"), true},      // line breaks are not trimmed
        {QStringLiteral("false"), true},
        {QStringLiteral("NOPE"), true},
        {QString(), true},
    };
    // EXPECT lets later rows run after a mismatch, so the message names the value.
    for (const Case& c : cases)
        EXPECT_EQ(RecordingShortcutDefaults::parse(c.value), c.on) << (c.value ? c.value->toStdString() : "<absent>");
}
