/*
 * Works out a vertical field of view and writes it to the camera on the same object. Frame does
 * this whenever the screen's aspect differs from the last one framed. Until FrameFighters has run,
 * Frame only secures the least angle across; afterwards it also fits the stored corners of the
 * fighters into the band that the battle's widgets leave free.
 */
#include "battle/BattleCameraFrame.h"

#include "battle/BattleCanvas.h"
#include "battle/BattleManager.h"
#include "creature/Creature.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshModel.h"
#include "engine/MeshShape.h"
#include "engine/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Stays well inside 0 to 180 degrees, where the tangent of half the angle is finite and positive.
float Clamped(float fieldOfView) {
    return std::clamp(fieldOfView, 1.0f, 170.0f);
}

// The eight corners of a local box, where `matrix` puts them.
template <class F>
void EachCorner(const engine::Mat4& matrix, engine::Vec3 lo, engine::Vec3 hi, const F& f) {
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the index pick the sides: corner 5 is binary 101, so it takes hi.x, lo.y and
        // hi.z.
        const engine::Vec3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                 corner & 4 ? hi.z : lo.z);
        f(engine::Vec3(matrix * engine::Vec4(local, 1)));
    }
}

// Shapes that are switched off, inactive through a parent or being destroyed do not widen the
// view.
bool Drawn(const engine::Component& c) {
    return c.enabled && c.gameObject().activeInHierarchy() && !c.gameObject().destroying();
}

// The screen rectangle of a widget's object; none without one.
std::optional<engine::Rect> RectOf(engine::GameObject* object) {
    engine::UiRect* rect = object ? object->GetComponent<engine::UiRect>() : nullptr;
    if (!rect)
        return std::nullopt;
    return rect->ScreenRect();
}
template <class T> std::optional<engine::Rect> RectOf(const engine::Ref<T>& widget) {
    return RectOf(widget ? &widget->gameObject() : nullptr);
}

} // namespace

float BattleCameraFrame::FieldOfViewFor(float vertical, float horizontal, float aspect) {
    // Written as negated comparisons so that a NaN also ends here, with the vertical view
    // unchanged.
    if (!(aspect > 0) || !(horizontal > 0 && horizontal < 180))
        return vertical;
    const float halfAcross = std::tan(horizontal * 0.5f * engine::kDegToRad);
    // For 40 degrees across at aspect 0.5: tan 20 is 0.364, over 0.5 gives 0.728, so about 72
    // degrees upright are needed.
    const float needed = 2 * std::atan(halfAcross / aspect) / engine::kDegToRad;
    return Clamped(std::max(vertical, needed));
}

float BattleCameraFrame::FieldOfViewShowing(const std::vector<engine::Vec2>& slopes, Band band,
                                            float aspect, float vertical) {
    if (!(aspect > 0))
        return vertical;
    // A point at slope s shows at s / tan(fov / 2) of the half screen upright (over the aspect
    // across): the half-angle's tangent must reach each slope over its limit.
    float halfTan = std::tan(Clamped(vertical) * 0.5f * engine::kDegToRad);
    for (const engine::Vec2 s : slopes) {
        // A slope of 0.3 at aspect 0.5 and side 0.9 asks for 0.3 / 0.45 = 0.667, a field of view
        // of about 67 degrees.
        if (band.side > 0)
            halfTan = std::max(halfTan, std::abs(s.x) / (aspect * band.side));
        if (s.y > 0 && band.top > 0)
            halfTan = std::max(halfTan, s.y / band.top);
        // Both are negative, so the quotient is positive: slope -0.4 against bottom -0.5 asks for
        // 0.8.
        if (s.y < 0 && band.bottom < 0)
            halfTan = std::max(halfTan, s.y / band.bottom);
    }
    return Clamped(2 * std::atan(halfTan) / engine::kDegToRad);
}

void BattleCameraFrame::OnCreate() {
    _camera = gameObject().GetComponent<engine::Camera>();
    if (!_camera) {
        engine().log().Warning("BattleCameraFrame on '" + gameObject().name +
                               "': no camera on the object; the battle is not framed");
        return;
    }
    // Kept before the first Frame overwrites it. Each later result starts from this value, so a
    // screen that changes shape and back gets the same view again.
    _authoredFieldOfView = _camera->fieldOfView;
    Frame();
}

void BattleCameraFrame::OnUpdate() {
    Frame();
}

// The slopes hold for where the camera and the fighters stand now; if either moves, this has to be
// called again.
void BattleCameraFrame::FrameFighters(const BattleManager& battle) {
    const engine::Vec2 screen = engine().screenSize;
    if (!_camera || !(screen.x > 0 && screen.y > 0))
        return;
    // Slopes do not change with the field of view or the screen's shape: found once at the
    // current view, they frame every later shape of the screen.
    const float halfTan = std::tan(_camera->fieldOfView * 0.5f * engine::kDegToRad);
    const float aspect = screen.x / screen.y;
    _fighters.clear();
    auto add = [&](engine::Vec3 world) {
        const engine::Vec3 p = _camera->WorldToScreenPoint(world);
        if (p.z <= 0)
            return; // behind the camera: no widening shows it
        // Pixels to -1..1: on a screen 1000 wide, x = 750 gives 0.5.
        const engine::Vec2 ndc(2 * p.x / screen.x - 1, 2 * p.y / screen.y - 1);
        // Undoes the projection: multiplied by the half-angle's tangent, and by the aspect across,
        // the position becomes an offset over depth.
        _fighters.emplace_back(ndc.x * halfTan * aspect, ndc.y * halfTan);
    };
    for (const Creature* fighter : {battle.player.get(), battle.enemy.get()}) {
        if (!fighter)
            continue;
        const engine::GameObject& root = fighter->gameObject();
        // A MeshShape is taken as a box centred on its own origin, half its size each way; a
        // MeshModel below brings its own lo and hi.
        for (const engine::MeshShape* shape : root.GetComponentsInChildren<engine::MeshShape>())
            if (Drawn(*shape))
                EachCorner(shape->transform().localToWorldMatrix(), -0.5f * shape->size,
                           0.5f * shape->size, add);
        for (const engine::MeshModel* model : root.GetComponentsInChildren<engine::MeshModel>())
            if (Drawn(*model) && model->model)
                EachCorner(model->transform().localToWorldMatrix(), model->model->lo,
                           model->model->hi, add);
    }
    _canvas = battle.battleCanvas;
    // No real screen has aspect 0, so this takes Frame past its early return although the shape
    // has not changed.
    _framedAspect = 0;
    Frame();
}

BattleCameraFrame::Band BattleCameraFrame::FreeBand(engine::Vec2 screen) const {
    // A share of the width is used upright too, so the gap is the same in pixels on every side:
    // 0.05 of 1000 keeps 50 clear.
    const float m = margin * screen.x;
    float top = screen.y - m, bottom = m;
    if (BattleCanvas* canvas = _canvas.get()) {
        // The enemy's bar above the fighters; End Turn, the player's bar, the piles and the
        // hand below them.
        if (auto r = RectOf(canvas->enemyHpBar))
            top = std::min(top, r->min.y - m);
        std::vector<std::optional<engine::Rect>> below = {RectOf(canvas->endTurnButton),
                                                          RectOf(canvas->playerHpBar),
                                                          RectOf(canvas->discardPile)};
        for (const auto& slot : canvas->cardSlots)
            below.push_back(RectOf(slot));
        for (const auto& r : below)
            if (r)
                bottom = std::max(bottom, r->max.y + m);
    }
    // Pixels to -1..1 again: a bottom of 400 on a screen 2000 high gives 2 * 400 / 2000 - 1 =
    // -0.6.
    return {1 - 2 * m / screen.x, 2 * bottom / screen.y - 1, 2 * top / screen.y - 1};
}

void BattleCameraFrame::Frame() {
    const engine::Vec2 screen = engine().screenSize;
    if (!_camera || !(screen.x > 0 && screen.y > 0))
        return;
    const float aspect = screen.x / screen.y;
    // The widgets' rectangles are therefore read again only when the shape changes, not on each
    // update.
    if (aspect == _framedAspect)
        return;
    _framedAspect = aspect;
    // The least angle across comes first and is the floor for the fighters' view, which can only
    // widen it.
    float fieldOfView = FieldOfViewFor(_authoredFieldOfView, minHorizontalFieldOfView, aspect);
    if (!_fighters.empty())
        fieldOfView = FieldOfViewShowing(_fighters, FreeBand(screen), aspect, fieldOfView);
    _camera->fieldOfView = fieldOfView;
}

void BattleCameraFrame::Register(engine::Registry& r) {
    r.Component<BattleCameraFrame>("BattleCameraFrame")
        .Field("minHorizontalFieldOfView", &BattleCameraFrame::minHorizontalFieldOfView)
        .Field("margin", &BattleCameraFrame::margin);
}
