// Loading the GL table through SDL; GL 1.x entry points such as glClear come through the same call.
#include "platform/engine/render/GlApi.h"

#include <string>

#include <SDL.h>

#include "platform/engine/base/Log.h"

namespace dd {

bool GlApi::Load() {
#define DD_GL_LOAD(type, name)                                               \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));        \
    if (!name) {                                                             \
        Log::Write(std::string("render: the GL context has no gl") + #name); \
        return false;                                                        \
    }
    DD_GL_FUNCTIONS(DD_GL_LOAD)
#undef DD_GL_LOAD
    return true;
}

}  // namespace dd
