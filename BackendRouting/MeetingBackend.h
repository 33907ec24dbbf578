#pragma once

// To which backend a stored meeting belongs, its web links into the CRM, and
// how its links are re-targeted when the user re-links it while another
// backend is selected. Values and pure functions.

#include "BackendRouting/BackendKind.h"
#include "BackendRouting/BackendPair.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::routing {

class MeetingBackend {
public:
    enum class Kind {
        bound,   // delivered to that backend
        unbound, // never delivered: it goes wherever the selection says
        unknown, // its recorded origin is neither side of the pair: it is on no backend
    };

    static MeetingBackend bound(BackendKind backend) { return MeetingBackend(Kind::bound, backend); }
    static MeetingBackend unbound() { return MeetingBackend(Kind::unbound, BackendKind::legacy); }
    static MeetingBackend unknown() { return MeetingBackend(Kind::unknown, BackendKind::legacy); }

    // A recorded, non-empty origin binds the meeting to the side it names
    // (unknown when none). Without one, a meeting linked to the CRM (the caller
    // passes `delivered`: a remote transcript, deal or contact identifier that
    // is not empty) was delivered before origins were recorded: legacy.
    static MeetingBackend resolve(const std::optional<QString>& remoteOrigin, bool delivered, const BackendPair& pair);

    Kind kind() const { return kind_; }
    // The bound side; nothing unless bound.
    std::optional<BackendKind> boundBackend() const;
    // bound: its side; unbound: the selected one; unknown: nothing.
    std::optional<BackendKind> effectiveBackend(BackendKind selected) const;
    bool isOn(BackendKind selected) const;

    friend bool operator==(const MeetingBackend& a, const MeetingBackend& b)
    {
        return a.kind_ == b.kind_ && (a.kind_ != Kind::bound || a.backend_ == b.backend_);
    }

private:
    MeetingBackend(Kind kind, BackendKind backend) : kind_(kind), backend_(backend) {}

    Kind kind_;
    BackendKind backend_;
};

struct BackendLinks {
    // origin + "/transcripts/<id>" and origin + "/deals/<id>", the identifier
    // percent-encoded as one path segment.
    static QUrl transcriptURL(const QUrl& origin, const QString& id);
    static QUrl dealURL(const QUrl& origin, const QString& id);
    // On the bound side's origin; nothing for an absent or empty identifier or
    // a meeting that is not bound.
    static std::optional<QUrl> transcriptURL(const MeetingBackend& backend, const std::optional<QString>& id,
                                             const BackendPair& pair);
    static std::optional<QUrl> dealURL(const MeetingBackend& backend, const std::optional<QString>& id,
                                       const BackendPair& pair);
};

struct MeetingRelink {
    struct Links {
        std::optional<QString> dealID;
        std::optional<QString> contactID;

        // Each field absent or empty.
        bool isEmpty() const;
        friend bool operator==(const Links&, const Links&) = default;
    };

    struct Result {
        std::optional<QString> origin; // to record on the meeting; nothing clears it
        Links links;
        friend bool operator==(const Result&, const Result&) = default;
    };

    // The links and origin to keep after the user changed a meeting's deal or
    // contact. `before` and `backend` were noted when the picker opened.
    // Unchanged links, or a meeting with a remote transcript, keep the origin.
    // Links now empty clear it. A meeting that is on another backend than the
    // selected one (or on none) keeps only the links the user changed; what
    // remains is recorded on the selected backend.
    static Result resolve(const Links& before, const Links& after, const std::optional<QString>& currentOrigin,
                          const MeetingBackend& backend, bool hasRemoteTranscript, BackendKind selected,
                          const BackendPair& pair);
};

} // namespace talvo::routing
