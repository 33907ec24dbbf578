/*
 * Turns a label into a field key and maps a field type to its icon name or its stored text to an
 * enumeration case. The JSON codecs for the definition and its two bodies are defined at the end.
 */
#include "Models/CustomFields/CustomFieldDefinition.h"

#include "Models/Common/TextFolding.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include <QTextBoundaryFinder>

namespace talvo::models {

QString CustomFieldTypeRules::iconName(CustomFieldType type) { return QString::fromUtf8(enumTable(type).icon(type)); }

std::optional<CustomFieldType> CustomFieldDefinition::type() const { return caseFromWire<CustomFieldType>(fieldType); }

QString CustomFieldDefinition::makeKey(const QString& text)
{
    // Folding comes first: an accented letter still in place would fail the a-z test below and
    // become a separator.
    const QString folded = withoutDiacritics(text).toLower();
    QString key;
    bool separatorPending = false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, folded);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        const QStringView character = QStringView(folded).mid(start, end - start);
        start = end;
        // A base letter with a combining mark left on it is longer than one unit, so the whole
        // cluster is dropped.
        const bool kept = character.size() == 1
            && ((character[0] >= QLatin1Char('a') && character[0] <= QLatin1Char('z'))
                || (character[0] >= QLatin1Char('0') && character[0] <= QLatin1Char('9')));
        if (!kept) {
            separatorPending = true;
            continue;
        }
        // The separator waits for the next kept character, so leading and trailing runs write
        // nothing.
        if (separatorPending && !key.isEmpty())
            key.append(QLatin1Char('_'));
        key.append(character);
        separatorPending = false;
    }
    // "2 - Sede!" gives "2_sede" above and "f_2_sede" here.
    if (!key.isEmpty() && key[0].isDigit())
        key.prepend(QStringLiteral("f_"));
    return key;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::CustomFieldDefinition)
TALVO_DEFINE_JSON_CODEC(talvo::models::CustomFieldDefinitionInsert)
TALVO_DEFINE_JSON_CODEC(talvo::models::CustomFieldDefinitionPatch)
