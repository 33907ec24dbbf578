/*
 * Writes the outputs text of a confirmed action and reads a parsed outputs object back into a
 * Resolution. Writing has two stages: jsonSafe reduces any QVariant to a small set of types, then
 * proposalOutputsTree maps that set onto JSON values. Reading goes through helpers that check the
 * stored type first, so a value of the wrong type counts as absent. hasUserEdits stands apart from
 * both and compares only texts.
 */
#include "Models/Quotes/ProposalOutputs.h"

#include "Support/Coding/Json.h"

#include <QDateTime>
#include <QMetaType>

#include <cmath>

namespace talvo::models::ProposalOutputs {

Resolution Resolution::confirmed(bool autoApplied, bool userEdited, std::optional<QString> entityType,
                                 std::optional<QString> entityId)
{
    // Positional initialisation: the order must match the member order of Resolution. The two
    // adjacent booleans could be swapped without a compile error.
    return {Kind::confirmed, autoApplied, userEdited, std::move(entityType), std::move(entityId)};
}

bool operator==(const Resolution& a, const Resolution& b)
{
    if (a.kind != b.kind)
        return false;
    // Two resolutions of another kind are equal by kind alone, even if a confirmed-only field was
    // set on one of them.
    if (a.kind != Resolution::Kind::confirmed)
        return true;
    return a.autoApplied == b.autoApplied && a.userEdited == b.userEdited && a.entityType == b.entityType
        && a.entityId == b.entityId;
}

namespace {

// Null has two forms in a QVariant: no value at all, and a held nullptr, which counts as valid.
// Testing isValid() alone would miss the second.
bool proposalOutputsIsNull(const QVariant& value)
{
    return !value.isValid() || value.metaType().id() == QMetaType::Nullptr;
}

// Calls jsonSafe for each value, and jsonSafe calls back here for nested maps, so the conversion
// reaches every depth. Keys stay as they are.
QVariantMap proposalOutputsSafeMap(const QVariantMap& map)
{
    QVariantMap out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out.insert(it.key(), jsonSafe(it.value()));
    return out;
}

// Only what jsonSafe leaves can come here; anything else is refused so that
// the caller falls back rather than writing a guess.
json::value proposalOutputsTree(const QVariant& value)
{
    if (proposalOutputsIsNull(value))
        return nullptr;
    // These cases must cover every type that jsonSafe lets through. A type allowed there but
    // absent here would turn the whole confirmed text into the fallback.
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
        return static_cast<std::int64_t>(value.toLongLong());
    // Unsigned types go through a 64-bit unsigned value, because the largest of them do not fit
    // the signed one used above.
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return static_cast<std::uint64_t>(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString: {
        const QByteArray utf8 = value.toString().toUtf8();
        // The explicit length keeps a text with an embedded null character whole.
        return json::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    case QMetaType::QVariantList: {
        json::array array;
        for (const QVariant& element : value.toList())
            array.push_back(proposalOutputsTree(element));
        return array;
    }
    case QMetaType::QVariantMap: {
        json::object object;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const QByteArray key = it.key().toUtf8();
            object[std::string_view(key.constData(), static_cast<std::size_t>(key.size()))] =
                proposalOutputsTree(it.value());
        }
        return object;
    }
    default:
        // Thrown from any depth of the recursion; confirmedJSON catches it, so one unwritable
        // element replaces the entire object, not just itself.
        throw EncodeError({}, QStringLiteral("Valore non scrivibile"));
    }
}

bool proposalOutputsIsTrue(const QVariantMap& map, const QString& key)
{
    // The type is checked before toBool(), which would also convert the number 1 or the text
    // "true" to true.
    const auto it = map.constFind(key);
    return it != map.cend() && it->metaType().id() == QMetaType::Bool && it->toBool();
}

// Not the negation of proposalOutputsIsTrue: a missing key, or one that holds no boolean, makes
// both of them false.
bool proposalOutputsIsFalse(const QVariantMap& map, const QString& key)
{
    const auto it = map.constFind(key);
    return it != map.cend() && it->metaType().id() == QMetaType::Bool && !it->toBool();
}

std::optional<QString> proposalOutputsText(const QVariantMap& map, const QString& key)
{
    const auto it = map.constFind(key);
    if (it == map.cend() || it->metaType().id() != QMetaType::QString)
        return std::nullopt;
    // An empty text is still a value here and differs from a missing key.
    return it->toString();
}

} // namespace

QVariant jsonSafe(const QVariant& value)
{
    if (proposalOutputsIsNull(value))
        return QVariant::fromValue(nullptr);
    switch (value.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::LongLong:
        return value;
    case QMetaType::Double: {
        const double number = value.toDouble();
        // The replacement is a qint64, so it is written as an integer, not as a double.
        return std::isfinite(number) ? value : QVariant(qint64(0));
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
        return value;
    // toList() also turns a QStringList into a list of variants, so the result has one list type
    // for proposalOutputsTree to handle.
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QVariantList out;
        for (const QVariant& element : value.toList())
            out.append(jsonSafe(element));
        return out;
    }
    case QMetaType::QVariantMap:
        return proposalOutputsSafeMap(value.toMap());
    // Becomes a QVariantMap, the only keyed container that proposalOutputsTree accepts.
    case QMetaType::QVariantHash: {
        const QVariantHash hash = value.toHash();
        QVariantMap out;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            out.insert(it.key(), jsonSafe(it.value()));
        return out;
    }
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        if (dateTime.isValid())
            return QVariant(qint64(dateTime.toMSecsSinceEpoch()));
        // An invalid date and time has no milliseconds to give and goes on to the text conversion
        // below.
        break;
    }
    default:
        break;
    }
    // canConvert judges the type, not the value, so the text can still be empty, as it is for an
    // invalid QDateTime.
    if (value.canConvert<QString>())
        return value.toString();
    return QString::fromLatin1(value.typeName());
}

QString confirmedJSON(bool autoApplied, bool userEdited, const QString& entityType, const QString& entityId,
                      const QVariantMap& values, const QVariantMap& extraEntries)
{
    QVariantMap outputs = proposalOutputsSafeMap(extraEntries);
    // insert replaces an existing value, so these must follow the extra entries: an extra
    // "confirmed" set to false still ends up true.
    outputs.insert(QStringLiteral("confirmed"), true);
    outputs.insert(QStringLiteral("autoApplied"), autoApplied);
    outputs.insert(QStringLiteral("userEdited"), userEdited);
    outputs.insert(QStringLiteral("entityType"), entityType);
    outputs.insert(QStringLiteral("entityId"), entityId);
    outputs.insert(QStringLiteral("values"), proposalOutputsSafeMap(values));
    try {
        const QByteArray bytes =
            writeJson(proposalOutputsTree(outputs), JsonWriteOptions{.sortedKeys = true, .escapedSlashes = true});
        return QString::fromUtf8(bytes);
    } catch (const EncodeError&) {
        return QString::fromLatin1(confirmedFallbackJSON);
    }
}

std::optional<Resolution> resolution(const std::optional<QVariantMap>& outputs)
{
    if (!outputs)
        return std::nullopt;
    const QVariantMap& map = *outputs;
    // The order of the tests decides when several keys are set. undoneJSON carries both
    // "cancelled" and "undone", so undone has to be tested before cancelled or it would never be
    // recognised.
    if (proposalOutputsIsTrue(map, QStringLiteral("superseded")))
        return Resolution::superseded();
    if (proposalOutputsIsTrue(map, QStringLiteral("undone")))
        return Resolution::undone();
    if (proposalOutputsIsTrue(map, QStringLiteral("cancelled")))
        return Resolution::cancelled();
    // The shape of notSharedJSON: a refusal to share counts as a cancellation. A "shared" that is
    // true decides nothing and leaves the later test to run.
    if (proposalOutputsIsFalse(map, QStringLiteral("shared")))
        return Resolution::cancelled();
    // Flags that are missing read as false and missing texts as nothing, so confirmedFallbackJSON
    // still reads back as a confirmed resolution, without its details.
    if (proposalOutputsIsTrue(map, QStringLiteral("confirmed")))
        return Resolution::confirmed(proposalOutputsIsTrue(map, QStringLiteral("autoApplied")),
                                     proposalOutputsIsTrue(map, QStringLiteral("userEdited")),
                                     proposalOutputsText(map, QStringLiteral("entityType")),
                                     proposalOutputsText(map, QStringLiteral("entityId")));
    return std::nullopt;
}

bool hasUserEdits(const QMap<QString, QString>& proposed, const QMap<QString, QString>& submitted)
{
    // Walks only the submitted keys. A proposed "10" submitted as " 10 " is no edit; a new key
    // with value "  " is none either, but a proposed "10" submitted empty is one.
    for (auto it = submitted.cbegin(); it != submitted.cend(); ++it) {
        const QString mine = it.value().trimmed();
        const auto original = proposed.constFind(it.key());
        if (original != proposed.cend()) {
            if (original->trimmed() != mine)
                return true;
        } else if (!mine.isEmpty()) {
            return true;
        }
    }
    return false;
}

} // namespace talvo::models::ProposalOutputs
