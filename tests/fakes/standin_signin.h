#pragma once
// The stand-in's demo driver signed in as the client signs in: the session
// stored in this process's data folder, where a client started from here
// (or a window made here) finds it.
#include <string>

#include "core/service/http_client.h"
#include "core/service/session.h"

namespace haulwyn::fakes {

// The stored session; empty when the stand-in refused the sign-in or the
// session could not be saved.
inline Session storeDemoSession(const std::string& apiBase) {
    const HttpResult reply = postLogin(apiBase, R"({"email":"driver@example.com","password":"demo"})");
    if (reply.status != 200) return {};
    Session session = sessionFromResponse(apiBase, reply.body, "");
    if (!session || !saveSession(session)) return {};
    return session;
}

}  // namespace haulwyn::fakes
