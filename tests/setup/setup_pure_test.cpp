// The setup module's pure parts: the consent file's bytes, the Steam library
// list, folder names, the update feed rule, the check verdicts and the
// library's buffers.
#include "setup/consent_file.h"
#include "setup/consent_prompt.h"
#include "setup/library_text.h"
#include "setup/steam_library_file.h"
#include "setup/update_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace haulwyn::velopack {
namespace {

using Strings = std::vector<std::string>;

// Feeds fixed strings and values to functions that work in memory and compares the results, so no
// file, registry key or network is needed. Most tests walk a table of rows holding an input and
// its expected result, and print the row's name, input or index on failure; a new rule is best
// added as a row. The consent tests check the writer and the reader apart and then together. In
// this first test a name takes 16 characters, 3 doubled backslashes and 2 quotes, 21 bytes; two of
// them, a comma and the brackets make 45.
TEST(ConsentFile, TwoFoldersAreWrittenAsFortyFiveBytes) {
    const std::string bytes = formatConsentFile({"C:\\G\\bin\\win_x64", "D:\\S\\bin\\win_x64"});
    EXPECT_EQ(bytes, "[\"C:\\\\G\\\\bin\\\\win_x64\",\"D:\\\\S\\\\bin\\\\win_x64\"]");
    EXPECT_EQ(bytes.size(), 45u);
}

TEST(ConsentFile, OnlyBackslashAndQuoteAreEscaped) {
    EXPECT_EQ(formatConsentFile({}), "[]");
    // The slash, the line feed and the two bytes of š go out as they are; the quote and the
    // backslash each gain a backslash in front.
    EXPECT_EQ(formatConsentFile({"a\"b\\c/d\ne\xC5\xA1"}), "[\"a\\\"b\\\\c/d\ne\xC5\xA1\"]");
}

TEST(ConsentFile, WrittenListsReadBackUnchanged) {
    // No list here holds an empty string, because the reader drops empty entries and such a list
    // would come back shorter.
    const Strings lists[] = {
        {},
        {"C:\\G\\bin\\win_x64"},
        {"C:\\Hry\\\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88\\bin\\win_x64", "D:\\\"q\"\\win_x64"},
    };
    for (const Strings& list : lists) EXPECT_EQ(parseConsentFile(formatConsentFile(list)), list);
}

TEST(ConsentFile, ReaderTakesEveryQuotedRun) {
    struct Case {
        const char* name;
        std::string bytes;
        Strings expected;
    };
    // The reader looks for quotes, not for JSON structure: keys count like values, and the bare 3
    // is passed over. A backslash disappears before a quote, a slash or another backslash and
    // stays before other characters, so \n remains two characters. When the bytes end inside a
    // quote, the text read so far is kept unless it is empty.
    const Case cases[] = {
        {"empty file", "", {}},
        {"empty array", "[]", {}},
        {"hand edited", "[ \"C:\\\\A\\\\win_x64\" ,\r\n  \"D:\\\\B\\\\win_x64\", ]\n",
         {"C:\\A\\win_x64", "D:\\B\\win_x64"}},
        {"object keys and values", "{\"dir\": \"C:\\\\A\", \"n\": 3}", {"dir", "C:\\A", "n"}},
        {"escaped slash", "[\"C:\\/A\"]", {"C:/A"}},
        {"backslash n stays two characters", "[\"C:\\nA\"]", {"C:\\nA"}},
        {"escaped quote inside", "[\"a\\\"b\"]", {"a\"b"}},
        {"cut off inside a quote", "[\"C:\\\\Games\\\\bi", {"C:\\Games\\bi"}},
        {"quote as the last byte", "[\"", {}},
        {"lone backslash at the end", "[\"a\\", {"a\\"}},
        {"empty entry dropped", "[\"\",\"x\"]", {"x"}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseConsentFile(c.bytes), c.expected) << c.name;
}

TEST(LibraryFolders, ValuesOfPathKeysLineByLine) {
    struct Case {
        const char* name;
        std::string bytes;
        Strings expected;
    };
    // The value is what stands between the next two quotes after the key, whatever lies in front
    // of them. Without a closing quote it runs up to the line feed, which is why the carriage
    // return stays. Backslashes are undone in pairs from the left: three become one for the pair
    // and one left over.
    const Case cases[] = {
        {"steam's own layout",
         "\"libraryfolders\"\r\n{\r\n\t\"0\"\r\n\t{\r\n\t\t\"path\"\t\t\"C:\\\\Program Files (x86)\\\\Steam\"\r\n"
         "\t\t\"label\"\t\t\"\"\r\n\t}\r\n\t\"1\"\r\n\t{\r\n\t\t\"path\"\t\t\"E:\\\\SteamLibrary\"\r\n\t}\r\n}\r\n",
         {"C:\\Program Files (x86)\\Steam", "E:\\SteamLibrary"}},
        {"empty value adds nothing", "\"path\" \"\"\n", {}},
        {"no closing quote runs to the end with its CR", "\"path\" \"D:\\\\Lib\r\n", {"D:\\Lib\r"}},
        {"last line without LF", "x\n\"path\" \"D:\\\\Lib\"", {"D:\\Lib"}},
        {"only the first path of a line", "\"path\" \"A:\\\\1\" \"path\" \"B:\\\\2\"\n", {"A:\\1"}},
        {"other keys add nothing", "\"label\" \"C:\\\\x\"\n\"contentid\" \"1\"\n", {}},
        {"key is case-sensitive", "\"Path\" \"C:\\\\x\"\n", {}},
        {"key ends the line", "  \"path\"\n", {}},
        {"quote as the last byte", "\"path\" \"\n", {}},
        {"short line skipped", "\"path\n", {}},
        {"single backslash kept", "\"path\" \"C:\\Lib\"\n", {"C:\\Lib"}},
        {"three backslashes", "\"path\" \"C:\\\\\\Lib\"\n", {"C:\\\\Lib"}},
        {"anything between key and value", "\"path\"=: \"D:\\\\L\"\n", {"D:\\L"}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseLibraryFolders(c.bytes), c.expected) << c.name;
}

TEST(LibraryFolders, OnlyDriveRootedPathsAreLibraries) {
    struct Case {
        const wchar_t* path;
        bool expected;
    };
    // A letter, a colon and then a slash of either kind are needed. "C:SteamLibrary" has no slash
    // there and means a path below drive C's current folder, so it is refused like the other
    // relative ones.
    const Case cases[] = {
        {L"D:\\SteamLibrary", true},  {L"z:/tmp/lib", true},          {L"C:\\", true},
        {L"C:", false},               {L"C:SteamLibrary", false},      {L"SteamLibrary", false},
        {L"..\\lib", false},          {L"\\\\server\\share\\lib", false}, {L"\\\\?\\C:\\lib", false},
        {L"\\lib", false},            {L"1:\\lib", false},             {L"", false},
    };
    // Prints the row's index, counted from 0: a failure with 3 is the bare "C:".
    for (const Case& c : cases) EXPECT_EQ(isDriveRootedPath(c.path), c.expected) << (&c - cases);
}

TEST(FolderNames, WinX64InAnyAsciiCase) {
    EXPECT_TRUE(isWinX64Name(L"win_x64"));
    EXPECT_TRUE(isWinX64Name(L"WIN_X64"));
    EXPECT_FALSE(isWinX64Name(L"win_x64 "));
    EXPECT_FALSE(isWinX64Name(L"win_x6"));
    EXPECT_FALSE(isWinX64Name(L""));
    EXPECT_FALSE(isWinX64Name(L"w\u0130n_x64"));
    // Only A-Z are lowered: Š stays a capital.
    EXPECT_EQ(asciiLowered(L"C:\\ŠKODA\\Win_X64"), L"c:\\Škoda\\win_x64");
}

TEST(ConsentPrompt, LanguageAndText) {
    // The low ten bits of a Windows language number are the language, the rest the sub-language:
    // 0x0405 and 0x0805 both give 0x05, while 0x041B gives 0x1B.
    EXPECT_TRUE(isCzechUiLanguage(0x0405));
    EXPECT_TRUE(isCzechUiLanguage(0x0805));  // another sub-language of Czech
    EXPECT_FALSE(isCzechUiLanguage(0x0409));
    EXPECT_FALSE(isCzechUiLanguage(0x041B));  // Slovak
    EXPECT_EQ(consentPromptText(false, L"C:\\G\\bin\\win_x64"),
              L"Install and keep the Haulwyn telemetry plugin (haulwyn.dll) up to date in this directory?\n\n"
              L"C:\\G\\bin\\win_x64");
    EXPECT_EQ(consentPromptText(true, L"D:\\x"),
              L"Nainstalovat a udržovat telemetrický plugin Haulwyn (haulwyn.dll) v této složce?\n\nD:\\x");
}

TEST(UpdateFeed, OnlyHttpsExceptLoopbackInTestBuilds) {
    struct Case {
        const char* url;
        bool production;
        bool testBuild;
    };
    const Case cases[] = {
        {"https://haulwyn.app/updates/stable", true, true},
        {"https://haulwyn.app:8443/updates/stable", true, true},
        {"http://haulwyn.app/updates/stable", false, false},
        {"http://127.0.0.1:5000/updates/stable", false, true},
        {"http://localhost/updates/stable", false, true},
        {"http://127.0.0.1.example.com/updates/stable", false, false},
        {"http://localhost@evil.example/updates/stable", false, false},
        {"https://user@haulwyn.app/updates/stable", false, false},
        {"HTTPS://haulwyn.app/updates/stable", false, false},
        {"https:///updates/stable", false, false},
        {"https://haulwyn.app/updates stable", false, false},
        {"file:///C:/updates", false, false},
        {"C:\\updates", false, false},
        {"\\\\server\\updates", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isAllowedFeedUrl(c.url, false), c.production) << c.url;
        EXPECT_EQ(isAllowedFeedUrl(c.url, true), c.testBuild) << c.url;
    }
}

TEST(CheckVerdicts, CodeAndInfoDecideTheOutcome) {
    struct Case {
        CheckAnswer answer;
        CheckVerdict expected;
    };
    // Code 0 means found only with all three flags set; one missing turns it into a failure. Codes
    // 1 and 2 mean no update, here once with no flag set and once with all. The other codes shown,
    // 3 and -1, are failures, even with all flags set for 3.
    const Case cases[] = {
        {{0, true, true, true}, CheckVerdict::Found},
        {{0, false, false, false}, CheckVerdict::Failed},
        {{0, true, false, false}, CheckVerdict::Failed},
        {{0, true, true, false}, CheckVerdict::Failed},
        {{1, false, false, false}, CheckVerdict::NoUpdate},
        {{2, true, true, true}, CheckVerdict::NoUpdate},
        {{3, true, true, true}, CheckVerdict::Failed},
        {{-1, false, false, false}, CheckVerdict::Failed},
    };
    for (const Case& c : cases) EXPECT_EQ(judgeCheck(c.answer), c.expected) << int(c.answer.code);
    // The fixed text stands in only when the library gave no message of its own.
    EXPECT_EQ(failureText("", kTextDownloadFailed), "Download failed");
    EXPECT_EQ(failureText("network down", kTextDownloadFailed), "network down");
}

TEST(LibraryText, ReadNeverPassesTheBuffer) {
    // No terminating zero: the read has to stop at the given size, where a plain C string read
    // would run on past the array.
    const char full[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(textWithin(full, 4), "abcd");
    const char early[4] = {'a', 0, 'c', 'd'};
    EXPECT_EQ(textWithin(early, 4), "a");
    const char none[1] = {0};
    EXPECT_EQ(textWithin(none, 1), "");
}

}  // namespace
}  // namespace haulwyn::velopack
