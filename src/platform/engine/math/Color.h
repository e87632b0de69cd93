// Color: linear RGBA in 0..1, as content and materials give it.
#pragma once

namespace dd {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

}  // namespace dd
