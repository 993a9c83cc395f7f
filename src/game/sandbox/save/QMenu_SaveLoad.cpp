/*
 * Runs the pages that write a sandbox build to storage and list, load, overwrite or delete saved
 * ones. The save page keeps the typed name, description and save type, and sends every save
 * through Write, which draws the icon, calls the saver and shows the outcome. The load page keeps
 * a growing pool of rows; ReDraw refreshes the saver's list and gives each row its own copy of one
 * save. Rows pass overwrite and delete requests back to the pages, which hold the chosen save
 * until the player confirms.
 */
#include "game/sandbox/save/QMenu_SaveLoad.h"

#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Thumbnail.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/core/GamemodeDB.h"
#include "game/core/SpriteDatabase.h"
#include "game/core/Virtual.h"
#include "game/sandbox/props/Gamemode_Sandbox.h"

namespace vantrel {

namespace {
// Does nothing for an unset panel or one already in the wanted state, so callers may repeat a
// request without a second SetActive.
void Show(Ref<SceneObject>& panel, bool shown) {
    if (panel && panel->ActiveSelf() != shown) panel->SetActive(shown);
}
// The result may be null, so each caller tests it before use.
Sandbox_SaveLoad* Saver() {
    return Sandbox_SaveLoad::instance.Get();
}
}  // namespace

// ---- save page -------------------------------------------------------------------------------------

void QMenu_SaveLoad_Save::Describe(Type<QMenu_SaveLoad_Save>& type) {
    type.Base<QMenu_Base>();
    type.Field("SaveName", &QMenu_SaveLoad_Save::SaveName);
    type.Field("SaveDescription", &QMenu_SaveLoad_Save::SaveDescription);
    type.Field("SaveAllObjects", &QMenu_SaveLoad_Save::SaveAllObjects);
    type.Field("SaveOnlyMyObjects", &QMenu_SaveLoad_Save::SaveOnlyMyObjects);
    type.Field("SaveAlreadyExist", &QMenu_SaveLoad_Save::SaveAlreadyExist);
    type.Field("SaveCompleted", &QMenu_SaveLoad_Save::SaveCompleted);
    type.Field("SaveError", &QMenu_SaveLoad_Save::SaveError);
    type.Field("PermissionError", &QMenu_SaveLoad_Save::PermissionError);
    type.Field("OverwriteDialog", &QMenu_SaveLoad_Save::OverwriteDialog);
    type.Field("LoadPage", &QMenu_SaveLoad_Save::LoadPage);
    type.Field("RenderCamera", &QMenu_SaveLoad_Save::RenderCamera);
    type.State("CurrentSaveName", &QMenu_SaveLoad_Save::CurrentSaveName);
    type.State("CurrentSaveDescription", &QMenu_SaveLoad_Save::CurrentSaveDescription);
    type.Action("ChangeCurrentSaveName", &QMenu_SaveLoad_Save::ChangeCurrentSaveName);
    type.Action("ChangeCurrentSaveDescription", &QMenu_SaveLoad_Save::ChangeCurrentSaveDescription);
    type.Action("DoSave", &QMenu_SaveLoad_Save::DoSave);
    type.Action("YesOverride", &QMenu_SaveLoad_Save::YesOverride);
    type.Action("YesOverwrite", &QMenu_SaveLoad_Save::YesOverwrite);
    type.Action("OverwriteRequest", &QMenu_SaveLoad_Save::OverwriteRequest);
    type.Action("CloseNotices", &QMenu_SaveLoad_Save::CloseNotices);
}

void QMenu_SaveLoad_Save::OnAwake() {
    CurrentSaveName = Virtual::ServerName();
    if (SaveName) {
        // The field is filled before the handler is added, so this first text does not come back
        // through ChangeCurrentSaveName.
        SaveName->SetText(CurrentSaveName);
        SaveName->OnValueChanged.Add(this, &QMenu_SaveLoad_Save::ChangeCurrentSaveName);
    }
    if (SaveDescription) {
        SaveDescription->SetText(CurrentSaveDescription);
        SaveDescription->OnValueChanged.Add(this, &QMenu_SaveLoad_Save::ChangeCurrentSaveDescription);
    }
    if (SaveAllObjects)
        SaveAllObjects->OnValueChanged.Add(this, &QMenu_SaveLoad_Save::ChangeSaveAllObjectsState);
    if (SaveOnlyMyObjects)
        SaveOnlyMyObjects->OnValueChanged.Add(this, &QMenu_SaveLoad_Save::ChangeSaveOnlyMyObjectsState);
    // Brings both toggles in line with saveType, whatever state they had in the scene.
    ChangeSaveType();
    CloseNotices();
}

void QMenu_SaveLoad_Save::CloseNotices() {
    ChangeSaveAlreadyExist(false);
    ChangeSaveCompleted(false);
    ChangeSaveError(false);
    ChangePermissionError(false);
    ChangeOverwriteDialog(false);
}

void QMenu_SaveLoad_Save::ChangeCurrentSaveName(std::string text) {
    CurrentSaveName = std::move(text);
}
void QMenu_SaveLoad_Save::ChangeCurrentSaveDescription(std::string text) {
    CurrentSaveDescription = std::move(text);
}

// The two toggles act as a pair with one choice on. With saveType at AllObjects, switching
// SaveAllObjects off makes want OnlyMyObjects, and ChangeSaveType then turns the other toggle on.
// Switching on what is already chosen ends at the early return.
void QMenu_SaveLoad_Save::ChangeSaveAllObjectsState(bool on) {
    const Sandbox_SaveType want = on ? Sandbox_SaveType::AllObjects : Sandbox_SaveType::OnlyMyObjects;
    if (want == saveType) return;
    saveType = want;
    ChangeSaveType();
}
void QMenu_SaveLoad_Save::ChangeSaveOnlyMyObjectsState(bool on) {
    const Sandbox_SaveType want = on ? Sandbox_SaveType::OnlyMyObjects : Sandbox_SaveType::AllObjects;
    if (want == saveType) return;
    saveType = want;
    ChangeSaveType();
}
void QMenu_SaveLoad_Save::ChangeSaveType() {
    // Set without notifying, because the toggles' change events lead back to the handlers that
    // call this method.
    if (SaveAllObjects) SaveAllObjects->SetIsOnWithoutNotify(saveType == Sandbox_SaveType::AllObjects);
    if (SaveOnlyMyObjects)
        SaveOnlyMyObjects->SetIsOnWithoutNotify(saveType == Sandbox_SaveType::OnlyMyObjects);
}

// RenderCamera draws the picture if it is set; otherwise the scene is drawn from the main camera's
// position, rotation and field of view. With neither camera the result is an empty Bitmap, which
// Write passes on as a null icon.
Bitmap QMenu_SaveLoad_Save::RenderIcon() const {
    constexpr int kSide = 32;
    if (Camera* camera = RenderCamera.Get()) {
        // The target lives only for this one frame, so the camera draws nowhere else afterwards.
        std::shared_ptr<RenderTarget> before = camera->TargetTexture();
        camera->SetTargetTexture(kSide, kSide, 24);
        Bitmap picture = camera->RenderNow();
        camera->SetTargetTexture(std::move(before));
        return picture;
    }
    const Camera* view = Camera::Main();
    if (!view) return {};
    ThumbnailSettings settings;
    settings.size = kSide;
    settings.fieldOfView = view->FieldOfView();
    settings.sky = true;
    const Transform& pose = view->Owner().GetTransform();
    return RenderScenePicture(settings, pose.Position(), pose.Rotation());
}

// Each way of saving ends here. Success shows SaveCompleted and redraws the load page so that the
// save appears in the list; a refusal shows PermissionError; any other failure shows SaveError.
// With no saver it returns false and shows nothing. The folder is joined directly to "Icon.png"
// for the cache key, so it has to end with its separator.
bool QMenu_SaveLoad_Save::Write(const std::string& folder) {
    Sandbox_SaveLoad* saver = Saver();
    if (!saver) return false;
    const Bitmap icon = RenderIcon();
    bool refused = false;
    // The callback captures refused by reference, so it may run only during SaveGame; the flag is
    // read right after the call to choose between the two error notices.
    const bool ok = saver->SaveGame(
        CurrentSaveName, CurrentSaveDescription,
        [&] {
            refused = true;
            OnPermissionError();
        },
        saveType, icon.Empty() ? nullptr : &icon, folder);
    if (ok) {
        // An overwritten save has a new picture under the old name: the cached one must go.
        if (!folder.empty() && SpriteDatabase::instance)
            SpriteDatabase::instance->RemoveAvatar("file://" + folder + "Icon.png");
        ChangeSaveCompleted(true);
        if (LoadPage) LoadPage->ReDraw();
    } else if (!refused) {
        // A write that failed says so; only a refused permission has its own notice.
        ChangeSaveError(true);
    }
    return ok;
}

void QMenu_SaveLoad_Save::DoSave() {
    Write("");
}
void QMenu_SaveLoad_Save::YesOverride() {
    ChangeSaveAlreadyExist(false);
    Write("");
}
void QMenu_SaveLoad_Save::Overwrite(const Sandbox_LoadedSave& chosen) {
    // The page keeps its own copy because a redraw can give the row to another save while the
    // dialog is open.
    save = chosen;
    ChangeOverwriteDialog(true);
}
void QMenu_SaveLoad_Save::YesOverwrite() {
    ChangeOverwriteDialog(false);
    // Write takes an empty folder as a request for a new save, so without this test a confirmation
    // with no chosen save would create one. The name and description written are those now in the
    // page's fields, not those of the chosen save.
    if (!save.Manifest.FolderPath.empty()) Write(save.Manifest.FolderPath);
}
void QMenu_SaveLoad_Save::OnPermissionError() {
    ChangePermissionError(true);
}
void QMenu_SaveLoad_Save::OverwriteRequest() {
    ChangeSaveAlreadyExist(true);
}
void QMenu_SaveLoad_Save::ChangeSaveAlreadyExist(bool shown) {
    Show(SaveAlreadyExist, shown);
}
void QMenu_SaveLoad_Save::ChangeSaveCompleted(bool shown) {
    Show(SaveCompleted, shown);
}
void QMenu_SaveLoad_Save::ChangeSaveError(bool shown) {
    Show(SaveError, shown);
}
void QMenu_SaveLoad_Save::ChangePermissionError(bool shown) {
    Show(PermissionError, shown);
}
void QMenu_SaveLoad_Save::ChangeOverwriteDialog(bool shown) {
    Show(OverwriteDialog, shown);
}

// ---- rows ------------------------------------------------------------------------------------------

void QMenu_SaveLoad_LoadHelper::Describe(Type<QMenu_SaveLoad_LoadHelper>& type) {
    type.Field("Main", &QMenu_SaveLoad_LoadHelper::Main);
    type.Field("All", &QMenu_SaveLoad_LoadHelper::All);
    type.Field("Icon", &QMenu_SaveLoad_LoadHelper::Icon);
    type.Field("Name", &QMenu_SaveLoad_LoadHelper::Name);
    type.Field("Description", &QMenu_SaveLoad_LoadHelper::Description);
    type.Field("SaveTime", &QMenu_SaveLoad_LoadHelper::SaveTime);
    type.Field("MapName", &QMenu_SaveLoad_LoadHelper::MapName);
    type.Field("LoadButton", &QMenu_SaveLoad_LoadHelper::LoadButton);
    type.State("MyID", &QMenu_SaveLoad_LoadHelper::MyID);
    type.Action("Load", &QMenu_SaveLoad_LoadHelper::Load);
    type.Action("Overwrite", &QMenu_SaveLoad_LoadHelper::Overwrite);
    type.Action("Delete", &QMenu_SaveLoad_LoadHelper::Delete);
}

// Traced for 25569.5: dayCount is 0 and minutes 720, z is 719468, era 4, doe 135080, yoe 369, doy
// 306 and mp 10. That makes day 1, month 1, year 1970, so the text is "1970-01-01 12:00". NaN,
// infinity or a number out of range gives an empty string.
std::string QMenu_SaveLoad_LoadHelper::DateText(double oleDate) {
    // A hand-made manifest may hold any number: only the calendar's years 100 to 9999 read as a date.
    if (!std::isfinite(oleDate) || oleDate < -657434.0 || oleDate >= 2958466.0) return std::string();
    // Days from 1970-01-01 onwards, by the civil calendar.
    const double dayCount = std::floor(oleDate) - 25569.0;
    // Rounding can reach a full 1440 minutes: a fraction of 0.9999 is 1439.856 and rounds up. The
    // next line then carries one day through minutes / 1440, and the output's minutes % 1440 shows
    // 00:00 instead of 24:00.
    const int64_t minutes = static_cast<int64_t>(std::llround((oleDate - std::floor(oleDate)) * 1440.0));
    int64_t z = static_cast<int64_t>(dayCount) + 719468 + minutes / 1440;
    // z counts days from 1 March of year 0, split into eras of 400 years with 146097 days each.
    // Years that start in March have the leap day at their end, so one formula gives every month's
    // start.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so they need one year more.
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[160];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d),
                  static_cast<long long>((minutes % 1440) / 60), static_cast<long long>(minutes % 60));
    return text;
}

void QMenu_SaveLoad_LoadHelper::Prepare(bool enabled) {
    // A row without All set switches its own object instead.
    SceneObject& root = All ? *All : Owner();
    if (root.ActiveSelf() != enabled) root.SetActive(enabled);
}

void QMenu_SaveLoad_LoadHelper::Prepare(bool enabled, int32_t ID, const Sandbox_LoadedSave& chosen,
                                        bool LoadImageEnabled) {
    LoadImage = LoadImageEnabled;
    // The row holds its own record, not a reference into the saver's list, which each redraw
    // refreshes. It has to be set before ShowIcon, which reads the icon path from it.
    save = chosen;
    MyID = ID;
    Prepare(enabled);
    const Sandbox_Save_Manifest& m = save.Manifest;
    if (Name) Name->SetText(m.Name.value_or(""));
    if (Description) Description->SetText(m.Description.value_or(""));
    if (SaveTime) SaveTime->SetText(DateText(m.Time));
    GamemodeDB* mode = Virtual::getGamemode();
    GamemodeMapDB* map = mode ? mode->FindMap(m.SceneName.value_or("")) : nullptr;
    if (MapName) MapName->SetText(map ? map->ShowName() : std::string());
    // The load button appears only if the save's map is known to the current game mode and is the
    // active scene. A missing scene name, mode or map gives a null map and hides the button.
    const bool here = map && map->GlobalName == Runtime::Get().ActiveScene();
    if (LoadButton && LoadButton->ActiveSelf() != here) LoadButton->SetActive(here);
    ShowIcon();
}

void QMenu_SaveLoad_LoadHelper::ShowIcon() {
    Panel* image = Icon.Get();
    SpriteDatabase* sprites = SpriteDatabase::instance.Get();
    if (!image || !sprites) return;
    const std::string path = save.IconPath();
    Sprite picture = LoadImage && !path.empty()
                         ? sprites->FindOrStartLoadSpriteFromFile(path, IconType::Scale1x1)
                         : sprites->GetDefaultAvatar(IconType::Scale1x1);
    // OnUpdate comes here again and again while LoadImage is set, so the texture is replaced only
    // when the cache returns a different picture.
    if (image->GetTexture() != picture) image->SetTexture(std::move(picture));
}

void QMenu_SaveLoad_LoadHelper::OnUpdate() {
    // The cache loads the file over a few frames: ask again until the save's own picture is there.
    if (LoadImage) ShowIcon();
}

void QMenu_SaveLoad_LoadHelper::Load() {
    // Only the server may load. Others get the dialog, and nothing in the scene has changed by
    // then.
    if (!Virtual::isServer()) {
        if (Main) Main->ChangeOnlyWhoCreatedDialog(true);
        return;
    }
    // A save whose props cannot be read rebuilds nothing, so it must not cost the present build.
    if (!save.PropsData()) {
        Log::Write(Log::Level::Error, "Sandbox load: no readable props in " + save.Manifest.FolderPath);
        return;
    }
    // The present build is cleared before the saved one is made; in the other order the clear
    // would run over the newly loaded props as well.
    if (Gamemode_Sandbox* mode = Gamemode_Sandbox::instance()) mode->ClearAllProps();
    if (Sandbox_SaveLoad* saver = Saver()) saver->LoadGame(save);
}

void QMenu_SaveLoad_LoadHelper::Overwrite() {
    if (Main && Main->SavePage) Main->SavePage->Overwrite(save);
}

void QMenu_SaveLoad_LoadHelper::Delete() {
    if (Main) Main->DeleteSelected(save);
}

// ---- load page -------------------------------------------------------------------------------------

void QMenu_SaveLoad_Load::Describe(Type<QMenu_SaveLoad_Load>& type) {
    type.Base<QMenu_Base>();
    type.Field("Parrent", &QMenu_SaveLoad_Load::Parrent).Required();
    type.Field("Helper", &QMenu_SaveLoad_Load::Helper).Required();
    type.Field("DeleteDialog", &QMenu_SaveLoad_Load::DeleteDialog);
    type.Field("OnlyWhoCreatedDialog", &QMenu_SaveLoad_Load::OnlyWhoCreatedDialog);
    type.Field("SavePage", &QMenu_SaveLoad_Load::SavePage);
    type.State("ShownRows", &QMenu_SaveLoad_Load::ShownRows);
    type.Action("ReDraw", &QMenu_SaveLoad_Load::ReDraw);
    type.Action("YesDeleteThis", &QMenu_SaveLoad_Load::YesDeleteThis);
    type.Action("ChangeDeleteDialog", &QMenu_SaveLoad_Load::ChangeDeleteDialog);
    type.Action("ChangeOnlyWhoCreatedDialog", &QMenu_SaveLoad_Load::ChangeOnlyWhoCreatedDialog);
}

void QMenu_SaveLoad_Load::OnAwake() {
    ChangeDeleteDialog(false);
    ChangeOnlyWhoCreatedDialog(false);
    ReDraw();
}

void QMenu_SaveLoad_Load::PageOpened() {
    ReDraw();
}

void QMenu_SaveLoad_Load::PrepareObject(int32_t howMuch) {
    if (!Helper || !Parrent) return;
    // Rows are cloned from the helper's All object if it has one, otherwise from the object that
    // carries the helper.
    const SceneObject& source = Helper->All ? *Helper->All : Helper->Owner();
    for (int32_t i = 0; i < howMuch; ++i) {
        SceneObject& row = Runtime::Get().Instantiate(source, Parrent.Get());
        row.GetTransform().SetLocalPosition({0, 0, 0});
        row.GetTransform().SetLocalRotation(Quaternion::Identity());
        row.GetTransform().SetLocalScale({1, 1, 1});
        row.GetTransform().SetAsLastSibling();
        row.SetActive(false);
        if (auto* helper = row.GetComponentInChildren<QMenu_SaveLoad_LoadHelper>(true)) {
            helper->Main = this;
            // All is pointed at the clone itself, so Prepare switches this whole row.
            helper->All = &row;
            Pool.emplace_back(helper);
        }
    }
}

void QMenu_SaveLoad_Load::ReDraw() {
    Sandbox_SaveLoad* saver = Saver();
    if (!saver) return;
    // Both refreshes come before the list is read, so that saves just written or deleted are
    // reflected in the rows.
    saver->UpdateManifestListDatabase(nullptr);
    saver->UpdateLoadedSavedGames();
    const std::vector<Sandbox_LoadedSave>& saves = saver->LastLoadadedGames;
    // The pool grows and is not cut back. With 4 rows and 6 saves, 2 rows are added; if 3 saves
    // are left later, rows 0 to 2 are filled and rows 3 to 5 are hidden for reuse.
    if (Pool.size() < saves.size()) PrepareObject(static_cast<int32_t>(saves.size() - Pool.size()));
    for (std::size_t i = 0; i < Pool.size(); ++i) {
        QMenu_SaveLoad_LoadHelper* row = Pool[i].Get();
        if (!row) continue;
        // The first ten rows, 0 to 9, load their own pictures; later rows keep the default one,
        // which limits the image files read for a long list.
        if (i < saves.size())
            row->Prepare(true, static_cast<int32_t>(i), saves[i], i < 10);
        else
            row->Prepare(false);
    }
    ShownRows = static_cast<int32_t>(saves.size());
}

void QMenu_SaveLoad_Load::DeleteSelected(const Sandbox_LoadedSave& chosen) {
    // Copied for the same reason as in the save page's Overwrite: the row may hold another save by
    // the time the player confirms.
    deleteThis = chosen;
    ChangeDeleteDialog(true);
}

void QMenu_SaveLoad_Load::YesDeleteThis() {
    if (!Sandbox_SaveLoad::DeleteSave(deleteThis)) return;  // the dialog stays open
    ChangeDeleteDialog(false);
    ReDraw();
}

void QMenu_SaveLoad_Load::ChangeDeleteDialog(bool shown) {
    Show(DeleteDialog, shown);
}
void QMenu_SaveLoad_Load::ChangeOnlyWhoCreatedDialog(bool shown) {
    Show(OnlyWhoCreatedDialog, shown);
}

// ---- section ---------------------------------------------------------------------------------------

void QMenu_SaveLoadPage::Describe(Type<QMenu_SaveLoadPage>& type) {
    type.Base<QMenu_Base>();
    type.Field("Load", &QMenu_SaveLoadPage::Load);
    type.Field("Save", &QMenu_SaveLoadPage::Save);
}
void QMenu_SaveLoadPage::PageOpened() {
    // Opening the section redraws the list through the load page's PageOpened. Either page may be
    // unset and is then skipped.
    if (Load) Load->PageOpened();
    if (Save) Save->PageOpened();
}
void QMenu_SaveLoadPage::PageClosed() {
    if (Load) Load->PageClosed();
    if (Save) Save->PageClosed();
}

}  // namespace vantrel
