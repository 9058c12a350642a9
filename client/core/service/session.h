#pragma once
// The signed-in session and its file "session.json", protected for the
// current Windows user. The file is the one place where the signed-in state
// lives; every reader opens it afresh.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace haulwyn {

struct Session {
    std::string token;
    std::string apiBase;
    std::string userId;
    std::string deviceId;        // the service's device id
    std::string clientDeviceId;  // this installation's local id

    // The account identity without the token: apiBase, userId, deviceId and
    // clientDeviceId joined by line feeds.
    std::string scope() const;

    // Valid: a token of exactly 64 visible ASCII characters (so nothing can
    // break out of a request header), no empty field, and a local device id
    // other than kUuidGenerationFailed.
    explicit operator bool() const;
};

// Serialises every read, write and deletion of "session.json". Not
// recursive: code that holds it reads the file itself instead of calling
// readSession.
extern std::mutex sessionMutex;

// The data folder joined with "session.json"; empty without a data folder.
std::filesystem::path sessionFilePath();

// The stored session when it was saved for `apiBase` on this installation;
// otherwise a record of five empty texts. The validity test is left to the
// caller. Takes sessionMutex.
Session readSession(std::string_view apiBase);

// Stores a valid session; true when "session.json" now holds it. Takes
// sessionMutex.
bool saveSession(const Session& session);

// A session made of a sign-in or account reply: `token` when not empty, else
// the reply's "sessionToken"; "userId" and "deviceId" from the reply; the
// local device id. Not tested for validity.
Session sessionFromResponse(std::string_view apiBase, std::string_view body, std::string_view token);

namespace detail {

// The five lines of a session plaintext; the empty record when there are
// fewer than five.
Session parseSessionPlaintext(std::string_view plaintext);

// The exact bytes of "session.json" for the Base64 text of a protected
// plaintext.
std::string sessionFileText(std::string_view protectedBase64);

}  // namespace detail
}  // namespace haulwyn
