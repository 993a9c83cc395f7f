/*
 * Holds saves, id mapping and save naming as process-wide static state, while the key list and
 * page address belong to the one live controller. Static calls reach that controller through
 * instance, which OnAwake sets, so before then id look-ups return their input and OpenUpdatePage
 * does nothing. Saved bytes pass through Container, with HasSave telling LoadData whether there is
 * anything to read. SteamManager is separate and creates its own scene object on demand.
 */
#include "game/core/SteamSystemController.h"

#include <exception>

#include "base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "platform/phone/SystemBridge.h"

namespace vantrel {

void SteamSystemController::Describe(Type<SteamSystemController>& type) {
    type.Field("keyList", &SteamSystemController::keyList);
    type.Field("GlobalGameURL", &SteamSystemController::GlobalGameURL);
    type.Field("MarketGameURL", &SteamSystemController::MarketGameURL);
    type.Field("SaveEmpty", &SteamSystemController::SaveEmpty);
}

// The first controller to awake stays registered; a later one destroys its own object and leaves
// instance untouched.
void SteamSystemController::OnAwake() {
    StartRoutine(WaitASecond());
    if (instance) {
        Runtime::Get().Destroy(Owner());
        return;
    }
    instance = this;
}

Routine SteamSystemController::WaitASecond() {
    co_await Seconds(1);
}

const std::vector<LocalGlobalString>& SteamSystemController::KeyList() {
    // Static because the function returns a reference, which must outlive the call when there is
    // no controller.
    static const std::vector<LocalGlobalString> none;
    return instance ? instance->keyList : none;
}

std::string SteamSystemController::PlayerName() {
    return SteamManager::PlayerName;
}

void SteamSystemController::UnlockAchievement(const std::string& LocalID) {
    (void)ConvertLocalToGlobal(LocalID);
}

void SteamSystemController::AddScoreToLeaderboard(const std::string& LocalID, int64_t) {
    (void)ConvertLocalToGlobal(LocalID);
}

// The first matching key wins, and an id with no match comes back unchanged, so callers cannot
// tell a miss from a key whose two ids are equal.
std::string SteamSystemController::ConvertLocalToGlobal(const std::string& LocalID) {
    for (const LocalGlobalString& k : KeyList())
        if (k.LocalID == LocalID) return k.GlobalID;
    return LocalID;
}

std::string SteamSystemController::ConvertGlobalToLocal(const std::string& GlobalID) {
    for (const LocalGlobalString& k : KeyList())
        if (k.GlobalID == GlobalID) return k.LocalID;
    return GlobalID;
}

std::vector<std::string> SteamSystemController::GetLeaderboardIds() const {
    std::vector<std::string> ids;
    for (const LocalGlobalString& k : keyList)
        if (k.Type == StringType::Leaderboard) ids.push_back(k.GlobalID);
    return ids;
}

// Changes only the first key with this global id; an unknown id is ignored.
void SteamSystemController::SetStatus(const std::string& GlobalKey, bool status) {
    for (LocalGlobalString& k : keyList)
        if (k.GlobalID == GlobalKey) {
            k.Unlocked = status;
            return;
        }
}

void SteamSystemController::SetStatus(const std::string& GlobalKey, int32_t score) {
    for (LocalGlobalString& k : keyList)
        if (k.GlobalID == GlobalKey) {
            k.Score = score;
            return;
        }
}

std::string SteamSystemController::CurrentSaveName() {
    // Advances before naming, so each call uses up a slot: from 8 it gives "Savecontainer9", and
    // the next call wraps to "Savecontainer0".
    saveID = saveID == 9 ? 0 : saveID + 1;
    return SaveName + std::to_string(saveID);
}

void SteamSystemController::CreateContainer() {
    // Replaces any held container, dropping its data.
    Container.emplace();
    HasSave = true;
}

bool SteamSystemController::LoadData(const std::string& Token, std::vector<uint8_t>& bytes) {
    if (!HasSave || !Container) {
        bytes.clear();
        return false;
    }
    return Container->GetData(Token, bytes);
}

void SteamSystemController::UpdateData(const std::string& Token, std::vector<uint8_t> bytes) {
    // Creating it here also sets HasSave, without which LoadData would refuse the new entry.
    if (!Container) CreateContainer();
    Container->UpdateData(Token, std::move(bytes));
}

std::vector<uint8_t> SteamSystemController::GetSaves() {
    // Stands in when nothing is held, so saving neither creates a container nor sets HasSave.
    const DataContainer empty;
    return Virtual::Serialize(Container ? *Container : empty, false);
}

void SteamSystemController::LoadContainer(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return;
    try {
        Container = Virtual::Deserialize<DataContainer>(bytes, false);
        HasSave = true;
    } catch (const std::exception&) {
        // A throw comes before the assignment, so the old container would survive if it were not
        // replaced here.
        CreateContainer();
    }
}

void SteamSystemController::OpenUpdatePage() {
    if (instance) phone::SystemBridge::Get().OpenUrl(instance->MarketGameURL);
}

void SteamSystemController::ResetState() {
    instance.Reset();
    saveID = 0;
    HasSave = false;
    Container.reset();
}

void SteamManager::Describe(Type<SteamManager>& type) {
    type.Field("ClearAvatarList", &SteamManager::ClearAvatarList);
}

SteamManager* SteamManager::Instance() {
    // Tested first so that no new object is made after disposal; the result may then be null.
    if (Disposed) return s_instance.Get();
    if (!s_instance) s_instance = &SceneObject::Create("SteamManager").AddComponent<SteamManager>();
    return s_instance.Get();
}

bool SteamManager::Initialized() {
    // Even this query can create the manager object, because it goes through Instance.
    SteamManager* manager = Instance();
    return !Disposed && manager && manager->m_bInitialized;
}

void SteamManager::SteamAPIDebugTextHook(int32_t, const std::string& pchDebugText) {
    Log::Warning("{}", pchDebugText);
}

void SteamPlayersInGame::Describe(Type<SteamPlayersInGame>& type) {
    type.Field("Players", &SteamPlayersInGame::Players);
    type.Field("All", &SteamPlayersInGame::All);
}

}  // namespace vantrel
