#pragma once
// Standard Base64 and data protection for the current Windows user, shared
// by the session file and the outbox bodies. Protection is bound to the user
// account and to the program's fixed entropy value.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace haulwyn::detail {

// RFC 4648 Base64 with "=" padding and no line breaks.
std::string base64Encode(const unsigned char* bytes, std::size_t count);

// Lenient: bytes outside the alphabet are skipped, the first "=" ends the
// text, leftover bits (fewer than 8) are dropped.
std::vector<unsigned char> base64Decode(std::string_view text);

// The program's 18-byte entropy for every protect and unprotect call. It must
// never change: data protected under one value cannot be read under another.
std::array<unsigned char, 18> dataProtectionEntropy();

// Protects the plaintext for the current Windows user and returns the Base64
// text of the protected bytes; empty when protection fails.
std::string protectText(std::string_view plaintext);

// The plaintext of Base64 text made by protectText; empty on any failure
// (other user, other entropy, damaged or cut data, no bytes at all).
std::string unprotectToken(std::string_view base64);

// Whether data protection works at this moment: a small probe protected and
// unprotected again comes back whole. It fails for every text alike while the
// user's key is not available (autostart before the profile is loaded, a
// profile hiccup), so a body that cannot be read then is not itself at fault.
bool dataProtectionWorks();

}  // namespace haulwyn::detail
