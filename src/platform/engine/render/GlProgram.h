// GlProgram: one linked GL shader program built from a vertex and a fragment body of ShaderSources,
// with the version line of the context (GLSL 3.30 core, or GLSL ES 3.00 with default precision).
// Owned by the GlRenderer; deletes the program with itself while the context lives.
#pragma once

#include <cstdint>

namespace dd {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with a log line carrying the compiler's message.
    bool Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles);
    // A uniform's location, looked up once after Build; -1 when the program has no such uniform.
    int Uniform(const char* name) const;
    void Use() const;

private:
    uint32_t _id = 0;
};

}  // namespace dd
