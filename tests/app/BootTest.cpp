// Start-up compiles the boot scene alone and checks the rest of the content beside the game.
#include "app/Boot.h"
#include "game/GameTypes.h"
#include "game/save/SaveFiles.h"
#include "game/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The game may go before the check is done, at any point of it: the check stops with it.
TEST(Boot, GoesWithoutWaitingForTheCheck) {
    const TempFolder saves;
    for (int frames = 0; frames < 3; ++frames) {
        Boot boot(CHIMERA_CONTENT_DIR);
        if (frames > 0)
            boot.Start(Options{});
        for (int f = 1; f < frames; ++f)
            boot.engine->Step(engine::Engine::kFixedFrame);
    }
    Boot boot(CHIMERA_CONTENT_DIR);
    EXPECT_NO_THROW(boot.AwaitCheck());
}

// A document that only a later scene reads stops the game with the error that compiling
// every scene at start gives, once the check has met it: at the next frame.
TEST(Boot, AFaultBeyondTheBootSceneStopsTheGameAsAtStart) {
    const TempFolder saves;
    const ContentCopy faulty("pools/worldmap.json", R"("poolSize": 6)", R"("poolSize": -1)");
    engine::Registry registry;
    engine::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    engine::Content eager(registry, faulty.root);
    engine::Engine unused;
    std::string expected;
    try {
        eager.RegisterScenes(unused);
        FAIL() << "the faulty content was accepted";
    } catch (const engine::ContentError& e) {
        expected = e.what();
    }
    EXPECT_NE(expected.find("pools/worldmap.json: pools[0].poolSize: -1 is out of range"),
              std::string::npos)
        << expected;

    Boot boot(faulty.root);
    boot.Start(Options{});
    for (int round = 0; round < 2; ++round) {
        try {
            round == 0 ? boot.AwaitCheck() : boot.engine->Step(engine::Engine::kFixedFrame);
            ADD_FAILURE() << "round " << round << ": the faulty content was accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.what(), expected);
        }
    }
}

} // namespace
