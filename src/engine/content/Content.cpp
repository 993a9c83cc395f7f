/*
 * Indexes the files of the content folder by key and parses YAML when it is first asked for. Open
 * fills the index that the other functions read, so it comes first. Lookups by path go through
 * Key, which gives the different spellings of a path one form.
 */
#include "engine/content/Content.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "base/Files.h"
#include "base/Log.h"
#include "engine/scene/LoadContext.h"

namespace vantrel::Content {
namespace {
namespace fs = std::filesystem;

struct Entry {
    std::string file;  // absolute path on disk
    bool yaml = false;
    // Empty until Node first needs it, then kept until the index is cleared.
    std::unique_ptr<ContentNode> parsed;
};
struct Index {
    std::string folder;
    std::map<std::string, Entry, std::less<>> entries;
    std::map<std::string, std::string, std::less<>> scenes;  // stem -> key
};
Index& I() {
    static Index index;
    return index;
}
bool IsYaml(const fs::path& p) {
    return p.extension() == ".yaml" || p.extension() == ".yml";
}
}  // namespace

// Starts by clearing the index, which ends the life of every node handed out earlier.
bool Open(const std::string& folder) {
    Index& index = I();
    index.entries.clear();
    index.scenes.clear();
    std::error_code error;
    if (!fs::is_directory(folder, error)) return false;
    index.folder = fs::weakly_canonical(folder, error).string();
    for (auto it = fs::recursive_directory_iterator(index.folder, error); !error && it != fs::end(it);
         it.increment(error)) {
        if (!it->is_regular_file()) continue;
        const fs::path relative = fs::relative(it->path(), index.folder, error);
        Entry entry;
        entry.file = it->path().string();
        entry.yaml = IsYaml(it->path());
        std::string key = relative.generic_string();
        // YAML files lose their extension and others keep it: "ui/menu.yaml" becomes "ui/menu",
        // while "ui/icon.png" stays whole.
        if (entry.yaml) key = (relative.parent_path() / relative.stem()).generic_string();
        if (entry.yaml) index.scenes.emplace(relative.stem().string(), key);
        // emplace keeps the first entry for a key, so of "a.yaml" and "a.yml" the one met first
        // stays.
        index.entries.emplace(std::move(key), std::move(entry));
    }
    return true;
}

const std::string& Folder() {
    return I().folder;
}

// Turns "\maps\town.yaml" into "maps/town". An empty result means the path cannot name an entry.
std::string Key(std::string_view path) {
    std::string key(path);
    std::replace(key.begin(), key.end(), '\\', '/');
    while (!key.empty() && key.front() == '/') key.erase(0, 1);
    for (std::string_view ext : {std::string_view(".yaml"), std::string_view(".yml")})
        if (key.size() > ext.size() && key.ends_with(ext)) key = key.substr(0, key.size() - ext.size());
    // A key names an entry of the index and nothing else; dots and empty parts could climb out.
    std::size_t start = 0;
    // Running while start equals the size gives a trailing slash, as in "maps/", an empty last
    // part, so it is refused like "maps//town".
    while (start <= key.size()) {
        const std::size_t end = std::min(key.find('/', start), key.size());
        const std::string_view part(key.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return {};
        start = end + 1;
    }
    return key;
}

bool Has(std::string_view path) {
    return I().entries.count(Key(path)) > 0;
}

// Null for an unknown key or a file that is not YAML; throws ContentError when the file cannot be
// read. The node stays owned by the index.
const ContentNode* Node(std::string_view path) {
    auto it = I().entries.find(Key(path));
    if (it == I().entries.end() || !it->second.yaml) return nullptr;
    Entry& entry = it->second;
    if (!entry.parsed) {
        std::optional<std::string> text = Files::ReadFile(entry.file);
        if (!text) throw ContentError(it->first + ":0: cannot be read");
        entry.parsed = std::make_unique<ContentNode>(ParseYaml(*text, "content/" + it->first + ".yaml"));
    }
    return entry.parsed.get();
}

// Reads from disk on each call, and gives the raw text even for YAML.
std::optional<std::string> Bytes(std::string_view path) {
    auto it = I().entries.find(Key(path));
    if (it == I().entries.end()) return std::nullopt;
    return Files::ReadFile(it->second.file);
}

std::vector<std::string> Keys(std::string_view folder) {
    std::vector<std::string> out;
    // A plain prefix test on sorted keys: "ui" also matches "uikit/a", while "ui/" does not.
    for (const auto& [key, entry] : I().entries)
        if (key.starts_with(folder)) out.push_back(key);
    return out;
}

std::string SceneKey(std::string_view sceneName) {
    auto it = I().scenes.find(sceneName);
    if (it == I().scenes.end() || KindOf(it->second) != FileKind::Scene) return {};
    return it->second;
}

// The order decides when several marks are present: a file with both "scene" and "name" is a
// scene. YAML with none of these keys is data, like any file that is not YAML.
FileKind KindOf(std::string_view path) {
    const ContentNode* node = Node(path);
    if (!node) return Has(path) ? FileKind::Data : FileKind::Missing;
    if (node->Find("scene")) return FileKind::Scene;
    if (node->Find("asset")) return FileKind::Asset;
    if (node->Find("components") || node->Find("children") || node->Find("use") || node->Find("name"))
        return FileKind::Template;
    return FileKind::Data;
}

}  // namespace vantrel::Content
