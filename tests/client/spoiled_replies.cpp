/*
 * Turns a sound reply into a spoiled one, in place. Faults of status and connection only set
 * fields of the response; faults of content parse the JSON body, change its leaves and write it
 * back. Values a JSON library would not write take a detour: a leaf becomes a marker string, the
 * tree is dumped, and the marker is replaced in the finished text.
 */
#include "client/spoiled_replies.h"

#include <nlohmann/json.hpp>

#include <cstddef>

namespace haulwyn::testing {
namespace {

using nlohmann::json;

// Placeholders nlohmann writes as plain strings; swapped for raw text that
// no JSON writer would produce.
constexpr const char* kNumberMark = "\"@@spoil-number@@\"";
constexpr const char* kTextMark = "\"@@spoil-text@@\"";

// Recurses through objects and arrays so that only leaves change; keys, booleans and nulls stay as
// they are.
void markLeaves(json& value, bool numbers, bool texts) {
    if (value.is_object() || value.is_array()) {
        for (auto& child : value) markLeaves(child, numbers, texts);
    } else if (numbers && value.is_number()) {
        value = "@@spoil-number@@";
    } else if (texts && value.is_string()) {
        value = "@@spoil-text@@";
    }
}

void nullLeaves(json& value) {
    if (value.is_object() || value.is_array()) {
        for (auto& child : value) nullLeaves(child);
    } else {
        value = nullptr;
    }
}

// Takes the replacements in turn and starts over: with seven entries the eighth mark gets the
// first one again. `with` must not be empty, since its size is the divisor.
std::string replaceEach(std::string text, const std::string& mark, const std::vector<std::string>& with) {
    std::size_t at = 0;
    std::size_t next = 0;
    while ((at = text.find(mark, at)) != std::string::npos) {
        const std::string& by = with[next++ % with.size()];
        text.replace(at, mark.size(), by);
        // Goes on behind the inserted text, which is therefore not searched itself.
        at += by.size();
    }
    return text;
}

void errorReply(fakes::FakeResponse& response, int status) {
    response.status = status;
    response.body = R"({"error":"spoiled"})";
}

}  // namespace

void spoilReply(Spoil spoil, fakes::FakeResponse& response) {
    switch (spoil) {
    case Spoil::Status500: return errorReply(response, 500);
    case Spoil::Status401: return errorReply(response, 401);
    case Spoil::Status404: return errorReply(response, 404);
    case Spoil::Status409: return errorReply(response, 409);
    case Spoil::CutBody:
        response.closeAfterBodyBytes = response.body.size() / 2;
        return;
    case Spoil::NeverEnds:
        response.delay = kNeverEndsHold;
        response.closeWithoutResponse = true;
        return;
    case Spoil::ClosedConnection: response.closeWithoutResponse = true; return;
    default: break;
    }
    // With exceptions off, text that is not JSON parses as discarded; an empty object takes its
    // place, so each kind below has a tree to work on.
    json body = json::parse(response.body, nullptr, false);
    if (body.is_discarded()) body = json::object();
    switch (spoil) {
    case Spoil::WrongJsonType:
        // An object where an array is read and the other way round.
        response.body = body.is_array() ? R"({"0":"x"})" : R"(["x",1,null])";
        return;
    case Spoil::NullFields:
        nullLeaves(body);
        response.body = body.dump();
        return;
    case Spoil::WildNumbers:
        markLeaves(body, true, false);
        // The mark includes its quotes, so the value ends up as a bare number such as 1e999.
        response.body = replaceEach(body.dump(), kNumberMark,
                                    {"1e999", "-1e999", "1e308", "-1.7e308", "18446744073709551616",
                                     "-9223372036854775809", "4.9e-324"});
        return;
    case Spoil::HostileTexts: {
        markLeaves(body, false, true);
        // 10,000 characters, broken by an overlong form, a lone continuation
        // byte, a cut sequence and bytes that are never UTF-8.
        std::string text(9990, 'W');
        text += "\xC0\xAF\x80\xE2\x82\xFF\xFE";
        // Put in after dump(), which throws on invalid UTF-8. The mark took its quotes along, so
        // they are added again.
        response.body = replaceEach(body.dump(), kTextMark, {"\"" + text + "\""});
        return;
    }
    default: return;
    }
}

}  // namespace haulwyn::testing
