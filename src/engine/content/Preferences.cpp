/*
 * Keeps typed values in one map in memory, behind a single mutex, and moves them to and from a
 * JSON file with one section for each type. Open fills the map, getters and setters touch memory
 * alone, and Save writes the whole map back. Open has to come before Save, which needs the file
 * name.
 */
#include "engine/content/Preferences.h"

#include <map>
#include <mutex>
#include <variant>

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Log.h"

namespace vantrel::Preferences {
namespace {
using Entry = std::variant<int, float, std::string>;
struct Store {
    // Not recursive: code that holds it must not call another function here that locks.
    std::mutex lock;
    std::string file;
    std::map<std::string, Entry, std::less<>> values;
    bool dirty = false;
    bool saveFailedReported = false;
};
Store& S() {
    static Store store;
    return store;
}
// A value of another type counts as absent: after SetInt("a", 3), GetFloat("a", 0.5f) gives 0.5,
// with no conversion.
template <class T>
T Get(std::string_view key, T fallback) {
    std::lock_guard guard(S().lock);
    auto it = S().values.find(key);
    if (it == S().values.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}
void Set(std::string_view key, Entry value) {
    std::lock_guard guard(S().lock);
    S().values[std::string(key)] = std::move(value);
    S().dirty = true;
}
}  // namespace

bool Open(const std::string& file) {
    Store& s = S();
    std::lock_guard guard(s.lock);
    s.file = file;
    s.values.clear();
    std::optional<std::string> text = Files::ReadFile(file);
    // No text to read, as on a first run, is not damage: the map stays empty and getters return
    // their fallbacks.
    if (!text) return true;
    try {
        const nlohmann::json doc = nlohmann::json::parse(*text);
        // A missing section makes at() throw, so the whole file then counts as damaged. A key
        // found in several sections keeps the last one read: text over float over int.
        for (const auto& [key, value] : doc.at("int").items()) s.values[key] = value.get<int>();
        for (const auto& [key, value] : doc.at("float").items()) s.values[key] = value.get<float>();
        for (const auto& [key, value] : doc.at("text").items()) s.values[key] = value.get<std::string>();
        return true;
    } catch (const std::exception& e) {
        // Drops what was read before the failure, so half-loaded settings never mix with defaults.
        s.values.clear();
        const std::optional<std::string> aside = Files::SetAside(file);
        Log::Error("Preferences {} cannot be read ({}); set aside as {}, defaults are used", file, e.what(),
                   aside.value_or("(could not move it)"));
        return false;
    }
}

int GetInt(std::string_view key, int fallback) {
    return Get<int>(key, fallback);
}
float GetFloat(std::string_view key, float fallback) {
    return Get<float>(key, fallback);
}
std::string GetString(std::string_view key, std::string_view fallback) {
    return Get<std::string>(key, std::string(fallback));
}
void SetInt(std::string_view key, int value) {
    Set(key, value);
}
void SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool HasKey(std::string_view key) {
    std::lock_guard guard(S().lock);
    return S().values.find(key) != S().values.end();
}

void DeleteKey(std::string_view key) {
    std::lock_guard guard(S().lock);
    if (auto it = S().values.find(key); it != S().values.end()) S().values.erase(it), S().dirty = true;
}

void DeleteAll() {
    std::lock_guard guard(S().lock);
    S().values.clear();
    S().dirty = true;
}

bool Save() {
    Store& s = S();
    std::lock_guard guard(s.lock);
    if (s.file.empty()) return false;
    // The sections carry the type between runs: 2.0f goes under "float" and comes back as a float,
    // not an int.
    nlohmann::json doc = {{"int", nlohmann::json::object()},
                          {"float", nlohmann::json::object()},
                          {"text", nlohmann::json::object()}};
    for (const auto& [key, value] : s.values) {
        if (const int* i = std::get_if<int>(&value))
            doc["int"][key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            doc["float"][key] = *f;
        else
            doc["text"][key] = std::get<std::string>(value);
    }
    if (!Files::WriteFileAtomic(s.file, doc.dump(1))) {
        // The flag is never cleared, so repeated failures log one line per run.
        if (!s.saveFailedReported) Log::Error("Preferences cannot be written to {}", s.file);
        s.saveFailedReported = true;
        return false;
    }
    s.dirty = false;
    return true;
}

}  // namespace vantrel::Preferences
