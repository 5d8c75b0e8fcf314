#pragma once
// dynamic_cast with its answer kept per dynamic type. This C++ library compares type names
// with strcmp on every cast, and the user interface asks each object for its components many
// times a frame; for one dynamic type the answer is always the same offset (or none), so it is
// worked out once and then found by the address of the type's typeid in a small hash table.
// Like the handle table, the tables belong to the one thread that runs the scene.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

namespace cached_cast {

constexpr std::ptrdiff_t kNone = PTRDIFF_MIN; // the type is no To
constexpr std::size_t kSlots = 128;           // more kinds of component than the game has

struct Known {
    const std::type_info* type;
    std::ptrdiff_t offset;
};

// Open addressing in static storage (zero at start, nothing to construct or destroy). Once
// three quarters full, further types are cast without being kept.
struct Table {
    Known slots[kSlots];
    std::size_t used;

    static std::size_t Home(const std::type_info* type) {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 40) & (kSlots - 1);
    }
    const Known* Find(const std::type_info* type) const {
        for (std::size_t i = Home(type);; i = (i + 1) & (kSlots - 1)) {
            if (slots[i].type == type)
                return &slots[i];
            if (!slots[i].type)
                return nullptr;
        }
    }
    void Add(Known known) {
        if (used >= kSlots * 3 / 4)
            return;
        std::size_t i = Home(known.type);
        while (slots[i].type)
            i = (i + 1) & (kSlots - 1);
        slots[i] = known;
        ++used;
    }
};

} // namespace cached_cast

template <class To, class From> To* CachedCast(From* from) {
    if (!from)
        return nullptr;
    static cached_cast::Table known;
    const std::type_info* type = &typeid(*from);
    const char* bytes = reinterpret_cast<const char*>(from);
    if (const cached_cast::Known* k = known.Find(type))
        return k->offset == cached_cast::kNone
                   ? nullptr
                   : reinterpret_cast<To*>(const_cast<char*>(bytes + k->offset));
    To* to = dynamic_cast<To*>(from);
    known.Add({type, to ? reinterpret_cast<const char*>(to) - bytes : cached_cast::kNone});
    return to;
}

} // namespace engine
