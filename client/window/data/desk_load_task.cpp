#include "window/data/desk_load_task.h"

#include <chrono>
#include <thread>
#include <utility>

namespace haulwyn::ui {

DeskReply runDeskLoad(desktop::Fetch kind, const std::string& argument, const Session& session) {
    DeskReply reply;
    reply.token = session.token;
    try {
        reply.data = desktop::load(kind, argument, session.token, session.apiBase);
    } catch (int status) {
        reply.error = status == 0 ? -1 : status;
    } catch (...) {
        reply.error = -1;
    }
    return reply;
}

std::future<DeskReply> startDeskLoad(desktop::Fetch kind, std::string argument, Session session) {
    std::packaged_task<DeskReply()> task(
        [kind, argument = std::move(argument), session = std::move(session)] {
            return runDeskLoad(kind, argument, session);
        });
    std::future<DeskReply> future = task.get_future();
    // Detached: a load still running when the account changes or the window
    // closes finishes on its own, and its reply is dropped or never taken.
    std::thread(std::move(task)).detach();
    return future;
}

std::optional<DeskReply> takeFinishedLoad(std::future<DeskReply>& future) {
    if (!future.valid()) return std::nullopt;
    if (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    return future.get();
}

}  // namespace haulwyn::ui
