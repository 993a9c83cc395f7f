#pragma once
// The settings pages of the tools that place devices, and the wire tool's page.
#include <string>

#include "game/sandbox/menu/QMenu_ToolPages.h"

namespace vantrel {

class InputField;
class Toggle;
enum class Wire_ButtonType : int32_t;

/// The button tool: which button template, and whether it sticks.
class QMenu_Tool_Button : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_Button>& type);
    std::string PropsDB_Resource = "sandbox/data/Buttons_PropsDB";
    int32_t CurrentObjectID = 0;
    bool StickyButtonValue = false;
    Ref<UI_SelectBase> SelectView;
    Ref<vantrel::Toggle> StickyButton;
    Wire_ButtonType ButtonType() const;
    /// The resource path of the chosen button entry; empty when the list has none.
    std::string SelectedButtonResource() const;
    void ObjectSelected(int32_t ObjectID);
    void StickyButtonChanged(bool value);
    void PageOpened() override;

private:
    void ReDraw();
    bool subscribed_ = false;
};

/// The trigger tool: the named event its trigger raises.
class QMenu_Tool_Trigger : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_Trigger>& type);
    std::string EventName = "A";
    Ref<InputField> Event;
    void EventNameChanged(std::string value);
    void PageOpened() override;
};

/// The thruster tool: its force and the events that push it forward and back.
class QMenu_Tool_Truster : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_Truster>& type);
    float Force = 50;
    std::string ForwardEventName = "A";
    std::string BackwardEventName = "B";
    Ref<Slider> ForceSlider;
    Ref<Label> ForceText;
    Ref<InputField> ForwardEvent, BackwardEvent;
    void ForceChanged(float v);
    void ForwardEventNameChanged(std::string value);
    void BackwardEventNameChanged(std::string value);
    void PageOpened() override;
};

/// The dynamite tool: damage, reach, the event that sets it off and whether it vanishes.
class QMenu_Tool_Dynamite : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_Dynamite>& type);
    float Damage = 50;
    float Radius = 5;
    std::string ExplodeEventName = "A";
    bool DestroyAfterExplosionValue = false;
    Ref<Slider> DamageSlider, RadiusSlider;
    Ref<Label> DamageText, RadiusText;
    Ref<InputField> ExplodeEvent;
    Ref<vantrel::Toggle> DestroyAfterExplosion;
    void DamageChanged(float v);
    void RadiusChanged(float v);
    void ExplodeEventNameChanged(std::string value);
    void DestroyAfterExplosionChanged(bool value);
    void PageOpened() override;
};

/// The balloon tool: its lift and the rope's length when tied to a prop.
class QMenu_Tool_Balloons : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_Balloons>& type);
    float Force = 50;
    float MaxDistance = 1;
    Ref<Slider> ForceSlider, MaxDistanceSlider;
    Ref<Label> ForceText, MaxDistanceText;
    void ForceChanged(float v);
    void MaxDistanceChanged(float v);
    void PageOpened() override;
};

/// The camera tools' pages: locked while the room's rule "Sandbox_Camera" is not true.
class QMenu_Tool_CameraBase : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_CameraBase>& type);
    Ref<SceneObject> TakeButton;
    Ref<SceneObject> CameraLocked;
    /// Whether the rule's text lets the cameras be taken: only a text that parses as true does.
    static bool CamerasAllowed(const std::string& rule);
    void PageOpened() override;
};
class QMenu_Tool_Camera : public QMenu_Tool_CameraBase {
public:
    static void Describe(Type<QMenu_Tool_Camera>& type);
};
class QMenu_Tool_CameraMonitor : public QMenu_Tool_CameraBase {
public:
    static void Describe(Type<QMenu_Tool_CameraMonitor>& type);
};

/// The text monitor tool: the text a new monitor shows.
class QMenu_Tool_TextMonitor : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_TextMonitor>& type);
    std::string TextDataValue;
    Ref<InputField> TextData;
    void TextDataValueChanged(std::string value);
    void PageOpened() override;

private:
    bool subscribed_ = false;
};

/// The wire tool's page has nothing to set.
class QMenu_Tool_Wire : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_Wire>& type);
};

}  // namespace vantrel
