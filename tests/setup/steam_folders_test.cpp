// Reading the Steam client's registry values and library list, with fake
// Steam folders on the system drive and on a second drive (Z:, Wine's view
// of the Linux root).
#include "setup/steam_folders.h"

#include "core/base/utf16.h"
#include "setup/steam_library_file.h"
#include "setup_test_support.h"

#include <gtest/gtest.h>

namespace haulwyn::velopack {
namespace {

using testing::makeGameFolder;
using testing::RegistryOverride;
using testing::TempFolder;

constexpr wchar_t kUserSteamKey[] = L"Software\\Valve\\Steam";
// The WOW6432Node part names the 32-bit view of the registry outright, so the place doesn't depend
// on whether the reading program is 32-bit or 64-bit.
constexpr wchar_t kMachineSteamKey[] = L"SOFTWARE\\WOW6432Node\\Valve\\Steam";
constexpr wchar_t kEts2[] = L"Euro Truck Simulator 2";
constexpr wchar_t kAts[] = L"American Truck Simulator";

// Lowers ASCII letters only and keeps order and repeats, so a comparison ignores the spelling of a
// path but still catches a wrong order or a folder given twice.
std::vector<std::wstring> keys(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::wstring> lowered;
    for (const auto& folder : folders) lowered.push_back(asciiLowered(folder.native()));
    return lowered;
}

// The expected side is brought to its canonical form, while keys() merely lowers the letters of
// what was found. The detection therefore has to return canonical paths itself for the two to
// match.
std::wstring key(const std::filesystem::path& folder) {
    std::error_code ignored;
    return asciiLowered(std::filesystem::weakly_canonical(folder, ignored).native());
}

// A library file line for `folder` as Steam writes it: backslashes doubled.
std::string vdfLine(const std::wstring& folder) {
    std::string escaped;
    for (char c : narrowUtf8(folder)) {
        escaped += c;
        // For example Z:\tmp goes into the file as Z:\\tmp.
        if (c == '\\') escaped += '\\';
    }
    return "\t\t\"path\"\t\t\"" + escaped + "\"\r\n";
}

std::wstring withForwardSlashes(std::wstring text) {
    for (wchar_t& c : text)
        if (c == L'\\') c = L'/';
    return text;
}

// Swaps the case of ASCII letters and leaves the rest alone: C:\Temp becomes c:\tEMP. To Windows
// that is the same folder, but a plain text comparison calls it another.
std::wstring withOtherCapitals(std::wstring text) {
    for (wchar_t& c : text) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
        else if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return text;
}

TEST(RegistryString, ValuesOfEachKindAndSize) {
    RegistryOverride user(HKEY_CURRENT_USER);
    const std::wstring sub = L"Software\\HaulwynRegistryTest";
    struct Case {
        const wchar_t* name;
        DWORD type;
        // Built with an explicit length where it holds nul units, because a plain literal would
        // end at the first one.
        std::wstring data;  // bytes: the units, then `extraByte` when set
        bool extraByte;
        std::wstring expected;
    };
    // Nuls at the end are dropped, however many there are, but one inside stays: the units a, 0,
    // b, 0 give the three units a, 0, b. Data without a terminator is read to its end, variables
    // such as %TEMP% come back unexpanded, and a multi-string counts as no text.
    const Case cases[] = {
        {L"plain", REG_SZ, std::wstring(L"C:\\Steam\0", 9), false, L"C:\\Steam"},
        {L"trailing nuls", REG_SZ, std::wstring(L"abc\0\0\0", 6), false, L"abc"},
        {L"inner nul stays", REG_SZ, std::wstring(L"a\0b\0", 4), false, std::wstring(L"a\0b", 3)},
        {L"no terminator", REG_SZ, L"abc", false, L"abc"},
        {L"odd byte count", REG_SZ, L"abc", true, L"abc"},
        {L"expand not expanded", REG_EXPAND_SZ, std::wstring(L"%TEMP%\\x\0", 9), false, L"%TEMP%\\x"},
        {L"multi", REG_MULTI_SZ, std::wstring(L"a\0b\0\0", 5), false, L""},
        {L"empty", REG_SZ, L"", false, L""},
    };
    for (const Case& c : cases) {
        // A wchar_t takes two bytes on Windows, and the registry counts its data in bytes.
        std::string bytes(reinterpret_cast<const char*>(c.data.data()), c.data.size() * 2);
        // Turns the 6 bytes of "abc" into 7. The half unit at the end must be dropped, not read as
        // part of a character.
        if (c.extraByte) bytes += 'x';
        testing::setRegistryValue(HKEY_CURRENT_USER, sub, c.name, c.type, bytes.data(),
                                  static_cast<DWORD>(bytes.size()));
        EXPECT_EQ(readRegistryString(HKEY_CURRENT_USER, sub, c.name), c.expected)
            << narrowUtf8(c.name);
    }
    const char one = 'a';
    // Less than one whole unit, so there is no text to return.
    testing::setRegistryValue(HKEY_CURRENT_USER, sub, L"one byte", REG_SZ, &one, 1);
    EXPECT_EQ(readRegistryString(HKEY_CURRENT_USER, sub, L"one byte"), L"");
    const DWORD number = 7;
    // A value that isn't text reads as empty, the same as a missing value or a missing key below.
    // A caller can't tell these cases apart by the result.
    testing::setRegistryValue(HKEY_CURRENT_USER, sub, L"dword", REG_DWORD, &number, sizeof number);
    EXPECT_EQ(readRegistryString(HKEY_CURRENT_USER, sub, L"dword"), L"");
    EXPECT_EQ(readRegistryString(HKEY_CURRENT_USER, sub, L"missing"), L"");
    EXPECT_EQ(readRegistryString(HKEY_CURRENT_USER, L"Software\\NoSuchKeyHere", L"x"), L"");
}

class SteamDetection : public ::testing::Test {
protected:
    RegistryOverride user{HKEY_CURRENT_USER};
    RegistryOverride machine{HKEY_LOCAL_MACHINE};
    TempFolder steam{L"steam-root"};
    // Put on another drive so that libraries away from the Steam root's drive are covered too.
    TempFolder secondDrive{L"steam-lib", L"Z:\\tmp"};
};

TEST_F(SteamDetection, NoRegistryValueGivesNothing) {
    // The game is really there, so an empty result shows that the folder is not found without a
    // registry value.
    makeGameFolder(steam.path(), kEts2, L"eurotrucks2.exe");
    EXPECT_TRUE(detectSteamGameDirs().empty());
}

TEST_F(SteamDetection, MachineValueStandsInForAnEmptyUserValue) {
    const auto ets2 = makeGameFolder(steam.path(), kEts2, L"eurotrucks2.exe");
    // The value exists but is empty. It has to be treated like a missing one, or the machine's
    // value would never be looked at.
    testing::setRegistryText(HKEY_CURRENT_USER, kUserSteamKey, L"SteamPath", L"");
    testing::setRegistryText(HKEY_LOCAL_MACHINE, kMachineSteamKey, L"InstallPath", steam.path().wstring());
    EXPECT_EQ(keys(detectSteamGameDirs()), std::vector<std::wstring>{key(ets2)});
}

TEST_F(SteamDetection, UserValueWinsOverTheMachineValue) {
    TempFolder other(L"steam-other");
    // Each root holds a different game, so the result shows which root was searched and that the
    // two were not merged.
    makeGameFolder(other.path(), kEts2, L"eurotrucks2.exe");
    const auto ats = makeGameFolder(steam.path(), kAts, L"amtrucks.exe");
    testing::setRegistryText(HKEY_CURRENT_USER, kUserSteamKey, L"SteamPath", steam.path().wstring());
    testing::setRegistryText(HKEY_LOCAL_MACHINE, kMachineSteamKey, L"InstallPath", other.path().wstring());
    EXPECT_EQ(keys(detectSteamGameDirs()), std::vector<std::wstring>{key(ats)});
}

TEST_F(SteamDetection, RootGamesFirstThenTheSecondDriveEachFolderOnce) {
    const auto rootEts2 = makeGameFolder(steam.path(), kEts2, L"eurotrucks2.exe");
    const auto rootAts = makeGameFolder(steam.path(), kAts, L"amtrucks.exe");
    const std::filesystem::path library = secondDrive.path() / L"SteamLibrary";
    const auto libraryEts2 = makeGameFolder(library, kEts2, L"eurotrucks2.exe");
    // A game folder without its executable yields nothing.
    std::filesystem::create_directories(library / L"steamapps" / L"common" / kAts / L"bin" / L"win_x64");

    // The registry spells the root with forward slashes while the library file below uses
    // backslashes and swapped capitals. The search has to see one folder in both.
    testing::setRegistryText(HKEY_CURRENT_USER, kUserSteamKey, L"SteamPath", withForwardSlashes(steam.path().wstring()));
    std::string vdf = "\"libraryfolders\"\r\n{\r\n\t\"0\"\r\n\t{\r\n";
    vdf += vdfLine(withOtherCapitals(steam.path().wstring()));  // the root again, spelt otherwise
    vdf += "\t}\r\n\t\"1\"\r\n\t{\r\n";
    vdf += vdfLine(library.wstring());
    vdf += vdfLine((library / L"x" / L"..").wstring());  // the same library written differently
    vdf += "\t}\r\n}\r\n";
    testing::writeFile(steam.path() / L"steamapps" / L"libraryfolders.vdf", vdf);

    const auto found = detectSteamGameDirs();
    // The file adds the root a second time and the library twice, yet three entries are left: both
    // games of the root, in this order, then the library's one complete game.
    EXPECT_EQ(keys(found), (std::vector<std::wstring>{key(rootEts2), key(rootAts), key(libraryEts2)}));
    ASSERT_FALSE(found.empty());
    // The root's entry keeps the letters of the registry's spelling.
    EXPECT_NE(found[0].native().find(steam.path().filename().native()), std::wstring::npos);
}

TEST_F(SteamDetection, RelativeAndNetworkLibrariesAreNotSearched) {
    // A relative value would be looked up below the current folder.
    TempFolder current(L"steam-current");
    // The game exists below the current folder, so a lookup relative to it would succeed and the
    // test would notice.
    makeGameFolder(current.path() / L"RelativeLib", kEts2, L"eurotrucks2.exe");
    wchar_t previous[MAX_PATH + 1];
    GetCurrentDirectoryW(MAX_PATH + 1, previous);
    // The current folder belongs to the whole process. It is set back before the check, for later
    // tests and because Windows won't remove a folder that is still current.
    SetCurrentDirectoryW(current.path().c_str());

    testing::setRegistryText(HKEY_CURRENT_USER, kUserSteamKey, L"SteamPath", steam.path().wstring());
    // Each backslash is escaped twice, once for C++ and once for the library file. The second
    // entry ends up as \\server\share\lib, and the third as \RelativeLib, which starts at the root
    // of whatever drive is current and so isn't absolute either.
    testing::writeFile(steam.path() / L"steamapps" / L"libraryfolders.vdf",
                       "\"path\" \"RelativeLib\"\n\"path\" \"\\\\\\\\server\\\\share\\\\lib\"\n"
                       "\"path\" \"\\\\RelativeLib\"\n");
    const auto found = detectSteamGameDirs();
    SetCurrentDirectoryW(previous);
    EXPECT_TRUE(found.empty());
}

TEST_F(SteamDetection, ARelativeOrNetworkSteamRootIsNotSearched) {
    TempFolder current(L"steam-current");
    makeGameFolder(current.path() / L"Steam", kEts2, L"eurotrucks2.exe");
    // Found only by the closing check with a full path. That shows the refusals in the loop come
    // from the form of the root and not from a missing game.
    makeGameFolder(steam.path(), kEts2, L"eurotrucks2.exe");
    wchar_t previous[MAX_PATH + 1];
    GetCurrentDirectoryW(MAX_PATH + 1, previous);
    SetCurrentDirectoryW(current.path().c_str());
    const std::wstring roots[] = {
        L"Steam",                             // below the current folder
        L".\\Steam",                          // the same
        L"//server/share/Steam",              // a share, with Steam's slashes
        L"\\\\server\\share\\Steam",
    };
    for (const std::wstring& root : roots) {
        testing::setRegistryText(HKEY_CURRENT_USER, kUserSteamKey, L"SteamPath", root);
        EXPECT_TRUE(detectSteamGameDirs().empty()) << narrowUtf8(root);
    }
    testing::setRegistryText(HKEY_CURRENT_USER, kUserSteamKey, L"SteamPath", steam.path().wstring());
    EXPECT_EQ(detectSteamGameDirs().size(), 1u);  // the same root on its drive
    SetCurrentDirectoryW(previous);
}

TEST_F(SteamDetection, TwoLibrariesLeadingToOneGameFolderGiveItOnce) {
    const std::filesystem::path library = secondDrive.path() / L"Lib";
    const auto ets2 = makeGameFolder(library, kEts2, L"eurotrucks2.exe");
    testing::setRegistryText(HKEY_CURRENT_USER, kUserSteamKey, L"SteamPath", steam.path().wstring());
    testing::writeFile(steam.path() / L"steamapps" / L"libraryfolders.vdf",
                       vdfLine(library.wstring()) + vdfLine(withOtherCapitals(library.wstring()) + L"\\.\\"));
    EXPECT_EQ(keys(detectSteamGameDirs()), std::vector<std::wstring>{key(ets2)});
}

TEST_F(SteamDetection, MissingLibraryFileLeavesTheRootAlone) {
    // No library file is written, and that must not cost the root its own games.
    const auto ets2 = makeGameFolder(steam.path(), kEts2, L"eurotrucks2.exe");
    testing::setRegistryText(HKEY_CURRENT_USER, kUserSteamKey, L"SteamPath", steam.path().wstring());
    EXPECT_EQ(keys(detectSteamGameDirs()), std::vector<std::wstring>{key(ets2)});
}

TEST(GameFolder, ValidOnlyForAnAbsoluteWinX64FolderWithAGame) {
    TempFolder games(L"game-folder");
    // The capitals differ from the usual win_x64, and the folder still has to be accepted.
    const std::filesystem::path upper = games.path() / L"ATS" / L"bin" / L"WIN_X64";
    // An empty file is enough, since the content of the executable plays no part in the check.
    testing::writeFile(upper / L"amtrucks.exe", "");
    const std::filesystem::path ets2 = games.path() / L"ETS2" / L"bin" / L"win_x64";
    testing::writeFile(ets2 / L"eurotrucks2.exe", "");
    const std::filesystem::path exeIsFolder = games.path() / L"Odd" / L"bin" / L"win_x64";
    // A folder bearing the executable's name must not pass for the game.
    std::filesystem::create_directories(exeIsFolder / L"eurotrucks2.exe");
    // Holds a game's executable, but the last part of the path isn't win_x64, which is required as
    // well.
    const std::filesystem::path otherName = games.path() / L"Other" / L"bin" / L"win64";
    testing::writeFile(otherName / L"amtrucks.exe", "");
    const std::filesystem::path empty = games.path() / L"Empty" / L"bin" / L"win_x64";
    std::filesystem::create_directories(empty);

    EXPECT_TRUE(isValidGameWinX64Dir(upper));
    EXPECT_TRUE(isValidGameWinX64Dir(ets2));
    EXPECT_FALSE(isValidGameWinX64Dir(exeIsFolder));
    EXPECT_FALSE(isValidGameWinX64Dir(otherName));
    EXPECT_FALSE(isValidGameWinX64Dir(empty));
    // With a separator at the end the path has an empty last part, so the very folder accepted
    // above is refused in this form.
    EXPECT_FALSE(isValidGameWinX64Dir(std::filesystem::path(ets2.wstring() + L"\\")));
    EXPECT_FALSE(isValidGameWinX64Dir(L"ETS2\\bin\\win_x64"));
    // Starts at a root but names no drive, so it depends on the current one and isn't absolute.
    EXPECT_FALSE(isValidGameWinX64Dir(L"\\ETS2\\bin\\win_x64"));
    EXPECT_FALSE(isValidGameWinX64Dir(L""));
    // The same folder named through "..": refused.
    ASSERT_TRUE(std::filesystem::exists(ets2 / L".." / L"win_x64" / L"eurotrucks2.exe"));
    EXPECT_FALSE(isValidGameWinX64Dir(ets2 / L".." / L"win_x64"));
    // The detour may stand anywhere in the path. Its end looks right and leads to the valid
    // folder, so only the ".." itself can be the reason for the refusal.
    EXPECT_FALSE(isValidGameWinX64Dir(games.path() / L"Other" / L".." / L"ETS2" / L"bin" / L"win_x64"));
}

}  // namespace
}  // namespace haulwyn::velopack
