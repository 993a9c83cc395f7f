#pragma once
// The local save file "Saves" in the persistent data folder, and the place beside it where bytes that
// could not be read are kept instead of being overwritten.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrel::LocalSaveFile {

std::string Path();
bool Exists();
std::optional<std::vector<uint8_t>> Read();
/// Replaces the file whole or not at all; false when the write failed and the old file stayed.
bool Write(std::span<const uint8_t> bytes);
/// Copies unreadable bytes to "Saves.bad", or to "Saves.bad-2", "-3", ... when earlier copies exist;
/// gives the path, or nothing when the copy could not be written.
std::optional<std::string> KeepUnreadable(std::span<const uint8_t> bytes);
/// Moves a save file that cannot even be read to the first free name of the same series, so that
/// the first save of a new profile does not replace it; gives the path, or nothing when it stayed.
std::optional<std::string> MoveUnreadableAside();

}  // namespace vantrel::LocalSaveFile
