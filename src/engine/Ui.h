#pragma once
// User interface: trees of UiRects under Canvases, their widgets, and the pointer.
// Each frame, right after input, the frame's touches and the left mouse button become
// presses, drags and clicks on the widgets. The topmost element under a pointer takes it
// (later canvases over earlier ones, and within a tree later objects in hierarchy order over
// earlier ones); a press goes to the nearest Button or Slider at or above that element, and
// goes nowhere (it never falls through) when that one is not interactable. A click is a press
// and a release over the same button, interactable at both; a slider follows its press and
// drag until the finger or button is released. A click or value listener that throws is
// reported as a fault of the widget's component; the frame goes on.
#include "engine/Math.h"
#include "engine/Ref.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class Button;
class Canvas;
class Engine;
class GameObject;
class Slider;

class Ui {
  public:
    explicit Ui(Engine& engine);
    // Lays out the canvases, then turns the frame's touches and mouse into clicks and drags,
    // hit testing all of them against that one layout.
    void DispatchPointer();

    // Whether a screen pixel is over an element that takes the pointer: an image, raw image,
    // text, button or slider with raycastTarget, enabled, on an active object in a canvas.
    bool IsPointerOverUi(Vec2 screenPixel);
    // The object of the topmost such element, or null. Lays out first, so it holds between
    // frames too.
    GameObject* ObjectAt(Vec2 screenPixel);
    // Brings every canvas's layout up to date with the screen size (done each frame). Does
    // nothing when nothing it reads changed since the last time: the engine's layoutVersion,
    // the screen size, and each canvas's order, enabled flag and reference resolution.
    void Layout();
    // ObjectAt against the last Layout, for a caller that knows nothing moved since (a bot
    // trying many points on one still frame).
    GameObject* ObjectAtAsLaidOut(Vec2 screenPixel) { return Hit(screenPixel); }
    // The canvases that cover the screen, in drawing order.
    std::vector<Canvas*> canvases();
    // The same, without a list made for each call (valid until the next call).
    const std::vector<Canvas*>& drawingOrder();
    // Whether a finger or the mouse holds a press on the button (the renderer draws it
    // pressed).
    bool IsPressed(const Button& button) const;

    // Called by a Canvas when it is created.
    void AddCanvas(Canvas* canvas);

  private:
    struct Press {
        Ref<Button> button;
        Ref<Slider> slider;
    };
    static constexpr int kMousePointer = -1;

    // What the last whole Layout was made from, to tell whether it still holds.
    struct CanvasAsLaidOut {
        Canvas* canvas;
        bool enabled;
        Vec2 referenceResolution;
    };
    bool LayoutHolds(const std::vector<Canvas*>& order) const;

    // ObjectAt against the last Layout, without laying out again.
    GameObject* Hit(Vec2 screenPixel);
    bool Blocks(GameObject& object, Vec2 screenPixel);
    void Down(int pointer, Vec2 screenPixel);
    void Drag(int pointer, Vec2 screenPixel);
    void Up(int pointer, Vec2 screenPixel);
    // Follows the pointer; a listener of the slider that throws is reported, not raised.
    void MoveSlider(Slider& slider, Vec2 screenPixel);

    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> order_;       // drawingOrder's list, kept for its capacity
    std::vector<Ref<Canvas>> laidOut_; // the active canvases of the last Layout, in drawing order
    std::map<int, Press> presses_;     // by finger id, or kMousePointer
    std::vector<CanvasAsLaidOut> laidOutFrom_;
    std::uint64_t laidOutVersion_ = 0;
    Vec2 laidOutScreen_{0, 0};
    bool laidOutWhole_ = false; // the last Layout ran to its end
};

} // namespace engine
