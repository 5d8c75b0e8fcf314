#pragma once
// Decides what the canvases draw over the scene, without OpenGL: in their drawing order,
// images (colour, picture, fill amount), raw images, labels, outlines, buttons (pressed and
// disabled looks), sliders and the particles of emitters on them, as triangles of the one
// atlas.
#include "engine/Math.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "render/Atlas.h"
#include "render/DrawList.h"
#include "render/Font.h"
#include "render/Pictures.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
struct UiNode;
} // namespace engine

namespace render {

class UiDrawing {
  public:
    // `warn` hears, once each, of pictures that the scene names and the content lacks.
    UiDrawing(const Font& font, const Pictures& pictures, const Atlas& atlas,
              std::function<void(const std::string&)> warn);

    // Fills the list's user-interface triangles, in screen pixels.
    void Collect(engine::Engine& engine, engine::Vec2 viewport, DrawList& out);

    // How a button's graphic is tinted: darker while held, greyed while not interactable.
    static engine::Color ButtonTint(engine::Color colour, bool pressed, bool interactable);
    // The reference pixels around a graphic that its outline covers.
    static constexpr float kOutlineWidth = 4;

  private:
    void DrawObject(engine::Engine& e, const engine::UiNode& node);
    void Quad(const engine::Mat4& m, engine::Rect r, UvRect uv, engine::Color c);
    void Outlined(const engine::Mat4& m, engine::Rect r, engine::Color c);
    void Label(const engine::Mat4& m, engine::Rect box, const std::string& text, float size,
               engine::Color c, const engine::Color* outline);
    UvRect Picture(const std::string& name, const engine::GameObject& o);

    const Font& font_;
    const Pictures& pictures_;
    const Atlas& atlas_;
    std::function<void(const std::string&)> warn_;
    std::set<std::string> warned_;
    std::vector<UiVertex>* out_ = nullptr; // the list being filled
};

} // namespace render
