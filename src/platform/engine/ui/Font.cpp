// Reading a font file and keeping its atlases.
#include "platform/engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "platform/engine/app/Log.h"

namespace dd {

Font::~Font() = default;

std::unique_ptr<Asset> Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Write("content: font " + file.string() + ": file not found");
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    font->_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->_info = std::make_unique<stbtt_fontinfo>();
    const int offset = font->_data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(font->_info.get(), font->_data.data(), offset)) {
        Log::Write("content: font " + file.string() + ": not a TrueType font");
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
