#pragma once
// Sends pooled snakes across a strip of the ground, one every 5 seconds, while fewer than a
// set number are under way. No snake is made or destroyed while the scene runs.
#include "engine/Component.h"

namespace engine {
class Registry;
}
#include "engine/GameObject.h"
#include "engine/Template.h"

#include <deque>

class SneakyPlainsSnakeManager : public engine::Component {
  public:
    // Declares the fields that scenes set.
    static void Register(engine::Registry& r);

    engine::TemplateRef snakeTemplate;
    engine::Ref<engine::GameObject> container; // parent of the pooled snakes
    int maxConcurrentSnakeCount = 0;
    int snakePoolCount = 0;
    float snakeHeight = 0;
    float travelTimeMin = 0;
    float travelTimeMax = 0;
    engine::Ref<engine::GameObject> areaStartMarker;      // world z: one end of a crossing
    engine::Ref<engine::GameObject> areaEndMarker;        // world z: the other end
    engine::Ref<engine::GameObject> areaWidthMarkerStart; // world x: one side of the strip
    engine::Ref<engine::GameObject> areaWidthMarkerEnd;   // world x: the other side

    void OnStart() override;

    void InitSnakePool();
    engine::Routine CO_SpawnSnakeInterval();
    void SpawnASnake();
    // (start z, destination z): either way round with even odds.
    engine::Vec2 GetStartingAndDestinationPoints();

    int snakeCountOnField() const { return _snakeCountOnField; }
    std::size_t idleSnakeCount() const { return _snakeQue.size(); }

  private:
    // The first field a crossing needs that is unset, or nullptr.
    const char* MissingField() const;
    // False (said once in the log) while a field a crossing needs is unset.
    bool ReadyToSpawn();

    std::deque<engine::Ref<engine::GameObject>> _snakeQue;
    int _snakeCountOnField = 0;
    bool _reportedEmptyQueue = false;
    bool _reportedMissing = false;
};
