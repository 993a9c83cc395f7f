/*
 * Steps through the tutorial pages of the running platform and, past the last one, records the
 * completion and loads the menu. Waking resets currentPage to -1 and calls OpenNextPage, so the
 * first page takes the same path as later ones.
 */
#include "game/golf/menu/Golf_Tutorial.h"

#include "engine/scene/SceneObject.h"
#include "game/core/AccountProcess.h"
#include "game/core/SaveData.h"
#include "game/core/Virtual.h"
#include "game/menu/loading/SceneLoadingManager.h"

namespace vantrel {

const std::vector<RecordMember<TutorialPacket>>& TutorialPacket::Members() {
    static const std::vector<RecordMember<TutorialPacket>> members = {
        Member("Platform", &TutorialPacket::Platform),
        Member("Tutorials", &TutorialPacket::Tutorials),
    };
    return members;
}

void Golf_Tutorial::Describe(Type<Golf_Tutorial>& type) {
    type.Field("AllTutorials", &Golf_Tutorial::AllTutorials);
    type.State("CurrentID", &Golf_Tutorial::CurrentID);
    type.State("currentPage", &Golf_Tutorial::currentPage);
    type.Action("OpenNextPage", &Golf_Tutorial::OpenNextPage);
}

std::vector<Ref<SceneObject>>* Golf_Tutorial::Pages() {
    if (AllTutorials.empty()) return nullptr;
    // Searches just while CurrentID is out of range, as at the start with -1; a valid index is
    // kept for later steps.
    if (CurrentID < 0 || CurrentID >= static_cast<int32_t>(AllTutorials.size())) {
        CurrentID = 0;
        for (std::size_t i = 0; i < AllTutorials.size(); ++i)
            if (AllTutorials[i].Platform == Virtual::Platform) {
                CurrentID = static_cast<int32_t>(i);
                break;
            }
    }
    return &AllTutorials[static_cast<std::size_t>(CurrentID)].Tutorials;
}

void Golf_Tutorial::OnAwake() {
    currentPage = -1;
    OpenNextPage();
}

void Golf_Tutorial::OpenNextPage() {
    std::vector<Ref<SceneObject>>* pages = Pages();
    // With 3 pages, calls give 0, 1 and 2, and the fourth reaches 3 and falls through to the
    // ending.
    ++currentPage;
    if (pages && currentPage < static_cast<int32_t>(pages->size())) {
        // Clears the pages first, including any left active in the scene.
        for (const Ref<SceneObject>& page : *pages)
            if (page) page->SetActive(false);
        if (SceneObject* shown = (*pages)[static_cast<std::size_t>(currentPage)].Get())
            shown->SetActive(true);
        return;
    }
    // Account and save data may each be absent; the menu is loaded regardless.
    if (AccountProcess* account = AccountProcess::Current()) account->UnlockAchievement("Golf_Tutorial");
    if (SaveData* profile = SaveData::Live()) profile->TutorialEnded = true;
    SceneLoadingManager::LoadLocalScene("Menu");
}

}  // namespace vantrel
