#include "base/Text.h"

#include <algorithm>

namespace vantrel {

namespace {
bool IsContinuation(unsigned char c, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return c >= lo && c <= hi;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::size_t Utf16Units(char32_t c) {
    return c >= 0x10000 ? 2 : 1;
}

// Ranges where each capital sits beside its small letter; `upperOdd` says which code points are capitals.
struct PairedRange {
    char32_t first, last;
    bool upperOdd;
};
constexpr PairedRange kPairedRanges[] = {
    {0x0100, 0x012F, false}, {0x0132, 0x0137, false}, {0x0139, 0x0148, true},
    {0x014A, 0x0177, false}, {0x0179, 0x017E, true},  {0x0460, 0x0481, false},
    {0x048A, 0x04BF, false}, {0x04C1, 0x04CE, true},  {0x04D0, 0x052F, false},
};

char32_t Upper(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c == 0x4CF) return 0x4C0;
    for (const PairedRange& r : kPairedRanges) {
        if (c >= r.first && c <= r.last) return ((c & 1) != 0) != r.upperOdd ? c - 1 : c;
    }
    return c;
}

char32_t Lower(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (c == 0x130) return 'i';
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c == 0x4C0) return 0x4CF;
    for (const PairedRange& r : kPairedRanges) {
        if (c >= r.first && c <= r.last) return ((c & 1) != 0) == r.upperOdd ? c + 1 : c;
    }
    return c;
}

template <class F>
std::string MapCodePoints(std::string_view text, F map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) AppendUtf8(out, map(NextCodePoint(text, i)));
    return out;
}

// Byte offsets of the first character that is not white space and of the end of the last one.
std::pair<std::size_t, std::size_t> NonBlankSpan(std::string_view text) {
    std::size_t begin = text.size(), end = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t at = i;
        if (!IsWhiteSpace(NextCodePoint(text, i))) {
            begin = std::min(begin, at);
            end = i;
        }
    }
    return {begin, std::max(begin, end)};
}
}  // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& offset) {
    auto at = [&](std::size_t k) -> unsigned char {
        return offset + k < text.size() ? static_cast<unsigned char>(text[offset + k]) : 0;
    };
    unsigned char b0 = at(0);
    if (b0 < 0x80) {
        ++offset;
        return b0;
    }
    int extra;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
        ++offset;
        return ReplacementCharacter;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = at(k);
        if (!(k == 1 ? IsContinuation(b, lo, hi) : IsContinuation(b))) {
            offset += k;
            return ReplacementCharacter;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    offset += extra + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = ReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) units += Utf16Units(NextCodePoint(text, i));
    return units;
}

std::string Substring(std::string_view text, std::size_t start, std::size_t length) {
    std::size_t end = length > SIZE_MAX - start ? SIZE_MAX : start + length;
    std::string out;
    std::size_t unit = 0;
    for (std::size_t i = 0; i < text.size() && unit < end;) {
        char32_t c = NextCodePoint(text, i);
        std::size_t next = unit + Utf16Units(c);
        if (unit >= start && next <= end) AppendUtf8(out, c);
        unit = next;
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = NextCodePoint(text, i);
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c);  // a lone surrogate becomes U+FFFD there
    }
    return out;
}

uint32_t Utf16Hash32(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (char16_t unit : Utf8ToUtf16(text)) {
        hash = (hash ^ (unit & 0xFF)) * 16777619u;
        hash = (hash ^ (unit >> 8)) * 16777619u;
    }
    return hash;
}

std::string ToUpper(std::string_view text) {
    return MapCodePoints(text, Upper);
}
std::string ToLower(std::string_view text) {
    return MapCodePoints(text, Lower);
}
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return ToLower(a) == ToLower(b);
}

std::string Trim(std::string_view text) {
    auto [begin, end] = NonBlankSpan(text);
    return std::string(text.substr(begin, end - begin));
}

std::string TrimStart(std::string_view text) {
    return std::string(text.substr(NonBlankSpan(text).first));
}

std::string TrimEnd(std::string_view text) {
    auto [begin, end] = NonBlankSpan(text);
    return std::string(text.substr(0, begin == text.size() ? 0 : end));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, bool removeEmpty) {
    std::vector<std::string> parts;
    auto add = [&](std::string_view part) {
        if (!removeEmpty || !part.empty()) parts.emplace_back(part);
    };
    if (separator.empty()) {
        add(text);
        return parts;
    }
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string_view::npos;
         from = at + separator.size()) {
        add(text.substr(from, at - from));
    }
    add(text.substr(from));
    return parts;
}

std::string Join(std::span<const std::string> parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(from, start)) != std::string_view::npos; start = at + from.size()) {
        out.append(text.substr(start, at - start));
        out.append(to);
    }
    out.append(text.substr(start));
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}
bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace vantrel
