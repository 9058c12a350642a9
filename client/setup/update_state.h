#pragma once
// What the update checker shows, and the pure decisions behind it.
#include <cstdint>
#include <string>
#include <string_view>

namespace haulwyn::velopack {

enum class UpdateState : std::int32_t {
    Idle = 0,             // no check has given a result yet
    Checking = 1,         // a check the user asked for is running
    UpToDate = 2,         // the last answered check found nothing newer
    UpdateAvailable = 3,  // a newer release was found and is held
    Downloading = 4,      // progress runs 0..100
    Applying = 5,         // downloaded; the updater is being (or was) launched
    Failed = 6,           // see `error`
};

// A copy the caller owns (UpdateChecker::snapshot).
struct UpdateSnapshot {
    UpdateState state = UpdateState::Idle;
    std::string currentVersion;    // UTF-8, the installed version
    std::string availableVersion;  // UTF-8; empty until a check finds one, then kept
    std::int32_t progress = 0;     // 0..100
    std::string error;             // UTF-8, the last failure's text
};

inline constexpr char kOwnVersion[] = "0.2.0";

// Shown only when the library gives no text of its own (the first always).
inline constexpr char kTextLibraryMissing[] = "velopack_libc.dll not found";
inline constexpr char kTextNotInstalled[] = "Not installed via Velopack";
inline constexpr char kTextCheckFailed[] = "Update check failed";
inline constexpr char kTextDownloadFailed[] = "Download failed";
inline constexpr char kTextLaunchFailed[] = "Failed to launch updater";
inline constexpr char kTextFeedNotHttps[] = "Update feed is not https";

// Downloaded releases are run without a check of our own, so the feed must
// be https. `allowLoopbackHttp` (test builds only) also lets plain http to
// 127.0.0.1 or localhost through.
bool isAllowedFeedUrl(std::string_view url, bool allowLoopbackHttp);

// What a check's answer amounts to.
enum class CheckVerdict { Found, NoUpdate, Failed };
struct CheckAnswer {
    std::int8_t code = -1;     // 0 available, 1 and 2 none, else failure
    bool hasInfo = false;      // an update info came back
    bool hasTarget = false;    // ... with a target release
    bool hasVersion = false;   // ... that has a version text
};
CheckVerdict judgeCheck(const CheckAnswer& answer);

// The library's text when it has one, else ours.
std::string failureText(const std::string& libraryText, std::string_view fallback);

}  // namespace haulwyn::velopack
