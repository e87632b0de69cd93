// TextureLoader: reads Texture assets for the resource cache — "<path>.png" through stb_image, or,
// when there is no such file, the TexturePattern data file "<path>.json" drawn into a texture.
// Installed by RegisterRenderTypes; the cache owns what it returns.
#pragma once

#include <filesystem>
#include <memory>

namespace dd {

class Asset;
class ContentContext;
class Texture;

class TextureLoader {
public:
    // The file loader for Texture (`pngFile` is the resolved "<path>.png"); null after a problem reported as an
    // error of `from`.
    static std::unique_ptr<Asset> Load(const std::filesystem::path& pngFile, ContentContext* from);
    // An RGBA8 texture from a PNG file; null after a problem reported as an error of `from` when it cannot be read.
    static std::unique_ptr<Texture> ReadPng(const std::filesystem::path& file, ContentContext* from = nullptr);
};

}  // namespace dd
