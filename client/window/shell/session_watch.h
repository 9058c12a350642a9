#pragma once
// The stored session as the main window's timer sees it twice a second,
// without unprotecting "session.json" on every tick: the file is read again
// whenever its size or times change, and at least every few seconds whatever
// they say (a file system with coarse times could hide a quick change).
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/service/session.h"

namespace haulwyn::ui {

// What the file system says of the session file, cheap to ask.
struct SessionFileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::uint64_t written = 0;  // FILETIME ticks
    std::uint64_t created = 0;
    std::wstring path;  // the data folder can move (LOCALAPPDATA)

    bool operator==(const SessionFileStamp&) const = default;
};

class SessionWatch {
public:
    // The longest a cached reading is used, in milliseconds.
    static constexpr std::uint64_t kRereadMs = 5000;

    // readSession(apiBase), from the last reading when the file has not
    // changed since and it is recent.
    Session read(const std::string& apiBase);

    // Pure: whether a new reading is due.
    static bool due(bool haveReading, const SessionFileStamp& last, const SessionFileStamp& now,
                    const std::string& lastBase, const std::string& base, std::uint64_t msSinceRead);

private:
    bool haveReading_ = false;
    SessionFileStamp stamp_;
    std::string base_;
    std::uint64_t readAt_ = 0;
    Session session_;
};

}  // namespace haulwyn::ui
