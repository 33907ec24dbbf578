#include "Models/Email/EmailSignature.h"

#include "Models/Cards/CardReading.h"
#include "Models/Email/DraftReading.h"
#include "Models/Email/EmailBody.h"
#include "Support/Coding/Json.h"

namespace talvo {

namespace models {

const EnumTable<EmailSignatureChoice>& enumTable(EmailSignatureChoice)
{
    using C = EmailSignatureChoice;
    static const auto table = EnumTable<C>::withFallback(
        C::auto_, {{C::auto_, "auto"}, {C::card, "card"}, {C::gmail, "gmail"}, {C::custom, "custom"}});
    return table;
}

const EnumTable<EmailSignatureSource>& enumTable(EmailSignatureSource)
{
    using S = EmailSignatureSource;
    static const auto table = EnumTable<S>::withUnknown(
        S::unknown,
        {{S::custom, "custom"}, {S::gmail, "gmail"}, {S::card, "card"}, {S::none, "none"}, {S::unknown, "unknown"}});
    return table;
}

namespace {

// Trimmed of whitespace and line breaks at both ends, as the service trims.
QString signatureTrimmed(const QString& text) { return text.trimmed(); }

QString signatureTrimSpacesAndTabs(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// The plain form wins over the HTML form.
std::optional<QString> signaturePlainText(const std::optional<QString>& text, const std::optional<QString>& html)
{
    if (text) {
        const QString trimmed = signatureTrimmed(*text);
        if (!trimmed.isEmpty())
            return trimmed;
    }
    if (html) {
        const QString converted = EmailSignatureText::plainText(*html);
        if (!converted.isEmpty())
            return converted;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> EmailSignatureFooter::plainText() const
{
    const QString converted = EmailSignatureText::plainText(html);
    if (!converted.isEmpty())
        return converted;
    const QString trimmed = signatureTrimmed(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    const qsizetype address = trimmed.indexOf(QStringLiteral(" \u2014 http"));
    if (address < 0)
        return trimmed;
    return signatureTrimSpacesAndTabs(trimmed.left(address));
}

std::optional<QString> EmailSignature::plainText() const { return signaturePlainText(text, html); }

std::optional<QString> EmailSignatureOption::plainText() const { return signaturePlainText(text, html); }

std::optional<EmailSignatureOption> EmailSignatureOptions::option(EmailSignatureChoice choice) const
{
    switch (choice) {
    case EmailSignatureChoice::card:
        return card;
    case EmailSignatureChoice::gmail:
        return gmail;
    case EmailSignatureChoice::custom:
        return custom;
    case EmailSignatureChoice::auto_:
        break;
    }
    return std::nullopt;
}

QList<EmailSignatureMailbox> EmailSignatureSettings::overriddenMailboxes() const
{
    QList<EmailSignatureMailbox> out;
    for (const EmailSignatureMailbox& mailbox : mailboxes)
        if (mailbox.overrideHtml)
            out.append(mailbox);
    return out;
}

EmailSignatureUpdateBody::EmailSignatureUpdateBody(EmailSignatureChoice source) : source_(source) {}

EmailSignatureUpdateBody::EmailSignatureUpdateBody(EmailSignatureChoice source, std::optional<QString> customText)
    : source_(source), customText_(std::move(customText)), includeCustom_(true)
{
}

} // namespace models

// ---------------------------------------------------------------- codecs

using namespace models;
using namespace models::cardreading;
using namespace models::draftreading;

namespace {

template <class E>
E signatureEnumOr(const json::object& object, std::string_view key, E fallback)
{
    auto read = text(object, key);
    if (!read)
        return fallback;
    return enumTable(fallback).find(read->toStdString()).value_or(fallback);
}

template <class E>
json::value signatureWire(E value)
{
    return json::string(wireText(value));
}

template <class T>
json::value encodeSignaturePart(const T& value)
{
    EncodeContext ctx;
    return JsonCodec<T>::encode(value, Options{}, ctx);
}

// A nested record that is missing or not an object reads as `fallback`.
template <class T>
T signaturePartOr(const json::object& object, std::string_view key, DecodeContext& ctx, T fallback)
{
    const json::value* value = valueAt(object, key);
    if (!value || !value->is_object())
        return fallback;
    return lenientRecord<T>(object, key, ctx).value_or(std::move(fallback));
}

} // namespace

bool JsonCodec<EmailSignatureFooter>::decode(const json::value& v, EmailSignatureFooter& out, const Options&,
                                             DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    out = EmailSignatureFooter{text(object, "html").value_or(QString()), text(object, "text").value_or(QString())};
    return true;
}

json::value JsonCodec<EmailSignatureFooter>::encode(const EmailSignatureFooter& value, const Options&, EncodeContext&)
{
    json::object out;
    out["html"] = coding::encodeString(value.html);
    out["text"] = coding::encodeString(value.text);
    return out;
}

bool JsonCodec<EmailSignature>::decode(const json::value& v, EmailSignature& out, const Options&, DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    EmailSignature value;
    value.html = draftOptionalText(object, "html");
    value.text = draftOptionalText(object, "text");
    value.source = signatureEnumOr(object, "source", EmailSignatureSource::unknown);
    value.chosenSource = signatureEnumOr(object, "chosenSource", EmailSignatureChoice::auto_);
    value.mailboxOverride = boolean(object, "mailboxOverride").value_or(false);
    value.footer = signaturePartOr(object, "footer", ctx, EmailSignatureFooter{});
    out = std::move(value);
    return true;
}

json::value JsonCodec<EmailSignature>::encode(const EmailSignature& value, const Options&, EncodeContext&)
{
    json::object out;
    putDraftOptional(out, "html", value.html);
    putDraftOptional(out, "text", value.text);
    out["source"] = signatureWire(value.source);
    out["chosenSource"] = signatureWire(value.chosenSource);
    out["mailboxOverride"] = value.mailboxOverride;
    out["footer"] = encodeSignaturePart(value.footer);
    return out;
}

bool JsonCodec<EmailSignatureOption>::decode(const json::value& v, EmailSignatureOption& out, const Options&,
                                             DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    out = EmailSignatureOption{signatureEnumOr(object, "source", EmailSignatureChoice::auto_),
                               boolean(object, "available").value_or(false), draftOptionalText(object, "html"),
                               draftOptionalText(object, "text")};
    return true;
}

json::value JsonCodec<EmailSignatureOption>::encode(const EmailSignatureOption& value, const Options&, EncodeContext&)
{
    json::object out;
    out["source"] = signatureWire(value.source);
    out["available"] = value.available;
    putDraftOptional(out, "html", value.html);
    putDraftOptional(out, "text", value.text);
    return out;
}

bool JsonCodec<EmailSignatureOptions>::decode(const json::value& v, EmailSignatureOptions& out, const Options&,
                                              DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    const EmailSignatureOptions defaults;
    out = EmailSignatureOptions{signaturePartOr(object, "card", ctx, defaults.card),
                                signaturePartOr(object, "gmail", ctx, defaults.gmail),
                                signaturePartOr(object, "custom", ctx, defaults.custom)};
    return true;
}

json::value JsonCodec<EmailSignatureOptions>::encode(const EmailSignatureOptions& value, const Options&, EncodeContext&)
{
    json::object out;
    out["card"] = encodeSignaturePart(value.card);
    out["gmail"] = encodeSignaturePart(value.gmail);
    out["custom"] = encodeSignaturePart(value.custom);
    return out;
}

bool JsonCodec<EmailSignatureMailbox>::decode(const json::value& v, EmailSignatureMailbox& out, const Options&,
                                              DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    auto id = text(object, "id");
    if (!id) {
        KeyGuard guard(ctx.path, "id");
        ctx.missing();
    }
    out =
        EmailSignatureMailbox{*id, text(object, "emailAddress").value_or(QString()),
                              text(object, "provider").value_or(QString()), draftOptionalText(object, "overrideHtml")};
    return true;
}

json::value JsonCodec<EmailSignatureMailbox>::encode(const EmailSignatureMailbox& value, const Options&, EncodeContext&)
{
    json::object out;
    out["id"] = coding::encodeString(value.id);
    out["emailAddress"] = coding::encodeString(value.emailAddress);
    out["provider"] = coding::encodeString(value.provider);
    putDraftOptional(out, "overrideHtml", value.overrideHtml);
    return out;
}

bool JsonCodec<EmailSignatureSettings>::decode(const json::value& v, EmailSignatureSettings& out, const Options&,
                                               DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    EmailSignatureSettings value;
    value.chosenSource = signatureEnumOr(object, "chosenSource", EmailSignatureChoice::auto_);
    value.resolved = signaturePartOr(object, "resolved", ctx, value.resolved);
    value.options = signaturePartOr(object, "options", ctx, EmailSignatureOptions{});
    value.mailboxes = lossyList<EmailSignatureMailbox>(object, "mailboxes", ctx);
    value.footer = signaturePartOr(object, "footer", ctx, EmailSignatureFooter{});
    // A footer without a plain text of its own yields to the resolved signature's.
    if (!value.footer.plainText())
        value.footer = value.resolved.footer;
    out = std::move(value);
    return true;
}

json::value JsonCodec<EmailSignatureSettings>::encode(const EmailSignatureSettings& value, const Options&,
                                                      EncodeContext&)
{
    json::object out;
    out["chosenSource"] = signatureWire(value.chosenSource);
    out["resolved"] = encodeSignaturePart(value.resolved);
    out["options"] = encodeSignaturePart(value.options);
    json::array mailboxes;
    for (const EmailSignatureMailbox& mailbox : value.mailboxes)
        mailboxes.push_back(encodeSignaturePart(mailbox));
    out["mailboxes"] = std::move(mailboxes);
    out["footer"] = encodeSignaturePart(value.footer);
    return out;
}

json::value JsonCodec<EmailSignatureUpdateBody>::encode(const EmailSignatureUpdateBody& value, const Options&,
                                                        EncodeContext&)
{
    json::object out;
    out["source"] = signatureWire(value.source());
    if (!value.includeCustom())
        return out;
    const QString custom = value.customText().value_or(QString()).trimmed();
    if (custom.isEmpty())
        out["customHtml"] = nullptr;
    else
        out["customHtml"] = coding::encodeString(custom);
    return out;
}

} // namespace talvo
