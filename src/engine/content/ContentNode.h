#pragma once
// A parsed content file: maps keep their order, every node knows its file and line.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

struct ContentNode {
    // Declared here and defaulted below the struct, where it is complete: some standard libraries refuse
    // a pair of an incomplete type inside the struct's own members.
    ContentNode();
    ~ContentNode();
    ContentNode(const ContentNode&);
    ContentNode(ContentNode&&) noexcept;
    ContentNode& operator=(const ContentNode&);
    ContentNode& operator=(ContentNode&&) noexcept;

    enum class Kind { Null, Scalar, Sequence, Map };
    Kind kind = Kind::Null;
    std::string scalar;
    bool quoted = false;
    std::vector<ContentNode> items;
    std::vector<std::pair<std::string, ContentNode>> entries;
    std::shared_ptr<const std::string> file;
    int line = 0;

    bool IsNull() const { return kind == Kind::Null; }
    bool IsScalar() const { return kind == Kind::Scalar; }
    bool IsSequence() const { return kind == Kind::Sequence; }
    bool IsMap() const { return kind == Kind::Map; }
    const ContentNode* Find(std::string_view key) const {
        for (const auto& [k, v] : entries)
            if (k == key) return &v;
        return nullptr;
    }
    /// "file:line" for messages.
    std::string Where() const { return (file ? *file : std::string("?")) + ":" + std::to_string(line); }
    static ContentNode Scalar(std::string text) {
        ContentNode node;
        node.kind = Kind::Scalar;
        node.scalar = std::move(text);
        return node;
    }
};

inline ContentNode::ContentNode() = default;
inline ContentNode::~ContentNode() = default;
inline ContentNode::ContentNode(const ContentNode&) = default;
inline ContentNode::ContentNode(ContentNode&&) noexcept = default;
inline ContentNode& ContentNode::operator=(const ContentNode&) = default;
inline ContentNode& ContentNode::operator=(ContentNode&&) noexcept = default;

/// Parses YAML text; throws ContentError with "file:line: reason" on bad syntax.
ContentNode ParseYaml(std::string_view text, const std::string& fileName);

}  // namespace vantrel
