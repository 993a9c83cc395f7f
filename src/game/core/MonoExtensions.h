#pragma once
// Small stateless helpers many parts call: interpolation, the minutes-and-seconds text, colour texts,
// booleans in the preferences, and the 64-bit string hash used for in-memory keys.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"
#include "base/Value.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace vantrel {

class Translator;
class MeshRenderer;
class Material;

/// A named routine of an object, kept for bookkeeping only.
struct Invokeable {
    int32_t instanceID = 0;
    std::string Name;
    RoutineHandle Method;
};

/// Interpolation, timer text, colour texts and preference booleans.
class MonoExtensions {
public:
    /// Made empty on first use; nothing adds to it or reads it.
    static std::vector<Invokeable>& invokes();

    /// min + (max - min) * progress in double precision; not clamped. `v` is not used.
    static float TimeLerp(float v, float min, float max, double progress);
    static Vector3 TimeLerp(Vector3 min, Vector3 max, double progress);
    /// "m:s" without padding; a remainder that rounds to 60 carries into the minutes.
    static std::string getTime(float time);
    /// Each byte as a boxed byte value, in order.
    static std::vector<Value> convertArray(const std::vector<uint8_t>& b);
    /// Back to bytes; throws std::bad_any_cast on an element that is not a boxed byte.
    static std::vector<uint8_t> convertArray(const std::vector<Value>& b);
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

/// Renderers recoloured together through one coloured copy of a base material.
struct RendererComplect {
    std::vector<Ref<MeshRenderer>> Renderers;
    /// The named material to replace.
    std::string Material;
    Color DefaultColor = Color::White();

    /// Gives every renderer whose material is the base one (or its copy) the copy in `color`.
    void SetColor(Color color);

private:
    /// Made on first use and reused, so later calls recolour the same copy.
    std::shared_ptr<vantrel::Material> sharedMat;
};

}  // namespace vantrel
