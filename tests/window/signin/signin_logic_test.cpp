// The sign-in decisions without a window: the login body's bytes, what a
// reply makes of a session, the keys and text entry of the two fields, and
// the session file's token check.
#include "window/signin/signin_logic.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/data_protection.h"

namespace haulwyn::ui {
namespace {

using desk::KeyModifiers;
using signin::KeyCommand;

// The fields are ctrl, shift and alt in that order, and the initialisers depend on it.
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kCtrl{true, false, false};
constexpr KeyModifiers kShift{false, true, false};
constexpr KeyModifiers kAltGr{true, false, true};  // Windows reports AltGr as Ctrl+Alt

// Parentheses matter here: they give 64 letters, while braces would give a string of two
// characters. 64 is also the length that the session file check compares.
const std::string kToken(64, 'T');

// The body is compared byte for byte, so a changed key order, an added space or a line break fails
// even though the JSON would mean the same.
TEST(LoginBody, IsOneLineInTheServicesKeyOrder) {
    EXPECT_EQ(signin::loginBody("driver@example.com", "demo", "dev-1"),
              R"({"email":"driver@example.com","password":"demo","clientType":"desktop",)"
              R"("device":{"clientDeviceId":"dev-1","name":"Windows desktop","platform":"windows",)"
              R"("clientVersion":"0.2.0"}})");
}

TEST(LoginBody, EscapesQuotesBackslashesAndControlBytesAndKeepsUtf8AndBlanks) {
    const std::string body = signin::loginBody(" A\"b\\c@example.com ", "p\"w\\d\n\x01\xC5\x99", "d\"1");
    EXPECT_EQ(body, "{\"email\":\" A\\\"b\\\\c@example.com \",\"password\":\"p\\\"w\\\\d\\n\\u0001\xC5\x99\","
                    "\"clientType\":\"desktop\",\"device\":{\"clientDeviceId\":\"d\\\"1\",\"name\":\"Windows desktop\","
                    "\"platform\":\"windows\",\"clientVersion\":\"0.2.0\"}}");
}

TEST(SigninReplyHandling, OnlyAResponseWithStatus200GivesASession) {
    // A complete answer, used for the 401 case as well: there a token in the body must be ignored
    // because of the status.
    const std::string good = R"({"sessionToken":")" + kToken + R"(","userId":"u-1","deviceId":"svc-1"})";
    struct Case {
        const char* name;
        HttpResult result;
        bool transportOk;
        bool usable;
        std::string token;
    } cases[] = {
        {"200 with a token", HttpResult{true, 200, good, ""}, true, true, kToken},
        {"200 without a token", HttpResult{true, 200, R"({"userId":"u-1","deviceId":"svc-1"})", ""}, true, false, ""},
        {"401", HttpResult{true, 401, good, ""}, true, false, ""},
        {"server error", HttpResult{true, 500, "", ""}, true, false, ""},
        {"no connection", HttpResult{false, 0, "", "winhttp_request_failed"}, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SigninReply reply = signin::replyFromResult(c.result, "http://127.0.0.1:9", "local-1");
        EXPECT_EQ(reply.transportOk, c.transportOk);
        // A session counts as usable only with a token. The second case fills the other fields and
        // still converts to false.
        EXPECT_EQ(static_cast<bool>(reply.session), c.usable);
        EXPECT_EQ(reply.session.token, c.token);
        if (c.result.status == 200) {
            EXPECT_EQ(reply.session.apiBase, "http://127.0.0.1:9");
            // The user and device ids come from the reply, while the base address and the client's
            // device id are the arguments passed in.
            EXPECT_EQ(reply.session.userId, "u-1");
            EXPECT_EQ(reply.session.deviceId, "svc-1");
            EXPECT_EQ(reply.session.clientDeviceId, "local-1");
        } else {
            // The scope joins four fields with newlines, so three bare newlines mean that all four
            // are empty. The token is not among them and is compared above.
            EXPECT_EQ(reply.session.scope(), "\n\n\n");  // all five fields empty
        }
    }
}

// Return submits whatever the focus, even with none. Paste needs Ctrl without Alt and a focused
// field, since AltGr arrives as Ctrl+Alt and must go on to type its character.
TEST(SigninKeys, KeyDownCommands) {
    struct Case {
        std::uint32_t key;
        KeyModifiers modifiers;
        int focus;
        KeyCommand expected;
    } cases[] = {
        {desk::kKeyTab, kNone, 0, KeyCommand::SwitchFocus},
        {desk::kKeyTab, kShift, 2, KeyCommand::SwitchFocus},
        {desk::kKeyReturn, kNone, 1, KeyCommand::Submit},
        {desk::kKeyReturn, kNone, 0, KeyCommand::Submit},
        {desk::kKeyEscape, kNone, 1, KeyCommand::Escape},
        {desk::kKeyV, kCtrl, 1, KeyCommand::Paste},
        {desk::kKeyV, kCtrl, 2, KeyCommand::Paste},
        {desk::kKeyV, kCtrl, 0, KeyCommand::None},    // nothing focused
        {desk::kKeyV, kAltGr, 1, KeyCommand::None},   // "@" on Czech and Hungarian layouts
        {desk::kKeyV, kNone, 1, KeyCommand::None},
        {'A', kCtrl, 1, KeyCommand::None},
        {0x74, kNone, 1, KeyCommand::None},  // F5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " focus " << c.focus);
        EXPECT_EQ(signin::keyDown(c.key, c.modifiers, c.focus), c.expected);
    }
    // From no focus Tab enters the email field, then it swaps between the two. It never returns to
    // 0, and with only two fields Shift+Tab needs no direction of its own.
    EXPECT_EQ(signin::nextFocus(0), 1);
    EXPECT_EQ(signin::nextFocus(1), 2);
    EXPECT_EQ(signin::nextFocus(2), 1);
}

// U+1F69A as its two UTF-16 units.
const std::wstring kTruck = {wchar_t(0xD83D), wchar_t(0xDE9A)};

// Control codes other than Backspace leave the field as it is. The limit counts UTF-16 units, so
// the first half of a pair is refused when one unit is left: accepting it would strand half a
// character.
TEST(SigninTextEntry, TypedCharacters) {
    const std::wstring full(signin::kInputMax, L'x');
    struct Case {
        const char* name;
        std::wstring before;
        std::uint32_t code;
        std::wstring after;
    } cases[] = {
        {"a letter", L"ab", L'c', L"abc"},
        {"a space", L"a", L' ', L"a "},
        {"an at sign", L"driver", L'@', L"driver@"},
        {"a letter with a caron", L"", 0x0159, L"\u0159"},
        {"Backspace", L"abc", 8, L"ab"},
        {"Backspace on an empty field", L"", 8, L""},
        {"Tab", L"a", 9, L"a"},
        {"Enter", L"a", 13, L"a"},
        {"the Ctrl+V character", L"a", 0x16, L"a"},
        {"Escape", L"a", 27, L"a"},
        {"DEL", L"a", 127, L"a"},
        {"the 121st character", full, L'y', full},
        {"Backspace on a full field", full, 8, std::wstring(signin::kInputMax - 1, L'x')},
        // A password may hold an emoji: its two halves are one character.
        {"Backspace after an emoji", L"pw" + kTruck, 8, L"pw"},
        {"an emoji's first half with one unit left", std::wstring(signin::kInputMax - 1, L'x'), 0xD83D,
         std::wstring(signin::kInputMax - 1, L'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring field = c.before;
        signin::typeInto(field, c.code);
        EXPECT_EQ(field, c.after);
    }
}

// Breaks and tabs are dropped, then text is taken until the limit. In the last row the emoji needs
// two units and one is left, so it is refused, and the "b" after it is not taken either, although
// it would fit.
TEST(SigninTextEntry, PastedText) {
    struct Case {
        const char* name;
        std::wstring before;
        std::wstring clipboard;
        std::wstring after;
    } cases[] = {
        {"plain", L"a", L"bc", L"abc"},
        {"line breaks dropped, not spaces", L"", L"one\r\ntwo\tthree", L"onetwothree"},
        {"200 characters keep the first 120", L"", std::wstring(200, L'p'), std::wstring(120, L'p')},
        {"filled up to the limit", std::wstring(118, L'a'), L"xyz", std::wstring(118, L'a') + L"xy"},
        {"nothing into a full field", std::wstring(120, L'a'), L"z", std::wstring(120, L'a')},
        {"empty", L"a", L"", L"a"},
        {"an emoji that no longer fits whole", std::wstring(119, L'a'), kTruck + L"b", std::wstring(119, L'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring field = c.before;
        signin::pasteInto(field, c.clipboard.c_str());
        EXPECT_EQ(field, c.after);
    }
    std::wstring field = L"a";
    // A null text must leave the field alone, just as an empty one does.
    signin::pasteInto(field, nullptr);
    EXPECT_EQ(field, L"a");
}

TEST(SessionFileCheck, ComparesTheFirst64BytesWithTheToken) {
    // The protected text starts with the token and continues with the other fields after a
    // newline, so the check has to cut at 64 bytes before it compares.
    const std::string file = R"({"protectedSessionV2":")" + detail::protectText(kToken + "\nbase\nu\nd\nc") + "\"}";
    EXPECT_TRUE(signin::fileHoldsToken(file, kToken));
    EXPECT_FALSE(signin::fileHoldsToken(file, std::string(64, 'U')));
    // Only 64 bytes are taken from the file, so a 65-byte token can never match, even when its
    // first 64 bytes do.
    EXPECT_FALSE(signin::fileHoldsToken(file, kToken + "x"));
    EXPECT_FALSE(signin::fileHoldsToken("", kToken));
    // A value that cannot be unprotected counts as no match, the same as an empty file.
    EXPECT_FALSE(signin::fileHoldsToken(R"({"protectedSessionV2":"garbage"})", kToken));
    // A plaintext shorter than 64 bytes is compared whole.
    const std::string shortFile = R"({"protectedSessionV2":")" + detail::protectText("short") + "\"}";
    EXPECT_TRUE(signin::fileHoldsToken(shortFile, "short"));
    EXPECT_FALSE(signin::fileHoldsToken(shortFile, kToken));
}

}  // namespace
}  // namespace haulwyn::ui
