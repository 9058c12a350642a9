#include "window/shell/session_watch.h"

#include <windows.h>

namespace haulwyn::ui {

namespace {

std::uint64_t ticks(const FILETIME& t) { return (std::uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

SessionFileStamp stampOf(const std::filesystem::path& path) {
    SessionFileStamp stamp;
    stamp.path = path.wstring();
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(stamp.path.c_str(), GetFileExInfoStandard, &data)) return stamp;
    stamp.exists = true;
    stamp.size = (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.written = ticks(data.ftLastWriteTime);
    stamp.created = ticks(data.ftCreationTime);
    return stamp;
}

}  // namespace

bool SessionWatch::due(bool haveReading, const SessionFileStamp& last, const SessionFileStamp& now,
                       const std::string& lastBase, const std::string& base, std::uint64_t msSinceRead) {
    return !haveReading || !(last == now) || lastBase != base || msSinceRead >= kRereadMs;
}

Session SessionWatch::read(const std::string& apiBase) {
    // The stamp is taken before the file is read: a change in between shows
    // as a new stamp at the next call.
    const SessionFileStamp now = stampOf(sessionFilePath());
    const std::uint64_t clock = GetTickCount64();
    if (due(haveReading_, stamp_, now, base_, apiBase, clock - readAt_)) {
        session_ = readSession(apiBase);
        stamp_ = now;
        base_ = apiBase;
        readAt_ = clock;
        haveReading_ = true;
    }
    return session_;
}

}  // namespace haulwyn::ui
