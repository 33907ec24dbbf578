#pragma once

// The public web domains of the networks that cards and contacts link to by
// handle: the one place that names them.

namespace talvo::models::CardServiceDomains {

inline constexpr char linkedin[] = "linkedin.com";
inline constexpr char instagram[] = "instagram.com";
inline constexpr char x[] = "x.com";
inline constexpr char facebook[] = "facebook.com";
inline constexpr char tiktok[] = "tiktok.com";
inline constexpr char youtube[] = "youtube.com";
inline constexpr char github[] = "github.com";
// The host of the messaging service's chat short links ("https://wa.me/<digits>").
inline constexpr char whatsappShortLink[] = "wa.me";

} // namespace talvo::models::CardServiceDomains
