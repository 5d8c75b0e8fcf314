#pragma once
// Handles to scene objects and components that read as empty once the target is destroyed.
// Each live object owns a slot; destroying it bumps the slot's generation, so stale
// handles are detected instead of dangling.
#include <cstdint>
#include <vector>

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
        const auto& s = table();
        return index < s.size() && s[index].generation == generation && s[index].object;
    }
    static std::uint32_t Generation(std::uint32_t index) { return table()[index].generation; }

  private:
    static std::vector<Slot>& table();
    static std::vector<std::uint32_t>& free_list();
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

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            ptr_ = target;
            object_ = target;
            slot_ = target->slot();
            generation_ = target->generation();
        }
    }
    template <class U> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // The target, or nullptr once it has been destroyed.
    T* get() const { return ptr_ && Slots::Alive(slot_, generation_) ? ptr_ : nullptr; }
    // The target as a plain object, or nullptr once destroyed. Needs no complete T, so a
    // lower layer can cross-cast a higher layer's handle to an interface it defines.
    Object* object() const {
        return object_ && Slots::Alive(slot_, generation_) ? object_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

  private:
    T* ptr_ = nullptr;
    Object* object_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace engine
