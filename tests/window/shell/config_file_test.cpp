#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/service/client_config.h"
#include "core/recording/ui_state.h"
#include "drawing/i18n_translate.h"
#include "window/shell/app_window.h"
#include "window/shell/config_file.h"

namespace haulwyn::ui {
namespace {

ClientConfig config(std::string server, std::string language, bool start, bool tray, bool diag) {
    ClientConfig c;
    c.server = std::move(server);
    c.language = std::move(language);
    c.startWithWindows = start;
    c.trayMinimize = tray;
    c.diagLogs = diag;
    return c;
}

TEST(ConfigFile, IsSevenCrLfLinesInAFixedOrder) {
    EXPECT_EQ(configFileText(config("production", "cs", false, true, false)),
              "{\r\n"
              "  \"server\":\"production\",\r\n"
              "  \"language\":\"cs\",\r\n"
              "  \"startWithWindows\":false,\r\n"
              "  \"trayMinimize\":true,\r\n"
              "  \"diagLogs\":false\r\n"
              "}\r\n");
}

TEST(ConfigFile, ReadsBackAsWritten) {
    const ClientConfig cases[] = {
        config("production", "cs", false, true, false), config("staging", "de", true, false, true),
        config("local", "en", true, true, true),        config("production", "", false, false, false),
        config("weird \\ server / text", "ua", false, true, true),
    };
    for (const ClientConfig& c : cases) {
        const ClientConfig back = parseClientConfig(configFileText(c));
        EXPECT_EQ(back.server, c.server);
        EXPECT_EQ(back.language, c.language);
        EXPECT_EQ(back.startWithWindows, c.startWithWindows);
        EXPECT_EQ(back.trayMinimize, c.trayMinimize);
        EXPECT_EQ(back.diagLogs, c.diagLogs);
    }
}

TEST(ConfigFile, StoresOnlyTheInterfaceLanguageCodes) {
    for (const char* code : {"en", "cs", "sk", "pl", "de", "hu", "ro", "ru", "ua", "tr"}) {
        EXPECT_EQ(parseClientConfig(configFileText(config("production", code, false, true, false))).language, code);
    }
    // A saved code is taken unchecked at start; one that is not an interface
    // language, or that the reader would cut or misread, is not written back.
    for (const char* code : {"xx", "CS", "cs\"", "de\",\"trayMinimize\":false", "en\r\n", "c"}) {
        const std::string text = configFileText(config("production", code, false, true, false));
        EXPECT_NE(text.find("  \"language\":\"\",\r\n"), std::string::npos) << code;
        EXPECT_TRUE(parseClientConfig(text).trayMinimize) << code;
    }
}

TEST(ConfigFile, AServerTextEndsWhereTheReaderWouldEndIt) {
    const std::string text = configFileText(config("pro\"duction", "en", false, true, false));
    EXPECT_NE(text.find("  \"server\":\"pro\",\r\n"), std::string::npos);
    EXPECT_EQ(parseClientConfig(text).server, "pro");
}

// persistConfig of a window that has no window handle: the file in a data
// folder of the test's own.
class PersistConfig : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        root_ = std::filesystem::path(temp) / (L"haulwyn-config-test-" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::remove_all(root_);
        SetEnvironmentVariableW(L"LOCALAPPDATA", root_.c_str());
        savedLanguage_ = i18n::g_language;
    }
    void TearDown() override {
        i18n::g_language = savedLanguage_;
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::string fileBytes() const {
        std::ifstream file(root_ / "Haulwyn" / "config.json", std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    std::filesystem::path root_;
    std::string savedLanguage_;
};

TEST_F(PersistConfig, CreatesTheFolderAndWritesTheCurrentLanguage) {
    StateCell cell;
    AppWindow window(cell, i18n::Lang::Czech);
    EXPECT_EQ(i18n::g_language, "cs");
    window.server = "staging";
    window.onSettingsRowClick(2);  // keep running when closed: off
    EXPECT_EQ(fileBytes(),
              "{\r\n  \"server\":\"staging\",\r\n  \"language\":\"cs\",\r\n  \"startWithWindows\":false,\r\n"
              "  \"trayMinimize\":false,\r\n  \"diagLogs\":false\r\n}\r\n");
    const ClientConfig back = loadClientConfig();
    EXPECT_EQ(back.server, "staging");
    EXPECT_EQ(back.language, "cs");
    EXPECT_FALSE(back.trayMinimize);

    window.onSettingsRowClick(2);
    EXPECT_TRUE(loadClientConfig().trayMinimize);
}

TEST_F(PersistConfig, RewritesAnOlderLongerFileWhole) {
    std::filesystem::create_directories(root_ / "Haulwyn");
    std::ofstream(root_ / "Haulwyn" / "config.json", std::ios::binary) << std::string(4096, 'x');
    StateCell cell;
    AppWindow window(cell, i18n::Lang::English);
    i18n::g_language = "de";
    window.persistConfig();
    const std::string bytes = fileBytes();
    EXPECT_EQ(bytes.rfind("}\r\n"), bytes.size() - 3);
    EXPECT_EQ(loadClientConfig().language, "de");
    EXPECT_EQ(loadClientConfig().server, "local");  // the window's value before any file was read
}

}  // namespace
}  // namespace haulwyn::ui
