#pragma once
// Keeps both fighters of a battle room on screen whatever the phone's shape: the camera on
// the same object sees at least a given angle across, and once the fighters stand it widens
// its vertical field of view until every shape of both lies within the screen's edges, below
// the bars at the top and above End Turn and the hand, with a margin.
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine {
class Camera;
class Registry;
} // namespace engine
class BattleCanvas;
class BattleManager;

class BattleCameraFrame : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    float minHorizontalFieldOfView = 40; // degrees across the screen, at least
    // Of the screen's width, kept clear around the fighters' shapes: their fur reaches past them.
    float margin = 0.05f;

    // Frames before anything reads the camera (the room places the intention sign from it),
    // then again whenever the screen changes shape.
    void OnCreate() override;
    void OnUpdate() override;
    // Frames the battle's two fighters where they stand; the room calls it before it places
    // anything where the camera shows it.
    void FrameFighters(const BattleManager& battle);

    // The vertical field of view that shows at least `horizontal` degrees across at `aspect`
    // (width over height), and never less than `vertical`.
    static float FieldOfViewFor(float vertical, float horizontal, float aspect);

    // Where the fighters may be drawn, in the screen's -1..1 coordinates with y up: within
    // `side` of the centre across, between `bottom` and `top` upright.
    struct Band {
        float side = 1, bottom = -1, top = 1;
    };
    // The vertical field of view, at least `vertical`, that shows every one of `slopes` (points
    // in the camera's space over their depth: right, up) inside `band` at `aspect`. A band that
    // holds no side of the centre cannot be met by widening and is not tried.
    static float FieldOfViewShowing(const std::vector<engine::Vec2>& slopes, Band band,
                                    float aspect, float vertical);

  private:
    void Frame();
    Band FreeBand(engine::Vec2 screen) const;

    engine::Camera* _camera = nullptr;
    float _authoredFieldOfView = 0;
    float _framedAspect = 0;
    std::vector<engine::Vec2> _fighters; // the corners of the fighters' shapes, as slopes
    engine::Ref<BattleCanvas> _canvas;
};
