#pragma once
// Small settings kept between runs: integers, floats and texts under keys, with defaults.
// Written on request and at quit; a file that cannot be read is set aside and defaults are used.
#include <string>
#include <string_view>

namespace vantrel::Preferences {

/// Reads the file; without one, every key has its default. Returns false when the file was damaged.
bool Open(const std::string& file);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = "");
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
/// Writes the file whole or not at all; false (logged once) when it cannot be written.
bool Save();

}  // namespace vantrel::Preferences
