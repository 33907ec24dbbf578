#pragma once

// Links of the CRM apps' own URL scheme: a host names the screen, the first
// path segment one record. Built from the web app's paths and decorated with
// the query items that notifications, proposals and chats need. Every value
// that reaches a link passes a strict pattern first; one that fails is dropped.
//
// Pure functions of their arguments: safe on any thread.

#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::models::CrmDeepLink {

inline constexpr char scheme[] = "quenta";
inline constexpr char weeklyReportHost[] = "weekly_report";
inline constexpr char weekQueryName[] = "week";
inline constexpr char approveQueryName[] = "approve";
inline constexpr char communicationsHost[] = "communications";
inline constexpr char proposalQueryName[] = "proposal";
inline constexpr char communicationProposalKind[] = "communication_proposal";
inline constexpr char wsQueryName[] = "ws";
inline constexpr char uidQueryName[] = "uid";

// 1 to 128 characters: an ASCII letter or digit, then ASCII letters, digits,
// "_", ".", ":" or "-". The whole text must match; nothing is trimmed.
bool isSafeIdentifier(const QString& text);
// Four, two and two ASCII digits joined by "-" (the day itself is not checked).
bool isDateKey(const QString& text);

// The custom-scheme link of a web path ("/deals" → "quenta://pipeline",
// "/contacts/42" → "quenta://contacts/42"), or nothing when no screen has it.
// The record id is written as one path segment: as it stands in the path
// (already encoded), with only what an encoded path cannot hold encoded.
std::optional<QString> deepLink(const QString& webPath);

// A stored link text as a URL: a custom-scheme link as written (any letter
// case), or a web path through deepLink(). Anything else gives nothing.
std::optional<QUrl> url(const std::optional<QString>& linkText);

// The weekly report's "week" or the tasks screen's "approve" item from a
// notification's payload, replacing an item of that name; the URL unchanged
// when none applies.
QUrl applyingNotificationPayload(const QUrl& url, const std::optional<QString>& category,
                                 const std::optional<QString>& week, const std::optional<QString>& actionItemId);

// The communications screen opened on a proposal, unless the base already
// points at another screen; the base unchanged when nothing applies.
std::optional<QUrl> proposalURL(const std::optional<QUrl>& base, const std::optional<QString>& kind,
                                const std::optional<QString>& proposalId);

// A chat link with its "ws" and "uid" items replaced by the given values
// (stale ones are removed even when no new value is given).
QUrl applyingChatContext(const QUrl& url, const std::optional<QString>& kind, const std::optional<QString>& ws,
                         const std::optional<QString>& uid);

} // namespace talvo::models::CrmDeepLink
