#include <gtest/gtest.h>

#include <filesystem>

#include "core/service/device_identity.h"
#include "core/service/session.h"
#include "support/scoped_environment.h"
#include "window/shell/session_watch.h"

namespace haulwyn::ui {
namespace {

constexpr const char* kBase = "http://127.0.0.1:9";

Session sessionFor(const std::string& userId) {
    Session session;
    session.token = std::string(64, 'a');
    session.apiBase = kBase;
    session.userId = userId;
    session.deviceId = "service-device";
    session.clientDeviceId = deviceId();
    return session;
}

TEST(SessionWatch, SeesEveryChangeOfTheFileAtTheNextRead) {
    haulwyn::testing::DataFolderScope data;
    haulwyn::testing::ScopedEnvironment device(L"HAULWYN_DEVICE_ID", L"watch-device");
    SessionWatch watch;
    EXPECT_FALSE(static_cast<bool>(watch.read(kBase)));

    ASSERT_TRUE(saveSession(sessionFor("user-a")));
    EXPECT_EQ(watch.read(kBase).userId, "user-a");
    EXPECT_EQ(watch.read(kBase).userId, "user-a");

    // Another account at once, though the file keeps its length.
    ASSERT_TRUE(saveSession(sessionFor("user-b")));
    EXPECT_EQ(watch.read(kBase).userId, "user-b");

    {
        std::lock_guard<std::mutex> lock(sessionMutex);
        std::filesystem::remove(sessionFilePath());
    }
    EXPECT_FALSE(static_cast<bool>(watch.read(kBase)));

    // Another API base is another question.
    ASSERT_TRUE(saveSession(sessionFor("user-c")));
    EXPECT_EQ(watch.read(kBase).userId, "user-c");
    EXPECT_FALSE(static_cast<bool>(watch.read("http://127.0.0.1:10")));
}

TEST(SessionWatch, ReadsAgainWhenTheStampChangesOrTheReadingIsOld) {
    const SessionFileStamp a{true, 300, 10, 5, L"C:\\x\\session.json"};
    SessionFileStamp written = a;
    written.written = 11;
    SessionFileStamp created = a;
    created.created = 6;
    SessionFileStamp longer = a;
    longer.size = 301;
    SessionFileStamp gone;
    gone.path = a.path;
    SessionFileStamp moved = a;
    moved.path = L"D:\\x\\session.json";
    const std::string base = kBase;
    EXPECT_FALSE(SessionWatch::due(true, a, a, base, base, 0));
    EXPECT_FALSE(SessionWatch::due(true, a, a, base, base, SessionWatch::kRereadMs - 1));
    EXPECT_TRUE(SessionWatch::due(true, a, a, base, base, SessionWatch::kRereadMs));
    EXPECT_TRUE(SessionWatch::due(false, a, a, base, base, 0));
    for (const auto& other : {written, created, longer, gone, moved})
        EXPECT_TRUE(SessionWatch::due(true, a, other, base, base, 0));
    EXPECT_TRUE(SessionWatch::due(true, a, a, base, "http://127.0.0.1:10", 0));
}

}  // namespace
}  // namespace haulwyn::ui
