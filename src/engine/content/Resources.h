#pragma once
// Resources by content path and type: templates (as prototypes to copy) and data assets. A missing
// resource, or one of another type, gives none.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Type.h"

namespace vantrel {

class SceneObject;
class LoadContext;

/// An asynchronous load; done at least one frame after the request.
class ResourceRequest {
public:
    ResourceRequest() : origin_(this) {}
    ResourceRequest(const ResourceRequest&) = default;
    ResourceRequest& operator=(const ResourceRequest&) = delete;
    bool IsDone() const { return done_; }
    Object* Result() const { return result_.Get(); }
    template <class T>
    T* As() const {
        return dynamic_cast<T*>(Result());
    }
    bool await_ready() const noexcept { return done_; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}

private:
    friend class Resources;
    std::string path_;
    const std::type_info* type_ = nullptr;
    Ref<Object> result_;
    bool done_ = false;
    int64_t frame_ = 0;
    // g++ 12 awaits a copy of `co_await *request`; a copy keeps watching the request it came from.
    const ResourceRequest* origin_;
};

class Resources {
public:
    /// A template's prototype, built once; copy it with Runtime::Instantiate.
    static SceneObject* LoadTemplate(std::string_view path);
    /// A data asset of class T (or derived), shared by every caller.
    template <class T>
    static T* Load(std::string_view path) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return LoadTemplate(path);
        else
            return dynamic_cast<T*>(LoadAsset(path, TypeRegistry::Of<T>()));
    }
    static Asset* LoadAsset(std::string_view path, const TypeInfo& type);
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
        return Request(path, typeid(T));
    }
    /// Every data asset of class T under a folder.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> out;
        for (Asset* a : LoadAllAssets(folder, TypeRegistry::Of<T>()))
            if (T* t = dynamic_cast<T*>(a)) out.push_back(t);
        return out;
    }
    static std::vector<Asset*> LoadAllAssets(std::string_view folder, const TypeInfo& type);
    /// A private copy of a shared asset; the caller owns it.
    static std::unique_ptr<Asset> Copy(const Asset& asset);
    /// Drops cached templates; they are built again when next loaded.
    static void UnloadUnused();
    /// Completes asynchronous requests; the content module calls it once a frame.
    static void Pump();
    static void Clear();
    static void CheckAsset(const std::string& key, LoadContext& ctx);
    /// Loads files that are not YAML (sounds, pictures) as assets of one class; each engine layer adds
    /// its own. The loader keeps what it returns.
    using Loader = std::function<Asset*(std::string_view path)>;
    static void AddLoader(const TypeInfo& type, Loader loader);

private:
    static std::shared_ptr<ResourceRequest> Request(std::string_view path, const std::type_info& type);
};

}  // namespace vantrel
