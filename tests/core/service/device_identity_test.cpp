// UUID text, the local device id and web addresses.
#include "core/service/device_identity.h"
#include "core/service/service_addresses.h"

#include "support/scoped_environment.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

using haulwyn::deviceId;
using haulwyn::newUuid;
using haulwyn::testing::DataFolderScope;
using haulwyn::testing::ScopedEnvironment;
using haulwyn::testing::readFile;
using haulwyn::testing::writeFile;

bool isUuidText(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (hyphen != (c == '-')) return false;
        if (!hyphen && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

TEST(Uuid, FormatsGuidFieldsInLowerCaseWithLeadingZeros) {
    const unsigned char tail[8] = {0x0a, 0xbc, 0x00, 0x01, 0xde, 0xad, 0xbe, 0xef};
    EXPECT_EQ(haulwyn::detail::formatUuid(0x0000abcd, 0x0012, 0xF00D, tail), "0000abcd-0012-f00d-0abc-0001deadbeef");
    const unsigned char zeros[8] = {};
    EXPECT_EQ(haulwyn::detail::formatUuid(0, 0, 0, zeros), "00000000-0000-0000-0000-000000000000");
    const unsigned char ones[8] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    EXPECT_EQ(haulwyn::detail::formatUuid(0xffffffff, 0xffff, 0xffff, ones), "ffffffff-ffff-ffff-ffff-ffffffffffff");
}

TEST(Uuid, NewUuidsAreDistinctUuidTexts) {
    const auto a = newUuid();
    const auto b = newUuid();
    EXPECT_TRUE(isUuidText(a)) << a;
    EXPECT_TRUE(isUuidText(b)) << b;
    EXPECT_NE(a, b);
}

TEST(Uuid, StoredIdsNeverCarryTheFailureText) {
    struct Case {
        int failuresBeforeSuccess;  // -1: the generator never succeeds
        bool fromGenerator;
    };
    const Case cases[] = {{0, true}, {2, true}, {3, false}, {-1, false}};
    for (const auto& c : cases) {
        int calls = 0;
        const auto generate = [&] {
            ++calls;
            if (c.failuresBeforeSuccess < 0 || calls <= c.failuresBeforeSuccess)
                return std::string(haulwyn::kUuidGenerationFailed);
            return std::string("0f8fad5b-d9cb-469f-a165-70867728950e");
        };
        std::uint32_t word = 0x9e3779b9u;
        const auto randomWord = [&] { return word = word * 1664525u + 1013904223u; };
        const std::string id = haulwyn::detail::storableUuid(generate, randomWord);
        EXPECT_TRUE(isUuidText(id)) << id;
        EXPECT_EQ(id == "0f8fad5b-d9cb-469f-a165-70867728950e", c.fromGenerator) << id;
        if (!c.fromGenerator) {
            EXPECT_EQ(id[14], '4') << id;                          // version 4
            EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;  // RFC 4122 variant
        }
    }
}

class DeviceId : public ::testing::Test {
protected:
    std::filesystem::path idFile() const { return folder_.dataFolder() / "device.id"; }
    DataFolderScope folder_;
};

TEST_F(DeviceId, MadeOnceThenReadFromTheFile) {
    const auto first = deviceId();
    EXPECT_TRUE(isUuidText(first)) << first;
    EXPECT_EQ(readFile(idFile()), first + "\r\n");
    EXPECT_EQ(deviceId(), first);
    // A deleted file gives a new id.
    std::filesystem::remove(idFile());
    const auto second = deviceId();
    EXPECT_TRUE(isUuidText(second));
    EXPECT_NE(second, first);
}

TEST_F(DeviceId, FirstLineOfAnExistingFile) {
    struct Case {
        const char* content;
        const char* expected;  // nullptr: a new UUID replaces the content
    };
    const Case cases[] = {
        {"abc\r\nsecond line\r\n", "abc"},
        {"abc\n", "abc"},
        {"abc", "abc"},
        {"   \r\n", "   "},  // blanks are an id too
        {"\r\nxyz\r\n", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        writeFile(idFile(), c.content);
        const auto id = deviceId();
        if (c.expected) {
            EXPECT_EQ(id, c.expected) << c.content;
            EXPECT_EQ(readFile(idFile()), c.content) << "an id that was read is not rewritten";
        } else {
            EXPECT_TRUE(isUuidText(id)) << c.content;
            EXPECT_EQ(readFile(idFile()), id + "\r\n");
        }
    }
}

TEST_F(DeviceId, EnvironmentOverrideWinsAndLeavesNoFile) {
    {
        ScopedEnvironment env(L"HAULWYN_DEVICE_ID", L"rig-\u0158");
        EXPECT_EQ(deviceId(), "rig-\xc5\x98");
        EXPECT_FALSE(std::filesystem::exists(idFile()));
    }
    ScopedEnvironment empty(L"HAULWYN_DEVICE_ID", L"");
    EXPECT_TRUE(isUuidText(deviceId()));  // empty counts as unset
    EXPECT_TRUE(std::filesystem::exists(idFile()));
}

TEST_F(DeviceId, KeptForTheProcessWhenTheFileCanBeNeitherReadNorWritten) {
    // A folder in place of the file: it can be neither opened nor replaced.
    std::filesystem::create_directories(idFile());
    const auto first = deviceId();
    EXPECT_TRUE(isUuidText(first)) << first;
    EXPECT_EQ(deviceId(), first);
    // Once the file can be written, the same id is stored.
    std::filesystem::remove(idFile());
    EXPECT_EQ(deviceId(), first);
    EXPECT_EQ(readFile(idFile()), first + "\r\n");
}

TEST_F(DeviceId, ThreadsOfOneProcessAgreeOnTheFirstId) {
    std::vector<std::string> ids(8);
    std::vector<std::thread> threads;
    for (auto& id : ids) threads.emplace_back([&id] { id = deviceId(); });
    for (auto& t : threads) t.join();
    for (const auto& id : ids) EXPECT_EQ(id, ids.front());
    EXPECT_EQ(readFile(idFile()), ids.front() + "\r\n");
}

// Another process makes its id at the same moment and writes it just after
// this one: the read-back finds the other id, and from the first call on this
// process uses the id that the file keeps.
TEST_F(DeviceId, AnIdAnotherProcessWroteLastIsAdopted) {
    std::filesystem::create_directories(folder_.dataFolder());
    const auto writeThenLoseTheRace = [](const std::filesystem::path& file, const std::string& id) {
        writeFile(file, id + "\r\n");
        writeFile(file, "other-process-id\r\n");
        return true;
    };
    EXPECT_EQ(haulwyn::detail::deviceIdIn(folder_.dataFolder(), writeThenLoseTheRace), "other-process-id");
    EXPECT_EQ(deviceId(), "other-process-id");
    EXPECT_EQ(readFile(idFile()), "other-process-id\r\n");
}

TEST(WebUrl, JoinsBaseAndPath) {
    for (const char* base : {"https://example.test", "https://example.test/", "https://example.test//"}) {
        EXPECT_EQ(haulwyn::detail::joinWebUrl(base, "/register"), "https://example.test/register") << base;
        EXPECT_EQ(haulwyn::detail::joinWebUrl(base, "register"), "https://example.test/register") << base;
        EXPECT_EQ(haulwyn::detail::joinWebUrl(base, ""), "https://example.test") << base;
        EXPECT_EQ(haulwyn::detail::joinWebUrl(base, "updates/stable?x=1"), "https://example.test/updates/stable?x=1");
    }
    EXPECT_EQ(haulwyn::webUrl("/forgot"), std::string(haulwyn::kWebBase) + "/forgot");
    EXPECT_EQ(haulwyn::kWebBase.substr(0, 8), "https://");
    EXPECT_NE(haulwyn::kWebBase.back(), '/');
}

}  // namespace
