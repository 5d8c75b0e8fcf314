// The platform's window over the life of a process: one opened after another has closed finds
// the display, even on a server that resets when its last client leaves (as Xvfb does, and
// as this test's display is run), because the connection to the display outlives the windows.
#include "app/GameWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(Window, OneOpensAgainAfterTheLastOneClosed) {
    GameWindowSettings s;
    s.contentDir = CHIMERA_CONTENT_DIR;
    s.fixedStep = true;
    for (int round = 1; round <= 3; ++round) {
        engine::Engine e;
        std::unique_ptr<GameWindow> window;
        ASSERT_NO_THROW(window = std::make_unique<GameWindow>(e, s)) << "window " << round;
        EXPECT_TRUE(window->StepFrame()) << "window " << round;
        window.reset();
        // Closing the connection would let the server reset under the next window.
        EXPECT_TRUE(SDL_WasInit(SDL_INIT_VIDEO)) << "the display closed with window " << round;
    }
}

} // namespace
