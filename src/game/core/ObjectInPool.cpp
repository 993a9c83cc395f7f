/*
 * Keeps loaded templates, assets and pictures in one flat list, AllPool, and answers repeated
 * requests from it by path hash. The methods that load on a miss ask IsContentPath first, and the
 * FindOrLoad ones then add what they loaded. OnAwake sets the static instance, which the static
 * helpers go through. ClearPool does not undo the one-time Init of the game modes or drop the
 * appearance copies, which sit in a map of their own.
 */
#include "game/core/ObjectInPool.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "base/Files.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/render/Texture.h"
#include "engine/scene/Application.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/AppearanceDB.h"
#include "game/core/GamemodeDB.h"

namespace vantrel {

const std::vector<RecordMember<GameObjectInPool>>& GameObjectInPool::Members() {
    static const std::vector<RecordMember<GameObjectInPool>> members = {
        Member("ResourcePath", &GameObjectInPool::ResourcePath),
        Member("gameObject", &GameObjectInPool::gameObject),
    };
    return members;
}

uint32_t GameObjectInPool::hash() const {
    // The hash is taken once, so a ResourcePath changed after the first call would still be filed
    // under the old path.
    if (!hasPool) {
        _hash = ObjectInPool::PathHash(ResourcePath);
        hasPool = true;
    }
    return _hash;
}

void GameObjectInPool::RegisterInPool(ObjectInPool& obj) const {
    ObjInPool e;
    e.ResourcePath = ResourcePath;
    e.hash = hash();
    e.ReadyObject = gameObject.Get();
    e.ObjectType = ObjectInPool::TypeOfGameObject;
    e.ObjectName = gameObject ? gameObject->Name() : std::string();
    obj.AllPool.push_back(std::move(e));
}

// Defined here because typeid needs the complete SceneObject type, which the header only declares.
const std::type_index ObjectInPool::TypeOfGameObject = typeid(SceneObject);

void ObjectInPool::Describe(Type<ObjectInPool>& type) {
    type.Field("GameObjectsAlwaysInPool", &ObjectInPool::GameObjectsAlwaysInPool);
    type.Field("gamemodesDB", &ObjectInPool::gamemodesDB);
}

bool ObjectInPool::IsContentPath(std::string_view path) {
    // Map records from other players carry icon paths: only names inside the content may load.
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.size() > 1 && path[1] == ':') return false;
    // Backslashes count as slashes, and only a whole part equal to ".." is refused: "icons/../a"
    // fails while "icons/a..b" passes.
    for (const std::string& part : Split(Replace(path, "\\", "/"), "/"))
        if (part == "..") return false;
    return true;
}

uint32_t ObjectInPool::PathHash(std::string_view path) {
    return Utf16Hash32(path);
}

void ObjectInPool::OnAwake() {
    // A second cache destroys its own object and returns before registering, so the first one
    // stays the instance.
    if (instance && instance.Get() != this) {
        Runtime::Get().Destroy(Owner());
        return;
    }
    instance = this;
    RegisterAlwaysInPool();
}

// Returns the first entry with that hash, so an earlier entry hides a later one. The pointer goes
// into AllPool: use it before entries are added or removed, since either can move them.
ObjInPool* ObjectInPool::Find(const std::string& path) {
    const uint32_t h = PathHash(path);
    for (ObjInPool& e : AllPool)
        if (e.hash == h) return &e;
    return nullptr;
}

void ObjectInPool::Register(const std::string& path, Object* obj, std::type_index type) {
    ObjInPool e;
    e.ResourcePath = path;
    e.hash = PathHash(path);
    e.ReadyObject = obj;
    e.ObjectType = type;
    e.ObjectName = obj ? obj->Name() : std::string();
    AllPool.push_back(std::move(e));
}

void ObjectInPool::RegisterInPool(const std::string& path, Object* obj, std::type_index target) {
    Register(path, obj, target);
}

void ObjectInPool::RegisterAlwaysInPool() {
    for (const GameObjectInPool& g : GameObjectsAlwaysInPool) g.RegisterInPool(*this);
}

std::shared_ptr<Texture> ObjectInPool::FindOrLoadPicture(const std::string& path) {
    if (ObjInPool* hit = Find(path)) return hit->Picture;
    if (!IsContentPath(path)) return nullptr;
    std::shared_ptr<Texture> picture = Texture::Load(path);
    // Only a successful load is kept, so a failed path is tried again on the next call.
    if (picture) {
        ObjInPool e;
        e.ResourcePath = path;
        e.hash = PathHash(path);
        e.Picture = picture;
        e.ObjectType = typeid(Texture);
        // The part after the last slash: "icons/a.png" gives "a.png". Without a slash, npos + 1
        // wraps to 0 and the whole path is taken.
        e.ObjectName = path.substr(path.rfind('/') + 1);
        AllPool.push_back(std::move(e));
    }
    return picture;
}

std::shared_ptr<Texture> ObjectInPool::LoadOnceTexture(const std::string& path) {
    if (ObjectInPool* live = instance.Get())
        if (ObjInPool* hit = live->Find(path)) return hit->Picture;
    if (!IsContentPath(path)) return nullptr;
    return Texture::Load(path);
}

void ObjectInPool::UnloadObject(const SceneObject* go) {
    if (go) UnloadObject(go->Name());
}

void ObjectInPool::UnloadObject(std::string Name) {
    // The spaced form is cut first, so that "Crate (Clone)" becomes "Crate" without a trailing
    // space that would spoil the comparison.
    if (const std::size_t clone = Name.find(" (Clone)"); clone != std::string::npos) Name.resize(clone);
    if (const std::size_t clone = Name.find("(Clone)"); clone != std::string::npos) Name.resize(clone);
    for (auto it = AllPool.begin(); it != AllPool.end(); ++it) {
        if (it->ObjectName != Name) continue;
        if (it->ObjectType == TypeOfGameObject && Time::Now() > lastUnloadTime) {
            // The sweep is costly: at most one every 10 seconds.
            Resources::UnloadUnused();
            // Holds the end of the wait, not the time of the sweep: a sweep at 42 stores 52.
            lastUnloadTime = Time::Now() + 10;
        }
        // Erasing invalidates the iterator, so the loop must end here; one call removes one entry.
        AllPool.erase(it);
        return;
    }
}

void ObjectInPool::ClearPool() {
    // The entries go before the sweep so that they no longer hold their resources during it.
    AllPool.clear();
    Resources::UnloadUnused();
    RegisterAlwaysInPool();
}

GamemodesDB* ObjectInPool::GetGamemodesDB() {
    ObjectInPool* live = instance.Get();
    GamemodesDB* modes = live ? live->gamemodesDB.Get() : nullptr;
    // The flag is set only once a list was there, so a call made without a live cache does not use
    // up the one Init pass.
    if (modes && !GamemodesInited) {
        for (const Ref<GamemodeDB>& m : modes->AllGamemodes)
            if (m) m->Init();
        GamemodesInited = true;
    }
    return modes;
}

AppearanceDB* ObjectInPool::FindAppearance(AppearanceType Appearance) {
    static std::map<AppearanceType, std::unique_ptr<Asset>> catalogues;
    // A failed load leaves a null slot, which the next call tries to fill again. The map owns the
    // copies, so callers must not delete the pointer.
    auto& kept = catalogues[Appearance];
    if (!kept)
        if (const auto* asset =
                Resources::Load<AppearanceDB>(std::string(CatalogueFolder) + NameOf(Appearance) + "_DB"))
            kept = Resources::Copy(*asset);
    return static_cast<AppearanceDB*>(kept.get());
}

GamemodeDB* ObjectInPool::FindGamemode(GamemodeType gamemode) {
    return Resources::Load<GamemodeDB>(std::string("modes/") + NameOf(gamemode) + "_DB");
}

void ObjectInPool::PreloadBundle(const std::vector<std::string>&, const std::function<void()>& EndedCallback,
                                 const std::function<void(float)>& StateChanged) {
    try {
        if (StateChanged) StateChanged(1);
        if (EndedCallback) EndedCallback();
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
}

void ObjectInPool::NoteFoundInPool() {
#ifndef NDEBUG
    Log::Info("Object found in pool");
#endif
}

Routine ObjectInPool::WorkLoading(std::vector<std::string> need, std::function<void()> callback,
                                  std::function<void(float)> StateChanged) {
    Log::Info("Loading started");
    int loaded = 0;
    for (const std::string& name : need) {
        Log::Info("Loading bundle {}", name);
        const std::string file = Application::DataFolder() + "/Bundles/" + name;
        if (!std::filesystem::is_regular_file(file)) continue;
        // Read on the side; 0 while running, then 1 for a whole read or 2 for a failure.
        auto state = std::make_shared<std::atomic<int>>(0);
        // The detached thread shares ownership of the state, so it can still write its result if
        // the routine is gone by then.
        std::thread([file, state] { *state = Files::ReadFile(file).has_value() ? 1 : 2; }).detach();
        while (*state == 0) {
            co_await endFrame;
            // A whole-file read has no finer progress than done or not.
            if (StateChanged) StateChanged(std::clamp(float(loaded) / float(need.size()), 0.0f, 1.0f));
        }
        // Counted after the wait, for failed reads too, so reports show the files finished before
        // the current one: the third of four gives 2 / 4 = 0.5.
        if (StateChanged) ++loaded;
        if (*state == 1)
            Log::Info("Loading - bundle full loaded {}", name);
        else
            Log::Error("Failed to load {}", file);
    }
    // Runs after the last name whatever the outcomes, so it marks the end and not success.
    if (callback) callback();
}

}  // namespace vantrel
