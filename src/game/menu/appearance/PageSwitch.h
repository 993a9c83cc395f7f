#pragma once
// The steps that every page switcher of the appearance, settings and workshop screens shares: a page
// named by the text of an enumeration member, and one page's objects shown while every other page's
// are hidden.
#include <cstddef>
#include <string>

#include "engine/scene/FieldTraits.h"
#include "engine/scene/SceneObject.h"

namespace vantrel {

/// The member of a described enumeration that `name` names; false, leaving `value`, for any other text.
template <class E>
bool ParsePage(const std::string& name, E& value) {
    for (const auto& [member, v] : EnumNames<E>::values)
        if (member == name) {
            value = v;
            return true;
        }
    return false;
}

/// Hides the shown objects of every page but `target` and then shows the hidden objects of `target`
/// (none for an index past the end), so an object listed by both pages stays shown. Each page record
/// lists its objects as `EnableObjects`.
template <class Pages>
void ShowOnlyPage(const Pages& pages, std::size_t target) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i == target) continue;
        for (const auto& o : pages[i].EnableObjects)
            if (o && o->ActiveSelf()) o->SetActive(false);
    }
    if (target >= pages.size()) return;
    for (const auto& o : pages[target].EnableObjects)
        if (o && !o->ActiveSelf()) o->SetActive(true);
}

}  // namespace vantrel
