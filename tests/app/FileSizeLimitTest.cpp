// The chimera command under a file-size limit (ulimit -f): a save past it fails as any save
// that cannot be written does, told to the player, instead of the signal ending the game.
#include "game/save/SaveFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace {

TEST(FileSizeLimit, ASavePastItIsNotSavedAndTheGameGoesOn) {
    TempDir dir;
    const std::filesystem::path bin = std::filesystem::path(CHIMERA_BIN_DIR) / "chimera";
    std::filesystem::create_directory(dir / "data");
    const std::string pack = Quote(bin) + " save pack " +
                             Quote(std::filesystem::path(CHIMERA_SOURCE_DIR) /
                                   "tests/scripts/builder.data/chimera.sav.json") +
                             " " + Quote(dir / "data" / "chimera.sav");
    ASSERT_EQ(std::system(pack.c_str()), 0);
    const std::vector<std::uint8_t> before = ReadBytes(dir / "data" / "chimera.sav");
    ASSERT_GT(before.size(), 512u) << "the save must be larger than the limit";
    WriteText(dir / "save.script", "until scene World Map within 3.1\n"
                                   "tap \"Build\"\n"
                                   "until scene Builder within 0.1\n"
                                   "tap \"Save\"\n"
                                   "expect inactive Save Lock\n"
                                   "expect active Save Notice\n"
                                   "expect text saveNoticeMessage \"Not saved: the file size limit "
                                   "is reached\"\n"
                                   "expect log \"the game was not saved\"\n");
    // 512 bytes in sh's blocks; the output goes through a pipe, which the limit leaves alone.
    const std::string cmd = "ulimit -f 1 && exec " + Quote(bin) + " script --data-dir " +
                            Quote(dir / "data") + " " + Quote(dir / "save.script") + " 2>&1";
    std::FILE* out = ::popen(cmd.c_str(), "r");
    ASSERT_TRUE(out);
    std::string output;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, out))
        output.append(buf, n);
    const int status = ::pclose(out);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_EQ(ReadBytes(dir / "data" / "chimera.sav"), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "data"), {}), 1)
        << "no temporary file is left";
}

} // namespace
