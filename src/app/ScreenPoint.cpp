/*
 * Turns an object into the screen pixel where a finger would touch it. ScreenPointOf refreshes the
 * layout first when the object sits on a canvas, then passes on to ScreenPointAsLaidOut, which
 * relies on whatever layout is current.
 */
#include "app/ScreenPoint.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

#include <cstdio>
#include <string>

namespace {

std::string Pixel(engine::Vec2 p) {
    char s[64];
    std::snprintf(s, sizeof s, "%.0f,%.0f", p.x, p.y);
    return s;
}

} // namespace

bool IsUiElement(const engine::GameObject& o) {
    return o.GetComponent<engine::UiRect>() && o.GetComponentInParent<engine::Canvas>();
}

engine::Vec2 ScreenPointOf(engine::Engine& e, engine::GameObject& o, const std::string& name) {
    if (IsUiElement(o))
        e.ui().Layout();
    return ScreenPointAsLaidOut(e, o, name);
}

engine::Vec2 ScreenPointAsLaidOut(engine::Engine& e, engine::GameObject& o,
                                  const std::string& name) {
    engine::Vec2 at;
    if (IsUiElement(o)) {
        at = o.GetComponent<engine::UiRect>()->ScreenRect().center();
    } else {
        engine::Camera* camera = engine::Camera::main(e);
        if (!camera)
            throw NotOnScreen("no main camera to show " + name);
        const engine::Vec3 p = camera->WorldToScreenPoint(o.transform().position());
        // A point behind the camera can still project to x and y inside the screen, so depth is
        // tested before they are used.
        if (p.z <= 0)
            throw NotOnScreen(name + " behind the camera");
        at = {p.x, p.y};
    }
    // The edges count as on the screen: x equal to the screen's width passes.
    if (at.x < 0 || at.y < 0 || at.x > e.screenSize.x || at.y > e.screenSize.y)
        throw NotOnScreen(name + " off the screen at " + Pixel(at));
    return at;
}
