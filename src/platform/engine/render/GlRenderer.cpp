// The GL side of a frame: state per pass, one instanced draw per batch, streamed billboards and UI.
#include "platform/engine/render/GlRenderer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <stb_image_write.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Screen.h"
#include "platform/engine/render/GlApi.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/ShaderSources.h"

namespace dd {
namespace {

// Turns a gathered RenderFrame and a list of UI quads into GL calls, counting the draws. Create
// runs Init, which has to succeed before anything is drawn; Submit then runs the passes, which
// share one GL state and so set what they depend on. Data that changes per frame goes through Fill
// into streams, while meshes and textures are uploaded on first use and marked with the renderer's
// number, taken from this counter. Capture sends the same passes to an offscreen target by way of
// _target and writes the result as a PNG.
uint32_t gNextContext = 1;

// With a buffer bound, GL reads the pointer argument of an attribute as a byte offset into that
// buffer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// A sampler bound to a unit overrides the texture's own filter and wrap settings, so one texture
// can tile on a mesh and clamp in the UI. The minifying filter reads mipmaps, which BindTexture
// generates at each upload.
uint32_t MakeSampler(GLint wrap) {
    GLuint sampler = 0;
    gl.GenSamplers(1, &sampler);
    gl.SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    return sampler;
}

// Describes `count` float attributes of a vertex struct to the bound vertex array and buffer.
struct Attribute {
    int size;
    size_t offset;
};
// Attribute i goes to location i, so the order of the list has to match the shader's input
// locations. V supplies the stride. GL records the buffer bound at the time of the call in the
// bound vertex array, so both must be bound beforehand.
template <class V, size_t N>
void DescribeVertex(const Attribute (&attributes)[N]) {
    for (size_t i = 0; i < N; ++i) {
        gl.EnableVertexAttribArray(static_cast<GLuint>(i));
        gl.VertexAttribPointer(static_cast<GLuint>(i), attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(V),
                               Offset(attributes[i].offset));
    }
}

// Uniforms go to the program in use, so the caller calls Use first and passes locations of that
// same program.
void SetFog(int colourAt, int rangeAt, const RenderFrame& frame) {
    gl.Uniform3f(colourAt, frame.fogColor.r, frame.fogColor.g, frame.fogColor.b);
    gl.Uniform2f(rangeAt, frame.fogStart, frame.fogEnd);
}

}  // namespace

// When Init fails, the renderer is destroyed here: programs already built delete themselves, and a
// _context still at 0 stops the destructor from deleting the rest.
std::unique_ptr<GlRenderer> GlRenderer::Create(bool gles) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init(gles)) return nullptr;
    return renderer;
}

// Loads the GL functions before any other call, builds the programs up to the first that fails,
// then makes the samplers, streams, vertex arrays and shadow map.
bool GlRenderer::Init(bool gles) {
    if (!gl.Load()) return false;
    if (!_litProgram.Build("lit", shaders::kLitVertex, shaders::kLitFragment, gles) ||
        !_shadowProgram.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, gles) ||
        !_skyProgram.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, gles) ||
        !_billboardProgram.Build("billboard", shaders::kBillboardVertex, shaders::kBillboardFragment, gles) ||
        !_uiProgram.Build("ui", shaders::kUiVertex, shaders::kUiFragment, gles))
        return false;
    // Set only once all programs are built, because the destructor takes a nonzero value as the
    // sign that there are objects to delete. Each renderer takes a new number, so a mesh marked by
    // an earlier one is uploaded again.
    _context = gNextContext++;
    // The locations are matched to the struct's fields by position, so a new uniform needs the
    // same place in both lists.
    _litAt = {_litProgram.Uniform("uViewProjection"), _litProgram.Uniform("uUvScale"),
              _litProgram.Uniform("uMainTex"),        _litProgram.Uniform("uColor"),
              _litProgram.Uniform("uTowardLight"),    _litProgram.Uniform("uLightColor"),
              _litProgram.Uniform("uAmbient"),        _litProgram.Uniform("uCameraPosition"),
              _litProgram.Uniform("uFogColor"),       _litProgram.Uniform("uFogRange"),
              _litProgram.Uniform("uShadowMap"),      _litProgram.Uniform("uLightViewProjection"),
              _litProgram.Uniform("uShadowTexel")};
    _shadowLightAt = _shadowProgram.Uniform("uLightViewProjection");
    _skyAt = {_skyProgram.Uniform("uInverseViewProjection"), _skyProgram.Uniform("uCameraPosition"),
              _skyProgram.Uniform("uTop"), _skyProgram.Uniform("uHorizon")};
    _billboardAt = {_billboardProgram.Uniform("uViewProjection"), _billboardProgram.Uniform("uCameraPosition"),
                    _billboardProgram.Uniform("uFogColor"), _billboardProgram.Uniform("uFogRange")};
    _uiAt = {_uiProgram.Uniform("uWindowSize"), _uiProgram.Uniform("uTexture")};

    GLint samples = 0;
    gl.GetIntegerv(GL_MAX_SAMPLES, &samples);
    // At most 4 samples: a GPU that offers 8 gives 4, one that offers 2 gives 2.
    _samples = std::min(samples, 4);

    // One opaque white texel, uploaded by BindTexture like any other texture when it is first
    // needed.
    _white.width = _white.height = 1;
    _white.pixels = {255, 255, 255, 255};
    _repeat = MakeSampler(GL_REPEAT);
    _clamp = MakeSampler(GL_CLAMP_TO_EDGE);

    GLuint buffers[4];
    gl.GenBuffers(4, buffers);
    _instances.buffer = buffers[0];
    _billboards.buffer = buffers[1];
    _uiStream.buffer = buffers[2];
    _casters.buffer = buffers[3];
    GLuint arrays[3];
    gl.GenVertexArrays(3, arrays);
    _emptyArray = arrays[0];
    _billboardArray = arrays[1];
    _uiArray = arrays[2];
    // The billboard and UI layouts are described once. Fill may give a stream new storage, but the
    // buffer keeps its name, so these pointers stay valid.
    gl.BindVertexArray(_billboardArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, _billboards.buffer);
    DescribeVertex<BillboardVertex>({{3, offsetof(BillboardVertex, position)},
                                     {2, offsetof(BillboardVertex, uv)},
                                     {4, offsetof(BillboardVertex, color)}});
    gl.BindVertexArray(_uiArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, _uiStream.buffer);
    DescribeVertex<UiVertex>(
        {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)}, {4, offsetof(UiVertex, color)}});
    gl.BindVertexArray(0);
    MakeShadowMap();
    return true;
}

// Makes the depth texture, its comparing sampler and a framebuffer with depth alone. If that
// framebuffer is incomplete its name goes back to 0, which DrawShadows and DrawBatches read as no
// shadows. The texture and sampler stay, since DrawBatches binds them either way.
void GlRenderer::MakeShadowMap() {
    constexpr GLsizei kSize = RenderFrame::kShadowMapSize;
    gl.GenTextures(1, &_shadowMap);
    gl.BindTexture(GL_TEXTURE_2D, _shadowMap);
    gl.TexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, kSize, kSize);
    gl.GenSamplers(1, &_shadowSampler);
    gl.SamplerParameteri(_shadowSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.SamplerParameteri(_shadowSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.SamplerParameteri(_shadowSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.SamplerParameteri(_shadowSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup compares instead of returning depth: against a stored 0.5, a reference of 0.4 gives
    // 1 and one of 0.6 gives 0. Linear filtering lets GL blend the results of neighbouring texels.
    gl.SamplerParameteri(_shadowSampler, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.SamplerParameteri(_shadowSampler, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.GenFramebuffers(1, &_shadowFramebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are turned off. Both settings
    // belong to the bound framebuffer and leave the window's alone.
    gl.DrawBuffers(1, &none);
    gl.ReadBuffer(GL_NONE);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Write("render: no depth framebuffer for the shadow map; drawing without shadows");
        gl.DeleteFramebuffers(1, &_shadowFramebuffer);
        _shadowFramebuffer = 0;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Deletes by name, so the context must still be current. Meshes and textures keep their marks, but
// these match no later renderer's number. The programs are deleted after this body, as members.
GlRenderer::~GlRenderer() {
    if (!_context) return;  // Init failed before anything was made
    gl.DeleteTextures(static_cast<GLsizei>(_textures.size()), _textures.data());
    gl.DeleteBuffers(static_cast<GLsizei>(_meshBuffers.size()), _meshBuffers.data());
    gl.DeleteVertexArrays(static_cast<GLsizei>(_meshArrays.size()), _meshArrays.data());
    const GLuint buffers[4] = {_instances.buffer, _billboards.buffer, _uiStream.buffer, _casters.buffer};
    gl.DeleteBuffers(4, buffers);
    const GLuint arrays[3] = {_emptyArray, _billboardArray, _uiArray};
    gl.DeleteVertexArrays(3, arrays);
    const GLuint samplers[3] = {_repeat, _clamp, _shadowSampler};
    gl.DeleteSamplers(3, samplers);
    gl.DeleteTextures(1, &_shadowMap);
    if (_shadowFramebuffer) gl.DeleteFramebuffers(1, &_shadowFramebuffer);
    if (_shown) gl.DeleteSync(_shown);
}

// Overwrites the stream from its start and leaves its buffer bound to GL_ARRAY_BUFFER. Growing at
// least doubles the storage: with 1000 bytes held, a need of 1200 makes it 2000 and a need of 5000
// makes it 5000. The old contents are dropped, as the new data replaces them.
void GlRenderer::Fill(Stream& stream, const void* data, size_t bytes) {
    gl.BindBuffer(GL_ARRAY_BUFFER, stream.buffer);
    if (bytes > stream.capacity) {
        stream.capacity = std::max(bytes, stream.capacity * 2);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.capacity), nullptr, GL_STREAM_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Binds to whichever texture unit is active, which callers keep at unit 0. Uploads only when the
// texture is new to this renderer or its version has changed.
void GlRenderer::BindTexture(const Texture* texture) {
    const Texture* t = texture;
    // Four bytes per pixel: a 2x2 texture needs 16, and with fewer the white one is used, so GL
    // never reads past the end of the pixels. The cast comes first so that the product is computed
    // in size_t, not int.
    if (!t || t->width <= 0 || t->height <= 0 || t->pixels.size() < static_cast<size_t>(t->width) * t->height * 4)
        t = &_white;
    // The mark is missing or another renderer's, so the handle means nothing here. A new name is
    // made and kept for the destructor, and gpuVersion 0 makes any other version upload below.
    if (t->gpuContext != _context) {
        GLuint name = 0;
        gl.GenTextures(1, &name);
        _textures.push_back(name);
        t->gpuHandle = name;
        t->gpuContext = _context;
        t->gpuVersion = 0;
    }
    gl.BindTexture(GL_TEXTURE_2D, t->gpuHandle);
    if (t->gpuVersion != t->version) {
        // Respecifies the whole level, so the size may differ from the last upload. The smaller
        // levels are then rebuilt, or they would still show the old picture.
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels.data());
        gl.GenerateMipmap(GL_TEXTURE_2D);
        t->gpuVersion = t->version;
    }
}

// Makes static buffers and a vertex array: locations 0 to 2 hold the vertex, 3 to 6 the columns of
// the instance matrix. DrawInstanced calls this when the mesh's mark is not this renderer's, so
// changed vertices do not by themselves reach the GPU.
void GlRenderer::Upload(const Mesh& mesh) {
    GLuint array = 0, buffers[2] = {0, 0};
    gl.GenVertexArrays(1, &array);
    gl.GenBuffers(2, buffers);
    _meshArrays.push_back(array);
    _meshBuffers.insert(_meshBuffers.end(), {buffers[0], buffers[1]});
    gl.BindVertexArray(array);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                  mesh.vertices.data(), GL_STATIC_DRAW);
    DescribeVertex<MeshVertex>(
        {{3, offsetof(MeshVertex, position)}, {3, offsetof(MeshVertex, normal)}, {2, offsetof(MeshVertex, uv)}});
    // The index buffer binding is stored in the bound vertex array, so drawing needs only the
    // array.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                  mesh.indices.data(), GL_STATIC_DRAW);
    // The model matrix: four columns per instance, pointed at the batch's part of the instance buffer.
    for (GLuint column = 0; column < 4; ++column) {
        gl.EnableVertexAttribArray(3 + column);
        // A divisor of 1 moves to the next matrix once per instance instead of once per vertex.
        gl.VertexAttribDivisor(3 + column, 1);
    }
    mesh.gpuVertexArray = array;
    mesh.gpuContext = _context;
}

// Sets a fence for the work issued so far, then waits for the fence of the previous call. The GPU
// can thus fall behind by about one frame but no further. The first call has no earlier fence and
// does not wait.
void GlRenderer::Pace() {
    constexpr GLuint64 kWaitAtMost = 1'000'000'000;  // ns: a lost context must not hang the game
    const GLsync shown = gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (_shown) {
        // The flush bit sends pending commands to the GPU, without which the fence might never be
        // reached. The limit is one second; after it the game goes on regardless.
        gl.ClientWaitSync(_shown, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitAtMost);
        gl.DeleteSync(_shown);
    }
    _shown = shown;
}

void GlRenderer::Finish() { gl.Finish(); }

// Returns the number of draw calls. Without a camera only the clear and the UI remain. Shadows
// come first because they switch framebuffer and viewport; the viewport is set again right after.
int GlRenderer::Submit(const RenderFrame& frame, const UiDrawList& ui) {
    int calls = frame.hasCamera ? DrawShadows(frame) : 0;
    gl.Viewport(0, 0, frame.width, frame.height);
    // Clearing depth obeys the depth mask, which the last frame may have left off.
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.ActiveTexture(GL_TEXTURE0);
    if (frame.hasCamera) calls += DrawSky(frame) + DrawBatches(frame) + DrawBillboards(frame);
    calls += DrawUi(frame, ui);
    gl.BindVertexArray(0);
    return calls;
}

// Shared by the shadow and lit passes. The caller has its program in use and has already filled
// instanceBuffer with the matrices that the batch's range refers to.
void GlRenderer::DrawInstanced(const DrawBatch& batch, uint32_t instanceBuffer) {
    if (batch.mesh->gpuContext != _context) Upload(*batch.mesh);
    gl.BindVertexArray(batch.mesh->gpuVertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The start of the range goes into the pointers, so they are set for every draw. A matrix
    // takes 64 bytes and a column 16: firstInstance 10, column 2 starts at 640 + 32 = 672.
    for (GLuint column = 0; column < 4; ++column)
        gl.VertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                               Offset(batch.firstInstance * sizeof(glm::mat4) + column * sizeof(glm::vec4)));
    gl.DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.mesh->indices.size()), GL_UNSIGNED_INT, nullptr,
                             static_cast<GLsizei>(batch.count));
}

// Compares exactly, so the smallest move of a caster or of the light's box counts as a change.
// Materials are left out, as the shadow pass does not use them. The sizes are compared first,
// which keeps the index valid in both lists.
bool GlRenderer::ShadowMapHolds(const RenderFrame& frame) const {
    if (!_shadowDrawn || frame.lightViewProjection != _shadowLight || frame.casters != _shadowCasters ||
        frame.casterBatches.size() != _shadowBatches.size())
        return false;
    for (size_t i = 0; i < _shadowBatches.size(); ++i) {
        const DrawBatch &a = frame.casterBatches[i], &b = _shadowBatches[i];
        // A mesh not yet uploaded is new, even where it took the place of one gone.
        if (a.mesh != b.mesh || a.firstInstance != b.firstInstance || a.count != b.count ||
            a.mesh->gpuContext != _context)
            return false;
    }
    return true;
}

// Returns 0 both when shadows are off and when the map can be reused. Neither case touches the
// record of the last drawing, so shadows switched off and on again can still find their map valid.
int GlRenderer::DrawShadows(const RenderFrame& frame) {
    if (!frame.shadows || !_shadowFramebuffer || ShadowMapHolds(frame)) return 0;
    _shadowDrawn = true;
    // Copies, not references, since the next frame's data is compared with them.
    _shadowLight = frame.lightViewProjection;
    _shadowCasters = frame.casters;
    _shadowBatches = frame.casterBatches;
    gl.BindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    gl.Viewport(0, 0, RenderFrame::kShadowMapSize, RenderFrame::kShadowMapSize);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    // Done even with no casters, which wipes the shadows of those that have gone.
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    int calls = 0;
    if (!frame.casterBatches.empty()) {
        Fill(_casters, frame.casters.data(), frame.casters.size() * sizeof(glm::mat4));
        gl.Enable(GL_CULL_FACE);  // the sun's view mirrors z as the camera's does: same winding
        gl.CullFace(GL_BACK);
        gl.FrontFace(GL_CW);
        gl.Enable(GL_POLYGON_OFFSET_FILL);  // depth a little behind, more where the surface slopes away
        // Adds 1.5 times the depth slope plus 2 of the smallest depth steps, so a surface facing
        // the light squarely moves by 2 steps. Without it, rounding would make lit surfaces shadow
        // themselves in patches.
        gl.PolygonOffset(1.5f, 2.0f);
        _shadowProgram.Use();
        gl.UniformMatrix4fv(_shadowLightAt, 1, GL_FALSE, &frame.lightViewProjection[0][0]);
        for (const DrawBatch& batch : frame.casterBatches) {
            DrawInstanced(batch, _casters.buffer);
            ++calls;
        }
        // Left on, it would also shift the filled triangles of the later passes.
        gl.Disable(GL_POLYGON_OFFSET_FILL);
    }
    // Goes back to _target and not to 0, since during a capture the frame belongs in the offscreen
    // framebuffer.
    gl.BindFramebuffer(GL_FRAMEBUFFER, _target);
    return calls;
}

// Neither tests nor writes depth, so the sky leaves the depth buffer as it found it.
int GlRenderer::DrawSky(const RenderFrame& frame) {
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    gl.DepthMask(GL_FALSE);
    _skyProgram.Use();
    const glm::mat4 inverse = glm::inverse(frame.viewProjection);
    gl.UniformMatrix4fv(_skyAt.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
    gl.Uniform3f(_skyAt.cameraPosition, frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
    gl.Uniform3f(_skyAt.top, frame.skyTop.r, frame.skyTop.g, frame.skyTop.b);
    gl.Uniform3f(_skyAt.horizon, frame.skyHorizon.r, frame.skyHorizon.g, frame.skyHorizon.b);
    // A core context refuses to draw without a vertex array, even where there are no attributes.
    // The shader can tell the three vertices apart only by their index.
    gl.BindVertexArray(_emptyArray);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    return 1;
}

// Uploads the matrices of all batches at once, then lets each batch draw its own range. Frame-wide
// uniforms are set once, before the loop.
int GlRenderer::DrawBatches(const RenderFrame& frame) {
    if (frame.batches.empty()) return 0;
    Fill(_instances, frame.instances.data(), frame.instances.size() * sizeof(glm::mat4));
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    // Engine meshes wind outward faces so that they turn clockwise once mirrored into GL's view space.
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CW);
    _litProgram.Use();
    gl.UniformMatrix4fv(_litAt.viewProjection, 1, GL_FALSE, &frame.viewProjection[0][0]);
    gl.Uniform3f(_litAt.towardLight, frame.towardLight.x, frame.towardLight.y, frame.towardLight.z);
    gl.Uniform3f(_litAt.lightColor, frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
    gl.Uniform3f(_litAt.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
    gl.Uniform3f(_litAt.cameraPosition, frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
    SetFog(_litAt.fogColor, _litAt.fogRange, frame);
    gl.Uniform1i(_litAt.mainTex, 0);
    gl.BindSampler(0, _repeat);
    // The shadow map stays on unit 1; without shadows this frame its texel size of 0 leaves it unread.
    const bool shadows = frame.shadows && _shadowFramebuffer;
    gl.Uniform1i(_litAt.shadowMap, 1);
    gl.UniformMatrix4fv(_litAt.lightViewProjection, 1, GL_FALSE, &frame.lightViewProjection[0][0]);
    gl.Uniform2f(_litAt.shadowTexel, shadows ? frame.shadowTexel : 0.0f, 1.0f / RenderFrame::kShadowMapSize);
    // Unit 0 has to be active again afterwards, because BindTexture would otherwise replace the
    // shadow map on unit 1.
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, _shadowMap);
    gl.BindSampler(1, _shadowSampler);
    gl.ActiveTexture(GL_TEXTURE0);

    const Material* bound = nullptr;
    bool blending = false;
    int calls = 0;
    for (const DrawBatch& batch : frame.batches) {
        // Switched on once and not off again, so an opaque batch after this point would blend and
        // write no depth. With depth writes off, see-through surfaces do not cut each other out,
        // while the depth test still hides them behind solid ones.
        if (batch.transparent && !blending) {  // see-through batches come last
            gl.Enable(GL_BLEND);
            gl.DepthMask(GL_FALSE);
            blending = true;
        }
        // Materials are compared by address, so neighbouring batches that share one save the work:
        // A, A, B sets it twice.
        if (batch.material != bound) {
            bound = batch.material;
            gl.Uniform4f(_litAt.color, bound->color.r, bound->color.g, bound->color.b, bound->color.a);
            gl.Uniform2f(_litAt.uvScale, bound->mainTextureScale.x, bound->mainTextureScale.y);
            BindTexture(bound->mainTexture);
        }
        DrawInstanced(batch, _instances.buffer);
        ++calls;
    }
    return calls;
}

// The vertices arrive as finished triangles and go out in one draw. Solid surfaces hide them
// through the depth test, but they write no depth, so overlapping ones still blend. Culling is
// off, so their winding does not matter.
int GlRenderer::DrawBillboards(const RenderFrame& frame) {
    if (frame.billboards.empty()) return 0;
    Fill(_billboards, frame.billboards.data(), frame.billboards.size() * sizeof(BillboardVertex));
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    _billboardProgram.Use();
    gl.UniformMatrix4fv(_billboardAt.viewProjection, 1, GL_FALSE, &frame.viewProjection[0][0]);
    gl.Uniform3f(_billboardAt.cameraPosition, frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
    SetFog(_billboardAt.fogColor, _billboardAt.fogRange, frame);
    gl.BindVertexArray(_billboardArray);
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.billboards.size()));
    return 1;
}

// Expands each quad to six vertices, uploads them together and draws them run by run. Quad n
// therefore starts at vertex 6n. Without a positive UI size nothing is drawn.
int GlRenderer::DrawUi(const RenderFrame& frame, const UiDrawList& ui) {
    if (ui.quads.empty() || frame.uiSize.x <= 0.0f || frame.uiSize.y <= 0.0f) return 0;
    _uiVertices.clear();
    for (const UiQuad& q : ui.quads) {
        const std::array<glm::vec2, 4> c = q.Corners();
        const UiVertex tl{c[0], q.uvMin, q.color}, tr{c[1], {q.uvMax.x, q.uvMin.y}, q.color};
        const UiVertex br{c[2], q.uvMax, q.color}, bl{c[3], {q.uvMin.x, q.uvMax.y}, q.color};
        // Two triangles that share the diagonal from tr to bl. This relies on Corners going round
        // from the corner of uvMin, with that of uvMax third.
        _uiVertices.insert(_uiVertices.end(), {tl, tr, bl, tr, br, bl});
    }
    Fill(_uiStream, _uiVertices.data(), _uiVertices.size() * sizeof(UiVertex));
    // Without a depth test, later quads cover earlier ones.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    _uiProgram.Use();
    gl.Uniform2f(_uiAt.windowSize, frame.uiSize.x, frame.uiSize.y);
    gl.Uniform1i(_uiAt.texture, 0);
    gl.BindSampler(0, _clamp);
    gl.BindVertexArray(_uiArray);
    // Quads keep their order; each run of quads with the same texture is one draw.
    int calls = 0;
    size_t start = 0;
    // Runs one past the end so that the last run is drawn too. Textures A, A, B: at i = 2 vertices
    // 0 to 11 are drawn, at i = 3 vertices 12 to 17, two calls in all.
    for (size_t i = 1; i <= ui.quads.size(); ++i) {
        if (i < ui.quads.size() && ui.quads[i].texture == ui.quads[start].texture) continue;
        BindTexture(ui.quads[start].texture);
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((i - start) * 6));
        ++calls;
        start = i;
    }
    return calls;
}

// Draws the scene anew at superSize times the screen's size instead of reading the window. Each
// way to fail logs a line and returns false.
bool GlRenderer::Capture(const std::filesystem::path& file, int superSize) {
    const int w = Screen::width * superSize, h = Screen::height * superSize;
    GLint largest = 0;
    gl.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    // A superSize of 0 or less is refused here too. A 1920x1080 screen at 4 needs 7680x4320, too
    // wide for a limit of 4096.
    if (w <= 0 || h <= 0 || w > largest || h > largest) {
        Log::Write("screenshot: " + std::to_string(w) + "x" + std::to_string(h) + " is more than the GPU can draw, " +
                   file.string() + " not written");
        return false;
    }
    // Drawn multisampled, as the window's own surface is, then resolved into a plain framebuffer that is read.
    GLuint framebuffers[2] = {0, 0}, buffers[3] = {0, 0, 0};
    gl.GenFramebuffers(2, framebuffers);
    gl.GenRenderbuffers(3, buffers);
    const GLenum formats[3] = {GL_RGBA8, GL_DEPTH_COMPONENT24, GL_RGBA8};
    const GLenum attachments[3] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_COLOR_ATTACHMENT0};
    bool complete = true;
    for (int i = 0; i < 3; ++i) {
        // Buffers 0 and 1 are the colour and depth of the first framebuffer, buffer 2 the colour
        // of the second. The check skips i = 0, when the first still lacks its depth.
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffers[i / 2]);
        gl.BindRenderbuffer(GL_RENDERBUFFER, buffers[i]);
        gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, i < 2 ? _samples : 0, formats[i], w, h);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachments[i], GL_RENDERBUFFER, buffers[i]);
        if (i > 0) complete = complete && gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    std::vector<uint8_t> pixels;
    if (complete) {
        static const UiDrawList noUi;
        // DrawShadows may bind its own framebuffer during Submit and finds the way back through
        // _target. It returns to 0 afterwards so that the next frame goes to the window.
        _target = framebuffers[0];
        gl.BindFramebuffer(GL_FRAMEBUFFER, _target);
        _builder.Build(_frame, w, h, glm::vec2(Screen::width, Screen::height));
        Submit(_frame, _ui ? *_ui : noUi);
        _target = 0;
        // ReadPixels cannot read a multisampled framebuffer. The blit merges the samples, for
        // which both rectangles must have the same size.
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[1]);
        gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffers[1]);
        pixels.resize(static_cast<size_t>(w) * h * 4);
        // Rows of 4-byte pixels already meet GL's default row alignment of 4, so no padding comes
        // between them.
        gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // Runs whether or not the framebuffers were complete, so no path leaves them behind.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.DeleteRenderbuffers(3, buffers);
    gl.DeleteFramebuffers(2, framebuffers);
    if (!complete) {
        Log::Write("screenshot: no offscreen framebuffer, " + file.string() + " not written");
        return false;
    }
    // GL reads bottom row first; PNG rows go top down. What the screen shows is opaque.
    std::vector<uint8_t> image(pixels.size());
    const size_t row = static_cast<size_t>(w) * 4;
    // With h = 3, image row 0 comes from row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < h; ++y) std::memcpy(&image[y * row], &pixels[(h - 1 - y) * row], row);
    for (size_t i = 3; i < image.size(); i += 4) image[i] = 255;
    if (!stbi_write_png(file.string().c_str(), w, h, 4, image.data(), static_cast<int>(row))) {
        Log::Write("screenshot: cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace dd
