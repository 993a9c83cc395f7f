#pragma once
// The content folder and its index. A path is a key into the index ("\" counts as "/", no extension
// for YAML files), never a file path, so no name from a peer or a save can leave the content.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentNode.h"

namespace vantrel::Content {

/// Indexes every file under the folder. False when it is not a content folder.
bool Open(const std::string& folder);
const std::string& Folder();
/// "Menu\\Menu.yaml" -> "Menu/Menu"; "ui/Logo.png" stays as it is. Empty when it could leave the folder.
std::string Key(std::string_view path);
bool Has(std::string_view path);
/// A YAML file, parsed on first use and kept. Nothing when missing; a parse error throws ContentError.
const ContentNode* Node(std::string_view path);
/// The raw bytes of any file of the index.
std::optional<std::string> Bytes(std::string_view path);
/// Keys under a folder ("maps/"), in sorted order.
std::vector<std::string> Keys(std::string_view folder = "");
/// The key of the scene file of that name, or empty.
std::string SceneKey(std::string_view sceneName);
/// What a YAML file holds, by its top keys.
enum class FileKind { Missing, Template, Scene, Asset, Data };
FileKind KindOf(std::string_view path);

}  // namespace vantrel::Content
