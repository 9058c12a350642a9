#pragma once
// One background desk load: the task that runs desktop::load on a detached
// thread of its own, and the UI thread's poll of its result, which never
// waits. No Windows header: the window's side is desk_loads.cpp.
#include <future>
#include <optional>
#include <string>

#include "core/service/session.h"
#include "window/data/desktop_data.h"

namespace haulwyn::ui {

// What a load hands back to the window (AppWindow::Reply).
struct DeskReply {
    desktop::DeskData data;  // the default record when the load failed
    std::string token;       // the session token the load ran with
    int error = 0;           // 0; the HTTP status the loader raised; -1 for anything else (a raised 0 too)
};

// The task body: runs the load with the session's token and API base and
// turns every failure into `error`. Never throws.
DeskReply runDeskLoad(desktop::Fetch kind, const std::string& argument, const Session& session);

// Starts runDeskLoad on a new detached thread that owns its copies of the
// kind, the argument and the session. Throws std::system_error when the
// thread cannot be started (nothing runs then).
std::future<DeskReply> startDeskLoad(desktop::Fetch kind, std::string argument, Session session);

// The reply once the load has finished, leaving `future` without a shared
// state; nothing while it runs or when there is no load. Never blocks.
std::optional<DeskReply> takeFinishedLoad(std::future<DeskReply>& future);

}  // namespace haulwyn::ui
