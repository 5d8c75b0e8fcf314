#pragma once
// Draws the canvases over the scene, in their drawing order: images (colour, picture, fill
// amount), raw images, labels, outlines, buttons (pressed and disabled looks) and sliders. Every
// piece comes from the one atlas, so all canvases together are one draw call.
#include "engine/Math.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "render/Atlas.h"
#include "render/Font.h"
#include "render/Pictures.h"
#include "render/ShaderProgram.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class UiRect;
} // namespace engine

namespace render {

class UiRenderer {
  public:
    // `warn` hears, once each, of pictures that the scene names and the content lacks.
    UiRenderer(const Font& font, const Pictures& pictures, const Atlas& atlas,
               std::function<void(const std::string&)> warn);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Returns the draw calls made.
    int Draw(engine::Engine& engine, engine::Vec2 viewport);

    // How a button's graphic is tinted: darker while held, greyed while not interactable.
    static engine::Color ButtonTint(engine::Color colour, bool pressed, bool interactable);
    // The reference pixels around a graphic that its outline covers.
    static constexpr float kOutlineWidth = 4;

  private:
    struct Vertex {
        float x, y, u, v;
        float colour[4];
    };
    void DrawObject(engine::Engine& e, engine::GameObject& o);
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
    ShaderProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    std::vector<Vertex> vertices_;
};

} // namespace render
