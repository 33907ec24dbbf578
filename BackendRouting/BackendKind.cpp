#include "BackendRouting/BackendKind.h"

namespace talvo::routing {

QString rawValue(BackendKind kind)
{
    const std::string_view wire = wireText(kind);
    return QString::fromLatin1(wire.data(), qsizetype(wire.size()));
}

std::optional<BackendKind> backendKindFromRawValue(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    return enumTable(BackendKind{}).find(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

} // namespace talvo::routing
