// Reading a font file and keeping its atlases.
#include "platform/engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "platform/engine/object/ContentContext.h"

namespace dd {
namespace {

uint32_t BigEndian(const std::vector<unsigned char>& data, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | data[at + i];
    return value;
}

// Whether the font's table directory and every table it lists lie inside the file: the font reader trusts
// them, so a cut-off file would make it read past the end.
bool TablesInside(const std::vector<unsigned char>& data) {
    if (data.size() < 12) return false;
    const uint64_t tables = BigEndian(data, 4, 2);
    if (12 + 16 * tables > data.size()) return false;
    for (uint64_t t = 0; t < tables; ++t) {
        const size_t record = 12 + 16 * t;
        if (uint64_t{BigEndian(data, record + 8, 4)} + BigEndian(data, record + 12, 4) > data.size()) return false;
    }
    return true;
}

}  // namespace

Font::~Font() = default;

std::unique_ptr<Asset> Font::Load(const std::filesystem::path& file, ContentContext* from) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ContentContext::Report(from, "font " + file.string() + ": file not found");
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    font->_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->_info = std::make_unique<stbtt_fontinfo>();
    // One font per file (no collections), so its table directory starts the file.
    const int offset = TablesInside(font->_data) ? stbtt_GetFontOffsetForIndex(font->_data.data(), 0) : -1;
    if (offset != 0 || !stbtt_InitFont(font->_info.get(), font->_data.data(), offset)) {
        ContentContext::Report(from, "font " + file.string() + ": not a TrueType font");
        return nullptr;
    }
    return font;
}

const FontAtlas* Font::Atlas(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    auto it = _atlases.find(pixelSize);
    if (it == _atlases.end()) it = _atlases.emplace(pixelSize, FontAtlas::Build(_data.data(), *_info, pixelSize)).first;
    return it->second.get();
}

}  // namespace dd
