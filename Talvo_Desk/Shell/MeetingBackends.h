#pragma once

// Which backend a stored meeting belongs to as the selection stands, and the
// client that reaches it: the routing the detail, the review and the finished
// meeting's panel share. A view over the selection and the two fixed clients,
// both of which must outlive it. Main thread only.

namespace talvo::library {
class StoredMeeting;
}

namespace talvo::net {
class APIClient;
}

namespace talvo::desk {

class BackendSelectionStore;
struct BackendClients;

class MeetingBackends {
public:
    MeetingBackends(const BackendSelectionStore& selection, const BackendClients& clients)
        : selection_(selection), clients_(clients)
    {
    }

    // The client of the meeting's backend (the selected one for a meeting
    // never sent); none when its origin is neither side.
    net::APIClient* client(const library::StoredMeeting& meeting) const;
    bool isOnSelected(const library::StoredMeeting& meeting) const;

    const BackendSelectionStore& selection() const { return selection_; }

private:
    const BackendSelectionStore& selection_;
    const BackendClients& clients_;
};

} // namespace talvo::desk
