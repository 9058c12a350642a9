#pragma once
// The text of "config.json" as the main window writes it: seven CR LF lines,
// the five keys in a fixed order, read back by the core's loadClientConfig.
#include <string>
#include <string_view>

#include "core/service/client_config.h"

namespace haulwyn::ui {

// The exact bytes of the file for these settings. The language is written
// only when it is one of the interface's ten codes (an empty language
// otherwise, which the next start reads as "none stored"), and the server
// text only up to a double quote, so the reader always reads back what was
// meant.
std::string configFileText(const ClientConfig& config);

// The language code as it may be stored: one of the interface's codes, else
// empty.
std::string storableLanguage(std::string_view code);

}  // namespace haulwyn::ui
