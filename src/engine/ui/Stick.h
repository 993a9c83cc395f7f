#pragma once
// The on-screen stick: a thumb dragged inside a round area, and on a desktop the W, A, S, D keys.
#include "engine/ui/Selectable.h"

namespace vantrel {

/// Reports its value in the late hook of every frame while held (dragged or a key held), and one stop
/// on release. Keys give -1, 0 or 1 on each axis, not normalised; a drag gives up to length 1.
class Stick : public Selectable {
public:
    static void Describe(Type<Stick>& type);
    Event<Vector2> OnMove;
    Event<> OnStop;
    Vector2 Value() const { return value_; }
    bool Held() const { return dragging_ || keys_; }
    void PointerDown(const PointerEvent& e) override;
    void Drag(const PointerEvent& e) override;
    void PointerUp(const PointerEvent& e, bool inside) override;

private:
    void OnLateUpdate() override;
    void OnDisable() override;
    void Follow(Vector2 position);
    Ref<RectTransform> thumb_;
    Vector2 value_;
    bool dragging_ = false, keys_ = false, wasHeld_ = false;
};

}  // namespace vantrel
