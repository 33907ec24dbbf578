/*
 * Prepares the notes, message and accent colour for sharing a contact, and converts the sharing
 * records to and from JSON. Several records are decoded by hand, key by key, because some defaults
 * depend on the decoding time or on a field read earlier; their encoding goes through the generic
 * record encoder. Texts read with `requiredShareText` fail the record when missing, while most
 * other keys fall back to a default or to nothing.
 */
#include "Models/Cards/ContactSharing.h"

#include "Models/Cards/CardReading.h"
#include "Models/Common/Graphemes.h"
#include "Support/Coding/DecodeSources.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <cstdint>

TALVO_DEFINE_JSON_CODEC(talvo::models::ContactShareVisual)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactShareArrivalResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::RevokeContactShareResult)

namespace talvo {

namespace models {

namespace {

// 90 days are 7,776,000 seconds; the factor 86400.0 makes the product a double.
constexpr double shareLifetimeSeconds = ContactShareLimits::shareLifetimeDays * 86400.0;

} // namespace

std::optional<QUrl> CreateContactShareResult::shareURL() const
{
    // Text that strict parsing refuses gives no address rather than a repaired one.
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
    // Zero means that no capture time is known, so `capturedAtDate` and `lastUpdatedAt` return
    // nothing for this snapshot. The claim time, the notes and the sharer's name are not carried
    // over, and contacts stay unset.
    snapshot.capturedAt = 0;
    return snapshot;
}

namespace ContactShareRules {

bool isMachineNote(const QString& text)
{
    // One phrase anywhere in a line marks the whole line. The word boundaries keep longer words
    // out: "Importata da CSV" matches, "importato dallo studio" does not. Unicode properties make
    // accented letters count as word letters for those boundaries, and both the straight and the
    // curly apostrophe are accepted. The pattern is built once and then reused.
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
    // Empty parts are kept so that blank lines between paragraphs survive.
    for (QString line : notes->split(u'\n', Qt::KeepEmptyParts)) {
        // Splitting at LF leaves the CR of a CR LF ending on the line; without this the joined
        // text would mix both kinds of ending.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!isMachineNote(line))
            kept.append(line);
    }
    // The cut comes last, so dropped lines and the blank space around the remaining text do not
    // use up the limit.
    return firstGraphemes(kept.join(u'\n').trimmed(), ContactShareLimits::notesMaxLength);
}

QString clampMessage(const QString& text) { return firstGraphemes(text, ContactShareLimits::messageMaxLength); }

QString accentColor(const QString& text)
{
    // The order and number of entries decide which colour a text gets; changing either recolours
    // existing names.
    static const std::array<const char*, 8> palette{"#2563EB", "#7C3AED", "#0F766E", "#B45309",
                                                    "#BE123C", "#1D4ED8", "#0369A1", "#4D7C0F"};
    // Each step multiplies by 33 and adds the next code point of the lower-cased text. Unsigned
    // arithmetic wraps on overflow, so long texts are well defined. For "a", 5381 * 33 + 97 =
    // 177670, and 177670 % 8 = 6 picks "#0369A1".
    std::uint64_t h = 5381;
    for (char32_t scalar : text.toLower().toUcs4())
        h = h * 33 + scalar;
    return QString::fromLatin1(palette[h % palette.size()]);
}

} // namespace ContactShareRules

} // namespace models

using namespace models::cardreading;

namespace {

// A required text taken as it arrives: missing, null or not text fails.
QString requiredShareText(const json::object& object, std::string_view key, DecodeContext& ctx)
{
    // Keeps the key on the path while the value is read, so that a failure names it.
    KeyGuard guard(ctx.path, key);
    const json::value* value = valueAt(object, key);
    // `missing` must not return, because `value` is dereferenced right after this check.
    if (!value)
        ctx.missing();
    QString out;
    coding::decodeString(*value, out, Options{}, ctx);
    return out;
}

} // namespace

bool JsonCodec<models::CreateContactShareInput>::decode(const json::value& v, models::CreateContactShareInput& out,
                                                        const Options&, DecodeContext& ctx)
{
    return detail::decodeRecord(v, out, ctx);
}

json::value JsonCodec<models::CreateContactShareInput>::encode(const models::CreateContactShareInput& value,
                                                               const Options&, EncodeContext& ctx)
{
    json::value body = detail::encodeRecord(value, ctx);
    // The notes are removed even when the caller filled them in, so text the person chose not to
    // share never leaves in the body. The `includeNotes` flag itself is still sent.
    if (!value.includeNotes)
        body.get_object().erase("notes");
    return body;
}

// Reads the keys by hand while `encode` follows the record's `fields` list, so a new field has to
// be added in both places. The share is built in a local and moved out at the end: a failure on a
// required key leaves `out` as it was.
bool JsonCodec<models::ContactShareSummary>::decode(const json::value& v, models::ContactShareSummary& out,
                                                    const Options&, DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    models::ContactShareSummary share;
    share.id = requiredShareText(object, "id", ctx);
    share.token = trimmedText(object, "token").value_or(QString());
    share.url = requiredShareText(object, "url", ctx);
    share.contactId = trimmedText(object, "contactId");
    share.sharedByMemberId = trimmedText(object, "sharedByMemberId");
    share.includesNotes = boolean(object, "includesNotes").value_or(false);
    share.hasMessage = boolean(object, "hasMessage").value_or(false);
    // Must be settled before the expiry, whose fallback counts from it: a share created on 1 March
    // without an expiry runs out on 30 May.
    share.createdAt = lenientDate(object, "createdAt").value_or(coding::decodeNow());
    // Read by the coding's own date rules, not the lenient ones: an expiry
    // the encoder wrote before 1970 must come back as itself, not as absent
    // (which would make an expired share active again).
    share.expiresAt =
        systemDate(object, "expiresAt").value_or(share.createdAt.addingSeconds(models::shareLifetimeSeconds));
    // The mere presence of this date makes the share revoked and inactive, whatever moment it
    // holds.
    share.revokedAt = lenientDate(object, "revokedAt");
    share.viewCount = lenientCount(object, "viewCount");
    share.lastViewedAt = lenientDate(object, "lastViewedAt");
    share.vcardSaveCount = lenientCount(object, "vcardSaveCount");
    share.crmSaveClickCount = lenientCount(object, "crmSaveClickCount");
    share.claimCount = lenientCount(object, "claimCount");
    share.signupCount = lenientCount(object, "signupCount");
    out = std::move(share);
    return true;
}

json::value JsonCodec<models::ContactShareSummary>::encode(const models::ContactShareSummary& value, const Options&,
                                                           EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

bool JsonCodec<models::CreateContactShareResult>::decode(const json::value& v, models::CreateContactShareResult& out,
                                                         const Options&, DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    {
        // The inner block ends the guard's life before the other keys are read, so that "share"
        // does not stay on their path.
        KeyGuard guard(ctx.path, std::string_view("share"));
        const json::value* share = valueAt(object, "share");
        if (!share)
            ctx.missing();
        decodeValue(*share, out.share, Options{}, ctx);
    }
    // The order matters from here: `url` falls back to the share's own address, read above, and
    // `shareText` then falls back to the settled `url`. When neither is sent, both equal
    // `share.url`.
    out.url = trimmedText(object, "url").value_or(out.share.url);
    out.ogImageUrl = trimmedText(object, "ogImageUrl").value_or(QString());
    out.vcardUrl = trimmedText(object, "vcardUrl").value_or(QString());
    out.shareText = trimmedText(object, "shareText").value_or(out.url);
    return true;
}

json::value JsonCodec<models::CreateContactShareResult>::encode(const models::CreateContactShareResult& value,
                                                                const Options&, EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

bool JsonCodec<models::ContactShareListResult>::decode(const json::value& v, models::ContactShareListResult& out,
                                                       const Options&, DecodeContext& ctx)
{
    // A share lacking its required `id` or `url` costs only itself; the others stay in the list.
    out.shares = lossyList<models::ContactShareSummary>(objectOf(v, ctx), "shares", ctx);
    return true;
}

json::value JsonCodec<models::ContactShareListResult>::encode(const models::ContactShareListResult& value,
                                                              const Options&, EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

bool JsonCodec<models::ContactShareArrival>::decode(const json::value& v, models::ContactShareArrival& out,
                                                    const Options&, DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    models::ContactShareArrival arrival;
    // The only key that can fail an arrival by being absent; a missing contact or sharer name just
    // becomes empty text.
    arrival.contactId = requiredShareText(object, "contactId", ctx);
    arrival.contactName = trimmedText(object, "contactName").value_or(QString());
    arrival.role = trimmedText(object, "role");
    arrival.company = trimmedText(object, "company");
    arrival.sharerName = trimmedText(object, "sharerName").value_or(QString());
    arrival.notes = trimmedText(object, "notes");
    // Without a usable visual the arrival gets the default one, with the standard card accent and
    // the "gradient" style, so `cardSnapshot` has a look to copy.
    arrival.visual =
        lenientRecord<models::ContactShareVisual>(object, "visual", ctx).value_or(models::ContactShareVisual());
    arrival.claimedAt = lenientDate(object, "claimedAt").value_or(coding::decodeNow());
    out = std::move(arrival);
    return true;
}

json::value JsonCodec<models::ContactShareArrival>::encode(const models::ContactShareArrival& value, const Options&,
                                                           EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo
