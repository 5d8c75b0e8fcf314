/*
 * Serializes a graph in one forward pass over a growing byte vector. Run gives the root an id and
 * drains a queue, and writing one object's references appends newly met objects to that queue, so
 * the loop ends once everything reachable is out. Objects and libraries draw ids from the same
 * counter, which makes the order of calls part of the output: moving an IdOf or LibraryId call
 * renumbers what follows. A failure surfaces as an exception, and the partial bytes are dropped
 * with the emitter.
 */
#include "nrbf/Writer.h"

#include "nrbf/Utf8.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nrbf {
namespace {

// One instance serves one Run: the queue, the library table and the id counter are not reset, and
// the output is moved out at the end.
class Emitter {
  public:
    std::vector<std::uint8_t> Run(const Graph& g) {
        if (!g.root)
            throw WriteError("the graph has no root object");
        out_.reserve(4096 + 32 * g.ObjectCount());
        ids_.assign(g.ObjectCount(), 0);
        metadata_.assign(g.ClassInfoCount(), 0);
        // The root is first to ask for an id, so it gets 1, and this call also puts it in the
        // queue that the loop below drains.
        std::int32_t root = IdOf(g.root);
        // The header takes 17 bytes: the kind byte 0, then four 32-bit values starting with the
        // root's id.
        Byte(0);
        I32(root);
        I32(-1);
        I32(1);
        I32(0);
        // Indexed rather than iterated because WriteObject can push to queue_, which may
        // reallocate it and would invalidate iterators.
        for (std::size_t head = 0; head < queue_.size(); ++head)
            WriteObject(queue_[head]);
        Byte(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return std::move(out_);
    }

  private:
    // The id of an object, queueing it for writing when first met.
    std::int32_t& Slot(const Object* o) {
        // Slot hands out a reference so that callers can assign the id in place. It stays valid
        // because ids_ is not resized once Run has sized it.
        if (o->index >= ids_.size())
            throw WriteError("a value refers to an object of another graph");
        return ids_[o->index];
    }

    // Assigning an id and queueing go together here, so an object is queued once however many
    // references lead to it, and cycles end.
    std::int32_t IdOf(const Object* o) {
        std::int32_t& id = Slot(o);
        if (id == 0) {
            id = nextId_++;
            queue_.push_back(o);
        }
        return id;
    }

    // Besides returning an id, this writes a whole BinaryLibrary record on first use. Call it
    // before the first byte of the record that needs the id, or the library record lands inside
    // that one.
    std::int32_t LibraryId(const std::string& name) {
        auto [it, added] = libraries_.try_emplace(name, nextId_);
        if (added) {
            ++nextId_;
            Byte(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
            I32(it->second);
            String(name);
        }
        return it->second;
    }

    void WriteObject(const Object* o) {
        std::int32_t id = Slot(o);
        switch (o->kind) {
        // A string arrives here only as the root. Strings met as members or elements are written
        // by WriteRecordValue and do not enter the queue.
        case ObjectKind::String:
            Byte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            I32(id);
            String(static_cast<const StringObject*>(o)->value);
            return;
        case ObjectKind::Class:
            WriteClass(static_cast<const ClassObject*>(o), id);
            return;
        case ObjectKind::Array:
            WriteArray(static_cast<const ArrayObject*>(o), id);
            return;
        }
    }

    void WriteClass(const ClassObject* o, std::int32_t id) {
        const ClassInfo& info = *o->info;
        if (o->members.size() != info.members.size())
            throw WriteError("an object of class " + info.name + " has " +
                             std::to_string(o->members.size()) + " members, its class " +
                             std::to_string(info.members.size()));
        if (info.index >= metadata_.size())
            throw WriteError("an object's class info belongs to another graph");
        std::int32_t& meta = metadata_[info.index];
        // The first object of a class lends its id to the metadata. If object 1 carried it, a
        // later object 4 of that class starts with kind 1, id 4 and metadata id 1, and its values
        // follow directly.
        if (meta != 0) {
            Byte(static_cast<std::uint8_t>(RecordType::ClassWithId));
            I32(id);
            I32(meta);
        } else {
            meta = id;
            WriteClassMetadata(info, id);
        }
        // Values follow in metadata order with no names or count between them, which is why the
        // member counts had to match above.
        for (std::size_t i = 0; i < info.members.size(); ++i)
            WriteValue(info.typed ? info.members[i].type : untyped_, o->members[i], info, i);
    }

    void WriteClassMetadata(const ClassInfo& info, std::int32_t id) {
        // Libraries go before the record that first names them.
        std::int32_t lib = info.library.empty() ? 0 : LibraryId(info.library);
        // AdditionalInfo looks these libraries up while the class record is half written, when a
        // library record can no longer be inserted, so they are registered now.
        if (info.typed)
            for (const auto& m : info.members)
                if (m.type.binary == BinaryType::Class)
                    LibraryId(m.type.library);
        bool system = info.library.empty();
        RecordType rt = info.typed ? (system ? RecordType::SystemClassWithMembersAndTypes
                                             : RecordType::ClassWithMembersAndTypes)
                                   : (system ? RecordType::SystemClassWithMembers
                                             : RecordType::ClassWithMembers);
        Byte(static_cast<std::uint8_t>(rt));
        I32(id);
        String(info.name);
        I32(static_cast<std::int32_t>(info.members.size()));
        for (const auto& m : info.members)
            String(m.name);
        if (info.typed) {
            // The type bytes for the whole class come before the first detail, hence two loops. An
            // Int32 member followed by a String member gives 0, 1 and then 8, as String has no
            // detail.
            for (const auto& m : info.members)
                Byte(static_cast<std::uint8_t>(m.type.binary));
            for (const auto& m : info.members)
                AdditionalInfo(m.type);
        }
        if (!system)
            I32(lib);
    }

    // Expects a Class type's library to be registered already; at() throws if it is not. Kinds
    // that fall to the default carry no detail and write nothing.
    void AdditionalInfo(const TypeInfo& t) {
        switch (t.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            Byte(static_cast<std::uint8_t>(t.primitive));
            break;
        case BinaryType::SystemClass:
            String(t.className);
            break;
        case BinaryType::Class:
            String(t.className);
            I32(libraries_.at(t.library));
            break;
        default:
            break;
        }
    }

    // Picks the most compact record that fits. A nonzero lower bound forces BinaryArray, the form
    // here with room for it. Elements may be fewer than length; the loops still run to length and
    // take each slot from At.
    void WriteArray(const ArrayObject* a, std::int32_t id) {
        if (a->length < 0 || a->elements.size() > static_cast<std::size_t>(a->length))
            throw WriteError("an array holds more elements than its length");
        const TypeInfo& t = a->element;
        if (a->lowerBound == 0 && t.binary == BinaryType::Primitive) {
            Byte(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
            I32(id);
            I32(a->length);
            Byte(static_cast<std::uint8_t>(t.primitive));
            for (std::int32_t i = 0; i < a->length; ++i) {
                Value v = a->At(static_cast<std::size_t>(i));
                // Primitive elements are bare values with no way to mark a null, so a null slot is
                // written as zero. A Decimal has no such default: without text, Primitive throws.
                if (v.IsNull())
                    v = Value::Prim(t.primitive);
                Primitive(t.primitive, v, "an array element");
            }
            return;
        }
        if (a->lowerBound == 0 &&
            (t.binary == BinaryType::String || t.binary == BinaryType::Object)) {
            Byte(static_cast<std::uint8_t>(t.binary == BinaryType::String
                                               ? RecordType::ArraySingleString
                                               : RecordType::ArraySingleObject));
            I32(id);
            I32(a->length);
        } else {
            // Resolved before the BinaryArray kind byte, since LibraryId may emit a record of its
            // own.
            std::int32_t lib = t.binary == BinaryType::Class ? LibraryId(t.library) : 0;
            Byte(static_cast<std::uint8_t>(RecordType::BinaryArray));
            I32(id);
            Byte(static_cast<std::uint8_t>(a->lowerBound ? BinaryArrayType::SingleOffset
                                                         : BinaryArrayType::Single));
            I32(1);
            I32(a->length);
            // Present only in the SingleOffset form, so this test must agree with the one that
            // chose the array kind above.
            if (a->lowerBound)
                I32(a->lowerBound);
            Byte(static_cast<std::uint8_t>(t.binary));
            if (t.binary == BinaryType::Class) {
                String(t.className);
                I32(lib);
            } else {
                AdditionalInfo(t);
            }
            if (t.binary == BinaryType::Primitive) {
                for (std::int32_t i = 0; i < a->length; ++i) {
                    Value v = a->At(static_cast<std::size_t>(i));
                    Primitive(t.primitive, v.IsNull() ? Value::Prim(t.primitive) : v,
                              "an array element");
                }
                return;
            }
        }
        std::size_t n = static_cast<std::size_t>(a->length);
        for (std::size_t i = 0; i < n;) {
            // Adjacent nulls collapse into one record. For null, null, null, x the run is 3,
            // written as the bytes 13 and 3, and i moves straight to x.
            if (a->At(i).IsNull()) {
                std::size_t run = 1;
                while (i + run < n && a->At(i + run).IsNull())
                    ++run;
                Nulls(run);
                i += run;
                continue;
            }
            // The null name marks an array element, which WriteRecordValue also uses to leave the
            // string id rule for members alone.
            WriteRecordValue(t, a->At(i), nullptr);
            ++i;
        }
    }

    void Nulls(std::size_t run) {
        const NullRun record = EncodeNullRun(run);
        for (std::size_t i = 0; i < record.size; ++i)
            Byte(record.bytes[i]);
    }

    void WriteValue(const TypeInfo& t, const Value& v, const ClassInfo& info, std::size_t i) {
        // A primitive member is written without a kind or type byte, so a null or a value of
        // another type would shift everything the reader takes after it. It is refused instead.
        if (t.binary == BinaryType::Primitive) {
            if (!v.IsPrimitive(t.primitive))
                throw WriteError(info.name + "." + info.members[i].name + " is declared " +
                                 std::string(PrimitiveName(t.primitive)) +
                                 " but holds another value");
            Primitive(t.primitive, v, "");
            return;
        }
        WriteRecordValue(t, v, info.members[i].name.c_str());
    }

    // Writes a value that announces itself with a record kind. where is the member's name, or null
    // for an array element; it feeds the error texts and decides whether the string id rule
    // applies.
    void WriteRecordValue(const TypeInfo& t, const Value& v, const char* where) {
        switch (v.kind) {
        case ValueKind::Null:
            Byte(static_cast<std::uint8_t>(RecordType::ObjectNull));
            return;
        case ValueKind::Primitive:
            Byte(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
            Byte(static_cast<std::uint8_t>(v.type));
            Primitive(v.type, v, where ? where : "an array element");
            return;
        case ValueKind::Object:
            break;
        }
        if (t.binary == BinaryType::String && v.object->kind != ObjectKind::String)
            throw WriteError(std::string(where ? where : "an array element") +
                             " is declared String but holds an object");
        if (v.object->kind == ObjectKind::String) {
            std::int32_t& id = Slot(v.object);
            // The runtime spends an id on each member's reference to an earlier string other
            // than the one the previous member named; doing the same keeps our ids equal.
            bool member = where != nullptr;
            // With nextId_ at 2, members s, t, s, s give s id 2 and t id 3. The third member skips
            // 4, the fourth skips nothing because it repeats the previous string, and the next new
            // object gets 5.
            if (member && id != 0 && v.object != lastString_)
                ++nextId_;
            if (member)
                lastString_ = v.object;
            // The string's text goes out right here, so it takes an id without passing through
            // IdOf, which would queue it for a second writing.
            if (id == 0) {
                id = nextId_++;
                Byte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
                I32(id);
                String(static_cast<const StringObject*>(v.object)->value);
                return;
            }
            Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
            I32(id);
            return;
        }
        // The id may point forward: an object met for the first time is only queued here, and its
        // own record follows later.
        Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
        I32(IdOf(v.object));
    }

    // Writes the bare value; any type byte is the caller's job. t selects which union field is
    // read, so it must match how v was filled.
    void Primitive(PrimitiveType t, const Value& v, const char* where) {
        switch (t) {
        case PrimitiveType::Boolean:
            Byte(v.b ? 1 : 0);
            break;
        case PrimitiveType::Byte:
            Byte(static_cast<std::uint8_t>(v.u));
            break;
        case PrimitiveType::SByte:
            Byte(static_cast<std::uint8_t>(v.i));
            break;
        // A Char takes one to four bytes of UTF-8 with no length before it.
        case PrimitiveType::Char: {
            std::string s;
            AppendUtf8(s, v.c);
            out_.insert(out_.end(), s.begin(), s.end());
            break;
        }
        case PrimitiveType::Int16:
            Fixed(static_cast<std::int16_t>(v.i));
            break;
        case PrimitiveType::UInt16:
            Fixed(static_cast<std::uint16_t>(v.u));
            break;
        case PrimitiveType::Int32:
            Fixed(static_cast<std::int32_t>(v.i));
            break;
        case PrimitiveType::UInt32:
            Fixed(static_cast<std::uint32_t>(v.u));
            break;
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
            Fixed(v.i);
            break;
        case PrimitiveType::UInt64:
        case PrimitiveType::DateTime:
            Fixed(v.u);
            break;
        case PrimitiveType::Single:
            Fixed(v.f);
            break;
        case PrimitiveType::Double:
            Fixed(v.d);
            break;
        case PrimitiveType::Decimal:
            if (v.kind != ValueKind::Primitive || !v.text)
                throw WriteError(std::string(where) + ": a Decimal needs its text");
            String(v.text->value);
            break;
        default:
            throw WriteError(std::string(where) + ": cannot write a primitive of type " +
                             std::string(PrimitiveName(t)));
        }
    }

    void Byte(std::uint8_t b) { out_.push_back(b); }
    void I32(std::int32_t v) { Fixed(v); }

    // The stream is little-endian whatever the host: an int32 of 1 becomes 01 00 00 00. T's width
    // sets the byte count, so callers cast to the exact type first.
    template <class T> void Fixed(T v) {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        if constexpr (std::endian::native == std::endian::big)
            std::reverse(b, b + sizeof(T));
        out_.insert(out_.end(), b, b + sizeof(T));
    }

    // The length goes first in groups of seven bits, lowest first, with the high bit meaning more
    // follow. A size of 300 gives AC 02, while up to 127 takes one byte. The length counts bytes,
    // not characters.
    void String(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            Byte(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        Byte(static_cast<std::uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.end());
    }

    std::vector<std::uint8_t> out_;
    std::vector<std::int32_t> ids_;      // by Object::index; 0 = not met yet
    std::vector<std::int32_t> metadata_; // by ClassInfo::index: the id that carried it
    // Library name to id; an entry means its record is already in out_.
    std::unordered_map<std::string, std::int32_t> libraries_;
    std::vector<const Object*> queue_;
    // Starts at 1 because 0 in ids_ and metadata_ means not yet assigned.
    std::int32_t nextId_ = 1;
    // The string named by the latest string-valued member, kept across objects; array elements do
    // not change it.
    const Object* lastString_ = nullptr;
    const TypeInfo untyped_{};
};

} // namespace

std::vector<std::uint8_t> Write(const Graph& graph) {
    return Emitter().Run(graph);
}

} // namespace nrbf
