#pragma once

// The outputs text with which the chat records how a proposed CRM action
// ended: a compact JSON object, keys sorted at every level and "/" written as
// "\/", so that the text matches byte for byte what the other clients write
// for the same resolution. Reading it back gives a Resolution.

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace talvo::models::ProposalOutputs {

inline constexpr char cancelledJSON[] = R"({"cancelled":true})";
inline constexpr char supersededJSON[] = R"({"reason":"user_followup","superseded":true})";
inline constexpr char undoneJSON[] = R"({"cancelled":true,"undone":true})";
inline constexpr char notSharedJSON[] = R"({"shared":false})";
// What confirmedJSON gives when its object cannot be written.
inline constexpr char confirmedFallbackJSON[] = R"({"confirmed":true})";

struct Resolution {
    enum class Kind { confirmed, cancelled, superseded, undone };

    Kind kind = Kind::cancelled;
    // Meaningful for `confirmed` only; the other kinds carry none.
    bool autoApplied = false;
    bool userEdited = false;
    std::optional<QString> entityType;
    std::optional<QString> entityId;

    static Resolution confirmed(bool autoApplied, bool userEdited, std::optional<QString> entityType,
                                std::optional<QString> entityId);
    static Resolution cancelled() { return {Kind::cancelled}; }
    static Resolution superseded() { return {Kind::superseded}; }
    static Resolution undone() { return {Kind::undone}; }

    friend bool operator==(const Resolution& a, const Resolution& b);
};

// A value that the JSON writer accepts: texts, booleans, 64-bit integers and
// finite doubles stay; NaN and the infinities become the integer 0; other
// number types stay as they are; lists and maps are converted element by
// element; the null marker (nullptr, or an invalid QVariant) stays null; a
// valid QDateTime becomes its whole milliseconds since 1970; any other value
// (a calendar day without time included) becomes its text form, or its type
// name when it has none.
QVariant jsonSafe(const QVariant& value);

// The extra entries first, then confirmed, autoApplied, userEdited,
// entityType, entityId and values over them; confirmedFallbackJSON when the
// object cannot be written. Never fails.
QString confirmedJSON(bool autoApplied, bool userEdited, const QString& entityType, const QString& entityId,
                      const QVariantMap& values, const QVariantMap& extraEntries);

// The resolution that a parsed outputs object records; a key counts only
// with a value of its type. Nothing for no object or an unrecognised shape.
std::optional<Resolution> resolution(const std::optional<QVariantMap>& outputs);

// Whether a submitted value differs from the proposed one, both trimmed of
// white space and line breaks; a submitted key the proposal lacks counts
// when its value is not blank. Keys only the proposal holds never count.
bool hasUserEdits(const QMap<QString, QString>& proposed, const QMap<QString, QString>& submitted);

} // namespace talvo::models::ProposalOutputs
