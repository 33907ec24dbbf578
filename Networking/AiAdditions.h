#pragma once

// The assistant's own changes to a CRM record ("AI additions"): the records
// of listing them, undoing one and marking several as seen. Strict on
// purpose: a member missing or of the wrong type fails the whole answer.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::net {

struct AiAdditionItem {
    QString id;
    QString kind;   // the service's kind of addition, kept as text
    QString status; // kept as text

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.kind, "kind");
        v(r.status, "status");
    }
    friend bool operator==(const AiAdditionItem&, const AiAdditionItem&) = default;
};

// Answer of GET "/api/<entity type>s/<id>/ai-additions".
struct AiAdditionsPage {
    QList<AiAdditionItem> items; // one bad item fails the page

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items");
    }
    friend bool operator==(const AiAdditionsPage&, const AiAdditionsPage&) = default;
};

// Answer of POST "/api/ai-additions/<id>/undo".
struct AiAdditionUndoResult {
    QString id;
    QString status;
    std::optional<bool> taught; // absent or null: no value

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.status, "status");
        v(r.taught, "taught");
    }
    friend bool operator==(const AiAdditionUndoResult&, const AiAdditionUndoResult&) = default;
};

// Body of the undo; the note is written even when empty.
struct AiAdditionUndoBody {
    QString note;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.note, "note");
    }
};

// Body of POST "/api/ai-additions/seen".
struct AiAdditionSeenBody {
    QStringList ids;
    bool confirm = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ids, "ids");
        v(r.confirm, "confirm");
    }
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::AiAdditionItem)
TALVO_DECLARE_JSON_CODEC(talvo::net::AiAdditionsPage)
TALVO_DECLARE_JSON_CODEC(talvo::net::AiAdditionUndoResult)
TALVO_DECLARE_JSON_CODEC(talvo::net::AiAdditionUndoBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::AiAdditionSeenBody)
