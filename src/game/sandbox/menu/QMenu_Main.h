#pragma once
// The spawn menu's section switcher and its tabs.
#include <string>
#include <vector>

#include "game/core/RecordTraits.h"
#include "game/sandbox/menu/QMenu_Prop.h"

namespace vantrel {

class Label;
class Panel;

/// One section of the spawn menu.
struct QMenuSectionContainer {
    static const std::vector<RecordMember<QMenuSectionContainer>>& Members();
    QMenu_Page Page = QMenu_Page::None;
    Ref<SceneObject> All;
    Ref<QMenu_Base> BaseScript;
};
template <>
struct FieldTraits<QMenuSectionContainer> : RecordTraits<QMenuSectionContainer> {
    /// A copied menu points at its own sections.
    static void Copy(const QMenuSectionContainer& src, QMenuSectionContainer& dst, const CopyContext& ctx) {
        dst = src;
        CopyField(src.All, dst.All, ctx);
        CopyField(src.BaseScript, dst.BaseScript, ctx);
    }
};

/// Shows one section of the spawn menu at a time.
class QMenu_Main : public Component {
public:
    static void Describe(Type<QMenu_Main>& type);
    std::vector<QMenuSectionContainer> Containers;
    QMenu_Page LastPage = QMenu_Page::None;

    void ChangePage(std::string Name);
    void ChangePageId(int32_t id);
    void Show(QMenu_Page page);

private:
    void OnAwake() override;
};

/// One tab button of the section switcher.
class QMenu_MainPage_Helper : public Component {
public:
    static void Describe(Type<QMenu_MainPage_Helper>& type);
    Ref<QMenu_Main> Main;
    Ref<SceneObject> All;
    Ref<Panel> Backgruound;
    Ref<Panel> Outline;
    Ref<Label> Name;
    Color Selected_Color{1, 0.58f, 0.16f, 1};
    Color Normal_Color{0.2f, 0.22f, 0.28f, 1};
    QMenu_Page MyPage = QMenu_Page::Props;

    void Select();
    void Prepare(bool enabled);

private:
    void OnLateUpdate() override;
};

}  // namespace vantrel
