#pragma once

// Raw-value access to wire enumerations, over their tables: a text outside the
// table gives nothing, with no fallback case applied (unlike decoding).

#include "Support/Coding/Enum.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo {

// The case whose wire text is exactly `wire` (case-sensitive), else nothing.
template <WireEnum E>
std::optional<E> caseFromWire(const QString& wire)
{
    const QByteArray utf8 = wire.toUtf8();
    return enumTable(E{}).find(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Every case, in table order.
template <WireEnum E>
QList<E> allCases()
{
    QList<E> cases;
    for (const auto& c : enumTable(E{}).cases())
        cases.append(c.value);
    return cases;
}

// Every case but `unknown`, in table order: what a picker offers.
template <WireEnum E>
requires requires { E::unknown; }
QList<E> casesWithoutUnknown()
{
    QList<E> cases = allCases<E>();
    cases.removeAll(E::unknown);
    return cases;
}

// The wire text of a case.
template <WireEnum E>
QString wireString(E value)
{
    const std::string_view wire = wireText(value);
    return QString::fromUtf8(wire.data(), static_cast<qsizetype>(wire.size()));
}

} // namespace talvo
