#include "core/recording/plugin_hash_win.h"

#include <vector>

#include "core/base/win_handles.h"

namespace haulwyn::pluginhash {
namespace {

constexpr DWORD kReadPiece = 65536;

bool succeeded(NTSTATUS status) { return status >= 0; }

}  // namespace

std::string sha256HexOfFile(const std::wstring& path) {
    if (path.empty()) return {};
    // The game holds the file open; share everything so the read never
    // disturbs it.
    win::KernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};

    win::AlgorithmHandle algorithm;
    if (!succeeded(BCryptOpenAlgorithmProvider(algorithm.put(), BCRYPT_SHA256_ALGORITHM, nullptr, 0))) return {};
    win::HashHandle hash;
    if (!succeeded(BCryptCreateHash(algorithm.get(), hash.put(), nullptr, 0, nullptr, 0, 0))) return {};

    std::vector<UCHAR> piece(kReadPiece);
    for (;;) {
        DWORD read = 0;
        // A failed read is not the end of the file: the hash of a part would
        // pass for the hash of another build.
        if (!ReadFile(file.get(), piece.data(), kReadPiece, &read, nullptr)) return {};
        if (read == 0) break;
        if (!succeeded(BCryptHashData(hash.get(), piece.data(), read, 0))) return {};
    }
    UCHAR digest[32];
    if (!succeeded(BCryptFinishHash(hash.get(), digest, sizeof digest, 0))) return {};

    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (UCHAR b : digest) {
        hex.push_back(kHex[b >> 4]);
        hex.push_back(kHex[b & 0x0f]);
    }
    return hex;
}

}  // namespace haulwyn::pluginhash
