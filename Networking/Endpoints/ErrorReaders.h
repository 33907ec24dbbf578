#pragma once

// Readers that give a thrown APIError its meaning for the caller: a bulk run
// already going on, a record changed meanwhile, the sync error of a refused
// contact push, the HTTP status the error stands for, and the outcome of a
// failed follow-up send. Pure functions of the error value; any thread. The
// service's code is the core's one reading (`APIError::serverCode`: "data.code"
// before "code"), compared exactly.

#include "Models/Contacts/ContactSync.h"
#include "Networking/APIError.h"

#include <QString>

#include <optional>

namespace talvo::net {

// An http 409 whose code is "bulk_in_progress".
bool isBulkInProgress(const APIError& error);

// An http 409 whose raw body holds "CHANGED_" anywhere (case-sensitive, not parsed).
bool isChangedConflict(const APIError& error);

// The sync error inside an http error's body ({"data":{"syncError":...}}),
// its time read as milliseconds since 1970 only. None for any other case, a
// body that is not JSON or of another shape, or no "data".
std::optional<models::ContactSyncError> contactSyncError(const APIError& error);

// 403 for the refusals, 404, 401, the status of an http error; none otherwise.
std::optional<int> httpStatusCode(const APIError& error);

// What a failed follow-up send means. `message` is the error's user text;
// `uncertain` carries none, so any two uncertain outcomes are equal.
struct FollowupSendFailure {
    enum class Kind {
        notSendable,    // not sendable in its present form
        alreadyDecided, // the proposal was decided already
        rejected,       // refused, or certainly never reached the service
        uncertain,      // it may or may not have gone out
    };

    Kind kind = Kind::uncertain;
    QString message;
    bool missingSubject = false; // notSendable: the message speaks of the subject line

    static FollowupSendFailure notSendable(QString message, bool missingSubject)
    {
        return {Kind::notSendable, std::move(message), missingSubject};
    }
    static FollowupSendFailure alreadyDecided(QString message) { return {Kind::alreadyDecided, std::move(message)}; }
    static FollowupSendFailure rejected(QString message) { return {Kind::rejected, std::move(message)}; }
    static FollowupSendFailure uncertain() { return {}; }

    friend bool operator==(const FollowupSendFailure&, const FollowupSendFailure&) = default;
};

// Never fails: every error maps to exactly one outcome.
FollowupSendFailure followupSendFailure(const APIError& error);

} // namespace talvo::net
