#pragma once

// The cover page of a quote document: none, one of the procedural artworks, or
// an image stored by the service.

#include "Support/Coding/Record.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace talvo::models {

// The procedural cover artworks.
enum class QuoteCoverPreset { aurora, geometric, skyline, texture, bold };

inline const EnumTable<QuoteCoverPreset>& enumTable(QuoteCoverPreset)
{
    static const auto table = EnumTable<QuoteCoverPreset>::strict({
        {QuoteCoverPreset::aurora, "aurora"},
        {QuoteCoverPreset::geometric, "geometric"},
        {QuoteCoverPreset::skyline, "skyline"},
        {QuoteCoverPreset::texture, "texture"},
        {QuoteCoverPreset::bold, "bold"},
    });
    return table;
}

// Read from {"kind": ..., "preset" | "assetKey": ...}; a form the reader does not
// recognise is `unknown`, never an error, and is written back as no cover.
class QuoteCover {
public:
    enum class Kind { none, procedural, image, unknown };

    QuoteCover() = default;
    static QuoteCover none() { return QuoteCover(Kind::none, {}); }
    // The text is kept as sent, also when it names no preset.
    static QuoteCover procedural(QString preset) { return QuoteCover(Kind::procedural, std::move(preset)); }
    static QuoteCover image(QString assetKey) { return QuoteCover(Kind::image, std::move(assetKey)); }
    static QuoteCover unknown() { return QuoteCover(Kind::unknown, {}); }

    Kind kind() const { return kind_; }
    // The preset text of a procedural cover, the key of an image; empty otherwise.
    const QString& payload() const { return payload_; }

    // The preset of a procedural cover whose text names one.
    std::optional<QuoteCoverPreset> preset() const;
    std::optional<QString> assetKey() const;
    // Draws nothing: none, unknown, or a procedural cover of no known preset.
    bool isBlank() const;

    friend bool operator==(const QuoteCover&, const QuoteCover&) = default;

private:
    QuoteCover(Kind kind, QString payload) : kind_(kind), payload_(std::move(payload)) {}
    Kind kind_ = Kind::none;
    QString payload_;
};

inline size_t qHash(const QuoteCover& cover, size_t seed = 0) noexcept
{
    return qHashMulti(seed, static_cast<int>(cover.kind()), cover.payload());
}

// The body that asks the service to draw a cover for a quote.
struct QuoteCoverRequest {
    // A `QuoteCoverPreset` wire text.
    QString preset;
    std::optional<QString> prompt;
    // "#" and six upper-case hexadecimal digits.
    std::optional<QString> accentColor;
    // Present only when true.
    std::optional<bool> regenerate;

    // The longest prompt sent, in user-perceived characters.
    static constexpr qsizetype maxPromptLength = 300;

    QuoteCoverRequest() = default;
    // A blank prompt and an accent that is no colour are left out; a long prompt is cut.
    QuoteCoverRequest(QuoteCoverPreset preset, const std::optional<QString>& prompt,
                      const std::optional<QString>& accentColor, bool regenerate);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.preset, "preset");
        v(r.prompt, "prompt");
        v(r.accentColor, "accentColor");
        v(r.regenerate, "regenerate");
    }
    friend bool operator==(const QuoteCoverRequest&, const QuoteCoverRequest&) = default;
};

// The service's allowance of drawn covers, as it reports it; the client checks nothing against it.
struct QuoteCoverQuota {
    qint64 used = 0;
    qint64 quota = 0;
    qint64 remaining = 0;
    std::optional<Date> renewsAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.used, "used");
        v(r.quota, "quota");
        v(r.remaining, "remaining");
        v(r.renewsAt, "renewsAt");
    }
    friend bool operator==(const QuoteCoverQuota&, const QuoteCoverQuota&) = default;
};

// The service's answer: where the drawn cover is stored.
struct QuoteCoverResult {
    QString assetKey;
    // The service path of the image when the answer names none.
    QString url;
    bool reused = false;
    std::optional<QuoteCoverQuota> quota; // the allowance after this drawing

    // "/api/quotes/covers/" and the key unchanged, relative to the service's origin.
    static QString assetPath(const QString& assetKey);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.assetKey, "assetKey");
        v(r.url, "url", Field::lenient);
        v(r.reused, "reused", Field::lenient);
        v(r.quota, "quota", Field::lenient);
    }
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const QuoteCoverResult&, const QuoteCoverResult&) = default;
};

} // namespace talvo::models

// Decoding never fails: a value it cannot read is `unknown`. With Field::noFallback
// a value that is not an object is refused instead, for the records that read such
// a value as a missing cover.
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteCover)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteCoverRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteCoverQuota)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteCoverResult)
