/*
 * Guesses whether a contact is work or personal by setting one business signal against one kinship
 * signal. classify() looks for business in the company, then the role, then the mail domains, and
 * stops at the first hit; the name alone supplies kinship. Both signals together, or neither, give
 * unsure, and the reason tells the two cases apart. The word tables hold lower-case text, so the
 * helpers bring their input to the matching form before each lookup.
 */
#include "Models/AddressBook/AddressBookClassifier.h"

#include "Models/Common/TextFolding.h"

#include <QSet>

#include <array>

namespace talvo::models::AddressBookClassifier {

namespace {

// Function-local statics: built once, on first use, safely from any thread.
const QSet<QString>& kinshipWords()
{
    // Entries carry no accents, because hasKinshipSignal() folds each token before looking it up
    // here.
    static const QSet<QString> words{
        "mamma",    "babbo",   "zio",     "zia",     "nonno",   "nonna",   "cugino", "cugina",
        "fratello", "sorella", "cognato", "cognata", "suocero", "suocera", "nipote", "moglie",
        "marito",   "figlio",  "figlia",  "mom",     "mum",     "dad",     "uncle",  "aunt",
        "grandma",  "grandpa", "wife",    "husband", "brother", "sister",  "cousin",
    };
    return words;
}

// Count only as the whole name: "Mario Papa" is a surname.
const QSet<QString>& affectionWords()
{
    // The accented "papà" is not listed: hasKinshipSignal() tests for it before folding makes it
    // equal to "papa".
    static const QSet<QString> words{"amore", "tesoro", "papa"};
    return words;
}

// Written as normalizedCompany() leaves a text.
const QSet<QString>& placeholderCompanies()
{
    // An entry with a full stop, apostrophe, comma or double quote could never match, since
    // normalizedCompany() takes those out. "N.A." arrives as "na", while "N/A" keeps its slash,
    // hence both spellings.
    static const QSet<QString> names{
        "(senza nome)",
        "senza nome",
        "n/a",
        "na",
        "n/d",
        "nd",
        "-",
        QStringLiteral("\u2014"),
        "tbd",
        "unknown",
        "sconosciuto",
        "sconosciuta",
        "privato",
        "persona fisica",
        "autonomo",
        "autonoma",
        "freelance",
        "freelancer",
        "libero professionista",
        "libera professionista",
        "studio",
        "studio legale",
        "studio commercialista",
        "studio tecnico",
        "studio individuale",
        "studio legale individuale",
        "studio individuale (da verificare)",
        "studio individuale (non specificato)",
    };
    return names;
}

// Free consumer mail, matched as whole domains only.
const QSet<QString>& personalDomains()
{
    static const QSet<QString> domains{
        "gmail.com",  "googlemail.com", "outlook.com", "hotmail.com", "live.com",  "msn.com",
        "icloud.com", "me.com",         "mac.com",     "yahoo.com",   "proton.me", "protonmail.com",
        "libero.it",  "virgilio.it",    "alice.it",    "tiscali.it",
    };
    return domains;
}

// Consumer services under many country domains: "yahoo.co.uk", "hotmail.it".
constexpr std::array<const char*, 5> personalDomainPrefixes{"hotmail.", "yahoo.", "outlook.", "live.", "aol."};

// Further consumer mail, matched together with their subdomains.
constexpr std::array<const char*, 20> personalDomainSuffixes{
    "tin.it",   "inwind.it", "iol.it",      "email.it",     "fastwebnet.it", "teletu.it", "katamail.com",
    "mail.com", "gmx.com",   "aol.com",     "tutanota.com", "tuta.io",       "yandex.ru", "mail.ru",
    "gmx.de",   "web.de",    "t-online.de", "qq.com",       "163.com",       "126.com",
};

// Italian certified e-mail (PEC) providers, matched together with their subdomains.
constexpr std::array<const char*, 16> certifiedMailDomains{
    "legalmail.it",        "pec.it",         "arubapec.it",    "postecert.it",   "postacertificata.gov.it",
    "sicurezzapostale.it", "pecimprese.it",  "registerpec.it", "mypec.eu",       "pecditta.com",
    "pec-email.com",       "casellapec.com", "gigapec.it",     "ticertifica.it", "pecveneto.it",
    "actaliscertymail.it",
};

// Matches an entry itself or a subdomain of it. The dot put before the entry keeps longer names
// apart: for "mail.com", "eu.mail.com" matches and "notmail.com" does not.
template <std::size_t N>
bool domainMatches(const QString& domain, const std::array<const char*, N>& entries)
{
    for (const char* entry : entries) {
        const QLatin1String text(entry);
        if (domain == text || domain.endsWith(QLatin1Char('.') + text))
            return true;
    }
    return false;
}

bool isCertifiedMailDomain(const QString& domain)
{
    // A bare "pec" without a dot is no mail domain and must not pass the first-label test below.
    if (!domain.contains(QLatin1Char('.')))
        return false;
    if (domainMatches(domain, certifiedMailDomains))
        return true;
    // Beyond the listed providers, a domain whose first label is "pec" counts as certified mail,
    // as in "pec.example.it".
    const QStringList labels = domain.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    return !labels.isEmpty() && labels.first() == QLatin1String("pec");
}

// Pieces between runs of white space (the Unicode property), joined by one blank.
QString collapsedWhiteSpace(const QString& text)
{
    QStringList pieces;
    QString current;
    for (const QChar c : text) {
        // Only a non-empty piece is stored, so leading, trailing and repeated white space leaves
        // no empty pieces. The exchange also clears current for the next piece.
        if (c.isSpace()) {
            if (!current.isEmpty())
                pieces.append(std::exchange(current, QString()));
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        pieces.append(current);
    return pieces.join(QLatin1Char(' '));
}

// Dots and apostrophes vanish without a gap, while commas and double quotes become blanks:
// "S.r.l." gives "srl" and "Rossi,Bianchi" gives "rossi bianchi". Blanks are collapsed last
// because the replacement can create new runs.
QString normalizedCompany(const QString& text)
{
    QString out;
    for (const QChar c : text.toLower()) {
        if (c == QLatin1Char('.') || c == QLatin1Char('\'') || c == QChar(0x2019))
            continue;
        out.append(c == QLatin1Char(',') || c == QLatin1Char('"') ? QChar(QLatin1Char(' ')) : c);
    }
    return collapsedWhiteSpace(out);
}

QString comparisonForm(const QString& text) { return collapsedWhiteSpace(withoutDiacritics(text).toLower()); }

// A company equal to the contact's own name, apart from case, accents and spacing, says nothing
// about business. Text made only of dropped characters, such as "...", normalises to empty and
// counts as no company.
bool hasBusinessCompany(const std::optional<QString>& company, const QString& name)
{
    const QString normalized = normalizedCompany(company.value_or(QString()));
    if (normalized.isEmpty() || placeholderCompanies().contains(normalized))
        return false;
    // Non-empty normalised text means company holds a value, so it can be dereferenced here.
    return comparisonForm(*company) != comparisonForm(name);
}

// Maximal runs of letters (by code point, after NFC); everything else separates.
QStringList nameTokens(const QString& name)
{
    // Composing first joins a letter with its combining accent; left apart, the accent is no
    // letter and would cut the token in two.
    const QString composed = name.normalized(QString::NormalizationForm_C);
    QStringList tokens;
    QString current;
    for (qsizetype i = 0; i < composed.size(); ++i) {
        char32_t scalar = composed[i].unicode();
        qsizetype units = 1;
        // A letter outside the basic plane takes two UTF-16 units. Both are tested and appended as
        // one, and the loop index then skips the second.
        if (composed[i].isHighSurrogate() && i + 1 < composed.size() && composed[i + 1].isLowSurrogate()) {
            scalar = QChar::surrogateToUcs4(composed[i], composed[i + 1]);
            units = 2;
        }
        if (QChar::isLetter(scalar))
            current.append(QStringView(composed).mid(i, units));
        else if (!current.isEmpty())
            tokens.append(std::exchange(current, QString()));
        i += units - 1;
    }
    if (!current.isEmpty())
        tokens.append(current);
    return tokens;
}

bool hasKinshipSignal(const QString& name)
{
    // Whole tokens are compared, so "Zio Carlo" matches but a surname that merely begins with
    // "zio" does not.
    QStringList tokens = nameTokens(name);
    for (QString& token : tokens)
        token = token.toLower();
    // Must come before folding. "Papà Mario" is kinship wherever the word stands, whereas
    // unaccented "papa" counts only as the entire name, which the last line checks.
    if (tokens.contains(QStringLiteral("pap\u00E0")))
        return true;
    QStringList folded;
    for (const QString& token : tokens)
        folded.append(withoutDiacritics(token).toLower());
    for (const QString& token : folded)
        if (kinshipWords().contains(token))
            return true;
    return folded.size() == 1 && affectionWords().contains(folded.first());
}

} // namespace

bool isPersonalEmailDomain(const QString& domain)
{
    // Brings the domain to the form of the tables: " Gmail.COM. " becomes "gmail.com". Callers
    // need not prepare the text, and an empty one is not personal.
    QString text = domain.trimmed().toLower();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text.isEmpty())
        return false;
    if (personalDomains().contains(text))
        return true;
    for (const char* prefix : personalDomainPrefixes)
        if (text.startsWith(QLatin1String(prefix)))
            return true;
    if (domainMatches(text, personalDomainSuffixes))
        return true;
    return isCertifiedMailDomain(text);
}

AddressBookClassification classify(const QString& name, const std::optional<QString>& company,
                                   const std::optional<QString>& role, const QStringList& emails)
{
    // The checks run from company to role to mail, each only while no business signal has been
    // found. A role needs no more than some non-blank text.
    bool business = hasBusinessCompany(company, name);
    if (!business && role && !role->trimmed().isEmpty())
        business = true;
    if (!business) {
        // One address outside the consumer and certified-mail domains is enough. Addresses without
        // "@" or with nothing after it are passed over, so they count neither way.
        for (const QString& address : emails) {
            const qsizetype at = address.indexOf(QLatin1Char('@'));
            if (at < 0)
                continue;
            const QString domain = address.mid(at + 1).trimmed().toLower();
            if (domain.isEmpty())
                continue;
            if (!isPersonalEmailDomain(domain)) {
                business = true;
                break;
            }
        }
    }
    const bool kinship = hasKinshipSignal(name);

    // Must precede the two single-signal cases. "Zio Carlo" with a role is unsure for kinship;
    // "Anna Verdi" with only a gmail.com address reaches the end and is unsure for lack of
    // signals.
    if (business && kinship)
        return {AddressBookSuggestion::unsure, {AddressBookReason::kinship}};
    if (business)
        return {AddressBookSuggestion::work, {AddressBookReason::businessSignal}};
    if (kinship)
        return {AddressBookSuggestion::personal, {AddressBookReason::kinship}};
    return {AddressBookSuggestion::unsure, {AddressBookReason::noSignals}};
}

} // namespace talvo::models::AddressBookClassifier
