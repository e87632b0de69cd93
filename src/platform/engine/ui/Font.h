// Font: a TrueType font file from the content folder ("Fonts/DejaVuSans" reads Fonts/DejaVuSans.ttf),
// with one glyph atlas per pixel size, each built the first time it is asked for. An asset: the
// resource cache owns it and Text components point at it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/object/Asset.h"
#include "platform/engine/ui/FontAtlas.h"

namespace dd {

class ContentContext;

class Font : public Asset {
public:
    static constexpr int kMinSize = 4, kMaxSize = 256;  // pixel sizes an atlas is built for

    ~Font() override;

    // The file loader for ".ttf": null, with a log line, when the file is not a usable font.
    static std::unique_ptr<Asset> Load(const std::filesystem::path& file, ContentContext* from);

    // The atlas of a pixel size (clamped to kMinSize..kMaxSize); null only if it cannot be built.
    const FontAtlas* Atlas(int pixelSize);

private:
    std::vector<unsigned char> _data;
    std::unique_ptr<stbtt_fontinfo> _info;
    std::map<int, std::unique_ptr<FontAtlas>> _atlases;
};

}  // namespace dd
