// Data folder, config.json and the tolerant key lookups.
#include "core/base/data_folder.h"
#include "core/outbox/outbox.h"
#include "core/service/client_config.h"
#include "core/service/device_identity.h"
#include "core/service/session.h"

#include "support/scoped_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using haulwyn::configBool;
using haulwyn::configString;
using haulwyn::extractJsonString;
using haulwyn::testing::DataFolderScope;
using haulwyn::testing::ScopedEnvironment;

TEST(ConfigBool, TrueOnlyForTheBareWordAfterSpaces) {
    struct Case {
        const char* text;
        bool fallback;
        bool expected;
    };
    const Case cases[] = {
        {R"({"trayMinimize":false})", true, false},
        {R"({"trayMinimize":"true"})", false, false},
        {R"({"trayMinimize":   true})", false, true},
        {"{\"trayMinimize\":\ttrue}", false, false},
        {"{\"trayMinimize\":\r\ntrue}", false, false},
        {R"({"trayMinimize":True})", false, false},
        {R"({"trayMinimize":1})", true, false},
        {R"({"trayMinimize":trueish})", false, true},
        {R"({"trayMinimize":)", true, false},
        {R"({"other":false})", true, true},
        {"", true, true},
        {R"({"trayMinimize" :false})", true, true},  // a blank before the colon hides the key
        {R"({"TrayMinimize":true})", false, false},   // keys are case-sensitive
        // Only the first occurrence counts, wherever it stands.
        {R"({"window":{"trayMinimize":true},"trayMinimize":false})", false, true},
    };
    for (const auto& c : cases) EXPECT_EQ(configBool(c.text, "trayMinimize", c.fallback), c.expected) << c.text;
}

TEST(ConfigString, QuotedTextAfterSpacesAndTabs) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"language":"cs"})", "cs"},
        {"{\"language\": \t \"de\"}", "de"},
        {R"({"language":""})", ""},
        {R"({"language":cs})", ""},
        {R"({"language":)", ""},
        {R"({"language" :"cs"})", ""},
        {"{\"language\":\"cs\r\n}", "cs\r\n}"},  // no closing quote: the rest of the text
        {R"({"language":"a\"b"})", "a\\"},       // an escaped quote ends the value, backslash kept
        {R"({"language":"\u00e9"})", "\\u00e9"}, // escapes are not decoded
        {"{\"language\":\"\xc4\x8d\"}", "\xc4\x8d"},
        {R"({"x":1})", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(configString(c.text, "language"), c.expected) << c.text;
}

TEST(ExtractJsonString, FirstQuotedTextAfterTheKeysColon) {
    struct Case {
        const char* json;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"userId":"u1","deviceId":"d1"})", "deviceId", "d1"},
        {R"({"userId" : "u1"})", "userId", "u1"},
        {"{\"userId\"\r\n:\t\"u1\"}", "userId", "u1"},
        // A value that is not a text is absent, not the next key's name.
        {R"({"userId":42,"deviceId":"d1"})", "userId", ""},
        {R"({"userId":null,"deviceId":"d1"})", "userId", ""},
        {R"({"userId": true ,"deviceId":"d1"})", "userId", ""},
        {R"({"userId":{"id":"u1"},"deviceId":"d1"})", "userId", ""},
        {R"({"userId":null,"deviceId":"d1"})", "deviceId", "d1"},
        {R"({"user":{"userId":"nested"}})", "userId", "nested"},
        {R"({"userId":"a\"b"})", "userId", "a\\"},
        {R"({"userId":"open)", "userId", ""},  // no closing quote
        {R"({"userId":12})", "userId", ""},     // no quoted value after the colon
        {R"({"userId"})", "userId", ""},        // no colon
        {R"({"x":"y"})", "userId", ""},
        {"", "userId", ""},
        // The key text inside a value is not the key.
        {R"({"username":"userId","userId":"u7"})", "userId", "u7"},
        {R"({"username":"userId: \"fake\"","userId":"u7"})", "userId", "u7"},
        {R"({"username":"\"userId\":\"fake\"","userId":"u7"})", "userId", "u7"},
        {R"({"username":"a\\","userId":"u7"})", "userId", "u7"},  // escaped backslash before the closing quote
        {R"(["userId","x"])", "userId", ""},
        {R"({"username":"userId)", "userId", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(extractJsonString(c.json, c.key), c.expected) << c.json;
}

TEST(ExtractJsonString, FindsKeysThatTheConfigLookupsMiss) {
    const char* text = "{\"language\" : \"cs\"}";
    EXPECT_EQ(configString(text, "language"), "");
    EXPECT_EQ(extractJsonString(text, "language"), "cs");
    // A value cut at the very end: the rest of the text, or nothing.
    const char* cut = "{\"language\":\"cs";
    EXPECT_EQ(configString(cut, "language"), "cs");
    EXPECT_EQ(extractJsonString(cut, "language"), "");
}

class ClientConfigFile : public ::testing::Test {
protected:
    void write(const std::string& text) {
        std::filesystem::create_directories(folder_.dataFolder());
        std::ofstream(folder_.dataFolder() / "config.json", std::ios::binary) << text;
    }
    DataFolderScope folder_;
};

TEST_F(ClientConfigFile, MissingOrEmptyFileGivesDefaults) {
    for (bool withEmptyFile : {false, true}) {
        if (withEmptyFile) write("");
        const auto config = haulwyn::loadClientConfig();
        EXPECT_EQ(config.server, "production");
        EXPECT_EQ(config.language, "");
        EXPECT_FALSE(config.startWithWindows);
        EXPECT_TRUE(config.trayMinimize);
        EXPECT_FALSE(config.diagLogs);
        EXPECT_FALSE(std::filesystem::exists(folder_.dataFolder()) && !withEmptyFile)
            << "the loader must not create the folder";
    }
}

TEST_F(ClientConfigFile, ReadsTheFileTheMainWindowWrites) {
    write("{\r\n  \"server\":\"staging\",\r\n  \"language\":\"cs\",\r\n  \"startWithWindows\":true,\r\n"
          "  \"trayMinimize\":false,\r\n  \"diagLogs\":true\r\n}\r\n");
    const auto config = haulwyn::loadClientConfig();
    EXPECT_EQ(config.server, "staging");
    EXPECT_EQ(config.language, "cs");
    EXPECT_TRUE(config.startWithWindows);
    EXPECT_FALSE(config.trayMinimize);
    EXPECT_TRUE(config.diagLogs);
}

TEST_F(ClientConfigFile, EmptyServerKeepsProductionAndKeysMayComeInAnyOrder) {
    write(R"({"diagLogs":true,"language":"","server":"","trayMinimize":true})");
    const auto config = haulwyn::loadClientConfig();
    EXPECT_EQ(config.server, "production");
    EXPECT_EQ(config.language, "");
    EXPECT_TRUE(config.diagLogs);
    EXPECT_TRUE(config.trayMinimize);
}

TEST(ClientConfigUnicode, ReadsFromAFolderWithNonAsciiName) {
    DataFolderScope folder(L"-\u0158idi\u010d");
    std::filesystem::create_directories(folder.dataFolder());
    std::ofstream(folder.dataFolder() / "config.json", std::ios::binary) << R"({"language":"cs"})";
    EXPECT_EQ(haulwyn::loadClientConfig().language, "cs");
}

std::filesystem::path tempFolder() {
    wchar_t temp[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    return std::filesystem::path(std::wstring(temp, n));
}

TEST(DataFolder, LocalAppDataOrTheTemporaryFolder) {
    const std::wstring unicode = L"C:\\Users\\\u0158idi\u010d\\AppData\\Local";
    struct Case {
        std::optional<std::wstring> localAppData;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {unicode, std::filesystem::path(unicode) / L"Haulwyn"},
        {std::nullopt, tempFolder() / L"Haulwyn"},
        // Empty counts as unset: never a folder relative to the current directory.
        {std::wstring(), tempFolder() / L"Haulwyn"},
    };
    for (const auto& c : cases) {
        ScopedEnvironment env(L"LOCALAPPDATA", c.localAppData);
        EXPECT_EQ(haulwyn::haulwynDataDirectory(), c.expected);
    }
}

// No LOCALAPPDATA and a temporary folder that the system refuses (TMP and
// TEMP longer than MAX_PATH): the folder is empty and nothing is raised, and
// none of its users reads or writes files of those names in the current
// folder instead.
TEST(DataFolder, WithoutAnyFolderNothingIsRaisedAndTheCurrentFolderIsNotUsed) {
    const std::filesystem::path current = tempFolder() / L"haulwyn-no-data-folder";
    std::filesystem::remove_all(current);
    std::filesystem::create_directories(current);
    std::ofstream(current / "config.json", std::ios::binary) << R"({"server":"local","language":"cs"})";
    std::ofstream(current / "device.id", std::ios::binary) << "planted-device-id\r\n";
    wchar_t previous[MAX_PATH + 1];
    GetCurrentDirectoryW(MAX_PATH + 1, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(current.c_str()));
    {
        const std::wstring tooLong = L"C:\\" + std::wstring(300, L't');
        ScopedEnvironment local(L"LOCALAPPDATA", std::nullopt);
        ScopedEnvironment tmp(L"TMP", tooLong);
        ScopedEnvironment temp(L"TEMP", tooLong);
        ScopedEnvironment device(L"HAULWYN_DEVICE_ID", std::nullopt);
        wchar_t buffer[MAX_PATH + 2];
        const DWORD length = GetTempPathW(MAX_PATH + 2, buffer);
        ASSERT_TRUE(length == 0 || length > MAX_PATH + 1) << "the system took the long temporary folder";

        std::filesystem::path folder{L"x"};
        EXPECT_NO_THROW(folder = haulwyn::haulwynDataDirectory());
        EXPECT_TRUE(folder.empty()) << folder;
        EXPECT_TRUE(haulwyn::sessionFilePath().empty());

        const haulwyn::ClientConfig config = haulwyn::loadClientConfig();
        EXPECT_EQ(config.server, "production");
        EXPECT_EQ(config.language, "");

        const std::string id = haulwyn::deviceId();
        EXPECT_NE(id, "planted-device-id");
        EXPECT_EQ(haulwyn::deviceId(), id);  // one id for the process

        const haulwyn::Session session{std::string(64, 'a'), "https://api.example", "u1", "d1", id};
        ASSERT_TRUE(session);
        EXPECT_FALSE(haulwyn::saveSession(session));
        EXPECT_FALSE(haulwyn::readSession("https://api.example"));

        EXPECT_THROW(haulwyn::Outbox::defaultPath(), std::filesystem::filesystem_error);
    }
    SetCurrentDirectoryW(previous);
    std::string left;
    for (const auto& entry : std::filesystem::directory_iterator(current)) left += entry.path().filename().string() + " ";
    EXPECT_EQ(left.size(), std::string("config.json device.id ").size()) << left;
    std::ifstream planted(current / "device.id", std::ios::binary);
    std::string line;
    std::getline(planted, line);
    EXPECT_EQ(line, "planted-device-id\r");
    planted.close();
    std::filesystem::remove_all(current);
}

}  // namespace
