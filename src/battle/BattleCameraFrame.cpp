#include "battle/BattleCameraFrame.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

#include <algorithm>
#include <cmath>

float BattleCameraFrame::FieldOfViewFor(float vertical, float horizontal, float aspect) {
    if (!(aspect > 0) || !(horizontal > 0 && horizontal < 180))
        return vertical;
    const float halfAcross = std::tan(horizontal * 0.5f * engine::kDegToRad);
    const float needed = 2 * std::atan(halfAcross / aspect) / engine::kDegToRad;
    return std::clamp(std::max(vertical, needed), 1.0f, 170.0f);
}

void BattleCameraFrame::OnCreate() {
    _camera = gameObject().GetComponent<engine::Camera>();
    if (!_camera) {
        engine().log().Warning("BattleCameraFrame on '" + gameObject().name +
                               "': no camera on the object; the battle is not framed");
        return;
    }
    _authoredFieldOfView = _camera->fieldOfView;
    Frame();
}

void BattleCameraFrame::OnUpdate() {
    Frame();
}

void BattleCameraFrame::Frame() {
    const engine::Vec2 screen = engine().screenSize;
    if (!_camera || !(screen.x > 0 && screen.y > 0))
        return;
    const float aspect = screen.x / screen.y;
    if (aspect == _framedAspect)
        return;
    _framedAspect = aspect;
    _camera->fieldOfView = FieldOfViewFor(_authoredFieldOfView, minHorizontalFieldOfView, aspect);
}

void BattleCameraFrame::Register(engine::Registry& r) {
    r.Component<BattleCameraFrame>("BattleCameraFrame")
        .Field("minHorizontalFieldOfView", &BattleCameraFrame::minHorizontalFieldOfView);
}
