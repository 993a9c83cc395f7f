#pragma once
// The sandbox scene's save manager: storage paths, the writer of a save folder, the list reader and
// the loader that rebuilds a saved build through the ordinary networked prop operations.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/sandbox/save/SandboxSaveRecords.h"

namespace vantrel {

class PropSynchronizer;
class PropPart;
struct Bitmap;

enum class Sandbox_SaveType : int32_t { AllObjects = 0, OnlyMyObjects = 1 };

/// One save found in storage, with the records that could be read.
class Sandbox_LoadedSave {
public:
    Sandbox_LoadedSave() = default;
    /// Reads "props" and "wires" of the manifest's folder.
    explicit Sandbox_LoadedSave(Sandbox_Save_Manifest manifest);
    Sandbox_LoadedSave(Sandbox_Save_Manifest manifest, std::optional<Sandbox_PropData> props,
                       std::optional<Sandbox_WireData> wires);

    Sandbox_Save_Manifest Manifest;
    Sandbox_PropData propsData;
    bool propsLoaded = false;
    Sandbox_WireData wiresData;
    bool wiresLoaded = false;
    bool WiresExist = false;

    const Sandbox_PropData* PropsData() const { return propsLoaded ? &propsData : nullptr; }
    const Sandbox_WireData* WiresData() const { return wiresLoaded ? &wiresData : nullptr; }
    /// The picture's path: the folder and the manifest's icon name when that is a plain file name, else
    /// empty (the caller shows its default picture).
    std::string IconPath() const;
};

/// The device records of a save: a device's settings as the `Data` text of its tool container, and
/// that text prepared onto the device of a rebuilt prop.
struct Sandbox_SaveSerializers {
    /// The record of the device with this tag on the prop or its children; none for a tag without a
    /// record (a button) or a prop without its device.
    static std::optional<std::string> Serialize(const std::string& tag, PropSynchronizer& prop);
    /// Prepares the device on the prop from its record; a balloon ties itself to a part of one of the
    /// rebuilt props. False when the record is unreadable or the device is missing.
    static bool Apply(const std::string& tag, const std::string& data, PropSynchronizer& prop,
                      const std::vector<PropSynchronizer*>& rebuilt);
};

/// Writes, lists and loads sandbox save folders.
class Sandbox_SaveLoad : public Component {
public:
    static void Describe(Type<Sandbox_SaveLoad>& type);
    static inline Ref<Sandbox_SaveLoad> instance;

    std::vector<Sandbox_Save_Manifest> LastLoadedManifets;
    std::vector<Sandbox_LoadedSave> LastLoadadedGames;
    /// The names of the listed saves, in list order.
    std::vector<std::string> ListedNames;

    /// The storage root: the game's data folder, unless a test sets another.
    static std::string DataFolderPath();
    static void SetDataFolderPath(std::string path);
    static std::string GameFolderPath() { return DataFolderPath() + "/VSandbox/"; }
    static std::string GameSavePath() { return GameFolderPath() + "/Saves/"; }

    /// Storage access; a desktop always has it.
    bool CheckPermission();
    /// JPEG quality of the save's picture.
    static constexpr int kIconQuality = 85;
    /// Writes one save (a new folder when Path is empty) and, when given, its picture; false when a file
    /// stage failed or permission was refused. A picture that cannot be written is logged only.
    bool SaveGame(const std::string& SaveName, const std::string& Description,
                  const std::function<void()>& PermissionError, Sandbox_SaveType saveType, const Bitmap* Icon,
                  const std::string& Path);
    /// Reads the list of saves; a refused or failed read keeps the previous list.
    void UpdateManifestListDatabase(const std::function<void()>& WritePermissionError);
    static std::vector<Sandbox_Save_Manifest> LoadManifests(const std::vector<std::string>& FolderPaths);
    void UpdateLoadedSavedGames();
    static bool ManifestVersionSupported(const std::string& version) { return version == "1.0"; }
    static std::string GetClearFolderName(const std::string& Folder);
    /// Rebuilds the save's props, welds, devices and wires as the local player's own; a save without a
    /// props record rebuilds nothing and clears nothing.
    void LoadGame(const Sandbox_LoadedSave& save);
    /// Removes every file in the save's folder, then the folder; false when that fails.
    static bool DeleteSave(const Sandbox_LoadedSave& save);

    static PropSynchronizer* TryFindPropInList(const std::vector<PropSynchronizer*>& props,
                                               const std::string& GUID);

    // Pure stages, also used by tests: the records of the live scene and the folder's files.
    Sandbox_PropData CollectProps(Sandbox_SaveType saveType);
    Sandbox_WireData CollectWires(Sandbox_SaveType saveType);
    /// Writes the three files under temporary names and renames them only once all are complete, so a
    /// failure leaves the folder's previous save as it was. Error text in `error`.
    static bool WriteFolder(const std::string& folder, const std::string& manifest, const std::string& wires,
                            const std::string& props, std::string& error);
    /// A template that may be rebuilt from a save: a known prop template with its view, its prop and its
    /// spawn-menu record.
    static bool IsPropTemplate(const std::string& resource);

private:
    void OnAwake() override;
    void OnDestroy() override;
};

}  // namespace vantrel
