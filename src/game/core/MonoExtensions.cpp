/*
 * Gathers small helpers for interpolation, byte and value conversion, time and colour texts,
 * yes/no preferences, string sums and the colouring of renderers. Most keep no state; the list
 * behind invokes() lasts for the process, and RendererComplect keeps its material copy between
 * calls.
 */
#include "game/core/MonoExtensions.h"

#include <cmath>
#include <stdexcept>

#include "base/Text.h"
#include "engine/content/Preferences.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace vantrel {

// The first argument is not used. progress is not clamped: from 10 to 20, a progress of 1.5 gives
// 25.
float MonoExtensions::TimeLerp(float, float min, float max, double progress) {
    return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * progress);
}

Vector3 MonoExtensions::TimeLerp(Vector3 min, Vector3 max, double progress) {
    const float p = static_cast<float>(progress);
    return {min.x + (max.x - min.x) * p, min.y + (max.y - min.y) * p, min.z + (max.z - min.z) * p};
}

std::vector<Invokeable>& MonoExtensions::invokes() {
    static std::vector<Invokeable> list;
    return list;
}

std::vector<Value> MonoExtensions::convertArray(const std::vector<uint8_t>& b) {
    std::vector<Value> objects;
    objects.reserve(b.size());
    for (uint8_t byte : b) objects.emplace_back(byte);
    return objects;
}

// Each value must hold exactly a uint8_t; an int with the same number makes any_cast throw.
std::vector<uint8_t> MonoExtensions::convertArray(const std::vector<Value>& b) {
    std::vector<uint8_t> bytes;
    bytes.reserve(b.size());
    for (const Value& v : b) bytes.push_back(std::any_cast<uint8_t>(v));
    return bytes;
}

std::string MonoExtensions::getTime(float time) {
    int64_t minutes = static_cast<int64_t>(std::trunc(time)) / 60;
    double seconds = std::nearbyint(std::fmod(static_cast<double>(time), 60.0));
    // 59.5 s and above round up to a full minute: show it as such rather than "0:60".
    if (seconds >= 60) {
        seconds -= 60;
        minutes += 1;
    } else if (seconds <= -60) {
        seconds += 60;
        minutes -= 1;
    }
    return std::to_string(minutes) + ":" + std::to_string(static_cast<int64_t>(seconds));
}

namespace {
std::string TwoHex(uint8_t v) {
    static constexpr char digits[] = "0123456789ABCDEF";
    return {digits[v >> 4], digits[v & 15]};
}
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument("not a hexadecimal digit");
}
// Truncates instead of rounding, so 0.5 becomes 127. Only the low eight bits are kept, so a value
// above 1 wraps: 1.5 gives 382, which is stored as 126.
uint8_t Channel(float v) {
    return static_cast<uint8_t>(static_cast<int64_t>(static_cast<double>(v) * 255.0) & 0xFF);
}
}  // namespace

// Alpha is left out of the text, and HexToColor gives alpha 1 when reading it back.
std::string MonoExtensions::ColorToHex(Color32 color) {
    return "#" + TwoHex(color.r) + TwoHex(color.g) + TwoHex(color.b);
}

std::string MonoExtensions::ColorToHex(Color color) {
    return ColorToHex(GetColor32(color));
}

Color32 MonoExtensions::GetColor32(Color color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

// defaultColor serves only the empty text; a short text or a wrong digit throws. "#FF8000" gives
// 1, about 0.502 and 0. Anything after the six digits is ignored, so an alpha pair has no effect.
Color MonoExtensions::HexToColor(std::string_view hex, Color defaultColor) {
    if (hex.empty()) return defaultColor;
    if (hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() < 6) throw std::invalid_argument("a colour text needs six hexadecimal digits");
    float channels[3];
    for (int i = 0; i < 3; ++i)
        channels[i] = static_cast<float>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.0f;
    return {channels[0], channels[1], channels[2], 1};
}

Color MonoExtensions::HexToColor(std::string_view hex) {
    return HexToColor(hex, Color::White());
}

Vector2 MonoExtensions::Power(Vector2 vector, float power) {
    return {vector.x * power, vector.y * power};
}

Vector3 MonoExtensions::Power(Vector2 vector, Vector2 power) {
    return {vector.x * power.x, vector.y * power.y, 0};
}

// The "B" suffix keeps these entries apart from integers saved under the plain key. SetBool must
// add the same suffix, or saved values would not be found.
bool MonoExtensions::GetBool(std::string_view key, bool defaultValue) {
    return Preferences::GetInt(std::string(key) + "B", defaultValue ? 1 : 0) != 0;
}

void MonoExtensions::SetBool(std::string_view key, bool value) {
    Preferences::SetInt(std::string(key) + "B", value ? 1 : 0);
}

// Works on UTF-16 units, not on UTF-8 bytes, so text beyond ASCII depends on that conversion. The
// unsigned arithmetic wraps at 64 bits, which the language defines. Changing a constant changes
// the sum of every non-empty text.
uint64_t ExtendMethods::CalculateSum(std::string_view str) {
    if (str.empty()) return 0;
    uint64_t h = 3074457345618258791ull;
    for (char16_t unit : Utf8ToUtf16(str)) h = (h + unit) * 3074457345618258799ull;
    return h;
}

// Sums the decimal digits as text, so 12 gives the same result as "12".
uint64_t ExtendMethods::CalculateSum(uint64_t number) {
    return CalculateSum(std::to_string(number));
}

// All matching renderers share one copy of the named material, made at the first live renderer and
// recoloured on later calls. Colouring the copy leaves the named material as it was. Renderers
// whose material name does not contain Material keep their own, and empty references are skipped.
void RendererComplect::SetColor(Color color) {
    for (const Ref<MeshRenderer>& r : Renderers) {
        if (!r) continue;
        if (!sharedMat) sharedMat = MeshRenderer::NamedMaterial(Material)->Copy();
        sharedMat->SetColor(color);
        // A copy keeps the base's name with a suffix, so the copy itself matches on later calls.
        const std::shared_ptr<vantrel::Material>& current = r->SharedMaterial();
        if (current && current->Name().find(Material) != std::string::npos) r->SetSharedMaterial(sharedMat);
    }
}

}  // namespace vantrel
