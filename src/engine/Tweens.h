#pragma once
// Tweens of position, height, rotation and scale, and sequences of tweens, intervals and
// callbacks. A tween starts by itself: made in one frame, it first moves in the next.
// Every tween uses one ease (out-quad). A tween whose target is destroyed dies with it.
// A callback that throws is reported like any fault of game code, naming the component that
// made the tween, and the tween goes on.
#include "engine/Math.h"
#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Engine;
class GameObject;
class Transform;
class Tweens;

// A handle to a tween or sequence; reads as inactive once it completed or was killed, and
// never reaches a later tween that took over its slot.
class Tween {
  public:
    Tween() = default;
    bool IsActive() const;
    void Kill();
    // Runs after the last step; replaces an earlier completion callback.
    Tween& OnComplete(std::function<void()> callback);
    // Moves the steps of `tween` (which then stops existing on its own) to the end.
    Tween& Append(Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(std::function<void()> callback);

  private:
    friend class Tweens;
    Tween(Tweens* owner, std::uint32_t index, std::uint32_t generation)
        : owner_(owner), index_(index), generation_(generation) {}
    Tweens* owner_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

class Tweens {
  public:
    explicit Tweens(Engine& engine);
    ~Tweens();

    Tween Move(GameObject* target, const Vec3& worldEnd, float seconds);
    // World height only; x and z stay free for others to change.
    Tween MoveY(GameObject* target, float worldEndY, float seconds);
    Tween Rotate(GameObject* target, const Quat& worldEnd, float seconds);
    Tween Scale(GameObject* target, const Vec3& localEnd, float seconds);
    // An empty sequence to append to.
    Tween Sequence();

    void KillAll();
    // Holds every tween that exists now; tweens made afterwards play as usual.
    void PauseAll();
    // Lets the held tweens go on from where they stood.
    void PlayAll();
    int activeCount() const { return static_cast<int>(list_.size()); }

    // Called once per frame by the engine with the scaled frame time.
    void Advance(float seconds);

    static float Ease(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

  private:
    friend class Tween;
    // What a step moves: held as values in the step, so a frame's tweens call no functions.
    enum class Channel { None, Position, Height, Rotation, Scale };
    struct Step {
        double duration = 0;
        Ref<GameObject> target;
        bool hasTarget = false;
        Channel channel = Channel::None;
        Vec3 fromVector{0, 0, 0}; // read when the step starts
        Vec3 toVector{0, 0, 0};
        Quat fromRotation{1, 0, 0, 0};
        Quat toRotation{1, 0, 0, 0};
        std::function<void()> call;
    };
    struct Data {
        std::uint32_t slot;
        std::uint64_t createdFrame;
        Ref<Component> creator; // whose code made it, named when a callback throws
        // Made by a component: its callbacks may reach that component, so the tween dies
        // with it instead of calling into a destroyed object.
        bool madeByComponent = false;
        std::vector<Step> steps;
        std::size_t current = 0;
        double elapsed = 0;
        bool began = false;
        bool dead = false;
        bool paused = false;
        std::function<void()> onComplete;
    };
    struct Slot {
        Data* data = nullptr;
        std::uint32_t generation = 1;
    };
    // The live tween a handle names, or nullptr.
    Data* Find(const Tween& handle) const;
    // Runs a callback of `t` under the engine's fault policy.
    void Call(const Data& t, const std::function<void()>& callback, const char* what);
    Tween Add(GameObject* target, float seconds, Channel channel);
    // Reads the start values of a step from its target's transform; sets that transform at
    // eased progress k.
    static void Begin(Step& s, Transform& t);
    static void Apply(Step& s, Transform& t, float k);
    // Advances one tween; false when it is over.
    bool AdvanceOne(Data& t, double seconds);

    Engine& engine_;
    std::vector<std::unique_ptr<Data>> list_; // in the order made
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    bool anyDead_ = false; // a tween of the list is over: Advance takes it out
};

} // namespace engine
