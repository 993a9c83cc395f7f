/*
 * Maps exact C++ types to wire ids and moves dynamically typed values through the writer and
 * reader registered for them. The small Put and Get functions define the bytes of the built-in
 * kinds, and each pair must agree on field order and width because no field names travel.
 * Registration fills four tables under one exclusive lock; lookups take the lock shared.
 * WriteValue goes from type to id and writer, ReadValue from id to reader, so a kind must be
 * registered before either can handle it.
 */
#include "game/network/wire/ValueCodec.h"

#include <cstring>
#include <mutex>

#include "base/Log.h"
#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"

namespace vantrel {

namespace ValueSerializers {
void Vector2(const vantrel::Vector2& v, DataWriter& w) {
    w.PutFloat(v.x);
    w.PutFloat(v.y);
}
void Vector3(const vantrel::Vector3& v, DataWriter& w) {
    w.PutFloat(v.x);
    w.PutFloat(v.y);
    w.PutFloat(v.z);
}
void Quaternion(const vantrel::Quaternion& v, DataWriter& w) {
    w.PutFloat(v.x);
    w.PutFloat(v.y);
    w.PutFloat(v.z);
    w.PutFloat(v.w);
}
}  // namespace ValueSerializers

namespace ValueDeserializers {
// One read per statement fixes the order x, then y. As arguments of a single function call the
// reads could run in any order.
vantrel::Vector2 Vector2(DataReader& r) {
    vantrel::Vector2 v;
    v.x = r.GetFloat();
    v.y = r.GetFloat();
    return v;
}
vantrel::Vector3 Vector3(DataReader& r) {
    vantrel::Vector3 v;
    v.x = r.GetFloat();
    v.y = r.GetFloat();
    v.z = r.GetFloat();
    return v;
}
vantrel::Quaternion Quaternion(DataReader& r) {
    vantrel::Quaternion v;
    v.x = r.GetFloat();
    v.y = r.GetFloat();
    v.z = r.GetFloat();
    v.w = r.GetFloat();
    return v;
}
}  // namespace ValueDeserializers

namespace {

void PutVector4(const Vector4& v, DataWriter& w) {
    for (float f : {v.x, v.y, v.z, v.w}) w.PutFloat(f);
}
Vector4 GetVector4(DataReader& r) {
    Vector4 v;
    v.x = r.GetFloat();
    v.y = r.GetFloat();
    v.z = r.GetFloat();
    v.w = r.GetFloat();
    return v;
}
void PutColor(const Color& c, DataWriter& w) {
    for (float f : {c.r, c.g, c.b, c.a}) w.PutFloat(f);
}
Color GetColor(DataReader& r) {
    Color c;
    c.r = r.GetFloat();
    c.g = r.GetFloat();
    c.b = r.GetFloat();
    c.a = r.GetFloat();
    return c;
}
// One byte per channel, where Color sends each channel as a float; the two kinds are not
// interchangeable on the wire.
void PutColor32(const Color32& c, DataWriter& w) {
    for (uint8_t b : {c.r, c.g, c.b, c.a}) w.PutByte(b);
}
Color32 GetColor32(DataReader& r) {
    Color32 c;
    c.r = r.GetByte();
    c.g = r.GetByte();
    c.b = r.GetByte();
    c.a = r.GetByte();
    return c;
}
/// Column after column: m00, m10, m20, m30, m01, ...
void PutMatrix(const Matrix4x4& m, DataWriter& w) {
    for (float f : m.m) w.PutFloat(f);
}
Matrix4x4 GetMatrix(DataReader& r) {
    Matrix4x4 m;
    for (float& f : m.m) f = r.GetFloat();
    return m;
}

// Sends the number's own memory bytes, so the byte order is that of the machine. A bool goes
// through PutBool instead, to match GetBool on the reading side.
template <class T>
void PutNumber(const T& v, DataWriter& w) {
    if constexpr (std::is_same_v<T, bool>)
        w.PutBool(v);
    else
        w.PutRaw({reinterpret_cast<const uint8_t*>(&v), sizeof(T)});
}
template <class T>
T GetNumber(DataReader& r) {
    if constexpr (std::is_same_v<T, bool>) {
        return r.GetBool();
    } else {
        T v;
        // Copying avoids reading a T through a pointer that may not be aligned for it.
        std::memcpy(&v, r.GetRaw(sizeof(T)).data(), sizeof(T));
        return v;
    }
}
template <class T>
void PutCounted(const std::vector<T>& v, DataWriter& w) {
    w.PutArray(v);
}
template <class T>
std::vector<T> GetCounted(DataReader& r) {
    if constexpr (std::is_same_v<T, bool>)
        return r.GetBoolArray();
    else
        return r.GetArray<T>();
}
// Passes the element count as the byte count, which holds only for one-byte types; it is
// registered for uint8_t and int8_t alone.
template <class T>
void PutLengthForm(const std::vector<T>& v, DataWriter& w) {
    w.PutBytesWithLength({reinterpret_cast<const uint8_t*>(v.data()), v.size()});
}
template <class T>
std::vector<T> GetLengthForm(DataReader& r) {
    auto bytes = r.GetBytesWithLength();
    return std::vector<T>(bytes.begin(), bytes.end());
}
void PutText(const std::string& v, DataWriter& w) {
    w.PutClamped(v);
}
std::string GetText(DataReader& r) {
    return r.GetStringClamped();
}
void PutTexts(const std::vector<std::string>& v, DataWriter& w) {
    w.PutArray(v);
}
std::vector<std::string> GetTexts(DataReader& r) {
    return r.GetStringArray();
}

/// An array of structs, each by its single-value writer.
template <class T, void (*Put)(const T&, DataWriter&), T (*Get)(DataReader&)>
struct StructArray {
    static void Write(const std::vector<T>& v, DataWriter& w) {
        // The count is cut to 16 bits and the loop below uses the same cut, so count and elements
        // agree. A vector of 65,537 elements sends count 1 and one element.
        w.PutUShort(static_cast<uint16_t>(v.size()));
        for (std::size_t i = 0; i < (v.size() & 0xFFFF); ++i) Put(v[i], w);
    }
    static std::vector<T> Read(DataReader& r) {
        const std::size_t count = r.GetUShort();
        std::vector<T> v;
        // The count comes from a uint16, so this reserves room for at most 65,535 elements.
        v.reserve(count);
        for (std::size_t i = 0; i < count; ++i) v.push_back(Get(r));
        return v;
    }
};

// Takes two ids: `id` for the single value and `id + 1` for its vector. The next kind must start
// at `id + 2` or it clashes.
template <class T>
void RegisterNumber(ValueCodec& codec, uint16_t id) {
    codec.Register<T>(id, &PutNumber<T>, &GetNumber<T>);
    codec.Register<std::vector<T>>(id + 1, &PutCounted<T>, &GetCounted<T>);
}
template <class T, void (*Put)(const T&, DataWriter&), T (*Get)(DataReader&)>
void RegisterStruct(ValueCodec& codec, uint16_t id) {
    codec.Register<T>(id, Put, Get);
    codec.Register<std::vector<T>>(id + 1, &StructArray<T, Put, Get>::Write, &StructArray<T, Put, Get>::Read);
}

}  // namespace

// Each emplace is tried on its own and keeps an existing entry. If a type known under id 4 is
// registered again under a free id 50, it is still written as 4 with the old writer, yet id 50
// gains the new reader; two clashes are logged.
void ValueCodec::Register(uint16_t id, const ValueKind& kind, Writer writer, Reader reader) {
    std::unique_lock guard(lock_);
    const std::type_index key(kind);
    const auto kindClash = [&](const char* table) {
        Log::Error(
            "VantrelNetwork RegisterSerializerAndDeserializer Error. objectType={} in {} already Exists.",
            KindName(kind), table);
    };
    const auto idClash = [&](const char* table) {
        Log::Error("VantrelNetwork RegisterSerializerAndDeserializer Error. ID={} in {} already Exists.", id,
                   table);
    };
    if (!objectToID_.emplace(key, id).second) kindClash("networkObjectToID");
    if (!idToObject_.emplace(id, key).second) idClash("networkIDToObject");
    if (!serializers_.emplace(key, std::move(writer)).second) kindClash("networkSerializers");
    if (!deserializers_.emplace(id, std::move(reader)).second) idClash("networkDeserializers");
}

void ValueCodec::RegisterCode(uint8_t code, const ValueKind& kind, Writer writer, Reader reader) {
    // Code 5 becomes 0xFF05, or 65285. Codes fill 65280 to 65535, clear of the built-in ids.
    Register(static_cast<uint16_t>(0xFF00 | code), kind, std::move(writer), std::move(reader));
}

// These numbers are part of the wire format: both ends must give a kind the same id, so changing
// one breaks the exchange with a peer that holds the former table. Byte vectors (ids 1 and 3) use
// the length form, while the other vectors carry a count of elements.
void ValueCodec::RegisterBuiltInKinds() {
    Register<uint8_t>(0, &PutNumber<uint8_t>, &GetNumber<uint8_t>);
    Register<std::vector<uint8_t>>(1, &PutLengthForm<uint8_t>, &GetLengthForm<uint8_t>);
    Register<int8_t>(2, &PutNumber<int8_t>, &GetNumber<int8_t>);
    Register<std::vector<int8_t>>(3, &PutLengthForm<int8_t>, &GetLengthForm<int8_t>);
    RegisterNumber<int16_t>(*this, 4);
    RegisterNumber<uint16_t>(*this, 6);
    RegisterNumber<int32_t>(*this, 8);
    RegisterNumber<uint32_t>(*this, 10);
    RegisterNumber<int64_t>(*this, 12);
    RegisterNumber<uint64_t>(*this, 14);
    RegisterNumber<float>(*this, 16);
    RegisterNumber<double>(*this, 18);
    RegisterNumber<char16_t>(*this, 20);
    Register<std::string>(22, &PutText, &GetText);
    Register<std::vector<std::string>>(23, &PutTexts, &GetTexts);
    RegisterNumber<bool>(*this, 24);
    RegisterStruct<Vector2, &ValueSerializers::Vector2, &ValueDeserializers::Vector2>(*this, 26);
    RegisterStruct<Vector3, &ValueSerializers::Vector3, &ValueDeserializers::Vector3>(*this, 28);
    RegisterStruct<Vector4, &PutVector4, &GetVector4>(*this, 30);
    RegisterStruct<Quaternion, &ValueSerializers::Quaternion, &ValueDeserializers::Quaternion>(*this, 32);
    RegisterStruct<Color, &PutColor, &GetColor>(*this, 34);
    RegisterStruct<Color32, &PutColor32, &GetColor32>(*this, 36);
    RegisterStruct<Matrix4x4, &PutMatrix, &GetMatrix>(*this, 38);
}

void ValueCodec::Clear() {
    std::unique_lock guard(lock_);
    objectToID_.clear();
    idToObject_.clear();
    serializers_.clear();
    deserializers_.clear();
}

// Leaves `id` untouched when the kind is unknown, so check the result before using it.
bool ValueCodec::IdOf(const ValueKind& kind, uint16_t& id) const {
    std::shared_lock guard(lock_);
    auto it = objectToID_.find(kind);
    if (it == objectToID_.end()) return false;
    id = it->second;
    return true;
}

bool ValueCodec::HasReader(uint16_t id) const {
    std::shared_lock guard(lock_);
    return deserializers_.contains(id);
}

// Counts ids that have a reader; a type registered under two ids counts twice.
std::size_t ValueCodec::Size() const {
    std::shared_lock guard(lock_);
    return deserializers_.size();
}

// An empty value is just the flag false and counts as success. An unregistered kind writes the
// same flag but returns false, so a reader sees a missing value in both cases.
bool ValueCodec::WriteValue(const Value& value, DataWriter& writer) const {
    if (!value.has_value()) {
        writer.PutBool(false);
        return true;
    }
    uint16_t id = 0;
    Writer write;
    {
        std::shared_lock guard(lock_);
        auto idIt = objectToID_.find(value.type());
        auto writeIt = serializers_.find(value.type());
        if (idIt == objectToID_.end() || writeIt == serializers_.end()) {
            writer.PutBool(false);
            return false;
        }
        id = idIt->second;
        // The writer is copied so that it can run after the lock is released. It may then call
        // back into the codec without locking the mutex twice on one thread, and a Clear on
        // another thread cannot destroy it midway.
        write = writeIt->second;
    }
    // The value is written to a scratch buffer first. If its writer throws halfway, the partial
    // bytes are dropped and the stream receives only the flag false.
    DataWriter bytes;
    try {
        write(value, bytes);
    } catch (...) {
        writer.PutBool(false);
        throw;
    }
    writer.PutBool(true);
    writer.PutUShort(id);
    writer.PutRaw(bytes.Data());
    return true;
}

// Resets `value` first, so it holds something only when the result is Value. Exceptions derived
// from std::exception become Failed with their text in `error`; others pass through.
ValueCodec::ReadResult ValueCodec::ReadValue(DataReader& reader, Value& value, std::string& error) const {
    value.reset();
    try {
        if (!reader.GetBool()) return ReadResult::Missing;
        const uint16_t id = reader.GetUShort();
        Reader read;
        {
            std::shared_lock guard(lock_);
            auto it = deserializers_.find(id);
            if (it == deserializers_.end()) {
                // For id 300 the error text is "300". No length travels with a value, so its bytes
                // stay unread and the reader stands just behind the id.
                error = std::to_string(id);
                return ReadResult::UnknownId;
            }
            read = it->second;
        }
        value = read(reader);
        return ReadResult::Value;
    } catch (const std::exception& e) {
        error = e.what();
        value.reset();
        return ReadResult::Failed;
    }
}

}  // namespace vantrel
