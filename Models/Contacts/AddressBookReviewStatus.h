#pragma once

// The address-book review decision on a contact. A text the client does not
// know reads as `unknown`.

#include "Support/Coding/Enum.h"

namespace talvo::models {

enum class AddressBookReviewStatus { pending, kept, personal, unknown };

inline const EnumTable<AddressBookReviewStatus>& enumTable(AddressBookReviewStatus)
{
    using S = AddressBookReviewStatus;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {
                                                            {S::pending, "pending"},
                                                            {S::kept, "kept"},
                                                            {S::personal, "personal"},
                                                            {S::unknown, "unknown"},
                                                        });
    return table;
}

} // namespace talvo::models
