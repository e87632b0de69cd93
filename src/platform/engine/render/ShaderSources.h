// The renderer's shaders, written once for both GLSL 3.30 core (desktop) and GLSL ES 3.00 (phones):
// GlProgram puts the version line (and, on ES, the default precision) in front of these bodies.
// Lit meshes (shadowed by the sun's shadow map), the shadow map's depth pass, the sky gradient, camera-facing
// billboards (lines, particles) and the UI.
#pragma once

namespace dd::shaders {

// Shading shared by lit meshes and billboards: linear distance fog towards the fog colour.
#define DD_FOG_GLSL                                                                                                    \
    "uniform vec3 uCameraPosition;\n"                                                                                  \
    "uniform vec3 uFogColor;\n"                                                                                        \
    "uniform vec2 uFogRange;\n"                                                                                        \
    "vec3 Fog(vec3 colour, vec3 world) {\n"                                                                            \
    "    if (uFogRange.y <= uFogRange.x) return colour;\n"                                                             \
    "    float f = clamp((distance(world, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);\n" \
    "    return mix(colour, uFogColor, f);\n"                                                                          \
    "}\n"

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec2 uUvScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv * uUvScale;
    gl_Position = uViewProjection * world;
}
)";

// Sunlight reaches a point unless the shadow map holds something nearer the sun there: nine taps a texel
// apart, each filtered between four texels by the comparing sampler, soften the edge. The point is first
// moved out along its normal by a texel and a half, so a surface does not shadow itself (no acne) while
// shadows still meet the things that cast them.
inline constexpr const char* kLitFragment = DD_FOG_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uMainTex;
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform mat4 uLightViewProjection;
uniform vec2 uShadowTexel;  // x: world units a texel spans, y: a texel in map coordinates; 0 without shadows
out vec4 fragColor;
float Sunlit(vec3 world, vec3 normal) {
    if (uShadowTexel.x <= 0.0) return 1.0;
    vec3 p = (uLightViewProjection * vec4(world + normal * (1.5 * uShadowTexel.x), 1.0)).xyz * 0.5 + 0.5;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel.y, p.z));
    return lit / 9.0;
}
void main() {
    vec4 base = texture(uMainTex, vUv) * uColor;
    vec3 normal = normalize(vNormal);
    float diffuse = max(dot(normal, uTowardLight), 0.0);
    if (diffuse > 0.0) diffuse *= Sunlit(vWorld, normal);
    fragColor = vec4(Fog(base.rgb * (uAmbient + uLightColor * diffuse), vWorld), base.a);
}
)";

// The shadow map's pass: depth only, seen from the sun.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(
void main() {}
)";

// One triangle that covers the screen; the fragment finds its view direction through the inverse
// view-projection and blends from the horizon colour up to the top colour.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vNdc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    fragColor = vec4(mix(uHorizon, uTop, sqrt(clamp(direction.y, 0.0, 1.0))), 1.0);
}
)";

inline constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A round dot with a sharp edge (smoothed over one pixel) for particles; the uv of ribbons and of
// solid quads sits at the centre, so they stay whole.
inline constexpr const char* kBillboardFragment = DD_FOG_GLSL R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float edge = length(vUv - 0.5) * 2.0;
    float pixel = max(fwidth(edge), 1e-4);
    fragColor = vec4(Fog(vColor.rgb, vWorld), vColor.a * (1.0 - smoothstep(1.0 - pixel, 1.0, edge)));
}
)";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uWindowSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uWindowSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uWindowSize.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

#undef DD_FOG_GLSL

}  // namespace dd::shaders
