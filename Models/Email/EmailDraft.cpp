#include "Models/Email/EmailDraft.h"

#include "Models/Cards/CardReading.h"
#include "Models/Chat/ChatWidget.h"
#include "Models/Email/DraftReading.h"
#include "Support/Coding/DecodeSources.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace talvo {

namespace models {

namespace draftreading {

namespace {

std::optional<Date> draftDateFromMillis(double millis)
{
    if (!std::isfinite(millis))
        return std::nullopt;
    // The widest range that integer milliseconds can write back.
    constexpr double limit = 9.2e18;
    if (millis > limit || millis < -limit)
        return std::nullopt;
    return Date::fromMilliseconds(millis);
}

} // namespace

std::optional<Date> readDraftDate(const json::value* value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number())
        return draftDateFromMillis(value->to_number<double>());
    if (!value->is_string())
        return std::nullopt;
    const json::string& raw = value->get_string();
    const QString text = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    if (text.isEmpty())
        return std::nullopt;
    // A number as text, read whole: no blank on either side.
    if (!text.front().isSpace() && !text.back().isSpace()) {
        bool ok = false;
        const double millis = QLocale::c().toDouble(text, &ok);
        if (ok)
            return draftDateFromMillis(millis);
    }
    static const QRegularExpression internetDateTime(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"),
        QRegularExpression::CaseInsensitiveOption);
    if (!internetDateTime.match(text).hasMatch())
        return std::nullopt;
    return Date::fromIso8601(text);
}

std::optional<qint64> readDraftInteger(const json::value* value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    if (value->is_double())
        return checkedInteger<qint64>(value->get_double());
    // Whole numbers beyond the signed 64-bit range have no reading.
    boost::system::error_code error;
    const auto whole = value->to_number<std::int64_t>(error);
    if (error)
        return std::nullopt;
    return whole;
}

std::optional<QString> draftOptionalText(const json::object& object, std::string_view key)
{
    auto read = cardreading::text(object, key);
    if (!read || read->trimmed().isEmpty())
        return std::nullopt;
    return read;
}

void putDraftOptional(json::object& out, std::string_view key, const std::optional<QString>& value)
{
    if (value)
        out[key] = coding::encodeString(*value);
}

json::value draftMillis(Date date)
{
    if (auto millis = roundedInteger<qint64>(date.milliseconds()))
        return *millis;
    return date.milliseconds() < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

} // namespace draftreading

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

const EnumTable<EmailDraftAttachment::Mode>& enumTable(EmailDraftAttachment::Mode)
{
    using M = EmailDraftAttachment::Mode;
    static const auto table = EnumTable<M>::withFallback(M::file, {{M::file, "file"}, {M::link, "link"}});
    return table;
}

const EnumTable<EmailDraftAttachment::Permission>& enumTable(EmailDraftAttachment::Permission)
{
    using P = EmailDraftAttachment::Permission;
    static const auto table = EnumTable<P>::strict({{P::user, "user"}, {P::anyone, "anyone"}, {P::none, "none"}});
    return table;
}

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

bool isEditable(EmailDraftStatus status)
{
    return status == EmailDraftStatus::draft || status == EmailDraftStatus::failed;
}

EmailDraftWarning::EmailDraftWarning(Code code, QString text, bool blocking, std::optional<QString> excerpt)
    : code(code)
    , rawCode(QString::fromLatin1(wireText(code)))
    , text(std::move(text))
    , blocking(blocking)
    , excerpt(std::move(excerpt))
{
}

QString EmailDraftWarning::id() const { return rawCode + u'|' + text; }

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

const EmailDraftFrom& EmailDraftFrom::empty()
{
    static const EmailDraftFrom value{};
    return value;
}

namespace {

bool isBlankDraftText(const QString& text) { return text.trimmed().isEmpty(); }

std::optional<QString> nonBlankOrNothing(const std::optional<QString>& text)
{
    if (!text || isBlankDraftText(*text))
        return std::nullopt;
    return text;
}

} // namespace

void EmailDraftWidgetData::normalizeSignature()
{
    signature = nonBlankOrNothing(signature);
    signatureFooter = nonBlankOrNothing(signatureFooter);
}

std::optional<QString> EmailDraftWidgetData::signatureFooterText(const std::optional<QString>& text)
{
    if (!text || isBlankDraftText(*text))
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
    if (isBlankDraftText(head))
        return std::nullopt;
    return head;
}

std::optional<qint64> EmailDraftWidgetData::previousVersion() const
{
    if (version >= 2)
        return version - 1;
    return std::nullopt;
}

std::optional<QString> EmailDraftWidgetData::currentTone() const
{
    for (auto it = versions.crbegin(); it != versions.crend(); ++it)
        if (it->version == version)
            return it->tone;
    return std::nullopt;
}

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
    if (!copy.sent)
        copy.sent = EmailDraftSent{at, std::nullopt, std::nullopt, from.address};
    const Date earliest = updatedAt.addingSeconds(0.001);
    copy.updatedAt = at < earliest ? earliest : at;
    copy.normalizeSignature();
    return copy;
}

std::optional<EmailDraftWidgetData> EmailDraftWidgetData::fromWidgetData(const QByteArray& dataObjectJson)
{
    try {
        return decodeJson<EmailDraftWidgetData>(dataObjectJson);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

std::optional<EmailDraftWidgetData> EmailDraftWidgetData::fromWidget(const ChatWidget& widget)
{
    if (widget.type != ChatWidgetType::emailDraft)
        return std::nullopt;
    return fromWidgetData(widget.payloadJson());
}

} // namespace models

// ---------------------------------------------------------------- codecs

using namespace models;
using namespace models::cardreading;
using namespace models::draftreading;

namespace {

json::value draftText(const QString& value) { return coding::encodeString(value); }

template <class E>
json::value draftWire(E value)
{
    return json::string(wireText(value));
}

template <class E>
E draftEnumOr(const json::object& object, std::string_view key, E fallback)
{
    auto read = text(object, key);
    if (!read)
        return fallback;
    return enumTable(fallback).find(read->toStdString()).value_or(fallback);
}

// A record of the draft that falls back as a whole when it cannot be read.
template <class T>
json::value encodeDraftPart(const T& value)
{
    EncodeContext ctx;
    return JsonCodec<T>::encode(value, Options{}, ctx);
}

template <class T>
json::array encodeDraftList(const QList<T>& values)
{
    json::array out;
    for (const T& value : values)
        out.push_back(encodeDraftPart(value));
    return out;
}

} // namespace

bool JsonCodec<EmailDraftAttachment>::decode(const json::value& v, EmailDraftAttachment& out, const Options&,
                                             DecodeContext& ctx)
{
    using A = EmailDraftAttachment;
    const json::object& object = objectOf(v, ctx);
    A value;
    auto id = text(object, "id");
    if (!id) {
        KeyGuard guard(ctx.path, "id");
        ctx.missing();
    }
    value.id = *id;
    value.source = draftEnumOr(object, "source", A::Source::unknown);
    value.fileName = text(object, "fileName").value_or(QString());
    value.size = readDraftInteger(valueAt(object, "size")).value_or(0);
    value.contentType = text(object, "contentType").value_or(QStringLiteral("application/octet-stream"));
    value.r2Key = draftOptionalText(object, "r2Key");
    value.driveFileId = draftOptionalText(object, "driveFileId");
    value.webViewLink = draftOptionalText(object, "webViewLink");
    value.mode = text(object, "mode") == QStringLiteral("link") ? A::Mode::link : A::Mode::file;
    if (auto permission = text(object, "permission"))
        value.permission = enumTable(A::Permission{}).find(permission->toStdString());
    // A missing state is ready; a present one that is no case, null included, is an error.
    if (const json::value* state = object.if_contains("state")) {
        const auto read =
            state->is_string() ? std::optional<QString>(QString::fromUtf8(state->get_string().c_str())) : std::nullopt;
        value.state =
            read ? enumTable(A::State{}).find(read->toStdString()).value_or(A::State::error) : A::State::error;
    }
    out = std::move(value);
    return true;
}

json::value JsonCodec<EmailDraftAttachment>::encode(const EmailDraftAttachment& value, const Options&, EncodeContext&)
{
    json::object out;
    out["id"] = draftText(value.id);
    out["source"] = draftWire(value.source);
    out["fileName"] = draftText(value.fileName);
    out["size"] = value.size;
    out["contentType"] = draftText(value.contentType);
    putDraftOptional(out, "r2Key", value.r2Key);
    putDraftOptional(out, "driveFileId", value.driveFileId);
    putDraftOptional(out, "webViewLink", value.webViewLink);
    out["mode"] = draftWire(value.mode);
    // A link says who may open it, null when nobody chose yet; a file never does.
    if (value.mode == EmailDraftAttachment::Mode::link)
        out["permission"] = value.permission ? draftWire(*value.permission) : json::value(nullptr);
    out["state"] = draftWire(value.state);
    return out;
}

bool JsonCodec<EmailDraftLimits>::decode(const json::value& v, EmailDraftLimits& out, const Options&,
                                         DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    EmailDraftLimits limits;
    limits.maxTotalBytes = readDraftInteger(valueAt(object, "maxTotalBytes")).value_or(limits.maxTotalBytes);
    limits.maxFiles = readDraftInteger(valueAt(object, "maxFiles")).value_or(limits.maxFiles);
    limits.maxFileBytes = readDraftInteger(valueAt(object, "maxFileBytes"));
    out = limits;
    return true;
}

json::value JsonCodec<EmailDraftLimits>::encode(const EmailDraftLimits& value, const Options&, EncodeContext&)
{
    json::object out;
    out["maxTotalBytes"] = value.maxTotalBytes;
    out["maxFiles"] = value.maxFiles;
    if (value.maxFileBytes)
        out["maxFileBytes"] = *value.maxFileBytes;
    return out;
}

bool JsonCodec<EmailDraftVersion>::decode(const json::value& v, EmailDraftVersion& out, const Options&,
                                          DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    EmailDraftVersion value;
    auto number = integer(object, "version");
    const json::value* raw = valueAt(object, "version");
    if (!number || !raw || raw->is_double()) {
        KeyGuard guard(ctx.path, "version");
        if (!raw)
            ctx.missing();
        ctx.wrongType("un intero", *raw);
    }
    value.version = *number;
    value.createdAt = readDraftDate(valueAt(object, "createdAt"));
    value.by = draftEnumOr(object, "by", EmailDraftVersion::Author::unknown);
    value.tone = draftOptionalText(object, "tone");
    value.instruction = draftOptionalText(object, "instruction");
    out = std::move(value);
    return true;
}

json::value JsonCodec<EmailDraftVersion>::encode(const EmailDraftVersion& value, const Options&, EncodeContext&)
{
    json::object out;
    out["version"] = value.version;
    if (value.createdAt)
        out["createdAt"] = draftMillis(*value.createdAt);
    out["by"] = draftWire(value.by);
    putDraftOptional(out, "tone", value.tone);
    putDraftOptional(out, "instruction", value.instruction);
    return out;
}

bool JsonCodec<EmailDraftWarning>::decode(const json::value& v, EmailDraftWarning& out, const Options&,
                                          DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    EmailDraftWarning value;
    value.rawCode = text(object, "code").value_or(QStringLiteral("unknown"));
    value.code = enumTable(EmailDraftWarning::Code{})
                     .find(value.rawCode.toStdString())
                     .value_or(EmailDraftWarning::Code::unknown);
    value.text = text(object, "text").value_or(QString());
    value.blocking = boolean(object, "blocking").value_or(false);
    value.excerpt = draftOptionalText(object, "excerpt");
    out = std::move(value);
    return true;
}

json::value JsonCodec<EmailDraftWarning>::encode(const EmailDraftWarning& value, const Options&, EncodeContext&)
{
    json::object out;
    out["code"] = draftText(value.rawCode);
    out["text"] = draftText(value.text);
    out["blocking"] = value.blocking;
    putDraftOptional(out, "excerpt", value.excerpt);
    return out;
}

bool JsonCodec<EmailDraftSuggestedTime>::decode(const json::value& v, EmailDraftSuggestedTime& out, const Options&,
                                                DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    auto at = readDraftDate(valueAt(object, "at"));
    if (!at)
        ctx.failed(DecodeError::Kind::custom, DecodeFailure(QStringLiteral("suggerimento senza ora"), "at"));
    out = EmailDraftSuggestedTime{*at, text(object, "reason").value_or(QString())};
    return true;
}

json::value JsonCodec<EmailDraftSuggestedTime>::encode(const EmailDraftSuggestedTime& value, const Options&,
                                                       EncodeContext&)
{
    json::object out;
    out["at"] = draftMillis(value.at);
    out["reason"] = draftText(value.reason);
    return out;
}

bool JsonCodec<EmailDraftSchedule>::decode(const json::value& v, EmailDraftSchedule& out, const Options&,
                                           DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    EmailDraftSchedule value;
    value.at = readDraftDate(valueAt(object, "at"));
    value.via = text(object, "via") == QStringLiteral("mailbox") ? EmailDraftSchedule::Via::mailbox
                                                                 : EmailDraftSchedule::Via::resend;
    value.suggested = lenientRecord<EmailDraftSuggestedTime>(object, "suggested", ctx);
    out = std::move(value);
    return true;
}

json::value JsonCodec<EmailDraftSchedule>::encode(const EmailDraftSchedule& value, const Options&, EncodeContext&)
{
    json::object out;
    if (value.at)
        out["at"] = draftMillis(*value.at);
    out["via"] = draftWire(value.via);
    if (value.suggested)
        out["suggested"] = encodeDraftPart(*value.suggested);
    return out;
}

bool JsonCodec<EmailDraftCanSchedule>::decode(const json::value& v, EmailDraftCanSchedule& out, const Options&,
                                              DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    out = EmailDraftCanSchedule{boolean(object, "mailbox").value_or(false), boolean(object, "resend").value_or(false)};
    return true;
}

json::value JsonCodec<EmailDraftCanSchedule>::encode(const EmailDraftCanSchedule& value, const Options&, EncodeContext&)
{
    json::object out;
    out["mailbox"] = value.mailbox;
    out["resend"] = value.resend;
    return out;
}

bool JsonCodec<EmailDraftSent>::decode(const json::value& v, EmailDraftSent& out, const Options&, DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    EmailDraftSent value;
    auto at = readDraftDate(valueAt(object, "at"));
    value.at = at ? *at : coding::decodeNow();
    value.interactionId = draftOptionalText(object, "interactionId");
    value.outreachEmailId = draftOptionalText(object, "outreachEmailId");
    value.from = draftOptionalText(object, "from");
    out = std::move(value);
    return true;
}

json::value JsonCodec<EmailDraftSent>::encode(const EmailDraftSent& value, const Options&, EncodeContext&)
{
    json::object out;
    out["at"] = draftMillis(value.at);
    putDraftOptional(out, "interactionId", value.interactionId);
    putDraftOptional(out, "outreachEmailId", value.outreachEmailId);
    putDraftOptional(out, "from", value.from);
    return out;
}

bool JsonCodec<EmailDraftFailure>::decode(const json::value& v, EmailDraftFailure& out, const Options&,
                                          DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    out = EmailDraftFailure{text(object, "code").value_or(QStringLiteral("unknown")),
                            text(object, "message").value_or(QString())};
    return true;
}

json::value JsonCodec<EmailDraftFailure>::encode(const EmailDraftFailure& value, const Options&, EncodeContext&)
{
    json::object out;
    out["code"] = draftText(value.code);
    out["message"] = draftText(value.message);
    return out;
}

bool JsonCodec<EmailDraftRecipient>::decode(const json::value& v, EmailDraftRecipient& out, const Options&,
                                            DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    out = EmailDraftRecipient{text(object, "contactId").value_or(QString()), draftOptionalText(object, "name"),
                              draftOptionalText(object, "email")};
    return true;
}

json::value JsonCodec<EmailDraftRecipient>::encode(const EmailDraftRecipient& value, const Options&, EncodeContext&)
{
    json::object out;
    out["contactId"] = draftText(value.contactId);
    putDraftOptional(out, "name", value.name);
    putDraftOptional(out, "email", value.email);
    return out;
}

bool JsonCodec<EmailDraftCc>::decode(const json::value& v, EmailDraftCc& out, const Options&, DecodeContext& ctx)
{
    if (v.is_string()) {
        out = EmailDraftCc{QString::fromUtf8(v.get_string().data(), static_cast<qsizetype>(v.get_string().size())),
                           std::nullopt};
        return true;
    }
    const json::object& object = objectOf(v, ctx);
    auto email = text(object, "email");
    if (!email) {
        KeyGuard guard(ctx.path, "email");
        ctx.missing();
    }
    out = EmailDraftCc{*email, draftOptionalText(object, "name")};
    return true;
}

json::value JsonCodec<EmailDraftCc>::encode(const EmailDraftCc& value, const Options&, EncodeContext&)
{
    json::object out;
    out["email"] = draftText(value.email);
    putDraftOptional(out, "name", value.name);
    return out;
}

bool JsonCodec<EmailDraftFrom>::decode(const json::value& v, EmailDraftFrom& out, const Options&, DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    EmailDraftFrom value;
    value.kind = draftEnumOr(object, "kind", EmailDraftFrom::Kind::unknown);
    value.mailboxId = draftOptionalText(object, "mailboxId");
    value.address = draftOptionalText(object, "address");
    value.label = draftOptionalText(object, "label").value_or(value.address.value_or(QString()));
    out = std::move(value);
    return true;
}

json::value JsonCodec<EmailDraftFrom>::encode(const EmailDraftFrom& value, const Options&, EncodeContext&)
{
    json::object out;
    out["kind"] = draftWire(value.kind);
    putDraftOptional(out, "mailboxId", value.mailboxId);
    putDraftOptional(out, "address", value.address);
    out["label"] = draftText(value.label);
    return out;
}

namespace {

// The signature under "signature" as text or as {"text", "footer": {"text"}},
// and the footer under "signatureFooter". The object form reads strictly: a
// key of the wrong type makes the whole object unreadable.
void readDraftSignature(const json::object& object, EmailDraftWidgetData& draft)
{
    const json::value* signature = valueAt(object, "signature");
    if (signature && signature->is_string()) {
        draft.signature = draftOptionalText(object, "signature");
    } else if (signature && signature->is_object()) {
        const json::object& form = signature->get_object();
        const json::value* textValue = valueAt(form, "text");
        const json::value* footer = valueAt(form, "footer");
        const json::value* footerText = footer && footer->is_object() ? valueAt(footer->get_object(), "text") : nullptr;
        const bool readable = (!textValue || textValue->is_string()) && (!footer || footer->is_object())
            && (!footerText || footerText->is_string());
        if (readable) {
            draft.signature = draftOptionalText(form, "text");
            std::optional<QString> candidateText;
            if (footerText)
                candidateText = text(footer->get_object(), "text");
            if (auto candidate = EmailDraftWidgetData::signatureFooterText(candidateText)) {
                draft.signatureFooter = candidate;
                return;
            }
        }
    }
    draft.signatureFooter = draftOptionalText(object, "signatureFooter");
}

} // namespace

bool JsonCodec<EmailDraftWidgetData>::decode(const json::value& v, EmailDraftWidgetData& out, const Options&,
                                             DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    EmailDraftWidgetData draft;
    draft.draftId = text(object, "draftId").value_or(QString());
    if (draft.draftId.isEmpty())
        ctx.failed(DecodeError::Kind::custom, DecodeFailure(QStringLiteral("bozza senza draftId"), "draftId"));
    draft.version = readDraftInteger(valueAt(object, "version")).value_or(1);
    draft.versions = lossyList<EmailDraftVersion>(object, "versions", ctx);
    draft.cc = lossyList<EmailDraftCc>(object, "cc", ctx);
    draft.warnings = lossyList<EmailDraftWarning>(object, "warnings", ctx);
    draft.attachments = lossyList<EmailDraftAttachment>(object, "attachments", ctx);
    draft.status = draftEnumOr(object, "status", EmailDraftStatus::unknown);
    draft.to = lenientRecord<EmailDraftRecipient>(object, "to", ctx).value_or(EmailDraftRecipient{});
    draft.from = lenientRecord<EmailDraftFrom>(object, "from", ctx).value_or(EmailDraftFrom::empty());
    draft.limits = lenientRecord<EmailDraftLimits>(object, "limits", ctx).value_or(EmailDraftLimits{});
    draft.canSchedule =
        lenientRecord<EmailDraftCanSchedule>(object, "canSchedule", ctx).value_or(EmailDraftCanSchedule{});
    draft.subject = text(object, "subject").value_or(QString());
    draft.body = text(object, "body").value_or(QString());
    draft.dealId = draftOptionalText(object, "dealId");
    draft.dealTitle = draftOptionalText(object, "dealTitle");
    draft.todoId = draftOptionalText(object, "todoId");
    draft.chatId = draftOptionalText(object, "chatId");
    draft.schedule = lenientRecord<EmailDraftSchedule>(object, "schedule", ctx);
    draft.sent = lenientRecord<EmailDraftSent>(object, "sent", ctx);
    draft.failure = lenientRecord<EmailDraftFailure>(object, "failure", ctx);
    draft.updatedAt = readDraftDate(valueAt(object, "updatedAt")).value_or(Date{});
    readDraftSignature(object, draft);
    out = std::move(draft);
    return true;
}

json::value JsonCodec<EmailDraftWidgetData>::encode(const EmailDraftWidgetData& value, const Options&, EncodeContext&)
{
    json::object out;
    out["draftId"] = draftText(value.draftId);
    out["version"] = value.version;
    out["versions"] = encodeDraftList(value.versions);
    out["status"] = draftWire(value.status);
    out["to"] = encodeDraftPart(value.to);
    out["cc"] = encodeDraftList(value.cc);
    out["from"] = encodeDraftPart(value.from);
    out["subject"] = draftText(value.subject);
    out["body"] = draftText(value.body);
    putDraftOptional(out, "dealId", value.dealId);
    putDraftOptional(out, "dealTitle", value.dealTitle);
    putDraftOptional(out, "todoId", value.todoId);
    putDraftOptional(out, "chatId", value.chatId);
    out["warnings"] = encodeDraftList(value.warnings);
    out["attachments"] = encodeDraftList(value.attachments);
    out["limits"] = encodeDraftPart(value.limits);
    if (value.schedule)
        out["schedule"] = encodeDraftPart(*value.schedule);
    out["canSchedule"] = encodeDraftPart(value.canSchedule);
    if (value.sent)
        out["sent"] = encodeDraftPart(*value.sent);
    if (value.failure)
        out["failure"] = encodeDraftPart(*value.failure);
    out["updatedAt"] = draftMillis(value.updatedAt);
    putDraftOptional(out, "signature", value.signature);
    putDraftOptional(out, "signatureFooter", value.signatureFooter);
    return out;
}

} // namespace talvo
