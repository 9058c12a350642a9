#pragma once
// Storage faults for the tests, injected below SQLite: a VFS that wraps the
// default one, made the process's default so every connection the engine
// opens goes through it. Wine running as root ignores the read-only
// attribute and there is no small disk to fill here, so the faults are made
// where SQLite meets the files, with the results Windows gives it:
//   diskFull  - every write to a database, log or journal file fails with
//               SQLITE_FULL (what a write on a full disk reports);
//   readOnly  - files are opened as a read-only file or folder lets them
//               be: read-only when they exist, not at all when they would
//               have to be created. A file already open keeps its access,
//               as a handle does on Windows.
#include <atomic>

namespace haulwyn::testing {

class StorageFaults {
public:
    // Installs the wrapper as the default VFS (once per process).
    static StorageFaults& instance();

    std::atomic<bool> diskFull{false};
    std::atomic<bool> readOnly{false};
    // Writes refused so far while diskFull was set.
    std::atomic<int> refusedWrites{0};

    void clear() {
        diskFull = false;
        readOnly = false;
    }

private:
    StorageFaults();
};

// Clears every fault when it goes out of scope.
class StorageFaultScope {
public:
    StorageFaultScope() { StorageFaults::instance().clear(); }
    ~StorageFaultScope() { StorageFaults::instance().clear(); }
    StorageFaults* operator->() const { return &StorageFaults::instance(); }
};

}  // namespace haulwyn::testing
