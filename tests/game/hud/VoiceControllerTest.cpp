/*
 * Checks who may talk by push-to-talk and what the others are shown. A press goes through
 * VoiceController, which weighs the role's voice type and the chat mute before it opens the global
 * or the team trigger; VoiceTalkButton adds the indicator on top. The first tests build a bare
 * body by hand, while the last one loads the real body templates and sends the indicator call
 * through their view. Player and chat are reached through static pointers, which have to be
 * cleared after use.
 */
#include <cstdlib>

#include "app/Game.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/hud/RegisterTypes.h"
#include "game/hud/chat/ChatControl.h"
#include "game/hud/chat/VoiceController.h"
#include "game/network/NetworkFixture.h"
#include "game/network/VoiceComms.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/PlayerOnServer_Main.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

/// The local player's body with push-to-talk, in a room of one, with a role of the case's voice type.
class PushToTalk : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        hud::RegisterTypes(TypeRegistry::Get());
        UseTables();
        EnterRoom({1});
        SceneObject::Create("Mode").AddComponent<Gamemode_Main>();
        SceneObject& p = SceneObject::Create("Player");
        player = &p.AddComponent<PlayerOnServer_Main>();
        PlayerOnServer_Main::myPlayer = player;
        SceneObject& body = SceneObject::Create("Body");
        VantrelSyncView& view = body.AddComponent<VantrelSyncView>();
        // Owned by player 1, the one in the room, so the controller treats this body as the local
        // player's.
        view.RegisterNow(true, SyncViewContainer{"Body", 1001, 1, false});
        voice = &body.AddComponent<VoiceController>();
        voice->RView = &view;
        voice->GlobalTrigger = &SceneObject::Create("G").AddComponent<VoiceBroadcastTrigger>();
        voice->TeamTrigger = &SceneObject::Create("T").AddComponent<VoiceBroadcastTrigger>();
        Step();
    }
    void TearDown() override {
        // Cleared before the base class takes the scene down, so the static does not outlive the
        // player object.
        PlayerOnServer_Main::myPlayer = nullptr;
        NetworkTest::TearDown();
    }
    // Gives the local player a new role. It can be called repeatedly, and the next press goes by
    // the latest role.
    void Role(ChatType voiceType, uint8_t voiceNumber) {
        RoleInfo role;
        role.Name = "Team";
        role.VoiceType = voiceType;
        role.VoiceNumber = voiceNumber;
        player->SetRole(role);
    }
    PlayerOnServer_Main* player = nullptr;
    VoiceController* voice = nullptr;
};

TEST_F(PushToTalk, EachVoiceTypeAllowsItsChannelsAndTeamTalkIsAnnouncedAsTeam) {
    struct Case {
        ChatType type;
        bool global, team;
    };
    // The role's voice number is 3 in each row, so a team press can be told from a global one,
    // which announces 0.
    for (const Case& c : {Case{ChatType::GlobalAndTeam, true, true}, Case{ChatType::OnlyGlobal, true, false},
                          Case{ChatType::OnlyTeam, false, true}, Case{ChatType::No, false, false}}) {
        Role(c.type, 3);
        voice->PushToTalkOnGlobal();
        EXPECT_EQ(voice->ChatActive, c.global) << int(c.type);
        EXPECT_EQ(voice->GlobalTrigger->Transmitting, c.global);
        // After a refused press there is no new talk to look at, so the channel and number are
        // checked only where it was allowed.
        if (c.global) {
            EXPECT_EQ(voice->LastTalk, ChatTalkType::Global);
            EXPECT_EQ(voice->VoiceNumber, 0);
        }
        // Ends the global talk first, so the team press starts from a silent controller.
        voice->PushToTalkOff();
        EXPECT_FALSE(voice->GlobalTrigger->Transmitting);

        voice->PushToTalkOnTeam();
        EXPECT_EQ(voice->ChatActive, c.team) << int(c.type);
        EXPECT_EQ(voice->TeamTrigger->Transmitting, c.team);
        if (c.team) {
            EXPECT_EQ(voice->LastTalk, ChatTalkType::Team);
            EXPECT_EQ(voice->VoiceNumber, 3);
            // Team talk must not leak into the global channel, even for a role that may use both.
            EXPECT_FALSE(voice->GlobalTrigger->Transmitting);
        }
        voice->PushToTalkOff();
        EXPECT_FALSE(voice->ChatActive);
    }
}

TEST_F(PushToTalk, TheChatMuteRefusesBothButtons) {
    // This role allows both channels, so only the mute can be the reason for a refusal.
    Role(ChatType::GlobalAndTeam, 2);
    ChatControl& chat = SceneObject::Create("Chat").AddComponent<ChatControl>();
    // Set by hand, because the controller reaches the chat through this pointer; it is cleared
    // again at the end of the test.
    ChatControl::instance = &chat;
    chat.SetMute(true);
    voice->PushToTalkOnGlobal();
    voice->PushToTalkOnTeam();
    EXPECT_FALSE(voice->ChatActive);
    // Lifting the mute is enough, with no new role or step needed before the next press.
    chat.SetMute(false);
    voice->PushToTalkOnTeam();
    EXPECT_TRUE(voice->ChatActive);
    ChatControl::instance = nullptr;
}

TEST_F(PushToTalk, ARefusedPressShowsNoTalkIndicator) {
    SceneObject& indicator = SceneObject::Create("Indicator");
    // Hidden at the start, so a visible indicator can only come from an accepted press.
    indicator.SetActive(false);
    voice->VoiceObject = &indicator;
    SceneObject& o = SceneObject::Create("Button");
    VoiceTalkButton& button = o.AddComponent<VoiceTalkButton>();
    button.Controller = voice;
    button.Talk = ChatTalkType::Global;
    Step();
    struct Case {
        ChatType type;
        bool shown;
    };
    // The button asks for the global channel, so OnlyTeam refuses it just as No does.
    for (const Case& c :
         {Case{ChatType::OnlyTeam, false}, Case{ChatType::No, false}, Case{ChatType::OnlyGlobal, true}}) {
        Role(c.type, 3);
        button.Press();
        EXPECT_EQ(indicator.ActiveSelf(), c.shown) << int(c.type);
        // A release also follows a refused press, and it must leave the indicator hidden.
        button.Release();
        EXPECT_FALSE(indicator.ActiveSelf());
    }
}

/// The player bodies as the content builds them.
class BodyTemplates : public WithGameContent<NetworkTest> {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        UseTables();
        EnterRoom({1});
    }
};

// The talk indicator travels as a call on the body's view, which finds its receiver only on its own
// object: the controller must sit there, or every "_syncState" is lost.
TEST_F(BodyTemplates, TheTalkIndicatorCallReachesTheVoiceControllerOfEveryBody) {
    for (const char* name : {"players/PlayerBody", "session/Body_Zombie", "players/PlayerBody_Sandbox"}) {
        SceneObject* proto = Resources::LoadTemplate(name);
        ASSERT_TRUE(proto) << name;
        SceneObject& body = Runtime::Get().Instantiate(*proto);
        // Inactive children are searched as well, so a second controller hidden somewhere in the
        // body would be noticed.
        const std::vector<VoiceController*> controllers = body.GetComponentsInChildren<VoiceController>(true);
        // Stops the test on a wrong count, since the next line takes the first element.
        ASSERT_EQ(controllers.size(), 1u) << name;
        VoiceController& voice = *controllers[0];
        ASSERT_TRUE(voice.RView && voice.VoiceObject) << name;
        // The call below goes to receivers on the view's own object, so the two have to share an
        // owner.
        EXPECT_EQ(&voice.RView->Owner(), &voice.Owner()) << name;
        const Value on(true);
        // Sends the call by method and receiver name with a single argument, true, as it arrives
        // from the network.
        voice.RView->ExecuteNearScript("_syncState", std::span(&on, 1), "VoiceController");
        EXPECT_TRUE(voice.VoiceObject->ActiveSelf()) << name;
        // Removed at once and not at the end of a frame, so the next template starts without this
        // body around.
        Runtime::Get().DestroyImmediate(body);
    }
}

}  // namespace
}  // namespace vantrel::test
