/*
 * Names the enum values and adds the widget classes to the registry it is given. The enums come
 * first, then the components, whose own Describe functions list their fields.
 */
#include "engine/ui/RegisterTypes.h"

#include "engine/scene/Type.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Stick.h"
#include "engine/ui/WorldText.h"

namespace vantrel {

namespace ui {

// A new widget class with a Describe function needs its own line here to enter this registry;
// describing it alone does not add it.
void RegisterTypes(TypeRegistry& registry) {
    // DescribeEnum is not handed the registry, so these names belong to the enum type itself. Each
    // string is paired by hand with its value, so a new enumerator needs a new pair.
    DescribeEnum<FontFace>({{"Regular", FontFace::Regular},
                            {"Medium", FontFace::Medium},
                            {"Bold", FontFace::Bold},
                            {"Icons", FontFace::Icons}});
    DescribeEnum<TextAlign>({{"UpperLeft", TextAlign::UpperLeft},
                             {"UpperCenter", TextAlign::UpperCenter},
                             {"UpperRight", TextAlign::UpperRight},
                             {"MiddleLeft", TextAlign::MiddleLeft},
                             {"MiddleCenter", TextAlign::MiddleCenter},
                             {"MiddleRight", TextAlign::MiddleRight},
                             {"LowerLeft", TextAlign::LowerLeft},
                             {"LowerCenter", TextAlign::LowerCenter},
                             {"LowerRight", TextAlign::LowerRight}});
    // LayoutGroup describes a field of this type as "Kind".
    DescribeEnum<LayoutKind>(
        {{"Row", LayoutKind::Row}, {"Column", LayoutKind::Column}, {"Grid", LayoutKind::Grid}});
    registry.Add<RectTransform>();
    registry.Add<Canvas>();
    registry.Add<Panel>();
    registry.Add<Label>();
    registry.Add<CanvasGroup>();
    registry.Add<Button>();
    registry.Add<Toggle>();
    registry.Add<Slider>();
    registry.Add<Dropdown>();
    registry.Add<InputField>();
    registry.Add<ScrollView>();
    registry.Add<LayoutGroup>();
    registry.Add<Stick>();
    registry.Add<DragArea>();
    registry.Add<ColorPicker>();
    registry.Add<WorldText>();
}

}  // namespace ui
}  // namespace vantrel
