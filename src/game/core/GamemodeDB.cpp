/*
 * Turns the mode and map records into what the menus show: one name in the right language and
 * textures loaded from stored paths. Names go through ChooseLocalName, which reads a record's
 * LocalNames by the position of the language code in the shared list. The result is cached in
 * ReadyName on the first ShowName and kept from then on. A map record can also be packed as Base64
 * of JSON and rebuilt from it, and the rebuilt copy chooses its shown name afresh. Lookups run in
 * list order and return the first match.
 */
#include "game/core/GamemodeDB.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "base/Base64.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Application.h"
#include "game/core/ObjectInPool.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"

namespace vantrel {

// The two lists are parallel. With langs {en, ru, de} and names {Duel, Duell}, "de" is index 2,
// past the end of names, so names[0] gives "Duel", or "DUEL" when upper is set.
std::string ChooseLocalName(const std::vector<std::string>& langs, const std::vector<std::string>& names,
                            const std::string& lang, const std::string& fallback, bool upper) {
    const auto at = std::find(langs.begin(), langs.end(), lang);
    // An unknown language leaves here, before the upper-casing, so the fallback comes back exactly
    // as passed. The fallback used for an empty names list does go through ToUpper.
    if (at == langs.end()) return fallback;
    const auto i = static_cast<std::size_t>(at - langs.begin());
    // A list shorter than the language's index shows its first (English) name, and an empty one the
    // language-independent name, rather than nothing.
    std::string name = names.empty() ? fallback : names[i < names.size() ? i : 0];
    return upper ? ToUpper(name) : name;
}

namespace {
// The comparison is with the whole lower-cased code, so every device language other than "ru" gets
// English.
std::string BuiltInLang() {
    return ToLower(Application::SystemLanguage()) == "ru" ? "ru" : "en";
}
}  // namespace

// Maps -------------------------------------------------------------------------------------------

const std::vector<RecordMember<GamemodeMapDB>>& GamemodeMapDB::Members() {
    // Built once, on the first call, and shared by all maps. ReadyName and Inited are left out
    // because Init derives them from the fields listed here.
    static const std::vector<RecordMember<GamemodeMapDB>> members = {
        Member("GlobalName", &GamemodeMapDB::GlobalName),
        Member("LocalNames", &GamemodeMapDB::LocalNames),
        Member("AutoBIG", &GamemodeMapDB::AutoBIG),
        Member("Icon1x2_Path", &GamemodeMapDB::Icon1x2_Path),
        Member("Icon1x1_Path", &GamemodeMapDB::Icon1x1_Path),
        Member("Icon2x1_Path", &GamemodeMapDB::Icon2x1_Path),
        Member("Icon1x2_Path_Small", &GamemodeMapDB::Icon1x2_Path_Small),
        Member("Icon1x1_Path_Small", &GamemodeMapDB::Icon1x1_Path_Small),
        Member("Icon2x1_Path_Small", &GamemodeMapDB::Icon2x1_Path_Small),
        Member("isUser", &GamemodeMapDB::isUser),
        Member("AdditionInfo", &GamemodeMapDB::AdditionInfo),
    };
    return members;
}

const std::vector<std::string>& GamemodeMapDB::Langs() {
    return Translator::AllLangs();
}

// Built-in maps choose between "ru" and "en" only; a player's map may use any code in the table
// below. The match is on the full string, so a system value such as "pt-br" would not match "pt"
// and would give "en".
std::string GamemodeMapDB::GameLang() const {
    if (!isUser) return BuiltInLang();
    static const char* const own[] = {"af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl",
                                      "en", "et", "fi", "fr", "de", "el", "he", "hu", "is", "id",
                                      "it", "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro", "ru",
                                      "hr", "sk", "sl", "es", "sv", "th", "tr", "uk"};
    const std::string system = ToLower(Application::SystemLanguage());
    for (const char* code : own)
        if (system == code) return code;
    return "en";
}

void GamemodeMapDB::Init() {
    // With names present, the fallback is the current ReadyName, so a language code missing from
    // Langs() leaves it unchanged. Without names, GlobalName is shown, upper-cased if AutoBIG is
    // set.
    ReadyName = ChooseLocalName(Langs(), LocalNames, GameLang(), LocalNames.empty() ? GlobalName : ReadyName,
                                AutoBIG);
    Inited = true;
}

// Not const, because the first call fills the cache. A later change to LocalNames, AutoBIG or the
// system language is not picked up, since Inited stays true. The reference is to a member and is
// valid only as long as the record.
const std::string& GamemodeMapDB::ShowName() {
    if (!Inited) Init();
    return ReadyName;
}

// Relies on English being the first language of the list. AutoBIG is not applied here, unlike in
// ShowName.
std::string GamemodeMapDB::EnglishName() {
    if (!Inited) Init();
    return LocalNames.empty() ? GlobalName : LocalNames[0];
}

// The map's icon getters all end here, so their callers must accept null for a player's map.
std::shared_ptr<Texture> GamemodeMapDB::Icon(const std::string& path) const {
    // Workshop pictures come from the sprite cache's disk reader, which this build does not have.
    if (isUser) return nullptr;
    return ObjectInPool::LoadOnceTexture(path);
}

std::shared_ptr<Texture> GamemodeMapDB::Icon1x2() const {
    return Icon(Icon1x2_Path);
}
std::shared_ptr<Texture> GamemodeMapDB::Icon2x1() const {
    return Icon(Icon2x1_Path);
}
std::shared_ptr<Texture> GamemodeMapDB::Icon1x1() const {
    return Icon(Icon1x1_Path);
}
std::shared_ptr<Texture> GamemodeMapDB::Icon1x2_Small() const {
    return Icon(Icon1x2_Path_Small);
}
std::shared_ptr<Texture> GamemodeMapDB::Icon2x1_Small() const {
    return Icon(Icon2x1_Path_Small);
}
std::shared_ptr<Texture> GamemodeMapDB::Icon1x1_Small() const {
    return Icon(Icon1x1_Path_Small);
}
// The blurred picture has no field of its own: its path is the wide icon's path plus a suffix, so
// "maps/a" becomes "maps/a_Blured". Renaming one asset means renaming the other.
std::shared_ptr<Texture> GamemodeMapDB::Icon2x1_Blured() const {
    return Icon(Icon2x1_Path + "_Blured");
}

std::shared_ptr<Texture> GamemodeMapDB::GetIconByScreenSize_Small(float screenWidth,
                                                                  float screenHeight) const {
    // Only exactly equal sides count as square. 1920 by 1080 takes the 2x1 icon, 1080 by 1920 the
    // 1x2 one.
    if (screenWidth == screenHeight) return Icon1x1_Small();
    return screenWidth > screenHeight ? Icon2x1_Small() : Icon1x2_Small();
}

namespace {
nlohmann::ordered_json Text(const std::string& s) {
    return s;
}
// A missing key and a null both read as empty text; a value of another type makes get throw.
std::string ReadText(const nlohmann::json& j, const char* name) {
    const auto it = j.find(name);
    return it == j.end() || it->is_null() ? std::string() : it->get<std::string>();
}
}  // namespace

std::string GamemodeMapDB::Serialize() {
    // The ordered type keeps the keys in the sequence written here. ShowName and EnglishName are
    // computed for the reader of the text; Deserialize does not take them back, so they cannot
    // override the receiver's own choice.
    nlohmann::ordered_json j = {
        {"GlobalName", Text(GlobalName)},
        {"LocalNames", LocalNames},
        {"AutoBIG", AutoBIG},
        {"Icon1x2_Path", Text(Icon1x2_Path)},
        {"Icon1x1_Path", Text(Icon1x1_Path)},
        {"Icon2x1_Path", Text(Icon2x1_Path)},
        {"Icon1x2_Path_Small", Text(Icon1x2_Path_Small)},
        {"Icon1x1_Path_Small", Text(Icon1x1_Path_Small)},
        {"Icon2x1_Path_Small", Text(Icon2x1_Path_Small)},
        {"isUser", isUser},
        {"AdditionInfo", Text(AdditionInfo)},
        {"ShowName", Text(ShowName())},
        {"EnglishName", Text(EnglishName())},
    };
    // The dump is compact and leaves non-ASCII letters as UTF-8. The replace handler puts a
    // substitute character for invalid UTF-8, where the default handler would throw.
    return Base64Encode(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

GamemodeMapDB GamemodeMapDB::Deserialize(const std::string& s) {
    const auto bytes = Base64Decode(s);
    if (!bytes) throw std::runtime_error("a map record is not Base64");
    // Must come before the parse, so that empty text gets its own error and not a general JSON
    // syntax error.
    Virtual::RefuseEmpty(bytes->size());
    const nlohmann::json j = nlohmann::json::parse(bytes->begin(), bytes->end());
    if (!j.is_object()) throw std::runtime_error("a map record is a JSON object");
    GamemodeMapDB map;
    map.GlobalName = ReadText(j, "GlobalName");
    // A null entry is kept as an empty string, not skipped: dropping it would shift the later
    // names to the wrong languages.
    if (auto it = j.find("LocalNames"); it != j.end() && it->is_array())
        for (const auto& n : *it)
            map.LocalNames.push_back(n.is_null() ? std::string() : n.get<std::string>());
    // The default covers only a missing key. Unlike ReadText, value() throws when the key is
    // present but null.
    map.AutoBIG = j.value("AutoBIG", false);
    map.Icon1x2_Path = ReadText(j, "Icon1x2_Path");
    map.Icon1x1_Path = ReadText(j, "Icon1x1_Path");
    map.Icon2x1_Path = ReadText(j, "Icon2x1_Path");
    map.Icon1x2_Path_Small = ReadText(j, "Icon1x2_Path_Small");
    map.Icon1x1_Path_Small = ReadText(j, "Icon1x1_Path_Small");
    map.Icon2x1_Path_Small = ReadText(j, "Icon2x1_Path_Small");
    map.isUser = j.value("isUser", false);
    map.AdditionInfo = ReadText(j, "AdditionInfo");
    // Inited is still false in the new record, so its first ShowName picks the name for this
    // device's language, not the sender's.
    return map;
}

// Modes ------------------------------------------------------------------------------------------

void GamemodeDB::Describe(Type<GamemodeDB>& type) {
    // These strings are the field names data is bound by, so they must stay in step with the
    // stored assets. The cached name is not among them.
    type.Field("GamemodeType", &GamemodeDB::GamemodeType);
    type.Field("AutoBIG", &GamemodeDB::AutoBIG);
    type.Field("GlobalName", &GamemodeDB::GlobalName);
    type.Field("Icon1x1_Path", &GamemodeDB::Icon1x1_Path);
    type.Field("Icon2x1_Path", &GamemodeDB::Icon2x1_Path);
    type.Field("Icon1x2_Path", &GamemodeDB::Icon1x2_Path);
    type.Field("Icon1x1_Path_Small", &GamemodeDB::Icon1x1_Path_Small);
    type.Field("Icon2x1_Path_Small", &GamemodeDB::Icon2x1_Path_Small);
    type.Field("Icon1x2_Path_Small", &GamemodeDB::Icon1x2_Path_Small);
    type.Field("Gamemode_Icon_Path", &GamemodeDB::Gamemode_Icon_Path);
    type.Field("LocalNames", &GamemodeDB::LocalNames);
    type.Field("Maps", &GamemodeDB::Maps);
}

std::string GamemodeDB::GameLang() {
    return BuiltInLang();
}

// Works like the map's Init, but a mode has no player-made variant, so the language is "ru" or
// "en".
void GamemodeDB::Init() {
    ReadyName = ChooseLocalName(Translator::AllLangs(), LocalNames, GameLang(),
                                LocalNames.empty() ? GlobalName : ReadyName, AutoBIG);
    Inited = true;
}

const std::string& GamemodeDB::ShowName() {
    if (!Inited) Init();
    return ReadyName;
}

// Compares the language-independent name, case included. The pointer is into the Maps vector, so
// adding or removing maps can invalidate it; null means no such map.
GamemodeMapDB* GamemodeDB::FindMap(const std::string& name) {
    for (GamemodeMapDB& m : Maps)
        if (m.GlobalName == name) return &m;
    return nullptr;
}

// The result is a position in Maps, so reordering the list changes the numbers. -1 means not
// found.
int32_t GamemodeDB::FindMapID(const std::string& name) const {
    for (std::size_t i = 0; i < Maps.size(); ++i)
        if (Maps[i].GlobalName == name) return static_cast<int32_t>(i);
    return -1;
}

std::shared_ptr<Texture> GamemodeDB::Icon1x1() const {
    return ObjectInPool::LoadOnceTexture(Icon1x1_Path);
}
std::shared_ptr<Texture> GamemodeDB::Icon2x1() const {
    return ObjectInPool::LoadOnceTexture(Icon2x1_Path);
}
std::shared_ptr<Texture> GamemodeDB::Icon1x2() const {
    return ObjectInPool::LoadOnceTexture(Icon1x2_Path);
}
std::shared_ptr<Texture> GamemodeDB::Icon1x1_Blured() const {
    return ObjectInPool::LoadOnceTexture(Icon1x1_Path + "_Blured");
}
std::shared_ptr<Texture> GamemodeDB::Icon2x1_Blured() const {
    return ObjectInPool::LoadOnceTexture(Icon2x1_Path + "_Blured");
}
std::shared_ptr<Texture> GamemodeDB::Icon1x2_Blured() const {
    return ObjectInPool::LoadOnceTexture(Icon1x2_Path + "_Blured");
}
std::shared_ptr<Texture> GamemodeDB::Icon1x1_Small() const {
    return ObjectInPool::LoadOnceTexture(Icon1x1_Path_Small);
}
std::shared_ptr<Texture> GamemodeDB::Icon2x1_Small() const {
    return ObjectInPool::LoadOnceTexture(Icon2x1_Path_Small);
}
std::shared_ptr<Texture> GamemodeDB::Icon1x2_Small() const {
    return ObjectInPool::LoadOnceTexture(Icon1x2_Path_Small);
}
std::shared_ptr<Texture> GamemodeDB::Gamemode_Icon() const {
    return ObjectInPool::LoadOnceTexture(Gamemode_Icon_Path);
}

void GamemodesDB::Describe(Type<GamemodesDB>& type) {
    type.Field("MenuBundles", &GamemodesDB::MenuBundles);
    type.Field("AllGamemodes", &GamemodesDB::AllGamemodes);
}

// Empty slots in the list are skipped. The returned pointer is borrowed from the list's reference;
// null means the mode is not listed.
GamemodeDB* GamemodesDB::FindGamemode(vantrel::GamemodeType id) const {
    for (const Ref<GamemodeDB>& m : AllGamemodes)
        if (m && m->GamemodeType == id) return m.Get();
    return nullptr;
}

// Gives the position in AllGamemodes, not the enum's value. Empty slots still count: in a list of
// an empty slot and then the wanted mode, the answer is 1.
int32_t GamemodesDB::FindGamemodeID(vantrel::GamemodeType id) const {
    for (std::size_t i = 0; i < AllGamemodes.size(); ++i)
        if (AllGamemodes[i] && AllGamemodes[i]->GamemodeType == id) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace vantrel
