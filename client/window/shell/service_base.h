#pragma once
// The API base every request of the main window goes to. A production build
// always uses kDefaultApiBase. A test build (HAULWYN_TEST_SERVICE) may point
// the client at a stand-in service on a free loopback port through the
// environment variable "HAULWYN_TEST_API_BASE".
#include <optional>
#include <string>
#include <string_view>

namespace haulwyn::ui {

// The base to use, fixed at its first call for the rest of the run.
const std::string& serviceApiBase();

// The override a test build accepts: a plain-HTTP base on 127.0.0.1 or
// localhost, with an optional port and path and no trailing "/"; nothing for
// any other text.
std::optional<std::string> loopbackTestBase(std::string_view text);

}  // namespace haulwyn::ui
