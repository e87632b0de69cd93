// PNG decoding and the fallback to pattern files.
#include "platform/engine/render/TextureLoader.h"

#include <cstring>
#include <string>

#include <stb_image.h>

#include "platform/engine/object/ContentContext.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/TypeSlot.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/TexturePattern.h"

namespace dd {

// Produces a texture from an image file or, failing that, from a pattern. Load hands an existing
// PNG to ReadPng and turns to the JSON file only when there is no PNG, so an image that exists but
// cannot be decoded gives null, not the pattern.
std::unique_ptr<Texture> TextureLoader::ReadPng(const std::filesystem::path& file, ContentContext* from) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image expand the pixels to RGBA whatever the file holds, which is why
    // channels goes unused and the copy below is w * h * 4 bytes.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        ContentContext::Report(from, "texture: cannot read " + file.string() + " (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    auto texture = std::make_unique<Texture>();
    texture->width = w;
    texture->height = h;
    texture->pixels.resize(static_cast<size_t>(w) * h * 4);
    std::memcpy(texture->pixels.data(), data, texture->pixels.size());
    stbi_image_free(data);
    return texture;
}

std::unique_ptr<Asset> TextureLoader::Load(const std::filesystem::path& pngFile, ContentContext* from) {
    std::error_code ec;
    if (std::filesystem::exists(pngFile, ec)) return ReadPng(pngFile, from);
    auto patternFile = pngFile;
    patternFile.replace_extension(".json");
    // The path below the root without its extension: "ui/button.png" under the root becomes
    // "ui/button".
    const std::string path = pngFile.lexically_relative(Resources::Root()).replace_extension().generic_string();
    if (!std::filesystem::exists(patternFile, ec) || !TypeSlot<TexturePattern>::info) {
        ContentContext::Report(from, "texture: no file " + path + ".png and no pattern " + path + ".json");
        return nullptr;
    }
    auto pattern = Resources::ReadDataAsset(*TypeSlot<TexturePattern>::info, path, from);
    if (!pattern) return nullptr;
    auto texture = std::make_unique<Texture>();
    static_cast<TexturePattern&>(*pattern).Draw(*texture);
    return texture;
}

}  // namespace dd
