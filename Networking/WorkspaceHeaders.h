#pragma once

// The CRM service's workspace conventions: a request may name the workspace
// it is meant for, and the service refuses one the account can no longer use.

namespace talvo::net {

class APIError;

struct WorkspaceHeaders {
    // Names the workspace of a request; compared ignoring case.
    static constexpr char workspaceIdHeader[] = "X-Workspace-Id";
    // Sent as "1" with it: the service must not fall back to another workspace.
    static constexpr char strictHeader[] = "X-Workspace-Strict";
    // The code of a 403 answer for a workspace the account cannot use.
    static constexpr char unavailableCode[] = "WORKSPACE_UNAVAILABLE";
    // Posted on ServiceNotices when the service answers with that code.
    static constexpr char workspaceUnavailableNotification[] = "crm.workspace.unavailable";

    // True exactly for the forbiddenCode case whose code is unavailableCode
    // (exact, case-sensitive).
    static bool isWorkspaceUnavailable(const APIError& error);
};

} // namespace talvo::net
