#pragma once

// Raw-value access to the shared contract's enumerations, over their tables:
// constructing from a raw value outside the table gives nothing.

#include "Support/Coding/WireText.h"

namespace talvo::sharedkit {

// The case whose raw value is exactly `raw` (case-sensitive), else nothing.
template <WireEnum E>
std::optional<E> fromRawValue(const QString& raw)
{
    return caseFromWire<E>(raw);
}

template <WireEnum E>
QString rawValue(E value)
{
    return wireString(value);
}

using talvo::allCases;

} // namespace talvo::sharedkit
