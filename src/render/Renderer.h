#pragma once
// Draws a frame of the engine's scene: the 3D shapes through the main camera, then the user
// interface over them. It reads the scene and changes nothing: first into a draw list
// (SceneDrawing, UiDrawing), then that list to OpenGL. Needs a current OpenGL 3.3 core (or
// OpenGL ES 3.0) context.
#include "engine/Math.h"
#include "render/DrawList.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace render {

class Atlas;
class Font;
class Pictures;
class SceneRenderer;
class UiDrawing;
class UiRenderer;

struct RendererSettings {
    std::filesystem::path pictures;               // folder of the PNG pictures
    std::filesystem::path font;                   // a TrueType file
    std::function<void(const std::string&)> warn; // content faults, once each; stderr if unset
};

class Renderer {
  public:
    // Throws RenderError when the font or a shader cannot be made.
    explicit Renderer(const RendererSettings& settings);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into the current framebuffer of `viewport` pixels; returns the draw calls made.
    int Draw(engine::Engine& engine, engine::Vec2 viewport);
    int lastDrawCalls() const { return drawCalls_; }
    // What the last Draw drew.
    const DrawList& lastDrawList() const { return list_; }

  private:
    std::unique_ptr<Atlas> atlas_;
    std::unique_ptr<Font> font_;
    std::unique_ptr<Pictures> pictures_;
    std::unique_ptr<UiDrawing> uiDrawing_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    DrawList list_; // kept from frame to frame for its capacity
    int drawCalls_ = 0;
};

// Writes the current framebuffer (`size` pixels, read from its bottom row up) as a PNG.
// Throws RenderError naming the file when it cannot be written.
void TakeScreenshot(const std::string& path, engine::Vec2 size);

} // namespace render
