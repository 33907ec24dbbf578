#pragma once

// Raw-value access to the wire enumerations of the records, over their tables.

#include "Support/Coding/WireText.h"

namespace talvo::models {

using talvo::allCases;
using talvo::caseFromWire;
using talvo::wireString;

// Every case but `unknown`, in table order: what a picker offers.
template <WireEnum E>
QList<E> casesWithoutUnknown()
{
    QList<E> cases = allCases<E>();
    cases.removeAll(E::unknown);
    return cases;
}

} // namespace talvo::models
