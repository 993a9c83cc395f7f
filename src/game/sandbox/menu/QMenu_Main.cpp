/*
 * Switches the spawn menu between its sections and colours the tabs to match. A tab's click goes
 * through its Select to Show, which opens the section whose Page matches, hides the others and
 * stores the result in LastPage. The tabs are not told of a change: each compares LastPage with
 * its own MyPage on late update and picks its colours from that. Calls by name or index end in the
 * same Show, so LastPage has to change there for the tabs to stay right.
 */
#include "game/sandbox/menu/QMenu_Main.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace vantrel {

const std::vector<RecordMember<QMenuSectionContainer>>& QMenuSectionContainer::Members() {
    static const std::vector<RecordMember<QMenuSectionContainer>> members = {
        Member("Page", &QMenuSectionContainer::Page),
        Member("All", &QMenuSectionContainer::All),
        Member("BaseScript", &QMenuSectionContainer::BaseScript),
    };
    return members;
}

void QMenu_Main::Describe(Type<QMenu_Main>& type) {
    type.Field("Containers", &QMenu_Main::Containers);
    type.State("LastPage", &QMenu_Main::LastPage);
    type.Action("ChangePage", &QMenu_Main::ChangePage);
    type.Action("ChangePageId", &QMenu_Main::ChangePageId);
}

void QMenu_Main::OnAwake() {
    // Reset before Show, which returns at once when the page equals LastPage; a stored Props would
    // otherwise leave the menu blank.
    LastPage = QMenu_Page::None;
    // Show runs PageOpened only on an inactive section, so one left active in the scene is hidden
    // first and then opened properly.
    for (const QMenuSectionContainer& c : Containers)
        if (c.All && c.All->ActiveSelf()) c.All->SetActive(false);
    Show(QMenu_Page::Props);
}

// Matches the exact, case-sensitive name and writes page only on success.
static bool ParsePage(const std::string& name, QMenu_Page& page) {
    static const std::pair<const char*, QMenu_Page> names[] = {{"Props", QMenu_Page::Props},
                                                               {"Tools", QMenu_Page::Tools},
                                                               {"SaveLoad", QMenu_Page::SaveLoad},
                                                               {"Particle", QMenu_Page::Particle},
                                                               {"None", QMenu_Page::None}};
    for (const auto& [text, value] : names)
        if (name == text) {
            page = value;
            return true;
        }
    return false;
}

// An unknown name leaves the current section as it is, while "None" is a real match and hides
// every section with another Page.
void QMenu_Main::ChangePage(std::string Name) {
    QMenu_Page page = QMenu_Page::None;
    if (ParsePage(Name, page)) Show(page);
}

// The id is a position in Containers, not a QMenu_Page value: if Containers[0].Page is Tools, id 0
// opens Tools.
void QMenu_Main::ChangePageId(int32_t id) {
    if (id >= 0 && static_cast<std::size_t>(id) < Containers.size()) Show(Containers[id].Page);
}

void QMenu_Main::Show(QMenu_Page page) {
    if (page == LastPage) return;
    for (QMenuSectionContainer& c : Containers) {
        if (!c.All) continue;
        if (c.Page == page) {
            if (!c.All->ActiveSelf() && c.BaseScript) {
                // The page fills itself before its section is activated, so old content is not
                // shown first.
                c.BaseScript->PageOpened();
                c.All->SetActive(true);
            }
        } else if (c.All->ActiveSelf()) {
            c.All->SetActive(false);
        }
    }
    // Stored even when no section matched, so a repeat of the same request does nothing.
    LastPage = page;
}

void QMenu_MainPage_Helper::Describe(Type<QMenu_MainPage_Helper>& type) {
    type.Field("Main", &QMenu_MainPage_Helper::Main).Required();
    type.Field("All", &QMenu_MainPage_Helper::All);
    type.Field("Backgruound", &QMenu_MainPage_Helper::Backgruound);
    type.Field("Outline", &QMenu_MainPage_Helper::Outline);
    type.Field("Name", &QMenu_MainPage_Helper::Name);
    type.Field("Selected_Color", &QMenu_MainPage_Helper::Selected_Color);
    type.Field("Normal_Color", &QMenu_MainPage_Helper::Normal_Color);
    type.Field("MyPage", &QMenu_MainPage_Helper::MyPage);
    type.Action("Select", &QMenu_MainPage_Helper::Select);
}

void QMenu_MainPage_Helper::Select() {
    if (Main) Main->Show(MyPage);
    // Recolours this tab within the click instead of at its next late update.
    OnLateUpdate();
}

void QMenu_MainPage_Helper::Prepare(bool enabled) {
    SceneObject& target = All ? *All : Owner();
    target.SetActive(enabled);
}

void QMenu_MainPage_Helper::OnLateUpdate() {
    const bool selected = Main && Main->LastPage == MyPage;
    const Color want = selected ? Selected_Color : Normal_Color;
    if (Backgruound && !(Backgruound->GetColor() == want)) Backgruound->SetColor(want);
    // An unselected tab keeps its outline object but draws it fully transparent.
    if (Outline) Outline->SetColor(selected ? Selected_Color : Color{0, 0, 0, 0});
}

}  // namespace vantrel
