/*
 * Sets up the renderer's parts once, then for each frame gathers the scene and the user interface
 * into one reused draw list and hands it to the parts that issue OpenGL calls. The atlas is shared
 * by the font, the pictures and the interface, so it is made first. Screenshots are separate: they
 * read back whatever the current framebuffer holds.
 */
#include "render/Renderer.h"

#include "render/Atlas.h"
#include "render/Font.h"
#include "render/Gl.h"
#include "render/ParticleRenderer.h"
#include "render/Pictures.h"
#include "render/RenderError.h"
#include "render/SceneDrawing.h"
#include "render/SceneRenderer.h"
#include "render/UiDrawing.h"
#include "render/UiRenderer.h"

#include <stb_image_write.h>

#include <iostream>
#include <vector>

namespace render {

Renderer::Renderer(const RendererSettings& s) {
    std::function<void(const std::string&)> warn = s.warn;
    if (!warn)
        warn = [](const std::string& line) { std::cerr << "chimera: " << line << "\n"; };
    atlas_ = std::make_unique<Atlas>();
    font_ = std::make_unique<Font>(s.font, *atlas_);
    pictures_ = std::make_unique<Pictures>(s.pictures, *atlas_, warn);
    // Comes after the pictures are packed, so that this one upload includes them.
    atlas_->Upload();
    uiDrawing_ = std::make_unique<UiDrawing>(*font_, *pictures_, *atlas_, warn);
    scene_ = std::make_unique<SceneRenderer>();
    particles_ = std::make_unique<ParticleRenderer>();
    ui_ = std::make_unique<UiRenderer>(*atlas_);
}

// Defined here, where the types the header only declares are complete, as unique_ptr needs to
// delete them.
Renderer::~Renderer() = default;

int Renderer::Draw(engine::Engine& e, engine::Vec2 viewport) {
    list_.Clear();
    SceneDrawing::Collect(e, viewport, list_);
    uiDrawing_->Collect(e, viewport, list_);
    glViewport(0, 0, GLsizei(viewport.x), GLsizei(viewport.y));
    // The horizon colour is the whole sky when SceneRenderer skips its sky pass.
    const engine::Vec3 sky = list_.camera ? list_.look.skyHorizon : list_.light.sky;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCalls_ = scene_->Draw(list_) + particles_->Draw(list_) + ui_->Draw(list_, viewport);
    return drawCalls_;
}

void TakeScreenshot(const std::string& path, engine::Vec2 size) {
    const int w = int(size.x), h = int(size.y);
    if (w <= 0 || h <= 0)
        throw RenderError("screenshot " + path + ": the window has no area to take");
    std::vector<unsigned char> pixels(std::size_t(w) * h * 4);
    // Rows packed without padding. An alignment of 8 left by other code would pad rows of odd
    // width past the vector's end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows start at the bottom; a PNG's at the top. The picture is opaque.
    std::vector<unsigned char> flipped(pixels.size());
    // With h = 3, row 0 goes to row 2 and row 1 stays.
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.begin() + std::ptrdiff_t(y) * w * 4, w * 4,
                    flipped.begin() + std::ptrdiff_t(h - 1 - y) * w * 4);
    for (std::size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), w * 4))
        throw RenderError("screenshot " + path + ": cannot write the file");
}

} // namespace render
