#pragma once
#include "engine/scene/Component.h"

namespace vantrel {

class Label;
class Panel;
class VantrelSyncView;

/// The "n/10" kill counter of the own body's display.
class FFA_PlayerKills : public Component {
public:
    static void Describe(Type<FFA_PlayerKills>& type);
    Ref<Label> Text;
    Ref<Panel> FillImage;
    Ref<VantrelSyncView> VView;
    VantrelSyncView* View() const;
    void NoUpdate();

private:
    void OnAwake() override;
};

}  // namespace vantrel
