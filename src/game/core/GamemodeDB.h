#pragma once
// The designers' game modes and their maps. Code reads these and never changes them; a map record
// also travels between players in the map vote, as Base64 of JSON.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "game/core/ItemKinds.h"
#include "game/core/RecordTraits.h"

namespace vantrel {

class Texture;

/// One map of a mode; its index in the mode's list is the map number of the room data.
class GamemodeMapDB {
public:
    static const std::vector<RecordMember<GamemodeMapDB>>& Members();
    /// The 63 language codes shared by every map record.
    static const std::vector<std::string>& Langs();

    std::string GlobalName;
    std::vector<std::string> LocalNames;
    bool AutoBIG = false;
    std::string Icon1x2_Path, Icon1x1_Path, Icon2x1_Path;
    std::string Icon1x2_Path_Small, Icon1x1_Path_Small, Icon2x1_Path_Small;
    /// A map made by a player: its icons come from disk.
    bool isUser = false;
    std::string AdditionInfo;

    const std::string& ShowName();
    std::string EnglishName();
    /// For a workshop map the device language's own code; else "ru" or "en".
    std::string GameLang() const;
    std::string Lang() const { return GameLang(); }
    std::string SteamLang() const { return GameLang(); }

    std::shared_ptr<Texture> Icon1x2() const;
    std::shared_ptr<Texture> Icon2x1() const;
    std::shared_ptr<Texture> Icon1x1() const;
    std::shared_ptr<Texture> Icon1x2_Small() const;
    std::shared_ptr<Texture> Icon2x1_Small() const;
    std::shared_ptr<Texture> Icon1x1_Small() const;
    std::shared_ptr<Texture> Icon2x1_Blured() const;
    std::shared_ptr<Texture> GetIconByScreenSize() const { return Icon2x1_Blured(); }
    std::shared_ptr<Texture> GetIconByScreenSize_Small(float screenWidth, float screenHeight) const;

    /// Base64 of the record's JSON, with the sender's shown and English names.
    std::string Serialize();
    /// Throws "Json zero data deserialization" for an empty text, and on text that is not a map record.
    static GamemodeMapDB Deserialize(const std::string& s);

private:
    void Init();
    std::shared_ptr<Texture> Icon(const std::string& path) const;
    bool Inited = false;
    std::string ReadyName;
};

template <>
struct FieldTraits<GamemodeMapDB> : RecordTraits<GamemodeMapDB> {};

/// One game mode, with its localised name, icons and maps.
class GamemodeDB : public Asset {
public:
    static void Describe(Type<GamemodeDB>& type);

    vantrel::GamemodeType GamemodeType = vantrel::GamemodeType::None;
    bool AutoBIG = false;
    std::string GlobalName;
    std::string Icon1x1_Path, Icon2x1_Path, Icon1x2_Path;
    std::string Icon1x1_Path_Small, Icon2x1_Path_Small, Icon1x2_Path_Small;
    std::string Gamemode_Icon_Path;
    std::vector<std::string> LocalNames;
    std::vector<GamemodeMapDB> Maps;

    int32_t GamemodeID() const { return static_cast<int32_t>(GamemodeType); }
    const std::string& ShowName();
    /// Chooses the shown name once.
    void Init();
    GamemodeMapDB* FindMap(const std::string& GlobalName);
    int32_t FindMapID(const std::string& GlobalName) const;
    static std::string GameLang();

    std::shared_ptr<Texture> Icon1x1() const;
    std::shared_ptr<Texture> Icon2x1() const;
    std::shared_ptr<Texture> Icon1x2() const;
    std::shared_ptr<Texture> Icon1x1_Blured() const;
    std::shared_ptr<Texture> Icon2x1_Blured() const;
    std::shared_ptr<Texture> Icon1x2_Blured() const;
    std::shared_ptr<Texture> Icon1x1_Small() const;
    std::shared_ptr<Texture> Icon2x1_Small() const;
    std::shared_ptr<Texture> Icon1x2_Small() const;
    std::shared_ptr<Texture> Gamemode_Icon() const;

private:
    bool Inited = false;
    std::string ReadyName;
};

/// The one list of all game modes.
class GamemodesDB : public Asset {
public:
    static void Describe(Type<GamemodesDB>& type);
    std::vector<std::string> MenuBundles;
    std::vector<Ref<GamemodeDB>> AllGamemodes;

    GamemodeDB* FindGamemode(vantrel::GamemodeType id) const;
    GamemodeDB* FindGamemode(int32_t id) const {
        return FindGamemode(static_cast<vantrel::GamemodeType>(id));
    }
    int32_t FindGamemodeID(vantrel::GamemodeType id) const;
    int32_t FindGamemodeID(int32_t id) const {
        return FindGamemodeID(static_cast<vantrel::GamemodeType>(id));
    }
};

/// The chosen name from a list parallel to the language codes: a list too short for the language gives
/// its first entry, and an empty list the fallback.
std::string ChooseLocalName(const std::vector<std::string>& langs, const std::vector<std::string>& names,
                            const std::string& lang, const std::string& fallback, bool upper);

}  // namespace vantrel
