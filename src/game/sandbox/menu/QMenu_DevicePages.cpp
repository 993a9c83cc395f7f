/*
 * Backs the tool pages of the sandbox menu: a page keeps its device's settings in members and ties
 * them to widgets when it opens. `PageOpened` typically hands the widget, the stored value and a
 * change handler to the shared bindings, and the handler writes the player's edit back to the
 * member, which therefore carries the setting from one opening to the next. The button picker, the
 * text monitor and the camera pages depart from this pattern in their own ways.
 */
#include "game/sandbox/menu/QMenu_DevicePages.h"

#include "base/Text.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/Virtual.h"
#include "game/menu/MenuWidgets.h"
#include "game/sandbox/devices/LogicDevices.h"
#include "game/sandbox/menu/QMenu_PageBindings.h"

namespace vantrel {

namespace {
using Bind = QMenu_PageBindings;
std::string OneDecimal(float v) {
    return Bind::OneDecimal(v);
}
}  // namespace

// ---- button ----------------------------------------------------------------------------------------

void QMenu_Tool_Button::Describe(Type<QMenu_Tool_Button>& type) {
    type.Base<QMenu_ToolHandOver>();
    // The field is registered as `PropsDB`, not under the member's own name, so use that string
    // when looking it up by name.
    type.Field("PropsDB", &QMenu_Tool_Button::PropsDB_Resource);
    type.Field("SelectView", &QMenu_Tool_Button::SelectView);
    type.Field("StickyButton", &QMenu_Tool_Button::StickyButton);
    type.State("CurrentObjectID", &QMenu_Tool_Button::CurrentObjectID);
    type.State("StickyButtonValue", &QMenu_Tool_Button::StickyButtonValue);
    type.Action("StickyButtonChanged", &QMenu_Tool_Button::StickyButtonChanged);
}

Wire_ButtonType QMenu_Tool_Button::ButtonType() const {
    return StickyButtonValue ? Wire_ButtonType::Sticking : Wire_ButtonType::Click;
}

// Resolves the pick to a resource path. An empty string stands for a database that did not load or
// an index outside its list: with three objects, index 2 gives the third path and index 3 gives an
// empty one.
std::string QMenu_Tool_Button::SelectedButtonResource() const {
    QMenu_PropsDB* db = Resources::Load<QMenu_PropsDB>(PropsDB_Resource);
    if (!db || CurrentObjectID < 0 ||
        static_cast<std::size_t>(CurrentObjectID) >= db->Objects_Resources.size())
        return {};
    return db->Objects_Resources[CurrentObjectID];
}

void QMenu_Tool_Button::ObjectSelected(int32_t ObjectID) {
    // The subscription stays in place after the first opening, so changes that arrive while the
    // page is hidden are ignored here.
    if (Owner().ActiveInHierarchy()) CurrentObjectID = ObjectID;
}

void QMenu_Tool_Button::StickyButtonChanged(bool value) {
    StickyButtonValue = value;
}

void QMenu_Tool_Button::ReDraw() {
    // The reset comes before the test for a view, so a page without a picker also falls back to
    // index 0.
    CurrentObjectID = 0;
    if (!SelectView) return;
    std::vector<UI_SelectContainer> list;
    // If the database does not load, the list stays empty and the picker loses its former entries.
    if (QMenu_PropsDB* db = Resources::Load<QMenu_PropsDB>(PropsDB_Resource))
        for (const std::string& path : db->Objects_Resources)
            if (QMenu_PropDB* entry = Resources::Load<QMenu_PropDB>(path))
                list.emplace_back(entry->Name, entry->Icon());
    SelectView->ContainerPool = std::move(list);
    // `CurrentObjectID` is already 0, so the picker needs no change event to match it. Entries and
    // selection are both in place before the refresh.
    SelectView->SetSelectedWithoutNotify(0);
    SelectView->Refresh();
}

void QMenu_Tool_Button::PageOpened() {
    // A page can open many times, and the flag keeps the handler from being added each time. It
    // stays false while there is no view, so a later opening can still subscribe.
    if (SelectView && !subscribed_) {
        SelectView->OnSelectChanged.Add(this, &QMenu_Tool_Button::ObjectSelected);
        subscribed_ = true;
    }
    // Each opening starts again from the first button.
    ReDraw();
    // Unlike the picked object, the sticky setting carries over from one opening to the next.
    Bind::Toggle(this, StickyButton, StickyButtonValue, &QMenu_Tool_Button::StickyButtonChanged);
}

// ---- trigger ---------------------------------------------------------------------------------------

void QMenu_Tool_Trigger::Describe(Type<QMenu_Tool_Trigger>& type) {
    type.Base<QMenu_ToolHandOver>();
    type.Field("EventName", &QMenu_Tool_Trigger::EventName);
    type.Field("Event", &QMenu_Tool_Trigger::Event);
}
// The text arrives by value and is moved into the member, which spares a second copy.
void QMenu_Tool_Trigger::EventNameChanged(std::string value) {
    EventName = std::move(value);
}
void QMenu_Tool_Trigger::PageOpened() {
    Bind::Field(this, Event, EventName, &QMenu_Tool_Trigger::EventNameChanged);
}

// ---- thruster --------------------------------------------------------------------------------------

void QMenu_Tool_Truster::Describe(Type<QMenu_Tool_Truster>& type) {
    type.Base<QMenu_ToolHandOver>();
    type.Field("Force", &QMenu_Tool_Truster::Force);
    type.Field("ForwardEventName", &QMenu_Tool_Truster::ForwardEventName);
    type.Field("BackwardEventName", &QMenu_Tool_Truster::BackwardEventName);
    type.Field("ForceSlider", &QMenu_Tool_Truster::ForceSlider);
    type.Field("ForceText", &QMenu_Tool_Truster::ForceText);
    type.Field("ForwardEvent", &QMenu_Tool_Truster::ForwardEvent);
    type.Field("BackwardEvent", &QMenu_Tool_Truster::BackwardEvent);
}
// Writes the readout along with the member, so the number shown follows the slider.
void QMenu_Tool_Truster::ForceChanged(float v) {
    Force = v;
    if (ForceText) ForceText->SetText(OneDecimal(v));
}
void QMenu_Tool_Truster::ForwardEventNameChanged(std::string value) {
    ForwardEventName = std::move(value);
}
void QMenu_Tool_Truster::BackwardEventNameChanged(std::string value) {
    BackwardEventName = std::move(value);
}
void QMenu_Tool_Truster::PageOpened() {
    Bind::Slider(this, ForceSlider, ForceText, Force, &QMenu_Tool_Truster::ForceChanged);
    // Forward and backward need separate handlers, because a handler receives only the new text
    // and not which field it came from.
    Bind::Field(this, ForwardEvent, ForwardEventName, &QMenu_Tool_Truster::ForwardEventNameChanged);
    Bind::Field(this, BackwardEvent, BackwardEventName, &QMenu_Tool_Truster::BackwardEventNameChanged);
}

// ---- dynamite --------------------------------------------------------------------------------------

void QMenu_Tool_Dynamite::Describe(Type<QMenu_Tool_Dynamite>& type) {
    type.Base<QMenu_ToolHandOver>();
    type.Field("Damage", &QMenu_Tool_Dynamite::Damage);
    type.Field("Radius", &QMenu_Tool_Dynamite::Radius);
    type.Field("ExplodeEventName", &QMenu_Tool_Dynamite::ExplodeEventName);
    type.Field("DestroyAfterExplosionValue", &QMenu_Tool_Dynamite::DestroyAfterExplosionValue);
    type.Field("DamageSlider", &QMenu_Tool_Dynamite::DamageSlider);
    type.Field("DamageText", &QMenu_Tool_Dynamite::DamageText);
    type.Field("RadiusSlider", &QMenu_Tool_Dynamite::RadiusSlider);
    type.Field("RadiusText", &QMenu_Tool_Dynamite::RadiusText);
    type.Field("ExplodeEvent", &QMenu_Tool_Dynamite::ExplodeEvent);
    type.Field("DestroyAfterExplosion", &QMenu_Tool_Dynamite::DestroyAfterExplosion);
    // The toggle handler is also registered as an action by name; the slider and field handlers
    // are bound only by pointer in `PageOpened`.
    type.Action("DestroyAfterExplosionChanged", &QMenu_Tool_Dynamite::DestroyAfterExplosionChanged);
}
void QMenu_Tool_Dynamite::DamageChanged(float v) {
    Damage = v;
    if (DamageText) DamageText->SetText(OneDecimal(v));
}
// Neither this nor `DamageChanged` limits its value, so any range has to come from the slider.
void QMenu_Tool_Dynamite::RadiusChanged(float v) {
    Radius = v;
    if (RadiusText) RadiusText->SetText(OneDecimal(v));
}
void QMenu_Tool_Dynamite::ExplodeEventNameChanged(std::string value) {
    ExplodeEventName = std::move(value);
}
void QMenu_Tool_Dynamite::DestroyAfterExplosionChanged(bool value) {
    DestroyAfterExplosionValue = value;
}
void QMenu_Tool_Dynamite::PageOpened() {
    Bind::Slider(this, DamageSlider, DamageText, Damage, &QMenu_Tool_Dynamite::DamageChanged);
    Bind::Slider(this, RadiusSlider, RadiusText, Radius, &QMenu_Tool_Dynamite::RadiusChanged);
    Bind::Field(this, ExplodeEvent, ExplodeEventName, &QMenu_Tool_Dynamite::ExplodeEventNameChanged);
    Bind::Toggle(this, DestroyAfterExplosion, DestroyAfterExplosionValue,
                 &QMenu_Tool_Dynamite::DestroyAfterExplosionChanged);
}

// ---- balloons -------------------------------------------------------------------------------------

void QMenu_Tool_Balloons::Describe(Type<QMenu_Tool_Balloons>& type) {
    type.Base<QMenu_ToolHandOver>();
    type.Field("Force", &QMenu_Tool_Balloons::Force);
    type.Field("MaxDistance", &QMenu_Tool_Balloons::MaxDistance);
    type.Field("ForceSlider", &QMenu_Tool_Balloons::ForceSlider);
    type.Field("ForceText", &QMenu_Tool_Balloons::ForceText);
    type.Field("MaxDistanceSlider", &QMenu_Tool_Balloons::MaxDistanceSlider);
    type.Field("MaxDistanceText", &QMenu_Tool_Balloons::MaxDistanceText);
}
// The member keeps the value as given; only the readout goes through `OneDecimal`.
void QMenu_Tool_Balloons::ForceChanged(float v) {
    Force = v;
    if (ForceText) ForceText->SetText(OneDecimal(v));
}
void QMenu_Tool_Balloons::MaxDistanceChanged(float v) {
    MaxDistance = v;
    if (MaxDistanceText) MaxDistanceText->SetText(OneDecimal(v));
}
void QMenu_Tool_Balloons::PageOpened() {
    Bind::Slider(this, ForceSlider, ForceText, Force, &QMenu_Tool_Balloons::ForceChanged);
    // Keep each slider with its own readout and handler, or one setting's number would appear
    // beside the other's slider.
    Bind::Slider(this, MaxDistanceSlider, MaxDistanceText, MaxDistance,
                 &QMenu_Tool_Balloons::MaxDistanceChanged);
}

// ---- cameras --------------------------------------------------------------------------------------

void QMenu_Tool_CameraBase::Describe(Type<QMenu_Tool_CameraBase>& type) {
    type.Base<QMenu_ToolHandOver>();
    type.Field("TakeButton", &QMenu_Tool_CameraBase::TakeButton);
    type.Field("CameraLocked", &QMenu_Tool_CameraBase::CameraLocked);
}
// Text that does not parse as a boolean counts as a no, so a malformed setting locks the cameras.
bool QMenu_Tool_CameraBase::CamerasAllowed(const std::string& rule) {
    return ParseBool(rule).value_or(false);
}
void QMenu_Tool_CameraBase::PageOpened() {
    // Without a `Virtual` instance the rule is taken as "true", so the page offers the take
    // button.
    Virtual* v = Virtual::instance();
    const bool allowed =
        CamerasAllowed(v ? v->GetGameSetting("Sandbox_Camera", "true") : std::string("true"));
    // The two objects take opposite states, and each is tested on its own so that a page with just
    // one of them still works.
    if (CameraLocked) CameraLocked->SetActive(!allowed);
    if (TakeButton) TakeButton->SetActive(allowed);
}
// Describes no fields of its own; the button and the lock come in through the camera base.
void QMenu_Tool_Camera::Describe(Type<QMenu_Tool_Camera>& type) {
    type.Base<QMenu_Tool_CameraBase>();
}
void QMenu_Tool_CameraMonitor::Describe(Type<QMenu_Tool_CameraMonitor>& type) {
    type.Base<QMenu_Tool_CameraBase>();
}

void QMenu_Tool_TextMonitor::Describe(Type<QMenu_Tool_TextMonitor>& type) {
    type.Base<QMenu_ToolHandOver>();
    type.Field("TextDataValue", &QMenu_Tool_TextMonitor::TextDataValue);
    type.Field("TextData", &QMenu_Tool_TextMonitor::TextData);
}
void QMenu_Tool_TextMonitor::TextDataValueChanged(std::string value) {
    TextDataValue = std::move(value);
}
void QMenu_Tool_TextMonitor::PageOpened() {
    // The field keeps what the player typed; only the first opening listens to it.
    if (subscribed_ || !TextData) return;
    // No start value is handed to the field here, unlike on the event pages: text flows only from
    // the field to the member.
    TextData->OnValueChanged.Add(this, &QMenu_Tool_TextMonitor::TextDataValueChanged);
    // Not reached when the field is absent, so a later opening tries again.
    subscribed_ = true;
}

// The wire tool describes no settings of its own, only its base.
void QMenu_Tool_Wire::Describe(Type<QMenu_Tool_Wire>& type) {
    type.Base<QMenu_ToolHandOver>();
}

}  // namespace vantrel
