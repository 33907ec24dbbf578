#pragma once

// The links that open an outreach action outside the app: a LinkedIn page, a
// WhatsApp chat, a new e-mail, a phone call. Each builder takes the contact's
// data as stored, loosely written, and gives no link when it cannot make a
// sensible one. Pure functions, safe on any thread.

#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::models::PulseOutboundURL {

// The public web addresses of the outside services.
inline constexpr const char* linkedInBase = "https://www.linkedin.com/";
inline constexpr const char* linkedInDomain = "linkedin.com";
inline constexpr const char* whatsAppChatBase = "https://wa.me/";

std::optional<QUrl> linkedIn(const QString& reference);
std::optional<QUrl> whatsApp(const QString& phone, const QString& text);
// Subject and body are encoded as whole values: no text of theirs can add a
// header to the link or end it early. An address holding a control character
// or a line break gives no link.
std::optional<QUrl> mailto(const QString& address, const std::optional<QString>& subject,
                           const std::optional<QString>& body);
std::optional<QUrl> tel(const QString& phone);

} // namespace talvo::models::PulseOutboundURL
