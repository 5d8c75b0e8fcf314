#pragma once
// Box colliders on layers, ray casts against a layer mask, bodies with gravity and impulses.
namespace engine {

class Engine;

class Physics {
  public:
    explicit Physics(Engine& engine);
    ~Physics();
    // Advances the bodies by one frame of scaled time.
    void Step(float seconds);

  private:
    Engine& engine_;
};

} // namespace engine
