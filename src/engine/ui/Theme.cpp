/*
 * Holds the one current theme and replaces it from YAML. A theme from a file or from the content
 * ends up in Parse, which fills a fresh Theme and assigns it to the shared one as its last step.
 * Readers get that shared object by reference through Get, so a successful load shows at their
 * next read.
 */
#include "engine/ui/Theme.h"

#include <yaml-cpp/yaml.h>

#include "base/Log.h"
#include "engine/content/Content.h"

namespace vantrel {
namespace {

Theme gTheme;

// A missing node leaves the default in place. "#FF8000" reads as 1, about 0.5 and 0 with alpha 1,
// and two more digits set the alpha. Digits that std::stoi cannot read make it throw, which Parse
// catches.
void ReadColor(const YAML::Node& node, Color& out) {
    if (!node) return;
    if (node.IsScalar()) {
        std::string s = node.as<std::string>();
        if (s.size() >= 7 && s[0] == '#') {
            auto byte = [&](size_t i) { return float(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
            out = {byte(1), byte(3), byte(5), s.size() >= 9 ? byte(7) : 1.0f};
        }
        return;
    }
    // A list holds the channels as they are, without dividing by 255; a fourth entry is the alpha.
    if (node.IsSequence() && node.size() >= 3)
        out = {node[0].as<float>(), node[1].as<float>(), node[2].as<float>(),
               node.size() > 3 ? node[3].as<float>() : 1};
}

}  // namespace

const Theme& Theme::Get() {
    return gTheme;
}

bool Theme::Load(const std::string& path) {
    try {
        // The file is parsed and written out again so that both sources share Parse. A missing or
        // malformed file throws here, before the current theme is touched.
        return Parse(YAML::Dump(YAML::LoadFile(path)), path);
    } catch (const std::exception& e) {
        Log::Error("{}: the theme cannot be read: {}", path, e.what());
        return false;
    }
}

bool Theme::LoadFromContent() {
    auto text = Content::Bytes("ui/Theme.yaml");
    if (!text) {
        Log::Error("ui/Theme.yaml is missing from the content; the built-in look is used");
        return false;
    }
    return Parse(*text, "ui/Theme.yaml");
}

bool Theme::Parse(const std::string& text, const std::string& where) {
    const std::string& path = where;
    try {
        YAML::Node root = YAML::Load(text);
        // Starts from the built-in defaults, not from the current theme, so a key left out returns
        // to its default.
        Theme t;
        ReadColor(root["panel"], t.panel);
        ReadColor(root["panelRaised"], t.panelRaised);
        ReadColor(root["accent"], t.accent);
        ReadColor(root["text"], t.text);
        ReadColor(root["textDim"], t.textDim);
        ReadColor(root["field"], t.field);
        if (root["hoverTint"]) t.hoverTint = root["hoverTint"].as<float>();
        if (root["pressedTint"]) t.pressedTint = root["pressedTint"].as<float>();
        if (root["disabledAlpha"]) t.disabledAlpha = root["disabledAlpha"].as<float>();
        if (root["cornerRadius"]) t.cornerRadius = root["cornerRadius"].as<float>();
        if (root["grid"]) t.grid = root["grid"].as<float>();
        if (auto sizes = root["textSizes"]) {
            if (sizes["small"]) t.smallSize = sizes["small"].as<int>();
            if (sizes["body"]) t.bodySize = sizes["body"].as<int>();
            if (sizes["title"]) t.titleSize = sizes["title"].as<int>();
        }
        if (auto reference = root["reference"];
            reference && reference.IsSequence() && reference.size() == 2) {
            t.referenceWidth = reference[0].as<float>();
            t.referenceHeight = reference[1].as<float>();
        }
        // Reached after the last value has converted; an exception on the way leaves the previous
        // theme whole.
        gTheme = t;
        return true;
    } catch (const std::exception& e) {
        Log::Error("{}: the theme cannot be read: {}", path, e.what());
        return false;
    }
}

}  // namespace vantrel
