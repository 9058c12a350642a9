#pragma once
// JSON replies and request fields, shared by the stand-in's endpoint files.
#include <nlohmann/json.hpp>

#include <string>

#include "fakes/fake_http_server.h"

namespace haulwyn::fakes::standin {

inline FakeResponse reply(int status, const nlohmann::json& body) {
    FakeResponse r;
    r.status = status;
    r.body = body.dump();
    r.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    return r;
}

// The member's text, or empty when it is missing, not a text, or the value is
// no object.
inline std::string textOf(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace haulwyn::fakes::standin
