#pragma once

// Reads the text of a vCard into the fields that pre-fill a new contact. A
// fixed subset of the format, read leniently: whatever it does not know is
// skipped, and a text that is no vCard or carries nothing usable gives no
// draft. Values are taken as written: no quoted-printable or Base64
// decoding, and CHARSET and ENCODING have no effect. Pure functions, safe on
// any thread.

#include "Models/Contacts/ContactBodies.h"

#include <QString>

#include <optional>

namespace talvo::models::VCardParser {

// Whether the text, trimmed and without byte order marks, begins with "BEGIN:VCARD" in any letter case.
bool isVCard(const QString& text);

// The first card's name, organisation, role, website and notes, and the
// e-mail addresses and phone numbers of every card (each once, ignoring
// letter case); nothing without an organisation, name, e-mail, phone or website.
std::optional<ContactCardDraft> parse(const QString& text);

} // namespace talvo::models::VCardParser
