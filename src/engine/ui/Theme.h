#pragma once
// The one look of every page: colours, corner radius, grid and text sizes, read from ui/Theme.yaml.
#include <string>

#include "base/Math.h"

namespace vantrel {

/// Defaults equal the shipped theme file, so a missing file changes nothing visible.
struct Theme {
    Color panel{0.07f, 0.08f, 0.11f, 0.82f};  ///< dark and translucent
    Color panelRaised{0.13f, 0.15f, 0.20f, 0.92f};
    Color accent{1.0f, 0.58f, 0.16f, 1};  ///< the one accent colour
    Color text{0.96f, 0.97f, 1.0f, 1};
    Color textDim{0.66f, 0.70f, 0.78f, 1};
    Color field{0.03f, 0.04f, 0.06f, 0.75f};
    float hoverTint = 1.18f;  ///< brightness while the pointer is over a control
    float pressedTint = 0.78f;
    float disabledAlpha = 0.45f;
    float cornerRadius = 12;  ///< in interface units
    float grid = 8;           ///< every size and gap is a multiple of it
    int smallSize = 16, bodySize = 22, titleSize = 36;
    float referenceWidth = 1280, referenceHeight = 720;

    static const Theme& Get();
    /// Reads a theme file; false, with the reason logged, when it cannot (the defaults stay).
    static bool Load(const std::string& path);
    /// Reads ui/Theme.yaml of the open content.
    static bool LoadFromContent();
    /// Reads a theme from YAML text; `where` names it in messages.
    static bool Parse(const std::string& text, const std::string& where);
};

}  // namespace vantrel
