/*
 * Holds the rules of an e-mail draft: its wire names, its display texts, how two copies of it are
 * ranked and how its JSON is read and written. Decoding runs through the generic record reader,
 * and the afterDecode hooks then repair or reject what the keys left open. Attachments, copy
 * recipients and the draft itself have codecs written by hand, because their JSON form varies. The
 * draft's codec reads the signature in a second step, after the other fields. Changes to a draft
 * are made on a copy, and supersedes decides which of two copies is kept.
 */
#include "Models/Email/EmailDraft.h"

#include "Support/Coding/DecodeSources.h"
#include "Support/Coding/Json.h"
#include "Support/TextRules.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace talvo {

namespace models {

// The tables in this file follow three policies for text they do not list: withUnknown has a
// separate value for it, withFallback maps it to an ordinary value, and strict names no
// substitute. The choice decides what an unfamiliar word from the service does to a draft, so pick
// it with care for a new enum.
const EnumTable<EmailDraftAttachment::Source>& enumTable(EmailDraftAttachment::Source)
{
    using S = EmailDraftAttachment::Source;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {
                                                            {S::file, "file"},
                                                            {S::photo, "photo"},
                                                            {S::drive, "drive"},
                                                            {S::deal, "deal"},
                                                            {S::chat, "chat"},
                                                            {S::unknown, "unknown"},
                                                        });
    return table;
}

// There is no unknown mode: file doubles as the fallback. An attachment read that way is also
// written as a file, without its permission.
const EnumTable<EmailDraftAttachment::Mode>& enumTable(EmailDraftAttachment::Mode)
{
    using M = EmailDraftAttachment::Mode;
    static const auto table = EnumTable<M>::withFallback(M::file, {{M::file, "file"}, {M::link, "link"}});
    return table;
}

// Here none is a real value with its own wire text; it is not the same as a permission that has
// not been chosen yet.
const EnumTable<EmailDraftAttachment::Permission>& enumTable(EmailDraftAttachment::Permission)
{
    using P = EmailDraftAttachment::Permission;
    static const auto table = EnumTable<P>::strict({{P::user, "user"}, {P::anyone, "anyone"}, {P::none, "none"}});
    return table;
}

// An unfamiliar state falls back to error and not to ready, so an attachment never counts as ready
// on the strength of a word nobody knows.
const EnumTable<EmailDraftAttachment::State>& enumTable(EmailDraftAttachment::State)
{
    using S = EmailDraftAttachment::State;
    static const auto table = EnumTable<S>::withFallback(
        S::error, {{S::uploading, "uploading"}, {S::ready, "ready"}, {S::tooBig, "too_big"}, {S::error, "error"}});
    return table;
}

const EnumTable<EmailDraftVersion::Author>& enumTable(EmailDraftVersion::Author)
{
    using A = EmailDraftVersion::Author;
    static const auto table =
        EnumTable<A>::withUnknown(A::unknown, {{A::orvel, "orvel"}, {A::user, "user"}, {A::unknown, "unknown"}});
    return table;
}

const EnumTable<EmailDraftWarning::Code>& enumTable(EmailDraftWarning::Code)
{
    using C = EmailDraftWarning::Code;
    static const auto table = EnumTable<C>::withUnknown(C::unknown,
                                                        {
                                                            {C::noAttachment, "no_attachment"},
                                                            {C::mentionsAttachment, "mentions_attachment"},
                                                            {C::priceMissing, "price_missing"},
                                                            {C::priceMentioned, "price_mentioned"},
                                                            {C::pastDate, "past_date"},
                                                            {C::missingRecipientEmail, "missing_recipient_email"},
                                                            {C::unverifiedClaim, "unverified_claim"},
                                                            {C::attachmentTooBig, "attachment_too_big"},
                                                            {C::attachmentPending, "attachment_pending"},
                                                            {C::drivePermissionPending, "drive_permission_pending"},
                                                            {C::unknown, "unknown"},
                                                        });
    return table;
}

// Strict, although the sender's Kind above all has the same two names and an unknown value
// besides; the two enums are not interchangeable.
const EnumTable<EmailDraftSchedule::Via>& enumTable(EmailDraftSchedule::Via)
{
    using V = EmailDraftSchedule::Via;
    static const auto table = EnumTable<V>::strict({{V::mailbox, "mailbox"}, {V::resend, "resend"}});
    return table;
}

const EnumTable<EmailDraftStatus>& enumTable(EmailDraftStatus)
{
    using S = EmailDraftStatus;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {
                                                            {S::draft, "draft"},
                                                            {S::sending, "sending"},
                                                            {S::scheduled, "scheduled"},
                                                            {S::sent, "sent"},
                                                            {S::failed, "failed"},
                                                            {S::uncertain, "uncertain"},
                                                            {S::unknown, "unknown"},
                                                        });
    return table;
}

const EnumTable<EmailDraftFrom::Kind>& enumTable(EmailDraftFrom::Kind)
{
    using K = EmailDraftFrom::Kind;
    static const auto table = EnumTable<K>::withUnknown(
        K::unknown, {{K::mailbox, "mailbox"}, {K::resend, "resend"}, {K::none, "none"}, {K::unknown, "unknown"}});
    return table;
}

// Only these two states allow changes. An uncertain draft is locked like a sent one, and so is one
// whose status is unknown.
bool isEditable(EmailDraftStatus status)
{
    return status == EmailDraftStatus::draft || status == EmailDraftStatus::failed;
}

// rawCode is filled from the table, so a warning made in the program gets the same kind of id as
// one that was read. Inside the initialisers, code and text mean the parameters, so the order in
// which the members are declared does not matter.
EmailDraftWarning::EmailDraftWarning(Code code, QString text, bool blocking, std::optional<QString> excerpt)
    : code(code)
    , rawCode(QString::fromLatin1(wireText(code)))
    , text(std::move(text))
    , blocking(blocking)
    , excerpt(std::move(excerpt))
{
}

// Joins the code and the text, so two warnings with one code and different texts stay apart. The
// blocking flag and the excerpt do not count: warnings that differ only there share an id.
QString EmailDraftWarning::id() const { return rawCode + u'|' + text; }

// Tests whether a name is present, not whether it has content: an empty name is returned as it is
// and the address is not tried.
QString EmailDraftRecipient::displayName() const
{
    if (name)
        return *name;
    if (email)
        return *email;
    return {};
}

QString EmailDraftRecipient::initials() const
{
    // The separators suit names and addresses alike: "sales team" and an address starting with
    // "sales.team" both give "ST". Empty parts are skipped, which guarantees that each word has a
    // first character.
    static const QRegularExpression separators(QStringLiteral("[ @.]"));
    const QStringList words = displayName().split(separators, Qt::SkipEmptyParts);
    QString out;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i) {
        const QString& word = words[i];
        // One character: a surrogate pair stays whole.
        const qsizetype length = word.front().isHighSurrogate() && word.size() > 1 ? 2 : 1;
        out += word.left(length).toUpper();
    }
    return out;
}

// Returns one shared default sender, so callers can hold a reference without owning a value.
const EmailDraftFrom& EmailDraftFrom::empty()
{
    static const EmailDraftFrom value{};
    return value;
}

namespace {

// Only tests for blanks and does not trim: a text with content keeps its surrounding white space.
std::optional<QString> nonBlankOrNothing(const std::optional<QString>& text)
{
    if (!text || isBlank(*text))
        return std::nullopt;
    return text;
}

} // namespace

void EmailDraftWidgetData::normalizeSignature()
{
    signature = nonBlankOrNothing(signature);
    signatureFooter = nonBlankOrNothing(signatureFooter);
}

// Keeps what stands before the first spaced em dash: "Reparto vendite — Milano" gives "Reparto
// vendite". Without a dash the whole text is used. Spaces and tabs at both ends are removed.
std::optional<QString> EmailDraftWidgetData::signatureFooterText(const std::optional<QString>& text)
{
    if (!text || isBlank(*text))
        return std::nullopt;
    const QString separator = QStringLiteral(" \u2014 ");
    const qsizetype at = text->indexOf(separator);
    QString head = at < 0 ? *text : text->left(at);
    qsizetype start = 0;
    qsizetype end = head.size();
    const auto isSpaceOrTab = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && isSpaceOrTab(head[start]))
        ++start;
    while (end > start && isSpaceOrTab(head[end - 1]))
        --end;
    head = head.mid(start, end - start);
    // Needed a second time: a text that begins with the separator is not blank, but the part
    // before it is empty.
    if (isBlank(head))
        return std::nullopt;
    return head;
}

// Versions are taken to start at 1: version 3 gives 2, while 1 or anything lower has no
// predecessor.
std::optional<qint64> EmailDraftWidgetData::previousVersion() const
{
    if (version >= 2)
        return version - 1;
    return std::nullopt;
}

std::optional<QString> EmailDraftWidgetData::currentTone() const
{
    // Searched from the end, so the last of several entries with the same number wins. A version
    // without an entry has no tone.
    for (auto it = versions.crbegin(); it != versions.crend(); ++it)
        if (it->version == version)
            return it->tone;
    return std::nullopt;
}

// Compares in a fixed order: another draft id always wins, then the higher version, then the time.
// Version 3 replaces version 2 even with an older updatedAt. With equal versions and times the
// answer is true in both directions, so a repeated copy is accepted.
bool EmailDraftWidgetData::supersedes(const EmailDraftWidgetData& other) const
{
    if (draftId != other.draftId)
        return true;
    if (version != other.version)
        return version > other.version;
    return !(updatedAt < other.updatedAt);
}

EmailDraftWidgetData EmailDraftWidgetData::markedSent(Date at) const
{
    EmailDraftWidgetData copy = *this;
    copy.status = EmailDraftStatus::sent;
    copy.warnings.clear();
    copy.schedule.reset();
    copy.failure.reset();
    // Details of the sending that are already there are kept; only a missing record is built, from
    // the given time and the sender's address.
    if (!copy.sent)
        copy.sent = EmailDraftSent{at, std::nullopt, std::nullopt, from.address};
    // The new time is at least a millisecond after the old one, even if the clock is behind:
    // updatedAt 10.000 s and at 9.500 s give 10.001 s. As supersedes accepts equal times, a mere
    // tie would let the unsent original replace the sent copy.
    const Date earliest = updatedAt.addingSeconds(0.001);
    copy.updatedAt = at < earliest ? earliest : at;
    copy.normalizeSignature();
    return copy;
}

std::optional<EmailDraftWidgetData> EmailDraftWidgetData::fromWidgetData(const QByteArray& dataObjectJson)
{
    // Turns a DecodeError into nothing; an exception of another type still reaches the caller.
    try {
        return decodeJson<EmailDraftWidgetData>(dataObjectJson);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

void EmailDraftAttachment::afterDecode(const DecodedKeys& keys)
{
    // A state sent but unreadable, null included, is an error; only a missing one is ready.
    if (keys.contains("state") && !keys.wasRead("state"))
        state = State::error;
}

void EmailDraftSuggestedTime::afterDecode(const DecodedKeys& keys)
{
    // A suggestion is only worth its time, so there is no substitute for it, unlike in
    // EmailDraftSent below.
    if (!keys.wasRead("at"))
        throw DecodeFailure(QStringLiteral("suggerimento senza ora"), "at");
}

void EmailDraftSent::afterDecode(const DecodedKeys& keys)
{
    // The draft counts as sent even when its time is missing or unreadable; the time of decoding
    // then stands in for it.
    if (!keys.wasRead("at"))
        at = coding::decodeNow();
}

void EmailDraftFrom::afterDecode(const DecodedKeys& keys)
{
    if (!keys.wasRead("kind"))
        kind = Kind::unknown;
    // Falls back to the address, or to an empty text when there is none. A label that was read but
    // is empty is left alone.
    if (!keys.wasRead("label"))
        label = address.value_or(QString());
}

void EmailDraftWidgetData::afterDecode()
{
    // supersedes tells drafts apart by this id. With an empty one, two unrelated drafts would
    // compare as versions of the same one.
    if (draftId.isEmpty())
        throw DecodeFailure(QStringLiteral("bozza senza draftId"), "draftId");
}

namespace {

// Gives nothing for a key that is missing, null, blank or not a text; otherwise the text is kept
// untrimmed.
std::optional<QString> draftSignatureText(const json::object& object, std::string_view key)
{
    const json::value* value = object.if_contains(key);
    if (!value || !value->is_string())
        return std::nullopt;
    const json::string& s = value->get_string();
    const QString text = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    if (isBlank(text))
        return std::nullopt;
    return text;
}

// The signature under "signature" as text or as {"text", "footer": {"text"}},
// and the footer under "signatureFooter". The object form reads strictly: a
// key of the wrong type makes the whole object unreadable.
void readDraftSignature(const json::object& object, EmailDraftWidgetData& draft)
{
    const json::value* signature = object.if_contains("signature");
    if (signature && signature->is_string()) {
        draft.signature = draftSignatureText(object, "signature");
    } else if (signature && signature->is_object()) {
        const json::object& form = signature->get_object();
        // Treats null like a missing key, so null values do not make the object unreadable.
        const auto present = [](const json::value* value) { return value && !value->is_null() ? value : nullptr; };
        const json::value* textValue = present(form.if_contains("text"));
        const json::value* footer = present(form.if_contains("footer"));
        const json::value* footerText =
            footer && footer->is_object() ? present(footer->get_object().if_contains("text")) : nullptr;
        // One wrong type spoils the whole object: for {"text": "Ciao", "footer": 5} the text is
        // not taken either, and the footer is looked for under the top-level key.
        const bool readable = (!textValue || textValue->is_string()) && (!footer || footer->is_object())
            && (!footerText || footerText->is_string());
        if (readable) {
            draft.signature = draftSignatureText(form, "text");
            std::optional<QString> candidateText;
            if (footerText)
                candidateText = QString::fromUtf8(footerText->get_string().data(),
                                                  static_cast<qsizetype>(footerText->get_string().size()));
            // A usable footer inside the object wins, and the early return keeps the top-level key
            // from overwriting it. Only this footer is cut at the dash.
            if (auto candidate = EmailDraftWidgetData::signatureFooterText(candidateText)) {
                draft.signatureFooter = candidate;
                return;
            }
        }
    }
    // Reached for a signature sent as text, for an unreadable object and for an object without a
    // usable footer. It assigns in each of these cases, so an absent key clears the footer.
    draft.signatureFooter = draftSignatureText(object, "signatureFooter");
}

} // namespace

} // namespace models

} // namespace talvo

// ---------------------------------------------------------------- codecs

TALVO_DEFINE_JSON_CODEC(talvo::models::EmailDraftLimits)
TALVO_DEFINE_JSON_CODEC(talvo::models::EmailDraftVersion)
TALVO_DEFINE_JSON_CODEC(talvo::models::EmailDraftWarning)
TALVO_DEFINE_JSON_CODEC(talvo::models::EmailDraftSuggestedTime)
TALVO_DEFINE_JSON_CODEC(talvo::models::EmailDraftSchedule)
TALVO_DEFINE_JSON_CODEC(talvo::models::EmailDraftCanSchedule)
TALVO_DEFINE_JSON_CODEC(talvo::models::EmailDraftSent)
TALVO_DEFINE_JSON_CODEC(talvo::models::EmailDraftFailure)
TALVO_DEFINE_JSON_CODEC(talvo::models::EmailDraftRecipient)
TALVO_DEFINE_JSON_CODEC(talvo::models::EmailDraftFrom)

namespace talvo {

using models::EmailDraftAttachment;
using models::EmailDraftCc;
using models::EmailDraftWidgetData;

// Read by the fields; the writer below is hand-written.
bool JsonCodec<EmailDraftAttachment>::decode(const json::value& v, EmailDraftAttachment& out, const Options&,
                                             DecodeContext& ctx)
{
    return detail::decodeRecord(v, out, ctx);
}

// Hand-written writer: a link says who may open it, null when nobody chose yet; a file carries no
// "permission" key at all.
json::value JsonCodec<EmailDraftAttachment>::encode(const EmailDraftAttachment& value, const Options&,
                                                    EncodeContext& ctx)
{
    json::value encoded = detail::encodeRecord(value, ctx);
    if (value.mode == EmailDraftAttachment::Mode::link)
        return encoded;
    // The members are copied one by one into a new object, which keeps the remaining keys in their
    // order.
    json::value result(json::object_kind);
    for (const auto& member : encoded.get_object())
        if (member.key() != "permission")
            result.get_object().emplace(member.key(), member.value());
    return result;
}

// Hand-written reader: a copy recipient is a bare address text or an object.
bool JsonCodec<EmailDraftCc>::decode(const json::value& v, EmailDraftCc& out, const Options&, DecodeContext& ctx)
{
    if (v.is_string()) {
        // A bare text fills only the address; the second member stays absent.
        out = EmailDraftCc{QString::fromUtf8(v.get_string().data(), static_cast<qsizetype>(v.get_string().size())),
                           std::nullopt};
        return true;
    }
    return detail::decodeRecord(v, out, ctx);
}

// Writes the object form in each case, so a recipient that was read from a bare text does not go
// back out as one.
json::value JsonCodec<EmailDraftCc>::encode(const EmailDraftCc& value, const Options&, EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

// Hand-written reader around the fields: the signature arrives as a text or as an object with its footer.
bool JsonCodec<EmailDraftWidgetData>::decode(const json::value& v, EmailDraftWidgetData& out, const Options&,
                                             DecodeContext& ctx)
{
    // Filled apart from out, so an exception on the way leaves the caller's draft untouched.
    EmailDraftWidgetData draft;
    detail::decodeRecord(v, draft, ctx);
    // Must come after the fields, because it sets the signature footer on each of its paths and
    // its result has to be the last word.
    models::readDraftSignature(v.get_object(), draft);
    out = std::move(draft);
    return true;
}

json::value JsonCodec<EmailDraftWidgetData>::encode(const EmailDraftWidgetData& value, const Options&,
                                                    EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo
