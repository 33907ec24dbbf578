/*
 * Keeps typed settings in memory and mirrors them to one JSON file. The constructor loads the
 * file; later reads are answered from the map under a mutex, and a real change rewrites the whole
 * file and then emits changed(). Values are written with their type name beside them, because JSON
 * alone cannot tell a date from a number or bytes from text. A file that could not be read in full
 * is moved aside before the first write, so what it held is not lost.
 */
#include "Support/Settings.h"

#include "Support/AppIdentity.h"
#include "Support/Log.h"
#include "Support/SafeFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <boost/json.hpp>

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>

namespace talvo {

namespace {

TALVO_LOG_CATEGORY(lcSettings, "Settings")

namespace json = boost::json;

// Written into the file and compared by load(); a file with another number is treated as damaged.
constexpr std::int64_t fileFormat = 1;

// Type names as the file spells them, in the order of SettingValue::Type.
constexpr std::string_view typeNames[] = {"bool", "integer", "double", "string", "data", "date", "array", "dictionary"};

// The view does not own the characters, so the bytes must outlive it.
std::string_view toView(const QByteArray& bytes) { return {bytes.constData(), static_cast<size_t>(bytes.size())}; }

QString toQString(json::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The JSON string copies the characters, so the local UTF-8 bytes may go away on return.
json::string toJsonString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return json::string(toView(utf8));
}

// Declared ahead because encodeContent() and encode() call each other for nested values.
json::value encode(const SettingValue& value);

// The dereferences rely on type() naming the kind the value really holds, since an accessor for
// another kind gives nothing.
json::value encodeContent(const SettingValue& value)
{
    switch (value.type()) {
    case SettingValue::Type::boolean:
        return json::value(*value.asBool());
    case SettingValue::Type::integer:
        return json::value(static_cast<std::int64_t>(*value.asInteger()));
    case SettingValue::Type::real:
        return json::value(*value.asDouble());
    case SettingValue::Type::string:
        return json::value(toJsonString(*value.asString()));
    case SettingValue::Type::data:
        // JSON has no byte type, so the bytes travel as Base64 text; decode() knows them by the
        // type name "data".
        return json::value(json::string(toView(value.asData()->toBase64())));
    case SettingValue::Type::date:
        return json::value(value.asDate()->secondsSince1970);
    case SettingValue::Type::array: {
        json::array array;
        // The local copy keeps the elements alive for the whole loop.
        const SettingValue::Array elements = *value.asArray();
        for (const SettingValue& element : elements)
            array.push_back(encode(element));
        return array;
    }
    case SettingValue::Type::dictionary: {
        json::object object;
        const SettingValue::Dictionary dictionary = *value.asDictionary();
        for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it)
            object[toJsonString(it.key())] = encode(it.value());
        return object;
    }
    }
    return nullptr;
}

// An integer 42 becomes {"type":"integer","value":42}. Elements of arrays and dictionaries get the
// same wrapping, at any depth.
json::value encode(const SettingValue& value)
{
    json::object object;
    object["type"] = typeNames[static_cast<int>(value.type())];
    object["value"] = encodeContent(value);
    return object;
}

// Accepts whole numbers too, so a real or a date spelled without a fraction, such as 3, still
// reads as one.
std::optional<double> number(const json::value& value)
{
    if (value.is_double())
        return value.get_double();
    if (value.is_int64())
        return static_cast<double>(value.get_int64());
    if (value.is_uint64())
        return static_cast<double>(value.get_uint64());
    return std::nullopt;
}

// The inverse of encode(). Gives nothing when the entry lacks a field, names an unknown type or
// has content that does not match its type; no conversion is tried between kinds.
std::optional<SettingValue> decode(const json::value& entry)
{
    const json::object* object = entry.if_object();
    if (!object)
        return std::nullopt;
    const json::value* typeField = object->if_contains("type");
    const json::value* content = object->if_contains("value");
    if (!typeField || !typeField->is_string() || !content)
        return std::nullopt;
    const json::string_view typeName = typeField->get_string();

    if (typeName == "bool") {
        if (content->is_bool())
            return SettingValue(content->get_bool());
    } else if (typeName == "integer") {
        // A number too large for a signed 64-bit integer is parsed as another kind and refused
        // here, as is one with a fraction.
        if (content->is_int64())
            return SettingValue(static_cast<qint64>(content->get_int64()));
    } else if (typeName == "double") {
        // The same finiteness rule that set() applies to new values.
        if (const auto real = number(*content); real && std::isfinite(*real))
            return SettingValue(*real);
    } else if (typeName == "string") {
        if (content->is_string())
            return SettingValue(toQString(content->get_string()));
    } else if (typeName == "data") {
        if (content->is_string()) {
            const json::string& text = content->get_string();
            // With the abort option a bad character makes the decoding fail; by default it would
            // be skipped and damaged bytes would pass as good ones.
            auto decoded = QByteArray::fromBase64Encoding(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                                          QByteArray::AbortOnBase64DecodingErrors);
            if (decoded)
                return SettingValue(*decoded);
        }
    } else if (typeName == "date") {
        if (const auto seconds = number(*content); seconds && std::isfinite(*seconds))
            return SettingValue(Date::fromSecondsSince1970(*seconds));
    } else if (typeName == "array") {
        if (const json::array* array = content->if_array()) {
            SettingValue::Array values;
            values.reserve(static_cast<qsizetype>(array->size()));
            for (const json::value& element : *array) {
                auto decoded = decode(element);
                // One bad element refuses the whole array, since a shortened list would look like
                // a genuine setting. The refusal climbs through nested values up to the entry
                // load() is reading.
                if (!decoded)
                    return std::nullopt;
                values.append(*decoded);
            }
            return SettingValue(values);
        }
    } else if (typeName == "dictionary") {
        if (const json::object* members = content->if_object()) {
            SettingValue::Dictionary values;
            for (const auto& member : *members) {
                auto decoded = decode(member.value());
                // As for arrays: a dictionary is taken whole or not at all.
                if (!decoded)
                    return std::nullopt;
                values.insert(toQString(member.key()), *decoded);
            }
            return SettingValue(values);
        }
    }
    return std::nullopt;
}

// Atomic: readers on other threads ask for the standard store while a test swaps it.
std::atomic<SettingsStore*>& standardSubstitute()
{
    // Null means that no substitute is set and standard() gives the process's own store.
    static std::atomic<SettingsStore*> substitute = nullptr;
    return substitute;
}

} // namespace

// ---------------------------------------------------------------------------
// SettingValue

SettingValue::SettingValue(double value) : storage_(value) {}
SettingValue::SettingValue(const QString& value) : storage_(value) {}
SettingValue::SettingValue(const char* utf8) : storage_(QString::fromUtf8(utf8)) {}
SettingValue::SettingValue(const QByteArray& value) : storage_(value) {}
SettingValue::SettingValue(Date value) : storage_(value) {}
// Wraps the strings one by one, so the result equals an array built from the same texts and
// asStringArray() can read it back.
SettingValue::SettingValue(const QStringList& strings)
{
    Array values;
    values.reserve(strings.size());
    for (const QString& string : strings)
        values.append(SettingValue(string));
    // Held through a shared pointer to const: copies of the value share the elements, and none can
    // change them for the others.
    storage_ = std::make_shared<const Array>(std::move(values));
}
SettingValue::SettingValue(const Array& values) : storage_(std::make_shared<const Array>(values)) {}
SettingValue::SettingValue(const Dictionary& values) : storage_(std::make_shared<const Dictionary>(values)) {}

// This accessor and the ones after it are exact: they answer only for the kind held. An integer 1
// gives nothing here; the lenient readings are boolReading() and the rules in settingRule.
std::optional<bool> SettingValue::asBool() const
{
    if (const auto* value = std::get_if<bool>(&storage_))
        return *value;
    return std::nullopt;
}

std::optional<qint64> SettingValue::asInteger() const
{
    if (const auto* value = std::get_if<qint64>(&storage_))
        return *value;
    return std::nullopt;
}

// A stored integer gives nothing here; settingRule::number() is the reading that takes both.
std::optional<double> SettingValue::asDouble() const
{
    if (const auto* value = std::get_if<double>(&storage_))
        return *value;
    return std::nullopt;
}

std::optional<QString> SettingValue::asString() const
{
    if (const auto* value = std::get_if<QString>(&storage_))
        return *value;
    return std::nullopt;
}

std::optional<QByteArray> SettingValue::asData() const
{
    if (const auto* value = std::get_if<QByteArray>(&storage_))
        return *value;
    return std::nullopt;
}

std::optional<Date> SettingValue::asDate() const
{
    if (const auto* value = std::get_if<Date>(&storage_))
        return *value;
    return std::nullopt;
}

std::optional<SettingValue::Array> SettingValue::asArray() const
{
    // The first star reaches the shared list, the second copies it into the result, so the caller
    // may change what it gets.
    if (const auto* value = std::get_if<std::shared_ptr<const Array>>(&storage_))
        return **value;
    return std::nullopt;
}

std::optional<SettingValue::Dictionary> SettingValue::asDictionary() const
{
    if (const auto* value = std::get_if<std::shared_ptr<const Dictionary>>(&storage_))
        return **value;
    return std::nullopt;
}

std::optional<QStringList> SettingValue::asStringArray() const
{
    const auto* array = std::get_if<std::shared_ptr<const Array>>(&storage_);
    if (!array)
        return std::nullopt;
    QStringList strings;
    strings.reserve((*array)->size());
    for (const SettingValue& element : **array) {
        // Looks into the element's storage directly, which avoids a copy of the text just to test
        // its kind. One element that is no text refuses the list, while an empty array gives an
        // empty list.
        const auto* string = std::get_if<QString>(&element.storage_);
        if (!string)
            return std::nullopt;
        strings.append(*string);
    }
    return strings;
}

// Unlike asBool() this has an answer for any kind: numbers are true unless zero, and texts go
// through stringBoolReading().
bool SettingValue::boolReading() const
{
    switch (type()) {
    case Type::boolean:
        return *asBool();
    case Type::integer:
        return *asInteger() != 0;
    case Type::real:
        return *asDouble() != 0.0;
    case Type::string:
        return stringBoolReading(*std::get_if<QString>(&storage_));
    // Bytes, dates, arrays and dictionaries read as false, whatever they hold.
    default:
        return false;
    }
}

// Standard JSON cannot spell infinity or NaN, so set() asks this before storing. Containers are
// searched at any depth, and an empty one counts as finite.
bool SettingValue::isFinite() const
{
    if (const auto* real = std::get_if<double>(&storage_))
        return std::isfinite(*real);
    if (const auto* date = std::get_if<Date>(&storage_))
        return std::isfinite(date->secondsSince1970);
    if (const auto* array = std::get_if<std::shared_ptr<const Array>>(&storage_))
        return std::all_of((*array)->cbegin(), (*array)->cend(), [](const SettingValue& v) { return v.isFinite(); });
    if (const auto* dictionary = std::get_if<std::shared_ptr<const Dictionary>>(&storage_))
        return std::all_of((*dictionary)->cbegin(), (*dictionary)->cend(),
                           [](const SettingValue& v) { return v.isFinite(); });
    return true;
}

bool operator==(const SettingValue& a, const SettingValue& b)
{
    // Different kinds are never equal: replacing an integer 1 with a real 1.0 is a change that
    // set() stores and announces.
    if (a.storage_.index() != b.storage_.index())
        return false;
    // Compares the elements. The plain comparison at the end would compare the shared pointers,
    // and two equal lists built separately would count as different. The matching index checked
    // above makes the access to b valid.
    if (const auto* array = std::get_if<std::shared_ptr<const SettingValue::Array>>(&a.storage_))
        return **array == **std::get_if<std::shared_ptr<const SettingValue::Array>>(&b.storage_);
    if (const auto* dictionary = std::get_if<std::shared_ptr<const SettingValue::Dictionary>>(&a.storage_))
        return **dictionary == **std::get_if<std::shared_ptr<const SettingValue::Dictionary>>(&b.storage_);
    return a.storage_ == b.storage_;
}

// Skips leading blanks, one sign and zeros, then judges the first character left. " +007" arrives
// at 7 and is true, "true" and "Yes" are true by their first letter, "000" runs out and is false,
// "no" is false.
bool stringBoolReading(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    while (i < text.size() && text[i] == u'0')
        ++i;
    if (i == text.size())
        return false;
    const QChar c = text[i];
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

// ---------------------------------------------------------------------------
// SettingsStore

struct SettingsStore::Private {
    QString filePath;
    // Guards `values` for readers on any thread. Held only for a look-up or
    // a change of the map, never while the file is written. A plain mutex: a
    // reader-preferring shared lock lets busy readers starve the writer.
    mutable std::mutex lock;
    QMap<QString, SettingValue> values;
    // The file on disk could not be read in full: move it aside before replacing it.
    bool setAsidePending = false;

    void load();
    bool setAside();
    void save();
};

// Called from the constructor, before the store can be reached from another thread, so it fills
// the map without the lock. Problems are logged and leave the map empty or partly filled; they do
// not stop the start.
void SettingsStore::Private::load()
{
    QFile file(filePath);
    // No file is the normal state of a first start: nothing to warn about and nothing to set
    // aside.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSettings).noquote() << "Impossibile leggere le impostazioni da" << filePath << ":"
                                        << file.errorString() << "- si parte da impostazioni vuote";
        setAsidePending = true;
        return;
    }
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got even when reading broke off, so the error must be checked
    // before the bytes are trusted.
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcSettings).noquote() << "Impossibile leggere le impostazioni da" << filePath << ":"
                                        << file.errorString() << "- si parte da impostazioni vuote";
        setAsidePending = true;
        return;
    }

    boost::system::error_code error;
    const json::value document = json::parse(toView(bytes), error);
    // Each pointer stays null when the step before it failed, so the single condition below covers
    // a syntax error, a wrong root and missing members.
    const json::object* root = error ? nullptr : document.if_object();
    const json::value* format = root ? root->if_contains("format") : nullptr;
    const json::value* entries = root ? root->if_contains("values") : nullptr;
    // The kind of the format member is tested before its number is read; the order of these
    // conditions matters.
    if (!root || !format || !format->is_int64() || format->get_int64() != fileFormat || !entries
        || !entries->is_object()) {
        qCWarning(lcSettings).noquote() << "Il file delle impostazioni" << filePath
                                        << "è danneggiato: si parte da impostazioni vuote; verrà messo da parte"
                                           " alla prima modifica";
        setAsidePending = true;
        return;
    }

    qsizetype unreadable = 0;
    for (const auto& member : entries->get_object()) {
        // One bad entry does not cost the others: of 10 entries with 2 unreadable, 8 are loaded
        // and the file is marked to be set aside.
        if (auto value = decode(member.value()))
            values.insert(toQString(member.key()), *value);
        else
            ++unreadable;
    }
    if (unreadable > 0) {
        qCWarning(lcSettings).noquote() << "Il file delle impostazioni" << filePath << "contiene" << unreadable
                                        << "valori illeggibili, ignorati; verrà messo da parte alla prima modifica";
        setAsidePending = true;
    }
}

// Renames the damaged file to a free name beside it. True means the path is free for a new file.
bool SettingsStore::Private::setAside()
{
    // Someone may have removed the file since it was loaded; there is then nothing left to keep.
    if (!QFileInfo::exists(filePath))
        return true;
    const QFileInfo info(filePath);
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmss'Z'");
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QString base = info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".corrupt-") + stamp;
    // "settings.json" becomes "settings.corrupt-", the time stamp and ".json". If that name is
    // taken, "-2", "-3" and so on go before the suffix, up to "-99".
    for (int attempt = 1; attempt < 100; ++attempt) {
        const QString candidate = base + (attempt == 1 ? QString() : u'-' + QString::number(attempt)) + suffix;
        if (QFileInfo::exists(candidate))
            continue;
        // QFile::rename never replaces an existing file.
        if (QFile::rename(filePath, candidate)) {
            qCWarning(lcSettings).noquote()
                << "Il file delle impostazioni danneggiato è stato messo da parte come" << candidate;
            return true;
        }
        // A rename that failed on a free name would most likely fail on the next one too, so no
        // further names are tried.
        break;
    }
    qCWarning(lcSettings).noquote() << "Impossibile mettere da parte il file delle impostazioni danneggiato" << filePath
                                    << "- le modifiche restano solo in memoria";
    return false;
}

// Writes the whole map, not just the changed key. Must be called without the lock held, because it
// takes it. Failures are logged and the values stay in memory, so the next save that works writes
// them as well.
void SettingsStore::Private::save()
{
    if (setAsidePending) {
        // The old file could not be moved, and writing now would destroy it. The flag stays set,
        // so the next change tries again.
        if (!setAside())
            return;
        setAsidePending = false;
    }

    json::object entries;
    {
        // The lock covers just the copy into JSON; turning it into text and the disk work below
        // happen without it, so readers do not wait for the disk.
        const std::lock_guard reading(lock);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            entries[toJsonString(it.key())] = encode(it.value());
    }
    json::object root;
    root["format"] = fileFormat;
    root["values"] = std::move(entries);
    const std::string text = json::serialize(root) + '\n';

    // atomicWrite() does not create folders, and on a first start this one may not exist.
    const FileStatus folder = ensureDirectory(QFileInfo(filePath).absolutePath());
    if (!folder.ok()) {
        qCWarning(lcSettings).noquote() << "Impostazioni non salvate:" << folder.error().description();
        return;
    }
    const FileStatus written = atomicWrite(filePath, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    if (!written.ok())
        qCWarning(lcSettings).noquote() << "Impostazioni non salvate:" << written.error().description();
}

SettingsStore::SettingsStore(const QString& filePath, QObject* parent)
    : QObject(parent), d_(std::make_unique<Private>())
{
    d_->filePath = filePath;
    d_->load();
}

SettingsStore::~SettingsStore() = default;

SettingsStore& SettingsStore::standard()
{
    // Looked up at each call, so a swap takes effect for the next caller; a reference handed out
    // earlier still points to the store it came from.
    if (SettingsStore* substitute = standardSubstitute())
        return *substitute;
    // Never destroyed: static accessors may read settings late in shutdown.
    static auto* store = new SettingsStore(standardFilePath());
    return *store;
}

QString SettingsStore::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/'
        + QLatin1String(bundleIdentifier) + QStringLiteral("/settings.json");
}

// Returns the substitute that was set before, or null, so a test can put it back. Passing null
// restores the real store. Ownership stays with the caller, who must keep the store alive while it
// is set.
SettingsStore* SettingsStore::setStandardForTesting(SettingsStore* store)
{
    return standardSubstitute().exchange(store);
}

QString SettingsStore::filePath() const { return d_->filePath; }

std::optional<SettingValue> SettingsStore::value(const QString& key) const
{
    const std::lock_guard reading(d_->lock);
    const auto it = d_->values.constFind(key);
    if (it == d_->values.cend())
        return std::nullopt;
    // The value is copied while the lock is held, so it stays valid when another thread changes
    // the map afterwards.
    return *it;
}

// Like the typed reads below, gives nothing both for a missing key and for a value of another
// kind; contains() tells the two apart.
std::optional<bool> SettingsStore::boolValue(const QString& key) const
{
    const auto stored = value(key);
    return stored ? stored->asBool() : std::nullopt;
}

std::optional<qint64> SettingsStore::integerValue(const QString& key) const
{
    const auto stored = value(key);
    return stored ? stored->asInteger() : std::nullopt;
}

std::optional<double> SettingsStore::doubleValue(const QString& key) const
{
    const auto stored = value(key);
    return stored ? stored->asDouble() : std::nullopt;
}

std::optional<QString> SettingsStore::stringValue(const QString& key) const
{
    const auto stored = value(key);
    return stored ? stored->asString() : std::nullopt;
}

std::optional<QByteArray> SettingsStore::dataValue(const QString& key) const
{
    const auto stored = value(key);
    return stored ? stored->asData() : std::nullopt;
}

std::optional<Date> SettingsStore::dateValue(const QString& key) const
{
    const auto stored = value(key);
    return stored ? stored->asDate() : std::nullopt;
}

std::optional<QStringList> SettingsStore::stringArrayValue(const QString& key) const
{
    const auto stored = value(key);
    return stored ? stored->asStringArray() : std::nullopt;
}

std::optional<SettingValue::Array> SettingsStore::arrayValue(const QString& key) const
{
    const auto stored = value(key);
    return stored ? stored->asArray() : std::nullopt;
}

std::optional<SettingValue::Dictionary> SettingsStore::dictionaryValue(const QString& key) const
{
    const auto stored = value(key);
    return stored ? stored->asDictionary() : std::nullopt;
}

// True even when the typed read a caller has in mind would refuse the stored kind.
bool SettingsStore::contains(const QString& key) const
{
    const std::lock_guard reading(d_->lock);
    return d_->values.contains(key);
}

// A copy in ascending key order, so the caller may set or remove keys while going through it.
QStringList SettingsStore::keys() const
{
    const std::lock_guard reading(d_->lock);
    return d_->values.keys();
}

void SettingsStore::set(const QString& key, const SettingValue& value)
{
    // Checked before the map is touched, so a refused value leaves the old one in place and sends
    // no signal.
    if (!value.isFinite()) {
        qCWarning(lcSettings).noquote() << "Valore non finito rifiutato per l'impostazione" << key;
        return;
    }
    {
        const std::lock_guard writing(d_->lock);
        const auto it = d_->values.constFind(key);
        // Storing an equal value again costs no disk write and sends no signal.
        if (it != d_->values.cend() && *it == value)
            return;
        d_->values.insert(key, value);
    }
    // The lock has been released by now: save() takes it again, and a std::mutex must not be
    // locked twice by one thread.
    d_->save();
    // Sent without the lock, so a directly connected slot can read the store. It is sent even when
    // the save failed, because the value in memory has changed.
    emit changed(key);
}

void SettingsStore::remove(const QString& key)
{
    {
        const std::lock_guard writing(d_->lock);
        // Removing a key that is not there changes nothing, so the file is not rewritten and
        // nobody is told.
        if (d_->values.remove(key) == 0)
            return;
    }
    // The same order as in set(): map, file, signal, with the lock held for the map alone.
    d_->save();
    emit changed(key);
}

} // namespace talvo
