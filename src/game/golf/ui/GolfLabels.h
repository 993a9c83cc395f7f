#pragma once
// The small golf displays: hole, PAR and stroke labels, the hole panel, the power bar, the
// out-of-bounds banner, the spectating switch and the decorative tweens.
#include <cstdint>
#include <vector>

#include "base/Math.h"
#include "game/core/CustomBehaviour.h"

namespace vantrel {

class CanvasGroup;
class Golf_Ball_Controller;
class Label;
class Panel;
class Transform;

/// Shows the current hole's number, counted from 1.
class Golf_UI_ShowHole : public CustomBehaviour {
public:
    static void Describe(Type<Golf_UI_ShowHole>& type);
    Ref<Label> Text;

protected:
    void AwakeMe() override;
    void StartMe() override;
    void UpdateMe() override;
};

/// Shows the current hole's PAR.
class Golf_UI_ShowPAR : public CustomBehaviour {
public:
    static void Describe(Type<Golf_UI_ShowPAR>& type);
    Ref<Label> Text;

protected:
    void AwakeMe() override;
    void StartMe() override;
    void UpdateMe() override;
};

/// Shows the own ball's strokes on the current hole.
class Golf_UI_ShowStroke : public CustomBehaviour {
public:
    static void Describe(Type<Golf_UI_ShowStroke>& type);
    Ref<Label> Text;
    Ref<Golf_Ball_Controller> Ball;

protected:
    void AwakeMe() override;
    void UpdateMe() override;
};

/// The hole panel, shown in the last seconds of a fly-by.
class Golf_UI_GlobalHoleInfo : public CustomBehaviour {
public:
    static void Describe(Type<Golf_UI_GlobalHoleInfo>& type);
    Ref<SceneObject> All;
    bool LastActive = false;

protected:
    void AwakeMe() override;
    void UpdateMe() override;
};

/// The power bar while the own ball accepts a stroke.
class Golf_UI_Power : public CustomBehaviour {
public:
    static void Describe(Type<Golf_UI_Power>& type);
    Ref<SceneObject> All;
    Ref<Panel> Power;
    Ref<Golf_Ball_Controller> Controller;
    bool LastActive = false;
    bool WaitActive = false;
    float NewCheckTime = 0;

protected:
    void AwakeMe() override;
    void StartMe() override;
    void UpdateMe() override;

private:
    void Show(bool shown);
};

/// The banner shown when a ball is put back after leaving the course.
class Golf_OutOfBound : public CustomBehaviour {
public:
    static void Describe(Type<Golf_OutOfBound>& type);
    static inline Ref<Golf_OutOfBound> instance;
    Ref<SceneObject> All;
    Ref<CanvasGroup> Group;

    void Show();

protected:
    void AwakeMe() override;

private:
    Routine ShowRoutine();
};

/// Shows an object exactly while the own player watches another (or, flipped, while not).
class Golf_SetActiveByInHole : public Component {
public:
    static void Describe(Type<Golf_SetActiveByInHole>& type);
    Ref<SceneObject> obj;
    bool WhenInHole = true;
    bool Last = false;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void Apply(bool spectating);
};

/// Blends the colour of some texts toward random entries of a list.
class Golf_UI_RandomColor : public CustomBehaviour {
public:
    static void Describe(Type<Golf_UI_RandomColor>& type);
    std::vector<Ref<Label>> ListForColor;
    std::vector<Color> ColorList;
    float Speed = 0.5f;
    Color From{1, 1, 1, 1}, Target{1, 1, 1, 1};
    float StartTime = 0;

protected:
    void AwakeMe() override;
    void LateUpdateMe() override;

private:
    Color Draw() const;
};

/// Rocks a transform between two roll angles.
class Golf_UI_RandomRotation : public Component {
public:
    static void Describe(Type<Golf_UI_RandomRotation>& type);
    Ref<Transform> tr;
    Vector3 MinRotation{0, 0, -8}, MaxRotation{0, 0, 8};
    float Speed = 0.5f;
    Vector3 From, Target;
    float StartTime = 0;

private:
    void OnAwake() override;
    void OnLateUpdate() override;
};

/// Breathes a transform's scale between two bounds.
class Golf_UI_RandomScaler : public Component {
public:
    static void Describe(Type<Golf_UI_RandomScaler>& type);
    Ref<Transform> tr;
    Vector3 MinScale{0.8f, 0.8f, 0.8f}, MaxScale{1.2f, 1.2f, 1.2f};
    float Speed = 0.5f;
    Vector3 From, Target;
    float StartTime = 0;

private:
    void OnAwake() override;
    void OnLateUpdate() override;
};

}  // namespace vantrel
