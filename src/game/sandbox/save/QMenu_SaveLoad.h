#pragma once
// The save and load pages of the spawn menu: name and save a build, list the saves in storage and
// load, overwrite or delete one.
#include <string>
#include <vector>

#include "base/Math.h"
#include "game/sandbox/menu/QMenu_Prop.h"
#include "game/sandbox/save/Sandbox_SaveLoad.h"

namespace vantrel {

class InputField;
class Label;
class Panel;
class Toggle;
class Camera;
class Transform;
class QMenu_SaveLoad_Load;

/// Names a build and writes it.
class QMenu_SaveLoad_Save : public QMenu_Base {
public:
    static void Describe(Type<QMenu_SaveLoad_Save>& type);
    Ref<InputField> SaveName, SaveDescription;
    Ref<Toggle> SaveAllObjects, SaveOnlyMyObjects;
    Sandbox_SaveType saveType = Sandbox_SaveType::AllObjects;
    std::string CurrentSaveName, CurrentSaveDescription;
    Ref<SceneObject> SaveAlreadyExist, SaveCompleted, SaveError, PermissionError, OverwriteDialog;
    Ref<QMenu_SaveLoad_Load> LoadPage;
    /// Draws the save's picture; without one the player's own view is used.
    Ref<Camera> RenderCamera;
    Sandbox_LoadedSave save;

    void ChangeCurrentSaveName(std::string text);
    void ChangeCurrentSaveDescription(std::string text);
    void ChangeSaveAllObjectsState(bool on);
    void ChangeSaveOnlyMyObjectsState(bool on);
    void ChangeSaveType();
    void DoSave();
    void YesOverride();
    void YesOverwrite();
    void Overwrite(const Sandbox_LoadedSave& chosen);
    void OnPermissionError();
    void OverwriteRequest();
    void ChangeSaveAlreadyExist(bool shown);
    void ChangeSaveCompleted(bool shown);
    void ChangeSaveError(bool shown);
    void ChangePermissionError(bool shown);
    void ChangeOverwriteDialog(bool shown);
    void CloseNotices();

private:
    void OnAwake() override;
    /// Writes a save into the folder (a new one when empty) and shows the outcome.
    bool Write(const std::string& folder);
    /// One frame of the icon camera at the save picture's size; empty without a drawing context.
    Bitmap RenderIcon() const;
};

/// One row of the load page.
class QMenu_SaveLoad_LoadHelper : public Component {
public:
    static void Describe(Type<QMenu_SaveLoad_LoadHelper>& type);
    Ref<QMenu_SaveLoad_Load> Main;
    Ref<SceneObject> All;
    Ref<Panel> Icon;
    Ref<Label> Name, Description, SaveTime, MapName;
    Ref<SceneObject> LoadButton;
    int32_t MyID = 0;
    Sandbox_LoadedSave save;
    bool LoadImage = false;

    void Prepare(bool enabled);
    void Prepare(bool enabled, int32_t ID, const Sandbox_LoadedSave& chosen, bool LoadImageEnabled);
    void Load();
    void Overwrite();
    void Delete();
    /// The save's own picture once the sprite cache has it, else the square default picture.
    void ShowIcon();
    /// An OLE Automation date as "yyyy-MM-dd HH:mm".
    static std::string DateText(double oleDate);

private:
    void OnUpdate() override;
};

/// Lists the saves in storage.
class QMenu_SaveLoad_Load : public QMenu_Base {
public:
    static void Describe(Type<QMenu_SaveLoad_Load>& type);
    Ref<Transform> Parrent;
    Ref<QMenu_SaveLoad_LoadHelper> Helper;
    std::vector<Ref<QMenu_SaveLoad_LoadHelper>> Pool;
    Ref<SceneObject> DeleteDialog, OnlyWhoCreatedDialog;
    Ref<QMenu_SaveLoad_Save> SavePage;
    Sandbox_LoadedSave deleteThis;
    int32_t ShownRows = 0;

    void ReDraw();
    void PageOpened() override;
    void DeleteSelected(const Sandbox_LoadedSave& chosen);
    void YesDeleteThis();
    void ChangeDeleteDialog(bool shown);
    void ChangeOnlyWhoCreatedDialog(bool shown);
    void PrepareObject(int32_t howMuch);

private:
    void OnAwake() override;
};

/// The save/load section: both pages open and close together.
class QMenu_SaveLoadPage : public QMenu_Base {
public:
    static void Describe(Type<QMenu_SaveLoadPage>& type);
    Ref<QMenu_SaveLoad_Load> Load;
    Ref<QMenu_SaveLoad_Save> Save;
    void PageOpened() override;
    void PageClosed() override;
};

}  // namespace vantrel
