/*
 * Drives one reusable chat row: fills it with text, tint and avatar, then hides it by timers. Both
 * SetMSG overloads settle the avatar and pass on to Fill, which resets the state flags, moves the
 * row to the end of its siblings and arms the timers. After 10 s HideActiveShow hides the row
 * unless the chat is open; after 60 s End clears the flags and hides it either way. Visibility
 * changes go through SetActive, whose LastActive cache must match the real state of the row.
 */
#include "game/hud/chat/MessageHelper.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/hud/chat/ChatControl.h"

namespace vantrel {

void MessageHelper::Describe(Type<MessageHelper>& type) {
    type.Field("text", &MessageHelper::text).Required();
    type.Field("All", &MessageHelper::All);
    type.Field("Background", &MessageHelper::Background);
    type.Field("Avatar", &MessageHelper::Avatar);
    type.Field("Avatar_Mobile", &MessageHelper::Avatar_Mobile);
    type.Field("Chat", &MessageHelper::Chat);
    type.State("id", &MessageHelper::id);
    type.State("CurrentActive", &MessageHelper::CurrentActive);
    type.State("ActiveShow", &MessageHelper::ActiveShow);
    type.State("isCanRemoved", &MessageHelper::isCanRemoved);
    type.State("Literal", &MessageHelper::Literal);
}

void MessageHelper::OnAwake() {
    if (Panel* a = Avatar.Get()) a->SetEnabled(false);
}

void MessageHelper::Fill(const std::string& msg, Color color, bool literal) {
    CurrentActive = ActiveShow = true;
    isCanRemoved = false;
    Literal = literal;
    if (Label* t = text.Get()) {
        t->SetLiteral(literal);
        t->SetText(msg);
    }
    GetTransform().SetAsLastSibling();
    if (Panel* bg = Background.Get()) bg->SetColor(color);
    // A row reused before its timers ran starts its 10 s and 60 s afresh.
    CancelAllCalls();
    CallAfter(10.0f, &MessageHelper::HideActiveShow);
    CallAfter(60.0f, &MessageHelper::ActivateCanRemoved);
    CallAfter(60.0f, &MessageHelper::End);
    SetActive(true);
}

void MessageHelper::SetMSG(const std::string& msg, Color color, std::shared_ptr<Texture> avatar,
                           bool literal) {
    if (avatar) {
        if (Panel* a = Avatar.Get()) a->SetTexture(avatar);
        if (Panel* m = Avatar_Mobile.Get()) {
            m->SetTexture(avatar);
            m->SetEnabled(true);
        }
    } else if (Panel* m = Avatar_Mobile.Get()) {
        m->SetEnabled(false);
    }
    Fill(msg, color, literal);
}

void MessageHelper::SetMSG(const std::string& msg, Color color, bool literal) {
    if (Panel* m = Avatar_Mobile.Get()) m->SetEnabled(false);
    Fill(msg, color, literal);
}

// LastActive starts true, so a row's first SetActive(false) takes effect and a first
// SetActive(true) does nothing. The object switched is All when that is set, otherwise the
// component's own object.
void MessageHelper::SetActive(bool active) {
    if (active == LastActive) return;
    LastActive = active;
    SceneObject* row = All ? All.Get() : &Owner();
    row->SetActive(active);
}

void MessageHelper::HideActiveShow() {
    // Cleared even when the row stays visible: with the chat open the flag changes and the row
    // waits for End.
    ActiveShow = false;
    ChatControl* chat = Chat.Get();
    if (!chat || !chat->Opened()) SetActive(false);
}

void MessageHelper::ActivateCanRemoved() {
    isCanRemoved = true;
}

void MessageHelper::End() {
    ActiveShow = isCanRemoved = CurrentActive = false;
    CancelAllCalls();
    SetActive(false);
}

}  // namespace vantrel
