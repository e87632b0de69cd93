// Texture: an RGBA8 image kept on the CPU and uploaded by the renderer when first drawn or changed.
// Loaded from PNG files or made from procedural patterns; shared as an asset (the cache owns it).
// Code that edits `pixels` bumps `version` so the renderer uploads it again.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/object/Asset.h"

namespace dd {

class Texture : public Asset {
public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, rows top to bottom
    uint32_t version = 1;         // bumped on every change of pixels

    // Renderer-owned GPU state (0 = not uploaded yet); valid only while gpuContext names the
    // renderer's current context, so a texture outlives the renderers that drew it.
    mutable uint32_t gpuHandle = 0;
    mutable uint32_t gpuVersion = 0;
    mutable uint32_t gpuContext = 0;
};

}  // namespace dd
