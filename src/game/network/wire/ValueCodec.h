#pragma once
// Turns dynamically typed values into bytes and back. A value travels as: bool present, then the uint16
// type id of its exact kind and the kind's bytes. Every client of a room holds the same registry.
//
// Kinds are exact C++ types: uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t,
// float, double, char16_t (one UTF-16 code unit, the "Char" kind), std::string (UTF-8), bool, the math
// types Vector2, Vector3, Vector4, Quaternion, Color, Color32 and Matrix4x4, and std::vector of each.
#include <cstdint>
#include <functional>
#include <shared_mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "base/Math.h"
#include "base/Value.h"

namespace vantrel {

class DataReader;
class DataWriter;

/// The registry of value kinds: kind to id and writer, id to kind and reader. Readers of the registry
/// may run on several threads while codes are still being added.
class ValueCodec {
public:
    using Writer = std::function<void(const Value&, DataWriter&)>;
    using Reader = std::function<Value(DataReader&)>;

    enum class ReadResult { Value, Missing, UnknownId, Failed };

    /// Each table keeps its first entry; a clash is logged and the other tables still take theirs.
    void Register(uint16_t id, const ValueKind& kind, Writer writer, Reader reader);
    /// A game record code: id 0xFF00 + code.
    void RegisterCode(uint8_t code, const ValueKind& kind, Writer writer, Reader reader);
    template <class T>
    void Register(uint16_t id, void (*write)(const T&, DataWriter&), T (*read)(DataReader&)) {
        Register(
            id, typeid(T), [write](const Value& v, DataWriter& w) { write(std::any_cast<const T&>(v), w); },
            [read](DataReader& r) { return Value(read(r)); });
    }
    /// The 40 built-in kinds under ids 0 to 39.
    void RegisterBuiltInKinds();
    void Clear();

    bool IdOf(const ValueKind& kind, uint16_t& id) const;
    bool HasReader(uint16_t id) const;
    std::size_t Size() const;

    /// False when the kind has no id. A writer that throws leaves nothing behind and rethrows.
    bool WriteValue(const Value& value, DataWriter& writer) const;
    /// A missing value, a value of a registered kind, an id without a reader, or a reader that failed
    /// (`error` tells which id or why).
    ReadResult ReadValue(DataReader& reader, Value& value, std::string& error) const;

private:
    mutable std::shared_mutex lock_;
    std::unordered_map<std::type_index, uint16_t> objectToID_;
    std::unordered_map<uint16_t, std::type_index> idToObject_;
    std::unordered_map<std::type_index, Writer> serializers_;
    std::unordered_map<uint16_t, Reader> deserializers_;
};

/// The built-in writers and readers that game records call for their embedded vectors.
namespace ValueSerializers {
void Vector2(const vantrel::Vector2& v, DataWriter& w);
void Vector3(const vantrel::Vector3& v, DataWriter& w);
void Quaternion(const vantrel::Quaternion& v, DataWriter& w);
}  // namespace ValueSerializers
namespace ValueDeserializers {
vantrel::Vector2 Vector2(DataReader& r);
vantrel::Vector3 Vector3(DataReader& r);
vantrel::Quaternion Quaternion(DataReader& r);
}  // namespace ValueDeserializers

}  // namespace vantrel
