/*
 * Turns a byte span into a graph in a single forward pass, then ties up references. Input hands
 * out checked values and moves the read position; Parser consumes records from it, creates objects
 * in its graph and registers them by id. Objects with members or elements still to come wait on a
 * stack, and the loop in Run fills one slot of the topmost at a time, which follows the
 * depth-first order of the stream. References leave a null and a fixup behind, and these are
 * settled after MessageEnd, once the ids are known. Read builds a Parser for each call, so no
 * state carries over.
 */
#include "nrbf/Reader.h"

#include "nrbf/Utf8.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace nrbf {
namespace {

// Formats one byte for error messages: the high digit comes first, so 31 gives 0x1f. Bits above
// the low eight are dropped, so it suits byte values only.
std::string Hex(unsigned v) {
    static const char digits[] = "0123456789abcdef";
    std::string s = "0x";
    s += digits[(v >> 4) & 0xF];
    s += digits[v & 0xF];
    return s;
}

// Bounds-checked little-endian input. Every read names what it expected, so an error
// says both where and what.
class Input {
  public:
    // Keeps a pointer into the caller's bytes without copying them, so the span must outlive the
    // reader.
    explicit Input(std::span<const std::uint8_t> b) : data_(b.data()), size_(b.size()) {}

    // Callers save this before reading a field when an error about the field should point at its
    // first byte and not past it.
    std::size_t pos() const { return pos_; }
    // Cannot wrap around, because pos_ moves forward only after a check against this same number
    // and so stays at or below size_.
    std::size_t remaining() const { return size_ - pos_; }

    // Ends parsing by throwing. Callers rely on it not returning: code after a failed check goes
    // on to use the value as valid, without an else branch.
    [[noreturn]] void Fail(std::size_t at, const std::string& what) const {
        throw FormatError(at, what);
    }

    // Compares against the bytes left and does not add n to pos_, since such a sum could overflow
    // for a huge n.
    void Need(std::size_t n, const char* what) const {
        if (remaining() < n)
            Fail(pos_, std::string("unexpected end of input, expected ") + what);
    }

    std::uint8_t U8(const char* what) {
        Need(1, what);
        return data_[pos_++];
    }

    // Copies the bytes out with memcpy because a value may start at an odd offset, where reading
    // through a cast pointer would be undefined. The position moves only after the size check has
    // passed.
    template <class T> T Fixed(const char* what) {
        Need(sizeof(T), what);
        T v;
        std::memcpy(&v, data_ + pos_, sizeof(T));
        // The stream is little-endian, so only a big-endian machine has to reverse the bytes. The
        // test is made at compile time and costs nothing elsewhere.
        if constexpr (std::endian::native == std::endian::big)
            v = ByteSwap(v);
        pos_ += sizeof(T);
        return v;
    }

    std::int32_t I32(const char* what) { return Fixed<std::int32_t>(what); }

    // A count of things that each take at least `minBytes` of the rest of the input.
    std::int32_t Count(const char* what, std::size_t minBytes) {
        // Both errors below should point at the count itself, and by then pos_ has passed it.
        std::size_t at = pos_;
        std::int32_t n = I32(what);
        if (n < 0)
            Fail(at, std::string("expected ") + what + ", found the negative count " +
                         std::to_string(n));
        // The product is formed in 64 bits so it cannot overflow. With 15 bytes left, a count of
        // 10 at 2 bytes each needs 20 and is refused before the caller sizes anything by it. A
        // minBytes of 0 leaves only the check for negative counts.
        if (static_cast<std::uint64_t>(n) * minBytes > remaining())
            Fail(at, std::string(what) + " " + std::to_string(n) + " exceeds the " +
                         std::to_string(remaining()) + " bytes left in the input");
        return n;
    }

    // A length-prefixed string: 7-bit encoded length, then UTF-8 bytes.
    std::string String(const char* what) {
        std::size_t at = pos_;
        std::uint32_t length = 0;
        // Each byte adds seven bits, lowest group first, and a set high bit means another byte
        // follows. The bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
        for (int i = 0;; ++i) {
            std::uint8_t b = U8(what);
            // The fifth byte supplies bits 28 and up, so only its low three bits fit in a length
            // below 2^31. As 0x07 also has no continuation bit, this check ends the loop after
            // five bytes at most and keeps the shift within range.
            if (i == 4 && b > 0x07)
                Fail(at, std::string("expected ") + what + ", found a length over 2^31");
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80))
                break;
        }
        // Must come before decoding, because DecodeUtf8 is given the pointer and the length but
        // not the end of the input.
        if (length > remaining())
            Fail(at, std::string(what) + " of " + std::to_string(length) + " bytes exceeds the " +
                         std::to_string(remaining()) + " bytes left in the input");
        std::string s = DecodeUtf8(data_ + pos_, length);
        pos_ += length;
        return s;
    }

    // A Char takes a varying number of bytes, so the decoder gets the bytes left as its limit and
    // reports how many it used. Zero means no valid sequence starts here, and the position then
    // stays put.
    char32_t Char(const char* what) {
        std::size_t at = pos_;
        Need(1, what);
        char32_t c;
        std::size_t n = DecodeCodePoint(data_ + pos_, remaining(), c);
        if (n == 0)
            Fail(at, std::string("expected ") + what + ", found an invalid UTF-8 sequence");
        pos_ += n;
        return c;
    }

  private:
    // Reverses the raw bytes and not an integer value, so the same code serves float and double.
    template <class T> static T ByteSwap(T v) {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        std::reverse(b, b + sizeof(T));
        std::memcpy(&v, b, sizeof(T));
        return v;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A reference whose target is looked up once the whole stream has been read, since a
// reference may name an object defined later.
struct Fixup {
    // owner and index name the slot to fill, which already holds a null. offset is where the
    // reference record began, so a dangling id is reported there, and expected is the slot's
    // declared type, checked once the target is known.
    Object* owner;
    std::uint32_t index;
    std::int32_t id;
    std::size_t offset;
    BinaryType expected;
};

// An object whose members or elements are still being read. Nesting lives on this
// explicit stack, never on the call stack.
struct Frame {
    // next is the slot to be read now and count the total, so next stays at or below count. For
    // arrays, elements holds exactly next values whenever a new slot is about to be read.
    Object* owner;
    const TypeInfo* element; // arrays: the element type; classes: null
    std::uint32_t next;
    std::uint32_t count;
};

// Reads one stream and is then spent, since Run moves the graph out. The limits set in the
// constructor grow with the input: 100 bytes allow 64 * 100 + 65536 = 71936 stored nulls from
// runs, and ids from 1 to 115 go into the dense table.
class Parser {
  public:
    explicit Parser(std::span<const std::uint8_t> bytes)
        : in_(bytes), nullBudget_(64 * bytes.size() + 65536), denseLimit_(bytes.size() + 16) {}

    // Alternates between two states. With an empty stack it expects a top-level record; otherwise
    // it reads one slot of the topmost object. Nested objects push their own frame, so they are
    // completed before their parent goes on.
    Graph Run() {
        std::int32_t rootId = ReadHeader();
        for (;;) {
            if (stack_.empty()) {
                std::size_t at = in_.pos();
                std::uint8_t rt = in_.U8("a record (or MessageEnd)");
                // MessageEnd is recognised only while the stack is empty, so a stream that stops
                // with slots unfilled fails in ReadSlot instead.
                if (rt == static_cast<std::uint8_t>(RecordType::MessageEnd))
                    break;
                if (rt == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                    ReadLibrary(at);
                    continue;
                }
                if (!IsObjectRecord(rt))
                    in_.Fail(at, "expected an object record, a library or MessageEnd, found " +
                                     Describe(rt));
                ReadObjectRecord(rt, at);
                continue;
            }
            Frame& f = stack_.back();
            // Popping here, and not when the last slot is read, lets a nested object in that last
            // slot put its frame on top first. It also guarantees ReadSlot at least one open slot.
            if (f.next == f.count) {
                stack_.pop_back();
                continue;
            }
            ReadSlot();
        }
        // Runs only after MessageEnd, when each object is registered, so forward, backward and
        // cyclic references are handled alike.
        Resolve();
        graph_.root = Find(rootId);
        // The root id can be checked only now, as its object may come anywhere in the stream.
        // Offset 1 is where the header stores it, right behind the record type byte.
        if (!graph_.root)
            in_.Fail(1, "the header names root object id " + std::to_string(rootId) +
                            ", which the stream never defines");
        // The explicit move is needed because graph_ is a member, which a plain return would copy.
        return std::move(graph_);
    }

  private:
    // Accepts the records that define an object with an id of its own. Nulls, references and boxed
    // primitives are left out: they are valid only inside a slot, where ReadSlot handles them
    // first.
    static bool IsObjectRecord(std::uint8_t rt) {
        switch (static_cast<RecordType>(rt)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
        }
    }

    // Builds text for error messages only. Method-call records get their own wording, so that a
    // well-formed but unsupported stream is not reported as a stray byte.
    static std::string Describe(std::uint8_t rt) {
        std::string name(RecordTypeName(rt));
        if (rt == static_cast<std::uint8_t>(RecordType::MethodCall) ||
            rt == static_cast<std::uint8_t>(RecordType::MethodReturn))
            return name + " (method-call records are not supported)";
        return name + " (" + Hex(rt) + ")";
    }

    // Consumes 17 bytes: the type byte and four 32-bit numbers. The header id is read only to move
    // past it, and a version other than 1.0 is reported at the major number, offset 9.
    std::int32_t ReadHeader() {
        std::uint8_t rt = in_.U8("the stream header");
        if (rt != 0)
            in_.Fail(0, "expected the stream header (record type 0), found " + Describe(rt));
        std::int32_t root = in_.I32("the root id");
        in_.I32("the header id");
        std::size_t at = in_.pos();
        std::int32_t major = in_.I32("the major version");
        std::int32_t minor = in_.I32("the minor version");
        if (major != 1 || minor != 0)
            in_.Fail(at, "expected format version 1.0, found " + std::to_string(major) + "." +
                             std::to_string(minor));
        return root;
    }

    void ReadLibrary(std::size_t at) {
        std::int32_t id = in_.I32("a library id");
        std::string name = in_.String("a library name");
        // emplace leaves an existing entry alone and reports false, so a second definition is an
        // error and cannot silently change the library of later classes.
        if (!libraries_.emplace(id, std::move(name)).second)
            in_.Fail(at, "library id " + std::to_string(id) + " is defined twice");
    }

    // A library must be defined before the class that names it, unlike an object, which may be
    // referenced early. The reference returned stays valid as the map grows; callers copy the
    // string.
    const std::string& Library(std::size_t at, std::int32_t id) {
        auto it = libraries_.find(id);
        if (it == libraries_.end())
            in_.Fail(at, "expected a defined library id, found " + std::to_string(id));
        return it->second;
    }

    // Ids that the runtime assigns are small and dense: those live in a plain table.
    void Register(std::size_t at, std::int32_t id, Object* o) {
        if (id == 0)
            in_.Fail(at, "object id 0 is not allowed");
        bool added;
        // Ids below the limit go into the table, and the rest, negative ones included, into the
        // map. The limit follows the input size, so a tiny stream naming id 2000000000 cannot
        // force a huge table.
        if (id > 0 && static_cast<std::size_t>(id) < denseLimit_) {
            // Grows to at least twice the size, so ids that arrive in ascending order do not cause
            // a resize each. With 4 entries, id 4 gives max(8, 5) = 8, while id 20 gives 21. New
            // entries are null, which marks an id as free.
            if (dense_.size() <= static_cast<std::size_t>(id))
                dense_.resize(std::max<std::size_t>(2 * dense_.size(), id + 1));
            added = !dense_[id];
            if (added)
                dense_[id] = o;
        } else {
            added = objects_.emplace(id, o).second;
        }
        if (!added)
            in_.Fail(at, "object id " + std::to_string(id) + " is defined twice");
    }

    // Must split ids between table and map by the same test as Register, or registered objects
    // would not be found. An id under the limit but past the table's end is simply unknown and
    // gives nullptr.
    Object* Find(std::int32_t id) const {
        if (id > 0 && static_cast<std::size_t>(id) < denseLimit_)
            return static_cast<std::size_t>(id) < dense_.size() ? dense_[id] : nullptr;
        auto it = objects_.find(id);
        return it == objects_.end() ? nullptr : it->second;
    }

    PrimitiveType ReadPrimitiveType(const char* what) {
        std::size_t at = in_.pos();
        auto t = static_cast<PrimitiveType>(in_.U8(what));
        // Rejects type codes without a readable value here, at the offset of the code, so that
        // ReadPrimitive does not meet them later.
        if (!IsValuePrimitive(t))
            in_.Fail(at,
                     std::string("expected ") + what + ", found " + Hex(static_cast<unsigned>(t)));
        return t;
    }

    // Reads a bare value with no type byte in front; t comes from the declared type or from a
    // boxed value's own type byte. It also decides which field of the value is filled.
    Value ReadPrimitive(PrimitiveType t) {
        Value v = Value::Prim(t);
        switch (t) {
        case PrimitiveType::Boolean:
            v.b = in_.U8("a Boolean") != 0;
            break;
        case PrimitiveType::Byte:
            v.u = in_.U8("a Byte");
            break;
        case PrimitiveType::SByte:
            // The cast to a signed byte comes first so that the sign carries over: 0xFF becomes -1
            // and not 255.
            v.i = static_cast<std::int8_t>(in_.U8("an SByte"));
            break;
        case PrimitiveType::Char:
            v.c = in_.Char("a Char");
            break;
        case PrimitiveType::Int16:
            v.i = in_.Fixed<std::int16_t>("an Int16");
            break;
        case PrimitiveType::UInt16:
            v.u = in_.Fixed<std::uint16_t>("a UInt16");
            break;
        case PrimitiveType::Int32:
            v.i = in_.Fixed<std::int32_t>("an Int32");
            break;
        case PrimitiveType::UInt32:
            v.u = in_.Fixed<std::uint32_t>("a UInt32");
            break;
        case PrimitiveType::Int64:
            v.i = in_.Fixed<std::int64_t>("an Int64");
            break;
        case PrimitiveType::UInt64:
            v.u = in_.Fixed<std::uint64_t>("a UInt64");
            break;
        case PrimitiveType::TimeSpan:
            v.i = in_.Fixed<std::int64_t>("a TimeSpan");
            break;
        case PrimitiveType::DateTime:
            v.u = in_.Fixed<std::uint64_t>("a DateTime");
            break;
        case PrimitiveType::Single:
            v.f = in_.Fixed<float>("a Single");
            break;
        case PrimitiveType::Double:
            v.d = in_.Fixed<double>("a Double");
            break;
        case PrimitiveType::Decimal:
            // A Decimal arrives as text and is kept that way, which loses no digits. Its string
            // belongs to the graph but has no id, so references cannot reach it.
            v.text = graph_.NewString(in_.String("a Decimal"));
            break;
        default:
            in_.Fail(in_.pos(), "expected a primitive value");
        }
        return v;
    }

    // Reads what follows a binary type code, which depends on the code: a primitive type, a class
    // name, a class name with library id, or nothing. Skipping or adding a field here would shift
    // everything read afterwards.
    TypeInfo ReadAdditionalInfo(BinaryType binary, std::size_t at) {
        TypeInfo t;
        t.binary = binary;
        switch (binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            t.primitive = ReadPrimitiveType("a primitive type");
            break;
        case BinaryType::SystemClass:
            t.className = in_.String("a system class name");
            break;
        case BinaryType::Class: {
            t.className = in_.String("a class name");
            // Taken in a statement of its own because the order in which function arguments are
            // evaluated is not fixed; written inline, the offset could be read after the id.
            std::size_t libAt = in_.pos();
            t.library = Library(libAt, in_.I32("a library id"));
            break;
        }
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            break;
        default:
            in_.Fail(at,
                     "expected a binary type (0-7), found " + Hex(static_cast<unsigned>(binary)));
        }
        return t;
    }

    // Reads an object record up to the point where its slots begin and leaves the object in last_,
    // where ReadSlot picks it up. Strings and primitive arrays are complete on return; other
    // objects with slots have a frame on the stack.
    void ReadObjectRecord(std::uint8_t rt, std::size_t at) {
        switch (static_cast<RecordType>(rt)) {
        // Reuses the layout of an earlier class. The metadata id is the object id of the instance
        // whose record spelled the layout out, so such a record must come first.
        case RecordType::ClassWithId: {
            std::int32_t id = in_.I32("an object id");
            std::size_t metaAt = in_.pos();
            std::int32_t meta = in_.I32("a metadata id");
            auto it = metadata_.find(meta);
            if (it == metadata_.end())
                in_.Fail(metaAt, "ClassWithId refers to metadata id " + std::to_string(meta) +
                                     ", which no earlier class record defined");
            // Each member value takes at least one byte. Without this check, a short record
            // repeating a class with many members could allocate far more than the input can fill.
            if (it->second->members.size() > in_.remaining())
                in_.Fail(at, "class " + it->second->name + " has more members than bytes left");
            StartClass(at, id, it->second);
            return;
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            ReadClass(static_cast<RecordType>(rt), at);
            return;
        case RecordType::BinaryObjectString: {
            std::int32_t id = in_.I32("an object id");
            StringObject* s = graph_.NewString(in_.String("a string value"));
            Register(at, id, s);
            last_ = s;
            return;
        }
        case RecordType::BinaryArray:
            ReadBinaryArray(at);
            return;
        case RecordType::ArraySinglePrimitive: {
            std::int32_t id = in_.I32("an object id");
            // No minimum size is applied yet because the element type comes after the length.
            // StartArray makes that check for primitive elements.
            std::int32_t length = in_.Count("an array length", 0);
            PrimitiveType t = ReadPrimitiveType("the array's primitive type");
            StartArray(at, id, TypeInfo::Of(t), length, 0);
            return;
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            std::int32_t id = in_.I32("an object id");
            std::int32_t length = in_.Count("an array length", 0);
            TypeInfo t;
            t.binary = rt == static_cast<std::uint8_t>(RecordType::ArraySingleObject)
                           ? BinaryType::Object
                           : BinaryType::String;
            StartArray(at, id, std::move(t), length, 0);
            return;
        }
        default:
            in_.Fail(at, "expected an object record, found " + Describe(rt));
        }
    }

    // Handles four record types that differ in two ways: whether member types are present and
    // whether a library id closes the record. The stream stores this data by column, with all
    // names first, then all type codes, then the extra type data, hence three loops.
    void ReadClass(RecordType rt, std::size_t at) {
        bool typed = rt == RecordType::SystemClassWithMembersAndTypes ||
                     rt == RecordType::ClassWithMembersAndTypes;
        bool system = rt == RecordType::SystemClassWithMembersAndTypes ||
                      rt == RecordType::SystemClassWithMembers;
        ClassInfo info;
        info.typed = typed;
        std::int32_t id = in_.I32("an object id");
        info.name = in_.String("a class name");
        // Each member takes at least a name byte and one byte of value.
        std::int32_t count = in_.Count("a member count", 2);
        info.members.resize(static_cast<std::size_t>(count));
        for (auto& m : info.members)
            m.name = in_.String("a member name");
        if (typed) {
            for (auto& m : info.members) {
                std::size_t typeAt = in_.pos();
                auto b = static_cast<BinaryType>(in_.U8("a member's binary type"));
                if (static_cast<unsigned>(b) > 7)
                    in_.Fail(typeAt, "expected a binary type (0-7) for member " + m.name +
                                         ", found " + Hex(static_cast<unsigned>(b)));
                m.type.binary = b;
            }
            for (auto& m : info.members) {
                std::size_t infoAt = in_.pos();
                // The type code saved by the previous loop is passed in before the assignment
                // replaces the whole TypeInfo with the full one.
                m.type = ReadAdditionalInfo(m.type.binary, infoAt);
            }
        }
        if (!system) {
            std::size_t libAt = in_.pos();
            info.library = Library(libAt, in_.I32("a library id"));
        }
        const ClassInfo* stored = graph_.NewClassInfo(std::move(info));
        // Stored under this object's id so that later ClassWithId records can find the layout. A
        // repeated id does not get through, since StartClass registers the same id next and fails.
        metadata_[id] = stored;
        StartClass(at, id, stored);
    }

    void StartClass(std::size_t at, std::int32_t id, const ClassInfo* info) {
        ClassObject* o = graph_.NewClass(info);
        Register(at, id, o);
        last_ = o;
        // An object without members is finished already and needs no frame. Otherwise Run fills
        // the slots later, so the object is still empty when this returns.
        if (!o->members.empty())
            stack_.push_back({o, nullptr, 0, static_cast<std::uint32_t>(o->members.size())});
    }

    void ReadBinaryArray(std::size_t at) {
        std::int32_t id = in_.I32("an object id");
        std::size_t kindAt = in_.pos();
        auto kind = static_cast<BinaryArrayType>(in_.U8("a binary array type"));
        if (static_cast<unsigned>(kind) > 5)
            in_.Fail(kindAt, "expected a binary array type (0-5), found " +
                                 Hex(static_cast<unsigned>(kind)));
        std::size_t rankAt = in_.pos();
        std::int32_t rank = in_.I32("an array rank");
        if (rank != 1)
            in_.Fail(rankAt,
                     "expected a single-dimensional array, found rank " + std::to_string(rank));
        std::int32_t length = in_.Count("an array length", 0);
        std::int32_t lower = 0;
        // Only the offset kinds store a lower bound, and with rank 1 there is exactly one. Reading
        // it for other kinds would swallow the element type and the bytes after it.
        if (kind == BinaryArrayType::SingleOffset || kind == BinaryArrayType::JaggedOffset ||
            kind == BinaryArrayType::RectangularOffset)
            lower = in_.I32("an array lower bound");
        std::size_t typeAt = in_.pos();
        auto b = static_cast<BinaryType>(in_.U8("the array's element type"));
        if (static_cast<unsigned>(b) > 7)
            in_.Fail(typeAt, "expected a binary type (0-7) for the elements, found " +
                                 Hex(static_cast<unsigned>(b)));
        TypeInfo element = ReadAdditionalInfo(b, typeAt);
        StartArray(at, id, std::move(element), length, lower);
    }

    void StartArray(std::size_t at, std::int32_t id, TypeInfo element, std::int32_t length,
                    std::int32_t lower) {
        ArrayObject* a = graph_.NewArray(std::move(element), length);
        a->lowerBound = lower;
        Register(at, id, a);
        last_ = a;
        if (a->element.binary == BinaryType::Primitive) {
            int width = PrimitiveWidth(a->element.primitive);
            // Fixed-width types need an exact number of bytes: 3 Int32 values need 12. Char and
            // Decimal report width 0 and count as one byte each, the least they can take, and
            // ReadPrimitive still checks each value.
            std::size_t need = static_cast<std::size_t>(length) * (width ? width : 1);
            if (need > in_.remaining())
                in_.Fail(at, "an array of " + std::to_string(length) + " " +
                                 std::string(PrimitiveName(a->element.primitive)) +
                                 " values exceeds the " + std::to_string(in_.remaining()) +
                                 " bytes left in the input");
            a->elements.reserve(static_cast<std::size_t>(length));
            for (std::int32_t i = 0; i < length; ++i)
                a->elements.push_back(ReadPrimitive(a->element.primitive));
            return;
        }
        // Only a capacity hint. The length may far exceed the bytes left, because one run of nulls
        // can cover many elements, so the declared number is not reserved as it stands.
        a->elements.reserve(std::min<std::size_t>(length, in_.remaining()));
        if (length > 0)
            stack_.push_back({a, &a->element, 0, static_cast<std::uint32_t>(length)});
    }

    // Reads the next member or element of the object on top of the stack.
    void ReadSlot() {
        Frame& f = stack_.back();
        Object* owner = f.owner;
        std::uint32_t index = f.next;
        const TypeInfo* type;
        if (f.element) {
            type = f.element;
        } else {
            const ClassInfo* info = static_cast<ClassObject*>(owner)->info;
            type = info->typed ? &info->members[index].type : &untyped_;
        }
        // A declared primitive has no record type byte in front, so this must be settled before a
        // byte is read as one.
        if (type->binary == BinaryType::Primitive) {
            Store(owner, index, ReadPrimitive(type->primitive));
            ++f.next;
            return;
        }
        std::size_t at = in_.pos();
        std::uint8_t rt = in_.U8("a member value record");
        // Library definitions may stand in front of the record that needs them. They fill no slot,
        // so reading goes on until another record type appears, with the offset updated for error
        // messages.
        while (rt == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            ReadLibrary(at);
            at = in_.pos();
            rt = in_.U8("a member value record");
        }
        switch (static_cast<RecordType>(rt)) {
        case RecordType::ObjectNull:
            Store(owner, index, Value{});
            ++f.next;
            return;
        case RecordType::ObjectNullMultiple:
        case RecordType::ObjectNullMultiple256: {
            if (!f.element)
                in_.Fail(at, "a run of nulls may only occur among array elements");
            std::int64_t n = rt == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)
                                 ? in_.I32("a null count")
                                 : in_.U8("a null count");
            // Zero, negative and overlong runs are refused. With 10 elements and next at 7, at
            // most 3 nulls fit. This keeps next from passing count, which Run tests for equality
            // only.
            if (n < 1 || n > static_cast<std::int64_t>(f.count - f.next))
                in_.Fail(at, "a run of " + std::to_string(n) + " nulls does not fit the " +
                                 std::to_string(f.count - f.next) + " elements left");
            f.next += static_cast<std::uint32_t>(n);
            if (f.next == f.count)
                return; // trailing nulls stay implicit
            // Nulls with a further element behind them must really be stored, so they draw on a
            // budget shared by the whole stream. A run of 999 before one last element costs 999,
            // while a run that reaches the end has returned above and costs nothing.
            if (static_cast<std::uint64_t>(n) > nullBudget_)
                in_.Fail(at, "runs of nulls exceed what an input of this size can describe");
            nullBudget_ -= static_cast<std::uint64_t>(n);
            auto& elements = static_cast<ArrayObject*>(owner)->elements;
            elements.resize(elements.size() + static_cast<std::size_t>(n));
            return;
        }
        case RecordType::MemberReference: {
            std::int32_t id = in_.I32("a referenced object id");
            // The null holds the slot's place, so later elements land at the right index and
            // Resolve has an existing slot to overwrite.
            Store(owner, index, Value{});
            fixups_.push_back({owner, index, id, at, type->binary});
            ++f.next;
            return;
        }
        case RecordType::MemberPrimitiveTyped: {
            // A boxed primitive brings its own type byte, so it fits only where the declared type
            // leaves the value open: Object or SystemClass.
            if (type->binary != BinaryType::Object && type->binary != BinaryType::SystemClass)
                in_.Fail(at, "expected a " + std::string(BinaryTypeName(type->binary)) +
                                 " value, found a boxed primitive");
            PrimitiveType t = ReadPrimitiveType("a primitive type");
            Store(owner, index, ReadPrimitive(t));
            ++f.next;
            return;
        }
        default:
            break;
        }
        if (!IsObjectRecord(rt))
            in_.Fail(at, "expected a member value record, found " + Describe(rt));
        // Checked before the nested record is read, so a mismatch is reported at its first byte.
        // For references the same check waits until Resolve.
        CheckKind(at, type->binary, KindOfRecord(rt));
        ++f.next; // f may move once the nested record pushes a frame
        ReadObjectRecord(rt, at);
        // last_ is still the object just read, as its own slots are filled only in later rounds of
        // Run. owner and index were copied earlier, so they remain usable although f may not be.
        Store(owner, index, Value::Ref(last_));
    }

    // The default answer is right only because ReadSlot has already passed the byte through
    // IsObjectRecord. A new array or string record would have to be added in both places.
    static ObjectKind KindOfRecord(std::uint8_t rt) {
        switch (static_cast<RecordType>(rt)) {
        case RecordType::BinaryObjectString:
            return ObjectKind::String;
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return ObjectKind::Array;
        default:
            return ObjectKind::Class;
        }
    }

    static const char* KindName(ObjectKind k) {
        switch (k) {
        case ObjectKind::String:
            return "a string";
        case ObjectKind::Array:
            return "an array";
        case ObjectKind::Class:
            return "a class object";
        }
        return "an object";
    }

    // Whether an object of this kind may fill a slot of this declared type.
    void CheckKind(std::size_t at, BinaryType declared, ObjectKind kind) const {
        bool ok;
        switch (declared) {
        case BinaryType::String:
            ok = kind == ObjectKind::String;
            break;
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
        case BinaryType::PrimitiveArray:
            ok = kind == ObjectKind::Array;
            break;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            // A class slot also takes an array, as an array may be assigned to a class or
            // interface type. Only a string is turned away.
            ok = kind != ObjectKind::String;
            break;
        default:
            ok = true;
        }
        if (!ok)
            in_.Fail(at, "expected a " + std::string(BinaryTypeName(declared)) + " value, found " +
                             KindName(kind));
    }

    void Store(Object* owner, std::uint32_t index, Value v) {
        if (owner->kind == ObjectKind::Class) {
            static_cast<ClassObject*>(owner)->members[index] = v;
            return;
        }
        auto& elements = static_cast<ArrayObject*>(owner)->elements;
        // Elements arrive in order, so a new one lands exactly at the end and is appended. The
        // other branch serves Resolve, which replaces a null stored earlier.
        if (index == elements.size())
            elements.push_back(v);
        else
            elements[index] = v;
    }

    // Replaces each placeholder null with its target, in stream order, so the first bad reference
    // is the one reported. The target's kind is checked against the slot's declared type only
    // here.
    void Resolve() {
        for (const Fixup& x : fixups_) {
            Object* target = Find(x.id);
            if (!target)
                in_.Fail(x.offset, "reference to object id " + std::to_string(x.id) +
                                       ", which the stream never defines");
            CheckKind(x.offset, x.expected, target->kind);
            Store(x.owner, x.index, Value::Ref(target));
        }
    }

    Input in_;
    Graph graph_;
    std::vector<Frame> stack_;
    std::vector<Fixup> fixups_;
    std::vector<Object*> dense_;
    std::unordered_map<std::int32_t, Object*> objects_;
    // Keyed by the object id of the instance that first described the class. The ClassInfo objects
    // themselves belong to the graph.
    std::unordered_map<std::int32_t, const ClassInfo*> metadata_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::uint64_t nullBudget_;
    std::size_t denseLimit_;
    // The object begun most recently; valid for ReadSlot only right after ReadObjectRecord, since
    // each new object overwrites it.
    Object* last_ = nullptr;
    // Stands in as the slot type of classes whose record gave no member types. Its default binary
    // type is Object, so such a slot expects a record type byte and accepts objects of each kind.
    const TypeInfo untyped_{};
};

} // namespace

Graph Read(std::span<const std::uint8_t> bytes) {
    return Parser(bytes).Run();
}

} // namespace nrbf
