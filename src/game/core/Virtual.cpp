/*
 * Gathers process-wide services behind mostly static methods: the event hub, the player's name,
 * network calls, the mode list, network time and a connectivity check. Most network methods pass
 * straight to VantrelNetwork, while Connect first starts the network and hands over the player's
 * name and friend id. OnAwake keeps one instance, applies stored settings and reads the time. The
 * hub, the ping request and its last outcome live outside the component, so they do not depend on
 * an instance existing.
 */
#include "game/core/Virtual.h"

#include <chrono>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Preferences.h"
#include "engine/content/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/AccountProcess.h"
#include "game/core/AppearanceDB.h"
#include "game/core/GamemodeDB.h"
#include "game/core/GlobalInGame.h"
#include "game/core/MonoExtensions.h"
#include "game/core/ObjectInPool.h"
#include "game/core/SaveController.h"
#include "game/core/ServiceSettings.h"
#include "game/network/SyncViewDatabase.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelNetworkBackground.h"
#include "platform/web/Daytime.h"
#include "platform/web/WebRequest.h"

namespace vantrel {

namespace {
std::unique_ptr<GlobalInGame>& Hub() {
    static std::unique_ptr<GlobalInGame> hub;
    return hub;
}
std::shared_ptr<web::WebRequest> pingRequest;
bool LastNetworkHas = false;

// Only a 204 counts: a page that answers 200, as a network's login page may, is taken as no
// connection.
bool PingSucceeded(const web::WebRequest& request) {
    return request.Result() == web::WebResult::Success && request.Status() == 204;
}

// Fractions of a millisecond are cut off: 2.5 gives 2,500 ms and 0.0005 gives 0.
std::chrono::milliseconds Millis(float seconds) {
    return std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
}

// The caller must make sure that at + 1 lies inside the text. "47" gives 47; a character that is
// not a digit gives -1, which no valid pair can produce.
int TwoDigits(std::string_view s, std::size_t at) {
    const char a = s[at], b = s[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
}
}  // namespace

void Virtual::Describe(Type<Virtual>& type) {
    type.Field("GooglePlayStoreURL", &Virtual::GooglePlayStoreURL);
    type.Field("Save", &Virtual::Save);
    type.Field("HasMain", &Virtual::HasMain);
    type.Field("MainGamemode", &Virtual::MainGamemode);
}

GlobalInGame& Virtual::GlobalInGameEvents() {
    if (!Hub()) Hub() = std::make_unique<GlobalInGame>();
    // Refreshed on every call, so the public pointer matches the hub from the first use on.
    globalInGameEvents = Hub().get();
    return *Hub();
}

bool Virtual::hasEvents() {
    return Hub() != nullptr;
}

namespace {
SaveData* Profile() {
    if (Virtual* v = Virtual::v.Get())
        if (SaveController* save = v->Save.Get()) return &save->Data;
    // Before the menu's service object exists, the live controller's record is the profile.
    return SaveData::Live();
}
}  // namespace

std::string Virtual::GetMyName() {
    SaveData* profile = Profile();
    if (!profile) return {};
    // The generated name is stored in the profile, so later calls return the same one. Without an
    // account provider it stays empty and the next call tries again.
    if (profile->Profile.PlayerName.empty()) profile->Profile.PlayerName = GenerateName();
    return profile->Profile.PlayerName;
}

// Without a profile the name is dropped silently.
void Virtual::SetMyName(const std::string& name) {
    if (SaveData* profile = Profile()) profile->Profile.PlayerName = name;
}

std::string Virtual::GenerateName() {
    AccountProcess* provider = AccountProcess::Current();
    return provider ? provider->PlayerName() : std::string();
}

void Virtual::Connect() {
    // The connections are made when the network starts; names given before that would reach only the
    // facade and not the first join, and the load balancer would then know no friend id to find.
    if (!VantrelNetworkBackground::Inited) VantrelNetworkBackground::Init();
    auto giveNames = [] {
        SaveData* profile = Profile();
        if (!profile) throw std::runtime_error("there is no profile to connect with");
        // The friend id is updated before it is read below, so the network gets the current one.
        profile->FriendsHander.UpdateFriendID();
        VantrelNetwork::SetPlayerName(GetMyName());
        VantrelNetwork::SetFriendID(profile->FriendsHander.MyFriendID);
    };
    try {
        giveNames();
    } catch (const std::exception& e) {
        // The first failure is only logged and the whole hand-over is repeated once; nothing
        // connects until it has succeeded.
        Log::Error("{}", e.what());
        giveNames();  // a second failure reaches the caller
    }
    const SyncViewDatabase* settings = VantrelNetwork::SyncViewDatabase();
    if (!settings) {
        Log::Error("Virtual: the network settings asset is missing");
        return;
    }
    VantrelNetwork::ConnectToLB(settings->ServerAddress, settings->ServerPort, settings->GameKey);
}

void Virtual::Disconnect(bool ConnectionLost) {
    // The flag is written before the room is left, and offline play leaves the stored value as it
    // was.
    if (!VantrelNetwork::OfflineMode()) MonoExtensions::SetBool("ConnectionLost", ConnectionLost);
    VantrelNetwork::LeaveRoom();
}

void Virtual::DisconnectNetwork() {
    VantrelNetwork::Disconnect();
}

SceneObject* Virtual::Instantiate(const std::string& Resource, Vector3 position, Quaternion rotation, int) {
    return VantrelNetwork::Instantiate(Resource, position, rotation);
}

SceneObject* Virtual::Instantiate(const std::string& Resource, Vector3 position, Quaternion rotation) {
    return VantrelNetwork::Instantiate(Resource, position, rotation);
}

SceneObject* Virtual::Instantiate(const SceneObject& go, Vector3 position, Quaternion rotation) {
    return VantrelNetwork::Instantiate(go.Name(), position, rotation);
}

SceneObject* Virtual::InstantiateGlobal(const std::string& Resource, Vector3 position, Quaternion rotation,
                                        const std::vector<uint8_t>& data) {
    // Bytes are converted to instantiation values only when there are some. The closing false
    // marks an ordinary object, where InstantiateSceneObject passes true.
    if (data.empty()) return VantrelNetwork::Instantiate(Resource, position, rotation);
    return VantrelNetwork::Instantiate(Resource, position, rotation, MonoExtensions::convertArray(data),
                                       false);
}

SceneObject* Virtual::InstantiateSceneObject(const std::string& Resource, Vector3 position,
                                             Quaternion rotation, int, std::vector<Value> o) {
    return VantrelNetwork::Instantiate(Resource, position, rotation, std::move(o), true);
}

// Null is ignored. Outside a room the runtime removes the object locally, so callers need not
// check which case applies.
void Virtual::Destroy(SceneObject* obj) {
    if (!obj) return;
    if (VantrelNetwork::InRoom())
        VantrelNetwork::Destroy(obj);
    else
        Runtime::Get().Destroy(*obj);
}

void Virtual::Destroy(VantrelSyncView* view) {
    VantrelNetwork::Destroy(view);
}

void Virtual::RemoveRPCs(VantrelSyncView& view) {
    VantrelNetwork::RemoveRPCs(view);
}

void Virtual::DestroyAll() {
    VantrelNetwork::ClearOldSceneBuffer();
}

void Virtual::SetMessageSending(bool enabled) {
    VantrelNetworkBackground::SetMessageFlow(enabled);
}

double Virtual::GetServerTime() {
    return VantrelNetwork::GetTime();
}

bool Virtual::isServer() {
    return VantrelNetwork::IsMasterClient();
}
// True in any joined room, whether or not this client is the master; isServer tells that.
bool Virtual::onServer() {
    return VantrelNetwork::InRoom();
}
bool Virtual::ConnectedToLB() {
    return VantrelNetwork::IsConnectedToLB();
}
bool Virtual::ConnectedToNetwork() {
    return VantrelNetwork::IsConnected();
}
bool Virtual::NetworkReady() {
    return VantrelNetwork::IsConnectedAndReady();
}
bool Virtual::offlineMode() {
    return VantrelNetwork::OfflineMode();
}
int Virtual::PlayerListCount() {
    return VantrelNetwork::InRoom() ? VantrelNetwork::CountOfPlayersInRoom() : 0;
}

const std::vector<GamemodeDB*>& Virtual::Gamemodes() {
    static std::vector<GamemodeDB*> gamemodes;
    static bool GamemodesLoaded = false;
    // The flag is set only once the list has been found, so a call made too early returns an empty
    // vector and a later one tries again.
    if (!GamemodesLoaded)
        if (GamemodesDB* list = ObjectInPool::GetGamemodesDB()) {
            // Order is kept and no entry is skipped, because a GamemodeID is an index into this
            // vector.
            for (const Ref<GamemodeDB>& mode : list->AllGamemodes) gamemodes.push_back(mode.Get());
            GamemodesLoaded = true;
        }
    return gamemodes;
}

AppearanceDB* Virtual::GetAppearanceDB(AppearanceType type) {
    // The resource path is the catalogue folder, the kind's name and "_DB", so renaming a kind or
    // its asset alone breaks the look-up.
    return Resources::Load<AppearanceDB>(std::string(ObjectInPool::CatalogueFolder) + NameOf(type) + "_DB");
}

// Deserialize calls this before parsing, so empty input gets its own error instead of the JSON
// reader's.
void Virtual::RefuseEmpty(std::size_t size) {
    if (size != 0) return;
    Log::Error("Zero data deserialization");
    throw std::runtime_error("Json zero data deserialization");
}

void Virtual::OnAwake() {
    // With no stored volume the current one serves as the default and so stays as it is.
    AudioListener::SetVolume(Preferences::GetFloat("AudioVolume", AudioListener::Volume()));
    // A later copy still applies the stored frame rate before it goes.
    int maxFps = Preferences::GetInt("MaxFPS", 130);
    // A stored 0 is replaced by 130 and written back, so the next start reads a usable limit.
    if (maxFps == 0) {
        maxFps = 130;
        Preferences::SetInt("MaxFPS", 130);
    }
    Time::SetTargetFrameRate(maxFps);
    // The check comes before v is assigned, so a second copy goes with its whole object and the
    // first stays the shared instance.
    if (v && v.Get() != this) {
        Runtime::Get().Destroy(Owner());
        return;
    }
    v = this;
    GlobalInGameEvents();
    Time::SetFixedDeltaTime(StandardFixedTimeStep);
    Runtime::Get().KeepAcrossScenes(Owner());
    // The sources are asked in turn and the result is awaited here, so creation lasts as long as
    // they take to answer or time out.
    StartTime = GetNistTime();
}

std::optional<DateTime> Virtual::ParseDaytime(std::string_view reply) {
    // 24 is the start index 7 plus the 17 characters read, so the substr and the fixed indexes
    // below stay in range.
    if (reply.size() < 24) return std::nullopt;
    const std::string_view t = reply.substr(7, 17);
    if (t[2] != '-' || t[5] != '-' || t[8] != ' ' || t[11] != ':' || t[14] != ':') return std::nullopt;
    // In "24-03-05 17:08:09" the pairs start at 0, 3, 6, 9, 12 and 15, giving 2024, March 5,
    // 17:08:09.
    const int yy = TwoDigits(t, 0), month = TwoDigits(t, 3), day = TwoDigits(t, 6);
    const int hour = TwoDigits(t, 9), minute = TwoDigits(t, 12), second = TwoDigits(t, 15);
    if (yy < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
    // Two-digit years up to 49 are this century's, the rest the last one's.
    const int year = yy <= 49 ? 2000 + yy : 1900 + yy;
    // Digits in the right places need not form a date: "24-13-05" passes the checks above. A range
    // error from the constructor becomes an empty result, so the caller moves on to its next
    // source.
    try {
        return DateTime(year, month, day, hour, minute, second);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

DateTime Virtual::GetNistTime() {
    const ServiceSettings& settings = ServiceSettings::Get();
    const auto limit = Millis(settings.TimeSourceLimit);
    // A missing reply and an unreadable one are treated alike: both fall through to the date
    // servers.
    if (auto reply =
            web::ReadDaytime(settings.DaytimeHost, static_cast<uint16_t>(settings.DaytimePort), limit))
        if (auto time = ParseDaytime(*reply)) return *time;
    web::Limits limits;
    limits.timeout = limit;
    limits.connectTimeout = limit;
    // 1 << 20 is 1,048,576 bytes.
    limits.maxBytes = 1 << 20;
    for (const std::string& server : {settings.DateServer1, settings.DateServer2}) {
        if (server.empty()) continue;
        const web::Response response = web::Get(server, limits);
        // Only a connection error skips the server. Another result is still searched for its Date
        // header, whatever its status, because the body is not used.
        if (response.result == web::WebResult::ConnectionError) continue;
        if (auto date = response.Header("date"))
            if (auto time = DateTime::ParseRfc1123(*date)) return *time;
    }
    // A default DateTime tells callers that no source gave a time.
    return DateTime();
}

void Virtual::StartPing(bool) {
    // A finished check's outcome is saved before its request is replaced below. A check still
    // running is replaced without its result being read.
    if (pingRequest && pingRequest->IsDone()) LastNetworkHas = PingSucceeded(*pingRequest);
    const ServiceSettings& settings = ServiceSettings::Get();
    web::Limits limits;
    limits.timeout = Millis(settings.CheckPageLimit);
    // Connecting and the whole request share one limit, so a slow connection uses up the time for
    // the reply.
    limits.connectTimeout = limits.timeout;
    limits.maxBytes = 64 << 10;
    pingRequest = web::WebRequest::Start(settings.CheckPageURL, limits);
}

// True also when no check was started, so a caller waiting on it does not hang; PingInProgress is
// its opposite.
bool Virtual::PingIsDone() {
    return !pingRequest || pingRequest->IsDone();
}

bool Virtual::PingInProgress() {
    return pingRequest && !pingRequest->IsDone();
}

bool Virtual::ThereIsNetwork(bool startNewPing) {
    if (startNewPing) StartPing(true);
    if (!pingRequest) return false;
    // While a new check runs, the last recorded success still counts, which avoids a false "no
    // network" in between. That success holds until a later StartPing records a failed check.
    return LastNetworkHas || (pingRequest->IsDone() && PingSucceeded(*pingRequest));
}

// Both parts go together; a remembered success would otherwise answer for the next check before it
// finished.
void Virtual::ResetPing() {
    pingRequest.reset();
    LastNetworkHas = false;
}

}  // namespace vantrel
