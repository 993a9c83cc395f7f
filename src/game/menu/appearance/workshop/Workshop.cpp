/*
 * Drives the workshop pages: switching between them, paging through results, vote buttons, and
 * importing a scene folder. WorkshopSwitcher shows one page and tells its scripts that it opened,
 * while WorkshopUI keeps the list position that WorkshopPageNumber prints. WorkshopImporter reads
 * five files in a fixed order, each on a worker thread, while a coroutine on the main thread polls
 * for the result. Worker and coroutine share a locked buffer and two atomic flags, so one import
 * at a time is assumed.
 */
#include "game/menu/appearance/workshop/Workshop.h"

#include <fstream>
#include <iterator>
#include <thread>

#include "base/Files.h"
#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Application.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/appearance/PageSwitch.h"

namespace vantrel {

const std::vector<RecordMember<WorkshopPage>>& WorkshopPage::Members() {
    static const std::vector<RecordMember<WorkshopPage>> members = {
        Member("PageValue", &WorkshopPage::PageValue),
        Member("EnableObjects", &WorkshopPage::EnableObjects),
        Member("BaseScripts", &WorkshopPage::BaseScripts),
        Member("NeedBack", &WorkshopPage::NeedBack),
    };
    return members;
}

// Pages --------------------------------------------------------------------------------------------

void WorkshopSwitcher::Describe(Type<WorkshopSwitcher>& type) {
    type.Base<MenuBaseScript>();
    type.Field("Pages", &WorkshopSwitcher::Pages);
    type.Field("Sound", &WorkshopSwitcher::Sound);
    type.Field("Menu", &WorkshopSwitcher::Menu);
    type.State("CurrentPage", &WorkshopSwitcher::CurrentPage);
    type.Action("OpenPage", &WorkshopSwitcher::OpenPage);
}

void WorkshopSwitcher::OnAwake() {
    // Reset first, because OpenPage ignores a request for the page that is already current.
    CurrentPage = WorkshopPageValue::None;
    OpenPage("Browser");
}

void WorkshopSwitcher::OpenPage(const std::string& pageValue) {
    WorkshopPageValue value = WorkshopPageValue::None;
    if (!ParsePage(pageValue, value)) {
        Log::Error("WorkshopSwitcher: no page {}", pageValue);
        return;
    }
    if (value == CurrentPage) return;
    // The list size stands for "not found". If several entries carry the same value, the last one
    // wins.
    std::size_t found = Pages.size();
    for (std::size_t i = 0; i < Pages.size(); ++i)
        if (Pages[i].PageValue == value) found = i;
    ShowOnlyPage(Pages, found);
    target_ = found < Pages.size() ? static_cast<int>(found) : -1;
    // Updated before the scripts run, so they see the new page as current. It is set even when no
    // entry matches, in which case target_ is -1 and a repeated request returns early.
    CurrentPage = value;
    if (target_ < 0) return;
    for (const auto& s : Pages[found].BaseScripts)
        if (s) s->TheMenuOpened();
}

void WorkshopSwitcher::OnUpdate() {
    if (openPage) openPage = false;
    // Escape leads back to the menu only from pages marked NeedBack; the target_ test must come
    // first because it guards the index.
    if (target_ < 0 || !Pages[std::size_t(target_)].NeedBack) return;
    if (!Input::Get().GetKeyDown(Key::Escape)) return;
    if (Menu) Menu->OpenPage("Menu");
    if (Sound) Sound->OnClick();
}

// Browser ------------------------------------------------------------------------------------------

void WorkshopUI::Describe(Type<WorkshopUI>& type) {
    type.Base<MenuBaseScript>();
    type.Field("NothingFound", &WorkshopUI::NothingFound);
    type.Field("LoadingInProgress", &WorkshopUI::LoadingInProgress);
    type.Field("Helper", &WorkshopUI::Helper);
    type.Field("Parrent", &WorkshopUI::Parrent);
    type.Field("Helpers", &WorkshopUI::Helpers);
    type.Field("UserSearch", &WorkshopUI::UserSearch);
    type.Field("Title", &WorkshopUI::Title);
    type.Field("SubscribedTR", &WorkshopUI::SubscribedTR);
    type.Field("TrendingTR", &WorkshopUI::TrendingTR);
    type.Field("NewTR", &WorkshopUI::NewTR);
    type.Field("FriendsTR", &WorkshopUI::FriendsTR);
    type.Field("MyUploadsTR", &WorkshopUI::MyUploadsTR);
    type.State("LocalOffset", &WorkshopUI::LocalOffset);
    type.Action("AddDirection", &WorkshopUI::AddDirection);
    type.Action("OpenSubscribed", &WorkshopUI::OpenSubscribed);
    type.Action("OpenTrending", &WorkshopUI::OpenTrending);
    type.Action("OpenPublicationDate", &WorkshopUI::OpenPublicationDate);
    type.Action("OpenFriends", &WorkshopUI::OpenFriends);
    type.Action("OpenMyUploads", &WorkshopUI::OpenMyUploads);
    type.Action("Refresh", &WorkshopUI::Refresh);
}

void WorkshopUI::OnStart() {
    if (LoadingInProgress) LoadingInProgress->SetActive(true);
}

// The offset is the number of the last item on a page of 25, so the first page is 25, not 0. With
// 60 items, going forward from 50 gives 75, since item 51 exists. Going forward again tries 100,
// finds no item 76, and steps back to 75.
int32_t WorkshopUI::Page(int32_t offset, int dir, uint32_t total) {
    int32_t o = offset + 25 * dir;
    // Going back from the first page stays on it.
    if (o <= 0) o = 25;
    // Covers an empty result too: the position is then the first page.
    if (total <= 25) return 25;
    // A page may be shown when its first item exists, so the last, partial page is reachable.
    if (o - 25 < static_cast<int64_t>(total)) return o;
    while (o - 25 >= static_cast<int64_t>(total) && o > 25) o -= 25;
    return o;
}

void WorkshopUI::AddDirection(int dir) {
    LocalOffset = Page(LocalOffset, dir, LastResult.Total);
}

int WorkshopUI::GetTarget() const {
    // Maps two list pages of 25 to one number, counted from 1: offsets 25 and 50 give 1, while 75
    // and 100 give 2.
    return (LocalOffset + 25) % 50 == 0 ? (LocalOffset + 25) / 50 : LocalOffset / 50;
}

void WorkshopUI_Helper::Describe(Type<WorkshopUI_Helper>& type) {
    type.Field("All", &WorkshopUI_Helper::All);
    type.Field("Description", &WorkshopUI_Helper::Description);
    type.Field("LikeSelected", &WorkshopUI_Helper::LikeSelected);
    type.Field("DislikeSelected", &WorkshopUI_Helper::DislikeSelected);
    type.Field("LikeNormal", &WorkshopUI_Helper::LikeNormal);
    type.Field("DislikeNormal", &WorkshopUI_Helper::DislikeNormal);
    type.Field("AuthorName", &WorkshopUI_Helper::AuthorName);
    type.Field("Title", &WorkshopUI_Helper::Title);
    type.Field("Likes", &WorkshopUI_Helper::Likes);
    type.Field("Install", &WorkshopUI_Helper::Install);
    type.Field("Uninstall", &WorkshopUI_Helper::Uninstall);
    type.Field("Background", &WorkshopUI_Helper::Background);
    type.Field("Main", &WorkshopUI_Helper::Main);
    type.Field("Author", &WorkshopUI_Helper::Author);
    type.Field("URL", &WorkshopUI_Helper::URL);
    type.Field("ZeroLikes", &WorkshopUI_Helper::ZeroLikes);
    type.Field("PlusLikes", &WorkshopUI_Helper::PlusLikes);
    type.Field("MinusLikes", &WorkshopUI_Helper::MinusLikes);
    type.State("VoteUp", &WorkshopUI_Helper::VoteUp);
    type.State("VoteDown", &WorkshopUI_Helper::VoteDown);
    type.Action("Like", &WorkshopUI_Helper::Like);
    type.Action("Dislike", &WorkshopUI_Helper::Dislike);
    type.Action("MouseEnter", &WorkshopUI_Helper::MouseEnter);
    type.Action("MouseExit", &WorkshopUI_Helper::MouseExit);
}

void WorkshopUI_Helper::Like() {
    // The second flag is derived from the first, so exactly one of them is set after a press; both
    // can be clear only until then.
    VoteUp = !VoteUp;
    VoteDown = !VoteUp;
    UpdateVoteButtons();
}

void WorkshopUI_Helper::Dislike() {
    VoteDown = !VoteDown;
    VoteUp = !VoteDown;
    UpdateVoteButtons();
}

// Each vote has a selected and a normal picture that are shown in turn, so one of the pair is
// visible. Missing objects are skipped.
void WorkshopUI_Helper::UpdateVoteButtons() {
    auto shown = [](const Ref<SceneObject>& o, bool on) {
        if (o) o->SetActive(on);
    };
    shown(LikeSelected, VoteUp);
    shown(LikeNormal, !VoteUp);
    shown(DislikeSelected, VoteDown);
    shown(DislikeNormal, !VoteDown);
}

void WorkshopUI_Helper::MouseEnter() {
    if (Description) Description->SetActive(true);
}

void WorkshopUI_Helper::MouseExit() {
    if (Description) Description->SetActive(false);
}

void WorkshopPageNumber::Describe(Type<WorkshopPageNumber>& type) {
    type.Field("PageText", &WorkshopPageNumber::PageText).Required();
    type.Field("Main", &WorkshopPageNumber::Main).Required();
    type.State("Data", &WorkshopPageNumber::Data);
}

void WorkshopPageNumber::OnUpdate() {
    if (!Main || !PageText) return;
    // Data is the zero-based index of the page's first item, while the text counts from 1: offset
    // 50 gives 25 and "26-50". The upper number is the page's end, not limited by the number of
    // items found.
    Data = Main->LocalOffset - 25;
    const std::string text = std::to_string(Main->LocalOffset - 24) + "-" + std::to_string(Main->LocalOffset);
    if (PageText->Text() != text) PageText->SetText(text);
}

// Importer -----------------------------------------------------------------------------------------

void WorkshopImporter::Describe(Type<WorkshopImporter>& type) {
    type.Field("EmulateRead", &WorkshopImporter::EmulateRead);
    type.Field("ReadSceneName", &WorkshopImporter::ReadSceneName);
}

void WorkshopImporter::OnAwake() {
    // One importer exists at a time. A later one destroys its own object at once and must return
    // without touching its members.
    if (instance && instance.Get() != this) {
        Runtime::Get().DestroyImmediate(Owner());
        return;
    }
    // Only a root object is kept here; under a parent, the importer's lifetime follows that
    // parent.
    if (!Owner().Parent()) Runtime::Get().KeepAcrossScenes(Owner());
    instance = this;
}

void WorkshopImporter::OnDestroy() {
    // A duplicate removed in OnAwake also comes through here and must not clear the surviving
    // importer's registration.
    if (instance.Get() == this) instance = nullptr;
}

void WorkshopImporter::OnUpdate() {
    if (EmulateRead) {
        // Cleared before the call, so one setting of the flag starts one import.
        EmulateRead = false;
        ReadScene(Application::DataFolder() + "/Workshop/" + ReadSceneName + "/", nullptr, nullptr);
    }
    if (StartRead) {
        StartRead = false;
        ReadScene(ScenePath, nullptr, nullptr);
    }
}

std::string WorkshopImporter::JoinPath(const std::string& folder, const std::string& file) {
    // Both kinds of slash are accepted as an ending, and an empty folder yields the bare file name
    // instead of a path from the root.
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + file;
    return folder + "/" + file;
}

void WorkshopImporter::ReadScene(const std::string& MainPath, Callback LoadingEnded,
                                 Progress LoadingProgressChanged) {
    MinProgress = 0;
    MaxProgress = 1;
    ProgressChanged(0);
    LoadingProgressChangedCallback = std::move(LoadingProgressChanged);
    // Without an instance no routine starts, and LoadingEnded is not called.
    if (instance) instance->StartRoutine(&WorkshopImporter::Import, MainPath, std::move(LoadingEnded));
}

void WorkshopImporter::AddToInvokeList(std::vector<std::string> obj,
                                       std::function<void(const std::vector<std::string>&)> Method) {
    InvokeAfterAll.push_back({std::move(Method), std::move(obj)});
}

void WorkshopImporter::ProgressChanged(float progress) {
    // Maps a stage's own progress of 0 to 1 into its share of the whole: halfway through the range
    // 0.1 to 0.5 reports 0.3. Values outside 0 to 1 are clamped, so a stage cannot report beyond
    // its range.
    if (LoadingProgressChangedCallback)
        LoadingProgressChangedCallback(MinProgress +
                                       std::clamp(progress, 0.0f, 1.0f) * (MaxProgress - MinProgress));
}

// Called on the reading thread. It hands the bytes over and sets flags; everything else in the
// import happens in the coroutine.
void WorkshopImporter::OperationEnded(std::vector<uint8_t> bytes, bool ok) {
    {
        std::lock_guard<std::mutex> hold(bufferLock_);
        BufferData = std::move(bytes);
    }
    // Relaxed order is enough, because the release store that follows publishes this value
    // together with the buffer.
    ReadFailed.store(!ok, std::memory_order_relaxed);
    ReadEnded.store(true, std::memory_order_release);  // the buffer is published before the flag
}

// The folder and the callback are held by value, since the coroutine goes on long after ReadScene
// has returned. A read failure ends the stages but still passes through the cleanup at the end.
Routine WorkshopImporter::Import(std::string folder, Callback ended) {
    CurrentToImport = folder;
    // Drops calls queued before the import began; only those added while it runs are invoked.
    InvokeAfterAll.clear();
    co_await EndOfFrame();
    BufferData.clear();
    co_await EndOfFrame();
    struct Stage {
        const char* file;
        float min, max;
    };
    // Files are read in this order, and each range starts where the previous one ends, so the
    // reported progress does not jump back between stages.
    static const Stage stages[] = {{"MeshData.dat", 0, 0.1f},
                                   {"TextureData.dat", 0.1f, 0.5f},
                                   {"MaterialData.dat", 0.5f, 0.6f},
                                   {"TerrainData.dat", 0.6f, 0.8f},
                                   {"HierarchyData.dat", 0.8f, 1}};
    bool failed = false;
    for (std::size_t i = 0; i < std::size(stages) && !failed; ++i) {
        const Stage& stage = stages[i];
        if (i > 0) {
            SetMinProgress(stage.min);
            SetMaxProgress(stage.max);
            ProgressChanged(0);
        }
        const std::string path = JoinPath(folder, stage.file);
        // Must be reset before the thread starts; done later, it could erase a quick reader's
        // signal and leave the loop below waiting forever.
        ReadEnded.store(false);
        // The thread captures only its copy of the path and reports through a static method, so it
        // holds no pointer to the component.
        std::thread([path] {
            std::ifstream in(path, std::ios::binary);
            const bool opened = in.is_open();
            std::vector<uint8_t> bytes;
            if (opened) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            // An existing but empty file counts as read, with no bytes; one that cannot be opened
            // counts as failed.
            OperationEnded(std::move(bytes), opened && !in.bad());
        }).detach();
        while (!ReadEnded.load(std::memory_order_acquire)) co_await NextFrame();
        // The acquire load that ended the wait makes this flag and the buffer visible here.
        if (ReadFailed.load()) {
            Log::Error("Workshop import: cannot read {}", path);
            failed = true;
            break;
        }
        co_await NextFrame();  // the file's reader; the formats are not fixed, so it builds nothing
        co_await EndOfFrame();
        {
            std::lock_guard<std::mutex> hold(bufferLock_);
            BufferData.clear();
        }
        co_await EndOfFrame();
        // The first stage ran under the full range set by ReadScene, so its own range is applied
        // only now, to report 0.1.
        if (i == 0) {
            SetMinProgress(0);
            SetMaxProgress(0.1f);
            ProgressChanged(1);
            co_await EndOfFrame();
        }
    }
    if (!failed) {
        try {
            // An action must not add to the list while this loop walks it, since growing the
            // vector would invalidate the iteration. An exception skips the remaining actions, but
            // the import still counts as loaded.
            for (auto& call : InvokeAfterAll)
                if (call.Action) call.Action(call.Objects);
        } catch (const std::exception& e) {
            Log::Error("Workshop import: {}", e.what());
        }
        InvokeAfterAll.clear();
        SetMinProgress(0.8f);
        SetMaxProgress(1);
        ProgressChanged(1);
        co_await EndOfFrame();
    }
    // Cleaned up either way; a failed import ends here without reporting that it loaded.
    InvokeAfterAll.clear();
    {
        std::lock_guard<std::mutex> hold(bufferLock_);
        BufferData.clear();
    }
    Meshes.clear();
    Textures.clear();
    Materials.clear();
    Objects.clear();
    TerrainDatas.clear();
    MeshesArray.clear();
    TexturesArray.clear();
    MaterialArray.clear();
    TerrainDatasArray.clear();
    // Released before `ended` runs, so a new import started from that callback keeps its own
    // progress callback.
    LoadingProgressChangedCallback = nullptr;
    co_await EndOfFrame();
    // Comes last, when the shared lists are empty again. After a failed read the caller hears
    // nothing here; the log entry is the only sign.
    if (!failed && ended) ended();
}

}  // namespace vantrel
