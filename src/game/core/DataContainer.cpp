/*
 * Keeps named byte entries in memory and converts them to and from their stored forms. UpdateData
 * and GetData work on the first entry with a matching token, ToJson and FromJson handle the text
 * form, and DecodeStoredContainer picks between the binary reader and JSON. LastSaveTime is shared
 * by all containers, while PlayedTime belongs to each one.
 */
#include "game/core/DataContainer.h"

#include <nlohmann/json.hpp>

#include "base/Base64.h"
#include "base/Log.h"
#include "game/core/BinaryFormReader.h"
#include "game/core/Virtual.h"

namespace vantrel {

// Entries with a null token never match, not even for an empty Token.
void DataContainer::UpdateData(const std::string& Token, std::vector<uint8_t> data) {
    if (!SavedData) SavedData.emplace();
    for (DataNamed& entry : *SavedData)
        if (!entry.TokenIsNull && entry.Token == Token) {
            entry.Data = std::move(data);
            entry.DataIsNull = false;
            return;
        }
    SavedData->push_back({Token, std::move(data)});
}

bool DataContainer::GetData(const std::string& Token, std::vector<uint8_t>& bytes) {
    if (!SavedData) {
        // Even a failed lookup leaves an empty list behind, so ToJson then writes [] where it
        // would have written null.
        SavedData.emplace();
        Log::Info("NativeController has no data {}", Token);
    }
    for (const DataNamed& entry : *SavedData)
        if (!entry.TokenIsNull && entry.Token == Token) {
            // An entry whose data is null still counts as found: the caller gets true and no
            // bytes.
            bytes = entry.Data;
            Log::Info("NativeController has data {}", Token);
            return true;
        }
    bytes.clear();
    return false;
}

void DataContainer::Init() {
    // Starting a minute back makes a GetPlayedTime call right after this add about 60000
    // milliseconds.
    LastSaveTime = DateTime::UtcNow().AddSeconds(-60);
}

int64_t DataContainer::GetPlayedTime() {
    const DateTime now = DateTime::UtcNow();
    // Without Init the first call adds nothing and only sets the starting point for the next.
    if (LastSaveTime) PlayedTime += (now.Ticks() - LastSaveTime->Ticks()) / DateTime::TicksPerMillisecond;
    LastSaveTime = now;
    return PlayedTime;
}

std::string DataContainer::ToJson() const {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    if (!SavedData) {
        root["SavedData"] = nullptr;
    } else {
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        for (const DataNamed& entry : *SavedData) {
            nlohmann::ordered_json e = nlohmann::ordered_json::object();
            e["Token"] =
                entry.TokenIsNull ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(entry.Token);
            e["Data"] = entry.DataIsNull
                            ? nlohmann::ordered_json(nullptr)
                            : nlohmann::ordered_json(Base64Encode(std::span<const uint8_t>(entry.Data)));
            entries.push_back(std::move(e));
        }
        root["SavedData"] = std::move(entries);
    }
    // With replace, invalid UTF-8 in a token becomes the replacement character instead of making
    // dump throw.
    return root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

DataContainer DataContainer::FromJson(std::string_view text) {
    const nlohmann::json root = nlohmann::json::parse(text);
    if (!root.is_object()) throw std::runtime_error("a saved-data container is a JSON object");
    DataContainer container;
    const auto saved = root.find("SavedData");
    // A missing list is accepted and stays absent, which is distinct from an empty array.
    if (saved == root.end() || saved->is_null()) return container;
    if (!saved->is_array()) throw std::runtime_error("SavedData is not an array");
    container.SavedData.emplace();
    for (const nlohmann::json& e : *saved) {
        // Unlike the binary reader, which drops null entries, this refuses the whole text for one.
        if (!e.is_object()) throw std::runtime_error("an entry is not an object");
        DataNamed entry;
        entry.TokenIsNull = entry.DataIsNull = true;
        if (auto t = e.find("Token"); t != e.end() && !t->is_null()) {
            entry.Token = t->get<std::string>();
            entry.TokenIsNull = false;
        }
        if (auto d = e.find("Data"); d != e.end() && !d->is_null()) {
            auto bytes = Base64Decode(d->get<std::string>());
            if (!bytes) throw std::runtime_error("entry data is not Base64");
            entry.Data = std::move(*bytes);
            entry.DataIsNull = false;
        }
        container.SavedData->push_back(std::move(entry));
    }
    return container;
}

Decoded DecodeStoredContainer(std::span<const uint8_t> bytes) {
    Decoded decoded;
    // A JSON file fails the binary reader at its first byte, so trying it first costs nothing.
    BinaryFormReader::Result binary = BinaryFormReader::Read(bytes);
    if (binary.outcome == BinaryFormReader::Outcome::Container) {
        decoded.result = DecodeResult::Container;
        decoded.container = std::move(binary.container);
        return decoded;
    }
    // The stream was readable, so JSON is not tried.
    if (binary.outcome == BinaryFormReader::Outcome::OtherRoot) {
        decoded.result = DecodeResult::OtherRoot;
        return decoded;
    }
    try {
        decoded.container = Virtual::Deserialize<DataContainer>(bytes);
        decoded.result = DecodeResult::Container;
    } catch (const std::exception& e) {
        // This is the error of the JSON attempt; the binary reader's message is not passed on.
        decoded.error = e.what();
        decoded.result = DecodeResult::Unreadable;
    }
    return decoded;
}

}  // namespace vantrel
