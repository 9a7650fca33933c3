#pragma once
// The sample frame of render_demo: a three-lane road with traffic, the patrol car and its laser, a speed
// read-out on a world canvas and a portrait phone HUD. Also what the GL tests and benchmarks resemble.

#include "engine/render/DrawList.h"
#include "engine/render/FontAtlas.h"

// Fills list (after clearing it) for a width × height target at time seconds into the demo.
void BuildDemoScene(engine::DrawList& list, const engine::FontAtlas& font, int width, int height, float time);
