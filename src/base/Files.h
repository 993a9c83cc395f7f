#pragma once
// Files and folders. A file is replaced whole or not at all: it is written beside the target, checked,
// synced and renamed over it, so a crash or a full disk leaves the old file as it was.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::Files {

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);
/// False, with a warning in the log, when any step fails; the old file then stays and no temporary is
/// left behind.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
/// Renames a damaged file to "<path>.bad-<n>" with the first n that is free, so that it can be looked at
/// later; gives the new path.
std::optional<std::string> SetAside(const std::string& path);
/// Creates the folder and its parents; true when it exists afterwards.
bool CreateFolders(const std::string& path);
bool Exists(const std::string& path);
/// Names of the entries, sorted; empty when the folder cannot be read.
std::vector<std::string> ListFolder(const std::string& path);
/// True when no file is left at the path, whether or not there was one.
bool RemoveFile(const std::string& path);
/// True when a file can be created in the folder (tried, not guessed from permissions).
bool IsWritableFolder(const std::string& path);
/// "$XDG_DATA_HOME/vantrel", or "$HOME/.local/share/vantrel" when that is unset or relative.
std::string DataFolder();
/// A path inside DataFolder().
std::string DataPath(std::string_view name);

}  // namespace vantrel::Files
