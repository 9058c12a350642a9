#pragma once
// The sign-in and sign-out decisions that need no window: the login request
// body, what a reply of the service makes of a session, the sign-in keys and
// the text entry of the two fields, and the test that the session file still
// holds the session being signed out. No Windows header.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/service/http_client.h"
#include "core/service/session.h"
#include "window/kit/desk_keys.h"

namespace haulwyn::ui {

// What the sign-in thread hands to the window with WM_APP+1: the session of
// a usable HTTP 200 (five empty texts otherwise), and whether any response
// arrived at all.
struct SigninReply {
    Session session;
    bool transportOk = false;
};

// One sign-in attempt, held by the window and by its thread. The thread fills
// `reply`, sets `answered` and posts the reply's address with WM_APP+1; the
// window takes that message only with this address and only once `answered`
// is set, so a message that another program posts is never read or freed.
struct SigninAttempt {
    SigninReply reply;
    std::atomic<bool> answered{false};
};

namespace signin {

// Each field holds at most this many UTF-16 units (the window's
// kSigninInputMax).
inline constexpr std::size_t kInputMax = 120;
inline constexpr std::string_view kClientVersion = "0.2.0";

// The login request, one line of UTF-8 JSON:
// {"email":…,"password":…,"clientType":"desktop","device":{"clientDeviceId":…,
// "name":"Windows desktop","platform":"windows","clientVersion":"0.2.0"}}
std::string loginBody(std::string_view email, std::string_view password, std::string_view clientDeviceId);

// The reply record of one login request sent to apiBase: transportOk from the
// result; on a response with status 200 the session of its "sessionToken",
// "userId" and "deviceId", with apiBase and the local clientDeviceId.
SigninReply replyFromResult(const HttpResult& result, std::string_view apiBase, std::string_view clientDeviceId);

// What a WM_KEYDOWN on the sign-in screen asks for.
enum class KeyCommand {
    None,
    SwitchFocus,  // Tab: email <-> password
    Submit,       // Enter
    Paste,        // Ctrl+V (never AltGr+V) into the focused field
    Escape,
};

// The command of a key with the modifiers held and the focus (0 none, 1
// email, 2 password). Paste follows the desk's rule: Ctrl counts only with
// Alt up, so AltGr+V ("@" on Czech and Hungarian layouts) types its
// character.
KeyCommand keyDown(std::uint32_t virtualKey, desk::KeyModifiers modifiers, int focus);

// Tab's focus: the password after the email, the email otherwise.
int nextFocus(int focus);

// A WM_CHAR into a field: Backspace removes the last character, control
// characters (the Ctrl+V character 0x16 among them) and DEL are dropped,
// other characters are appended while they fit kInputMax units; a
// surrogate pair counts as one character (desk::typeInto).
void typeInto(std::wstring& field, std::uint32_t code);

// A clipboard text into a field: control characters skipped (line breaks are
// dropped, not made spaces), the rest appended up to kInputMax, a surrogate
// pair whole or not at all (desk::pasteInto).
void pasteInto(std::wstring& field, const wchar_t* clipboard);

// Whether the bytes of "session.json" still hold the session of `token`: the
// first 64 bytes of the unprotected "protectedSessionV2" equal the token.
bool fileHoldsToken(std::string_view fileBytes, std::string_view token);

}  // namespace signin
}  // namespace haulwyn::ui
