/*
 * Chooses at compile time, from a field's type, the code that reads it from a content node, copies
 * it and prints it. Single values go to the plain functions in FieldText, while sequences call the
 * traits of their element type for each item, so nested types work by recursion. Load returns
 * false on failure, and several kinds may by then have changed the field. Links are the special
 * case: loading one may only hand over a request, and copying one goes through the copy context.
 */
#pragma once
// How a described field's value is loaded from content, copied into a clone, and shown as JSON.
// A new kind of field is a new specialisation of FieldTraits.
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Object.h"

namespace vantrel {

class SceneObject;
class Component;

// Has no body, so a field of an unsupported type fails to compile. The second parameter exists for
// the enable_if conditions below.
template <class V, class = void>
struct FieldTraits;

namespace FieldText {
bool LoadBool(const ContentNode& node, bool& out, LoadContext& ctx);
bool LoadInteger(const ContentNode& node, int64_t& out, int64_t lo, int64_t hi, LoadContext& ctx);
bool LoadUnsigned(const ContentNode& node, uint64_t& out, uint64_t hi, LoadContext& ctx);
bool LoadDouble(const ContentNode& node, double& out, LoadContext& ctx);
bool LoadFloats(const ContentNode& node, float* out, int count, LoadContext& ctx);
bool LoadColor(const ContentNode& node, Color& out, LoadContext& ctx);
std::string Quote(const std::string& text);
std::string Number(double value);
std::string Floats(const float* values, int count);
/// The JSON form of a link: the target's path, or null.
std::string LinkJson(const Object* target);
/// A data asset that a field names by its content path; none when missing or of another kind.
Object* LoadLinkedAsset(const std::string& path, const std::type_info& type);
std::string AssetJson(const Object* asset);
/// The component of `type` on `object` that a link names, or nothing.
Component* FindLinkedComponent(SceneObject& object, bool (*isInstance)(const Component&));
}  // namespace FieldText

template <>
struct FieldTraits<bool> {
    static bool Load(const ContentNode& n, bool& v, LoadContext& c) { return FieldText::LoadBool(n, v, c); }
    static std::string ToJson(bool v) { return v ? "true" : "false"; }
};

// Excludes bool, which is an integral type as well and has its own form above.
template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static bool Load(const ContentNode& n, V& v, LoadContext& c) {
        if constexpr (std::is_signed_v<V>) {
            int64_t x;
            // The limits of V go down to the reader, -128 to 127 for an int8_t. The cast below
            // relies on the reader keeping to them.
            if (!FieldText::LoadInteger(n, x, std::numeric_limits<V>::min(), std::numeric_limits<V>::max(),
                                        c))
                return false;
            v = static_cast<V>(x);
        } else {
            uint64_t x;
            if (!FieldText::LoadUnsigned(n, x, std::numeric_limits<V>::max(), c)) return false;
            v = static_cast<V>(x);
        }
        return true;
    }
    static std::string ToJson(V v) { return std::to_string(v); }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static bool Load(const ContentNode& n, V& v, LoadContext& c) {
        double x;
        if (!FieldText::LoadDouble(n, x, c)) return false;
        v = static_cast<V>(x);
        return true;
    }
    static std::string ToJson(V v) { return FieldText::Number(v); }
};

template <>
struct FieldTraits<std::string> {
    static bool Load(const ContentNode& n, std::string& v, LoadContext& c) {
        // Null empties the text and counts as success, unlike a sequence, which is an error.
        if (n.IsNull()) return v.clear(), true;
        if (!n.IsScalar()) return c.Error(n, "expected a text"), false;
        v = n.scalar;
        return true;
    }
    static std::string ToJson(const std::string& v) { return FieldText::Quote(v); }
};

/// Vectors and rotations: a sequence of numbers. A rotation of three numbers is Euler degrees.
template <class V>
struct FloatsTraits {
    // Derived from the size, so 12 bytes give 3 floats. V must hold nothing but floats in a row,
    // as its memory is read and written as an array.
    static constexpr int Count = sizeof(V) / sizeof(float);
    static bool Load(const ContentNode& n, V& v, LoadContext& c) {
        return FieldText::LoadFloats(n, reinterpret_cast<float*>(&v), Count, c);
    }
    static std::string ToJson(const V& v) {
        return FieldText::Floats(reinterpret_cast<const float*>(&v), Count);
    }
};
template <>
struct FieldTraits<Vector2> : FloatsTraits<Vector2> {};
template <>
struct FieldTraits<Vector3> : FloatsTraits<Vector3> {};
template <>
struct FieldTraits<Vector4> : FloatsTraits<Vector4> {};
template <>
struct FieldTraits<Quaternion> : FloatsTraits<Quaternion> {
    static bool Load(const ContentNode& n, Quaternion& v, LoadContext& c) {
        // Only three items are taken as angles; any other form goes to the base as raw components.
        // The angles load into a local first, so a failure leaves the rotation as it was.
        if (n.IsSequence() && n.items.size() == 3) {
            Vector3 euler;
            if (!FieldText::LoadFloats(n, &euler.x, 3, c)) return false;
            v = Quaternion::Euler(euler);
            return true;
        }
        return FloatsTraits<Quaternion>::Load(n, v, c);
    }
};
template <>
struct FieldTraits<Color> : FloatsTraits<Color> {
    static bool Load(const ContentNode& n, Color& v, LoadContext& c) { return FieldText::LoadColor(n, v, c); }
};

/// Names of an enumeration's values, given once in a folder's RegisterTypes.
template <class E>
struct EnumNames {
    // One list per enumeration for the whole program, in the order of registration. If two names
    // share a value, both load but the first is the one printed.
    static inline std::vector<std::pair<std::string, E>> values;
    static const char* NameOf(E e) {
        for (auto& [name, value] : values)
            if (value == e) return name.c_str();
        return nullptr;
    }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Load(const ContentNode& n, E& v, LoadContext& c) {
        if (!n.IsScalar()) return c.Error(n, "expected a name"), false;
        for (auto& [name, value] : EnumNames<E>::values)
            if (name == n.scalar) return v = value, true;
        int64_t number;
        // Whatever the integer reader reports lands in this throwaway context, so the caller's
        // context gets just the one message about an unknown value.
        LoadContext quiet;
        // A number needs no registered name. If 7 has none, it still loads, and ToJson prints it
        // as 7 again.
        if (FieldText::LoadInteger(n, number, INT32_MIN, INT32_MAX, quiet))
            return v = static_cast<E>(number), true;
        c.Error(n, "unknown value '" + n.scalar + "'");
        return false;
    }
    static std::string ToJson(E v) {
        const char* name = EnumNames<E>::NameOf(v);
        return name ? FieldText::Quote(name) : std::to_string(static_cast<int64_t>(v));
    }
};

template <class T>
bool IsInstanceOf(const Component& c);
class Asset;

/// A link: the named object, or the component of the field's type on it; for a data asset, its path.
template <class T>
struct FieldTraits<Ref<T>> {
    static bool Load(const ContentNode& n, Ref<T>& v, LoadContext& c) {
        if (n.IsNull() || (n.IsScalar() && n.scalar.empty())) return v.Reset(), true;
        if (!n.IsScalar()) return c.Error(n, "expected the name or path of an object"), false;
        if constexpr (std::is_base_of_v<Asset, T>) {
            // The field is assigned before the check, so an unknown path leaves it null and not at
            // its former target.
            v = static_cast<T*>(FieldText::LoadLinkedAsset(n.scalar, typeid(T)));
            if (!v) c.Error(n, "unknown resource '" + n.scalar + "'");
            return static_cast<bool>(v);
        } else {
            // The callback keeps a reference to the field, so the field must not move or die while
            // the callback can still run. The true returned below says only that the request was
            // handed over; whether the target fitted is the callback's own result.
            c.Link(n, [&v](SceneObject* target) {
                if (!target) return false;
                if constexpr (std::is_same_v<T, SceneObject>) {
                    v = target;
                } else {
                    // The function pointer carries the test for T into code that is not a
                    // template.
                    Component* found = FieldText::FindLinkedComponent(*target, &IsInstanceOf<T>);
                    if (!found) return false;
                    v = static_cast<T*>(found);
                }
                return true;
            });
            return true;
        }
    }
    static void Copy(const Ref<T>& src, Ref<T>& dst, const CopyContext& ctx) {
        // The cast is unchecked, so Remap has to return an object of the source's type or null.
        dst = static_cast<T*>(ctx.Remap(src.Get()));
    }
    static std::string ToJson(const Ref<T>& v) {
        if constexpr (std::is_base_of_v<Asset, T>)
            return FieldText::AssetJson(v.Get());
        else
            return FieldText::LinkJson(v.Get());
    }
};

template <class X, class Container>
struct SequenceTraits {
    static bool Load(const ContentNode& n, Container& v, LoadContext& c) {
        // Cleared first, so null means an empty sequence and old items never mix with new ones.
        v.clear();
        if (n.IsNull()) return true;
        if (!n.IsSequence()) {
            // One item may stand without brackets.
            v.resize(1);
            return FieldTraits<X>::Load(n, Items(v)[0], c);
        }
        // The full size is set before any item loads. Link items hand out references to their
        // slots, and growing the container later would move them.
        v.resize(n.items.size());
        bool ok = true;
        // Uses &= and not a short-circuit, so items after a bad one are still loaded and their
        // errors reported too.
        for (std::size_t i = 0; i < n.items.size(); ++i)
            ok &= FieldTraits<X>::Load(n.items[i], Items(v)[i], c);
        return ok;
    }
    static void Copy(const Container& src, Container& dst, const CopyContext& ctx) {
        // The assignment sets the size and copies the plain values; the loop then goes over each
        // item again, so that links, which still point at the source's targets, are remapped.
        dst = src;
        for (std::size_t i = 0; i < src.size(); ++i) CopyValue(Items(src)[i], Items(dst)[i], ctx);
    }
    static std::string ToJson(const Container& v) {
        std::string out = "[";
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out += ",";
            out += FieldTraits<X>::ToJson(Items(v)[i]);
        }
        return out + "]";
    }
    static auto& Items(Container& v) {
        // List keeps its storage behind Items(), while a vector is indexed directly.
        if constexpr (requires { v.Items(); })
            return v.Items();
        else
            return v;
    }
    static const auto& Items(const Container& v) {
        if constexpr (requires { v.Items(); })
            return v.Items();
        else
            return v;
    }
    // Defined at the end, after CopyField, because the two call each other for nested sequences.
    template <class Y>
    static void CopyValue(const Y& src, Y& dst, const CopyContext& ctx);
};

template <class X>
struct FieldTraits<std::vector<X>> : SequenceTraits<X, std::vector<X>> {};
template <class X>
struct FieldTraits<List<X>> : SequenceTraits<X, List<X>> {
    static bool Load(const ContentNode& n, List<X>& v, LoadContext& c) {
        // Works on the vector inside the list, so lists and vectors share one set of rules.
        return SequenceTraits<X, std::vector<X>>::Load(n, v.Items(), c);
    }
    static void Copy(const List<X>& src, List<X>& dst, const CopyContext& ctx) {
        SequenceTraits<X, std::vector<X>>::Copy(src.Items(), dst.Items(), ctx);
    }
    static std::string ToJson(const List<X>& v) {
        return SequenceTraits<X, std::vector<X>>::ToJson(v.Items());
    }
};

/// Copies a field into a clone: links are remapped, everything else is assigned.
template <class V>
void CopyField(const V& src, V& dst, const CopyContext& ctx) {
    // Picks the traits' own Copy where there is one, as links and sequences have. For a vector of
    // links this runs once for the vector and again for each link in it.
    if constexpr (requires { FieldTraits<V>::Copy(src, dst, ctx); })
        FieldTraits<V>::Copy(src, dst, ctx);
    else
        dst = src;
}

template <class X, class Container>
template <class Y>
void SequenceTraits<X, Container>::CopyValue(const Y& src, Y& dst, const CopyContext& ctx) {
    CopyField(src, dst, ctx);
}

}  // namespace vantrel
