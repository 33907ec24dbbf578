#pragma once

// Raw-value access to the wire enumerations of the records, over their tables.

#include "Support/Coding/WireText.h"

namespace talvo::models {

using talvo::allCases;
using talvo::caseFromWire;
using talvo::wireString;

} // namespace talvo::models
