// The lifecycle hooks end to end: runStartupHooks registers them with the
// fake installer library beside this program, whose run function then calls
// the hook a test names. Message boxes are answered from a helper thread.
#include "setup/startup_hooks.h"

#include "core/base/system_calls.h"
#include "core/base/utf16.h"
#include "setup/consent_list.h"
#include "setup/steam_folders.h"
#include "setup_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace haulwyn::velopack {
namespace {

using namespace std::chrono_literals;
using testing::FakeLibrary;
using testing::makeGameFolder;
using testing::readFile;
using testing::RegistryOverride;
using testing::ScopedEnvironment;
using testing::TempFolder;
using testing::writeFile;

namespace fs = std::filesystem;

// The tests tell copies apart by their content alone, so a short text serves as the plug-in and no
// real library has to be built.
const std::string kShipped = "the shipped plug-in";
// Compared as a whole with what the box shows, so a changed word in the hook's prompt has to be
// changed here too. prompt() adds the folder below it.
constexpr wchar_t kEnglishPrompt[] =
    L"Install and keep the Haulwyn telemetry plugin (haulwyn.dll) up to date in this directory?";
constexpr wchar_t kCzechPrompt[] = L"Nainstalovat a udržovat telemetrický plugin Haulwyn (haulwyn.dll) v této složce?";

// Answers each "Haulwyn" message box in turn (No beyond the list) and keeps
// the texts it saw.
class PromptAnswerer {
public:
    explicit PromptAnswerer(std::vector<int> answers) : answers_(std::move(answers)), thread_([this] { loop(); }) {}
    // stop_ is looked at only between two boxes, so the join lasts until a box being answered has
    // gone or its retry limit is used up; with no box it takes about one 10 ms sleep.
    ~PromptAnswerer() {
        stop_ = true;
        thread_.join();
    }
    // Returns a copy made under the lock, since loop() may still be appending while the test
    // reads.
    std::vector<std::wstring> prompts() {
        std::lock_guard lock(mutex_);
        return prompts_;
    }
    // Entry i belongs to entry i of prompts(), as both are appended under one lock. The value is
    // worked out from the buttons found: MB_YESNO, or 0 when Yes or No is missing.
    std::vector<UINT> styles() {
        std::lock_guard lock(mutex_);
        return styles_;
    }

private:
    void loop() {
        while (!stop_) {
            // #32770 is the window class Windows gives its dialog boxes, message boxes included.
            // The title keeps other dialogs on the desktop from being answered.
            HWND dialog = FindWindowW(L"#32770", L"Haulwyn");
            if (!dialog) {
                std::this_thread::sleep_for(10ms);
                continue;
            }
            wchar_t text[2048] = {};
            GetDlgItemTextW(dialog, 0xFFFF, text, 2048);
            const bool hasNo = GetDlgItem(dialog, IDNO) != nullptr && GetDlgItem(dialog, IDYES) != nullptr;
            int answer = IDNO;
            {
                std::lock_guard lock(mutex_);
                // The count of boxes seen so far, before this one is added, picks the answer: with
                // {IDYES} the first box takes answers_[0] and a second one falls back to IDNO.
                if (prompts_.size() < answers_.size()) answer = answers_[prompts_.size()];
                // Recorded before the answer is posted, so once the hook has returned from its box
                // the text is already in the list and the test can read it without waiting.
                prompts_.push_back(text);
                styles_.push_back(hasNo ? MB_YESNO : 0);
            }
            // Wine handles the answer only once the box is fully shown (about
            // 2 s): the answer is posted again until the box has gone.
            for (int i = 0; i < 6000 && IsWindow(dialog); ++i) {
                // A WM_COMMAND carrying the button's id is what a click sends. With a 10 ms sleep
                // per round, the answer goes out at rounds 0, 500, 1000 and so on, about every 5
                // seconds, for about a minute at most.
                if (i % 500 == 0) PostMessageW(dialog, WM_COMMAND, answer, 0);
                std::this_thread::sleep_for(10ms);
            }
        }
    }

    std::vector<int> answers_;
    std::mutex mutex_;
    std::vector<std::wstring> prompts_;
    std::vector<UINT> styles_;
    std::atomic<bool> stop_{false};
    // Declared last on purpose: members are set up in the order of declaration, and loop() uses
    // the answers, the mutex and stop_ as soon as the thread begins.
    std::thread thread_;
};

class Hooks : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // the library.
        ASSERT_TRUE(fake.loaded()) << "the fake installer library must lie beside this program";
        // Script and log belong to the library and outlive a single test. Both are reset here
        // because some tests compare the whole log.
        fake.script(FakeVelopackScript{});
        fake.clearLog();
        // The hooks take the plug-in from the folder of the running program, which here is the
        // test program's own.
        source = currentExeDir() / L"haulwyn.dll";
        writeFile(source, kShipped);
        ets2 = makeGameFolder(steam.path(), L"Euro Truck Simulator 2", L"eurotrucks2.exe");
        ats = makeGameFolder(steam.path(), L"American Truck Simulator", L"amtrucks.exe");
        testing::setRegistryText(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", L"SteamPath", steam.path().wstring());
    }
    // The source file lies outside the temporary folders, so it has to be removed by hand. A
    // failed removal is ignored rather than thrown.
    void TearDown() override {
        std::error_code ignored;
        fs::remove(source, ignored);
    }
    // Registers the hooks and lets the library call the one named; an empty name calls none. The
    // whole script is replaced, so anything a test scripted earlier is lost, and the name must fit
    // the script's fixed buffer.
    void run(const char* hook) {
        FakeVelopackScript s;
        std::strcpy(s.hookToRun, hook);
        fake.script(s);
        runStartupHooks();
    }
    static fs::path plugin(const fs::path& folder) { return folder / L"plugins" / L"haulwyn.dll"; }
    static std::wstring prompt(const wchar_t* question, const fs::path& folder) {
        return std::wstring(question) + L"\n\n" + folder.native();
    }
    fs::path consentFile() const { return data.path() / L"Haulwyn" / L"plugins.json"; }
    // The folders as the detection gives them (its normal form).
    static std::wstring normal(const fs::path& folder) { return fs::weakly_canonical(folder).native(); }

    FakeLibrary fake;
    RegistryOverride user{HKEY_CURRENT_USER};
    RegistryOverride machine{HKEY_LOCAL_MACHINE};
    TempFolder data{L"hooks-data"};
    // Has to follow `data`, whose path it reads while being set up. Being destroyed in reverse
    // order, it also ends before that folder does.
    ScopedEnvironment local{L"LOCALAPPDATA", data.path().wstring()};
    TempFolder steam{L"hooks-steam"};
    fs::path source, ets2, ats;
};

TEST_F(Hooks, FourHooksAreRegisteredInOrderThenTheLibraryRuns) {
    // With no hook named, the log must end at app_run, without a run_hook line.
    run("");
    EXPECT_EQ(fake.log(),
              "set_hook_after_install\nset_hook_first_run\nset_hook_after_update\nset_hook_before_uninstall\n"
              "app_run user=null\n");
}

TEST_F(Hooks, FirstRunAsksForEachFolderKeepsTheAnswersAndNeverAsksAgain) {
    {
        // Lives in its own block so that its thread has ended before the second run; otherwise two
        // answerers would compete for the same box.
        PromptAnswerer answerer({IDYES, IDNO});
        run("first_run");
        const std::vector<std::wstring> prompts = answerer.prompts();
        ASSERT_EQ(prompts.size(), 2u);
        EXPECT_EQ(prompts[0], prompt(kEnglishPrompt, normal(ets2)));
        EXPECT_EQ(prompts[1], prompt(kEnglishPrompt, normal(ats)));
        EXPECT_EQ(answerer.styles()[0], static_cast<UINT>(MB_YESNO));
    }
    EXPECT_EQ(readFile(plugin(ets2)), kShipped);
    EXPECT_FALSE(fs::exists(plugin(ats)));
    bool exists = false;
    const auto consented = loadPluginConsent(&exists);
    EXPECT_TRUE(exists);
    ASSERT_EQ(consented.size(), 1u);
    EXPECT_EQ(consented[0].native(), normal(ets2));

    // The first copy is deleted so that a plug-in found after the second run can only have been
    // copied again.
    fs::remove(plugin(ets2));
    // Says Yes to everything: if the refused folder were asked about again, it would gain the
    // plug-in and the last check would notice.
    PromptAnswerer again({IDYES, IDYES});
    run("first_run");
    EXPECT_TRUE(again.prompts().empty());
    EXPECT_EQ(readFile(plugin(ets2)), kShipped);  // the listed folder is served again
    EXPECT_FALSE(fs::exists(plugin(ats)));
}

TEST_F(Hooks, AnsweringNoEverywhereWritesAnEmptyListAndCopiesNothing) {
    {
        PromptAnswerer answerer({IDNO, IDNO});
        run("first_run");
        EXPECT_EQ(answerer.prompts().size(), 2u);
    }
    // Refusing everything still leaves a file. That file, not its content, is what keeps the
    // second run below from asking again.
    EXPECT_EQ(readFile(consentFile()), "[]");
    EXPECT_FALSE(fs::exists(ets2 / L"plugins"));
    EXPECT_FALSE(fs::exists(ats / L"plugins"));
    PromptAnswerer again({IDYES});
    run("first_run");
    EXPECT_TRUE(again.prompts().empty());
}

TEST_F(Hooks, NoFolderMeansNoPromptAndAnEmptyList) {
    // Replaces the path written by SetUp with an empty one. No machine-wide value is set either,
    // so no folder is found.
    testing::setRegistryText(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", L"SteamPath", L"");
    PromptAnswerer answerer({IDYES});
    run("first_run");
    EXPECT_TRUE(answerer.prompts().empty());
    EXPECT_EQ(readFile(consentFile()), "[]");
}

TEST_F(Hooks, UnreadableConsentFileAsksNothingAndCopiesNothing) {
    writeFile(consentFile(), "[\"" + narrowUtf8(ets2.native()) + "\"]");
    // Opened with no sharing, so any other attempt to open the file fails while the handle lives.
    // The file exists but can't be read, which must not be taken for a first run that has yet to
    // ask.
    win::KernelHandle held(
        CreateFileW(consentFile().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    PromptAnswerer answerer({IDYES, IDYES});
    run("first_run");
    // Closed before the test ends, since Windows won't delete a file held open this way and the
    // temporary folder is to be removed.
    held.reset();
    EXPECT_TRUE(answerer.prompts().empty());
    EXPECT_FALSE(fs::exists(plugin(ets2)));
}

TEST_F(Hooks, ConsentFileThatCannotBeWrittenStillGetsTheAcceptedFoldersThePlugin) {
    fs::create_directories(consentFile());  // a folder where the file belongs
    PromptAnswerer answerer({IDYES, IDNO});
    run("first_run");
    EXPECT_EQ(answerer.prompts().size(), 2u);
    // The answers of this run count even though they could not be stored.
    EXPECT_EQ(readFile(plugin(ets2)), kShipped);
    EXPECT_FALSE(fs::exists(plugin(ats)));
    EXPECT_TRUE(fs::is_directory(consentFile()));
}

// Nothing may be thrown into the library that runs the hooks. Here the
// consent file's write raises (through the system call table): the hook
// ends inside, the library's run returns, the accepted folder still gets the
// plug-in as for any write that fails, and the next first run asks again.
TEST_F(Hooks, AnExceptionInsideAHookNeverReachesTheLibrary) {
    SystemCalls& calls = systemCalls();
    // The call table is shared by the whole process, so the original entry is kept and put back
    // before the second run, which has to write its list for real.
    const auto replaceFile = calls.replaceFile;
    calls.replaceFile = [](const fs::path&, std::string_view) -> bool { throw std::runtime_error("forced"); };
    {
        PromptAnswerer answerer({IDYES, IDNO});
        EXPECT_NO_THROW(run("first_run"));
        EXPECT_EQ(answerer.prompts().size(), 2u);
    }
    calls.replaceFile = replaceFile;
    EXPECT_EQ(fake.log(),
              "set_hook_after_install\nset_hook_first_run\nset_hook_after_update\nset_hook_before_uninstall\n"
              "app_run user=null\nrun_hook first_run\n");
    EXPECT_FALSE(fs::exists(consentFile()));
    EXPECT_EQ(readFile(plugin(ets2)), kShipped);
    EXPECT_FALSE(fs::exists(plugin(ats)));

    PromptAnswerer again({IDNO, IDNO});
    run("first_run");
    EXPECT_EQ(again.prompts().size(), 2u);
    EXPECT_EQ(readFile(consentFile()), "[]");
}

TEST_F(Hooks, InstallAndUpdateServeOnlyTheListedFoldersWithoutAsking) {
    ASSERT_TRUE(savePluginConsent({ets2}));
    // Nothing should be asked here. The answerer is present so that an unexpected box is recorded
    // and closed instead of blocking the test.
    PromptAnswerer answerer({IDYES, IDYES});
    run("after_install");
    EXPECT_EQ(readFile(plugin(ets2)), kShipped);
    EXPECT_FALSE(fs::exists(plugin(ats)));
    // New content is needed to tell a copy made by the update from the one the install left
    // behind.
    writeFile(source, kShipped + " v2");
    run("after_update");
    EXPECT_EQ(readFile(plugin(ets2)), kShipped + " v2");
    EXPECT_TRUE(answerer.prompts().empty());
}

TEST_F(Hooks, InstallWithoutAConsentFileTouchesNothing) {
    // No answerer runs here, so a box would leave the test waiting.
    run("after_install");
    EXPECT_FALSE(fs::exists(ets2 / L"plugins"));
    EXPECT_FALSE(fs::exists(consentFile()));
}

TEST_F(Hooks, UninstallRemovesTheCopiesAndTheRunValue) {
    ASSERT_TRUE(savePluginConsent({ets2}));
    run("after_install");
    // Makes sure there is a copy to remove; without it the check after the uninstall would pass
    // for nothing.
    ASSERT_TRUE(fs::exists(plugin(ets2)));
    const std::wstring run_key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    testing::setRegistryText(HKEY_CURRENT_USER, run_key, L"Haulwyn", L"client.exe");
    run("before_uninstall");
    EXPECT_FALSE(fs::exists(plugin(ets2)));
    EXPECT_TRUE(fs::exists(consentFile()));
    // A missing value reads as an empty text, so this shows that the entry is gone. The consent
    // list, in contrast, is kept.
    EXPECT_EQ(readRegistryString(HKEY_CURRENT_USER, run_key, L"Haulwyn"), L"");
}

// HAULWYN_EXPECT_PROMPT=cs is set by the test entry that runs under a Czech
// Windows user language.
TEST_F(Hooks, PromptFollowsTheWindowsUserLanguage) {
    // Zeroed, so without the variable the text stays empty and the English prompt is expected.
    char expected[8] = {};
    GetEnvironmentVariableA("HAULWYN_EXPECT_PROMPT", expected, sizeof expected);
    const bool czech = std::strcmp(expected, "cs") == 0;
    // Stops the test if the user language and the expectation disagree, as the prompt check would
    // then prove nothing. Only the primary language is compared, so the region plays no part.
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CZECH, czech)
        << "the test entry sets the user language: " << std::hex << GetUserDefaultUILanguage();
    PromptAnswerer answerer({IDNO, IDNO});
    run("first_run");
    const auto prompts = answerer.prompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0], prompt(czech ? kCzechPrompt : kEnglishPrompt, normal(ets2)));
}

}  // namespace
}  // namespace haulwyn::velopack
