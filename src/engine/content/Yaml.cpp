/*
 * Parses text with yaml-cpp and copies the result recursively into ContentNode values, so callers
 * depend neither on the library's nodes nor on its exceptions. All nodes of one parse share a
 * single file name string.
 */
#include <yaml-cpp/yaml.h>

#include "engine/content/ContentNode.h"
#include "engine/scene/LoadContext.h"

namespace vantrel {
namespace {

ContentNode Convert(const YAML::Node& node, const std::shared_ptr<const std::string>& file) {
    ContentNode out;
    out.file = file;
    // Marks count from zero: the first line has mark 0 and is reported as 1.
    out.line = node.Mark().line + 1;
    switch (node.Type()) {
        case YAML::NodeType::Scalar:
            out.kind = ContentNode::Kind::Scalar;
            out.scalar = node.Scalar();
            // yaml-cpp tags a quoted scalar "!", which tells the text "12" from the plain 12.
            out.quoted = node.Tag() == "!";
            break;
        case YAML::NodeType::Sequence:
            out.kind = ContentNode::Kind::Sequence;
            for (const auto& item : node) out.items.push_back(Convert(item, file));
            break;
        case YAML::NodeType::Map:
            out.kind = ContentNode::Kind::Map;
            for (const auto& entry : node) {
                ContentNode key = Convert(entry.first, file);
                if (!key.IsScalar()) throw ContentError(key.Where() + ": a key must be a plain name");
                // ContentNode::Find returns the first match, so a second entry of the same name
                // would be silently ignored.
                for (const auto& [existing, unused] : out.entries)
                    if (existing == key.scalar)
                        throw ContentError(key.Where() + ": '" + key.scalar + "' given twice");
                out.entries.emplace_back(key.scalar, Convert(entry.second, file));
            }
            break;
        default:
            out.kind = ContentNode::Kind::Null;
            break;
    }
    return out;
}

}  // namespace

ContentNode ParseYaml(std::string_view text, const std::string& fileName) {
    auto file = std::make_shared<const std::string>(fileName);
    try {
        return Convert(YAML::Load(std::string(text)), file);
    } catch (const YAML::Exception& e) {
        // Syntax errors take the same type and "file:line" form as the errors thrown in Convert.
        throw ContentError(fileName + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
}

}  // namespace vantrel
