/*
 * Gives the signature types their wire names, their plain-text forms and their JSON codecs.
 * Signatures and options share one rule for choosing between text and HTML, while the footer has
 * its own with the opposite preference. `EmailSignatureSettings::afterDecode` relies on the
 * footer's rule to decide whether the resolved signature's footer must stand in. The update body
 * is encoded by hand, because leaving the custom text out and sending it as null are different
 * messages.
 */
#include "Models/Email/EmailSignature.h"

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

// Unlike `trimmed()`, this leaves line breaks at the ends in place.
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
    // A text of blanks only does not count as present, so the HTML form still gets its turn.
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

// HTML comes first here, the reverse of `signaturePlainText`.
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

// The option is returned even when its `available` is false; callers that care must test that
// themselves.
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

// Leaves `includeCustom_` false, so the encoded body has no "customHtml" key at all, even when the
// source is `custom`.
EmailSignatureUpdateBody::EmailSignatureUpdateBody(EmailSignatureChoice source) : source_(source) {}

// Sets `includeCustom_` whatever the source is, so passing no text still sends "customHtml" as
// null.
EmailSignatureUpdateBody::EmailSignatureUpdateBody(EmailSignatureChoice source, std::optional<QString> customText)
    : source_(source), customText_(std::move(customText)), includeCustom_(true)
{
}

// Needs `footer` and `resolved` to be filled in already. The footer is replaced as a whole, HTML
// and text together, and still has no plain text if the resolved one has none either.
void EmailSignatureSettings::afterDecode()
{
    if (!footer.plainText())
        footer = resolved.footer;
}

} // namespace models

} // namespace talvo

// ---------------------------------------------------------------- codecs

TALVO_DEFINE_JSON_CODEC(talvo::models::EmailSignatureFooter)
TALVO_DEFINE_JSON_CODEC(talvo::models::EmailSignature)
TALVO_DEFINE_JSON_CODEC(talvo::models::EmailSignatureOption)
TALVO_DEFINE_JSON_CODEC(talvo::models::EmailSignatureOptions)
TALVO_DEFINE_JSON_CODEC(talvo::models::EmailSignatureMailbox)
TALVO_DEFINE_JSON_CODEC(talvo::models::EmailSignatureSettings)

namespace talvo {

using models::EmailSignatureUpdateBody;

// Hand-written: a body to send only, whose custom text goes out (as null when blank) only when chosen.
json::value JsonCodec<EmailSignatureUpdateBody>::encode(const EmailSignatureUpdateBody& value, const Options&,
                                                        EncodeContext&)
{
    json::object out;
    out["source"] = json::string(wireText(value.source()));
    if (!value.includeCustom())
        return out;
    // Absent text and text of blanks both become an empty string here, so both are sent as null.
    const QString custom = value.customText().value_or(QString()).trimmed();
    if (custom.isEmpty())
        out["customHtml"] = nullptr;
    else
        out["customHtml"] = coding::encodeString(custom);
    return out;
}

} // namespace talvo
