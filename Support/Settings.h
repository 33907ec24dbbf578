#pragma once

#include "Support/Date.h"
#include "Support/NumberConcepts.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <concepts>
#include <memory>
#include <optional>
#include <variant>

namespace talvo {

// One stored setting with its type. Arrays and dictionaries hold typed
// values in turn. Values are immutable; copies are cheap.
class SettingValue {
public:
    enum class Type { boolean, integer, real, string, data, date, array, dictionary };
    using Array = QList<SettingValue>;
    using Dictionary = QMap<QString, SettingValue>;

    // Exactly bool: a pointer or a number never becomes a Bool by accident.
    template <std::same_as<bool> B>
    SettingValue(B value) : storage_(static_cast<bool>(value))
    {
    }
    template <Int64Compatible I>
    SettingValue(I value) : storage_(static_cast<qint64>(value))
    {
    }
    SettingValue(double value);
    SettingValue(const QString& value);
    SettingValue(const char* utf8);
    SettingValue(const QByteArray& value);
    SettingValue(Date value);
    SettingValue(const QStringList& strings); // an array of strings
    SettingValue(const Array& values);
    SettingValue(const Dictionary& values);

    Type type() const { return static_cast<Type>(storage_.index()); }

    // The value when it has that type, nothing otherwise.
    std::optional<bool> asBool() const;
    std::optional<qint64> asInteger() const;
    std::optional<double> asDouble() const;
    std::optional<QString> asString() const;
    std::optional<QByteArray> asData() const;
    std::optional<Date> asDate() const;
    std::optional<Array> asArray() const;
    std::optional<Dictionary> asDictionary() const;
    // An array whose every element is a string.
    std::optional<QStringList> asStringArray() const;

    // How the platform reads any stored value as a Bool: a Bool is itself; a
    // number is true when not zero; a string follows stringBoolReading();
    // anything else is false.
    bool boolReading() const;

    // False when a double anywhere inside is NaN or infinite: the file cannot hold it.
    bool isFinite() const;

    friend bool operator==(const SettingValue& a, const SettingValue& b);

private:
    // Order matches Type.
    std::variant<bool, qint64, double, QString, QByteArray, Date, std::shared_ptr<const Array>,
                 std::shared_ptr<const Dictionary>>
        storage_;
};

// The platform's reading of a string as a Bool: after leading white space, an
// optional sign and leading zeros, true when it starts with "Y", "y", "T",
// "t" or a digit 1-9. Whatever follows is ignored.
bool stringBoolReading(QStringView text);

// The user's settings: a typed JSON file, rewritten atomically on every
// change. A value read with the wrong type counts as missing. A damaged or
// unreadable file loads as empty (or with its readable entries) and is left
// as it is until the first change, which first moves it aside under a dated
// name ("settings.corrupt-20240501T100000Z.json") so nothing is lost.
// Reads are safe from any thread and see a change as soon as set() or
// remove() has made it; changes come from the main thread, which also
// receives `changed`.
class SettingsStore : public QObject {
    Q_OBJECT
public:
    explicit SettingsStore(const QString& filePath, QObject* parent = nullptr);
    ~SettingsStore() override;

    // The process-wide store at standardFilePath(), or the one a test put in its place.
    static SettingsStore& standard();
    // $XDG_CONFIG_HOME/it.ostrelsrl.quenta.notes/settings.json
    static QString standardFilePath();
    // Puts `store` in place of the standard store (nullptr gives it back);
    // returns the substitute it replaced. Prefer ScopedStandardSettings.
    static SettingsStore* setStandardForTesting(SettingsStore* store);

    QString filePath() const;

    std::optional<SettingValue> value(const QString& key) const;
    std::optional<bool> boolValue(const QString& key) const;
    std::optional<qint64> integerValue(const QString& key) const;
    std::optional<double> doubleValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<QByteArray> dataValue(const QString& key) const;
    std::optional<Date> dateValue(const QString& key) const;
    std::optional<QStringList> stringArrayValue(const QString& key) const;
    std::optional<SettingValue::Array> arrayValue(const QString& key) const;
    std::optional<SettingValue::Dictionary> dictionaryValue(const QString& key) const;
    bool contains(const QString& key) const;
    QStringList keys() const;

    // Stores the value and rewrites the file; a value equal to the stored one
    // changes nothing. A value holding a non-finite double is refused. A
    // failed write is logged and the value stays in memory for this run.
    void set(const QString& key, const SettingValue& value);
    void remove(const QString& key);

signals:
    // Only when the stored value really changed (set to a different value, or removed).
    void changed(const QString& key);

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

// Puts a store in place of the standard one for the life of the scope.
class ScopedStandardSettings {
public:
    explicit ScopedStandardSettings(SettingsStore& store) : previous_(SettingsStore::setStandardForTesting(&store)) {}
    ~ScopedStandardSettings() { SettingsStore::setStandardForTesting(previous_); }
    ScopedStandardSettings(const ScopedStandardSettings&) = delete;
    ScopedStandardSettings& operator=(const ScopedStandardSettings&) = delete;

private:
    SettingsStore* previous_;
};

} // namespace talvo
