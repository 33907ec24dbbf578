#pragma once

// The per-user memory of the last conclusive backend choice, and the small
// state machine that applies a new choice at once or, during a recording,
// later. Values and pure functions; the owner (the application shell)
// supplies the storage and confines the state to the main thread.

#include "BackendRouting/BackendKind.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace talvo::routing {

// What the app's settings keep of the choice (its backendSelectionRecord):
// one record, that of the last user whose probe was conclusive.
struct BackendSelectionRecord {
    QString subject; // the identity provider's subject of the user
    BackendKind backend = BackendKind::legacy;
    Date checkedAt; // when the deciding probe finished

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.subject, "subject");
        v(r.backend, "backend");
        v(r.checkedAt, "checkedAt", DateCoding::secondsSince2001);
    }

    // The record as JSON; nothing when it cannot be encoded.
    std::optional<QByteArray> encoded() const;
    // Whether `data` decodes as a record, whoever its subject.
    static bool isReadable(const QByteArray& data);
    // The stored record of this subject: nothing for absent data, an absent or
    // empty subject, data that does not decode, or the record of another subject.
    static std::optional<BackendSelectionRecord> decode(const std::optional<QByteArray>& data,
                                                        const std::optional<QString>& subject);

    friend bool operator==(const BackendSelectionRecord&, const BackendSelectionRecord&) = default;
};

// Where the record lives, as the owner supplies it.
struct BackendSelectionStorage {
    std::function<std::optional<QByteArray>()> load;
    // Nothing removes the stored record.
    std::function<void(const std::optional<QByteArray>&)> save;
};

// Each operation answers whether `selected` changed. A choice made while
// applyNow is false waits in `pending` until applyPending().
struct BackendSelectionState {
    BackendKind selected = BackendKind::legacy;
    std::optional<BackendKind> pending; // never equal to selected
    BackendSelectionStorage storage;

    explicit BackendSelectionState(BackendSelectionStorage storage);

    std::optional<BackendKind> storedBackend(const QString& subject) const;
    // The user signed in or switched: the stored choice of this subject, else legacy.
    bool restore(const QString& subject, bool applyNow);
    // A conclusive probe finished: stores the record (removes the old one when
    // it cannot be encoded), then applies the backend.
    bool record(BackendKind backend, const QString& subject, Date checkedAt, bool applyNow);
    // Signed out: removes the record, then applies legacy.
    bool reset(bool applyNow);
    // A recording ended: the pending choice, once.
    bool applyPending();

private:
    bool apply(BackendKind target, bool applyNow);
};

} // namespace talvo::routing

TALVO_DECLARE_JSON_CODEC(talvo::routing::BackendSelectionRecord)
