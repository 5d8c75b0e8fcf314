#include "save/SaveReader.h"

#include "nrbf/Types.h"
#include "nrbf/Utf8.h"
#include "save/SaveSchema.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <vector>

namespace SaveReader {
namespace {

using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::RecordType;
using SaveSchema::ClassInfoOf;
using SaveSchema::TypeSlot;

// Thrown when the file leaves the common layout; never escapes TryRead.
struct OtherLayout {};

[[noreturn]] void Leave() {
    throw OtherLayout{};
}

constexpr std::uint8_t Code(RecordType t) {
    return static_cast<std::uint8_t>(t);
}

// What is known of one object id. All zero is an id not met yet, so that a table of them
// is cleared like plain memory.
struct Entry {
    enum State : std::uint8_t { Free, Pending, Made, Text, Root };
    State state;
    std::int8_t type;     // the Kind of the record, list or items expected or made
    std::int8_t metadata; // the Kind whose class metadata this object carried, or 0
    // Pending record: the first further destination in Parser::extra_, or -1; pending
    // items: the list's _size; Text: the index in Parser::texts_.
    std::int32_t aux;
    // Pending: where the object goes; Made: the std::shared_ptr that holds the record.
    void* dest;
};

// A record, list or items type as a small number from 1 up.
template <class T> std::int8_t Kind() {
    return static_cast<std::int8_t>(TypeSlot<T>() + 1);
}

template <class E> struct ItemsOf {}; // names the type of a list's _items array

class Parser {
  public:
    explicit Parser(std::span<const std::uint8_t> b)
        : data_(b.data()), size_(b.size()), nullBudget_(64 * b.size() + 65536),
          idLimit_(b.size() + 16), entries_(scratchEntries_), extra_(scratchExtra_),
          texts_(scratchTexts_) {
        entries_.clear();
        extra_.clear();
        texts_.clear();
    }

    GameData Run() {
        if (U8() != Code(RecordType::SerializedStreamHeader))
            Leave();
        std::int32_t rootId = I32();
        I32();
        if (I32() != 1 || I32() != 0)
            Leave();
        Entry& root = At(rootId);
        root.state = Entry::Pending;
        root.type = Kind<GameData>();
        root.dest = &root_;
        readers_[static_cast<std::size_t>(root.type)] = &ReadRoot;
        for (;;) {
            std::uint8_t rt = U8();
            if (rt == Code(RecordType::MessageEnd))
                break;
            if (rt == Code(RecordType::BinaryLibrary)) {
                ReadLibrary();
                continue;
            }
            std::int32_t id = I32();
            const Entry& e = At(id);
            if (e.state != Entry::Pending)
                Leave(); // defined before any reference, or twice
            // The reader may grow the entries, moving e: it looks its entry up by id.
            readers_[static_cast<std::size_t>(e.type)](*this, rt, id);
        }
        if (pending_ != 0 || entries_[static_cast<std::size_t>(rootId)].state != Entry::Root)
            Leave();
        return std::move(root_);
    }

  private:
    using Reader = void (*)(Parser&, std::uint8_t record, std::int32_t id);
    struct Extra { // a further holder of a pending record
        void* dest;
        std::int32_t next;
    };

    // ------------------------------------------------------------ input

    [[gnu::always_inline]] std::uint8_t U8() {
        if (pos_ >= size_)
            Leave();
        return data_[pos_++];
    }

    template <class T> [[gnu::always_inline]] T Fixed() {
        if (size_ - pos_ < sizeof(T))
            Leave();
        T v;
        std::memcpy(&v, data_ + pos_, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) {
            unsigned char b[sizeof(T)];
            std::memcpy(b, &v, sizeof(T));
            std::reverse(b, b + sizeof(T));
            std::memcpy(&v, b, sizeof(T));
        }
        pos_ += sizeof(T);
        return v;
    }

    [[gnu::always_inline]] std::int32_t I32() { return Fixed<std::int32_t>(); }

    // The raw bytes of a length-prefixed string.
    std::string_view Bytes() {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b = U8();
            if (i == 4 && b > 0x07)
                Leave();
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80))
                break;
        }
        if (length > size_ - pos_)
            Leave();
        std::string_view s(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        return s;
    }

    // A string value, decoded as the graph reader decodes it.
    std::string Text() {
        std::string_view s = Bytes();
        return nrbf::DecodeUtf8(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    }

    // ------------------------------------------------------------ ids

    // The entry of an id; it moves when a later id grows the table.
    [[gnu::always_inline]] Entry& At(std::int32_t id) {
        if (id <= 0 || static_cast<std::size_t>(id) >= idLimit_)
            Leave();
        auto i = static_cast<std::size_t>(id);
        if (entries_.size() <= i) [[unlikely]]
            Enlarge(i);
        return entries_[i];
    }

    [[gnu::noinline]] void Enlarge(std::size_t i) {
        entries_.resize(std::max<std::size_t>(2 * entries_.size(), i + 1));
    }

    void ReadLibrary() {
        std::int32_t id = I32();
        std::string_view name = Bytes();
        for (const auto& [known, ours] : libraries_)
            if (known == id)
                Leave();
        libraries_.push_back({id, name == SaveSchema::kLibrary});
    }

    bool OurLibrary(std::int32_t id) const {
        for (const auto& [known, ours] : libraries_)
            if (known == id)
                return ours;
        return false;
    }

    // ------------------------------------------------------------ references

    // A member or element that refers to object `id`, a T (a record or list) held at `dest`.
    template <class T, class Held> void Refer(std::int32_t id, Held* dest, Reader read) {
        Entry& e = At(id);
        const auto type = Kind<T>();
        switch (e.state) {
        case Entry::Free:
            e.state = Entry::Pending;
            e.type = type;
            e.aux = -1;
            e.dest = dest;
            readers_[static_cast<std::size_t>(type)] = read;
            ++pending_;
            return;
        case Entry::Pending:
            if (e.type != type || IsList<T>::value)
                Leave(); // a list is one member's value: a second holder would need a copy
            extra_.push_back({dest, e.aux});
            e.aux = static_cast<std::int32_t>(extra_.size() - 1);
            return;
        case Entry::Made:
            if (e.type != type || IsList<T>::value)
                Leave();
            *dest = *static_cast<Held*>(e.dest);
            return;
        default:
            Leave();
        }
    }

    template <class R> void ReferRecord(std::int32_t id, std::shared_ptr<R>* dest) {
        Refer<R>(id, dest, &ReadRecord<R>);
    }

    // ------------------------------------------------------------ class records

    // The class record's metadata must be exactly that of T's class; an object of a class
    // met before refers to the first object's metadata.
    template <class T> void ClassHeader(std::uint8_t rt, std::int32_t id) {
        const auto type = Kind<T>();
        if (rt == Code(RecordType::ClassWithId)) {
            if (At(I32()).metadata != type)
                Leave();
            return;
        }
        const ClassInfo& info = ClassInfoOf<T>();
        const bool system = info.library.empty();
        if (rt != Code(system ? RecordType::SystemClassWithMembersAndTypes
                              : RecordType::ClassWithMembersAndTypes))
            Leave();
        if (Bytes() != info.name || I32() != static_cast<std::int32_t>(info.members.size()))
            Leave();
        for (const auto& m : info.members)
            if (Bytes() != m.name)
                Leave();
        for (const auto& m : info.members)
            if (U8() != static_cast<std::uint8_t>(m.type.binary))
                Leave();
        for (const auto& m : info.members) {
            switch (m.type.binary) {
            case BinaryType::Primitive:
                if (U8() != static_cast<std::uint8_t>(m.type.primitive))
                    Leave();
                break;
            case BinaryType::SystemClass:
                if (Bytes() != m.type.className)
                    Leave();
                break;
            case BinaryType::Class:
                if (Bytes() != m.type.className || !OurLibrary(I32()))
                    Leave();
                break;
            default:
                break;
            }
        }
        if (!system && !OurLibrary(I32()))
            Leave();
        At(id).metadata = type;
    }

    static void ReadRoot(Parser& p, std::uint8_t rt, std::int32_t id) {
        p.ClassHeader<GameData>(rt, id);
        p.At(id).state = Entry::Root;
        p.Fill(p.root_);
    }

    // Hands the record to every holder that waited for it, then reads its members.
    template <class R> static void ReadRecord(Parser& p, std::uint8_t rt, std::int32_t id) {
        p.ClassHeader<R>(rt, id);
        Entry& e = p.At(id);
        auto& first = *static_cast<std::shared_ptr<R>*>(e.dest);
        first = std::make_shared<R>();
        for (std::int32_t i = e.aux; i >= 0; i = p.extra_[static_cast<std::size_t>(i)].next)
            *static_cast<std::shared_ptr<R>*>(p.extra_[static_cast<std::size_t>(i)].dest) = first;
        e.state = Entry::Made;
        --p.pending_;
        p.Fill(*first);
    }

    template <class R> void Fill(R& r) {
        ForEachField<R>([&](const auto& f) { Member(r.*f.member); });
    }

    void Member(bool& out) { out = U8() != 0; }
    void Member(std::int32_t& out) { out = I32(); }
    void Member(float& out) { out = Fixed<float>(); }
    void Member(TimeSpan& out) { out = TimeSpan(Fixed<std::int64_t>()); }

    void Member(NullableString& out) {
        std::uint8_t rt = U8();
        if (rt == Code(RecordType::ObjectNull))
            out.reset();
        else if (rt == Code(RecordType::BinaryObjectString))
            out = NewText();
        else if (rt == Code(RecordType::MemberReference))
            out = EarlierText(I32());
        else
            Leave();
    }

    template <class R> void Member(std::shared_ptr<R>& out) {
        std::uint8_t rt = U8();
        if (rt == Code(RecordType::ObjectNull))
            out = nullptr;
        else if (rt == Code(RecordType::MemberReference))
            ReferRecord<R>(I32(), &out);
        else
            Leave();
    }

    template <class E> void Member(NullableList<E>& out) {
        std::uint8_t rt = U8();
        if (rt == Code(RecordType::ObjectNull))
            out.reset();
        else if (rt == Code(RecordType::MemberReference))
            Refer<NullableList<E>>(I32(), &out, &ReadList<E>);
        else
            Leave();
    }

    // A string defined here; later members and elements may refer to it.
    std::string NewText() {
        Entry& e = At(I32());
        if (e.state != Entry::Free)
            Leave();
        e.state = Entry::Text;
        e.aux = static_cast<std::int32_t>(texts_.size());
        texts_.push_back(Text());
        return texts_.back();
    }

    const std::string& EarlierText(std::int32_t id) {
        Entry& e = At(id);
        if (e.state != Entry::Text)
            Leave();
        return texts_[static_cast<std::size_t>(e.aux)];
    }

    // ------------------------------------------------------------ lists

    template <class E> static void ReadList(Parser& p, std::uint8_t rt, std::int32_t id) {
        p.ClassHeader<NullableList<E>>(rt, id);
        Entry& e = p.At(id);
        auto* list = static_cast<NullableList<E>*>(e.dest);
        list->emplace();
        e.state = Entry::Made;
        --p.pending_;
        std::int32_t itemsId = 0; // 0: _items is null
        switch (p.U8()) {
        case Code(RecordType::ObjectNull):
            break;
        case Code(RecordType::MemberReference):
            itemsId = p.I32();
            if (itemsId == 0)
                Leave();
            break;
        default:
            Leave();
        }
        std::int32_t size = p.I32();
        p.I32(); // _version
        if (itemsId == 0) {
            if (size != 0)
                Leave();
            return;
        }
        Entry& a = p.At(itemsId);
        if (a.state != Entry::Free)
            Leave();
        a.state = Entry::Pending;
        a.type = Kind<ItemsOf<E>>();
        a.dest = list;
        a.aux = size;
        p.readers_[static_cast<std::size_t>(a.type)] = &ReadItems<E>;
        ++p.pending_;
    }

    // The _items array of a list: its first _size elements are the list's, the rest null.
    template <class E> static void ReadItems(Parser& p, std::uint8_t rt, std::int32_t id) {
        std::int32_t length;
        if constexpr (SaveSchema::IsString<E>) {
            if (rt != Code(RecordType::ArraySingleString))
                Leave();
            length = p.I32();
        } else {
            if (rt != Code(RecordType::BinaryArray) ||
                p.U8() != static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single) || p.I32() != 1)
                Leave();
            length = p.I32();
            if (p.U8() != static_cast<std::uint8_t>(BinaryType::Class) ||
                p.Bytes() != RecordTable<typename E::element_type>::name || !p.OurLibrary(p.I32()))
                Leave();
        }
        Entry& e = p.At(id);
        const std::int32_t size = e.aux;
        // Each element of the list takes a byte at least, so a larger size is not this layout.
        if (length < 0 || size < 0 || size > length ||
            static_cast<std::size_t>(size) > p.size_ - p.pos_)
            Leave();
        auto& items = **static_cast<NullableList<E>*>(e.dest);
        items.resize(static_cast<std::size_t>(size));
        e.state = Entry::Made;
        --p.pending_;
        for (std::int32_t i = 0; i < length;) {
            std::uint8_t x = p.U8();
            if (x == Code(RecordType::ObjectNull)) {
                ++i;
                continue;
            }
            if (x == Code(RecordType::ObjectNullMultiple256) ||
                x == Code(RecordType::ObjectNullMultiple)) {
                std::int64_t n = x == Code(RecordType::ObjectNullMultiple) ? p.I32() : p.U8();
                if (n < 1 || n > length - i)
                    Leave();
                i += static_cast<std::int32_t>(n);
                // The graph reader bounds the nulls it spells out as this; so must we agree.
                if (i != length) {
                    if (static_cast<std::uint64_t>(n) > p.nullBudget_)
                        Leave();
                    p.nullBudget_ -= static_cast<std::uint64_t>(n);
                }
                continue;
            }
            if (i >= size)
                Leave(); // an element past _size
            E& out = items[static_cast<std::size_t>(i)];
            if constexpr (SaveSchema::IsString<E>) {
                if (x == Code(RecordType::BinaryObjectString))
                    out = p.NewText();
                else if (x == Code(RecordType::MemberReference))
                    out = p.EarlierText(p.I32());
                else
                    Leave();
            } else {
                if (x != Code(RecordType::MemberReference))
                    Leave();
                p.ReferRecord(p.I32(), &out);
            }
            ++i;
        }
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::uint64_t nullBudget_;
    std::size_t idLimit_;
    std::size_t pending_ = 0;
    // Kept from one read to the next (emptied), so that a large save does not fault in
    // fresh pages for them each time.
    static thread_local std::vector<Entry> scratchEntries_;
    static thread_local std::vector<Extra> scratchExtra_;
    static thread_local std::vector<std::string> scratchTexts_;
    std::vector<Entry>& entries_;
    std::vector<Extra>& extra_;
    std::vector<std::string>& texts_;
    std::vector<std::pair<std::int32_t, bool>> libraries_; // id, whether it is the game's
    GameData root_;
    std::array<Reader, SaveSchema::kTypeSlots + 1> readers_{}; // by the Kind of what they read
};

thread_local std::vector<Entry> Parser::scratchEntries_;
thread_local std::vector<Parser::Extra> Parser::scratchExtra_;
thread_local std::vector<std::string> Parser::scratchTexts_;

} // namespace

std::optional<GameData> TryRead(std::span<const std::uint8_t> bytes) {
    try {
        return Parser(bytes).Run();
    } catch (const OtherLayout&) {
        return std::nullopt;
    }
}

} // namespace SaveReader
