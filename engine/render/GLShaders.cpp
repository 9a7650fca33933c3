/*
 * Supplies the GLSL text for meshes, their shadow map, lines, UI quads and particles as vertex and
 * fragment pairs whose varyings match by name and type. None of the sources carries a version
 * line, so each needs the string from VersionHeader in front, and the mesh pair also needs
 * SHADOW_TAPS defined after that header, with the same value in both stages. Attribute locations
 * are fixed here and must agree with the vertex array setup. Fragment stages that output colour
 * write it premultiplied by alpha, so one blend state can serve them.
 */
#include "engine/render/GLShaders.h"

namespace engine::GLShaders {

// The result must come first in the assembled source, since GLSL accepts nothing but blanks and
// comments before #version. The ES variant also sets default precisions, because ES fragment
// shaders have none for float and would not compile; desktop GLSL needs no such lines. Both
// strings are literals, so the pointer stays valid and is not to be freed.
const char* VersionHeader(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

// Lit meshes. Compiled once per shadow filter with SHADOW_TAPS defined: 0 (no shadows), 1 (one comparison,
// hard or bilinear by the map's sampling) or 4 (four bilinear comparisons: a 3×3-texel tent).
const char* const MESH_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
layout(location = 6) in vec4 a_color;
uniform mat4 u_viewProj;
out vec3 v_normal;
out vec4 v_color;
#if SHADOW_TAPS > 0
uniform mat4 u_shadowMatrix;       // world → shadow map coordinates (0..1) and depth (0..1)
uniform float u_shadowNormalOffset; // world units
uniform vec4 u_shadowFade;          // the camera's forward axis scaled for the fade, and its offset
out vec3 v_shadowPos;
out float v_shadowFade;
#endif
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    // Non-uniform scale (long flat boxes) needs the inverse transpose to keep normals perpendicular.
    v_normal = mat3(transpose(inverse(model))) * a_normal;
    v_color = a_color;
    vec4 world = model * vec4(a_position, 1.0);
#if SHADOW_TAPS > 0
    // Looked up a little way out along the face normal, so a lit face never shades itself (no acne) and the
    // shadow still starts where the caster meets the ground (no visible gap).
    v_shadowPos = (u_shadowMatrix * vec4(world.xyz + normalize(v_normal) * u_shadowNormalOffset, 1.0)).xyz;
    // The distance along the view is affine in the position, so it interpolates exactly over big triangles.
    v_shadowFade = dot(world.xyz, u_shadowFade.xyz) + u_shadowFade.w;
#endif
    gl_Position = u_viewProj * world;
}
)";

// Only the normal is renormalised here, so u_lightDirection must arrive with unit length, pointing
// the way the light travels. Shadow scales the directional term alone, which leaves ambient light
// in shaded areas. With four taps at half-texel offsets and a linearly sampled map, a point at a
// texel centre weighs that texel 4/16, its side neighbours 2/16 and the corners 1/16. The fade can
// only brighten: lit 0.25 with fade 0.6 gives 0.6, and from fade 1 onwards the map no longer
// matters.
const char* const MESH_FRAGMENT = R"(
in vec3 v_normal;
in vec4 v_color;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec4 o_color;
#if SHADOW_TAPS > 0
uniform highp sampler2DShadow u_shadowMap;
uniform vec2 u_shadowTexel; // one texel in map coordinates
in vec3 v_shadowPos;
in float v_shadowFade;
float Sunlit() {
    // Everything nearer than the shadow distance lies inside the map, so there is no bounds test: what is
    // outside is faded out entirely.
    vec3 p = v_shadowPos;
#if SHADOW_TAPS == 1
    float lit = texture(u_shadowMap, p);
#else
    vec2 o = 0.5 * u_shadowTexel;
    float lit = 0.25 * (texture(u_shadowMap, vec3(p.x - o.x, p.y - o.y, p.z)) +
                        texture(u_shadowMap, vec3(p.x + o.x, p.y - o.y, p.z)) +
                        texture(u_shadowMap, vec3(p.x - o.x, p.y + o.y, p.z)) +
                        texture(u_shadowMap, vec3(p.x + o.x, p.y + o.y, p.z)));
#endif
    // Faded out over the last fifth of the shadow distance instead of ending on a line.
    return max(lit, clamp(v_shadowFade, 0.0, 1.0));
}
#endif
void main() {
    float lambert = max(dot(normalize(v_normal), -u_lightDirection), 0.0);
#if SHADOW_TAPS > 0
    lambert *= Sunlit();
#endif
    vec3 rgb = v_color.rgb * (u_ambient + u_lightColor * lambert);
    o_color = vec4(rgb * v_color.a, v_color.a);
}
)";

// The shadow map: depth only, seen from the light.
const char* const SHADOW_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
uniform mat4 u_lightViewProj;
void main() {
    gl_Position = u_lightViewProj * mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0);
}
)";

// Empty because depth comes from the rasterised position and there is no colour to write, yet GLES
// will not link a program without a fragment stage. As nothing is discarded and no alpha is read,
// a caster's shadow is solid whatever its colour.
const char* const SHADOW_FRAGMENT = R"(
void main() {
}
)";

// There is no model matrix and no widening here: vertices must arrive as finished ribbon corners
// in world space.
const char* const LINE_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProj;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Alpha is multiplied in after interpolation so that a transparent end does not distort the
// colour. Halfway between opaque red and fully transparent blue, this gives (0.25, 0, 0.25) at
// alpha 0.5.
const char* const LINE_FRAGMENT = R"(
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = vec4(v_color.rgb * v_color.a, v_color.a);
}
)";

// All inputs are per instance, so the buffer needs an attribute divisor of 1 and a four-vertex
// strip. A rect of (10, 20, 100, 40) puts vertex 3 at (110, 60) with v_local (50, 20), measured
// from the centre as the distance function expects. v_pos is taken before u_matrix, so clip rects
// share the rect's space and also work on canvases placed in the world.
const char* const UI_VERTEX = R"(
layout(location = 0) in vec4 i_rect;
layout(location = 1) in vec4 i_uv;
layout(location = 2) in vec4 i_color;
layout(location = 3) in vec4 i_outlineColor;
layout(location = 4) in vec4 i_shape;
layout(location = 5) in vec4 i_fill;
layout(location = 6) in vec4 i_clip;
uniform mat4 u_matrix;
out vec2 v_pos;
out vec2 v_local;
out vec2 v_uv;
flat out vec4 v_rect;
flat out vec4 v_color;
flat out vec4 v_outlineColor;
flat out vec4 v_shape;
flat out vec4 v_fill;
flat out vec4 v_clip;
void main() {
    // Four strip corners from the vertex id: (0,0) (1,0) (0,1) (1,1).
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vec2 pos = i_rect.xy + corner * i_rect.zw;
    v_pos = pos;
    v_local = (corner - 0.5) * i_rect.zw;
    v_uv = mix(i_uv.xy, i_uv.zw, corner);
    v_rect = i_rect;
    v_color = i_color;
    v_outlineColor = i_outlineColor;
    v_shape = i_shape;
    v_fill = i_fill;
    v_clip = i_clip;
    gl_Position = u_matrix * vec4(pos, 0.0, 1.0);
}
)";

// v_shape holds corner radius, outline width, mode (1 image, 2 text, otherwise plain) and a
// distance bias that thickens text. RoundedBox is negative inside and zero on the edge, where
// coverage is one half; the outline grows inwards from there. v_fill holds method, amount, origin
// and direction. For a radial fill from origin 0, the start points along -y and a point on -x lies
// at 0.25 of a turn, or 0.75 when reversed. Distance to the nearer end of the arc, wrapping past a
// full turn, is scaled by the radius to soften it by one pixel.
const char* const UI_FRAGMENT = R"(
in vec2 v_pos;
in vec2 v_local;
in vec2 v_uv;
flat in vec4 v_rect;
flat in vec4 v_color;
flat in vec4 v_outlineColor;
flat in vec4 v_shape;
flat in vec4 v_fill;
flat in vec4 v_clip;
uniform sampler2D u_image;
uniform sampler2D u_font;
out vec4 o_color;

const float TWO_PI = 6.28318530718;
const float FONT_EDGE = 128.0 / 255.0;

vec4 Premultiply(vec4 c) { return vec4(c.rgb * c.a, c.a); }

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// Coverage of the fill mask; pixel is the size of one screen pixel in local units, for a soft edge.
float FillMask(float pixel) {
    int method = int(v_fill.x + 0.5);
    float amount = v_fill.y;
    if (method == 0 || amount >= 1.0) {
        return 1.0;
    }
    int origin = int(v_fill.z + 0.5);
    vec2 size = v_rect.zw;
    vec2 t = v_local / size + 0.5;
    if (method == 1) {
        float along = origin == 1 ? 1.0 - t.x : t.x;
        return clamp(0.5 - (along - amount) * size.x / pixel, 0.0, 1.0);
    }
    if (method == 2) {
        float along = origin == 2 ? 1.0 - t.y : t.y;
        return clamp(0.5 - (along - amount) * size.y / pixel, 0.0, 1.0);
    }
    vec2 start = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0)
                                                                                          : vec2(-1.0, 0.0);
    vec2 p = v_local;
    // Clockwise angle from the start direction with y up, as a fraction of a turn.
    float a = atan(p.x * start.y - p.y * start.x, dot(p, start)) / TWO_PI;
    if (a < 0.0) {
        a += 1.0;
    }
    if (v_fill.w < 0.5) {
        a = 1.0 - a;
    }
    float outside = a > amount ? min(a - amount, 1.0 - a) : -min(amount - a, a);
    return clamp(0.5 - outside * TWO_PI * length(p) / pixel, 0.0, 1.0);
}

void main() {
    if (v_pos.x < v_clip.x || v_pos.y < v_clip.y || v_pos.x >= v_clip.z || v_pos.y >= v_clip.w) {
        discard;
    }
    // Sampled outside any branch so the derivatives are well defined.
    vec4 image = texture(u_image, v_uv);
    float distance = texture(u_font, v_uv).r;
    float distanceWidth = max(fwidth(distance), 1e-4);
    float pixel = max(length(fwidth(v_local)) * 0.70710678, 1e-4);
    int mode = int(v_shape.z + 0.5);
    vec4 color;
    if (mode == 2) {
        float alpha = smoothstep(FONT_EDGE - 0.5 * distanceWidth, FONT_EDGE + 0.5 * distanceWidth,
                                 distance + v_shape.w);
        color = Premultiply(v_color) * alpha;
    } else {
        vec2 halfSize = v_rect.zw * 0.5;
        float radius = min(v_shape.x, min(halfSize.x, halfSize.y));
        float d = RoundedBox(v_local, halfSize, radius);
        float cover = clamp(0.5 - d / pixel, 0.0, 1.0);
        vec4 base = Premultiply(mode == 1 ? image * v_color : v_color);
        if (v_shape.y > 0.0) {
            float inner = clamp(0.5 - (d + v_shape.y) / pixel, 0.0, 1.0);
            base = mix(Premultiply(v_outlineColor), base, inner);
        }
        color = base * cover;
    }
    color *= FillMask(pixel);
    if (color.a <= 0.0) {
        discard;
    }
    o_color = color;
}
)";

// Particles: one instanced quad each, built in view space so it faces the camera; a stretched quad turns
// its long side along the screen direction of its stretch vector and trails back from its head.
const char* const PARTICLE_VERTEX = R"(
layout(location = 0) in vec4 i_positionRotation;
layout(location = 1) in vec4 i_stretchWidth;
layout(location = 2) in vec4 i_color;
layout(location = 3) in float i_height;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform float u_flat;
out vec2 v_uv;
flat out vec4 v_color;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec3 centre = (u_view * vec4(i_positionRotation.xyz, 1.0)).xyz;
    vec3 stretch = mat3(u_view) * i_stretchWidth.xyz;
    float halfWidth = 0.5 * i_stretchWidth.w;
    float halfHeight = 0.5 * i_height;
    float along = length(stretch.xy);
    vec2 up;
    if (along > 1e-5) {
        up = stretch.xy / along;
        centre -= 0.5 * stretch;
        halfHeight += 0.5 * along;
    } else {
        float r = i_positionRotation.w;
        up = vec2(-sin(r), cos(r));
    }
    vec2 right = vec2(up.y, -up.x);
    vec3 p = centre + vec3(right * (corner.x * halfWidth) + up * (corner.y * halfHeight), 0.0);
    if (u_flat > 0.5) {
        p.z = 0.0;
    }
    v_uv = corner;
    v_color = i_color;
    gl_Position = u_projection * vec4(p, 1.0);
}
)";

// v_uv runs from -1 to 1 across the quad, with y along the stretch. The streak falls off with the
// square across, so x = 0.5 leaves 0.25, and tapers only over the last third towards each end.
// u_additive chooses the blend without a change of GL state: under premultiplied blending, colour
// alpha 0.8 at cover 0.5 adds rgb * 0.4, and an output alpha of 0 leaves the background undimmed,
// whereas 0.4 would cover part of it.
const char* const PARTICLE_FRAGMENT = R"(
in vec2 v_uv;
flat in vec4 v_color;
uniform int u_sprite;
uniform float u_additive;
out vec4 o_color;
void main() {
    float r = length(v_uv);
    float cover;
    if (u_sprite == 0) {
        // A puff: a dense body that fades smoothly over its outer half, so overlapping puffs keep their shapes.
        cover = 1.0 - smoothstep(0.45, 1.0, r);
    } else if (u_sprite == 1) {
        // Antialiased over one pixel centred on the edge.
        cover = clamp(0.5 + (1.0 - r) / max(fwidth(r), 1e-4), 0.0, 1.0);
    } else if (u_sprite == 2) {
        float d = max(abs(v_uv.x), abs(v_uv.y));
        cover = clamp(0.5 + (1.0 - d) / max(fwidth(d), 1e-4), 0.0, 1.0);
    } else {
        // A streak: bright along its middle line, tapering towards both ends.
        float across = clamp(1.0 - abs(v_uv.x), 0.0, 1.0);
        float lengthwise = clamp(1.0 - abs(v_uv.y), 0.0, 1.0);
        cover = across * across * min(1.0, 3.0 * lengthwise);
    }
    float alpha = v_color.a * cover;
    if (alpha <= 0.002) {
        discard;
    }
    o_color = vec4(v_color.rgb * alpha, alpha * (1.0 - u_additive));
}
)";

}  // namespace engine::GLShaders
