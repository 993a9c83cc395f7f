#pragma once
// A pose matrix for tests, without the game's math functions.
#include "engine/render/GlmBridge.h"

namespace vantrel {
inline Matrix4x4 TestTrs(Vector3 position, Vector3 scale) {
    return FromGlm(Trs(position, {}, scale));
}
}  // namespace vantrel
