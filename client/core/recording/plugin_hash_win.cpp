#include <windows.h>
#include <bcrypt.h>

#include <vector>

#include "core/recording/plugin_hash_win.h"

namespace haulwyn::pluginhash {
namespace {

constexpr DWORD kReadPiece = 65536;

class FileHandle {
public:
    explicit FileHandle(HANDLE h) noexcept : h_(h) {}
    ~FileHandle() {
        if (h_ != INVALID_HANDLE_VALUE && h_ != nullptr) CloseHandle(h_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool valid() const noexcept { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE get() const noexcept { return h_; }

private:
    HANDLE h_;
};

class AlgorithmHandle {
public:
    AlgorithmHandle() = default;
    ~AlgorithmHandle() {
        if (h) BCryptCloseAlgorithmProvider(h, 0);
    }
    AlgorithmHandle(const AlgorithmHandle&) = delete;
    AlgorithmHandle& operator=(const AlgorithmHandle&) = delete;
    BCRYPT_ALG_HANDLE h = nullptr;
};

class HashHandle {
public:
    HashHandle() = default;
    ~HashHandle() {
        if (h) BCryptDestroyHash(h);
    }
    HashHandle(const HashHandle&) = delete;
    HashHandle& operator=(const HashHandle&) = delete;
    BCRYPT_HASH_HANDLE h = nullptr;
};

bool succeeded(NTSTATUS status) { return status >= 0; }

}  // namespace

std::string sha256HexOfFile(const std::wstring& path) {
    if (path.empty()) return {};
    // The game holds the file open; share everything so the read never
    // disturbs it.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return {};

    AlgorithmHandle algorithm;
    if (!succeeded(BCryptOpenAlgorithmProvider(&algorithm.h, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) return {};
    HashHandle hash;
    if (!succeeded(BCryptCreateHash(algorithm.h, &hash.h, nullptr, 0, nullptr, 0, 0))) return {};

    std::vector<UCHAR> piece(kReadPiece);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.get(), piece.data(), kReadPiece, &read, nullptr) || read == 0) break;
        if (!succeeded(BCryptHashData(hash.h, piece.data(), read, 0))) return {};
    }
    UCHAR digest[32];
    if (!succeeded(BCryptFinishHash(hash.h, digest, sizeof digest, 0))) return {};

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
