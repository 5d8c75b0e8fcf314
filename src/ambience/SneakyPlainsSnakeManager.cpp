/*
 * Fills a queue with inactive snakes at the start, then a routine tries to send one at a fixed
 * interval. A snake leaves the front of the queue, crosses by tween and is put back at the end
 * when the tween completes. The count on the field goes up at departure and down at arrival, and
 * it is what holds the routine to the limit.
 */
#include "ambience/SneakyPlainsSnakeManager.h"
#include "engine/Registry.h"

#include "engine/Engine.h"
#include "engine/Tweens.h"

namespace {
constexpr float kSpawnInterval = 5.0f;
}

// Tests the fields in order and names the first one unset. `container` is not among them, because
// a crossing does not read it.
const char* SneakyPlainsSnakeManager::MissingField() const {
    return !snakeTemplate          ? "snakeTemplate"
           : !areaStartMarker      ? "areaStartMarker"
           : !areaEndMarker        ? "areaEndMarker"
           : !areaWidthMarkerStart ? "areaWidthMarkerStart"
           : !areaWidthMarkerEnd   ? "areaWidthMarkerEnd"
                                   : nullptr;
}

// Asked again before each crossing, since a marker can be destroyed while the scene runs.
bool SneakyPlainsSnakeManager::ReadyToSpawn() {
    const char* missing = MissingField();
    if (missing && !_reportedMissing)
        engine().log().Warning("SneakyPlainsSnakeManager '" + gameObject().name + "': " + missing +
                               " is not set (or was destroyed); no snakes are sent");
    // Once set, the flag stays set, so a different field going missing later gives no second
    // warning.
    _reportedMissing = _reportedMissing || missing;
    return !missing;
}

// If a field is missing here the routine is not started, so filling it in later does not set the
// snakes going by itself.
void SneakyPlainsSnakeManager::OnStart() {
    if (!ReadyToSpawn())
        return;
    InitSnakePool();
    StartRoutine(CO_SpawnSnakeInterval());
}

void SneakyPlainsSnakeManager::InitSnakePool() {
    _snakeQue.clear();
    if (!snakeTemplate)
        return;
    for (int i = 0; i < snakePoolCount; ++i) {
        engine::GameObject* snake =
            snakeTemplate->Instantiate(engine(), {0, 0, 0}, snakeTemplate->rotation);
        // Pooled snakes wait inactive, so none is seen at the origin before it is sent.
        snake->SetActive(false);
        snake->transform().SetParent(container.get(), true);
        _snakeQue.push_back(snake);
    }
}

engine::Routine SneakyPlainsSnakeManager::CO_SpawnSnakeInterval() {
    for (;;) {
        // The wait comes first, so the first snake leaves 5 seconds after the start.
        co_await engine::Wait{kSpawnInterval};
        // At the limit this turn is skipped and the next try comes a full interval later; a limit
        // of 0 sends no snakes.
        if (_snakeCountOnField < maxConcurrentSnakeCount)
            SpawnASnake();
    }
}

void SneakyPlainsSnakeManager::SpawnASnake() {
    if (!ReadyToSpawn())
        return;
    // Snakes destroyed by something else are dropped from the queue.
    while (!_snakeQue.empty() && !_snakeQue.front())
        _snakeQue.pop_front();
    if (_snakeQue.empty()) {
        // Fewer snakes than may be under way at once: an authoring fault, so skip this one.
        if (!_reportedEmptyQueue)
            engine().log().Warning(
                "SneakyPlainsSnakeManager: no idle snake to send (snakePoolCount " +
                std::to_string(snakePoolCount) + " < maxConcurrentSnakeCount " +
                std::to_string(maxConcurrentSnakeCount) + ")");
        _reportedEmptyQueue = true;
        return;
    }
    engine::Ref<engine::GameObject> snake = _snakeQue.front();
    _snakeQue.pop_front();

    // The lane is drawn once and used for both the start and the target, so the snake runs
    // straight along z.
    const float lane = engine().random().Range(areaWidthMarkerStart->transform().position().x,
                                               areaWidthMarkerEnd->transform().position().x);
    const engine::Vec2 ends = GetStartingAndDestinationPoints();
    // Facing follows the sign of the starting z: with ends at 10 and -10, a start at 10 gets yaw 0
    // and a start at -10 gets yaw -180. This relies on the two ends lying on opposite sides of z
    // 0.
    snake->transform().SetRotation(ends.x > 0 ? engine::Euler(0, 0, 0) : engine::Euler(0, -180, 0));
    snake->transform().SetPosition({lane, snakeHeight, ends.x});
    snake->SetActive(true);
    ++_snakeCountOnField;

    const float seconds = engine().random().Range(travelTimeMin, travelTimeMax);
    // The callback runs seconds later, so it holds Refs, which can be tested, to both the manager
    // and the snake.
    engine::Ref<SneakyPlainsSnakeManager> self = this;
    engine()
        .tweens()
        .Move(snake.get(), {lane, snakeHeight, ends.y}, seconds)
        .OnComplete([self, snake] {
            if (!self || !snake)
                return;
            snake->SetActive(false);
            // Going to the back of the queue means the snake that has been idle longest is sent
            // next.
            self->_snakeQue.push_back(snake);
            --self->_snakeCountOnField;
        });
}

engine::Vec2 SneakyPlainsSnakeManager::GetStartingAndDestinationPoints() {
    const float start = areaStartMarker->transform().position().z;
    const float end = areaEndMarker->transform().position().z;
    // The integer draw gives 0 or 1, as the upper bound is left out; 1 keeps the marker order and
    // 0 swaps it.
    return engine().random().Range(0, 2) == 1 ? engine::Vec2(start, end) : engine::Vec2(end, start);
}

void SneakyPlainsSnakeManager::Register(engine::Registry& r) {
    using S = SneakyPlainsSnakeManager;
    r.Component<S>("SneakyPlainsSnakeManager")
        .Field("snakeTemplate", &S::snakeTemplate)
        .Field("container", &S::container)
        .Field("maxConcurrentSnakeCount", &S::maxConcurrentSnakeCount, {0, 1000})
        .Field("snakePoolCount", &S::snakePoolCount, {0, 1000})
        .Field("snakeHeight", &S::snakeHeight)
        .Field("travelTimeMin", &S::travelTimeMin)
        .Field("travelTimeMax", &S::travelTimeMax)
        .Field("areaStartMarker", &S::areaStartMarker)
        .Field("areaEndMarker", &S::areaEndMarker)
        .Field("areaWidthMarkerStart", &S::areaWidthMarkerStart)
        .Field("areaWidthMarkerEnd", &S::areaWidthMarkerEnd);
}
