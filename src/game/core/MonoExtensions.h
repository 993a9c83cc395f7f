#pragma once
// Small stateless helpers many parts call: interpolation, the minutes-and-seconds text, colour texts,
// booleans in the preferences, and the 64-bit string hash used for in-memory keys.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Object.h"

namespace vantrel {

class Translator;

/// Interpolation, timer text, colour texts and preference booleans.
class MonoExtensions {
public:
    /// min + (max - min) * progress in double precision; not clamped. `v` is not used.
    static float TimeLerp(float v, float min, float max, double progress);
    static Vector3 TimeLerp(Vector3 min, Vector3 max, double progress);
    /// "m:s" without padding; a remainder that rounds to 60 carries into the minutes.
    static std::string getTime(float time);
    static std::string ColorToHex(Color32 color);
    static std::string ColorToHex(Color color);
    /// Each channel's whole part of channel * 255, keeping the low 8 bits.
    static Color32 GetColor32(Color color);
    /// "#RRGGBB" or "RRGGBB"; the default for an empty text. Throws on a malformed text.
    static Color HexToColor(std::string_view hex, Color defaultColor);
    static Color HexToColor(std::string_view hex);
    static Vector2 Power(Vector2 vector, float power);
    static Vector3 Power(Vector2 vector, Vector2 power);
    /// Stored as an integer under key + "B"; the store is not flushed here.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);
};

/// The 64-bit string hash over UTF-16 units; compared in memory only, never stored or sent.
class ExtendMethods {
public:
    static uint64_t CalculateSum(std::string_view str);
    static uint64_t CalculateSum(uint64_t number);
};

/// One line of a reward display.
struct MoneySystem_Text {
    float MoneyCount = 0;
    Ref<Translator> TextInfo;
    std::vector<Ref<Translator>> Description;
    /// A shallow copy, so that a scaled amount leaves the designer data alone.
    MoneySystem_Text Clone() const { return *this; }
};

}  // namespace vantrel
