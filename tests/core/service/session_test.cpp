// The session record and "session.json".
#include "core/base/data_protection.h"
#include "core/base/json_lookup.h"
#include "core/base/win_handles.h"
#include "core/service/device_identity.h"
#include "core/service/session.h"

#include "support/scoped_environment.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <dpapi.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

namespace {

using haulwyn::Session;
using haulwyn::testing::DataFolderScope;
using haulwyn::testing::ScopedEnvironment;
using haulwyn::testing::readFile;
using haulwyn::testing::writeFile;

const std::string kApi = "http://127.0.0.1:9";
const std::string kToken(64, 'T');

void expectEmpty(const Session& s) {
    EXPECT_EQ(s.token, "");
    EXPECT_EQ(s.apiBase, "");
    EXPECT_EQ(s.userId, "");
    EXPECT_EQ(s.deviceId, "");
    EXPECT_EQ(s.clientDeviceId, "");
}

void expectSame(const Session& a, const Session& b) {
    EXPECT_EQ(a.token, b.token);
    EXPECT_EQ(a.apiBase, b.apiBase);
    EXPECT_EQ(a.userId, b.userId);
    EXPECT_EQ(a.deviceId, b.deviceId);
    EXPECT_EQ(a.clientDeviceId, b.clientDeviceId);
}

// The whole file, opened as a well-behaved other reader opens it; empty
// when it cannot be opened.
std::string sharedRead(const std::filesystem::path& path) {
    haulwyn::win::KernelHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};
    std::string bytes;
    char piece[4096];
    DWORD read = 0;
    while (ReadFile(file.get(), piece, sizeof piece, &read, nullptr) && read > 0) bytes.append(piece, read);
    return bytes;
}

class SessionFile : public ::testing::Test {
protected:
    Session valid(std::string token = kToken) const {
        return Session{std::move(token), kApi, "user-1", "service-device-1", haulwyn::deviceId()};
    }
    std::filesystem::path file() const { return haulwyn::sessionFilePath(); }
    std::filesystem::path temporary() const {
        auto path = file();
        path += L".tmp";
        return path;
    }
    // Stores a plaintext the way saveSession would, to craft files.
    void storePlaintext(const std::string& plaintext) const {
        writeFile(file(), haulwyn::detail::sessionFileText(haulwyn::detail::protectText(plaintext)));
    }
    DataFolderScope folder_;
};

TEST(Session, ScopeIsTheIdentityWithoutTheToken) {
    const Session s{"a", "b", "c", "d", "e"};
    EXPECT_EQ(s.scope(), "b\nc\nd\ne");
}

TEST(Session, Validity) {
    const Session good{kToken, kApi, "u", "d", "c"};
    EXPECT_TRUE(good);
    struct Case {
        const char* name;
        void (*spoil)(Session&);
    };
    const Case cases[] = {
        {"token of 63", [](Session& s) { s.token.pop_back(); }},
        {"token of 65", [](Session& s) { s.token.push_back('x'); }},
        {"token with LF", [](Session& s) { s.token[10] = '\n'; }},
        {"token with CR", [](Session& s) { s.token[63] = '\r'; }},
        {"token with blank", [](Session& s) { s.token[0] = ' '; }},
        {"token with NUL", [](Session& s) { s.token[5] = '\0'; }},
        {"token with DEL", [](Session& s) { s.token[5] = '\x7f'; }},
        {"token with UTF-8", [](Session& s) { s.token.replace(0, 2, "\xc3\xa9"); }},
        {"empty apiBase", [](Session& s) { s.apiBase.clear(); }},
        {"empty userId", [](Session& s) { s.userId.clear(); }},
        {"empty deviceId", [](Session& s) { s.deviceId.clear(); }},
        {"empty clientDeviceId", [](Session& s) { s.clientDeviceId.clear(); }},
        {"failed uuid", [](Session& s) { s.clientDeviceId = "uuid-generation-failed"; }},
    };
    for (const auto& c : cases) {
        Session s = good;
        c.spoil(s);
        EXPECT_FALSE(s) << c.name;
    }
    Session printable = good;
    printable.token = std::string("!~") + std::string(62, 'a');
    EXPECT_TRUE(printable);
}

TEST_F(SessionFile, InvalidSessionsAreNotWritten) {
    for (auto spoil : {+[](Session& s) { s.token.pop_back(); }, +[](Session& s) { s.userId.clear(); },
                       +[](Session& s) { s.token[1] = '\n'; },
                       +[](Session& s) { s.clientDeviceId = "uuid-generation-failed"; }}) {
        Session s = valid();
        spoil(s);
        EXPECT_FALSE(haulwyn::saveSession(s));
        EXPECT_FALSE(std::filesystem::exists(file()));
        EXPECT_FALSE(std::filesystem::exists(temporary()));
    }
}

TEST_F(SessionFile, RoundTripForTheSameApiBaseOnly) {
    const Session saved = valid();
    ASSERT_TRUE(haulwyn::saveSession(saved));
    expectSame(haulwyn::readSession(kApi), saved);
    EXPECT_FALSE(std::filesystem::exists(temporary()));

    const std::string bytes = readFile(file());
    expectEmpty(haulwyn::readSession("http://127.0.0.1:10"));
    expectEmpty(haulwyn::readSession(kApi + "/"));
    EXPECT_EQ(readFile(file()), bytes) << "a mismatch leaves the file alone";
    expectSame(haulwyn::readSession(kApi), saved);
}

TEST_F(SessionFile, FileIsOneKeyWithTheProtectedPlaintext) {
    const Session saved = valid();
    ASSERT_TRUE(haulwyn::saveSession(saved));
    const std::string bytes = readFile(file());
    std::smatch match;
    ASSERT_TRUE(std::regex_match(bytes, match, std::regex(R"re(\{"protectedSessionV2":"([A-Za-z0-9+/]+=*)"\})re")))
        << bytes;
    EXPECT_EQ(match[1].length() % 4, 0);
    EXPECT_EQ(haulwyn::detail::unprotectToken(match[1].str()), saved.token + "\n" + saved.scope());
}

TEST_F(SessionFile, AnotherLocalDeviceIdRejectsTheStoredSession) {
    ASSERT_TRUE(haulwyn::saveSession(valid()));
    {
        ScopedEnvironment env(L"HAULWYN_DEVICE_ID", L"other-installation");
        expectEmpty(haulwyn::readSession(kApi));
    }
    EXPECT_TRUE(haulwyn::readSession(kApi));
    writeFile(folder_.dataFolder() / "device.id", "replaced\r\n");
    expectEmpty(haulwyn::readSession(kApi));
}

TEST_F(SessionFile, PlaintextLines) {
    const std::string id = haulwyn::deviceId();
    struct Case {
        std::string plaintext;
        bool accepted;
    };
    const Case cases[] = {
        {kToken + "\n" + kApi + "\nu\nd\n" + id, true},
        {kToken + "\n" + kApi + "\nu\nd\n" + id + "\nsixth line", true},
        {kToken + "\n" + kApi + "\nu\nd\n" + id + "\n", true},
        {kToken + "\n" + kApi + "\nu\nd", false},
        {kToken + "\n" + kApi + "\nu\nd\n", false},  // a line feed right after the fourth line
        {kToken + "\n" + kApi + "\n\n\n" + id, true},  // empty lines count; validity is the caller's
    };
    for (const auto& c : cases) {
        storePlaintext(c.plaintext);
        const Session s = haulwyn::readSession(kApi);
        if (c.accepted) {
            EXPECT_EQ(s.token, kToken);
            EXPECT_EQ(s.clientDeviceId, id);
        } else {
            expectEmpty(s);
        }
    }
    // readSession does not apply the validity test.
    storePlaintext("short\n" + kApi + "\nu\nd\n" + id);
    const Session shortToken = haulwyn::readSession(kApi);
    EXPECT_EQ(shortToken.token, "short");
    EXPECT_FALSE(shortToken);
}

TEST_F(SessionFile, UnreadableFilesGiveTheEmptySession) {
    const std::string id = haulwyn::deviceId();
    const std::string plaintext = kToken + "\n" + kApi + "\nu\nd\n" + id;
    // Protected under another entropy, as another program would.
    std::string otherEntropy;
    {
        DATA_BLOB in{static_cast<DWORD>(plaintext.size()), reinterpret_cast<BYTE*>(const_cast<char*>(plaintext.data()))};
        char entropyText[] = "SomeOtherProgram18";
        DATA_BLOB entropy{18, reinterpret_cast<BYTE*>(entropyText)};
        DATA_BLOB out{};
        ASSERT_TRUE(CryptProtectData(&in, nullptr, &entropy, nullptr, nullptr, 0, &out));
        const haulwyn::win::LocalMemory<BYTE> owned(out.pbData);
        otherEntropy = haulwyn::detail::base64Encode(out.pbData, out.cbData);
    }
    const std::string good = haulwyn::detail::protectText(plaintext);
    const std::string files[] = {
        haulwyn::detail::sessionFileText(otherEntropy),
        haulwyn::detail::sessionFileText(good.substr(0, good.size() / 2)),  // cut
        haulwyn::detail::sessionFileText("!!!!"),
        haulwyn::detail::sessionFileText(""),
        R"({"otherKey":")" + good + R"("})",
        "not json at all",
        "",
        std::string("\xff\xfe\x00\x01", 4),
    };
    for (const auto& bytes : files) {
        writeFile(file(), bytes);
        expectEmpty(haulwyn::readSession(kApi));
        EXPECT_EQ(readFile(file()), bytes) << "the reader never repairs or deletes";
    }
    writeFile(file(), haulwyn::detail::sessionFileText(good));
    EXPECT_EQ(haulwyn::readSession(kApi).token, kToken);
}

TEST_F(SessionFile, FailedMoveKeepsTheOldFile) {
    const Session first = valid(std::string(64, 'A'));
    ASSERT_TRUE(haulwyn::saveSession(first));
    const std::string before = readFile(file());
    {
        // Held open without delete sharing, the file cannot be replaced.
        const haulwyn::win::KernelHandle held(CreateFileW(file().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        EXPECT_FALSE(haulwyn::saveSession(valid(std::string(64, 'B'))));
    }
    EXPECT_EQ(readFile(file()), before);
    EXPECT_TRUE(std::filesystem::exists(temporary()));
    expectSame(haulwyn::readSession(kApi), first);

    const Session third = valid(std::string(64, 'C'));
    EXPECT_TRUE(haulwyn::saveSession(third));
    EXPECT_FALSE(std::filesystem::exists(temporary()));
    expectSame(haulwyn::readSession(kApi), third);
}

TEST_F(SessionFile, ReadersSeeTheOldOrTheNewSessionNeverAHalf) {
    const Session a = valid(std::string(64, 'A'));
    const Session b = valid(std::string(64, 'B'));
    ASSERT_TRUE(haulwyn::saveSession(a));
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::atomic<int> whole{0};
    std::atomic<int> unread{0};
    // The raw file, as another process sees it: readSession would wait on
    // the session mutex that every save holds, and so never meet a half.
    // Opened sharing everything, as a reader that must not block the
    // replace opens it.
    std::thread reader([&] {
        while (!done) {
            const std::string bytes = sharedRead(file());
            if (bytes.empty()) {
                ++unread;  // the instant of the replace: nothing to judge
                continue;
            }
            const std::string plain =
                haulwyn::detail::unprotectToken(haulwyn::extractJsonString(bytes, "protectedSessionV2"));
            const std::string token = plain.substr(0, 64);
            if (token != a.token && token != b.token) ++bad;
            ++whole;
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (int i = 0; (i < 20 || whole.load() < 50) && std::chrono::steady_clock::now() < deadline; ++i)
        EXPECT_TRUE(haulwyn::saveSession(i % 2 ? a : b));
    done = true;
    reader.join();
    EXPECT_GE(whole.load(), 50) << unread.load() << " reads found no file";
    EXPECT_EQ(bad.load(), 0);
}

TEST(SessionFileUnicode, RoundTripInAFolderWithNonAsciiName) {
    DataFolderScope folder(L"-\u0158idi\u010d-\u6771\u4eac");
    const Session saved{kToken, kApi, "u", "d", haulwyn::deviceId()};
    EXPECT_TRUE(std::filesystem::exists(folder.dataFolder() / "device.id"));
    ASSERT_TRUE(haulwyn::saveSession(saved));
    EXPECT_TRUE(std::filesystem::exists(folder.dataFolder() / "session.json"));
    expectSame(haulwyn::readSession(kApi), saved);
}

TEST_F(SessionFile, SessionFromResponse) {
    const std::string body = R"({"sessionToken":")" + kToken + R"(","user":{"userId":"u9","deviceId":"sd9"}})";
    const Session fromBody = haulwyn::sessionFromResponse(kApi, body, "");
    EXPECT_EQ(fromBody.token, kToken);
    EXPECT_EQ(fromBody.apiBase, kApi);
    EXPECT_EQ(fromBody.userId, "u9");
    EXPECT_EQ(fromBody.deviceId, "sd9");
    EXPECT_EQ(fromBody.clientDeviceId, haulwyn::deviceId());
    EXPECT_TRUE(fromBody);

    const Session withToken = haulwyn::sessionFromResponse(kApi, R"({"userId":"u9"})", "held-token");
    EXPECT_EQ(withToken.token, "held-token");
    EXPECT_EQ(withToken.deviceId, "");
    EXPECT_FALSE(withToken);
}

}  // namespace
