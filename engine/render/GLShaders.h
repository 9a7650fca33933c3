#pragma once
// GLSL sources of the GL renderer, written to the common subset of GLSL 3.30 core and GLSL ES 3.00:
// no geometry shaders, explicit attribute locations, one fragment output. The version line is chosen
// at compile time by the context (desktop or ES).

namespace engine::GLShaders {

extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
extern const char* const SHADOW_VERTEX;
extern const char* const SHADOW_FRAGMENT;
extern const char* const LINE_VERTEX;
extern const char* const LINE_FRAGMENT;
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;
extern const char* const PARTICLE_VERTEX;
extern const char* const PARTICLE_FRAGMENT;

// "#version 330 core" for desktop GL, "#version 300 es" plus default precisions for ES.
const char* VersionHeader(bool gles);

}  // namespace engine::GLShaders
