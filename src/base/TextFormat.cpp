// Numbers to text and back, and Format: all locale-independent, with "." for decimals.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "base/Text.h"

namespace vantrel {

namespace {
std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// The general form with `digits` significant digits: positional for exponents -4 .. digits-1, else
// d.dddE+XX; trailing zeros dropped in both.
std::string GeneralForm(double value, int digits) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0) return "0";
    // to_chars, unlike printf, ignores the locale; it rounds once, from the exact value.
    char buffer[64];
    auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
    std::string_view text(buffer, written.ptr);
    std::size_t e = text.find('e');
    int exponent = 0;
    std::string_view exponentDigits = text.substr(e + (text[e + 1] == '+' ? 2 : 1));
    std::from_chars(exponentDigits.data(), exponentDigits.data() + exponentDigits.size(), exponent);
    bool negative = text[0] == '-';
    std::string mantissa;  // the significant digits alone
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') mantissa += c;
    }
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent < -4 || exponent >= digits) {
        out += mantissa[0];
        if (mantissa.size() > 1) out.append(".").append(mantissa, 1);
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        return out + exponentText;
    }
    if (exponent < 0) return out.append("0.").append(-exponent - 1, '0').append(mantissa);
    std::size_t whole = exponent + 1;
    if (mantissa.size() <= whole) return out.append(mantissa).append(whole - mantissa.size(), '0');
    return out.append(mantissa, 0, whole).append(".").append(mantissa, whole);
}

template <class T>
std::string Shortest(T value) {
    if (!std::isfinite(value)) return std::string("\"").append(NonFinite(value)).append("\"");
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string_view TrimmedView(std::string_view text, std::string& keep) {
    keep = Trim(text);
    return keep;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    std::string keep;
    std::string_view s = TrimmedView(text, keep);
    bool plus = !s.empty() && s[0] == '+';
    if (plus) s.remove_prefix(1);
    if (s.empty() || s[0] == '+' || (s[0] == '-' && (plus || std::is_unsigned_v<T>))) return std::nullopt;
    T value{};
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

template <class T>
std::optional<T> ParseReal(std::string_view text) {
    std::string keep;
    std::string_view s = TrimmedView(text, keep);
    bool plus = !s.empty() && s[0] == '+';
    if (plus) s.remove_prefix(1);
    if (s.empty() || s[0] == '+' || (plus && s[0] == '-')) return std::nullopt;
    T value{};
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error == std::errc::result_out_of_range && end == s.data() + s.size()) {
        // Too large or too small for a float: read it wider and let the cast give infinity or zero.
        if constexpr (std::is_same_v<T, float>) {
            if (std::optional<double> wide = ParseReal<double>(s)) return static_cast<float>(*wide);
        }
        return std::nullopt;
    }
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Digits with "," between groups of three, the sign kept in front.
std::string GroupThousands(std::string_view digits) {
    std::size_t start = !digits.empty() && digits[0] == '-' ? 1 : 0;
    std::size_t end = std::min(digits.find('.'), digits.size());
    std::string out(digits.substr(0, start));
    for (std::size_t i = start; i < end; ++i) {
        if (i > start && (end - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out.append(digits.substr(end));
    return out;
}

std::string NumberForm(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    char buffer[420];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, written.ptr);  // ties go to even
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return GroupThousands(text);
}
}  // namespace

std::string ToText(bool value) {
    return value ? "True" : "False";
}
std::string ToText(float value) {
    return GeneralForm(value, 7);
}
std::string ToText(double value) {
    return GeneralForm(value, 15);
}
std::string ToText(int32_t value) {
    return std::to_string(value);
}
std::string ToText(int64_t value) {
    return std::to_string(value);
}
std::string ToText(uint32_t value) {
    return std::to_string(value);
}
std::string ToText(uint64_t value) {
    return std::to_string(value);
}
std::string FloatToJson(float value) {
    return Shortest(value);
}
std::string DoubleToJson(double value) {
    return Shortest(value);
}

std::optional<bool> ParseBool(std::string_view text) {
    std::string lower = ToLower(Trim(text));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

std::optional<int32_t> ParseInt(std::string_view text) {
    return ParseInteger<int32_t>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}
std::optional<uint64_t> ParseUInt64(std::string_view text) {
    return ParseInteger<uint64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

void FormatArg::AppendTo(std::string& out, std::string_view spec) const {
    std::optional<int> decimals;
    if (!spec.empty() && (spec[0] == 'n' || spec[0] == 'N')) {
        if (spec.size() == 1) {
            decimals = 2;
        } else if (std::optional<int32_t> n = ParseInt(spec.substr(1)); n && *n >= 0 && *n <= 99) {
            decimals = *n;
        }
    }
    switch (kind_) {
        case Kind::Text:
            out += text_;
            return;
        case Kind::Bool:
            out += ToText(signed_ != 0);
            return;
        case Kind::Signed:
        case Kind::Unsigned: {
            std::string digits = kind_ == Kind::Signed ? ToText(signed_) : ToText(unsigned_);
            if (!decimals) {
                out += digits;
                return;
            }
            if (*decimals > 0) digits.append(".").append(*decimals, '0');
            out += GroupThousands(digits);
            return;
        }
        case Kind::Float:
        case Kind::Double:
            if (decimals) {
                out += NumberForm(double_, *decimals);
            } else {
                out += kind_ == Kind::Float ? ToText(static_cast<float>(double_)) : ToText(double_);
            }
            return;
    }
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            out += format.substr(i);
            break;
        }
        std::string_view inside = format.substr(i + 1, close - i - 1);
        std::size_t colon = inside.find(':');
        std::optional<int32_t> index = ParseInt(inside.substr(0, colon));
        bool plainIndex = !inside.empty() && inside[0] >= '0' && inside[0] <= '9';
        if (!plainIndex || !index || *index < 0 || static_cast<std::size_t>(*index) >= args.size()) {
            out += format.substr(i, close - i + 1);  // kept as written
        } else {
            args[*index].AppendTo(out, colon == std::string_view::npos ? "" : inside.substr(colon + 1));
        }
        i = close;
    }
    return out;
}

}  // namespace vantrel
