// Screen: the size of the window's drawable area in pixels, set by the window when it opens or
// resizes (and left at the default landscape size in headless runs). Read by the UI and the camera.
#pragma once

namespace dd {

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
};

}  // namespace dd
