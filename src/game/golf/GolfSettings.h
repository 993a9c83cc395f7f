#pragma once
// The two aim settings. Nothing keeps a value: the aim always runs press-on-the-ball with a forward line.
#include <cstdint>

namespace vantrel {

enum class Golf_ForceLineType : int32_t { Forward = 0, Backward = 1 };
enum class Golf_ForceLineEnableType : int32_t { PressOnTheBall = 0, PressMouse = 1, Always = 2 };

/// The aim mode and line direction; the setters keep nothing.
struct GolfSettings {
    static Golf_ForceLineType ForceLineType() { return Golf_ForceLineType::Forward; }
    static void SetForceLineType(Golf_ForceLineType) {}
    static Golf_ForceLineEnableType LineEnableType() { return Golf_ForceLineEnableType::PressOnTheBall; }
    static void SetLineEnableType(Golf_ForceLineEnableType) {}
};

}  // namespace vantrel
