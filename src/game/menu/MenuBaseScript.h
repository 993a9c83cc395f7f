#pragma once
// The base of every page script of the menus: a page switcher tells it when its page opens and closes.
#include "engine/scene/Component.h"

namespace vantrel {

/// A page script, driven only through its two hooks.
class MenuBaseScript : public Component {
public:
    static void Describe(Type<MenuBaseScript>&) {}
    virtual void TheMenuOpened() {}
    virtual void TheMenuClosed() {}
};

}  // namespace vantrel
