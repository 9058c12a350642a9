#include "setup/consent_file.h"

namespace haulwyn::velopack {

std::string formatConsentFile(const std::vector<std::string>& utf8Folders) {
    std::string out = "[";
    for (std::size_t i = 0; i < utf8Folders.size(); ++i) {
        if (i > 0) out += ',';
        out += '"';
        for (char c : utf8Folders[i]) {
            if (c == '\\' || c == '"') out += '\\';
            out += c;
        }
        out += '"';
    }
    out += ']';
    return out;
}

std::vector<std::string> parseConsentFile(std::string_view bytes) {
    std::vector<std::string> entries;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i] != '"') {
            ++i;
            continue;
        }
        ++i;  // the opening quote
        if (i >= bytes.size()) break;
        std::string entry;
        while (i < bytes.size() && bytes[i] != '"') {
            const char next = i + 1 < bytes.size() ? bytes[i + 1] : '\0';
            if (bytes[i] == '\\' && i + 1 < bytes.size() && (next == '"' || next == '/' || next == '\\')) {
                entry += next;
                i += 2;
            } else {
                entry += bytes[i++];
            }
        }
        if (i < bytes.size()) ++i;  // the closing quote
        if (!entry.empty()) entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace haulwyn::velopack
