// The consent file on disk: where it lives, its exact bytes, and what
// reading it gives for missing, odd and locked files.
#include "setup/consent_list.h"

#include "setup_test_support.h"

#include <gtest/gtest.h>

namespace haulwyn::velopack {
namespace {

using testing::ScopedEnvironment;
using testing::TempFolder;

// Saves and loads the consent list on the real file system and compares paths, file bytes,
// returned folders and the exists flag. The file is found through LOCALAPPDATA, so a test first
// makes a temporary folder and then points the variable at it; declared in that order, the
// override ends before the folder is deleted. The function here gives the temporary folder that
// serves as the base when the variable is unset or empty.
std::filesystem::path tempFolder() {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    return temp;
}

// The variable takes three values within one process, so the path has to be worked out at each
// call; one remembered from the first block would fail the second.
TEST(ConsentPath, LocalAppDataOrTheTemporaryFolder) {
    TempFolder base(L"consent-path");
    {
        ScopedEnvironment local(L"LOCALAPPDATA", base.path().wstring());
        EXPECT_EQ(pluginsConsentPath(), base.path() / L"Haulwyn" / L"plugins.json");
    }
    {
        ScopedEnvironment local(L"LOCALAPPDATA", std::nullopt);
        EXPECT_EQ(pluginsConsentPath(), tempFolder() / L"Haulwyn" / L"plugins.json");
    }
    {
        // Set but empty counts as unset, never as a path below the current folder.
        ScopedEnvironment local(L"LOCALAPPDATA", L"");
        EXPECT_EQ(pluginsConsentPath(), tempFolder() / L"Haulwyn" / L"plugins.json");
        EXPECT_TRUE(pluginsConsentPath().is_absolute());
    }
}

TEST(ConsentList, SavedBytesAreExactAndReadBack) {
    TempFolder base(L"consent-save");
    ScopedEnvironment local(L"LOCALAPPDATA", base.path().wstring());
    const std::vector<std::filesystem::path> folders = {L"C:\\G\\bin\\win_x64", L"D:\\S\\bin\\win_x64"};
    ASSERT_TRUE(savePluginConsent(folders));
    const std::filesystem::path file = base.path() / L"Haulwyn" / L"plugins.json";
    // On disk a backslash takes two bytes, and the C++ literal doubles it again: four here stand
    // for one in the folder name.
    EXPECT_EQ(testing::readFile(file), "[\"C:\\\\G\\\\bin\\\\win_x64\",\"D:\\\\S\\\\bin\\\\win_x64\"]");
    EXPECT_FALSE(std::filesystem::exists(base.path() / L"Haulwyn" / L"plugins.json.tmp"));
    bool exists = false;
    EXPECT_EQ(loadPluginConsent(&exists), folders);
    EXPECT_TRUE(exists);
}

TEST(ConsentList, CzechFolderNamesComeBackUnchanged) {
    TempFolder base(L"consent-czech");
    ScopedEnvironment local(L"LOCALAPPDATA", base.path().wstring());
    const std::vector<std::filesystem::path> folders = {L"E:\\Hry\\Žluťoučký kůň\\bin\\win_x64"};
    ASSERT_TRUE(savePluginConsent(folders));
    // The expected name is spelled as UTF-8 bytes, for example Ž (U+017D) as C5 BD. A hex escape
    // swallows following hex digits, so a letter from a to f right after one would need a split
    // literal.
    EXPECT_EQ(testing::readFile(base.path() / L"Haulwyn" / L"plugins.json"),
              "[\"E:\\\\Hry\\\\\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88\\\\bin\\\\win_x64\"]");
    EXPECT_EQ(loadPluginConsent(nullptr), folders);
}

TEST(ConsentList, EmptyListIsWrittenAsTwoBrackets) {
    TempFolder base(L"consent-empty");
    ScopedEnvironment local(L"LOCALAPPDATA", base.path().wstring());
    ASSERT_TRUE(savePluginConsent({}));
    EXPECT_EQ(testing::readFile(base.path() / L"Haulwyn" / L"plugins.json"), "[]");
}

TEST(ConsentList, SaveReplacesAnOldFileWhole) {
    TempFolder base(L"consent-replace");
    ScopedEnvironment local(L"LOCALAPPDATA", base.path().wstring());
    // The old content is longer than the new, 300 bytes against 18: writing over it without
    // truncating would leave 282 x's behind the closing bracket.
    testing::writeFile(base.path() / L"Haulwyn" / L"plugins.json", std::string(300, 'x'));
    ASSERT_TRUE(savePluginConsent({L"C:\\A\\win_x64"}));
    EXPECT_EQ(testing::readFile(base.path() / L"Haulwyn" / L"plugins.json"), "[\"C:\\\\A\\\\win_x64\"]");
}

TEST(ConsentList, SaveFailsWhenTheFileIsAFolder) {
    TempFolder base(L"consent-blocked");
    ScopedEnvironment local(L"LOCALAPPDATA", base.path().wstring());
    // A file cannot replace a folder of the same name, so the save has to report failure and leave
    // no .tmp file behind.
    std::filesystem::create_directories(base.path() / L"Haulwyn" / L"plugins.json");
    EXPECT_FALSE(savePluginConsent({L"C:\\A\\win_x64"}));
    EXPECT_TRUE(std::filesystem::is_directory(base.path() / L"Haulwyn" / L"plugins.json"));
    EXPECT_FALSE(std::filesystem::exists(base.path() / L"Haulwyn" / L"plugins.json.tmp"));
}

TEST(ConsentList, ExistsFlagAndListForEachKindOfFile) {
    struct Case {
        const char* name;
        int kind;  // 0 missing, 1 folder, 2 file with `bytes`
        std::string bytes;
        bool exists;
        std::size_t entries;
    };
    // A file with no bytes and one with two brackets both give no entries but set the flag, so the
    // flag is what tells an empty list from a missing file.
    const Case cases[] = {
        {"missing", 0, "", false, 0},
        {"a folder", 1, "", false, 0},
        {"empty file", 2, "", true, 0},
        {"two brackets", 2, "[]", true, 0},
        {"one entry", 2, "[\"C:\\\\A\\\\win_x64\"]", true, 1},
    };
    for (const Case& c : cases) {
        TempFolder base(L"consent-kind");
        ScopedEnvironment local(L"LOCALAPPDATA", base.path().wstring());
        const std::filesystem::path file = base.path() / L"Haulwyn" / L"plugins.json";
        if (c.kind == 1) std::filesystem::create_directories(file);
        if (c.kind == 2) testing::writeFile(file, c.bytes);
        // Starts as the opposite of the expected value, so a load that left the flag unwritten
        // would fail.
        bool exists = !c.exists;
        EXPECT_EQ(loadPluginConsent(&exists).size(), c.entries) << c.name;
        EXPECT_EQ(exists, c.exists) << c.name;
    }
}

TEST(ConsentList, LockedFileExistsButGivesNothing) {
    TempFolder base(L"consent-locked");
    ScopedEnvironment local(L"LOCALAPPDATA", base.path().wstring());
    const std::filesystem::path file = base.path() / L"Haulwyn" / L"plugins.json";
    testing::writeFile(file, "[\"C:\\\\A\\\\win_x64\"]");
    // Share mode 0 refuses further opens for reading or writing, even from this process, until the
    // handle closes. The flag must be true all the same, so it cannot depend on reading the file.
    win::KernelHandle held(
        CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    bool exists = false;
    EXPECT_TRUE(loadPluginConsent(&exists).empty());
    EXPECT_TRUE(exists);
    held.reset();
}

}  // namespace
}  // namespace haulwyn::velopack
