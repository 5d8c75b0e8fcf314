// Start-up compiles the boot scene alone and checks the rest of the content beside the game.
#include "app/Boot.h"
#include "engine/PersistentStore.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A save folder and a copy of the shipped content of this test's own.
struct Scratch {
    fs::path dir = fs::path(::testing::TempDir()) /
                   ("chimera-boot-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path content = dir / "content";
    fs::path saved = engine::PersistentStore::Folder();
    Scratch() {
        fs::remove_all(dir);
        fs::create_directories(dir / "saves");
        engine::PersistentStore::SetFolder(dir / "saves");
    }
    ~Scratch() {
        engine::PersistentStore::SetFolder(saved);
        fs::remove_all(dir);
    }
    // The shipped content with `from` in `file` written as `to`.
    void CopyContent(const std::string& file, const std::string& from, const std::string& to) {
        fs::copy(CHIMERA_CONTENT_DIR, content, fs::copy_options::recursive);
        std::stringstream text;
        text << std::ifstream(content / file).rdbuf();
        std::string s = text.str();
        ASSERT_NE(s.find(from), std::string::npos) << file;
        std::ofstream(content / file) << s.replace(s.find(from), from.size(), to);
    }
};

// The game may go before the check is done, at any point of it: the check stops with it.
TEST(Boot, GoesWithoutWaitingForTheCheck) {
    const Scratch scratch;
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
    Scratch scratch;
    scratch.CopyContent("pools/worldmap.json", R"("poolSize": 6)", R"("poolSize": -1)");
    engine::Registry registry;
    engine::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    engine::Content eager(registry, scratch.content);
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

    Boot boot(scratch.content);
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
