#pragma once
// The workshop shell: its page switcher, the browser's paging of 25 and its vote marks, and the
// importer that reads a map folder's five files on a worker thread while it reports progress in bands.
// Nothing here fetches, subscribes or builds a map.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/ui/Font.h"
#include "game/core/RecordTraits.h"
#include "game/menu/MenuBaseScript.h"

namespace vantrel {

class SceneObject;
class InputField;
class Label;
class Mesh;
class MenuSwitcher;
class Panel;
class Texture;
class UI_ButtonSound;
class WorkshopUI_Helper;

enum class WorkshopPageValue : int32_t { Browser = 0, UploadUtil = 1, None = 2 };
enum class WorkshopUI_Page : int32_t {
    None = 0,
    Subscribed = 1,
    Popular = 2,
    New = 3,
    FriendsUpload = 4,
    MyUploads = 5
};

/// One workshop page.
struct WorkshopPage {
    static const std::vector<RecordMember<WorkshopPage>>& Members();
    WorkshopPageValue PageValue = WorkshopPageValue::None;
    std::vector<Ref<SceneObject>> EnableObjects;
    std::vector<Ref<MenuBaseScript>> BaseScripts;
    bool NeedBack = false;
};

template <>
struct FieldTraits<WorkshopPage> : RecordTraits<WorkshopPage> {};

/// The workshop's pages.
class WorkshopSwitcher : public MenuBaseScript {
public:
    static void Describe(Type<WorkshopSwitcher>& type);
    std::vector<WorkshopPage> Pages;
    WorkshopPageValue CurrentPage = WorkshopPageValue::None;
    bool openPage = false;
    Ref<UI_ButtonSound> Sound;
    Ref<MenuSwitcher> Menu;

    void OpenPage(const std::string& pageValue);
    void TheMenuOpened() override { OpenPage("Browser"); }

private:
    void OnAwake() override;
    void OnUpdate() override;
    int target_ = -1;
};

/// One published map of a search result.
struct WorkshopDetailContainer {
    std::string URL;
};

/// A search result: the count found and the items of the page. Its text form is empty.
struct WorkshopFindResult {
    uint32_t Total = 0, NumberOfReturned = 0;
    std::vector<WorkshopDetailContainer> OnThisPage;
    bool AllRequest = false, fail = false;
    std::string ToString() const { return {}; }
};

/// The workshop service. Searches are never made, so `Found` is never called; the calls do nothing.
class WorkshopMain {
public:
    static inline std::function<void(const WorkshopFindResult&)> Found;
    static inline bool AllRequest = false;
    static void Init() {}
    static void DisposeEverything() {}
    static void ReleaseAllQuerry() {}
};

/// The browser: pages of 25 items; searches, subscriptions and refreshes do nothing.
class WorkshopUI : public MenuBaseScript {
public:
    static void Describe(Type<WorkshopUI>& type);
    WorkshopUI_Page LastPage = WorkshopUI_Page::None;
    Ref<WorkshopUI_Helper> Helper;
    Ref<SceneObject> Parrent;
    std::vector<Ref<WorkshopUI_Helper>> Helpers;
    WorkshopFindResult LastResult;
    Ref<SceneObject> NothingFound, LoadingInProgress;
    int32_t LocalOffset = 25;
    Ref<InputField> UserSearch;
    Ref<Label> Title;
    /// The tab titles, one text a language.
    std::vector<std::string> SubscribedTR, TrendingTR, NewTR, FriendsTR, MyUploadsTR;
    Vector3 zero{0, 0, 0}, one{1, 1, 1};
    Quaternion identity{};

    void AddDirection(int dir);
    int GetTarget() const;
    /// The offset after paging by `dir` from `offset` with `total` items.
    static int32_t Page(int32_t offset, int dir, uint32_t total);
    void OpenSubscribed() {}
    void OpenTrending() {}
    void OpenPublicationDate() {}
    void OpenFriends() {}
    void OpenMyUploads() {}
    void OpenWorkshop() {}
    void FindAll(WorkshopUI_Page) {}
    void FindUserSubscribed(WorkshopUI_Page) {}
    void UpdateSubscribeList() {}
    void Refresh() {}
    void PrepareHelpers(int) {}

private:
    void OnStart() override;
};

/// One browser row: vote marks and the description on hover.
class WorkshopUI_Helper : public Component {
public:
    static void Describe(Type<WorkshopUI_Helper>& type);
    Ref<SceneObject> All, Description, LikeSelected, DislikeSelected, LikeNormal, DislikeNormal;
    Ref<Label> AuthorName, Title, Likes;
    Ref<SceneObject> Install, Uninstall;
    Ref<Panel> Background, Main;
    std::shared_ptr<Texture> NullIcon;
    std::string Author, URL;
    bool VoteUp = false, VoteDown = false;
    Color ZeroLikes{1, 1, 1, 1}, PlusLikes{0, 1, 0, 1}, MinusLikes{1, 0, 0, 1};

    void Like();
    void Dislike();
    void UpdateVoteButtons();
    void MouseEnter();
    void MouseExit();
    void SubscribeOnIt() {}
};

/// The page label of the browser, "1-25" and so on.
class WorkshopPageNumber : public Component {
public:
    static void Describe(Type<WorkshopPageNumber>& type);
    Ref<Label> PageText;
    Ref<WorkshopUI> Main;
    int32_t Data = 0;

private:
    void OnUpdate() override;
};

/// Reads a workshop map folder's files on a worker; one import at a time, for the whole process.
class WorkshopImporter : public Component {
public:
    static void Describe(Type<WorkshopImporter>& type);
    static inline Ref<WorkshopImporter> instance;

    using Callback = std::function<void()>;
    using Progress = std::function<void(float)>;

    static void ReadScene(const std::string& MainPath, Callback LoadingEnded,
                          Progress LoadingProgressChanged);
    static void AddToInvokeList(std::vector<std::string> obj,
                                std::function<void(const std::vector<std::string>&)> Method);
    static void SetMinProgress(float p) { MinProgress = p; }
    static void SetMaxProgress(float p) { MaxProgress = p; }
    static void ProgressChanged(float progress);
    /// The worker's end of a read: publishes the bytes, then raises the flag.
    static void OperationEnded(std::vector<uint8_t> bytes, bool ok);
    /// Joins a folder and a file name with "/".
    static std::string JoinPath(const std::string& folder, const std::string& file);

    static inline std::string CurrentToImport;
    static inline std::vector<uint8_t> BufferData;
    static inline std::atomic<bool> ReadEnded{false};
    static inline std::atomic<bool> ReadFailed{false};
    static inline float MinProgress = 0, MaxProgress = 1;
    static inline bool StartRead = false;
    static inline std::string ScenePath;
    // What the file readers would build, by name and in file order. The formats are not fixed, so
    // they stay empty; an import ends by emptying them.
    static inline std::map<std::string, std::shared_ptr<Mesh>> Meshes;
    static inline std::map<std::string, std::shared_ptr<Texture>> Textures;
    static inline std::map<std::string, std::shared_ptr<Material>> Materials;
    static inline std::map<std::string, Ref<SceneObject>> Objects;
    static inline std::map<std::string, HeightField> TerrainDatas;
    static inline std::vector<std::shared_ptr<Mesh>> MeshesArray;
    static inline std::vector<std::shared_ptr<Texture>> TexturesArray;
    static inline std::vector<std::shared_ptr<Material>> MaterialArray;
    static inline std::vector<HeightField> TerrainDatasArray;
    static inline std::vector<PhysicsMaterial> DefaultPhysicMaterials;
    static inline Material::Shader DefaultShader = Material::Shader::Lit;
    static inline FontFace DefaultFont = FontFace::Regular;

    bool EmulateRead = false;
    std::string ReadSceneName;

private:
    struct InvokeAfterAllContainer {
        std::function<void(const std::vector<std::string>&)> Action;
        std::vector<std::string> Objects;
    };
    static inline std::vector<InvokeAfterAllContainer> InvokeAfterAll;
    static inline Progress LoadingProgressChangedCallback;
    static inline std::mutex bufferLock_;

    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroy() override;
    Routine Import(std::string folder, Callback ended);
};

/// The resource names of a scene's round systems; empty in the base.
class SceneSystemSettingsBase {
public:
    virtual ~SceneSystemSettingsBase() = default;
    virtual std::string GamemodeResource() const { return {}; }
    virtual std::string MapChangerResource() const { return {}; }
    virtual std::string PlayerOnServerResource() const { return {}; }
};

}  // namespace vantrel
