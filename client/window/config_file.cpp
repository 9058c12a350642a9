#include "window/config_file.h"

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
    std::string text;
    text += "{\r\n";
    text += "  \"server\":\"";
    text += upToQuote(config.server);
    text += "\",\r\n";
    text += "  \"language\":\"";
    text += storableLanguage(config.language);
    text += "\",\r\n";
    text += "  \"startWithWindows\":";
    text += boolean(config.startWithWindows);
    text += ",\r\n";
    text += "  \"trayMinimize\":";
    text += boolean(config.trayMinimize);
    text += ",\r\n";
    text += "  \"diagLogs\":";
    text += boolean(config.diagLogs);
    text += "\r\n";
    text += "}\r\n";
    return text;
}

}  // namespace haulwyn::ui
