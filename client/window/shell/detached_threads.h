#pragma once
// The window's detached threads (the sign-in attempt, the sign-out notice)
// may still run when wWinMain returns, while the process's static objects
// are destroyed (the device id's cell among them). Each such thread holds a
// DetachedThread for as long as it runs, so that the end of the program can
// wait for them a bounded time, and end the process at once instead of
// destroying what they may still use when they outlast it.
#include <chrono>

namespace haulwyn::ui {

class DetachedThread {
public:
    // Counts one more running thread: taken on the starting thread, before
    // the thread exists, so that no thread can start unseen.
    DetachedThread();
    // The thread's last act on anything shared.
    ~DetachedThread();
    DetachedThread(DetachedThread&& other) noexcept;
    DetachedThread(const DetachedThread&) = delete;
    DetachedThread& operator=(const DetachedThread&) = delete;
    DetachedThread& operator=(DetachedThread&&) = delete;

private:
    bool counted_ = true;
};

// Waits up to `limit` for every DetachedThread to end; true when none runs.
bool detachedThreadsEnded(std::chrono::milliseconds limit);

}  // namespace haulwyn::ui
