#pragma once
// The cache of resources loaded by path: templates, data assets and pictures. Keyed by the 32-bit
// hash of the path alone; emptied by the loading scene at every scene change. It also holds the
// game-mode list and the appearance catalogues.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/scene/Component.h"
#include "game/core/ItemKinds.h"
#include "game/core/RecordTraits.h"

namespace vantrel {

class Texture;
class SceneObject;
class GamemodesDB;
class GamemodeDB;
class AppearanceDB;
class ObjectInPool;

/// One cache entry.
struct ObjInPool {
    std::string ResourcePath;
    uint32_t hash = 0;
    Ref<Object> ReadyObject;
    std::shared_ptr<Texture> Picture;
    std::type_index ObjectType = typeid(void);
    std::string ObjectName;
};

/// A designer-placed object that the cache holds whenever it is (re)filled.
struct GameObjectInPool {
    static const std::vector<RecordMember<GameObjectInPool>>& Members();
    std::string ResourcePath;
    Ref<SceneObject> gameObject;
    /// The path's hash, computed on first use and kept.
    uint32_t hash() const;
    /// Appends this object to the cache's entries as a scene object.
    virtual void RegisterInPool(ObjectInPool& obj) const;
    virtual ~GameObjectInPool() = default;

private:
    mutable bool hasPool = false;
    mutable uint32_t _hash = 0;
};

template <>
struct FieldTraits<GameObjectInPool> : RecordTraits<GameObjectInPool> {};

/// The resource cache of the running scene.
class ObjectInPool : public Component {
public:
    static void Describe(Type<ObjectInPool>& type);

    static inline Ref<ObjectInPool> instance;
    static inline bool GamemodesInited = false;

    std::vector<GameObjectInPool> GameObjectsAlwaysInPool;
    Ref<GamemodesDB> gamemodesDB;
    std::vector<ObjInPool> AllPool;
    float lastUnloadTime = 0;

    /// The type of scene objects, which tells templates from other resources in the entries.
    static const std::type_index TypeOfGameObject;
    /// The bundle loader's waits.
    static inline const SimpleWait<RoutineWaits::Kind::Seconds> oneSecond{1};
    static inline const SimpleWait<RoutineWaits::Kind::EndOfFrame> endFrame{};
    /// Loaded content bundles; the loader keeps none, so it stays empty.
    static inline std::vector<std::string> assetBundles;

    /// A path that names a resource inside the game's content: no absolute path and no "..".
    static bool IsContentPath(std::string_view path);
    static uint32_t PathHash(std::string_view path);

    /// The cached object, or a typed load that is then cached. Throws when the cached object under
    /// that hash is of another type.
    template <class T>
    T* FindOrLoadInPool(const std::string& path) {
        if (ObjInPool* hit = Find(path)) {
            NoteFoundInPool();
            return As<T>(*hit);
        }
        T* loaded = IsContentPath(path) ? Resources::Load<T>(path) : nullptr;
        if (loaded) Register(path, loaded, typeid(T));
        return loaded;
    }
    /// Found in the cache or loaded, never added to it.
    template <class T>
    T* LoadOnce(const std::string& path) {
        if (ObjInPool* hit = Find(path)) return As<T>(*hit);
        return IsContentPath(path) ? Resources::Load<T>(path) : nullptr;
    }
    /// On the live cache, or a plain load when there is none.
    template <class T>
    static T* findOrLoadInPool(const std::string& path) {
        if (ObjectInPool* live = instance.Get()) return live->FindOrLoadInPool<T>(path);
        return IsContentPath(path) ? Resources::Load<T>(path) : nullptr;
    }
    template <class T>
    bool FindInPool(const std::string& path, T*& obj) {
        ObjInPool* hit = Find(path);
        obj = hit ? dynamic_cast<T*>(hit->ReadyObject.Get()) : nullptr;
        return hit != nullptr;
    }
    std::shared_ptr<Texture> FindOrLoadPicture(const std::string& path);
    /// A picture from the live cache, or loaded without caching.
    static std::shared_ptr<Texture> LoadOnceTexture(const std::string& path);

    void RegisterInPool(const std::string& path, Object* obj, std::type_index target);
    void UnloadObject(const SceneObject* go);
    void UnloadObject(std::string Name);
    /// Empties the cache, sweeps unused resources and registers the always-in-pool objects again.
    void ClearPool();

    /// The game modes, their shown names chosen once per process.
    static GamemodesDB* GetGamemodesDB();
    /// A private copy of the kind's catalogue ("<kind>_DB"), loaded once per process.
    static AppearanceDB* FindAppearance(AppearanceType Appearance);
    static GamemodeDB* FindGamemode(GamemodeType gamemode);
    /// Loads nothing: reports completion at once.
    static void PreloadBundle(const std::vector<std::string>& bundle,
                              const std::function<void()>& EndedCallback,
                              const std::function<void(float)>& StateChanged);

    /// Reads the named content bundles from the data folder's "Bundles" folder, one after another
    /// across frames, reporting progress at each frame's end; then calls `callback`. Nothing keeps
    /// what was read. Start it with StartRoutine on a live cache.
    Routine WorkLoading(std::vector<std::string> need, std::function<void()> callback,
                        std::function<void(float)> StateChanged);

    /// Where the catalogues live in the content.
    static constexpr const char* CatalogueFolder = "items/";

private:
    void OnAwake() override;
    ObjInPool* Find(const std::string& path);
    /// A development build's note of a cache hit.
    static void NoteFoundInPool();
    void Register(const std::string& path, Object* obj, std::type_index type);
    void RegisterAlwaysInPool();
    template <class T>
    static T* As(const ObjInPool& entry) {
        if (entry.ObjectType != typeid(T) && !dynamic_cast<T*>(entry.ReadyObject.Get()))
            throw std::runtime_error("the cached resource " + entry.ResourcePath + " is of another type");
        return dynamic_cast<T*>(entry.ReadyObject.Get());
    }
};

}  // namespace vantrel
