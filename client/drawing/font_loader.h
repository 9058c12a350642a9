#pragma once
// The built-in fonts served to DirectWrite from memory: a font file loader
// and a collection loader, both static for the process, and the collection
// of the four faces made from them.

#include <dwrite.h>

#include <array>
#include <cstdint>

namespace haulwyn::ui {

// A new collection of the four built-in faces, one reference owned by the
// caller; null when DirectWrite cannot make it. Registers the two loaders
// with the factory on first use (a repeated registration is harmless).
IDWriteFontCollection* createEmbeddedFontCollection(IDWriteFactory* factory);

// One font file as it is handed to DirectWrite in a file reference key:
// the address of its first byte followed by its length, 16 bytes.
struct FontBlock {
    const unsigned char* data;
    std::uint64_t size;
};
static_assert(sizeof(FontBlock) == 16, "the file reference key is 16 bytes");

// Regular, SemiBold, Bold, Semi Condensed ExtraBold, in this order.
const std::array<FontBlock, 4>& embeddedFontBlocks();

// The two static loaders, for tests of their COM contracts.
IDWriteFontFileLoader* memoryFontLoader();
IDWriteFontCollectionLoader* embeddedCollectionLoader();

}  // namespace haulwyn::ui
