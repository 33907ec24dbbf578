#include "Models/Chat/CrmEntityId.h"

#include "Models/Common/ModelLocalization.h"

#include <QRegularExpression>

namespace talvo::models {

QString InvalidEntityIdError::description() const
{
    return ModelLocalization::text(QT_TRID_NOOP("models.chat.invalidEntityId"));
}

namespace CrmEntityId {

bool isValid(const QString& text)
{
    // Anchored over the whole text: PCRE's "$" also matches before a final
    // line feed, which would let "abc\n" through into a request path.
    static const QRegularExpression whole(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9][A-Za-z0-9_.:-]{0,%1}").arg(maxLength - 1)));
    return whole.match(text).hasMatch();
}

QString validate(const QString& text)
{
    if (!isValid(text))
        throw InvalidEntityIdError(text);
    return text;
}

} // namespace CrmEntityId

} // namespace talvo::models
