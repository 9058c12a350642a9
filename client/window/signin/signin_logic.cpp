#include "window/signin/signin_logic.h"

#include <algorithm>

#include "core/base/data_protection.h"
#include "core/base/json_lookup.h"
#include "core/base/json_text.h"

namespace haulwyn::ui::signin {

namespace {

constexpr std::size_t kTokenBytes = 64;

// The quoted password is a copy of it: overwritten before it is freed. The
// writes go through a volatile pointer so that they are not dropped as dead
// stores (what SecureZeroMemory does on the window's side).
void wipe(std::string& text) {
    volatile char* bytes = text.data();
    for (std::size_t i = 0; i < text.capacity(); ++i) bytes[i] = 0;
    text.clear();
}

}  // namespace

std::string loginBody(std::string_view email, std::string_view password, std::string_view clientDeviceId) {
    const std::string quotedEmail = json::quote(email);
    std::string quotedPassword = json::quote(password);
    const std::string quotedDevice = json::quote(clientDeviceId);
    std::string body;
    // Room for all of it at once: a reallocation would free a copy of the
    // password unwiped.
    body.reserve(quotedEmail.size() + quotedPassword.size() + quotedDevice.size() + 160);
    body.append("{\"email\":").append(quotedEmail);
    body.append(",\"password\":").append(quotedPassword);
    body.append(",\"clientType\":\"desktop\",\"device\":{\"clientDeviceId\":").append(quotedDevice);
    body.append(",\"name\":\"Windows desktop\",\"platform\":\"windows\",\"clientVersion\":\"");
    body.append(kClientVersion).append("\"}}");
    wipe(quotedPassword);
    return body;
}

SigninReply replyFromResult(const HttpResult& result, std::string_view apiBase, std::string_view clientDeviceId) {
    SigninReply reply;
    reply.transportOk = result.ok;
    if (result.ok && result.status == 200) {
        reply.session.token = extractJsonString(result.body, "sessionToken");
        reply.session.apiBase = std::string(apiBase);
        reply.session.userId = extractJsonString(result.body, "userId");
        reply.session.deviceId = extractJsonString(result.body, "deviceId");
        reply.session.clientDeviceId = std::string(clientDeviceId);
    }
    return reply;
}

KeyCommand keyDown(std::uint32_t virtualKey, desk::KeyModifiers modifiers, int focus) {
    switch (virtualKey) {
    case desk::kKeyTab:
        return KeyCommand::SwitchFocus;
    case desk::kKeyReturn:
        return KeyCommand::Submit;
    case desk::kKeyEscape:
        return KeyCommand::Escape;
    default:
        break;
    }
    // The desk's table decides what counts as the paste chord.
    const bool field = focus == 1 || focus == 2;
    if (virtualKey == desk::kKeyV &&
        desk::deskKeyDown(virtualKey, modifiers, field).command == desk::DeskKeyCommand::Paste) {
        return KeyCommand::Paste;
    }
    return KeyCommand::None;
}

int nextFocus(int focus) { return focus == 1 ? 2 : 1; }

void typeInto(std::wstring& field, std::uint32_t code) { desk::typeInto(field, code, kInputMax); }

void pasteInto(std::wstring& field, const wchar_t* clipboard) { desk::pasteInto(field, clipboard, kInputMax); }

bool fileHoldsToken(std::string_view fileBytes, std::string_view token) {
    const std::string plaintext = detail::unprotectToken(extractJsonString(fileBytes, "protectedSessionV2"));
    const std::string_view stored = std::string_view(plaintext).substr(0, std::min(plaintext.size(), kTokenBytes));
    return stored == token;
}

}  // namespace haulwyn::ui::signin
