#pragma once
// Scene tests of the session: a room whose local player is the master, the mode loader, a mode object
// and per-player objects with registered views, and frames stepped by game seconds.
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/core/CustomBehaviour.h"
#include "game/network/NetworkFixture.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/RegisterTypes.h"
#include "game/session/modes/Gamemode_FFA.h"

namespace vantrel::test {

class SessionTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        session::RegisterTypes(TypeRegistry::Get());
        UseTables();
        CustomBehaviour::SceneAwaked = true;
    }
    void TearDown() override {
        NetworkTest::TearDown();
        CustomBehaviour::SceneAwaked = false;
    }
    /// A room of named players; the first is the master and `local` is this client.
    void Room(std::vector<std::pair<uint64_t, std::string>> players, uint64_t local) {
        std::vector<PlayerData> list;
        for (auto& [id, name] : players) list.push_back({id, name, "F" + std::to_string(id)});
        VantrelNetworkBackground::SetCurrentRoom(
            std::make_shared<const RoomHandler>(RoomData{}, list.front(), list));
        VantrelNetworkBackground::UpdateViewPool({true, true, 0, 1, 1000}, {true, false, 1, 1000, 2000});
        server->playerID = local;
    }
    /// A component of type T on a new object with a registered view owned by `owner` (0: the scene).
    template <class T>
    T& Make(const std::string& name, uint32_t viewID, uint64_t owner) {
        SceneObject& o = SceneObject::Create(name);
        auto& view = o.AddComponent<VantrelSyncView>();
        if (owner == 0) view.UniqueSceneViewID = viewID;
        view.RegisterNow(true, SyncViewContainer{name, viewID, owner ? owner : master, owner == 0});
        T& c = o.AddComponent<T>();
        c.VView = &view;
        return c;
    }
    MainModeLoad& Loader() {
        MainModeLoad& loader = Make<MainModeLoad>("Loader", 1, 0);
        return loader;
    }
    PlayerOnServer_Main& Player(uint64_t owner, uint32_t viewID) {
        PlayerOnServer_Main& p = Make<PlayerOnServer_Main>("Player" + std::to_string(owner), viewID, owner);
        p.PlayerID = owner;
        if (MainModeLoad* loader = MainModeLoad::Instance()) loader->AddPlayer(&p);
        return p;
    }
    /// Frames of 1/30 s until `seconds` of game time have passed.
    static void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30) Runtime::Get().Frame(1.0 / 30);
    }
    uint64_t master = 1;
};

}  // namespace vantrel::test
