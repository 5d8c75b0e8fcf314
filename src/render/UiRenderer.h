#pragma once
// Submits the user interface of a draw list to OpenGL: every piece comes from the one atlas,
// so all canvases together are one draw call.
#include "engine/Math.h"
#include "engine/ui/Color.h"
#include "render/Atlas.h"
#include "render/DrawList.h"
#include "render/ShaderProgram.h"
#include "render/UiDrawing.h"

namespace render {

class UiRenderer {
  public:
    explicit UiRenderer(const Atlas& atlas);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Returns the draw calls made.
    int Draw(const DrawList& list, engine::Vec2 viewport);

    // How a button's graphic is tinted: darker while held, greyed while not interactable.
    static engine::Color ButtonTint(engine::Color colour, bool pressed, bool interactable) {
        return UiDrawing::ButtonTint(colour, pressed, interactable);
    }
    // The reference pixels around a graphic that its outline covers.
    static constexpr float kOutlineWidth = UiDrawing::kOutlineWidth;

  private:
    const Atlas& atlas_;
    ShaderProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
};

} // namespace render
