// GlApi: the OpenGL ES 3.0 / desktop GL 3.3 functions the renderer uses, loaded at run time through
// SDL_GL_GetProcAddress into one table (`gl`), so no GL library is linked and only the GLES subset is used.
// Load() fills it once a context is current; owned by nobody (one table for the one context).
#pragma once

#include <GLES3/gl3.h>

namespace dd {

// X(type of the pointer, member name): every entry is loaded as "gl" + name.
#define DD_GL_FUNCTIONS(X)                                                     \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                   \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                     \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                         \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                               \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                             \
    X(PFNGLBINDSAMPLERPROC, BindSampler)                                       \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                       \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                               \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                           \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                               \
    X(PFNGLBUFFERDATAPROC, BufferData)                                         \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                   \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                 \
    X(PFNGLCLEARPROC, Clear)                                                   \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                         \
    X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                                 \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                   \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                   \
    X(PFNGLCREATESHADERPROC, CreateShader)                                     \
    X(PFNGLCULLFACEPROC, CullFace)                                             \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                   \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                         \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                   \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                       \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                     \
    X(PFNGLDELETESYNCPROC, DeleteSync)                                         \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                         \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                           \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                           \
    X(PFNGLDISABLEPROC, Disable)                                               \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                         \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                       \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                   \
    X(PFNGLENABLEPROC, Enable)                                                 \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)               \
    X(PFNGLFENCESYNCPROC, FenceSync)                                           \
    X(PFNGLFINISHPROC, Finish)                                                 \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)               \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                     \
    X(PFNGLFRONTFACEPROC, FrontFace)                                           \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                         \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                               \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                             \
    X(PFNGLGENSAMPLERSPROC, GenSamplers)                                       \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                       \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                               \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                 \
    X(PFNGLGETERRORPROC, GetError)                                             \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                           \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                     \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                             \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                       \
    X(PFNGLGETSTRINGPROC, GetString)                                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                         \
    X(PFNGLINVALIDATEFRAMEBUFFERPROC, InvalidateFramebuffer)                   \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                       \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                   \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                         \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                         \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                       \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)                           \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                     \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                         \
    X(PFNGLTEXSTORAGE2DPROC, TexStorage2D)                                     \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                           \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                           \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                           \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                           \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                           \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                             \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                         \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                       \
    X(PFNGLVIEWPORTPROC, Viewport)

// Holds one pointer for each OpenGL function the renderer calls, driven by a single list macro
// that is expanded twice: here to declare the members, and in Load to look each one up by name.
// The members start null, so a GL call made through the table before Load has reached that entry
// would jump through a null pointer. Load needs a current context, walks the list in order and
// stops at the first name it cannot find, so after a failure the earlier entries are filled while
// the rest keep what they held before. Draw only after it has returned true.
struct GlApi {
// Turns one row of the list into one member: X(PFNGLCLEARPROC, Clear) becomes "PFNGLCLEARPROC
// Clear = nullptr;", and Load's own macro later fills that same member from the string "glClear".
// The member name must therefore be the exact GL name without its "gl", since a misspelling still
// compiles and shows up only when Load runs. The pointer type has to belong to the same function,
// because the reinterpret_cast in Load accepts a mismatched pair without complaint. The semicolon
// sits inside the macro, as the rows have no separators of their own.
#define DD_GL_MEMBER(type, name) type name = nullptr;
    // Because the members and the loading both come from this list, a new GL function takes one
    // new row and no change to Load, and a member cannot be declared here yet forgotten there.
    // Each row is also a requirement: Load returns false when its lookup gives null, so a function
    // that only some contexts offer cannot simply be added as optional. Each row but the last must
    // end in a backslash, or the list is cut short there. The helper macro is undefined right
    // after use, so it does not leak into the files that include this header.
    DD_GL_FUNCTIONS(DD_GL_MEMBER)
#undef DD_GL_MEMBER

    // Loads every entry from the current context; false (with a log line naming the first one
    // missing) when the context lacks any.
    bool Load();
};

// Being inline, this is one object shared by every source file that includes the header, so a
// single Load serves them all; without the keyword each of those files would define its own and
// the link would fail. Its initializers are all constant nulls, so the table is ready before any
// constructor of a global object runs, though still empty of functions. Calls read much like plain
// GL, gl.Clear(...) for glClear(...). Running Load again overwrites the entries in place, which
// callers see at once as they read the pointer at each call.
inline GlApi gl;

}  // namespace dd
