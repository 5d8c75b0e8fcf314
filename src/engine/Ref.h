#pragma once
// Handles to scene objects and components that read as empty once the target is destroyed.
// Each live object owns a slot; destroying it bumps the slot's generation, so stale
// handles are detected instead of dangling.
//
// A Ref converts to a Ref of a base class as the pointers do; any other cast is checked:
//   Ref<PartReturner> r = RefCast<PartReturner>(hub->Builder);  // empty unless it is one
// RefCast needs the source type declared only, so a lower layer can cast a Ref to a class
// of a higher layer to a small interface of its own.
#include "engine/CachedCast.h"

#include <concepts>
#include <cstdint>
#include <vector>

// The web's C++ library has no constant-initialised vector; its empty vector is all zero
// bytes, which static storage starts as, so the tables are alive before any object there too.
#if defined(__cpp_lib_constexpr_vector)
#define CHIMERA_CONSTINIT constinit
#else
#define CHIMERA_CONSTINIT
#endif

namespace engine {

class Object;

// The process-wide slot table behind Ref<T>.
class Slots {
  public:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::uint32_t Acquire(Object* object);
    static void Release(std::uint32_t index);
    static bool Alive(std::uint32_t index, std::uint32_t generation) {
        return Get(index, generation) != nullptr;
    }
    // The live object in a slot of that generation, or nullptr.
    static Object* Get(std::uint32_t index, std::uint32_t generation) {
        const auto& s = table();
        return index < s.size() && s[index].generation == generation ? s[index].object : nullptr;
    }
    static std::uint32_t Generation(std::uint32_t index) { return table()[index].generation; }

  private:
    // Constant-initialised, so alive before any object is made; in the header, so that every
    // Ref read is a plain load and not a call.
    static std::vector<Slot>& table() { return table_; }
    static std::vector<std::uint32_t>& free_list() { return freeList_; }
    static CHIMERA_CONSTINIT inline std::vector<Slot> table_;
    static CHIMERA_CONSTINIT inline std::vector<std::uint32_t> freeList_;
};

// Base of everything a Ref can point at: scene objects and components.
class Object {
  public:
    Object() : slot_(Slots::Acquire(this)), generation_(Slots::Generation(slot_)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { Slots::Release(slot_); }

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

  private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

// Thrown on dereferencing an empty Ref: a fault of the caller, not a crash.
[[noreturn]] void ThrowEmptyRef();

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            ptr_ = target;
            slot_ = target->slot();
            generation_ = target->generation();
        }
    }
    // Only where a U* converts to a T* (to a base class); RefCast does the rest.
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) {
        if (U* target = other.get()) {
            ptr_ = target;
            slot_ = other.slot_;
            generation_ = other.generation_;
        }
    }

    // The target, or nullptr once it has been destroyed.
    T* get() const { return ptr_ && Slots::Alive(slot_, generation_) ? ptr_ : nullptr; }
    // The target as the base every target has; T need not be complete.
    Object* object() const { return ptr_ ? Slots::Get(slot_, generation_) : nullptr; }
    // Dereferencing an empty or stale Ref throws instead of touching freed memory.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

  private:
    template <class> friend class Ref;
    template <class To, class From> friend Ref<To> RefCast(const Ref<From>& from);

    T* Checked() const {
        T* target = get();
        if (!target)
            ThrowEmptyRef();
        return target;
    }

    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// The target of `from` as a To (as dynamic_cast: down, across to an interface, or up), or an
// empty Ref when it is not one or is gone.
template <class To, class From> Ref<To> RefCast(const Ref<From>& from) {
    Ref<To> to;
    if (To* target = CachedCast<To>(from.object())) {
        to.ptr_ = target;
        to.slot_ = from.slot_;
        to.generation_ = from.generation_;
    }
    return to;
}

} // namespace engine
