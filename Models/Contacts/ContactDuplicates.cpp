#include "Models/Contacts/ContactDuplicates.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

QString ContactDuplicatePair::id() const
{
    // Canonical composition first, so that one name typed two ways sorts as one.
    QString a = targetId.normalized(QString::NormalizationForm_C);
    QString b = sourceId.normalized(QString::NormalizationForm_C);
    // QString compares UTF-16 units; scalar values order the same except across surrogates.
    const auto scalars = [](const QString& s) { return s.toUcs4(); };
    if (scalars(b) < scalars(a))
        std::swap(a, b);
    return a + u'|' + b;
}

ContactDuplicatePair ContactDuplicatePair::swapped() const
{
    ContactDuplicatePair copy = *this;
    std::swap(copy.targetId, copy.sourceId);
    std::swap(copy.targetLabel, copy.sourceLabel);
    return copy;
}

DuplicateReason duplicateReasonFromText(const QString& text)
{
    const QByteArray wire = text.trimmed().toUtf8();
    return enumTable(DuplicateReason{})
        .find(std::string_view(wire.constData(), wire.size()))
        .value_or(DuplicateReason::unknown);
}

DuplicateReason ContactDuplicatePair::reasonKind() const { return duplicateReasonFromText(reason); }

void ContactDuplicatePair::afterDecode()
{
    // A label stands in trimmed, as a label that is sent is read: an id with
    // blanks around it would otherwise come back from its own encoding as
    // another label.
    if (targetLabel.isEmpty())
        targetLabel = targetId.trimmed();
    if (sourceLabel.isEmpty())
        sourceLabel = sourceId.trimmed();
    if (clusterSize < 3)
        clusterSize = 2;
}

void ContactDuplicatesResponse::afterDecode()
{
    total = totalAsRead ? *totalAsRead : pairs.size();
    totalAsRead.reset();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::ContactDuplicatePair)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactDuplicatesResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactMergeResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::IdentityReorganizeResult)
