/*
 * Lays out the canvases that cover the screen and turns touches and the left mouse button into
 * button clicks and slider moves. DispatchPointer lays out once, then passes each pointer to Down,
 * Drag or Up, which share presses_, keyed by pointer. Hit walks laidOut_, so its answers are only
 * as fresh as the last Layout, and Layout itself returns early while its recorded inputs still
 * hold. Listeners run inside the engine's Contain.
 */
#include "engine/Ui.h"

#include "engine/CachedCast.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {

struct Handler {
    Button* button = nullptr;
    Slider* slider = nullptr;
};

// The nearest enabled button or slider at or above the object that took the pointer.
Handler HandlerOf(GameObject* object) {
    // Disabled widgets are passed over in favour of an ancestor, but one that is merely not
    // interactable is still returned, so that Down stops there. On one object an enabled button
    // wins over a slider.
    for (GameObject* o = object; o; o = o->transform().parent()) {
        Handler h{o->GetComponent<Button>(), o->GetComponent<Slider>()};
        if (h.button && h.button->enabled)
            return {h.button, nullptr};
        if (h.slider && h.slider->enabled)
            return {nullptr, h.slider};
    }
    return {};
}

} // namespace

Ui::Ui(Engine& engine) : engine_(engine) {}

void Ui::AddCanvas(Canvas* canvas) {
    canvases_.emplace_back(canvas);
}

std::vector<Canvas*> Ui::canvases() {
    return drawingOrder();
}

const std::vector<Canvas*>& Ui::drawingOrder() {
    // Empty Refs must go first, since the loop below dereferences each one.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    order_.clear();
    for (const Ref<Canvas>& c : canvases_)
        if (!c->destroying() && c->coversScreen())
            order_.push_back(c.get());
    auto before = [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    };
    // Stable, so canvases of equal sortingOrder keep the order in which they were added: A(0),
    // B(1), C(0) become A, C, B. The check skips the sort, which may allocate, when the order is
    // already right.
    if (!std::is_sorted(order_.begin(), order_.end(), before))
        std::stable_sort(order_.begin(), order_.end(), before);
    return order_;
}

bool Ui::IsPressed(const Button& button) const {
    for (const auto& [pointer, press] : presses_)
        if (press.button.get() == &button)
            return true;
    return false;
}

bool Ui::LayoutHolds(const std::vector<Canvas*>& order) const {
    // The sizes are compared here so that one index serves both lists below.
    if (!laidOutWhole_ || laidOutVersion_ != engine_.layoutVersion() ||
        laidOutScreen_ != engine_.screenSize || laidOutFrom_.size() != order.size())
        return false;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const CanvasAsLaidOut& was = laidOutFrom_[i];
        // The recorded canvas may be gone by now; its pointer is only compared, not followed.
        if (was.canvas != order[i] || was.enabled != order[i]->enabled ||
            was.referenceResolution != order[i]->referenceResolution)
            return false;
    }
    return true;
}

void Ui::Layout() {
    const std::vector<Canvas*>& order = drawingOrder();
    if (LayoutHolds(order))
        return; // the usual frame: nothing that places an element changed
    // Cleared before any work, so that a layout that stops early is not taken as current by the
    // next call.
    laidOutWhole_ = false;
    laidOut_.clear();
    const Vec2 screen = engine_.screenSize;
    // Written as a negated test so that a NaN size ends here too. laidOut_ is already empty, so
    // Hit then finds nothing.
    if (!(screen.x > 0 && screen.y > 0))
        return; // a minimised window: nothing to lay out or to point at
    laidOutFrom_.clear();
    for (Canvas* canvas : order) {
        // Recorded before the active check: a canvas skipped now must still be in the list, or
        // LayoutHolds could not match the order or notice that it was enabled later.
        laidOutFrom_.push_back({canvas, canvas->enabled, canvas->referenceResolution});
        if (!canvas->isActiveAndEnabled())
            continue;
        // Parents before children, each size taken from the parent's on the way down.
        WalkUiTree(*canvas, [](const UiNode& n) {
            if (n.rect)
                n.rect->Place(n.parent ? n.rect->AnchorIn(*n.parent, n.parentSize) : Vec2(0, 0));
        });
        laidOut_.emplace_back(canvas);
    }
    laidOutVersion_ = engine_.layoutVersion();
    laidOutScreen_ = screen;
    laidOutWhole_ = true;
}

GameObject* Ui::ObjectAt(Vec2 screenPixel) {
    Layout();
    return Hit(screenPixel);
}

bool Ui::IsPointerOverUi(Vec2 screenPixel) {
    return ObjectAt(screenPixel) != nullptr;
}

GameObject* Ui::Hit(Vec2 screenPixel) {
    GameObject* hit = nullptr;
    // Checked again because a canvas can be destroyed or switched off after the layout, for
    // instance by a click listener earlier in the same frame.
    for (const Ref<Canvas>& canvas : laidOut_)
        if (canvas && !canvas->destroying() && canvas->coversScreen() &&
            canvas->isActiveAndEnabled())
            WalkUiTree(*canvas, [&](const UiNode& n) {
                if (Blocks(n.object, screenPixel))
                    hit = &n.object; // the last hit in drawing order is the topmost
            });
    return hit;
}

bool Ui::Blocks(GameObject& object, Vec2 screenPixel) {
    UiElement* blocker = nullptr;
    // The first enabled element with raycastTarget is enough, since the area tested belongs to the
    // object and not to the element.
    for (const auto& c : object.components()) {
        auto* element = CachedCast<UiElement>(c.get());
        if (element && !element->destroying() && element->enabled && element->raycastTarget) {
            blocker = element;
            break;
        }
    }
    if (!blocker)
        return false;
    const UiRect* rect = object.uiRect();
    if (!rect) {
        // The flag sits on the widget, so it warns once and not on each hit test.
        if (!blocker->reportedMissingRect_)
            engine_.log().Warning(
                "Ui: '" + object.name +
                "' has a widget but no UiRect, so it has no area to take the pointer");
        blocker->reportedMissingRect_ = true;
        return false;
    }
    return rect->ContainsScreenPoint(screenPixel);
}

void Ui::DispatchPointer() {
    Layout();
    const Input& input = engine_.input();
    // The pointers accounted for this frame; a press by any other is dropped at the end.
    std::set<int> down;
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
        case TouchPhase::Began:
            Down(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Drag(t.fingerId, t.position);
            break;
        case TouchPhase::Ended:
            Up(t.fingerId, t.position);
            break;
        case TouchPhase::Canceled:
            // A cancelled touch loses its press without a hit test, so it makes no click.
            presses_.erase(t.fingerId);
            break;
        }
        down.insert(t.fingerId);
    }
    const Vec2 mouse = input.mousePosition();
    if (input.GetMouseButtonDown(0))
        Down(kMousePointer, mouse);
    else if (input.GetMouseButton(0))
        Drag(kMousePointer, mouse);
    else if (input.GetMouseButtonUp(0))
        Up(kMousePointer, mouse);
    if (input.GetMouseButton(0))
        down.insert(kMousePointer);
    // A finger that vanished without an Ended phase would otherwise hold its press, and IsPressed
    // would go on reporting the button as held.
    std::erase_if(presses_, [&](const auto& p) { return !down.count(p.first); });
}

void Ui::Down(int pointer, Vec2 screenPixel) {
    // A press left by the same pointer goes first, so landing on nothing, or on a widget that is
    // not interactable, leaves no press at all.
    presses_.erase(pointer);
    const Handler h = HandlerOf(Hit(screenPixel));
    if (h.button && h.button->interactable)
        presses_[pointer].button = h.button;
    else if (h.slider && h.slider->interactable) {
        // Recorded before the slider moves, as that may run listeners. The value jumps to the
        // pointer at once, without waiting for a drag.
        presses_[pointer].slider = h.slider;
        MoveSlider(*h.slider, screenPixel);
    }
}

void Ui::Drag(int pointer, Vec2 screenPixel) {
    auto it = presses_.find(pointer);
    if (it == presses_.end())
        return;
    // Null for a press on a button. A slider that stops being interactable keeps its press and
    // follows again if it is re-enabled before the release.
    Slider* slider = it->second.slider.get();
    if (slider && slider->interactable && slider->isActiveAndEnabled())
        MoveSlider(*slider, screenPixel);
}

void Ui::Up(int pointer, Vec2 screenPixel) {
    auto it = presses_.find(pointer);
    if (it == presses_.end())
        return;
    Button* pressed = it->second.button.get();
    // Erased before the listeners run, so IsPressed no longer counts this press inside them and no
    // iterator is held across their code.
    presses_.erase(it);
    if (!pressed || !pressed->interactable || !pressed->isActiveAndEnabled())
        return;
    // HandlerOf climbs from the element hit, so a release over a label inside the button still
    // counts as over the button.
    if (HandlerOf(Hit(screenPixel)).button != pressed)
        return;
    // One listener that throws keeps none of the others from the click.
    pressed->onClick.InvokeEach([&](const auto& call) {
        engine_.Contain({pressed, nullptr, "onClick"}, call);
    });
}

void Ui::MoveSlider(Slider& slider, Vec2 screenPixel) {
    engine_.Contain({&slider, nullptr, "onValueChanged"},
                    [&] { slider.SetValueFromScreen(screenPixel); });
}

} // namespace engine
