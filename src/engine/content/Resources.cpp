/*
 * Turns content keys into prototypes and shared assets, and keeps what it builds from YAML in one
 * cache so that later calls get the same object. Direct loads build at once. Requests wait in the
 * same cache with their frame number until Pump, in a later frame, runs them through those direct
 * loads. Content errors thrown on the way are logged and become a null result, and failures are
 * not cached, so the next call tries again.
 */
#include "engine/content/Resources.h"

#include <map>

#include "base/Log.h"
#include "engine/content/Builder.h"
#include "engine/content/Content.h"
#include "engine/content/ContentModule.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TimeState.h"

namespace vantrel {
namespace {
struct Cache {
    std::map<std::string, Ref<SceneObject>, std::less<>> templates;
    // Owns the assets: pointers given out by LoadAsset for these stay valid until Clear.
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets;
    std::vector<std::shared_ptr<ResourceRequest>> pending;
    std::vector<std::pair<const TypeInfo*, Resources::Loader>> loaders;
};
Cache& C() {
    static Cache cache;
    return cache;
}

// Creates the class named under "asset" and feeds it the other entries. A bad field is reported to
// ctx and skipped, so one pass can report several; null means there was no usable class.
std::unique_ptr<Asset> BuildAsset(const std::string& key, LoadContext& ctx) {
    const ContentNode* node = Content::Node(key);
    if (!node) return nullptr;
    const ContentNode* className = node->Find("asset");
    if (!className || !className->IsScalar()) return nullptr;
    const TypeInfo* type = TypeRegistry::Get().Find(className->scalar);
    if (!type || !type->isAsset || !type->createAsset) {
        ctx.Error(*className, "unknown asset class '" + className->scalar + "'");
        return nullptr;
    }
    std::unique_ptr<Asset> asset = type->createAsset();
    // "items/Sword" is named "Sword"; without a slash, rfind gives npos, npos + 1 wraps to 0 and
    // the whole key is the name.
    asset->SetName(key.substr(key.rfind('/') + 1));
    for (const auto& [field, value] : node->entries) {
        if (field == "asset") continue;
        const FieldInfo* info = type->FindField(field);
        if (!info || !info->load) {
            ctx.Error(value, "unknown field '" + field + "' of " + type->name);
            continue;
        }
        info->load(static_cast<Asset*>(asset.get()), value, ctx);
    }
    return asset;
}
}  // namespace

SceneObject* Resources::LoadTemplate(std::string_view path) {
    const std::string key = Content::Key(path);
    if (key.empty()) return nullptr;
    Cache& cache = C();
    if (auto it = cache.templates.find(key); it != cache.templates.end())
        if (SceneObject* o = it->second.Get()) return o;
    try {
        // This check must precede the dereference of Node below: a missing file has another kind
        // and leaves here.
        if (Content::KindOf(key) != Content::FileKind::Template) return nullptr;
        LoadContext ctx;
        SceneObject* object = Builder::Build(*Content::Node(key), nullptr, true, ctx);
        Builder::Finish(ctx, "Template " + key);
        if (!object) return nullptr;
        cache.templates[key] = object;
        return object;
    } catch (const ContentError& e) {
        Log::Error("{}", e.what());
        return nullptr;
    }
}

// The cache is keyed by path alone, so the type is tested on the way out, also for cached assets.
// Asking with the wrong type gives null but leaves the asset cached for the right one.
Asset* Resources::LoadAsset(std::string_view path, const TypeInfo& type) {
    const std::string key = Content::Key(path);
    if (key.empty()) return nullptr;
    Cache& cache = C();
    auto it = cache.assets.find(key);
    if (it == cache.assets.end()) {
        try {
            if (Content::KindOf(key) == Content::FileKind::Data) {
                // Loaders match on the exact type, not a base class, and are tried in the order
                // added until one returns an asset. The result stays out of this cache because the
                // loader owns it.
                for (auto& [loaderType, loader] : cache.loaders)
                    if (loaderType == &type)
                        if (Asset* loaded = loader(key)) {
                            loaded->path_ = key;
                            return loaded;
                        }
                return nullptr;
            }
            if (Content::KindOf(key) != Content::FileKind::Asset) return nullptr;
            LoadContext ctx;
            std::unique_ptr<Asset> asset = BuildAsset(key, ctx);
            Builder::Finish(ctx, "Asset " + key);
            if (!asset) return nullptr;
            asset->path_ = key;
            it = cache.assets.emplace(key, std::move(asset)).first;
        } catch (const ContentError& e) {
            Log::Error("{}", e.what());
            return nullptr;
        }
    }
    Asset* asset = it->second.get();
    return type.isAssetInstance && type.isAssetInstance(*asset) ? asset : nullptr;
}

// Each asset file under the folder gets built, even those of other classes, since LoadAsset tests
// the class only afterwards.
std::vector<Asset*> Resources::LoadAllAssets(std::string_view folder, const TypeInfo& type) {
    std::vector<Asset*> out;
    for (const std::string& key : Content::Keys(folder))
        if (Content::KindOf(key) == Content::FileKind::Asset)
            if (Asset* a = LoadAsset(key, type)) out.push_back(a);
    return out;
}

std::unique_ptr<Asset> Resources::Copy(const Asset& asset) {
    // Looks up the runtime class, so a derived asset passed as Asset& is copied with its own
    // type's fields.
    const TypeInfo* type = TypeRegistry::Get().Find(typeid(asset));
    if (!type || !type->createAsset) return nullptr;
    std::unique_ptr<Asset> copy = type->createAsset();
    struct Same final : CopyContext {
        // References in the copy keep pointing at the same objects as the original; nothing they
        // refer to is cloned.
        Object* Remap(Object* o) const override { return o; }
    } same;
    for (const FieldInfo& f : type->fields)
        if (f.copy) f.copy(static_cast<const Asset*>(&asset), static_cast<Asset*>(copy.get()), same);
    copy->SetName(asset.Name());
    copy->path_ = asset.path_;
    return copy;
}

// Destroys every cached prototype still alive, without testing for use, so a pointer from
// LoadTemplate must not be kept across this call. Assets stay.
void Resources::UnloadUnused() {
    for (auto& [key, ref] : C().templates)
        if (SceneObject* o = ref.Get()) Runtime::Get().DestroyImmediate(*o);
    C().templates.clear();
}

std::shared_ptr<ResourceRequest> Resources::Request(std::string_view path, const std::type_info& type) {
    auto request = std::make_shared<ResourceRequest>();
    request->path_ = std::string(path);
    request->type_ = &type;
    request->frame_ = TimeState::Get().frame;
    C().pending.push_back(request);
    // Whoever asks first makes sure somebody completes the request, as the game's start-up does.
    Runtime& runtime = Runtime::Get();
    if (!runtime.FindModule<ContentModule>()) runtime.AddModule(std::make_unique<ContentModule>());
    return request;
}

void Resources::Pump() {
    auto& pending = C().pending;
    const int64_t frame = TimeState::Get().frame;
    std::vector<std::shared_ptr<ResourceRequest>> ready;
    // Ready requests leave the queue before any load runs, because a load that makes a new request
    // would push onto the vector being walked. A request from frame 10 is skipped in frame 10 and
    // taken in frame 11.
    std::erase_if(pending, [&](const std::shared_ptr<ResourceRequest>& r) {
        if (r->frame_ >= frame) return false;
        ready.push_back(r);
        return true;
    });
    for (auto& r : ready) {
        if (*r->type_ == typeid(SceneObject))
            r->result_ = LoadTemplate(r->path_);
        else if (const TypeInfo* type = TypeRegistry::Get().Find(*r->type_))
            r->result_ = LoadAsset(r->path_, *type);
        // Set after the result, and for failed loads too, so a waiter always resumes and finds
        // null on failure.
        r->done_ = true;
    }
}

// Loaders stay registered, so loading works again afterwards.
void Resources::Clear() {
    UnloadUnused();
    C().assets.clear();
    C().pending.clear();
}

void Resources::CheckAsset(const std::string& key, LoadContext& ctx) {
    // Built only for the errors left in ctx; the asset is dropped at once and never enters the
    // cache.
    BuildAsset(key, ctx);
    ctx.ResolveLinks([](const std::string&, SceneObject*) { return nullptr; });
}

void Resources::AddLoader(const TypeInfo& type, Loader loader) {
    // Stores the address, so the TypeInfo must outlive the cache entry.
    C().loaders.emplace_back(&type, std::move(loader));
}

void ResourceRequest::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    // The capture does not own the request: the awaiting code must hold its shared_ptr until it
    // resumes.
    RoutineWaits::Wait(h, RoutineWaits::Kind::Condition, 0, [origin = origin_] { return origin->done_; });
}

namespace FieldText {
Object* LoadLinkedAsset(const std::string& path, const std::type_info& type) {
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    return info ? Resources::LoadAsset(path, *info) : nullptr;
}
std::string AssetJson(const Object* asset) {
    // A null pointer or an object that is no Asset both fail the cast and are written as null.
    auto* a = dynamic_cast<const Asset*>(asset);
    return a ? Quote(a->Path()) : "null";
}
}  // namespace FieldText

}  // namespace vantrel
