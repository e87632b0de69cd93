// Shader compilation with the version line chosen by the context.
#include "platform/engine/render/GlProgram.h"

#include <string>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/GlApi.h"

namespace dd {
namespace {

// Puts a version header before one vertex and one fragment body and makes a linked program of
// them. Build runs Compile for each stage, where 0 means failure and a failed vertex stage skips
// the fragment stage, then links and logs the driver's message if that fails. Uniform and Use work
// on the id Build stores, so they come after it.
uint32_t Compile(const char* name, GLenum kind, const char* body, bool gles) {
    const char* header =
        gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    const char* parts[2] = {header, body};
    const GLuint shader = gl.CreateShader(kind);
    // GL joins the two strings in order, which puts the version line first as GLSL requires. Null
    // lengths mean that both strings end in a zero.
    gl.ShaderSource(shader, 2, parts, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char message[1024] = {};
    gl.GetShaderInfoLog(shader, sizeof message, nullptr, message);
    Log::Write(std::string("render: the ") + name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader does not compile: " + message);
    gl.DeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    // The id stays 0 until Build has compiled both stages.
    if (_id) gl.DeleteProgram(_id);
}

bool GlProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles) {
    const uint32_t vertex = Compile(name, GL_VERTEX_SHADER, vertexBody, gles);
    const uint32_t fragment = vertex ? Compile(name, GL_FRAGMENT_SHADER, fragmentBody, gles) : 0;
    if (!fragment) {
        if (vertex) gl.DeleteShader(vertex);
        return false;
    }
    _id = gl.CreateProgram();
    gl.AttachShader(_id, vertex);
    gl.AttachShader(_id, fragment);
    gl.LinkProgram(_id);
    gl.DeleteShader(vertex);  // the program keeps them while it lives
    gl.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char message[1024] = {};
    gl.GetProgramInfoLog(_id, sizeof message, nullptr, message);
    Log::Write(std::string("render: the ") + name + " shaders do not link: " + message);
    // _id keeps the unlinked program; the destructor deletes it.
    return false;
}

int GlProgram::Uniform(const char* name) const { return gl.GetUniformLocation(_id, name); }
void GlProgram::Use() const { gl.UseProgram(_id); }

}  // namespace dd
