/*
 * Drives a ChatControl with typed lines, game messages, the touch keyboard and the mute, and
 * checks what its rows then hold. The fixture wires the chat to a row template, a view and an
 * input field, and runs one frame before each test starts. Tests then call the chat directly, read
 * the pooled rows back from Helpers, and let time pass in small frames. Commands are observed
 * through callbacks that note what they were given. The scene flag and the touch keyboard are
 * shared beyond a single test, so both are put back at the end.
 */
#include "engine/input/TouchKeyboard.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "game/core/CustomBehaviour.h"
#include "game/hud/RegisterTypes.h"
#include "game/hud/chat/ChatControl.h"
#include "game/hud/chat/MessageHelper.h"
#include "game/network/NetworkFixture.h"

namespace vantrel::test {
namespace {

/// A chat with a row template, in a room of one player.
class Chat : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        hud::RegisterTypes(TypeRegistry::Get());
        UseTables();
        EnterRoom({1});
        CustomBehaviour::SceneAwaked = true;

        SceneObject& row = SceneObject::Create("Row");
        row.SetActive(false);
        SceneObject& text = SceneObject::Create("Text", &row.GetTransform());
        MessageHelper& helper = row.AddComponent<MessageHelper>();
        helper.text = &text.AddComponent<Label>();
        parent = &SceneObject::Create("Rows");

        SceneObject& o = SceneObject::Create("Chat");
        chat = &o.AddComponent<ChatControl>();
        VantrelSyncView& view = o.AddComponent<VantrelSyncView>();
        view.RegisterNow(true, SyncViewContainer{"Chat", 1, 1, true});
        chat->RView = &view;
        chat->ReadyHelper = &helper;
        chat->Parent = &parent->GetTransform();
        field = &SceneObject::Create("Field").AddComponent<InputField>();
        chat->Field = field;
        // The frame runs only after the template, parent, view and field are set. When it is over,
        // the chat has its pool of ten rows.
        Step();
    }
    void TearDown() override {
        // This flag and the keyboard are global. Left as they are, they would change how parts
        // wake in the next test or leave a keyboard open there.
        CustomBehaviour::SceneAwaked = false;
        TouchKeyboard::Get().Cancel();
        NetworkTest::TearDown();
    }
    /// The texts of the rows that hold a message, in screen order.
    std::vector<std::string> Rows() const {
        // Pool order need not be screen order, so each text is paired with its sibling index and
        // sorted by that. Free rows are skipped, since they may still hold old text.
        std::vector<std::pair<int, std::string>> rows;
        for (const MSGProto& m : chat->Helpers)
            if (m.Active())
                rows.emplace_back(m.Helper->GetTransform().SiblingIndex(), m.Helper->text->Text());
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (auto& r : rows) out.push_back(r.second);
        return out;
    }
    static void Advance(double seconds) {
        // Time moves in frames of 0.1 s, so routines run as they do in play. Rounding in the
        // subtraction can cost one extra frame, which is why the tests stay clear of the exact
        // limits.
        for (; seconds > 0; seconds -= 0.1) Runtime::Get().Frame(0.1);
    }
    ChatControl* chat = nullptr;
    InputField* field = nullptr;
    SceneObject* parent = nullptr;
};

TEST_F(Chat, CommandsGetTheirNameAndArgumentAndAreNeverSent) {
    std::vector<std::string> heard;
    // The callback is registered for "/rtv" but hears the other commands too, as the cases below
    // show. A callback therefore has to compare the name itself.
    chat->RegisterCommand("/rtv", nullptr,
                          [&](const std::string& c, const std::string& a) { heard.push_back(c + "|" + a); });
    struct Case {
        const char* typed;
        const char* heard;
    };
    // The name arrives in lower case without its slash, and the argument is lowered too. Without a
    // space the argument is the whole typed text, so "/rtv" gives "/rtv"; with a trailing space it
    // is empty.
    for (const Case& c : {Case{"/VoteKick Bob", "votekick|bob"}, Case{"/rtv", "rtv|/rtv"},
                          Case{"/rtv ", "rtv|"}, Case{"/team", "team|/team"}}) {
        heard.clear();
        chat->DoSendMessage(c.typed);
        EXPECT_EQ(heard, std::vector<std::string>{c.heard}) << c.typed;
    }
    heard.clear();
    chat->DoSendMessage("/");  // not a command: a message (not sent without a player)
    EXPECT_TRUE(heard.empty());
    chat->SetMute(true);
    chat->DoSendMessage("/rtv");  // the mute blocks commands too
    EXPECT_TRUE(heard.empty());
}

TEST_F(Chat, HelpListsEveryRegisteredCommandInOrder) {
    chat->RegisterCommand("/rtv", nullptr, [](const std::string&, const std::string&) {});
    chat->RegisterCommand("/votekick", nullptr, [](const std::string&, const std::string&) {});
    chat->DoSendMessage("/help");
    // The row for "/help" comes from the chat itself, as the test registers only the other two.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"/help ", "/rtv ", "/votekick "}));
}

TEST_F(Chat, LongMessagesTakeANameRowAndFortyCharacterRows) {
    // The name and 41 characters do not fit one row, so the name gets its own row and the text is
    // cut at 40, leaving a single x for the third.
    chat->AddMessage("Bob", std::string(41, 'x'), 0, true);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Bob:", std::string(40, 'x'), "x"}));
    // Ending the rows frees them, so the next Rows() holds only the next message.
    for (const MSGProto& m : chat->Helpers) m.Helper->End();
    chat->AddMessage("Bob", std::string(45, 'y'), 0, true, Color::White());  // a team row: the name alone
    EXPECT_EQ(Rows().front(), "Bob");
    for (const MSGProto& m : chat->Helpers) m.Helper->End();
    // The 85 letters would fill more than two rows, yet the line stays whole: a cut would part the
    // opening tag from its closing one.
    const std::string tagged = "<color=#FF0000>" + std::string(85, 'z') + "</color>";
    chat->ShowSystemMessage(tagged, false);
    EXPECT_EQ(Rows(), std::vector<std::string>{tagged});
    for (const MSGProto& m : chat->Helpers) m.Helper->End();
    // Cyrillic counts one unit a letter and is never cut inside a letter.
    chat->ShowSystemMessage(std::string(20, 'a') + "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", false);
    // The first row holds 20 Latin and 20 Cyrillic letters, 40 units but 60 bytes in UTF-8.
    // Cutting by bytes would have ended it after ten Cyrillic letters.
    EXPECT_EQ(Rows(), (std::vector<std::string>{std::string(20, 'a') + "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", "ЖЖ"}));
}

TEST_F(Chat, WhatAPlayerTypedIsDrawnLiterallyAndTheGamesOwnLinesKeepTheirTags) {
    chat->NewMessage("<color=#FF0000>Admin", "<color=#00FF00>hi", 0, true);
    chat->ShowConnected("<color=#FF0000>Eve");
    chat->ShowSystemMessage("<color=#FFCC00>Round</color>", false);
    // A team line that claims not to be a player's, and a name too long for one row.
    chat->TeamMessage("Eve", "<color=#FF0000>x", 0, false, 15, Color::White());
    // The tag's 15 characters and the 40 letters make 55, more than a row. The name must still
    // come out in one piece and literal.
    const std::string longName = "<color=#FF0000>" + std::string(40, 'E');
    chat->ShowDisconnected(longName);
    std::vector<std::pair<std::string, bool>> rows;
    for (const MSGProto& m : chat->Helpers)
        if (m.Active()) rows.emplace_back(m.Helper->text->Text(), m.Helper->Literal);
    // Sorting by text makes the check independent of which pooled row each line took, so the
    // expected list has to be in text order as well.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows,
              (std::vector<std::pair<std::string, bool>>{{"<color=#FF0000>Admin: <color=#00FF00>hi", true},
                                                         {longName + " ", true},
                                                         {"<color=#FF0000>Eve ", true},
                                                         {"<color=#FF0000>x", true},
                                                         {"<color=#FFCC00>Round</color>", false}}));
}

TEST_F(Chat, TheTenRowPoolGrowsByTwoWhenFull) {
    EXPECT_EQ(chat->Helpers.size(), 10u);
    for (int i = 0; i < 10; ++i) chat->ShowSystemMessage("m" + std::to_string(i), false);
    EXPECT_EQ(chat->msgActive(), 10);
    // No time has passed, so all ten rows are still taken. The pool grows rather than reusing the
    // oldest: the message takes index 10, and index 11 stays free for the next.
    chat->ShowSystemMessage("eleven", false);
    EXPECT_EQ(chat->Helpers.size(), 12u);
    EXPECT_TRUE(chat->Helpers[10].Active());
    EXPECT_FALSE(chat->Helpers[11].Active());
}

TEST_F(Chat, ARowShowsTenSecondsClosedAndSixtyInTheOpenChat) {
    chat->ShowSystemMessage("hello", false);
    MessageHelper& row = *chat->Helpers[0].Helper;
    Advance(9.8);
    EXPECT_TRUE(row.Owner().ActiveSelf());
    // At 10.1 s the row is hidden but its message is kept, which is why opening the chat brings it
    // back.
    Advance(0.3);
    EXPECT_FALSE(row.Owner().ActiveSelf());
    chat->OpenChat();
    EXPECT_TRUE(row.Owner().ActiveSelf());
    // Opening does not restart the row's clock: 10.1 + 50.1 = 60.2 s since the message came, just
    // over the sixty. Now the row is given up, not merely hidden.
    Advance(50.1);
    EXPECT_FALSE(row.CurrentActive);
    EXPECT_FALSE(row.Owner().ActiveSelf());
}

TEST_F(Chat, ACancelledKeyboardEndsTheRoutineSendsNothingAndCanOpenAgain) {
    std::vector<std::string> heard;
    chat->RegisterCommand("/x", nullptr,
                          [&](const std::string& c, const std::string&) { heard.push_back(c); });
    chat->FocusToSend();
    EXPECT_TRUE(chat->KeyboardActive);
    TouchKeyboard::Get().Cancel();
    // The chat notices the cancelled keyboard on the next frame. Until KeyboardActive is cleared
    // there, the routine still counts as running.
    Step();
    EXPECT_FALSE(chat->KeyboardActive);
    chat->FocusToSend();
    EXPECT_TRUE(TouchKeyboard::Get().Visible());
    TouchKeyboard::Get().Finish("/x");
    Step();
    EXPECT_FALSE(chat->KeyboardActive);
    // Only the second round was finished, so a single "x" shows that the cancelled one sent
    // nothing.
    EXPECT_EQ(heard, std::vector<std::string>{"x"});
}

TEST_F(Chat, TheMuteIsBufferedForLateJoinersAndLiftsAfterThirtySeconds) {
    chat->MuteCommuticate();  // on the master: at once
    EXPECT_TRUE(chat->MuteActive);
    field->SetText("hello");
    chat->Send();
    EXPECT_EQ(field->Text(), "hello");  // nothing sent, nothing cleared
    Advance(10);
    chat->MuteCommuticate();  // bought again: the first purchase still ends it
    // This makes 29.5 s since the first purchase, still muted, and the next step makes 30.2 s. Had
    // the second purchase restarted the time, the mute would last until 40 s.
    Advance(19.5);
    EXPECT_TRUE(chat->MuteActive);
    Advance(0.7);
    EXPECT_FALSE(chat->MuteActive);
}

TEST_F(Chat, ChangingThePositionMovesTheChatUnderTheLastMatchingContainer) {
    SceneObject& left = SceneObject::Create("Left");
    SceneObject& right = SceneObject::Create("Right");
    SceneObject& moving = SceneObject::Create("Moving");
    chat->ChatPositionToReposition = &moving.AddComponent<RectTransform>();
    chat->ChatPositionList = {{GamemodeChatPosition::Left, &left.AddComponent<RectTransform>()},
                              {GamemodeChatPosition::Right, &right.AddComponent<RectTransform>()}};
    chat->ChangeChatPosition(GamemodeChatPosition::Right);
    EXPECT_EQ(moving.Parent(), &right);
    EXPECT_EQ(chat->CurrentChatPositionId(), 1);
    ASSERT_TRUE(chat->CurrentChatPositionContainer());
    EXPECT_EQ(chat->CurrentChatPositionContainer()->Position, GamemodeChatPosition::Right);
    // Asking again for the position already in use must leave the chat under the same container.
    chat->ChangeChatPosition(GamemodeChatPosition::Right);
    EXPECT_EQ(moving.Parent(), &right);
}

}  // namespace
}  // namespace vantrel::test
