/*
 * Opens the scoreboard's add-friend dialog for a player whose name contains a colour tag, and
 * checks that the name is shown character by character. The fixture sets up a room of two, a
 * player object for the second of them and a Playerlist with its dialogs, all before the first
 * step.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/hud/Playerlist.h"
#include "game/hud/RegisterTypes.h"
#include "game/network/NetworkFixture.h"
#include "game/session/PlayerOnServer_Main.h"

namespace vantrel::test {
namespace {

/// A room of the local player and one whose name carries tags, with the scoreboard's friend dialogs.
class Scoreboard : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        hud::RegisterTypes(TypeRegistry::Get());
        UseTables();
        const std::vector<PlayerData> players{{1, "P1", "F1"}, {2, "<color=#FF0000>Admin", "F2"}};
        VantrelNetworkBackground::SetCurrentRoom(
            std::make_shared<const RoomHandler>(RoomData{}, players.front(), players));
        VantrelNetworkBackground::UpdateViewPool({true, true, 0, 1, 1000}, {true, false, 1, 1000, 2000});

        SceneObject& o = SceneObject::Create("Other");
        VantrelSyncView& view = o.AddComponent<VantrelSyncView>();
        // The 2 makes player 2 the owner of this view, which ties the object to the tagged name in
        // the room's list.
        view.RegisterNow(true, SyncViewContainer{"Other", 2001, 2, false});
        other = &o.AddComponent<PlayerOnServer_Main>();
        other->VView = &view;

        list = &SceneObject::Create("Scoreboard").AddComponent<Playerlist>();
        // Pairs of field addresses, so one loop fills in both dialogs and their name labels.
        for (auto [dialog, name] :
             {std::pair{&list->AddToFriendsDialog, &list->AddToFriendsPlayerName},
              std::pair{&list->AlreadyInFriendsDialog, &list->AlreadyInFriendsPlayerName}}) {
            SceneObject& d = SceneObject::Create("Dialog");
            // Starts closed, so an open dialog later proves that AddToFriends opened it.
            d.SetActive(false);
            *dialog = &d;
            *name = &SceneObject::Create("Name", &d.GetTransform()).AddComponent<Label>();
        }
        Step();
    }
    // Reads the label's flag through its registered type data; a true flag is written as the JSON
    // text "true".
    static bool Literal(Label& label) {
        return label.GetType().FindField("Literal")->toJson(&label) == "true";
    }
    PlayerOnServer_Main* other = nullptr;
    Playerlist* list = nullptr;
};

TEST_F(Scoreboard, TheFriendDialogDrawsThePlayersNameAsTyped) {
    // AddToFriends takes an index into this list, so 0 picks the player set here.
    list->LastFrame_Playerlist = {other};
    list->AddToFriends(0);
    ASSERT_TRUE(list->AddToFriendsDialog->ActiveSelf());
    EXPECT_EQ(list->AddToFriendsPlayerName->Text(), "<color=#FF0000>Admin");
    EXPECT_TRUE(Literal(*list->AddToFriendsPlayerName)) << "a name never restyles the dialog";
}

}  // namespace
}  // namespace vantrel::test
