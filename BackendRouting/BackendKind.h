#pragma once

#include "Support/Coding/Enum.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace talvo::routing {

// Which of the two CRM backends serves a user. The wire texts are "new" and
// "legacy"; `new` being a keyword, the first case is spelled newBackend here.
enum class BackendKind { newBackend, legacy };
inline constexpr std::array<BackendKind, 2> allBackendKinds{BackendKind::newBackend, BackendKind::legacy};

// Strict: decoding any other text fails.
inline const EnumTable<BackendKind>& enumTable(BackendKind)
{
    static const auto table =
        EnumTable<BackendKind>::strict({{BackendKind::newBackend, "new"}, {BackendKind::legacy, "legacy"}});
    return table;
}

QString rawValue(BackendKind kind);
// Nothing for any text other than the two wire texts (exact, case-sensitive).
std::optional<BackendKind> backendKindFromRawValue(QStringView text);

} // namespace talvo::routing
