#pragma once

// The language models and answer tiers the service offers for the assistant
// chat, published together. An option the service sends as a bare identifier
// is completed from it; decoding falls back instead of failing wherever it can.

#include "Support/Coding/Record.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace talvo::models {

struct ChatModelOption {
    // Usually provider and model joined by ":".
    QString id;
    QString provider;
    QString model;
    QString label;
    bool isDefault = false;

    // The name for narrow pickers: the label without a parenthesised suffix,
    // cut to 17 characters and an ellipsis when longer than 18.
    QString shortLabel() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options text = Field::lenient | Field::emptyIsAbsent;
        v(r.id, "id");
        v(r.provider, "provider", text);
        v(r.model, "model", text);
        v(r.label, "label", text);
        v(r.isDefault, "isDefault", Field::lenient);
    }
    // What the service leaves out comes from the id: "provider:model", split at the first ":".
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const ChatModelOption&, const ChatModelOption&) = default;
};

struct ChatTierOption {
    QString id;
    QString label; // Italian, or the only one
    QString labelEn;
    bool isDefault = false;

    // labelEn for a locale whose language is English, label otherwise.
    QString labelFor(const QLocale& locale) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options text = Field::lenient | Field::emptyIsAbsent;
        v(r.id, "id");
        v(r.label, "label", text);
        v(r.labelEn, "labelEn", text);
        v(r.isDefault, "isDefault", Field::lenient);
    }
    // Without a label, the id with its first letter upper-cased; without an English one, the label.
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const ChatTierOption&, const ChatTierOption&) = default;
};

struct ChatModelsResponse {
    QList<ChatModelOption> models;
    QList<ChatTierOption> tiers;

    // The first option marked as default, else the first; nothing for an empty list.
    std::optional<ChatModelOption> defaultModel() const;
    std::optional<ChatTierOption> defaultTier() const;
    static std::optional<ChatTierOption> defaultTier(const QList<ChatTierOption>& tiers);

    // One element that fails empties its whole list; the other list is still read.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.models, "models", Field::optional | Field::lenient | ListCoding::wholeOrEmpty);
        v(r.tiers, "tiers", Field::optional | Field::lenient | ListCoding::wholeOrEmpty);
    }
    friend bool operator==(const ChatModelsResponse&, const ChatModelsResponse&) = default;
};

size_t qHash(const ChatModelOption& option, size_t seed = 0) noexcept;
size_t qHash(const ChatTierOption& option, size_t seed = 0) noexcept;

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ChatModelOption)
TALVO_DECLARE_JSON_CODEC(talvo::models::ChatTierOption)
TALVO_DECLARE_JSON_CODEC(talvo::models::ChatModelsResponse)
