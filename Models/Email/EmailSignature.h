#pragma once

// The user's e-mail signature as the CRM service resolves and stores it: the
// chosen source, the resolved signature with its footer, the selectable
// sources and the mailboxes with their own overrides. Decoding is lenient:
// only a payload that is not an object fails, and a mailbox without an id.
// Plain values, safe on any thread.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// The user's choice; "auto" lets the service pick. Anything unreadable is `auto_`.
// Raw values and the list of all cases come from the table (Support/Coding/WireText.h).
enum class EmailSignatureChoice { auto_, card, gmail, custom }; // "auto" is a keyword

const EnumTable<EmailSignatureChoice>& enumTable(EmailSignatureChoice);

// The source the service actually used. Anything unreadable is `unknown`.
enum class EmailSignatureSource { custom, gmail, card, none, unknown };

const EnumTable<EmailSignatureSource>& enumTable(EmailSignatureSource);

struct EmailSignatureFooter {
    QString html;
    QString text;

    // The HTML form as text when it gives any; else the plain form trimmed,
    // cut before a trailing " — http…" address; nothing when blank.
    std::optional<QString> plainText() const;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.html, "html", Field::lenient);
        v(r.text, "text", Field::lenient);
    }
    friend bool operator==(const EmailSignatureFooter&, const EmailSignatureFooter&) = default;
};

struct EmailSignature {
    std::optional<QString> html; // blank on the wire reads as absent, otherwise kept untrimmed
    std::optional<QString> text;
    EmailSignatureSource source = EmailSignatureSource::unknown;
    EmailSignatureChoice chosenSource = EmailSignatureChoice::auto_;
    bool mailboxOverride = false;
    EmailSignatureFooter footer;

    // The plain form trimmed when it is not blank, else the HTML form as text; nothing when both give nothing.
    std::optional<QString> plainText() const;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.html, "html", Field::lenient | Field::blankIsAbsent);
        v(r.text, "text", Field::lenient | Field::blankIsAbsent);
        v(r.source, "source", Field::lenient);
        v(r.chosenSource, "chosenSource", Field::lenient);
        v(r.mailboxOverride, "mailboxOverride", Field::lenient);
        v(r.footer, "footer", Field::lenient);
    }
    friend bool operator==(const EmailSignature&, const EmailSignature&) = default;
};

struct EmailSignatureOption {
    EmailSignatureChoice source = EmailSignatureChoice::auto_;
    bool available = false;
    std::optional<QString> html;
    std::optional<QString> text;

    // As `EmailSignature::plainText`.
    std::optional<QString> plainText() const;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.source, "source", Field::lenient);
        v(r.available, "available", Field::lenient);
        v(r.html, "html", Field::lenient | Field::blankIsAbsent);
        v(r.text, "text", Field::lenient | Field::blankIsAbsent);
    }
    friend bool operator==(const EmailSignatureOption&, const EmailSignatureOption&) = default;
};

struct EmailSignatureOptions {
    EmailSignatureOption card{EmailSignatureChoice::card};
    EmailSignatureOption gmail{EmailSignatureChoice::gmail};
    EmailSignatureOption custom{EmailSignatureChoice::custom};

    // The option stored under the choice's name; `auto_` has none.
    std::optional<EmailSignatureOption> option(EmailSignatureChoice choice) const;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.card, "card", Field::lenient);
        v(r.gmail, "gmail", Field::lenient);
        v(r.custom, "custom", Field::lenient);
    }
    friend bool operator==(const EmailSignatureOptions&, const EmailSignatureOptions&) = default;
};

struct EmailSignatureMailbox {
    QString id;
    QString emailAddress;
    QString provider;
    std::optional<QString> overrideHtml;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::required | Field::lenient);
        v(r.emailAddress, "emailAddress", Field::lenient);
        v(r.provider, "provider", Field::lenient);
        v(r.overrideHtml, "overrideHtml", Field::lenient | Field::blankIsAbsent);
    }
    friend bool operator==(const EmailSignatureMailbox&, const EmailSignatureMailbox&) = default;
};

struct EmailSignatureSettings {
    EmailSignatureChoice chosenSource = EmailSignatureChoice::auto_;
    EmailSignature resolved{std::nullopt, std::nullopt, EmailSignatureSource::none};
    EmailSignatureOptions options;
    QList<EmailSignatureMailbox> mailboxes;
    // Without a plain text of its own on the wire, the resolved signature's footer.
    EmailSignatureFooter footer;

    // The mailboxes with an override of their own, in list order.
    QList<EmailSignatureMailbox> overriddenMailboxes() const;
    // A footer without a plain text of its own yields to the resolved signature's.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.chosenSource, "chosenSource", Field::lenient);
        v(r.resolved, "resolved", Field::lenient);
        v(r.options, "options", Field::lenient);
        v(r.mailboxes, "mailboxes", Field::lenient | ListCoding::lossy);
        v(r.footer, "footer", Field::lenient);
    }
    void afterDecode();
    friend bool operator==(const EmailSignatureSettings&, const EmailSignatureSettings&) = default;
};

// The body that changes the choice; only ever encoded.
class EmailSignatureUpdateBody {
public:
    explicit EmailSignatureUpdateBody(EmailSignatureChoice source);
    // Carries the custom signature: trimmed, and null on the wire when blank or absent.
    EmailSignatureUpdateBody(EmailSignatureChoice source, std::optional<QString> customText);

    EmailSignatureChoice source() const { return source_; }
    const std::optional<QString>& customText() const { return customText_; }
    bool includeCustom() const { return includeCustom_; }
    friend bool operator==(const EmailSignatureUpdateBody&, const EmailSignatureUpdateBody&) = default;

private:
    EmailSignatureChoice source_;
    std::optional<QString> customText_;
    bool includeCustom_ = false;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::EmailSignatureFooter)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailSignature)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailSignatureOption)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailSignatureOptions)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailSignatureMailbox)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailSignatureSettings)
// Encoded only: its decoder is declared by the macro and deliberately left undefined.
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailSignatureUpdateBody)
