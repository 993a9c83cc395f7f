/*
 * Decodes the older binary save form in two passes. Read hands the bytes to a Parser, whose Run
 * walks the records in stream order and stores each object under its id in nodes_, with class
 * descriptions in metas_. After the end record, Build starts from the root id and follows
 * references through nodes_ to fill a DataContainer; resolving them that late lets a record point
 * at an object stored after it. A record the parser cannot accept throws Refused, which Read turns
 * into a Failed result.
 */
#include "game/core/BinaryFormReader.h"

#include <cstring>
#include <map>
#include <stdexcept>

namespace vantrel {

namespace {

/// Thrown for any stream this reader does not accept; it never leaves the reader.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The byte that opens a record. MessageEnd and BinaryLibrary are handled only by Run and the two
// null runs only by Elements; RecordValue refuses all four.
enum Record : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// How a member or element is stored. A Primitive lies bare in the stream, its type known from the
// description; the other kinds arrive as a record with its own kind byte.
enum BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    ObjectType = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7
};

constexpr uint8_t PrimitiveByte = 2;
constexpr uint8_t PrimitiveInt64 = 9;
// Depth starts at 0 for a top-level record, so 32 is still read and 33 is refused. This bounds the
// recursion, and with it the stack a stream can use.
constexpr int MaxDepth = 32;

// Nothing, a number, or the id of an object to look up once the whole stream is read. number
// counts only for Number and id only for Reference.
struct Value {
    enum Kind { Null, Number, Reference } kind = Null;
    int64_t number = 0;
    int32_t id = 0;
};

// primitive is read from the stream for Primitive and PrimitiveArray and stays 0 for the other
// types.
struct Member {
    uint8_t binaryType = 0;
    uint8_t primitive = 0;
};

// names and members run in parallel: ClassValues uses one index for both, so they must have the
// same length.
struct ClassMeta {
    std::string name;
    std::vector<std::string> names;
    std::vector<Member> members;
};

// One decoded object; kind tells which fields are filled. A class has text and members, a string
// text, a byte array bytes, and an array of records elements. OtherArrayNode keeps no content and
// only lets its id resolve.
struct Node {
    enum Kind { ClassNode, StringNode, BytesNode, OtherArrayNode, ElementsNode } kind = ClassNode;
    std::string text;  // class name or string value
    std::vector<std::pair<std::string, Value>> members;
    std::vector<uint8_t> bytes;
    std::vector<Value> elements;
};

// Borrows the bytes, which must outlive it. at_ only moves forward, so one instance serves one
// Run.
class Parser {
public:
    explicit Parser(std::span<const uint8_t> bytes) : data_(bytes) {}

    BinaryFormReader::Result Run() {
        if (Byte() != SerializedStreamHeader) throw Refused("not a stream of the binary form");
        const int32_t rootId = Int32();
        Int32();  // header id
        if (Int32() != 1 || Int32() != 0) throw Refused("unknown version of the binary form");
        // A stream that stops without an end record fails in Byte. Bytes after the end record are
        // not looked at.
        for (;;) {
            const uint8_t kind = Byte();
            if (kind == MessageEnd) break;
            if (kind == BinaryLibrary) {
                Int32();
                Text();
                continue;
            }
            // The returned value is dropped here; the call matters because it registers the object
            // and those nested in it.
            RecordValue(kind, 0);
        }
        return Build(rootId);
    }

private:
    std::size_t Left() const { return data_.size() - at_; }
    // All reads go through here, so this check covers them. Comparing n with Left() instead of
    // adding it to at_ keeps a huge n from wrapping around.
    std::span<const uint8_t> Take(std::size_t n) {
        if (n > Left()) throw Refused("the stream ends inside a record");
        auto part = data_.subspan(at_, n);
        at_ += n;
        return part;
    }
    uint8_t Byte() { return Take(1)[0]; }
    int32_t Int32() {
        int32_t v;
        // Copying avoids an unaligned read. The bytes are taken in host order, which gives the
        // right number on a little-endian machine, the order this form uses.
        std::memcpy(&v, Take(4).data(), 4);
        return v;
    }
    int64_t Int64() {
        int64_t v;
        std::memcpy(&v, Take(8).data(), 8);
        return v;
    }
    // For counts that size a loop or a reservation. With 10 bytes left, 11 is refused before
    // memory is set aside for it.
    std::size_t Count() {
        const int32_t n = Int32();
        if (n < 0 || static_cast<std::size_t>(n) > Left()) throw Refused("a count exceeds the bytes left");
        return static_cast<std::size_t>(n);
    }
    /// A length of up to five 7-bit groups, then that many UTF-8 bytes.
    std::string Text() {
        // The low group comes first and the high bit of a byte means another follows: 0xAC 0x02
        // gives 0x2C + (2 << 7) = 300. A sixth byte would need shift 35 and is refused.
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) throw Refused("a string length is too long");
            const uint8_t b = Byte();
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        const auto bytes = Take(length);
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
    // Ids must be positive and unique. Accepting a repeat would make references to that id
    // ambiguous.
    void Register(int32_t id, Node node) {
        if (id <= 0 || !nodes_.emplace(id, std::move(node)).second)
            throw Refused("a bad or repeated object id");
    }

    // Must consume exactly the width of the type, even where the value is not kept and 0 is
    // returned; otherwise the following records would be read from the wrong place.
    int64_t PrimitiveValue(uint8_t type) {
        switch (type) {
            case 1:
            case 2:
            case 10:
                return Byte();
            case 7:
            case 14:
                Take(2);
                return 0;
            case 8:
            case 11:
            case 15:
                return Int32();
            case 6:
            case 12:
            case 13:
            case 16:
                Take(8);
                return 0;
            case PrimitiveInt64:
                return Int64();
            case 5:
                Text();
                return 0;
            default:
                throw Refused("an unsupported primitive type");
        }
    }

    // Reads the extra description that some types carry after the type bytes. Class names and the
    // number after them are read only to move past them, since a nested object's record brings its
    // own name.
    Member MemberInfo(uint8_t binaryType) {
        Member m{binaryType, 0};
        switch (binaryType) {
            case Primitive:
            case PrimitiveArray:
                m.primitive = Byte();
                break;
            case SystemClass:
                Text();
                break;
            case Class:
                Text();
                Int32();
                break;
            case String:
            case ObjectType:
            case ObjectArray:
            case StringArray:
                break;
            default:
                throw Refused("an unknown member type");
        }
        return m;
    }

    Value ReadValue(const Member& m, int depth) {
        if (m.binaryType == Primitive) return {Value::Number, PrimitiveValue(m.primitive), 0};
        return RecordValue(Byte(), depth + 1);
    }

    void ClassValues(int32_t id, const ClassMeta& meta, int depth) {
        Node node;
        node.text = meta.name;
        for (std::size_t i = 0; i < meta.members.size(); ++i)
            node.members.emplace_back(meta.names[i], ReadValue(meta.members[i], depth));
        // Registered after its members, so nested objects enter nodes_ before the one that holds
        // them.
        Register(id, std::move(node));
    }

    std::vector<Value> Elements(std::size_t length, int depth) {
        std::vector<Value> elements;
        elements.reserve(length);
        while (elements.size() < length) {
            const uint8_t kind = Byte();
            std::size_t nulls = 0;
            if (kind == ObjectNullMultiple256)
                nulls = Byte();
            else if (kind == ObjectNullMultiple)
                nulls = static_cast<std::size_t>(std::max(Int32(), 0));
            else {
                elements.push_back(RecordValue(kind, depth + 1));
                continue;
            }
            // A run must fill at least one slot and no more than remain: with length 5 and 2
            // elements read, 3 nulls fit and 4 are refused.
            if (nulls == 0 || nulls > length - elements.size())
                throw Refused("a run of nulls overruns its array");
            elements.resize(elements.size() + nulls);
        }
        return elements;
    }

    Value RecordValue(uint8_t kind, int depth) {
        if (depth > MaxDepth) throw Refused("records nest too deeply");
        switch (kind) {
            case ObjectNull:
                return {};
            case MemberReference:
                return {Value::Reference, 0, Int32()};
            case MemberPrimitiveTyped:
                return {Value::Number, PrimitiveValue(Byte()), 0};
            case BinaryObjectString: {
                const int32_t id = Int32();
                Node node;
                node.kind = Node::StringNode;
                node.text = Text();
                Register(id, std::move(node));
                return {Value::Reference, 0, id};
            }
            case ClassWithMembersAndTypes: {
                const int32_t id = Int32();
                ClassMeta meta;
                meta.name = Text();
                const std::size_t count = Count();
                for (std::size_t i = 0; i < count; ++i) meta.names.push_back(Text());
                // The stream holds all names, then all type bytes, then the extra descriptions, so
                // the types are collected first and MemberInfo is called in a second loop.
                std::vector<uint8_t> types;
                for (std::size_t i = 0; i < count; ++i) types.push_back(Byte());
                for (uint8_t t : types) meta.members.push_back(MemberInfo(t));
                Int32();  // library id
                // The description is stored before the members are read, so a nested object of the
                // same class can refer to it. The reference stays valid while nested classes add
                // to metas_, because a std::map does not move its elements. A repeated id keeps
                // the first description, and the stream is then refused by Register.
                const ClassMeta& kept = metas_.emplace(id, std::move(meta)).first->second;
                ClassValues(id, kept, depth);
                return {Value::Reference, 0, id};
            }
            case ClassWithId: {
                const int32_t id = Int32();
                // The second number is the id of an earlier object whose class description is
                // reused, so that description must already have been read.
                const auto meta = metas_.find(Int32());
                if (meta == metas_.end()) throw Refused("a class refers to an unknown description");
                ClassValues(id, meta->second, depth);
                return {Value::Reference, 0, id};
            }
            case ArraySinglePrimitive: {
                const int32_t id = Int32();
                const std::size_t length = Count();
                const uint8_t type = Byte();
                Node node;
                if (type == PrimitiveByte) {
                    node.kind = Node::BytesNode;
                    const auto bytes = Take(length);
                    node.bytes.assign(bytes.begin(), bytes.end());
                } else {
                    node.kind = Node::OtherArrayNode;
                    // The elements are read only to get past them.
                    for (std::size_t i = 0; i < length; ++i) PrimitiveValue(type);
                }
                Register(id, std::move(node));
                return {Value::Reference, 0, id};
            }
            case ArraySingleObject:
            case ArraySingleString: {
                const int32_t id = Int32();
                Node node;
                node.kind = Node::ElementsNode;
                node.elements = Elements(Count(), depth);
                Register(id, std::move(node));
                return {Value::Reference, 0, id};
            }
            case BinaryArray: {
                const int32_t id = Int32();
                if (Byte() != 0 || Int32() != 1) throw Refused("only single-dimension arrays are read");
                const std::size_t length = Count();
                const Member element = MemberInfo(Byte());
                Node node;
                // Primitive elements have no record bytes of their own and cannot go through
                // Elements. A byte array stored this way ends as the same BytesNode as one from
                // ArraySinglePrimitive.
                if (element.binaryType == Primitive) {
                    node.kind = element.primitive == PrimitiveByte ? Node::BytesNode : Node::OtherArrayNode;
                    for (std::size_t i = 0; i < length; ++i) {
                        const int64_t v = PrimitiveValue(element.primitive);
                        if (node.kind == Node::BytesNode) node.bytes.push_back(static_cast<uint8_t>(v));
                    }
                } else {
                    node.kind = Node::ElementsNode;
                    node.elements = Elements(length, depth);
                }
                Register(id, std::move(node));
                return {Value::Reference, 0, id};
            }
            default:
                throw Refused("an unsupported record kind " + std::to_string(kind));
        }
    }

    // Gives null for a value that is not a reference, which callers must check, and throws when
    // the id is unknown. Call it only after Run has read all records, since the target may come
    // late.
    const Node* Follow(const Value& v) const {
        if (v.kind != Value::Reference) return nullptr;
        const auto it = nodes_.find(v.id);
        if (it == nodes_.end()) throw Refused("a reference to an object that is not in the stream");
        return &it->second;
    }
    static const Value* MemberOf(const Node& node, std::string_view name) {
        for (const auto& [n, v] : node.members)
            if (n == name) return &v;
        return nullptr;
    }

    // A missing member counts like a null one: the flag stays true and the field empty. A member
    // of the wrong kind refuses the whole stream.
    DataNamed Entry(const Node& node) const {
        if (node.kind != Node::ClassNode || node.text != "DataNamed")
            throw Refused("an entry is not a named entry");
        DataNamed entry;
        entry.TokenIsNull = entry.DataIsNull = true;
        if (const Value* token = MemberOf(node, "Token"); token && token->kind != Value::Null) {
            const Node* text = Follow(*token);
            if (!text || text->kind != Node::StringNode) throw Refused("a token is not a string");
            entry.Token = text->text;
            entry.TokenIsNull = false;
        }
        if (const Value* data = MemberOf(node, "Data"); data && data->kind != Value::Null) {
            const Node* bytes = Follow(*data);
            if (!bytes || bytes->kind != Node::BytesNode) throw Refused("entry data is not a byte array");
            entry.Data = bytes->bytes;
            entry.DataIsNull = false;
        }
        return entry;
    }

    BinaryFormReader::Result Build(int32_t rootId) const {
        BinaryFormReader::Result result;
        const auto root = nodes_.find(rootId);
        // A root that is absent or of another class is an outcome of its own, not a failure, so
        // this returns instead of throwing.
        if (root == nodes_.end() || root->second.kind != Node::ClassNode ||
            root->second.text != "DataContainer") {
            result.outcome = BinaryFormReader::Outcome::OtherRoot;
            return result;
        }
        const Node& node = root->second;
        if (const Value* played = MemberOf(node, "PlayedTime")) {
            if (played->kind != Value::Number) throw Refused("the played time is not a number");
            result.container.PlayedTime = played->number;
        }
        if (const Value* saved = MemberOf(node, "SavedData"); saved && saved->kind != Value::Null) {
            const Node* array = Follow(*saved);
            if (!array || array->kind != Node::ElementsNode) throw Refused("the entries are not an array");
            std::vector<DataNamed> entries;
            // Null elements are dropped, so the container can hold fewer entries than the stored
            // array.
            for (const Value& element : array->elements)
                if (element.kind != Value::Null) {
                    const Node* entry = Follow(element);
                    if (!entry) throw Refused("an entry is not an object");
                    entries.push_back(Entry(*entry));
                }
            result.container.SavedData = std::move(entries);
        }
        result.outcome = BinaryFormReader::Outcome::Container;
        return result;
    }

    std::span<const uint8_t> data_;
    std::size_t at_ = 0;
    std::map<int32_t, Node> nodes_;
    std::map<int32_t, ClassMeta> metas_;
};

}  // namespace

BinaryFormReader::Result BinaryFormReader::Read(std::span<const uint8_t> bytes) {
    try {
        // Only Refused is caught; another exception, such as a failed allocation, reaches the
        // caller.
        return Parser(bytes).Run();
    } catch (const Refused& e) {
        Result failed;
        failed.error = e.what();
        return failed;
    }
}

}  // namespace vantrel
