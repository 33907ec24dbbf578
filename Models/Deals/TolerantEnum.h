#pragma once

// Enumerations of the deal extras that never fail to decode: a value that is
// not a string (a number, a Boolean, null, a list, an object) reads as the
// empty text, and a text outside the table gives the `unknown` case. Null is
// such a value too, so a present null reaches the codec instead of counting
// as a missing key.

#include "Support/Coding/Record.h"

#define TALVO_DECLARE_TOLERANT_ENUM_CODEC(Type)                                                                        \
    TALVO_DECLARE_JSON_CODEC(Type)                                                                                     \
    template <>                                                                                                        \
    inline constexpr bool talvo::nullIsValue<Type> = true;
