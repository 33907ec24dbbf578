#include "BackendRouting/BackendKind.h"

namespace talvo::routing {

QString rawValue(BackendKind kind)
{
    switch (kind) {
    case BackendKind::newBackend:
        return QStringLiteral("new");
    case BackendKind::legacy:
        return QStringLiteral("legacy");
    }
    return {};
}

std::optional<BackendKind> backendKindFromRawValue(QStringView text)
{
    if (text == u"new")
        return BackendKind::newBackend;
    if (text == u"legacy")
        return BackendKind::legacy;
    return std::nullopt;
}

} // namespace talvo::routing
