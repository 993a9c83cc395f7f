/*
 * Lets the players of a session ask for a new map, vote on a random draw and move to the winner
 * together. Requests and votes travel as RPCs that each receiving client applies to its own lists,
 * while the client that runs StartMapChange draws the maps, counts down and tallies. The winner's
 * index is written to the room data before it is announced, and after a pause the master reads it
 * back and sends a LevelChange message. Receiving that message starts the actual loading. The
 * widgets at the end turn clicks into votes and show the voters' pictures from the same lists.
 */
#include "game/session/MapChanger.h"

#include <algorithm>
#include <charconv>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalInGame.h"
#include "game/core/SpriteDatabase.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/hud/CurrentMenu.h"
#include "game/hud/Playerlist.h"
#include "game/hud/chat/ChatControl.h"
#include "game/menu/loading/SceneLoadingManager.h"
#include "game/network/RoomHandler.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"
#include "game/player/SpectratorCamera.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/SessionRoom.h"

namespace vantrel {

namespace {
std::string Said(const Ref<Translator>& text, const char* fallback) {
    return text ? text->LastText() : std::string(fallback);
}
}  // namespace

// Option slots --------------------------------------------------------------------------------------

const std::vector<RecordMember<VoteObject>>& VoteObject::Members() {
    static const std::vector<RecordMember<VoteObject>> members = {
        Member("MainObject", &VoteObject::MainObject),
        Member("Victory", &VoteObject::Victory),
        Member("Controller", &VoteObject::Controller),
    };
    return members;
}

// Counting also prunes: ids that are no longer in the room are erased first. With ids 4, 7 and 9
// and player 7 gone, the list becomes 4 and 9 and the result is 2. The size equals the number of
// voters because SyncVote admits an id only once.
int32_t VoteObject::howMuchVote() {
    std::erase_if(PlayerIds, [](uint64_t id) { return !MainModeLoad::ArePlayerOnServer(id); });
    return static_cast<int32_t>(PlayerIds.size());
}

void VoteObject::UpdateVote() {
    const int32_t count = howMuchVote();
    if (VoteMapController* c = Controller.Get())
        if (Label* text = c->VoteText.Get()) text->SetText(std::to_string(count));
}

void VoteObject::SetData(const GamemodeMapDB& map) {
    Map = map;
    if (VoteMapController* c = Controller.Get()) {
        if (Label* name = c->MapName.Get()) name->SetText(Map.ShowName());
        if (Panel* icon = c->Icon.Get()) icon->SetTexture(Map.Icon1x2());
    }
    UpdateVote();
}

// The vote ------------------------------------------------------------------------------------------

void MapChanger::Describe(Type<MapChanger>& type) {
    type.Base<GameMode_Base>();
    type.Field("All", &MapChanger::All);
    type.Field("Votes", &MapChanger::Votes);
    type.Field("LastTime", &MapChanger::LastTime);
    type.Field("LastTimeFill", &MapChanger::LastTimeFill);
    type.Field("YouVoted", &MapChanger::YouVoted);
    type.Field("PlayerVoted", &MapChanger::PlayerVoted);
    type.Field("YouAlreadyVoted", &MapChanger::YouAlreadyVoted);
    type.Field("MapWillChangedInNextRound", &MapChanger::MapWillChangedInNextRound);
    type.Field("Info_RTVCommand", &MapChanger::Info_RTVCommand);
    type.Field("Source", &MapChanger::Source);
    type.Field("Beep", &MapChanger::Beep);
    type.State("HasMyVote", &MapChanger::HasMyVote);
    type.State("MapsToChange", &MapChanger::MapsToChange);
    type.State("thisPlayerVoted", &MapChanger::thisPlayerVoted);
    type.State("PlayersVoted", &MapChanger::PlayersVoted);
    type.State("VictoryMap", &MapChanger::VictoryMap);
    type.State("MapChangeInProgress", &MapChanger::mapChangeInProgress_);
    type.Rpc<&MapChanger::SyncPlayerRTVVote>("SyncPlayerRTVVote");
    type.Rpc<&MapChanger::SyncMapWillChanged>("SyncMapWillChanged");
    type.Rpc<&MapChanger::SyncMapChangeStart>("SyncMapChangeStart");
    // Registered under the same name as the list form above, so a call that carries a single map
    // string is accepted as well and wrapped into a list.
    type.Rpc<&MapChanger::SyncMapChangeStartOne>("SyncMapChangeStart");
    type.Rpc<&MapChanger::SyncVote>("SyncVote");
    type.Rpc<&MapChanger::SyncChangeTime>("SyncChangeTime");
    type.Rpc<&MapChanger::SyncShow>("SyncShow");
    type.Action("RockTheVote", &MapChanger::RockTheVote);
    type.Action("StartMapChange", &MapChanger::StartMapChange);
}

// Master here means owning the synced view, and a true result also proves that VView is set, which
// SyncPlayerRTVVote relies on when it sends without another check.
bool MapChanger::IsMaster() {
    return VView && VView->IsMine();
}

void MapChanger::AwakeMe() {
    VantrelNetwork::OnCustomDataReaded.Add(this, &MapChanger::OnCustomDataReaded);
    instance = this;
    Virtual::GlobalInGameEvents().Changer = this;
    if (SceneObject* panel = All.Get()) panel->SetActive(false);
}

void MapChanger::StartMe() {
    // The loader's CheckAllSystems looks at this flag; left false, it would keep WaitBeforeStart
    // polling and SyncReady unsent.
    ReadyToStart = true;
    if (Virtual* v = Virtual::instance())
        if (ChatControl* chat = v->Chat())
            chat->RegisterCommand("/rtv", Info_RTVCommand.Get(), this, &MapChanger::RTVCommandReaded);
}

void MapChanger::OnDestroy() {
    VantrelNetwork::OnCustomDataReaded.RemoveAll(this);
    if (instance.Get() == this) instance.Reset();
}

void MapChanger::RTVCommandReaded(const std::string& command, const std::string&) {
    if (command != "rtv") return;
    RockTheVote();
}

void MapChanger::RockTheVote() {
    if (thisPlayerVoted) {
        SessionRoom::SystemLine(Said(YouAlreadyVoted, "You have already asked for a new map"));
        return;
    }
    // The flag below is set only after sending, so a request that could not go out can be made
    // again.
    if (!VView) return;
    VView->RPC<&MapChanger::SyncPlayerRTVVote>(TypeRegistry::Of<MapChanger>(), RpcTarget::AllBuffered,
                                               VantrelNetwork::PlayerID());
    thisPlayerVoted = true;
}

int32_t MapChanger::LiveRequests() const {
    int32_t n = 0;
    for (uint64_t id : PlayersVoted)
        if (MainModeLoad::ArePlayerOnServer(id)) ++n;
    return n;
}

void MapChanger::SyncPlayerRTVVote(uint64_t playerID) {
    // One request per id; the count only takes those still in the room.
    if (std::find(PlayersVoted.begin(), PlayersVoted.end(), playerID) == PlayersVoted.end())
        PlayersVoted.push_back(playerID);
    if (IsMaster() && EnoughRequests(LiveRequests(), VantrelNetwork::CountOfPlayersInRoom())) {
        if (Gamemode_Main* mode = Gamemode_Main::Current()) {
            // Zero rounds left is also the state that ReadyToChangeMasterClient tests, so a master
            // change after this point still leads to a vote.
            mode->SetRoundsBeforeChangeMap(0);
            // An open vote is not drawn again.
            if (mode->MapChangeType == MapChangeType::Immediately && !mapChangeInProgress_) StartMapChange();
        }
        VView->RPC<&MapChanger::SyncMapWillChanged>(TypeRegistry::Of<MapChanger>(), RpcTarget::All);
        return;
    }
    MainModeLoad* loader = MainModeLoad::Instance();
    if (PlayerOnServer_Main* voter = loader ? loader->GetPlayerByOwnerID(playerID) : nullptr)
        SessionRoom::SystemLine(voter->Name() + " " + Said(PlayerVoted, "wants a new map"));
}

void MapChanger::SyncMapWillChanged() {
    SessionRoom::SystemLine(Said(MapWillChangedInNextRound, "The map will change"));
}

void MapChanger::StartMapChange() {
    // A map tried out from the level editor goes back there instead of to a vote.
    if (SceneLoadingManager::CurrentTarget == SceneTarget::SceneFromFolder)
        if (CurrentMenu* menu = CurrentMenu::instance.Get(); menu && menu->DisconnectToLevelEditorAllowed) {
            menu->OpenMainMenu();
            return;
        }
    Log::Info("Start map change!");
    if (MainModeLoad* loader = MainModeLoad::Instance())
        for (PlayerOnServer_Main* p : loader->Players())
            if (p->PlayerAlive()) p->DestroyPlayer();
    std::vector<std::string> texts;
    for (GamemodeMapDB& map : FindRandomMaps()) texts.push_back(map.Serialize());
    if (VView)
        VView->RPC<&MapChanger::SyncMapChangeStart>(TypeRegistry::Of<MapChanger>(), RpcTarget::AllBuffered,
                                                    std::move(texts));
    RestartRoutine(&MapChanger::WaitSelectTime);
}

std::vector<GamemodeMapDB> MapChanger::FindRandomMaps() {
    GamemodeDB* mode = SessionRoom::Gamemode();
    std::vector<GamemodeMapDB> maps = mode ? mode->Maps : std::vector<GamemodeMapDB>{};
    // Random maps are removed until MaxOptions remain, so the survivors keep their original order.
    // A shorter list is returned whole, and without a mode the result is empty. The drawn number
    // is used as an index, so it has to stay below the size.
    while (maps.size() > MaxOptions)
        maps.erase(maps.begin() + Random::Range(0, static_cast<int32_t>(maps.size())));
    return maps;
}

void MapChanger::SyncMapChangeStartOne(std::string map) {
    SyncMapChangeStart({std::move(map)});
}

void MapChanger::SyncMapChangeStart(std::vector<std::string> maps) {
    if (CurrentMenu* menu = CurrentMenu::instance.Get())
        if (menu->isShop()) menu->OpenGame();
    mapChangeInProgress_ = true;
    if (SpectratorCamera* spectator = SpectratorCamera::instance.Get()) spectator->ShowSpectratorCamera();
    RestartRoutine(&MapChanger::Lockmouse);
    if (SceneObject* panel = All.Get()) panel->SetActive(true);
    SelectMapList.clear();
    for (const std::string& text : maps) {
        try {
            SelectMapList.push_back(GamemodeMapDB::Deserialize(text));
        } catch (const std::exception& e) {
            Log::Write(Log::Level::Error, std::string("MapChanger: bad map record ignored: ") + e.what());
        }
    }
    // Limited by both lists, so an index below MapsToChange is valid in SelectMapList and in
    // Votes: 5 maps with 3 slots give 3.
    MapsToChange = static_cast<int32_t>(std::min<std::size_t>(SelectMapList.size(), Votes.size()));
    // A new vote starts clean: no earlier voter counts for a new draw of maps.
    HasMyVote = false;
    for (std::size_t i = 0; i < Votes.size(); ++i) {
        VoteObject& slot = Votes[i];
        slot.PlayerIds.clear();
        if (VoteMapController* c = slot.Controller.Get()) {
            // The widget's own flag has to be cleared along with HasMyVote, since Vote decides
            // from the two together.
            c->myVoted = false;
            c->SetHighlight(false);
        }
        SceneObject* object = slot.MainObject.Get();
        if (static_cast<int32_t>(i) < MapsToChange) {
            if (object && !object->ActiveSelf()) object->SetActive(true);
            // The shown options sit side by side around the middle, however many there are.
            if (RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr) {
                // With a width of 200 the step is 212. Three options land at -212, 0 and 212, two
                // at -106 and 106, so the row stays centred. Only x changes.
                const float step = rect->SizeDelta().x + 12;
                const float x = (static_cast<float>(i) - static_cast<float>(MapsToChange - 1) / 2) * step;
                rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
            }
            // Tally counts a slot as empty only if it is enabled, so hidden slots must be switched
            // off below.
            slot.Enabled = true;
            slot.SetData(SelectMapList[i]);
        } else {
            if (object && object->ActiveSelf()) object->SetActive(false);
            slot.Enabled = false;
        }
        if (SceneObject* blink = slot.Victory.Get()) blink->SetActive(false);
    }
}

void MapChanger::ChangeMyVote(int32_t mapID, int32_t howMuch) {
    PlayerOnServer_Main* mine = PlayerOnServer_Main::MyPlayer();
    if (!mine || !VView) {
        Log::Error("Cant vote player is null ");
        return;
    }
    VView->RPC<&MapChanger::SyncVote>(TypeRegistry::Of<MapChanger>(), RpcTarget::AllBuffered, mapID, howMuch,
                                      VantrelNetwork::PlayerID());
    // Flipped, not derived from howMuch. Callers therefore must send +1 only while the flag is
    // false and -1 only while it is true, which Vote takes care of.
    HasMyVote = !HasMyVote;
}

void MapChanger::SyncVote(int32_t option, int32_t howMuch, uint64_t voter) {
    Log::Debug("Setting vote for {} {} {}", option, voter, howMuch);
    // The option arrives over the network and is checked before the cast to an unsigned index,
    // where a negative value would turn huge.
    if (option < 0 || option >= MapsToChange || option >= static_cast<int32_t>(Votes.size())) {
        Log::Error("MapChanger: vote for option {} ignored", option);
        return;
    }
    VoteObject& slot = Votes[static_cast<std::size_t>(option)];
    if (howMuch > 0) {
        // One vote per voter over all options.
        for (const VoteObject& other : Votes)
            if (std::find(other.PlayerIds.begin(), other.PlayerIds.end(), voter) != other.PlayerIds.end())
                return;
        slot.PlayerIds.push_back(voter);
    } else {
        auto it = std::find(slot.PlayerIds.begin(), slot.PlayerIds.end(), voter);
        if (it != slot.PlayerIds.end()) slot.PlayerIds.erase(it);
    }
    slot.UpdateVote();
}

void MapChanger::SyncChangeTime(std::string seconds) {
    int32_t value = 0;
    // The whole text must be a number. For "12s" parsing stops at the s, so value falls back to 0
    // and the bar empties, while the label still shows the text as received.
    const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
    if (error != std::errc() || end != seconds.data() + seconds.size()) value = 0;
    if (Panel* fill = LastTimeFill.Get()) fill->SetFillAmount(static_cast<float>(value) / VoteSeconds);
    if (Label* text = LastTime.Get()) text->SetText(seconds);
}

// Picks the option with the most votes. counts and enabled run parallel to the slots, shown is the
// number of options on screen, and randomOption decides if nobody voted.
int32_t MapChanger::Tally(const std::vector<int32_t>& counts, const std::vector<bool>& enabled, int32_t shown,
                          int32_t randomOption) {
    int32_t empty = 0;
    for (std::size_t i = 0; i < counts.size() && i < enabled.size(); ++i)
        if (counts[i] == 0 && enabled[i]) ++empty;
    // When every shown option is empty, the random one wins. With no option shown and no slot
    // enabled, 0 equals 0 and that case ends here too.
    if (empty == shown) return randomOption;
    int32_t best = 0;
    for (int32_t i = 0; i < shown && i < static_cast<int32_t>(counts.size()); ++i)
        best = std::max(best, counts[static_cast<std::size_t>(i)]);
    // Later matches overwrite earlier ones, so a tie goes to the highest index: counts 0, 2, 2
    // give one empty slot, a best of 2 and option 2 as winner.
    int32_t winner = randomOption;
    for (int32_t i = 0; i < shown && i < static_cast<int32_t>(counts.size()); ++i)
        if (counts[static_cast<std::size_t>(i)] == best) winner = i;
    return winner;
}

Routine MapChanger::WaitSelectTime() {
    const TypeInfo& self = TypeRegistry::Of<MapChanger>();
    for (int32_t value = VoteSeconds; value >= 1; --value) {
        const std::string text = std::to_string(value);
        // Other clients get each tick by RPC and this one by a direct call. The ticks are not
        // buffered; only the final 0 is, so outdated seconds do not pile up in the buffer.
        VView->RPC<&MapChanger::SyncChangeTime>(self, RpcTarget::Other, text);
        SyncChangeTime(text);
        co_await Seconds(1);
    }
    SyncChangeTime("0");
    VView->RPC<&MapChanger::SyncChangeTime>(self, RpcTarget::OtherBuffered, std::string("0"));
    std::vector<int32_t> counts;
    std::vector<bool> enabled;
    for (VoteObject& slot : Votes) {
        counts.push_back(slot.howMuchVote());
        enabled.push_back(slot.Enabled);
    }
    // The max keeps the random range from being empty when no map is shown. The result is then no
    // valid index into the empty SelectMapList, so the room data stays untouched.
    const int32_t winner = Tally(counts, enabled, MapsToChange, Random::Range(0, std::max(MapsToChange, 1)));
    if (winner >= 0 && winner < static_cast<int32_t>(SelectMapList.size())) {
        std::string info;
        const int32_t index =
            FindLocalMapID(SelectMapList[static_cast<std::size_t>(winner)].GlobalName, info);
        std::vector<KeyValueSetting> data;
        // Starts from the full set of room settings, so that the set handed back still holds the
        // others, such as the gamemode entry that DoChangeMap requires.
        if (const auto room = VantrelNetwork::CurrentRoom()) data = room->Data();
        auto it =
            std::find_if(data.begin(), data.end(), [](const KeyValueSetting& s) { return s.Key == "map"; });
        if (it != data.end())
            it->Value = std::to_string(index);
        else
            data.push_back({"map", std::to_string(index)});
        VantrelNetworkBackground::SetRoomData(std::move(data));
    }
    // Sent after the room data is set, because the master's DoChangeMap takes the map from there
    // and not from the winner passed here.
    VView->RPC<&MapChanger::SyncShow>(self, RpcTarget::AllBuffered, winner);
}

void MapChanger::SyncShow(int32_t option) {
    RestartRoutine(&MapChanger::UpdateVictory, option);
    // Each receiving client blinks the winner, but the master alone schedules the change, which
    // leaves three seconds to see the result.
    if (IsMaster()) CallAfter(3, &MapChanger::DoChangeMap);
}

Routine MapChanger::UpdateVictory(int32_t id) {
    VictoryMap = id;
    if (id < 0 || id >= static_cast<int32_t>(Votes.size())) co_return;
    bool on = true;
    // Toggles every 0.2 seconds and beeps on the lit phases, so about every 0.4 seconds. Nothing
    // inside ends the loop, so SyncShow restarts the routine instead of starting another beside
    // it.
    while (true) {
        if (SceneObject* blink = Votes[static_cast<std::size_t>(id)].Victory.Get()) blink->SetActive(on);
        if (on)
            if (AudioSource* source = Source.Get()) source->PlayOneShot(Beep.Get());
        on = !on;
        co_await Seconds(0.2);
    }
}

Routine MapChanger::Lockmouse() {
    // The panel holds look and play input until the scene ends.
    while (true) {
        if (CurrentMenu* menu = CurrentMenu::instance.Get()) {
            menu->LockMouse(1);
            menu->LockInput();
        }
        co_await EndOfFrame();
    }
}

std::string MapChanger::FindLocalMapName(const std::string& GlobalName) {
    GamemodeMapDB* map = FindLocalMap(GlobalName);
    return map ? map->ShowName() : std::string();
}

GamemodeMapDB* MapChanger::FindLocalMap(const std::string& GlobalName) {
    if (GamemodeDB* mode = SessionRoom::Gamemode())
        if (GamemodeMapDB* map = mode->FindMap(GlobalName)) return map;
    Log::Error("Wrong map name");
    return nullptr;
}

int32_t MapChanger::FindLocalMapID(const std::string& GlobalName, std::string& FileInfo) {
    FileInfo.clear();
    GamemodeDB* mode = SessionRoom::Gamemode();
    const int32_t id = mode ? mode->FindMapID(GlobalName) : -1;
    if (id < 0) Log::Error("Wrong map name");
    return id;
}

int32_t MapChanger::getGamemodeID() {
    return SessionRoom::Int("gamemode");
}
int32_t MapChanger::getMapID() {
    return SessionRoom::Int("map");
}

void MapChanger::DoChangeMap() {
    const auto room = VantrelNetwork::CurrentRoom();
    // Both entries are checked for presence before the ids are read through SessionRoom, so a
    // missing one ends in a disconnect and no LevelChange message is sent.
    KeyValueSetting mode, map;
    if (!room || !room->HasData("gamemode", mode)) {
        Log::Error("Not found gamemode info in room Data!");
        VantrelNetwork::Disconnect();
        return;
    }
    if (!room->HasData("map", map)) {
        Log::Error("Not found map info in room Data!");
        VantrelNetwork::Disconnect();
        return;
    }
    const int32_t modeId = getGamemodeID(), mapId = getMapID();
    // The id moves up by one per map change, from 4 to 5 for instance, and is set here before it
    // is sent so that sender and receivers agree on the new scene.
    const uint32_t scene = VantrelNetworkBackground::SceneID() + 1;
    VantrelNetworkBackground::UpdateSceneID(scene, true);
    DataWriter writer;
    // The order and widths have to match the reads in OnCustomDataReaded: scene, mode, map, four
    // bytes each.
    writer.PutUInt(scene);
    writer.PutInt(modeId);
    writer.PutInt(mapId);
    // The master does not load the map here; the message is addressed to it as well and takes it
    // through OnCustomDataReaded like the other clients.
    VantrelNetwork::SendCustomData("LevelChange", writer.Data(), RpcTarget::AllBuffered, true);
}

void MapChanger::LeaveForMenu(const std::string& why) {
    Log::Write(Log::Level::Error, "MapChanger: " + why + "; leaving for the menu");
    SessionRoom::LeaveForMenu();
}

void MapChanger::OnCustomDataReaded(const std::string& Key, uint64_t FromPlayer,
                                    const std::vector<uint8_t>& Data) {
    // Other keys are not handled here, and a level change is obeyed only if it comes from the
    // current master.
    if (Key != "LevelChange" || FromPlayer != VantrelNetwork::MasterClient().PlayerID) return;
    try {
        // Three values of four bytes make 12. Throwing here shares the exit below with errors
        // raised by the reader.
        if (Data.size() < 12) throw std::runtime_error("short message");
        DataReader reader{std::span<const uint8_t>(Data)};
        const uint32_t scene = reader.GetUInt();
        VantrelNetworkBackground::UpdateSceneID(scene, SessionRoom::IsMasterClient());
        const int32_t modeId = reader.GetInt();
        const int32_t mapId = reader.GetInt();
        // Paused before loading begins; the new scene's MainModeLoad turns traffic on again in
        // AwakeMe, so messages meant for its objects do not arrive ahead of them.
        SessionRoom::SetMessageSending(false);
        if (!DoLoading(modeId, mapId)) LeaveForMenu("map " + std::to_string(mapId) + " cannot be loaded");
    } catch (const std::exception& e) {
        LeaveForMenu(std::string("bad LevelChange: ") + e.what());
    }
}

bool MapChanger::DoLoading(int32_t Gamemode, int32_t Map) {
    Log::Debug("Loading ");
    if (Map == 1000) {
        Log::Error("User maps not implemented");
        return false;
    }
    GamemodeDB* mode = SessionRoom::Gamemode(Gamemode);
    // Refuses an index outside the local map list, including the -1 that FindLocalMapID gives for
    // an unknown name. The caller then leaves for the menu.
    if (!mode || Map < 0 || Map >= static_cast<int32_t>(mode->Maps.size())) return false;
    const std::string& scene = mode->Maps[static_cast<std::size_t>(Map)].GlobalName;
    if (Content::SceneKey(scene).empty()) return false;  // a map the game has no scene for
    SceneLoadingManager::LoadLocalScene(scene, scene);
    return true;
}

void MapChanger::PlayerDisconnected() {
    if (MainModeLoad* loader = MainModeLoad::Instance()) loader->CheckPlayers();
    // UpdateVote recounts and so removes ids that have left the room: a slot with two voters, one
    // of them gone, goes to 1. Empty slots need no recount.
    for (VoteObject& slot : Votes)
        if (!slot.PlayerIds.empty()) slot.UpdateVote();
}

void MapChanger::ReadyToChangeMasterClient(uint64_t) {
    Gamemode_Main* mode = Gamemode_Main::Current();
    // The countdown is a routine on the old master and is not carried over, so the new one opens a
    // fresh vote, which clears the earlier votes through SyncMapChangeStart.
    if (mode && mode->roundsBeforeChangeMap() <= 0) StartMapChange();
}

// Option widgets ------------------------------------------------------------------------------------

void VoteMapController::Describe(Type<VoteMapController>& type) {
    type.Field("myID", &VoteMapController::myID);
    type.Field("Changer", &VoteMapController::Changer);
    type.Field("MyOverdraw", &VoteMapController::MyOverdraw);
    type.Field("VoteText", &VoteMapController::VoteText);
    type.Field("MapName", &VoteMapController::MapName);
    type.Field("Icon", &VoteMapController::Icon);
    type.State("myVoted", &VoteMapController::myVoted);
    type.Action("Vote", &VoteMapController::Vote);
}

void VoteMapController::OnAwake() {
    SetHighlight(false);
}

void VoteMapController::SetHighlight(bool on) {
    if (SceneObject* overdraw = MyOverdraw.Get()) overdraw->SetActive(on);
}

void VoteMapController::Vote() {
    MapChanger* changer = Changer ? Changer.Get() : MapChanger::Instance();
    if (!changer) return;
    PlayerOnServer_Main* mine = PlayerOnServer_Main::MyPlayer();
    // There are three cases: no vote yet casts one, a vote on this option is withdrawn, and a vote
    // on another option changes nothing but this highlight. Moving a vote therefore takes two
    // clicks, first on the old option and then on the new.
    if (!changer->HasMyVote) {
        changer->ChangeMyVote(myID, +1);
        // The flags and the highlight follow only a vote that was sent.
        if (mine && changer->HasMyVote) {
            myVoted = true;
            SetHighlight(true);
        }
    } else if (myVoted) {
        changer->ChangeMyVote(myID, -1);
        if (mine && !changer->HasMyVote) {
            myVoted = false;
            SetHighlight(false);
        }
    } else {
        SetHighlight(false);
    }
}

void AvatarVoteController::Describe(Type<AvatarVoteController>& type) {
    type.Field("Preset", &AvatarVoteController::Preset);
    type.Field("Parrent", &AvatarVoteController::Parrent);
    type.Field("Changer", &AvatarVoteController::Changer);
    type.Field("myID", &AvatarVoteController::myID);
    type.State("Pool", &AvatarVoteController::Pool);
}

void AvatarVoteController::OnUpdate() {
    MapChanger* changer = Changer ? Changer.Get() : MapChanger::Instance();
    if (!changer || myID < 0 || myID >= static_cast<int32_t>(changer->Votes.size()) || !Preset) return;
    const std::vector<uint64_t>& ids = changer->Votes[static_cast<std::size_t>(myID)].PlayerIds;
    const std::size_t n = ids.size();
    if (Pool.size() < n) {
        // Grows with two spares: 3 entries and 5 voters create 4 more, making 7, so the next two
        // voters need no new objects. The pool does not shrink; surplus entries are hidden.
        const std::size_t grow = n - Pool.size() + 2;
        for (std::size_t k = 0; k < grow; ++k) {
            SceneObject& entry = Runtime::Get().Instantiate(*Preset, Parrent.Get());
            entry.GetTransform().SetLocalPosition({});
            entry.GetTransform().SetLocalRotation({});
            entry.GetTransform().SetLocalScale({1, 1, 1});
            // Preset has to contain a MapChangeAvatar, because only entries that have one join the
            // pool, and the size check above counts those.
            if (MapChangeAvatar* avatar = entry.GetComponentInChildren<MapChangeAvatar>(true))
                Pool.emplace_back(avatar);
        }
    }
    MainModeLoad* loader = MainModeLoad::Instance();
    for (std::size_t k = 0; k < Pool.size(); ++k) {
        MapChangeAvatar* entry = Pool[k].Get();
        if (!entry) continue;
        if (k >= n) {
            entry->Set(false);
            continue;
        }
        try {
            // A counted voter may have no registered player object, or one without a picture; both
            // get the default avatar if the database is there.
            PlayerOnServer_Main* voter = loader ? loader->GetPlayerByOwnerID(ids[k]) : nullptr;
            SpriteDatabase* database = SpriteDatabase::instance.Get();
            std::shared_ptr<Texture> picture = voter ? voter->Avatar() : nullptr;
            if (!picture && database) picture = database->DefaultAvatar;
            entry->Set(picture);
        } catch (const std::exception& e) {
            Log::Write(Log::Level::Error, std::string("AvatarVoteController: ") + e.what());
            entry->Set(false);
        }
    }
}

}  // namespace vantrel
