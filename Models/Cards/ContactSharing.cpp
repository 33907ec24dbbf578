#include "Models/Cards/ContactSharing.h"

#include "Models/Common/Graphemes.h"
#include "Support/Coding/DecodeSources.h"
#include "Support/Coding/Json.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <cstdint>

TALVO_DEFINE_JSON_CODEC(talvo::models::ContactShareVisual)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactShareArrivalResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::RevokeContactShareResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactShareSummary)
TALVO_DEFINE_JSON_CODEC(talvo::models::CreateContactShareResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactShareListResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactShareArrival)

namespace talvo {

namespace models {

namespace {

constexpr double shareLifetimeSeconds = ContactShareLimits::shareLifetimeDays * 86400.0;

} // namespace

std::optional<QUrl> CreateContactShareResult::shareURL() const
{
    QUrl parsed(url, QUrl::StrictMode);
    if (url.isEmpty() || !parsed.isValid())
        return std::nullopt;
    return parsed;
}

ContactCardSnapshot ContactShareArrival::cardSnapshot() const
{
    ContactCardSnapshot snapshot;
    snapshot.kind = ContactCardSnapshotKind::full;
    snapshot.name = contactName;
    snapshot.role = role;
    snapshot.company = company;
    snapshot.accentColorHex = visual.accentColorHex;
    snapshot.style = visual.style;
    snapshot.backgroundPreset = visual.backgroundPreset;
    snapshot.imageUrl = visual.imageUrl;
    snapshot.capturedAt = 0;
    return snapshot;
}

namespace ContactShareRules {

bool isMachineNote(const QString& text)
{
    static const QRegularExpression pattern(
        QString::fromUtf8("creat[oa] automaticamente|cattura passiva|\\bportat[oa] da\\b|\\bimportat[oa] da\\b|"
                          "ha accettato l['\u2019]invito|\\bpresentat[oa] da\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // A pattern that does not compile leaves every line to the person.
    return pattern.isValid() && pattern.match(text).hasMatch();
}

QString shareableNotes(const std::optional<QString>& notes)
{
    if (!notes)
        return {};
    QStringList kept;
    for (QString line : notes->split(u'\n', Qt::KeepEmptyParts)) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!isMachineNote(line))
            kept.append(line);
    }
    return firstGraphemes(kept.join(u'\n').trimmed(), ContactShareLimits::notesMaxLength);
}

QString clampMessage(const QString& text) { return firstGraphemes(text, ContactShareLimits::messageMaxLength); }

QString accentColor(const QString& text)
{
    static const std::array<const char*, 8> palette{"#2563EB", "#7C3AED", "#0F766E", "#B45309",
                                                    "#BE123C", "#1D4ED8", "#0369A1", "#4D7C0F"};
    std::uint64_t h = 5381;
    for (char32_t scalar : text.toLower().toUcs4())
        h = h * 33 + scalar;
    return QString::fromLatin1(palette[h % palette.size()]);
}

} // namespace ContactShareRules

void ContactShareSummary::afterDecode(const DecodedKeys& keys)
{
    if (!keys.wasRead("createdAt"))
        createdAt = coding::decodeNow();
    // An expiry the encoder wrote before 1970 comes back as itself, not as absent (which
    // would make an expired share active again): only the creation drops such a number.
    if (!keys.wasRead("expiresAt"))
        expiresAt = createdAt.addingSeconds(shareLifetimeSeconds);
}

void CreateContactShareResult::afterDecode(const DecodedKeys& keys)
{
    if (!keys.wasRead("url"))
        url = share.url;
    if (!keys.wasRead("shareText"))
        shareText = url;
}

void ContactShareArrival::afterDecode(const DecodedKeys& keys)
{
    if (!keys.wasRead("claimedAt"))
        claimedAt = coding::decodeNow();
}

} // namespace models

// Hand-written writer: the notes go out only when the sharer chose to include them.
bool JsonCodec<models::CreateContactShareInput>::decode(const json::value& v, models::CreateContactShareInput& out,
                                                        const Options&, DecodeContext& ctx)
{
    return detail::decodeRecord(v, out, ctx);
}

json::value JsonCodec<models::CreateContactShareInput>::encode(const models::CreateContactShareInput& value,
                                                               const Options&, EncodeContext& ctx)
{
    json::value body = detail::encodeRecord(value, ctx);
    if (!value.includeNotes)
        body.get_object().erase("notes");
    return body;
}

} // namespace talvo
