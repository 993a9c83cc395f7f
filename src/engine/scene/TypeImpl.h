/*
 * Reaches a described class's members from untyped pointers and lists the class as a constant set
 * of function pointers. The loading, copying and JSON closures that Type::Add builds get a void
 * pointer and go through Object to the typed member. On the registry side, TypeHooksOf supplies
 * the hooks, Add lists the class from them, and Of also fills the description by running Describe.
 * A settings struct joins the same path through FieldTraits, so a struct held as a field is
 * loaded, copied and printed from its own description.
 */
#pragma once
// Template parts of class descriptions that need the full Component; included by Component.h.
#include <memory>
#include <type_traits>

#include "engine/scene/Asset.h"

namespace vantrel {

// The pointer must have been made from the Component or Asset base, not from T. Casting to that
// base first and then down lets the compiler adjust the address where the base does not lie at the
// start of T; a direct cast from void to T would skip that adjustment.
template <class T>
T& Type<T>::Object(void* self) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T&>(*static_cast<Component*>(self));
    else if constexpr (std::is_base_of_v<Asset, T>)
        return static_cast<T&>(*static_cast<Asset*>(self));
    else
        return *static_cast<T*>(self);
}

template <class T>
const T& Type<T>::Object(const void* self) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<const T&>(*static_cast<const Component*>(self));
    else if constexpr (std::is_base_of_v<Asset, T>)
        return static_cast<const T&>(*static_cast<const Asset*>(self));
    else
        return *static_cast<const T*>(self);
}

// Target is whatever the link's Get points to. The link is written only when the owner has such a
// component, so a false result leaves it as it was.
template <class T>
template <class R>
bool Type<T>::LinkToOwn(R& ref, void* self) {
    using Target = std::remove_pointer_t<decltype(ref.Get())>;
    if constexpr (std::is_base_of_v<Component, T> && std::is_base_of_v<Component, Target>) {
        auto* own = static_cast<Component*>(self)->template GetComponent<Target>();
        if (!own) return false;
        ref = own;
        return true;
    } else {
        // Objects and assets have no "own" one to fall back on.
        (void)ref;
        (void)self;
        return false;
    }
}

template <class T>
std::string Type<T>::TypeNameOf() {
    return CleanTypeName(typeid(T));
}

template <class T>
template <class B>
std::string Type<T>::TypeNameOf() {
    return CleanTypeName(typeid(B));
}

/// The listing of one class as constants: taking the addresses of its functions runs none of its code.
template <class T>
struct TypeHooksOf {
    static constexpr bool Creatable = !std::is_abstract_v<T> && std::is_default_constructible_v<T>;
    static constexpr bool IsComponent = std::is_base_of_v<Component, T>;
    static constexpr bool IsAsset = std::is_base_of_v<Asset, T>;

    static std::unique_ptr<Component> Create() { return std::make_unique<T>(); }
    static std::unique_ptr<Asset> CreateAsset() { return std::make_unique<T>(); }
    static bool IsAssetInstance(const Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; }
    static void Describe(TypeInfo& info) {
        Type<T> builder(info);
        T::Describe(builder);
    }

    // An abstract class, or one without a default constructor, keeps a null create function but
    // can still be listed, described and tested with isInstance.
    static constexpr TypeHooks Make() {
        TypeHooks h;
        h.type = &typeid(T);
        if constexpr (IsComponent) {
            h.isComponent = true;
            h.isInstance = &IsInstanceOf<T>;
            if constexpr (Creatable) h.create = &Create;
        }
        if constexpr (IsAsset) {
            h.isAsset = true;
            h.isAssetInstance = &IsAssetInstance;
            if constexpr (Creatable) h.createAsset = &CreateAsset;
        }
        h.describe = &Describe;
        return h;
    }
    static constexpr TypeHooks hooks = Make();
};

template <class T>
TypeInfo& TypeRegistry::Add() {
    return Add(TypeHooksOf<T>::hooks);
}

template <class T>
TypeInfo& TypeRegistry::Of() {
    // The static makes the look-up and the describing happen once per class, even with several
    // threads; later calls only read the pointer. T's Describe must not call Of for T itself, as
    // that would re-enter this initialiser.
    static TypeInfo* info = Described(&Get().Add<T>());
    return *info;
}

/// A plain settings struct with its own Describe loads from a map of its fields.
template <class S>
concept DescribedStruct =
    !std::is_base_of_v<Component, S> && !std::is_base_of_v<Asset, S> && requires(Type<S> & t) {
    S::Describe(t);
};

namespace FieldText {
bool LoadStruct(const TypeInfo& type, void* self, const ContentNode& node, LoadContext& ctx);
std::string StructJson(const TypeInfo& type, const void* self);
void CopyStruct(const TypeInfo& type, const void* src, void* dst, const CopyContext& ctx);
}  // namespace FieldText

template <DescribedStruct S>
struct FieldTraits<S, void> {
    static bool Load(const ContentNode& n, S& v, LoadContext& c) {
        return FieldText::LoadStruct(TypeRegistry::Of<S>(), &v, n, c);
    }
    static void Copy(const S& src, S& dst, const CopyContext& ctx) {
        FieldText::CopyStruct(TypeRegistry::Of<S>(), &src, &dst, ctx);
    }
    static std::string ToJson(const S& v) { return FieldText::StructJson(TypeRegistry::Of<S>(), &v); }
};

}  // namespace vantrel
