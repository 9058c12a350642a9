// Copying the plug-in into consented game folders and taking it away at
// uninstall. This program runs from a folder of its own, where it writes the
// "haulwyn.dll" that serves as the shipped plug-in.
#include "setup/plugin_deployment.h"

#include "setup/consent_list.h"
#include "setup/steam_folders.h"
#include "setup_test_support.h"

#include <gtest/gtest.h>

#include <chrono>

namespace haulwyn::velopack {
namespace {

using testing::readFile;
using testing::ScopedEnvironment;
using testing::TempFolder;
using testing::writeFile;

namespace fs = std::filesystem;

// Runs the plug-in sync and the uninstall cleanup on made-up game folders and judges them by the
// files they leave. The base fixture writes the source file beside the test program and offers the
// paths of a folder's copy, backup and temporary copy; the link and uninstall fixtures call its
// SetUp first and add their own state. The source has one fixed path and is deleted after each
// test, so two of these tests must not run at the same time from one program folder. Cleanup
// learns its folders from the saved consent list, so a test has to save that list before calling
// it.
const std::string kShipped = "shipped plug-in " + std::string(20000, 's');

class Deployment : public ::testing::Test {
protected:
    void SetUp() override {
        source = currentExeDir() / L"haulwyn.dll";
        writeFile(source, kShipped);
    }
    void TearDown() override {
        // The error is dropped because a test may have deleted the source itself.
        std::error_code ignored;
        fs::remove(source, ignored);
    }
    // Builds the least that passes as a game folder: the right folder name and an executable,
    // which may be empty. There is no "plugins" folder yet. Passing another folder name makes one
    // that must be refused although the executable is there.
    fs::path game(const std::wstring& name, const wchar_t* folderName = L"win_x64") {
        const fs::path folder = games.path() / name / L"bin" / folderName;
        writeFile(folder / L"eurotrucks2.exe", "");
        return folder;
    }
    static fs::path destination(const fs::path& folder) { return folder / L"plugins" / L"haulwyn.dll"; }
    static fs::path backup(const fs::path& folder) { return folder / L"plugins" / L"haulwyn.dll.bak"; }
    static fs::path incoming(const fs::path& folder) { return folder / L"plugins" / L"haulwyn.dll.tmp"; }

    fs::path source;
    TempFolder games{L"deploy"};
};

TEST_F(Deployment, MissingPluginsFolderIsCreatedAndFilled) {
    const fs::path folder = game(L"A");
    syncPluginToDirs({folder});
    EXPECT_EQ(readFile(destination(folder)), kShipped);
    EXPECT_FALSE(fs::exists(incoming(folder)));
}

TEST_F(Deployment, EmptyListOrMissingSourceTouchesNothing) {
    const fs::path folder = game(L"A");
    // The backup serves as a witness. A sync that reaches a valid folder deletes it, as the next
    // test shows, so its survival means that the folder was not worked on at all.
    writeFile(backup(folder), "old backup");
    syncPluginToDirs({});
    EXPECT_TRUE(fs::exists(backup(folder)));
    fs::remove(source);
    syncPluginToDirs({folder});
    EXPECT_TRUE(fs::exists(backup(folder)));
    EXPECT_FALSE(fs::exists(destination(folder)));
}

TEST_F(Deployment, IdenticalCopyIsNotRewrittenButItsBackupGoes) {
    const fs::path folder = game(L"A");
    writeFile(destination(folder), kShipped);
    writeFile(backup(folder), "old backup");
    // Moves the write time two days back, so that a rewrite would show as a new time even if it
    // put down the same bytes.
    fs::last_write_time(destination(folder), fs::file_time_type::clock::now() - std::chrono::hours(48));
    // Read back instead of kept from the line above, so that rounding by the file system cannot
    // cause a difference.
    const auto old = fs::last_write_time(destination(folder));
    syncPluginToDirs({folder});
    EXPECT_EQ(fs::last_write_time(destination(folder)), old);
    EXPECT_FALSE(fs::exists(backup(folder)));
}

TEST_F(Deployment, DifferentCopiesAreReplaced) {
    std::string sameSize = kShipped;
    // Same 20016 bytes in length, different only in the last one: a comparison by size, or one
    // that stops before the end, would take it for the shipped file.
    sameSize.back() = 'x';
    const std::string cases[] = {"older plug-in", sameSize, ""};
    for (const std::string& before : cases) {
        const fs::path folder = game(L"A");
        writeFile(destination(folder), before);
        writeFile(backup(folder), "old backup");
        syncPluginToDirs({folder});
        // Prints the length of the earlier content, which tells the cases apart without printing
        // 20016 characters.
        EXPECT_EQ(readFile(destination(folder)), kShipped) << before.size();
        EXPECT_FALSE(fs::exists(backup(folder)));
        EXPECT_FALSE(fs::exists(incoming(folder)));
    }
}

TEST_F(Deployment, DestinationThatIsAFolderIsLeftAlone) {
    const fs::path folder = game(L"A");
    // The inner folder makes the destination non-empty, so a plain remove cannot clear it away
    // either. The backup beside it is still deleted: the two steps do not depend on each other.
    fs::create_directories(destination(folder) / L"inside");
    writeFile(backup(folder), "old backup");
    syncPluginToDirs({folder});
    EXPECT_TRUE(fs::is_directory(destination(folder) / L"inside"));
    EXPECT_FALSE(fs::exists(backup(folder)));
    EXPECT_FALSE(fs::exists(incoming(folder)));
}

TEST_F(Deployment, HeldDestinationKeepsTheOldPlugin) {
    const fs::path folder = game(L"A");
    writeFile(destination(folder), "older plug-in");
    // As the game holds its loaded plug-in: no sharing for delete.
    win::KernelHandle held(
        CreateFileW(destination(folder).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    syncPluginToDirs({folder});
    // Closed only after the sync, which had to meet the file while it was held. Sharing for
    // reading let the comparison go through, but replacing the file needs delete access.
    held.reset();
    EXPECT_EQ(readFile(destination(folder)), "older plug-in");
    EXPECT_FALSE(fs::exists(incoming(folder)));
}

TEST_F(Deployment, FailedCopyNeverLeavesTheGameWithoutAPlugin) {
    const fs::path folder = game(L"A");
    // 13 bytes against 20016, so the files differ and a copy is due.
    writeFile(destination(folder), "older plug-in");
    // The source cannot be read: the copy fails after the comparison.
    win::KernelHandle locked(
        CreateFileW(source.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(locked);
    syncPluginToDirs({folder});
    locked.reset();
    EXPECT_EQ(readFile(destination(folder)), "older plug-in");
    EXPECT_FALSE(fs::exists(incoming(folder)));
}

TEST_F(Deployment, OnlyValidGameFoldersAreTouched) {
    const fs::path good = game(L"Good");
    const fs::path otherName = game(L"Other", L"win64");
    const fs::path noGame = games.path() / L"NoGame" / L"bin" / L"win_x64";
    fs::create_directories(noGame);
    const fs::path relative = L"Rel\\bin\\win_x64";
    // The valid folder stands last, so filling it also shows that a refused entry does not end the
    // pass over the list.
    syncPluginToDirs({otherName, noGame, relative, good});
    EXPECT_FALSE(fs::exists(otherName / L"plugins"));
    EXPECT_FALSE(fs::exists(noGame / L"plugins"));
    EXPECT_EQ(readFile(destination(good)), kShipped);
}

TEST_F(Deployment, ATemporaryCopyLeftFromBeforeIsReplacedNotWrittenInto) {
    const fs::path folder = game(L"A");
    writeFile(destination(folder), "older plug-in");
    writeFile(incoming(folder), "half a copy from before");
    syncPluginToDirs({folder});
    EXPECT_TRUE(readFile(destination(folder)) == kShipped);
    EXPECT_FALSE(fs::exists(incoming(folder)));

    // A second name of another folder's file: that file keeps its bytes.
    TempFolder elsewhere(L"elsewhere");
    writeFile(elsewhere.path() / L"someone-elses.dll", "someone else's");
    writeFile(destination(folder), "older plug-in");
    // The first argument is the new name, which must be free; the sync above has left it so. Both
    // names then lead to one file, and writing into the temporary copy would change the other
    // folder's file as well. Only removing the name first and creating a new file keeps those
    // bytes.
    ASSERT_TRUE(CreateHardLinkW(incoming(folder).c_str(), (elsewhere.path() / L"someone-elses.dll").c_str(), nullptr));
    syncPluginToDirs({folder});
    EXPECT_TRUE(readFile(destination(folder)) == kShipped);
    EXPECT_EQ(readFile(elsewhere.path() / L"someone-elses.dll"), "someone else's");
    EXPECT_FALSE(fs::exists(incoming(folder)));

    // One that cannot be removed stops the copy: the old plug-in stays.
    writeFile(destination(folder), "older plug-in");
    // A folder with something in it resists a plain remove, so the temporary name stays taken.
    fs::create_directories(incoming(folder) / L"inside");
    syncPluginToDirs({folder});
    EXPECT_EQ(readFile(destination(folder)), "older plug-in");
    EXPECT_TRUE(fs::is_directory(incoming(folder) / L"inside"));
}

TEST_F(Deployment, FoldersNamedWithDotDotAreNeverTouched) {
    const fs::path folder = game(L"A");
    // Both spellings lead to the folder made above: games\X\..\A\bin\win_x64 is
    // games\A\bin\win_x64. X need not exist, since Windows drops "X\.." from the text of the path.
    const fs::path entries[] = {folder / L".." / L"win_x64", games.path() / L"X" / L".." / L"A" / L"bin" / L"win_x64"};
    // Shows that the executable is found through both spellings, so the refusal below must come
    // from the ".." itself and not from a missing game.
    for (const fs::path& entry : entries) ASSERT_TRUE(fs::exists(entry / L"eurotrucks2.exe")) << entry;
    syncPluginToDirs({entries[0], entries[1]});
    EXPECT_FALSE(fs::exists(folder / L"plugins"));
}

// Links made by ctest's setup_links_prepare beside this program (Wine makes
// none itself; see make_links.cmake): a game folder whose "plugins" is a
// link to another folder, and a game folder that is itself a link.
class Links : public Deployment {
protected:
    void SetUp() override {
        Deployment::SetUp();
        // ctest's setup_links_prepare makes them; without them the cases would check nothing.
        ASSERT_TRUE(fs::exists(root)) << "no links at " << root << ": run through ctest";
        // Put back what an earlier run may have changed.
        writeFile(root / L"elsewhere" / L"haulwyn.dll", "not ours");
        writeFile(root / L"elsewhere" / L"haulwyn.dll.bak", "not ours either");
        // Fixed contents that differ from the shipped plug-in, so that a copy, a deletion or a
        // rewrite through a link shows up.
        writeFile(root / L"real-game" / L"bin" / L"win_x64" / L"plugins" / L"haulwyn.dll", "not ours");
        // With a plain folder in place of a link, files written there would not reach the watched
        // ones and the test would pass without testing anything. A fatal failure in SetUp also
        // keeps the test body from running.
        for (const fs::path& link : {linkedPlugins / L"plugins", linkedGame})
            ASSERT_TRUE(isReparsePoint(link)) << link << " is not a link: run setup_links_prepare again";
    }
    void expectOthersUntouched() const {
        EXPECT_EQ(readFile(root / L"elsewhere" / L"haulwyn.dll"), "not ours");
        EXPECT_EQ(readFile(root / L"elsewhere" / L"haulwyn.dll.bak"), "not ours either");
        EXPECT_EQ(readFile(root / L"real-game" / L"bin" / L"win_x64" / L"plugins" / L"haulwyn.dll"), "not ours");
    }

    // Must stay the first of the three: members are initialised in the order of declaration, and
    // the next two are built from it.
    const fs::path root = currentExeDir() / L"links";
    const fs::path linkedPlugins = root / L"linked-plugins" / L"bin" / L"win_x64";
    const fs::path linkedGame = root / L"linked-game" / L"bin" / L"win_x64";
};

TEST_F(Links, AreNeitherCopiedThroughNorCleanedThrough) {
    EXPECT_FALSE(isReparsePoint(root / L"elsewhere"));
    EXPECT_FALSE(isReparsePoint(root / L"no such file"));
    EXPECT_FALSE(isValidGameWinX64Dir(linkedGame));
    // The game folder itself is real, so this check lets it through. The link at "plugins" has to
    // be noticed later, by the sync and by the cleanup each for itself.
    EXPECT_TRUE(isValidGameWinX64Dir(linkedPlugins));  // the link is below it

    syncPluginToDirs({linkedPlugins, linkedGame});
    expectOthersUntouched();
    EXPECT_FALSE(fs::exists(root / L"elsewhere" / L"haulwyn.dll.tmp"));

    // Cleanup also deletes a value under the current user's Run key, so the registry root and
    // LOCALAPPDATA are redirected before the consent list is saved and the cleanup runs.
    testing::RegistryOverride user{HKEY_CURRENT_USER};
    TempFolder data{L"links-data"};
    ScopedEnvironment local{L"LOCALAPPDATA", data.path().wstring()};
    ASSERT_TRUE(savePluginConsent({linkedPlugins, linkedGame}));
    cleanupOnUninstall();
    expectOthersUntouched();
}

TEST(FilesIdentical, SizesThenEveryBlock) {
    TempFolder folder(L"identical");
    struct Case {
        std::size_t size;
        bool changeLast;
        bool expected;
    };
    // The sizes lie on and just past multiples of 8192. With 8193 bytes the changed byte sits at
    // offset 8192, the first of a second run of that length; with 20000 it sits in a shorter third
    // one. Size 0 cannot be combined with a change, as there is no last byte.
    const Case cases[] = {{0, false, true},     {8192, false, true},  {8192, true, false},
                          {8193, false, true},  {8193, true, false},  {16384, false, true},
                          {16384, true, false}, {20000, true, false}};
    for (const Case& c : cases) {
        std::string bytes(c.size, '\0');
        // Gives 256 different values in a row before the pattern repeats, since 7 is odd.
        for (std::size_t i = 0; i < c.size; ++i) bytes[i] = static_cast<char>(i * 7);
        std::string other = bytes;
        if (c.changeLast) other.back() = static_cast<char>(other.back() + 1);
        writeFile(folder.path() / L"a", bytes);
        writeFile(folder.path() / L"b", other);
        EXPECT_EQ(filesIdentical(folder.path() / L"a", folder.path() / L"b"), c.expected) << c.size;
        EXPECT_EQ(filesIdentical(folder.path() / L"b", folder.path() / L"a"), c.expected) << c.size;
    }
    // The shorter file is a beginning of the longer one, so only the length tells them apart.
    writeFile(folder.path() / L"a", "abc");
    writeFile(folder.path() / L"b", "abcd");
    EXPECT_FALSE(filesIdentical(folder.path() / L"a", folder.path() / L"b"));
    // A file that cannot be opened counts as different, on either side.
    EXPECT_FALSE(filesIdentical(folder.path() / L"a", folder.path() / L"missing"));
    EXPECT_FALSE(filesIdentical(folder.path() / L"missing", folder.path() / L"a"));
}

class Uninstall : public Deployment {
protected:
    void SetUp() override {
        Deployment::SetUp();
        // Goes into the redirected root: the members below are constructed before SetUp runs. The
        // second value is there to show that only the program's own entry is deleted.
        testing::setRegistryText(HKEY_CURRENT_USER, kRun, L"Haulwyn", L"\"C:\\Haulwyn\\haulwyn-client.exe\"");
        testing::setRegistryText(HKEY_CURRENT_USER, kRun, L"OtherApp", L"other.exe");
    }
    static std::wstring runValue(const wchar_t* name) { return readRegistry(name); }
    static std::wstring readRegistry(const wchar_t* name) {
        wchar_t buffer[512] = {};
        // Offers 1022 of the 1024 bytes, so the zeroed last character always ends the text. A
        // missing value, another type or a text that does not fit is reported as "(none)".
        DWORD size = sizeof buffer - sizeof(wchar_t);
        if (RegGetValueW(HKEY_CURRENT_USER, kRun, name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
            return L"(none)";
        return buffer;
    }
    static constexpr wchar_t kRun[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

    testing::RegistryOverride user{HKEY_CURRENT_USER};
    TempFolder data{L"uninstall-data"};
    ScopedEnvironment local{L"LOCALAPPDATA", data.path().wstring()};
};

TEST_F(Uninstall, CopiesAndBackupsGoFoldersConsentFileAndOtherRunValuesStay) {
    const fs::path first = game(L"A");
    const fs::path second = game(L"B");
    const fs::path invalid = game(L"C", L"win64");
    // Two of these names begin like the plug-in's own, so a cleanup that matched by prefix or
    // pattern would delete them.
    const wchar_t* others[] = {L"other.dll", L"haulwyn.dll.old", L"haulwyn.ini"};
    for (const fs::path& folder : {first, second, invalid}) {
        writeFile(destination(folder), kShipped);
        writeFile(backup(folder), "old backup");
        writeFile(incoming(folder), "half a copy");
        for (const wchar_t* other : others) writeFile(folder / L"plugins" / other, "another plug-in's");
    }
    // The invalid folder stands between the valid ones, so cleaning the second shows that the pass
    // goes on after a refusal.
    ASSERT_TRUE(savePluginConsent({first, invalid, second}));
    cleanupOnUninstall();
    for (const fs::path& folder : {first, second}) {
        EXPECT_FALSE(fs::exists(destination(folder)));
        EXPECT_FALSE(fs::exists(backup(folder)));
        EXPECT_FALSE(fs::exists(incoming(folder)));
        EXPECT_TRUE(fs::is_directory(folder / L"plugins"));
        for (const wchar_t* other : others)
            EXPECT_EQ(readFile(folder / L"plugins" / other), "another plug-in's") << folder << " " << other;
    }
    EXPECT_TRUE(fs::exists(destination(invalid)));
    EXPECT_TRUE(fs::exists(backup(invalid)));
    EXPECT_TRUE(fs::exists(pluginsConsentPath()));
    EXPECT_EQ(runValue(L"Haulwyn"), L"(none)");
    EXPECT_EQ(runValue(L"OtherApp"), L"other.exe");
}

TEST_F(Uninstall, FoldersNamedWithDotDotAreNotCleaned) {
    const fs::path folder = game(L"A");
    writeFile(destination(folder), kShipped);
    // Both entries name the folder made above; if either were accepted, its plug-in would be gone.
    ASSERT_TRUE(savePluginConsent(
        {folder / L".." / L"win_x64", games.path() / L"X" / L".." / L"A" / L"bin" / L"win_x64"}));
    cleanupOnUninstall();
    EXPECT_TRUE(fs::exists(destination(folder)));
}

TEST_F(Uninstall, WithoutConsentFileOrRunValueNothingFails) {
    const fs::path folder = game(L"A");
    // A copy in a valid game folder that no consent list names: cleanup does not search for games,
    // so the copy stays.
    writeFile(destination(folder), kShipped);
    cleanupOnUninstall();
    EXPECT_TRUE(fs::exists(destination(folder)));
    EXPECT_EQ(runValue(L"Haulwyn"), L"(none)");
    cleanupOnUninstall();  // the value is gone already
    EXPECT_EQ(runValue(L"OtherApp"), L"other.exe");
}

}  // namespace
}  // namespace haulwyn::velopack
