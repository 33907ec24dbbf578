#pragma once

// The vCard 3.0 text the client writes for a shared contact, and the name of
// its file. Pure functions, safe on any thread.

#include <QString>

#include <optional>

namespace talvo::models::ContactShareVCard {

// BEGIN, VERSION, N and FN (when the name is not blank), ORG, TITLE, EMAIL,
// TEL, URL and the LinkedIn URL (each when given), END; lines joined with CR
// LF, never folded.
QString build(const QString& name, const std::optional<QString>& role, const std::optional<QString>& company,
              const std::optional<QString>& email, const std::optional<QString>& phone,
              const std::optional<QString>& linkedinUrl, const std::optional<QString>& websiteUrl);

// The name without the characters that a file name or a shell cannot hold, and ".vcf".
QString fileName(const QString& name);

// A vCard value: backslash, ";" and "," escaped, and every line break (CR LF,
// CR or LF) written as "\n", so that a value can never start a line of its own.
QString escape(const QString& value);

// A web address with "https://" in front unless it holds "://"; nothing when blank.
std::optional<QString> normalizedURL(const std::optional<QString>& value);

} // namespace talvo::models::ContactShareVCard
