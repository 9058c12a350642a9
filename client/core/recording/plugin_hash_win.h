#pragma once
// SHA-256 of the plug-in file that the running game has loaded, sent with
// every batch so the service can tell which build recorded it.

#include <string>

namespace haulwyn::pluginhash {

// 64 lower-case hex digits of the file's SHA-256; empty when the path is
// empty, the file cannot be opened or hashing fails.
std::string sha256HexOfFile(const std::wstring& path);

}  // namespace haulwyn::pluginhash
