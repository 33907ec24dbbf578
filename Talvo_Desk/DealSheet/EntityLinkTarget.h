#pragma once

// What the entity picker links a CRM record to: a stored meeting (a deal or
// a contact, saved under "link-entity" and "unlink-entity") or the call being
// recorded (a deal only). Main thread only.

#include "MeetingLibrary/StoredMeeting.h"

#include <QString>

#include <optional>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class MeetingSession;

class EntityLinkTarget {
public:
    enum class Kind { meeting, liveDeal };
    enum class Outcome { linked, notRecording };

    virtual ~EntityLinkTarget() = default;
    virtual Kind kind() const = 0;
    virtual bool hasLink() const = 0;
    // The kind of record is already checked: "deal" for both, "contact" for a meeting only.
    virtual Outcome link(const QString& type, const QString& id, const QString& label) = 0;
    virtual void unlink() = 0;
};

// A stored meeting: a deal or a contact each replaces its own link only. A
// save that fails is the store's to log and record; the picker does not show it.
class StoredMeetingLinkTarget final : public EntityLinkTarget {
public:
    StoredMeetingLinkTarget(library::MeetingStore& store, library::StoredMeetingPtr meeting);
    Kind kind() const override { return Kind::meeting; }
    bool hasLink() const override;
    Outcome link(const QString& type, const QString& id, const QString& label) override;
    void unlink() override;

private:
    void save(const char* operation);
    library::MeetingStore& store_;
    library::StoredMeetingPtr meeting_;
};

// The call being recorded: only while it records.
class SessionDealLinkTarget final : public EntityLinkTarget {
public:
    explicit SessionDealLinkTarget(MeetingSession& session) : session_(session) {}
    Kind kind() const override { return Kind::liveDeal; }
    bool hasLink() const override;
    Outcome link(const QString& type, const QString& id, const QString& label) override;
    void unlink() override;

private:
    MeetingSession& session_;
};

} // namespace talvo::desk
