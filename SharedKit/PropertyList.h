#pragma once

// A reader of XML property lists, the format in which a provisioning profile
// carries its entitlements. Safe on untrusted bytes: no DTD is processed, a
// document that declares entities is refused rather than expanded, and
// nesting is limited. Pure, any thread.

#include "Support/Settings.h"

#include <QByteArrayView>

#include <optional>

namespace talvo::sharedkit {

// The value under the root <plist> element (dict, array, string, integer,
// real, true, false, date, data), typed as a setting value; nothing when the
// bytes are not a well-formed property list.
std::optional<SettingValue> parseXmlPropertyList(QByteArrayView xml);

} // namespace talvo::sharedkit
