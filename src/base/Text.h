#pragma once
// Texts are UTF-8 in memory, but lengths, cuts and hashes count UTF-16 code units, and a cut never breaks
// a character. Nothing here depends on the locale. Broken UTF-8 reads as U+FFFD, one per bad sequence.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vantrel {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

/// Decodes one code point at `offset` and moves past it; a bad sequence gives one U+FFFD for its longest
/// well-formed start.
char32_t NextCodePoint(std::string_view text, std::size_t& offset);
void AppendUtf8(std::string& out, char32_t codePoint);

std::size_t Utf16Length(std::string_view text);
/// The characters lying wholly within UTF-16 units [start, start + length), both clamped to the text:
/// a character cut by either end is left out, so the result is never longer than asked.
std::string Substring(std::string_view text, std::size_t start, std::size_t length = SIZE_MAX);
std::u16string Utf8ToUtf16(std::string_view text);
/// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
/// FNV-1a over the UTF-16 units: stable across runs and machines.
uint32_t Utf16Hash32(std::string_view text);

/// Latin and Cyrillic letters change case; everything else is kept.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Trimming removes Unicode white space (ASCII blanks, no-break space, the U+2000 spaces, ...).
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
/// An empty separator gives the whole text as the one part.
std::vector<std::string> Split(std::string_view text, std::string_view separator, bool removeEmpty = false);
std::string Join(std::span<const std::string> parts, std::string_view separator);
/// Every occurrence, left to right; an empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool Contains(std::string_view text, std::string_view part);

/// "True" or "False".
std::string ToText(bool value);
/// Up to seven significant digits, no trailing zeros: 0.1f gives "0.1", 1234567 gives "1234567",
/// 123456789 gives "1.234568E+08", 1e-5f gives "1E-05" (the exponent form is for exponents of 7 and up
/// or below -4).
/// Infinities and NaN print as "Infinity", "-Infinity" and "NaN"; negative zero prints "0".
std::string ToText(float value);
/// As the float form with up to fifteen significant digits.
std::string ToText(double value);
std::string ToText(int32_t value);
std::string ToText(int64_t value);
std::string ToText(uint32_t value);
std::string ToText(uint64_t value);
/// The shortest text that reads back as exactly the same float; infinities and NaN, which JSON cannot
/// hold as numbers, become the JSON strings "Infinity", "-Infinity" and "NaN".
std::string FloatToJson(float value);
std::string DoubleToJson(double value);

/// "true" or "false" in any case, with white space around allowed.
std::optional<bool> ParseBool(std::string_view text);
/// Decimal with an optional sign and white space around; anything else, or overflow, gives nothing.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<uint64_t> ParseUInt64(std::string_view text);
/// Invariant decimal or exponent form, also "Infinity" and "NaN" in any case.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// One argument of Format; holds a view of strings, so it lives only as long as the call.
class FormatArg {
public:
    enum class Kind { Text, Bool, Signed, Unsigned, Float, Double };
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
    FormatArg(bool v) : kind_(Kind::Bool), signed_(v) {}
    FormatArg(float v) : kind_(Kind::Float), double_(v) {}
    FormatArg(double v) : kind_(Kind::Double), double_(v) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            signed_ = v;
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = v;
        }
    }
    // Enumerations print by name, which only their description knows; pointers are refused rather
    // than printed as booleans.
    template <class T>
    requires std::is_enum_v<T> FormatArg(T)
    = delete;
    template <class T>
    FormatArg(T*) = delete;
    FormatArg(char) = delete;  // a character is not a number; pass a text

    /// `spec` is what follows the colon in "{0:n0}": "nK" (or "NK") groups thousands with "," and keeps
    /// K decimals; an empty or unknown spec gives the plain text form.
    void AppendTo(std::string& out, std::string_view spec) const;

private:
    Kind kind_ = Kind::Text;
    std::string_view text_;
    int64_t signed_ = 0;
    uint64_t unsigned_ = 0;
    double double_ = 0;
};

/// "{0} of {1:n0}": `{N}` and `{N:spec}` take the N-th argument, "{{" and "}}" are braces; a placeholder
/// without its argument is kept as written.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

}  // namespace vantrel
