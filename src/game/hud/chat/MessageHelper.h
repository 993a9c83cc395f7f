#pragma once
// One row of the chat: a text, a tinted background and the sender's avatar, with its own timers.
#include <memory>
#include <string>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Label;
class Panel;
class SceneObject;
class Texture;
class ChatControl;

/// A chat row: shows for 10 s while the chat is closed and stays 60 s in the open chat.
class MessageHelper : public Component {
public:
    static void Describe(Type<MessageHelper>& type);

    Ref<Label> text;
    Ref<SceneObject> All;
    Ref<Panel> Background;
    Ref<Panel> Avatar, Avatar_Mobile;
    Ref<ChatControl> Chat;
    int id = 0;

    bool CurrentActive = false;
    bool ActiveShow = false;
    bool isCanRemoved = false;
    bool LastActive = true;
    /// The row shows its text as typed, tags and all.
    bool Literal = false;

    /// Fills the row. `literal` keeps markup that a player typed from being read as tags.
    void SetMSG(const std::string& msg, Color color, std::shared_ptr<Texture> avatar, bool literal);
    void SetMSG(const std::string& msg, Color color, bool literal);
    void SetActive(bool active);
    void HideActiveShow();
    void ActivateCanRemoved();
    void End();

private:
    void OnAwake() override;
    void Fill(const std::string& msg, Color color, bool literal);
};

}  // namespace vantrel
