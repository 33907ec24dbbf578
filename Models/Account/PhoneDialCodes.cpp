/*
 * Splits a typed phone number into a country dial code and a local part, and joins the two again.
 * Everything rests on one constant table, built once by all(), whose first row is the home country
 * used as fallback. split() compares digits only and then cuts the original text, so the user's
 * spacing survives. The file also decides who may assign an owner, which is independent of the
 * phone code.
 */
#include "Models/Account/PhoneDialCodes.h"

namespace talvo::models {

namespace {

struct DialCodeRow {
    const char* iso;
    const char* name;
    const char* code;
};

// Order matters twice: the first row is fallback(), and among equal codes the earlier row wins in
// split().
constexpr DialCodeRow dialCodeRows[] = {
    {"IT", "Italia", "+39"},     {"SM", "San Marino", "+378"},   {"CH", "Svizzera", "+41"},
    {"FR", "Francia", "+33"},    {"DE", "Germania", "+49"},      {"AT", "Austria", "+43"},
    {"ES", "Spagna", "+34"},     {"GB", "Regno Unito", "+44"},   {"US", "Stati Uniti", "+1"},
    {"AL", "Albania", "+355"},   {"AR", "Argentina", "+54"},     {"AU", "Australia", "+61"},
    {"BE", "Belgio", "+32"},     {"BR", "Brasile", "+55"},       {"BG", "Bulgaria", "+359"},
    {"CA", "Canada", "+1"},      {"CL", "Cile", "+56"},          {"CN", "Cina", "+86"},
    {"CO", "Colombia", "+57"},   {"KR", "Corea del Sud", "+82"}, {"HR", "Croazia", "+385"},
    {"DK", "Danimarca", "+45"},  {"EG", "Egitto", "+20"},        {"AE", "Emirati Arabi Uniti", "+971"},
    {"FI", "Finlandia", "+358"}, {"JP", "Giappone", "+81"},      {"GR", "Grecia", "+30"},
    {"HK", "Hong Kong", "+852"}, {"IN", "India", "+91"},         {"IE", "Irlanda", "+353"},
    {"IL", "Israele", "+972"},   {"LU", "Lussemburgo", "+352"},  {"MT", "Malta", "+356"},
    {"MA", "Marocco", "+212"},   {"MX", "Messico", "+52"},       {"MC", "Monaco", "+377"},
    {"NO", "Norvegia", "+47"},   {"NZ", "Nuova Zelanda", "+64"}, {"NL", "Paesi Bassi", "+31"},
    {"PL", "Polonia", "+48"},    {"PT", "Portogallo", "+351"},   {"CZ", "Repubblica Ceca", "+420"},
    {"RO", "Romania", "+40"},    {"RU", "Russia", "+7"},         {"SA", "Arabia Saudita", "+966"},
    {"RS", "Serbia", "+381"},    {"SG", "Singapore", "+65"},     {"SK", "Slovacchia", "+421"},
    {"SI", "Slovenia", "+386"},  {"ZA", "Sudafrica", "+27"},     {"SE", "Svezia", "+46"},
    {"TH", "Thailandia", "+66"}, {"TN", "Tunisia", "+216"},      {"TR", "Turchia", "+90"},
    {"UA", "Ucraina", "+380"},   {"HU", "Ungheria", "+36"},
};

// The numeric characters of a text, in order.
QString dialDigits(QStringView text)
{
    QString digits;
    // Accepts every Unicode number character, not just 0 to 9.
    for (const char32_t scalar : text.toUcs4())
        if (QChar::isNumber(scalar))
            digits.append(QString::fromUcs4(&scalar, 1));
    return digits;
}

// What follows the first `count` numeric characters of `text`, trimmed.
QString afterDigits(const QString& text, qsizetype count)
{
    qsizetype seen = 0;
    const QList<uint> scalars = text.toUcs4();
    qsizetype index = 0;
    // Must use the same test as dialDigits(), or the count would cut at the wrong place. For "39
    // 02 1234567" and a count of 2 it stops right after "39", leaving "02 1234567".
    for (; index < scalars.size() && seen < count; ++index)
        if (QChar::isNumber(scalars.at(index)))
            ++seen;
    QString rest;
    for (qsizetype i = index; i < scalars.size(); ++i) {
        const char32_t scalar = scalars.at(i);
        rest.append(QString::fromUcs4(&scalar, 1));
    }
    return rest.trimmed();
}

} // namespace

const QList<PhoneDialCode>& PhoneDialCode::all()
{
    // Built on the first call and never changed, so references from fallback() and pointers to its
    // rows remain valid.
    static const QList<PhoneDialCode> table = [] {
        QList<PhoneDialCode> rows;
        for (const DialCodeRow& row : dialCodeRows)
            rows.append({QString::fromLatin1(row.iso), QString::fromUtf8(row.name), QString::fromLatin1(row.code)});
        return rows;
    }();
    return table;
}

const PhoneDialCode& PhoneDialCode::fallback() { return all().first(); }

QString PhoneDialCode::flag() const
{
    QString flag;
    for (const char32_t scalar : iso.toUcs4()) {
        // Shifts a capital letter to its regional indicator symbol: "I" is 0x49 and gives 0x1F1EE,
        // "T" is 0x54 and gives 0x1F1F9, and the pair shows as the Italian flag. Only capitals
        // land in that range.
        const char32_t indicator = scalar + 0x1F1A5;
        if (indicator <= 0x10FFFF)
            flag.append(QString::fromUcs4(&indicator, 1));
    }
    return flag;
}

QString PhoneDialCode::fullNumber(const QString& local) const
{
    // A blank local part gives an empty result, so a chosen code alone never becomes a number.
    const QString trimmed = local.trimmed();
    if (trimmed.isEmpty())
        return QString();
    // Already international, so the selected code is not put in front a second time.
    if (trimmed.startsWith(QLatin1Char('+')) || trimmed.startsWith(QLatin1String("00")))
        return trimmed;
    return code + QLatin1Char(' ') + trimmed;
}

PhoneDialCode::Parts PhoneDialCode::split(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {fallback(), QString(), false};

    // Stays none without a prefix, which differs from an empty rest: a lone "+" takes the branch
    // below and comes back unrecognised.
    std::optional<QString> rest;
    if (trimmed.startsWith(QLatin1Char('+')))
        rest = trimmed.mid(1);
    else if (trimmed.startsWith(QLatin1String("00")))
        rest = trimmed.mid(2);

    if (rest) {
        const QString digits = dialDigits(*rest);
        const PhoneDialCode* best = nullptr;
        qsizetype bestLength = 0;
        for (const PhoneDialCode& candidate : all()) {
            const QString codeDigits = dialDigits(candidate.code);
            // A code alone, with nothing after it, is no number yet.
            if (codeDigits.size() < digits.size() && digits.startsWith(codeDigits) && codeDigits.size() > bestLength) {
                // The longest code wins, and a tie keeps the earlier row: a "+1" number gives the
                // United States, since Canada comes later with the same code.
                best = &candidate;
                bestLength = codeDigits.size();
            }
        }
        // The text keeps its prefix, so fullNumber() later returns it unchanged and does not add
        // the fallback code.
        if (!best)
            return {fallback(), trimmed, false};
        return {*best, afterDigits(*rest, bestLength), true};
    }

    // An Italian number typed with its country code but no "+": only from 11
    // digits on, so that a ten-digit number that merely begins with 39 stays.
    const QString digits = dialDigits(trimmed);
    const QString homeDigits = dialDigits(fallback().code);
    // "39 02 1234567" has 11 digits and splits into the home code and "02 1234567"; "3902123456"
    // has ten and stays whole.
    if (digits.startsWith(homeDigits) && digits.size() >= 11)
        return {fallback(), afterDigits(trimmed, homeDigits.size()), true};
    return {fallback(), trimmed, false};
}

bool OwnerAssignPolicy::canAssign(const std::optional<QString>& role, const std::optional<QString>& userId,
                                  const std::optional<QString>& ownerId)
{
    if (!role)
        return false;
    if (*role == QLatin1String("owner") || *role == QLatin1String("admin"))
        return true;
    // Roles are matched exactly, and any role not named here is refused.
    if (*role != QLatin1String("member"))
        return false;
    // Tested before the user id, so a member may assign a record without an owner even when their
    // own id is missing.
    if (!ownerId)
        return true;
    if (!userId)
        return false;
    return *ownerId == *userId;
}

} // namespace talvo::models
