#include <gtest/gtest.h>

#include "window/shell/service_base.h"

namespace haulwyn::ui {
namespace {

TEST(TestApiBase, OnlyAPlainLoopbackBaseIsTaken) {
    const char* accepted[] = {"http://127.0.0.1:8123", "http://127.0.0.1", "http://localhost:65535",
                              "http://127.0.0.1:8123/api", "http://localhost/a/b-c_d.e~f"};
    for (const char* text : accepted) EXPECT_EQ(loopbackTestBase(text), std::string(text)) << text;
    const char* refused[] = {"https://127.0.0.1:8123",    "http://example.com",       "http://127.0.0.1.evil.example",
                             "http://localhost@evil.example", "http://127.0.0.1:8123/", "http://127.0.0.1:",
                             "http://127.0.0.1:123456",   "http://127.0.0.2",         "127.0.0.1:8123",
                             "",                          "http://127.0.0.1:80?x=1",  "http://[::1]:80",
                             "HTTP://127.0.0.1",          "http://127.0.0.1:80/a b"};
    for (const char* text : refused) EXPECT_EQ(loopbackTestBase(text), std::nullopt) << text;
}

}  // namespace
}  // namespace haulwyn::ui
