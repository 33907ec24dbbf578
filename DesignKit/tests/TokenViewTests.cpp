// The tokens as QML reads them: each singleton's property hands on the C++
// constant of its name, so a view that binds to a token lays out with the
// design's number and not with a getter's slip.

#include "DesignKit/Appearance.h"
#include "DesignKit/DS.h"
#include "DesignKit/DesignKit.h"

#include "TestSupport/ViewHarness.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace talvo::designkit;
namespace tt = talvo::testing;

TEST(TokenView, EverySingletonPropertyReadsItsConstant)
{
    const std::vector<std::pair<QByteArray, double>> cases = {
        {"Spacing.xxs", Spacing::xxs},
        {"Spacing.xs", Spacing::xs},
        {"Spacing.sm", Spacing::sm},
        {"Spacing.md", Spacing::md},
        {"Spacing.lg", Spacing::lg},
        {"Spacing.xl", Spacing::xl},
        {"Spacing.tightGap", Spacing::tightGap},
        {"Spacing.inlineGap", Spacing::inlineGap},
        {"Spacing.blockGap", Spacing::blockGap},
        {"CornerRadius.xs", CornerRadius::xs},
        {"CornerRadius.sm", CornerRadius::sm},
        {"CornerRadius.md", CornerRadius::md},
        {"CornerRadius.lg", CornerRadius::lg},
        {"CornerRadius.xl", CornerRadius::xl},
        {"CornerRadius.xxl", CornerRadius::xxl},
        {"SymbolSize.xxs", SymbolSize::xxs},
        {"SymbolSize.xs", SymbolSize::xs},
        {"SymbolSize.sm", SymbolSize::sm},
        {"SymbolSize.md", SymbolSize::md},
        {"SymbolSize.lg", SymbolSize::lg},
        {"SymbolSize.xl", SymbolSize::xl},
        {"SymbolSize.xxl", SymbolSize::xxl},
        {"SymbolSize.display", SymbolSize::display},
        {"ButtonHeight.compact", ButtonHeight::compact},
        {"ButtonHeight.regular", ButtonHeight::regular},
        {"ButtonHeight.large", ButtonHeight::large},
        {"ButtonHeight.prominent", ButtonHeight::prominent},
        {"ButtonHeight.field", ButtonHeight::field},
        {"ButtonHeight.hitArea", ButtonHeight::hitArea},
        {"AvatarSize.small", AvatarSize::small},
        {"AvatarSize.regular", AvatarSize::regular},
        {"AvatarSize.large", AvatarSize::large},
        {"WaveformFrame.cardHeight", WaveformFrame::cardHeight},
        {"WaveformFrame.panelWidth", WaveformFrame::panelWidth},
        {"WaveformFrame.panelHeight", WaveformFrame::panelHeight},
        {"WaveformFrame.statusWidth", WaveformFrame::statusWidth},
        {"WaveformFrame.statusHeight", WaveformFrame::statusHeight},
        {"WaveformFrame.chipWidth", WaveformFrame::chipWidth},
        {"WaveformFrame.chipHeight", WaveformFrame::chipHeight},
        {"DS.timecodeColumnWidth", DS::timecodeColumnWidth},
        {"DS.speakerColumnWidth", DS::speakerColumnWidth},
    };
    QByteArray qml = "import QtQuick\nimport DesignKit\nItem {\n    property list<real> values: [\n";
    for (const auto& [expression, value] : cases)
        qml += "        " + expression + ",\n";
    qml += "    ]\n}\n";

    Appearance appearance{QDBusConnection(QString()), [] { return true; }};
    tt::ViewHarness view{QSize(40, 40)};
    installDesignKit(view.engine(), appearance);
    ASSERT_TRUE(view.loadData(qml));
    const QVariantList values = view.root()->property("values").toList();
    ASSERT_EQ(values.size(), qsizetype(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(values[qsizetype(i)].toDouble(), cases[i].second) << cases[i].first.constData();
    view.checkNoWarnings();
}
