#include "save/SaveWriter.h"

#include "nrbf/Types.h"
#include "save/SaveSchema.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace SaveWriter {
namespace {

using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::RecordType;
using SaveSchema::ClassInfoOf;
using SaveSchema::TypeSlot;

// The id of each distinct string written so far: an open-addressing table, since every item
// looks its blueprint id up here.
class StringIds {
  public:
    StringIds() : slots_(1024) {}

    // The id slot of `s`, 0 when it is new (the caller then sets it).
    std::int32_t& Find(std::string_view s) {
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(s) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.id == 0) {
                if (2 * ++count_ > slots_.size()) {
                    Rehash();
                    return Find(s);
                }
                slot.text = s;
                return slot.id;
            }
            if (slot.text == s)
                return slot.id;
        }
    }

  private:
    struct Slot {
        std::string_view text;
        std::int32_t id = 0; // 0: empty (ids start at 1)
    };

    static std::size_t Hash(std::string_view s) {
        std::uint64_t h = 0xcbf29ce484222325ull ^ s.size();
        for (unsigned char c : s)
            h = (h ^ c) * 0x100000001b3ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }

    // A new empty slot is only ever filled right after Find returns it, so rehashing moves
    // filled slots alone.
    void Rehash() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(2 * old.size(), Slot{});
        count_ = 0;
        for (const Slot& s : old)
            if (s.id != 0) {
                ++count_;
                std::size_t mask = slots_.size() - 1;
                std::size_t i = Hash(s.text) & mask;
                while (slots_[i].id != 0)
                    i = (i + 1) & mask;
                slots_[i] = s;
            }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

// Ids are handed out in one sequence, as the runtime does: objects when first met, the
// library when first named, strings when first written.
class Emitter {
  public:
    std::vector<std::uint8_t> Run(const GameData& d) {
        queue_.clear();
        std::int32_t root = nextId_++;
        Byte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        I32(root);
        I32(-1);
        I32(1);
        I32(0);
        WriteRecord<GameData>(&d, root);
        for (std::size_t head = 0; head < queue_.size(); ++head) {
            const Pending p = queue_[head];
            p.write(*this, p.what, p.id);
        }
        Byte(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return std::vector<std::uint8_t>(out_.begin(), out_.begin() + static_cast<long>(used_));
    }

  private:
    // An object met but not yet written: a record, a list, or a list's array of items.
    struct Pending {
        void (*write)(Emitter&, const void*, std::int32_t);
        const void* what;
        std::int32_t id;
    };

    std::int32_t Queue(void (*write)(Emitter&, const void*, std::int32_t), const void* what) {
        std::int32_t id = nextId_++;
        queue_.push_back({write, what, id});
        return id;
    }

    template <class T> static void WriteQueued(Emitter& e, const void* what, std::int32_t id) {
        e.Write(static_cast<const T*>(what), id);
    }
    template <class E> static void WriteItems(Emitter& e, const void* what, std::int32_t id) {
        e.WriteArray(*static_cast<const NullableList<E>*>(what), id);
    }

    // The class record of R: its metadata for the first object of the class, a reference to
    // that after.
    template <class R> void ClassHeader(std::int32_t id) {
        std::int32_t& meta = metadata_[TypeSlot<R>()];
        if (meta != 0) {
            Byte(static_cast<std::uint8_t>(RecordType::ClassWithId));
            I32(id);
            I32(meta);
            return;
        }
        meta = id;
        const ClassInfo& info = ClassInfoOf<R>();
        bool system = info.library.empty();
        bool namesLibrary = !system;
        for (const auto& m : info.members)
            namesLibrary = namesLibrary || m.type.binary == BinaryType::Class;
        if (namesLibrary)
            Library();
        Byte(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                              : RecordType::ClassWithMembersAndTypes));
        I32(id);
        String(info.name);
        I32(static_cast<std::int32_t>(info.members.size()));
        for (const auto& m : info.members)
            String(m.name);
        for (const auto& m : info.members)
            Byte(static_cast<std::uint8_t>(m.type.binary));
        for (const auto& m : info.members) {
            switch (m.type.binary) {
            case BinaryType::Primitive:
                Byte(static_cast<std::uint8_t>(m.type.primitive));
                break;
            case BinaryType::SystemClass:
                String(m.type.className);
                break;
            case BinaryType::Class:
                String(m.type.className);
                I32(library_);
                break;
            default:
                break;
            }
        }
        if (!system)
            I32(library_);
    }

    // The one library of the game's records, written before the record that first names it.
    void Library() {
        if (library_ != 0)
            return;
        library_ = nextId_++;
        Byte(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        I32(library_);
        String(SaveSchema::kLibrary);
    }

    template <class R> void WriteRecord(const R* r, std::int32_t id) {
        ClassHeader<R>(id);
        ForEachField<R>([&](const auto& f) { Member(r->*f.member); });
    }
    template <class R> void Write(const R* r, std::int32_t id) { WriteRecord(r, id); }

    template <class E> void Write(const NullableList<E>* list, std::int32_t id) {
        ClassHeader<NullableList<E>>(id);
        Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
        I32(Queue(&WriteItems<E>, list));
        auto n = static_cast<std::int32_t>((*list)->size());
        I32(n); // _size
        I32(n); // _version: one change per element appended
    }

    template <class E> void WriteArray(const NullableList<E>& list, std::int32_t id) {
        const std::vector<E>& items = *list;
        auto n = static_cast<std::int32_t>(items.size());
        // The capacity a list reaches when filled by appending: 0, then 4, then doubling.
        std::int32_t capacity = n == 0 ? 0 : std::max<std::int32_t>(4, std::bit_ceil(unsigned(n)));
        if constexpr (SaveSchema::IsString<E>) {
            Byte(static_cast<std::uint8_t>(RecordType::ArraySingleString));
            I32(id);
            I32(capacity);
        } else {
            Library();
            Byte(static_cast<std::uint8_t>(RecordType::BinaryArray));
            I32(id);
            Byte(static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single));
            I32(1);
            I32(capacity);
            Byte(static_cast<std::uint8_t>(BinaryType::Class));
            String(RecordTable<typename E::element_type>::name);
            I32(library_);
        }
        std::size_t nulls = 0;
        for (const E& e : items) {
            if (!e) {
                ++nulls;
                continue;
            }
            Nulls(nulls);
            nulls = 0;
            if constexpr (SaveSchema::IsString<E>)
                Text(*e, false);
            else
                Ref(e);
        }
        Nulls(nulls + static_cast<std::size_t>(capacity - n));
    }

    void Nulls(std::size_t run) {
        if (run == 0)
            return;
        const nrbf::NullRun record = nrbf::EncodeNullRun(run);
        for (std::size_t i = 0; i < record.size; ++i)
            Byte(record.bytes[i]);
    }

    void Member(bool b) { Byte(b ? 1 : 0); }
    void Member(std::int32_t v) { Fixed(v); }
    void Member(float v) { Fixed(v); }
    void Member(TimeSpan t) { Fixed(static_cast<std::int64_t>(t.count())); }

    void Member(const NullableString& s) {
        if (!s)
            return Byte(static_cast<std::uint8_t>(RecordType::ObjectNull));
        Text(*s, true);
    }

    template <class R> void Member(const std::shared_ptr<R>& r) {
        if (!r)
            return Byte(static_cast<std::uint8_t>(RecordType::ObjectNull));
        Ref(r);
    }

    template <class E> void Member(const NullableList<E>& list) {
        if (!list)
            return Byte(static_cast<std::uint8_t>(RecordType::ObjectNull));
        Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
        I32(Queue(&WriteQueued<NullableList<E>>, &list));
    }

    // A reference to a record's object; a record held from elsewhere too (use count above 1)
    // is one object wherever it is met.
    template <class R> void Ref(const std::shared_ptr<R>& r) {
        std::int32_t id;
        if (r.use_count() > 1) {
            auto [it, added] = shared_.try_emplace(r.get(), 0);
            if (added)
                it->second = Queue(&WriteQueued<R>, r.get());
            id = it->second;
        } else {
            id = Queue(&WriteQueued<R>, r.get());
        }
        Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
        I32(id);
    }

    // Equal strings are one string object, written where first met and referenced after.
    void Text(const std::string& s, bool member) {
        std::int32_t& id = strings_.Find(s);
        // The runtime spends an id on each member's reference to an earlier string other
        // than the one the previous member named.
        if (member && id != 0 && id != lastString_)
            ++nextId_;
        if (id == 0) {
            id = nextId_++;
            if (member)
                lastString_ = id;
            Byte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            I32(id);
            String(s);
            return;
        }
        if (member)
            lastString_ = id;
        Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
        I32(id);
    }

    [[gnu::always_inline]] void Byte(std::uint8_t b) { *Grow(1) = b; }
    [[gnu::always_inline]] void I32(std::int32_t v) { Fixed(v); }

    template <class T> [[gnu::always_inline]] void Fixed(T v) {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        if constexpr (std::endian::native == std::endian::big)
            std::reverse(b, b + sizeof(T));
        std::memcpy(Grow(sizeof(T)), b, sizeof(T)); // a constant size: a plain store
    }

    void String(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            Byte(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        Byte(static_cast<std::uint8_t>(n));
        Append(s.data(), s.size());
    }

    void Append(const void* p, std::size_t n) { std::memcpy(Grow(n), p, n); }

    // Room for n more bytes; the buffer grows by doubling and is cut to size at the end.
    [[gnu::always_inline]] std::uint8_t* Grow(std::size_t n) {
        if (out_.size() - used_ < n) [[unlikely]]
            Enlarge(n);
        std::uint8_t* at = out_.data() + used_;
        used_ += n;
        return at;
    }

    [[gnu::noinline]] void Enlarge(std::size_t n) {
        out_.resize(std::max<std::size_t>({2 * out_.size(), used_ + n, 4096}));
    }

    // Kept from one save to the next, so that a large save does not fault in fresh pages
    // for its buffers each time.
    static thread_local std::vector<std::uint8_t> out_;
    static thread_local std::vector<Pending> queue_;
    std::size_t used_ = 0;
    std::array<std::int32_t, SaveSchema::kTypeSlots> metadata_{}; // by type: the id that carried it
    std::unordered_map<const void*, std::int32_t> shared_;
    StringIds strings_;           // views of the records' text
    std::int32_t lastString_ = 0; // the id of the string the last string member named
    std::int32_t library_ = 0;
    std::int32_t nextId_ = 1;
};

thread_local std::vector<std::uint8_t> Emitter::out_;
thread_local std::vector<Emitter::Pending> Emitter::queue_;

} // namespace

std::vector<std::uint8_t> Write(const GameData& data) {
    return Emitter().Run(data);
}

} // namespace SaveWriter
