/*
 * Reads and replaces the local save file, and keeps unreadable data beside it under the first free
 * "Saves.bad" name, so that a new profile's save does not destroy it.
 */
#include "game/core/LocalSaveFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/Files.h"
#include "base/Log.h"
#include "engine/scene/Application.h"

namespace vantrel::LocalSaveFile {

std::string Path() {
    return Application::DataFolder() + "/Saves";
}

bool Exists() {
    return Files::Exists(Path());
}

// Nothing means that the file could not be read, while an empty file gives an empty vector.
// LocalGameProcess moves the file aside only in the first case.
std::optional<std::vector<uint8_t>> Read() {
    const auto text = Files::ReadFile(Path());
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

bool Write(std::span<const uint8_t> bytes) {
    Files::CreateFolders(Application::DataFolder());
    return Files::WriteFileAtomic(
        Path(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

namespace {
// Numbering starts at 2: with "Saves.bad" and "Saves.bad-2" present the result is "Saves.bad-3".
// The name is only looked up, not reserved.
std::string FreeAsideName() {
    const std::string base = Application::DataFolder() + "/Saves.bad";
    std::string path = base;
    for (int n = 2; Files::Exists(path); ++n) path = base + "-" + std::to_string(n);
    return path;
}
}  // namespace

std::optional<std::string> KeepUnreadable(std::span<const uint8_t> bytes) {
    const std::string path = FreeAsideName();
    if (!Files::WriteFileAtomic(path,
                                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return std::nullopt;
    Log::Warning("Unreadable saved data kept in {}", path);
    return path;
}

std::optional<std::string> MoveUnreadableAside() {
    const std::string path = FreeAsideName();
    // Renaming does not read the contents, so it can work on a file that cannot be opened.
    if (std::rename(Path().c_str(), path.c_str()) != 0) {
        Log::Error("Could not move the unreadable {} aside: {}", Path(), std::strerror(errno));
        return std::nullopt;
    }
    Log::Warning("Unreadable saved data kept in {}", path);
    return path;
}

}  // namespace vantrel::LocalSaveFile
