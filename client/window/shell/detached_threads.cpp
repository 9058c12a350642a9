#include "window/shell/detached_threads.h"

#include <condition_variable>
#include <mutex>

namespace haulwyn::ui {

namespace {

struct Running {
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

// Never destroyed: a thread that outlives the static objects still finds it.
Running& running() {
    static Running* const instance = new Running;
    return *instance;
}

}  // namespace

DetachedThread::DetachedThread() {
    Running& r = running();
    std::lock_guard<std::mutex> lock(r.mutex);
    ++r.count;
}

DetachedThread::DetachedThread(DetachedThread&& other) noexcept : counted_(other.counted_) {
    other.counted_ = false;
}

DetachedThread::~DetachedThread() {
    if (!counted_) return;
    Running& r = running();
    std::lock_guard<std::mutex> lock(r.mutex);
    --r.count;
    r.ended.notify_all();
}

bool detachedThreadsEnded(std::chrono::milliseconds limit) {
    Running& r = running();
    std::unique_lock<std::mutex> lock(r.mutex);
    return r.ended.wait_for(lock, limit, [&r] { return r.count == 0; });
}

}  // namespace haulwyn::ui
