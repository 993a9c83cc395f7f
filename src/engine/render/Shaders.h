#pragma once
// The game's few shader programs, compiled once per drawing context.
#include <cstdint>

namespace vantrel {

/// A linked program with the uniform locations the renderer sets.
struct ShaderProgram {
    uint32_t program = 0;
    int viewProjection = -1, lightViewProjection = -1, cameraPosition = -1;
    int sunDirection = -1, sunColor = -1, skyTop = -1, skyHorizon = -1, ground = -1;
    int fogColor = -1, fogRange = -1, color = -1, emission = -1, textureSt = -1, pattern = -1;
    int shadowMap = -1, mainTexture = -1, shadowParams = -1, unlit = -1, inverseViewProjection = -1;
    int screenSize = -1, glyphAtlas = -1, pointLights = -1, pointColors = -1, pointCount = -1;
};

/// Compiles the program for one kind of pass; returns an empty program and logs on failure.
/// `cheap`: the lowest shader level, without shadows, pattern, highlights or point lights.
/// The lit program; `cascades` is the shadow map's split (1, 2 or 4), or 0 for a pass without shadows.
ShaderProgram CompileLitProgram(bool cheap = false, int cascades = 1);
ShaderProgram CompileShadowProgram();
ShaderProgram CompileSkyProgram();
ShaderProgram CompileUiProgram();

}  // namespace vantrel
