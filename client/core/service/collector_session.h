#pragma once
// Removing a session file the service rejected, unless it has been replaced
// meanwhile by another sign-in.

#include <string>

namespace haulwyn {

// Takes sessionMutex. Removes "session.json" when `token` is empty, or when
// the first 64 bytes of the file's plaintext equal `token`; a failed removal
// is ignored.
void removeRejectedSession(const std::string& token);

}  // namespace haulwyn
