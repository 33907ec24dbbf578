#pragma once

// The evening recap as an assistant message of the today page carries it:
// the day it sums up, its facts and the question it asks, kept as the service
// sent them so that a message written back loses nothing.

#include "Models/Chat/CodableJSON.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct OggiRecap {
    QString day;
    std::optional<QString> recapId;
    CodableJSON::Object facts;
    std::optional<CodableJSON::Object> question;
    bool hasBilancio = false;
    bool answered = false;

    friend bool operator==(const OggiRecap&, const OggiRecap&) = default;
};

} // namespace talvo::models

// "recap senza day" (key "day") when the day is missing, not a text or blank;
// "recapId" falls back on "id"; the other members are lenient.
TALVO_DECLARE_JSON_CODEC(talvo::models::OggiRecap)
