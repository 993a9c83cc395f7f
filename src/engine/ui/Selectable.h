#pragma once
// Controls that take the pointer: the shared pressed/hover states, buttons and toggles.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiAction.h"

namespace vantrel {

/// What the widgets' module tells a control about one pointer; positions in interface units.
struct PointerEvent {
    Vector2 position;
    Vector2 delta;
    int64_t pointerId = 0;
    /// The move since the last event in screen pixels (y up), as a phone reports a drag.
    Vector2 screenDelta{};
    /// Where the pointer is on the screen, in pixels (y up).
    Vector2 screenPosition{};
};

/// A control with normal, hover, pressed and disabled looks on its target graphic.
class Selectable : public Component {
public:
    static void Describe(Type<Selectable>& type);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    /// Interactable, enabled, active, and under no group that refuses input.
    bool Usable() const;
    bool Hovered() const { return hovered_; }
    bool Pressed() const { return pressed_; }
    Graphic* TargetGraphic() const;

    virtual void PointerEnter();
    virtual void PointerExit();
    virtual void PointerDown(const PointerEvent& e);
    virtual void PointerUp(const PointerEvent& e, bool inside);
    virtual void Drag(const PointerEvent&) {}
    /// A key held while the mouse is captured presses it as a tap and a hold.
    virtual void Click() {}

protected:
    void ApplyState();
    Ref<Graphic> target_;
    bool interactable_ = true;
    bool hovered_ = false, pressed_ = false;

private:
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
};

/// Click, press, hold (every frame while held) and release.
class Button : public Selectable {
public:
    static void Describe(Type<Button>& type);
    Event<> OnClick, OnPress, OnRelease, OnHold;
    /// A key (by name) that presses the button while the mouse is captured; empty for none.
    const std::string& HotKey() const { return hotKey_; }
    void SetHotKey(std::string key);
    void PointerDown(const PointerEvent& e) override;
    void PointerUp(const PointerEvent& e, bool inside) override;
    /// The click: the event's listeners, then the actions content gave it.
    void Click() override;
    /// Presses or releases the button as its hot key went down or up. The interface module calls it
    /// with the pointers, before any component's update, so that a key press reaches the listeners
    /// when a touch on the button would.
    void FollowHotKey();
    /// The enabled buttons that have a hot key, for the interface module's early step.
    static const std::vector<Ref<Button>>& WithHotKeys() { return withHotKeys_; }

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    static inline std::vector<Ref<Button>> withHotKeys_;
    std::vector<UiAction> actions_;
    std::string hotKey_;
    Ref<Label> keyLabel_;  ///< shows the hot key's name
    bool keyHeld_ = false;
};

/// On or off; shows its check graphic while on.
class Toggle : public Selectable {
public:
    static void Describe(Type<Toggle>& type);
    bool IsOn() const { return isOn_; }
    /// Raises OnValueChanged only when the value differs.
    void SetIsOn(bool on);
    /// Changes the value without raising the event.
    void SetIsOnWithoutNotify(bool on);
    Event<bool> OnValueChanged;
    void PointerUp(const PointerEvent& e, bool inside) override;
    void Click() override { SetIsOn(!isOn_); }

private:
    void OnAwake() override { SetIsOnWithoutNotify(isOn_); }
    Ref<SceneObject> check_;
    bool isOn_ = false;
};

}  // namespace vantrel
