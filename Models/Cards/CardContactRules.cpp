/*
 * Contact values are trimmed, screened for control characters and then checked for format, and a
 * refusal comes back as an unset optional, false or an empty string. The helpers in linkdetail do
 * the low-level parsing and decoding. socialProfileURL turns a handle into an address, sends it
 * through safeLinkURL and parses the result again to check the host. comparisonKey takes a
 * separate path through parseHTTPParts, because it must also give a key for links that safeLinkURL
 * refuses. The only state is a few constant function-local statics, so calls need no particular
 * order.
 */
#include "Models/Cards/CardContactRules.h"

#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <cstdint>
#include <limits>

namespace talvo::models::CardContactRules {

namespace linkdetail {

// Qt classes U+FEFF as a format character, not as white space, so isSpace() alone would leave it
// in place and the control character checks would then refuse the text.
bool isTrimmable(QChar c) { return c.isSpace() || c == QChar(0xFEFF); }

// Takes a whole scalar: half of a surrogate pair has the category Other_Surrogate, which would
// hide format characters above U+FFFF.
bool isControlOrFormat(char32_t scalar)
{
    const QChar::Category category = QChar::category(scalar);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

// QChar::isDigit() would also accept the digits of other scripts, which the "c - '0'" arithmetic
// of the port parser cannot handle.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isAsciiAlphanumeric(QChar c) { return isAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The length of "scheme:" at the start of `text` ("^[a-zA-Z][a-zA-Z0-9+.-]*:"), or 0.
qsizetype schemePrefixLength(QStringView text)
{
    if (text.isEmpty() || !((text[0] >= u'a' && text[0] <= u'z') || (text[0] >= u'A' && text[0] <= u'Z')))
        return 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u':')
            return i + 1;
        if (!isAsciiAlphanumeric(c) && c != u'+' && c != u'.' && c != u'-')
            return 0;
    }
    return 0;
}

// The match must end at the appended colon: "http" gives 5 of 5 and passes, while "a:b" stops at
// its own colon with 2 of 4.
bool isSchemeName(QStringView text) { return schemePrefixLength(text.toString() + u':') == text.size() + 1; }

// Gives -1 for anything but a hexadecimal digit, so callers must test the sign before using the
// value.
int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Percent decoding that fails on a malformed escape or on bytes that are not UTF-8.
std::optional<QString> percentDecoded(const QString& text)
{
    if (!text.contains(u'%'))
        return text;
    QByteArray bytes;
    const QByteArray utf8 = text.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '%') {
            bytes.append(utf8[i]);
            continue;
        }
        // Two bytes must follow the "%": in "%4" the index 0 + 2 reaches the size 2 and the text
        // is refused.
        if (i + 2 >= utf8.size())
            return std::nullopt;
        const int high = hexValue(QChar::fromLatin1(utf8[i + 1]));
        const int low = hexValue(QChar::fromLatin1(utf8[i + 2]));
        if (high < 0 || low < 0)
            return std::nullopt;
        // Bytes are gathered first and decoded together, since one character may span several
        // escapes: "%C3%A9" is a single "é".
        bytes.append(static_cast<char>(high * 16 + low));
        i += 2;
    }
    // Stateless makes a sequence cut off at the end an error instead of input kept for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString is what runs the decoder, so hasError() means nothing before this
    // line.
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

// All or nothing: "%41%zz" comes back unchanged, not as "A%zz".
QString percentDecodedOrSame(const QString& text) { return percentDecoded(text).value_or(text); }

bool containsNonASCII(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7F)
            return true;
    return false;
}

// The two e-mail checks that follow trimming: one "@" between two non-empty
// parts free of white space and of the characters that would make it a link.
bool emailPartsAreValid(const QString& address)
{
    // Empty parts are kept so that "@b" yields two parts and fails on the empty one, while "a@b@c"
    // fails on the count.
    const QStringList parts = address.split(u'@', Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return false;
    for (const QString& part : parts) {
        if (part.isEmpty())
            return false;
        // No dot is asked for, so "a@localhost" passes.
        for (QChar c : part)
            if (c.isSpace() || QStringView(u"@?&%:/#\\").contains(c))
                return false;
    }
    return true;
}

// The pieces of a web address as written, escapes included; only the scheme is lower-cased. An
// IPv6 host keeps its brackets.
struct HTTPParts {
    QString scheme;
    QString host;
    // Unset both without a port and for a bare colon, as in "example.com:".
    std::optional<qint64> port;
    QString path;
    // Unset without a "?", but empty when nothing follows it.
    std::optional<QString> query;
    bool hasCredentials = false;
};

std::optional<HTTPParts> parseHTTPParts(const QString& text)
{
    const qsizetype separator = text.indexOf(u"://");
    if (separator < 0)
        return std::nullopt;
    HTTPParts parts;
    parts.scheme = text.left(separator).toLower();
    if (parts.scheme != u"http" && parts.scheme != u"https")
        return std::nullopt;
    QString rest = text.mid(separator + 3);
    // The fragment goes first, because a "/", "?" or "@" inside it must not be taken for a part of
    // the address.
    if (const qsizetype hash = rest.indexOf(u'#'); hash >= 0)
        rest.truncate(hash);
    qsizetype authorityEnd = rest.size();
    for (qsizetype i = 0; i < rest.size(); ++i)
        if (rest[i] == u'/' || rest[i] == u'?') {
            authorityEnd = i;
            break;
        }
    const QString authority = rest.left(authorityEnd);
    const QString pathPart = rest.mid(authorityEnd);

    QString hostAndPort = authority;
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0) {
        const QString userInfo = authority.left(at);
        // An empty user part or a lone ":" carries no credentials.
        parts.hasCredentials = !userInfo.isEmpty() && userInfo != u":";
        hostAndPort = authority.mid(at + 1);
    }
    QString portText;
    // The colons inside an IPv6 literal such as "[::1]:8080" are not port separators, so the
    // closing bracket is found first and only ":port" may follow it.
    if (hostAndPort.startsWith(u'[')) {
        const qsizetype close = hostAndPort.indexOf(u']');
        if (close < 0)
            return std::nullopt;
        parts.host = hostAndPort.left(close + 1);
        const QString after = hostAndPort.mid(close + 1);
        if (!after.isEmpty()) {
            if (!after.startsWith(u':'))
                return std::nullopt;
            portText = after.mid(1);
        }
    } else if (const qsizetype colon = hostAndPort.lastIndexOf(u':'); colon >= 0) {
        parts.host = hostAndPort.left(colon);
        portText = hostAndPort.mid(colon + 1);
    } else {
        parts.host = hostAndPort;
    }
    if (!portText.isEmpty()) {
        qint64 port = 0;
        for (QChar c : portText) {
            if (!isAsciiDigit(c))
                return std::nullopt;
            const int digit = c.unicode() - u'0';
            // Tested before multiplying, because signed overflow is undefined. With port
            // 922337203685477580 the digit 7 still fits, while 8 lowers the bound to
            // 922337203685477579 and is refused.
            if (port > (std::numeric_limits<qint64>::max() - digit) / 10)
                return std::nullopt;
            port = port * 10 + digit;
        }
        parts.port = port;
    }
    if (parts.host.isEmpty())
        return std::nullopt;
    for (QChar c : parts.host)
        if (c.isSpace())
            return std::nullopt;
    if (const qsizetype question = pathPart.indexOf(u'?'); question >= 0) {
        parts.path = pathPart.left(question);
        parts.query = pathPart.mid(question + 1);
    } else {
        parts.path = pathPart;
    }
    return parts;
}

// Turns each "xn--" label into its Unicode form, so "xn--mnchen-3ya.de" becomes "münchen.de". A
// label that fails to decode, or decodes to plain ASCII as "xn--abc-" does, stays as it is and
// cannot pass for the ordinary label "abc".
QString displayHost(const QString& host)
{
    QStringList labels = host.split(u'.', Qt::KeepEmptyParts);
    for (QString& label : labels) {
        const QString lower = label.toLower();
        if (!lower.startsWith(u"xn--"))
            continue;
        if (auto decoded = decodePunycodeLabel(lower.mid(4)); decoded && containsNonASCII(*decoded))
            label = *decoded;
    }
    return labels.join(u'.');
}

// The escapes of "/", "%", "?" and "#". Decoded, they would change how the address divides:
// "a%2Fb" is one path segment, "a/b" is two. The caller passes upper case.
bool isReservedEscape(QStringView escape)
{
    return escape == u"%2F" || escape == u"%25" || escape == u"%3F" || escape == u"%23";
}

// Decodes the stretches between reserved escapes one by one, so a malformed escape leaves only its
// own stretch raw. "caf%C3%A9%2fx" gives "café%2Fx". Because "%25" is kept, "%2541" does not turn
// into "%41".
QString decodingPercentEscapesExceptReserved(const QString& text)
{
    QString output;
    QString pending;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'%' && i + 2 < text.size()) {
            const QString escape = text.mid(i, 3).toUpper();
            if (isReservedEscape(escape)) {
                // The text gathered so far must be written before the escape to keep the order.
                output += percentDecodedOrSame(pending);
                pending.clear();
                output += escape;
                i += 3;
                continue;
            }
        }
        pending += text[i];
        ++i;
    }
    output += percentDecodedOrSame(pending);
    return output;
}

QString normalizedKeyText(const QString& text)
{
    QString key = text.toLower();
    if (key.startsWith(u"www."))
        key.remove(0, 4);
    while (key.endsWith(u'/'))
        key.chop(1);
    return key;
}

const QString& domainOf(SocialKind kind)
{
    // Static, because the function returns a reference that has to outlive the call.
    static const QString linkedin = QString::fromLatin1(CardServiceDomains::linkedin);
    static const QString instagram = QString::fromLatin1(CardServiceDomains::instagram);
    return kind == SocialKind::linkedin ? linkedin : instagram;
}

// Compares the whole handle, so "test" is a placeholder and "test1" is not. The caller lower-cases
// it.
bool isPlaceholderHandle(const QString& lowerHandle)
{
    static const QStringList placeholders{u"tbd"_qs,       u"tba"_qs,     u"n/a"_qs,  u"na"_qs,  u"none"_qs, u"null"_qs,
                                          u"undefined"_qs, u"nessuno"_qs, u"todo"_qs, u"xxx"_qs, u"test"_qs};
    return placeholders.contains(lowerHandle);
}

} // namespace linkdetail

using namespace linkdetail;

// The qualified name is required: with the using directive above, an unqualified call would find
// both functions and be ambiguous.
bool containsNonASCII(const QString& text) { return linkdetail::containsNonASCII(text); }

QString trimmed(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // One test covers both kinds of character, so white space and U+FEFF are removed in whatever
    // order they are mixed. If nothing else is left, start meets end and the result is empty.
    while (start < end && isTrimmable(text[start]))
        ++start;
    while (end > start && isTrimmable(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// Refuses a zero width joiner as well, which is why cleanLabel uses the milder check below.
bool containsControlCharacters(const QString& text)
{
    for (char32_t scalar : text.toUcs4())
        if (isControlOrFormat(scalar))
            return true;
    return false;
}

bool containsUnsafeInvisibleCharacters(const QString& text)
{
    const QList<uint> scalars = text.toUcs4();
    for (qsizetype i = 0; i < scalars.size(); ++i) {
        if (!isControlOrFormat(scalars[i]))
            continue;
        // A joiner at either end has no neighbour on one side, and two in a row see each other as
        // format characters, so both cases count as unsafe.
        const bool joinerBetweenOrdinaryScalars = scalars[i] == 0x200D && i > 0 && i + 1 < scalars.size()
            && !isControlOrFormat(scalars[i - 1]) && !isControlOrFormat(scalars[i + 1]);
        if (!joinerBetweenOrdinaryScalars)
            return true;
    }
    return false;
}

bool isValidEmail(const std::optional<QString>& text)
{
    if (!text)
        return false;
    const QString address = trimmed(*text);
    // Runs on the trimmed address: a line break after it is harmless, one inside it is refused.
    return !address.isEmpty() && !containsControlCharacters(address) && emailPartsAreValid(address);
}

std::optional<QUrl> mailtoURL(const std::optional<QString>& text)
{
    if (!isValidEmail(text))
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // The optional is known to be set here, since isValidEmail is false for an unset one.
    url.setPath(trimmed(*text));
    return url;
}

// Drops a leading "+" too, so dialNumber has to put it back.
QString digitsOnly(const std::optional<QString>& text)
{
    QString digits;
    if (text)
        for (QChar c : *text)
            if (isAsciiDigit(c))
                digits += c;
    return digits;
}

// Unset and blank input both give an empty string, which isValidPhone refuses.
QString cleanedPhone(const std::optional<QString>& text)
{
    if (!text)
        return {};
    QString cleaned = trimmed(*text);
    cleaned.replace(QChar(0x00A0), u' ');
    cleaned.replace(QChar(0x202F), u' ');
    cleaned.replace(QChar(0x2007), u' ');
    return cleaned;
}

bool isValidPhone(const std::optional<QString>& text)
{
    const QString cleaned = cleanedPhone(text);
    if (cleaned.isEmpty())
        return false;
    // One leading "+" is set aside; a second one, or one further in, fails the character test
    // below.
    const QStringView rest = cleaned.startsWith(u'+') ? QStringView(cleaned).mid(1) : QStringView(cleaned);
    if (rest.isEmpty())
        return false;
    for (QChar c : rest)
        if (!QStringView(u"0123456789 .()-").contains(c))
            return false;
    // Only digits count towards the limits: "+39 02 1234567" has 11 and passes, "12-34-5" has 5
    // and fails.
    const qsizetype digits = digitsOnly(cleaned).size();
    return digits >= minPhoneDigits && digits <= maxPhoneDigits;
}

std::optional<QString> dialNumber(const std::optional<QString>& text)
{
    if (!isValidPhone(text))
        return std::nullopt;
    const QString cleaned = cleanedPhone(text);
    // "+39 (02) 123-456" becomes "+3902123456".
    return (cleaned.startsWith(u'+') ? QStringLiteral("+") : QString()) + digitsOnly(cleaned);
}

std::optional<QString> cleanLabel(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString first = trimmed(*text);
    // Checked before the cut, so an unsafe character beyond the length limit still refuses the
    // whole label.
    if (first.isEmpty() || containsUnsafeInvisibleCharacters(first))
        return std::nullopt;
    QList<uint> scalars = first.toUcs4();
    // Cutting scalars instead of UTF-16 units cannot split a surrogate pair.
    if (scalars.size() > maxLabelLength)
        scalars.resize(maxLabelLength);
    // The cut may fall right after a joiner inside an emoji sequence, and a joiner at the end
    // would fail the check made above.
    while (!scalars.isEmpty() && scalars.last() == 0x200D)
        scalars.removeLast();
    // The cut can also leave a space at the end, hence the second trim.
    const QString label =
        trimmed(QString::fromUcs4(reinterpret_cast<const char32_t*>(scalars.constData()), scalars.size()));
    if (label.isEmpty())
        return std::nullopt;
    return label;
}

// An accepted mailto or tel link is rebuilt from its decoded and checked content, a web link is
// re-encoded by QUrl, and any other scheme is refused.
std::optional<QString> safeLinkURL(const std::optional<QString>& input)
{
    if (!input)
        return std::nullopt;
    QString text = trimmed(*input);
    if (text.isEmpty() || containsControlCharacters(text))
        return std::nullopt;
    // A leading "//" leaves the scheme open, and browsers read a backslash in a web address as a
    // slash, so they could see another host than QUrl does.
    if (text.startsWith(u"//") || text.contains(u'\\'))
        return std::nullopt;
    if (schemePrefixLength(text) == 0) {
        if (text.contains(u'@'))
            return std::nullopt;
        text.prepend(u"https://");
    }
    // StrictMode refuses malformed text that the default TolerantMode would try to repair.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"mailto") {
        // Skips the 7 characters of "mailto:". Decoding comes before the checks so that an escaped
        // line break such as "%0A" is seen. A "?subject=" part fails on its "?".
        const QString address = trimmed(percentDecodedOrSame(text.mid(7)));
        if (address.isEmpty() || containsControlCharacters(address) || !emailPartsAreValid(address))
            return std::nullopt;
        QUrl mailto;
        mailto.setScheme(QStringLiteral("mailto"));
        mailto.setPath(address);
        if (!mailto.isValid())
            return std::nullopt;
        return mailto.toString(QUrl::FullyEncoded);
    }
    if (scheme == u"tel") {
        // Skips the 4 characters of "tel:". Decoding lets "%2B" count as the leading "+", and
        // parameters such as ";ext=1" fail the phone check.
        const auto dial = dialNumber(percentDecodedOrSame(text.mid(4)));
        if (!dial)
            return std::nullopt;
        return QStringLiteral("tel:") + *dial;
    }
    if (scheme == u"http" || scheme == u"https") {
        if (!url.userName().isEmpty() || !url.password().isEmpty())
            return std::nullopt;
        if (url.host().isEmpty())
            return std::nullopt;
        QUrl rebuilt = url;
        if (rebuilt.path(QUrl::FullyEncoded).isEmpty())
            rebuilt.setPath(QStringLiteral("/"));
        if (!rebuilt.isValid())
            return std::nullopt;
        const QString absolute = rebuilt.toString(QUrl::FullyEncoded);
        // Measured after encoding, which lengthens the text: an "é" in the path takes the 6
        // characters of "%C3%A9".
        if (absolute.isEmpty() || absolute.size() > maxURLLength)
            return std::nullopt;
        return absolute;
    }
    return std::nullopt;
}

std::optional<QString> socialProfileURL(SocialKind kind, const std::optional<QString>& input)
{
    if (!input)
        return std::nullopt;
    const QString text = trimmed(*input);
    if (text.isEmpty())
        return std::nullopt;
    const QString& domain = domainOf(kind);
    QString candidate;
    // Only a rough sorting: the domain may stand anywhere, even in the path of another site, so
    // the host is checked at the end.
    if (text.toLower().contains(domain)) {
        candidate = text;
    } else {
        // The length limits do not count the optional "@". As the text is already trimmed, "$"
        // cannot match before a final line break.
        static const QRegularExpression linkedinHandle(QStringLiteral("^@?[A-Za-z0-9._%-]{3,100}$"));
        static const QRegularExpression instagramHandle(QStringLiteral("^@?[A-Za-z0-9._]{1,30}$"));
        const QRegularExpression& pattern = kind == SocialKind::linkedin ? linkedinHandle : instagramHandle;
        if (!pattern.match(text).hasMatch())
            return std::nullopt;
        const QString handle = text.startsWith(u'@') ? text.mid(1) : text;
        // The patterns alone would accept a handle made only of punctuation, such as "...".
        bool hasLetterOrDigit = false;
        for (QChar c : handle)
            hasLetterOrDigit = hasLetterOrDigit || isAsciiAlphanumeric(c);
        if (!hasLetterOrDigit || isPlaceholderHandle(handle.toLower()))
            return std::nullopt;
        candidate = kind == SocialKind::linkedin
            ? QStringLiteral("https://www.") + domain + QStringLiteral("/in/") + handle
            : QStringLiteral("https://") + domain + u'/' + handle;
    }
    const auto link = safeLinkURL(candidate);
    if (!link)
        return std::nullopt;
    // A mailto link that names the domain gets through safeLinkURL but has no "://", so it stops
    // here.
    const auto parts = parseHTTPParts(*link);
    if (!parts)
        return std::nullopt;
    const QString host = parts->host.toLower();
    // The dot matters: without it "notexample.com" would pass as a subdomain of "example.com".
    if (host != domain && !host.endsWith(u'.' + domain))
        return std::nullopt;
    return link;
}

QString displayLink(const QString& text)
{
    QString shown = text;
    // At most one prefix is removed, whatever its letter case.
    for (QStringView prefix : {u"https://", u"http://", u"mailto:", u"tel:"}) {
        if (text.left(prefix.size()).toLower() == prefix) {
            shown = text.mid(prefix.size());
            break;
        }
    }
    while (shown.endsWith(u'/'))
        shown.chop(1);
    return shown.isEmpty() ? text : shown;
}

QString comparisonKey(const std::optional<QString>& link, bool ignoringQuery)
{
    const QString text = trimmed(link.value_or(QString()));
    if (text.isEmpty())
        return {};
    const QString lowered = text.toLower();

    QString address = text;
    const qsizetype colon = text.indexOf(u':');
    // A colon further on is no scheme separator: "a.com/x:y" has a "/" before it.
    bool withoutScheme = colon < 0 || !isSchemeName(QStringView(text).left(colon));
    if (!withoutScheme) {
        // In "example.com:8080/a" the host looks like a scheme name; digits up to a "/", "?", "#"
        // or the end show that a port follows.
        static const QRegularExpression hostAndPort(QStringLiteral("^[0-9]+([/?#]|$)"));
        withoutScheme = hostAndPort.match(text.mid(colon + 1)).hasMatch();
    }
    if (withoutScheme) {
        // Dropping the slashes gives "//example.com" the same key as "example.com".
        qsizetype slashes = 0;
        while (slashes < address.size() && address[slashes] == u'/')
            ++slashes;
        address = QStringLiteral("https://") + address.mid(slashes);
    } else {
        const QString scheme = text.left(colon).toLower();
        // Other schemes have no host to normalise, so their whole text is compared, ignoring only
        // letter case.
        if ((scheme != u"http" && scheme != u"https") || !text.mid(colon + 1).startsWith(u"//"))
            return lowered;
    }

    const auto parts = parseHTTPParts(address);
    if (!parts) {
        QString key = text;
        if (const qsizetype schemeEnd = schemePrefixLength(key); schemeEnd > 0 && key.mid(schemeEnd).startsWith(u"//"))
            key.remove(0, schemeEnd + 2);
        if (const qsizetype hash = key.indexOf(u'#'); hash >= 0)
            key.truncate(hash);
        if (ignoringQuery)
            if (const qsizetype question = key.indexOf(u'?'); question >= 0)
                key.truncate(question);
        return normalizedKeyText(key);
    }
    // The parsed parts do not hold the user information, so a key built from them would equal that
    // of the same link without it.
    if (parts->hasCredentials)
        return lowered;
    // Escapes are decoded and letters lowered first, so that displayHost sees the final labels.
    QString key = displayHost(percentDecodedOrSame(parts->host).toLower());
    if (parts->port) {
        const bool defaultPort =
            (*parts->port == 80 && parts->scheme == u"http") || (*parts->port == 443 && parts->scheme == u"https");
        if (!defaultPort)
            key += u':' + QString::number(*parts->port);
    }
    // The "/" keeps "a.com?x=1" and "a.com/?x=1" equal, where it is not at the end and would not
    // be stripped.
    key += decodingPercentEscapesExceptReserved(parts->path.isEmpty() ? QStringLiteral("/") : parts->path);
    if (!ignoringQuery && parts->query && !parts->query->isEmpty())
        key += u'?' + decodingPercentEscapesExceptReserved(*parts->query);
    return normalizedKeyText(key);
}

// The text before the last hyphen holds the ASCII characters; the rest is a run of variable-length
// numbers, each giving the code point and the position of one insertion. For "mnchen-3ya" the
// digits 29, 24 and 0 give 29 + 24 * 35 = 869. With 7 points, 869 / 7 = 124 makes n 128 + 124 =
// 252, "ü", and the remainder 1 puts it after the "m": "münchen".
std::optional<QString> decodePunycodeLabel(const QString& label)
{
    // Parameters fixed by the RFC; with other values, labels encoded elsewhere would decode to
    // different text.
    constexpr std::uint32_t base = 36, tmin = 1, tmax = 26, skew = 38, damp = 700;
    constexpr std::uint32_t initialBias = 72, initialN = 128;
    constexpr std::uint32_t maxInt = std::numeric_limits<std::uint32_t>::max();

    const QList<uint> input = label.toUcs4();
    if (input.size() > 59)
        return std::nullopt;
    // Derives the next bias from the last delta, so that the digit thresholds follow the size of
    // the numbers to expect. The first delta is damped more strongly than later ones.
    const auto adapt = [](std::uint32_t delta, std::uint32_t points, bool first) {
        delta = first ? delta / damp : delta / 2;
        delta += delta / points;
        std::uint32_t k = 0;
        while (delta > ((base - tmin) * tmax) / 2) {
            delta /= base - tmin;
            k += base;
        }
        return k + (base - tmin + 1) * delta / (delta + skew);
    };
    const auto digitValue = [](uint c) -> std::optional<std::uint32_t> {
        if (c >= '0' && c <= '9')
            return c - '0' + 26;
        if (c >= 'a' && c <= 'z')
            return c - 'a';
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        return std::nullopt;
    };

    // Zero stands for no hyphen or only a leading one. Reading then starts at index 0, where a
    // hyphen is no digit and the label is refused.
    qsizetype delimiter = 0;
    for (qsizetype j = 0; j < input.size(); ++j)
        if (input[j] == '-')
            delimiter = j;
    QList<uint> output;
    for (qsizetype j = 0; j < delimiter; ++j) {
        if (input[j] > 0x7F)
            return std::nullopt;
        output.append(input[j]);
    }
    std::uint32_t n = initialN, i = 0, bias = initialBias;
    for (qsizetype in = delimiter > 0 ? delimiter + 1 : 0; in < input.size();) {
        const std::uint32_t oldi = i;
        std::uint32_t w = 1;
        for (std::uint32_t k = base;; k += base) {
            // The label ended in the middle of a number.
            if (in >= input.size())
                return std::nullopt;
            const auto digit = digitValue(input[in++]);
            if (!digit)
                return std::nullopt;
            // Both overflow tests divide beforehand, because unsigned arithmetic would wrap
            // silently and yield a wrong character.
            if (*digit > (maxInt - i) / w)
                return std::nullopt;
            i += *digit * w;
            // Testing k <= bias first keeps the unsigned k - bias from wrapping below zero.
            const std::uint32_t t = k <= bias ? tmin : (k >= bias + tmax ? tmax : k - bias);
            // A digit below the threshold is the last one of its number.
            if (*digit < t)
                break;
            if (w > maxInt / (base - t))
                return std::nullopt;
            w *= base - t;
        }
        const auto points = static_cast<std::uint32_t>(output.size() + 1);
        // i is at least 1 after each insertion, so oldi is zero only in the first round.
        bias = adapt(i - oldi, points, oldi == 0);
        if (i / points > maxInt - n)
            return std::nullopt;
        n += i / points;
        i %= points;
        // Surrogates and values above U+10FFFF are not Unicode scalars and cannot stand in a text.
        if (n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF))
            return std::nullopt;
        output.insert(i, n);
        // The next delta counts from just behind the inserted character.
        ++i;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(output.constData()), output.size());
}

} // namespace talvo::models::CardContactRules
