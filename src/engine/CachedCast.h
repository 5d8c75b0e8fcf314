#pragma once
// dynamic_cast with its answer kept per dynamic type. This C++ library compares type names
// with strcmp on every cast, and the user interface asks each object for its components many
// times a frame; for one dynamic type the answer is always the same offset (or none), so it is
// worked out once and then found by the address of the type's typeid in a small hash table.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

namespace cached_cast {

constexpr std::ptrdiff_t kNone = PTRDIFF_MIN; // the type is no To

struct Known {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = kNone;
};

// Open addressing, kept at most half full.
class Table {
  public:
    const Known* Find(const std::type_info* type) const {
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = Home(type);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].type == type)
                return &slots_[i];
            if (!slots_[i].type)
                return nullptr;
        }
    }
    void Add(Known known) {
        if ((used_ + 1) * 2 > slots_.size()) {
            std::vector<Known> old(slots_.empty() ? 32 : slots_.size() * 2);
            old.swap(slots_);
            for (const Known& k : old)
                if (k.type)
                    Place(k);
        }
        Place(known);
        ++used_;
    }

  private:
    std::size_t Home(const std::type_info* type) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 40) & (slots_.size() - 1);
    }
    void Place(Known known) {
        std::size_t i = Home(known.type);
        while (slots_[i].type)
            i = (i + 1) & (slots_.size() - 1);
        slots_[i] = known;
    }
    std::vector<Known> slots_;
    std::size_t used_ = 0;
};

} // namespace cached_cast

template <class To, class From> To* CachedCast(From* from) {
    if (!from)
        return nullptr;
    thread_local cached_cast::Table known;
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
