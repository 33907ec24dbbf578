/*
 * Computes what the snapshot records derive instead of storing: a stage's label, a deal's link and
 * a ring's progress. Encoding and decoding pass straight to the JSON codecs instantiated at the
 * top.
 */
#include "SharedKit/WidgetData.h"

#include "SharedKit/WidgetTexts.h"
#include "Support/Coding/Json.h"

#include <algorithm>

TALVO_DEFINE_JSON_CODEC(talvo::sharedkit::StageData)
TALVO_DEFINE_JSON_CODEC(talvo::sharedkit::PipelineData)
TALVO_DEFINE_JSON_CODEC(talvo::sharedkit::WidgetAction)
TALVO_DEFINE_JSON_CODEC(talvo::sharedkit::WidgetEvent)
TALVO_DEFINE_JSON_CODEC(talvo::sharedkit::BriefingData)
TALVO_DEFINE_JSON_CODEC(talvo::sharedkit::MomentumWidgetRing)
TALVO_DEFINE_JSON_CODEC(talvo::sharedkit::MomentumWidgetData)
TALVO_DEFINE_JSON_CODEC(talvo::sharedkit::WidgetData)

namespace talvo::sharedkit {

QString StageData::displayLabel(const std::optional<QString>& locale) const
{
    if (label && !label->isEmpty())
        return *label;
    return DealStageLabels::label(stage, locale);
}

std::optional<QUrl> WidgetAction::deepLinkURL() const
{
    const QString text = QStringLiteral("quenta://deals/") + QString::fromLatin1(QUrl::toPercentEncoding(id));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

double MomentumWidgetRing::progress() const
{
    if (target <= 0)
        return 0.0;
    // Without the casts the integer division would turn 3 of 4 into 0 instead of 0.75. An
    // overfilled ring, 7 of 5, gives 1.4 and is cut to 1.
    return std::clamp(static_cast<double>(done) / static_cast<double>(target), 0.0, 1.0);
}

bool MomentumWidgetRing::isComplete() const { return target > 0 && done >= target; }

QByteArray WidgetCoders::encode(const WidgetData& data) { return encodeJson(data); }

WidgetData WidgetCoders::decode(const QByteArray& json) { return decodeJson<WidgetData>(json); }

} // namespace talvo::sharedkit
