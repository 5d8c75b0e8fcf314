/*
 * Runs the game in a window for tests and turns what it shows into pixels they can check.
 * GameInWindow redirects the saves to a scratch folder, boots the engine, opens a window on it and
 * loads scene 0; a test then steps frames and takes pictures. A picture goes through a PNG on disk
 * and comes back as a Shot, whose lookups take the y-up positions that ScreenPointOf returns.
 * Tests with their own engine use OpenWindow or FlowWindowSettings and the free Screenshot.
 */
#include "window/WindowFixture.h"

#include "engine/Camera.h"
#include "engine/PersistentStore.h"
#include "support/ScratchPath.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <unistd.h>

namespace window_test {

namespace {

// Before any window opens: a small software renderer, no sound card.
const bool kEnvironment = [] {
    // The final 0 leaves a value already set in the environment in force.
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

} // namespace

engine::Vec3 Shot::At(engine::Vec2 screen) const {
    // Rows are stored top first, so y is flipped: with height 600, screen y 0 reads row 599.
    const int x = int(screen.x), y = height - 1 - int(screen.y);
    if (x < 0 || y < 0 || x >= width || y >= height)
        return engine::Vec3(-1);
    const unsigned char* p = &rgba[(std::size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
}

int Shot::Colours() const {
    std::set<int> seen;
    // Looks at one pixel in 16 each way, so 800x600 gives 50 x 38 samples and smaller details can
    // be missed.
    for (int y = 0; y < height; y += 16)
        for (int x = 0; x < width; x += 16) {
            const unsigned char* p = &rgba[(std::size_t(y) * width + x) * 4];
            seen.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    return int(seen.size());
}

bool Near(engine::Vec3 got, engine::Vec3 expected, float tolerance) {
    // An expected 0.5 becomes 127.5, so a tolerance of 4 accepts 124 to 131.
    const engine::Vec3 want = expected * 255.0f;
    return glm::all(glm::lessThanEqual(glm::abs(got - want), engine::Vec3(tolerance)));
}

TempDir::TempDir(const std::string& name) : path_(ScratchPath("window-" + name)) {
    // Clears what a run that died before its destructor left behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the process.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ContentWithFinishedPrologue(const TempDir& dir) {
    const std::filesystem::path content = dir.path() / "content";
    // A real folder, not a link: writing initial.json through a linked one would change the game's
    // own content.
    std::filesystem::create_directories(content / "save");
    for (const auto& entry : std::filesystem::directory_iterator(CHIMERA_CONTENT_DIR))
        if (entry.path().filename() != "save")
            std::filesystem::create_symlink(entry.path(), content / entry.path().filename());
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(CHIMERA_CONTENT_DIR) / "save"))
        if (entry.path().filename() != "initial.json")
            std::filesystem::create_symlink(entry.path(),
                                            content / "save" / entry.path().filename());
    std::ifstream in(std::filesystem::path(CHIMERA_CONTENT_DIR) / "save/initial.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string from = "\"finishedPrologue\": false";
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the first-start record has no finishedPrologue";
    if (at != std::string::npos)
        text.replace(at, from.size(), "\"finishedPrologue\": true");
    std::ofstream(content / "save/initial.json") << text;
    return content;
}

std::unique_ptr<GameWindow> OpenWindow(engine::Engine& e) {
    GameWindowSettings s;
    s.contentDir = CHIMERA_CONTENT_DIR;
    s.fixedStep = true;
    return std::make_unique<GameWindow>(e, s);
}

GameWindowSettings FlowWindowSettings(engine::Vec2 size) {
    GameWindowSettings s;
    s.contentDir = CHIMERA_CONTENT_DIR;
    s.fixedStep = true;
    s.drawOneIn = 4;
    s.window.width = int(size.x);
    s.window.height = int(size.y);
    return s;
}

Shot Screenshot(GameWindow& window, const std::string& name) {
    std::filesystem::create_directories(CHIMERA_SCREENSHOT_DIR);
    const std::string path = std::string(CHIMERA_SCREENSHOT_DIR) + "/" + name + ".png";
    // Two tests that play one script take pictures of one name side by side: each reads its
    // own, and puts it in place whole.
    const std::string own = path + "." + std::to_string(::getpid()) + ".png";
    window.TakeScreenshot(own);
    Shot shot;
    int channels = 0;
    // The 4 forces four bytes per pixel whatever the PNG holds, which the indexing in Shot relies
    // on.
    unsigned char* pixels = stbi_load(own.c_str(), &shot.width, &shot.height, &channels, 4);
    EXPECT_NE(pixels, nullptr) << own;
    if (pixels) {
        shot.rgba.assign(pixels, pixels + std::size_t(shot.width) * shot.height * 4);
        stbi_image_free(pixels);
    }
    std::error_code ec;
    std::filesystem::rename(own, path, ec);
    EXPECT_FALSE(ec) << own << ": " << ec.message();
    return shot;
}

GameInWindow::GameInWindow(const std::string& name, std::filesystem::path content) : data_(name) {
    // Comes before Boot, so that anything stored or loaded during start-up already uses this
    // folder.
    engine::PersistentStore::SetFolder(data_.path().string());
    boot_ = std::make_unique<Boot>(content);
    boot_->engine->random().Seed(1);
    GameWindowSettings s;
    s.contentDir = content;
    s.fixedStep = true;
    window_ = std::make_unique<GameWindow>(*boot_->engine, s);
    boot_->engine->LoadSceneNow(0);
}

GameInWindow::~GameInWindow() {
    // The window runs on the engine boot_ owns, so it goes first; data_ is destroyed after this
    // body and removes the save folder last.
    window_.reset();
    boot_.reset();
}

void GameInWindow::RunUntil(double seconds) {
    // Time is absolute: RunUntil(2) then RunUntil(3) adds one second. The 1e-9 keeps rounding in
    // the summed steps from costing an extra frame. A failed ASSERT leaves only this function, not
    // the calling test.
    while (engine().clock().time + 1e-9 < seconds)
        ASSERT_TRUE(window_->StepFrame());
}

Shot GameInWindow::Screenshot(const std::string& name) {
    return window_test::Screenshot(*window_, name);
}

engine::Vec2 GameInWindow::ScreenPointOf(const std::string& object) {
    engine::GameObject* o = engine().Find(object);
    engine::Camera* camera = engine::Camera::main(engine());
    EXPECT_TRUE(o && camera) << object;
    // Shot::At treats this point as outside the picture.
    if (!o || !camera)
        return {-1, -1};
    const engine::Vec3 p = camera->WorldToScreenPoint(o->transform().position());
    return {p.x, p.y};
}

} // namespace window_test
