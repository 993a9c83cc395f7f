#pragma once
// Class descriptions. One Describe per class lists its designer fields, its state, its remote methods
// and its button actions; loading, copying, content checks, remote dispatch and the test driver all
// derive from it.
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "base/Value.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Routine.h"

namespace vantrel {

class Component;
class Asset;

struct FieldInfo {
    std::string name;
    bool required = false;
    bool state = false;  // readable by tests, not settable by content
    /// `self` points to the described class's object (for a component: the Component base).
    std::function<bool(void* self, const ContentNode&, LoadContext&)> load;
    std::function<void(const void* src, void* dst, const CopyContext&)> copy;
    std::function<std::string(const void* self)> toJson;
    /// True when the field is a link that is still empty.
    std::function<bool(const void* self)> isEmptyLink;
    /// Fills an empty link with the own object's component of the field's type.
    std::function<bool(void* self)> linkToOwn;
};

/// A method that peers may call: its exact argument kinds and an invoker over boxed values.
struct MethodInfo {
    std::string name;
    /// The member it was described from, so that a typed call can find its name.
    MethodKey key;
    std::vector<const ValueKind*> arguments;
    std::function<void(Component&, std::span<const Value>)> invoke;
};

/// A method that a button names as object, method and argument.
struct ActionInfo {
    std::string name;
    const ValueKind* argument = nullptr;  // none: takes no argument
    std::function<void(Component&, const ContentNode& argument, LoadContext&)> invoke;
};

struct TypeInfo {
    std::string name;
    const std::type_info* cppType = nullptr;
    /// Where one class must come first in the frame: lower runs earlier. Creation order otherwise.
    int priority = 0;
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> create;
    bool (*isInstance)(const Component&) = nullptr;
    bool isAsset = false;
    std::function<std::unique_ptr<Asset>()> createAsset;
    bool (*isAssetInstance)(const Asset&) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<ActionInfo> actions;
    std::vector<std::string> baseNames;
    /// Learnt when a base hook runs: the class has no hook of that kind, so none of its objects is visited.
    bool noUpdate = false, noLateUpdate = false, noFixedUpdate = false;
    /// Runs the class's Describe into this: its fields, methods, actions, bases and priority. The
    /// registry runs it once, when the class is first looked up, so that the start does not page in
    /// the code of some six hundred classes that the first page never uses.
    void (*describe)(TypeInfo&) = nullptr;
    std::once_flag described;

    const FieldInfo* FindField(std::string_view fieldName) const;
    /// Methods of that name, in the order described.
    std::vector<const MethodInfo*> FindMethods(std::string_view methodName) const;
    /// The remote method described from that member, or none.
    const MethodInfo* FindMethod(const MethodKey& key) const;
    const ActionInfo* FindAction(std::string_view actionName) const;
};

template <class T>
bool IsInstanceOf(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}

template <class T>
class Type;

template <class Fn>
struct MethodTraits;
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Class = C;
    using Arguments = std::tuple<std::decay_t<A>...>;
    static constexpr std::size_t Arity = sizeof...(A);
};

/// The builder a class's Describe fills.
template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : info_(info) {}

    class FieldHandle {
    public:
        explicit FieldHandle(FieldInfo& field) : field_(field) {}
        FieldHandle& Required() {
            field_.required = true;
            return *this;
        }

    private:
        FieldInfo& field_;
    };

    template <class V>
    FieldHandle Field(std::string name, V T::*member) {
        FieldInfo& f = Add(std::move(name), member);
        return FieldHandle(f);
    }
    template <class V>
    void State(std::string name, V T::*member) {
        FieldInfo& f = Add(std::move(name), member);
        f.state = true;
        f.load = nullptr;
    }
    /// A remote method; peers can call no method that is not described so.
    template <auto M>
    void Rpc(std::string name) {
        using Traits = MethodTraits<decltype(M)>;
        MethodInfo m;
        m.name = std::move(name);
        m.key = MethodKey::Of(M);
        AddKinds<typename Traits::Arguments>(m.arguments, std::make_index_sequence<Traits::Arity>());
        m.invoke = [](Component& c, std::span<const Value> values) {
            Invoke<M, typename Traits::Arguments>(Self(c), values, std::make_index_sequence<Traits::Arity>());
        };
        info_.methods.push_back(std::move(m));
    }
    /// A button action with no argument or one loaded from content like a field.
    template <class... A>
    void Action(std::string name, void (T::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "an action takes at most one argument");
        ActionInfo a;
        a.name = std::move(name);
        if constexpr (sizeof...(A) == 1) {
            using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            a.argument = &typeid(Arg);
            a.invoke = [method](Component& c, const ContentNode& node, LoadContext& ctx) {
                Arg value{};
                if (FieldTraits<Arg>::Load(node, value, ctx)) (Self(c).*method)(value);
            };
        } else {
            a.invoke = [method](Component& c, const ContentNode&, LoadContext&) { (Self(c).*method)(); };
        }
        info_.actions.push_back(std::move(a));
    }
    /// Takes the description of a base class: its fields, methods and actions.
    template <class B>
    void Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.baseNames.push_back(TypeNameOf<B>());
        Type<B> base(info_);
        B::Describe(base);
    }
    void Priority(int priority) { info_.priority = priority; }

    TypeInfo& Info() { return info_; }

    static T& Self(Component& c) { return static_cast<T&>(c); }
    static std::string TypeNameOf();
    template <class B>
    static std::string TypeNameOf();

private:
    template <class V>
    FieldInfo& Add(std::string name, V T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.load = [member](void* self, const ContentNode& node, LoadContext& ctx) {
            return FieldTraits<V>::Load(node, Object(self).*member, ctx);
        };
        f.copy = [member](const void* src, void* dst, const CopyContext& ctx) {
            CopyField(Object(src).*member, Object(dst).*member, ctx);
        };
        f.toJson = [member](const void* self) { return FieldTraits<V>::ToJson(Object(self).*member); };
        if constexpr (requires(V v) {
                          v.Empty();
                          v.Get();
                      }) {
            f.isEmptyLink = [member](const void* self) { return (Object(self).*member).Empty(); };
            f.linkToOwn = [member](void* self) { return LinkToOwn(Object(self).*member, self); };
        }
        info_.fields.push_back(std::move(f));
        return info_.fields.back();
    }
    static T& Object(void* self);
    static const T& Object(const void* self);
    template <class R>
    static bool LinkToOwn(R& ref, void* self);

    template <class Tuple, std::size_t... I>
    static void AddKinds(std::vector<const ValueKind*>& kinds, std::index_sequence<I...>) {
        (kinds.push_back(&typeid(std::tuple_element_t<I, Tuple>)), ...);
    }
    template <auto M, class Tuple, std::size_t... I>
    static void Invoke(T& self, [[maybe_unused]] std::span<const Value> values, std::index_sequence<I...>) {
        (self.*M)(std::any_cast<const std::tuple_element_t<I, Tuple>&>(values[I])...);
    }

    TypeInfo& info_;
};

/// What listing a class takes of it: its kind and its functions, none of them run until needed.
struct TypeHooks {
    const std::type_info* type = nullptr;
    bool isComponent = false;
    bool isAsset = false;
    std::unique_ptr<Component> (*create)() = nullptr;
    bool (*isInstance)(const Component&) = nullptr;
    std::unique_ptr<Asset> (*createAsset)() = nullptr;
    bool (*isAssetInstance)(const Asset&) = nullptr;
    void (*describe)(TypeInfo&) = nullptr;
};

/// Every described class by name. Filled by the folders' RegisterTypes at start-up, never by static
/// initialisers.
class TypeRegistry {
public:
    static TypeRegistry& Get();

    /// Lists a class by name. Its description is filled when a look-up below first returns it.
    template <class T>
    TypeInfo& Add();
    /// The description of a class, listed on first use when no RegisterTypes listed it.
    template <class T>
    static TypeInfo& Of();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(const std::type_info& type) const;
    std::vector<const TypeInfo*> All() const;

private:
    TypeInfo& Add(const TypeHooks& hooks);
    TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
    /// Fills the description on the first call (from any thread), then returns it as it is.
    static TypeInfo* Described(TypeInfo* info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::string, TypeInfo*> byShortName_;
    std::unordered_map<const std::type_info*, TypeInfo*> byType_;
};

/// Names an enumeration's values for content and the driver.
template <class E>
void DescribeEnum(std::vector<std::pair<std::string, E>> values) {
    EnumNames<E>::values = std::move(values);
}

std::string CleanTypeName(const std::type_info& type);

}  // namespace vantrel
