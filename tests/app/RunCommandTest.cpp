// A plain headless run of `chimera headless`, as the built program.
#include "game/save/SaveFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(RunCommand, NamesTheScenesItEnters) {
    TempDir dir;
    const std::string cmd = Quote(std::filesystem::path(CHIMERA_BIN_DIR) / "chimera") +
                            " headless --data-dir " + Quote(dir / "data") + " --seconds 0.05 >" +
                            Quote(dir / "out") + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadText(dir / "out");
    EXPECT_NE(ReadText(dir / "out").find("chimera: 0.00 s: scene 0 (Boot)\n"), std::string::npos)
        << ReadText(dir / "out");
}

} // namespace
