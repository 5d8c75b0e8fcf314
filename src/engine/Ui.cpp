#include "engine/Ui.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"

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
    for (GameObject* o = object; o; o = o->transform().parent()) {
        Handler h{o->GetComponent<Button>(), o->GetComponent<Slider>()};
        if (h.button && h.button->enabled)
            return {h.button, nullptr};
        if (h.slider && h.slider->enabled)
            return {nullptr, h.slider};
    }
    return {};
}

// Calls `visit` on each active object of a canvas's tree, depth first in hierarchy order,
// which is drawing order. A canvas within that covers the screen is a tree of its own, drawn
// in its own turn.
template <class F> void EachInTree(GameObject& object, const F& visit) {
    visit(object);
    for (GameObject* child : object.transform().children()) {
        if (!child->activeInHierarchy())
            continue;
        if (auto* canvas = child->GetComponent<Canvas>(); canvas && canvas->coversScreen())
            continue;
        EachInTree(*child, visit);
    }
}

} // namespace

Ui::Ui(Engine& engine) : engine_(engine) {}

void Ui::AddCanvas(Canvas* canvas) {
    canvases_.emplace_back(canvas);
}

std::vector<Canvas*> Ui::canvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& c : canvases_)
        if (!c->destroying() && c->coversScreen())
            out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

bool Ui::IsPressed(const Button& button) const {
    for (const auto& [pointer, press] : presses_)
        if (press.button.get() == &button)
            return true;
    return false;
}

void Ui::Layout() {
    laidOut_.clear();
    const Vec2 screen = engine_.screenSize;
    if (!(screen.x > 0 && screen.y > 0))
        return; // a minimised window: nothing to lay out or to point at
    for (Canvas* canvas : canvases()) {
        if (!canvas->isActiveAndEnabled())
            continue;
        EachInTree(canvas->gameObject(), [](GameObject& o) {
            if (UiRect* rect = o.GetComponent<UiRect>())
                rect->Adjust(); // parents before children
        });
        laidOut_.emplace_back(canvas);
    }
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
    for (const Ref<Canvas>& canvas : laidOut_)
        if (canvas && !canvas->destroying() && canvas->coversScreen() &&
            canvas->isActiveAndEnabled())
            EachInTree(canvas->gameObject(), [&](GameObject& o) {
                if (Blocks(o, screenPixel))
                    hit = &o; // the last hit in drawing order is the topmost
            });
    return hit;
}

bool Ui::Blocks(GameObject& object, Vec2 screenPixel) {
    UiElement* blocker = nullptr;
    for (const auto& c : object.components()) {
        auto* element = dynamic_cast<UiElement*>(c.get());
        if (element && !element->destroying() && element->enabled && element->raycastTarget) {
            blocker = element;
            break;
        }
    }
    if (!blocker)
        return false;
    const UiRect* rect = object.GetComponent<UiRect>();
    if (!rect) {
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
    std::erase_if(presses_, [&](const auto& p) { return !down.count(p.first); });
}

void Ui::Down(int pointer, Vec2 screenPixel) {
    presses_.erase(pointer);
    const Handler h = HandlerOf(Hit(screenPixel));
    if (h.button && h.button->interactable)
        presses_[pointer].button = h.button;
    else if (h.slider && h.slider->interactable) {
        presses_[pointer].slider = h.slider;
        MoveSlider(*h.slider, screenPixel);
    }
}

void Ui::Drag(int pointer, Vec2 screenPixel) {
    auto it = presses_.find(pointer);
    if (it == presses_.end())
        return;
    Slider* slider = it->second.slider.get();
    if (slider && slider->interactable && slider->isActiveAndEnabled())
        MoveSlider(*slider, screenPixel);
}

void Ui::Up(int pointer, Vec2 screenPixel) {
    auto it = presses_.find(pointer);
    if (it == presses_.end())
        return;
    Button* pressed = it->second.button.get();
    presses_.erase(it);
    if (!pressed || !pressed->interactable || !pressed->isActiveAndEnabled())
        return;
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
