#include "window/shell/config_file.h"

#include <iterator>
#include <utility>

#include "drawing/i18n_translate.h"

namespace haulwyn::ui {

namespace {

// The reader takes a text up to its first double quote and knows no
// escapes; nothing past a quote could be read back.
std::string_view upToQuote(std::string_view text) { return text.substr(0, text.find('"')); }

const char* boolean(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string storableLanguage(std::string_view code) {
    for (const auto& entry : i18n::kLanguages) {
        if (code == entry.code) return std::string(code);
    }
    return {};
}

std::string configFileText(const ClientConfig& config) {
    const std::string server = '"' + std::string(upToQuote(config.server)) + '"';
    const std::string language = '"' + storableLanguage(config.language) + '"';
    // Key and JSON value, one a line, in the order the file has always had.
    const std::pair<std::string_view, std::string_view> members[] = {
        {"server", server},
        {"language", language},
        {"startWithWindows", boolean(config.startWithWindows)},
        {"trayMinimize", boolean(config.trayMinimize)},
        {"diagLogs", boolean(config.diagLogs)},
    };
    std::string text = "{\r\n";
    for (std::size_t i = 0; i < std::size(members); ++i) {
        text += "  \"";
        text += members[i].first;
        text += "\":";
        text += members[i].second;
        text += i + 1 < std::size(members) ? ",\r\n" : "\r\n";
    }
    text += "}\r\n";
    return text;
}

}  // namespace haulwyn::ui
