#pragma once
// Behaviour attached to a scene object, called by the engine through its lifecycle.
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <type_traits>

namespace engine {

class Engine;
class GameObject;
class Transform;

class Component;

// Whether T has an OnUpdate of its own: only those are walked each frame.
template <class T>
inline constexpr bool kOverridesUpdate =
    !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    // A disabled component is neither started nor updated (a disabled collider is not hit).
    bool enabled = true;
    bool destroying() const { return destroying_; }
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Once, when the object is made active or first becomes active. A component whose
    // OnCreate throws takes no further part: no OnStart, OnUpdate or OnDestroy.
    virtual void OnCreate() {}
    // Once, before the first update, after every component loaded alongside was created.
    virtual void OnStart() {}
    // Every frame while active and enabled.
    virtual void OnUpdate() {}
    // When the component or its object is destroyed (only if it was created).
    virtual void OnDestroy() {}
    // The application went to the background (true) or came back (false); see
    // Engine::SetApplicationPaused.
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Runs a timed routine owned by this component; it ends when the component is destroyed.
    void StartRoutine(Routine routine);

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool created_ = false;
    bool faulted_ = false; // its OnCreate threw: never started, updated or told it goes
    bool started_ = false;
    bool destroying_ = false;
    bool wantsUpdate_ = false;
};

} // namespace engine
