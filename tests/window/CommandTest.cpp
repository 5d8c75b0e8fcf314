// The chimera command's window: its size, its screenshot, a script played in it, and what it
// says without a display.
#include "window/WindowFixture.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

using namespace window_test;

namespace {

// A status of -1 means the command never exited by itself, for example because a signal ended it.
// No test expects -1, so such an end fails every status check.
struct Result {
    int status = -1;
    std::string err;
};

// Runs chimera with `args` through the shell, in a data folder of its own.
Result Chimera(const TempDir& dir, const std::string& args, const std::string& env = "") {
    // std::system hands back only a status, so the error text goes through a file in the test's
    // own folder, which is read after the command ends.
    const std::string errFile = (dir.path() / "stderr").string();
    // `env` stands before the program's path, so it can be a wrapper such as `env -u` or
    // `timeout`, or a whole `cd folder &&`. Both it and `args` reach the shell unquoted, which is
    // how one string can carry several options.
    const std::string command = env + " " + CHIMERA_BIN_DIR + "/chimera --quiet --data-dir " +
                                (dir.path() / "data").string() + " " + args + " 2>" + errFile +
                                " >/dev/null";
    const int raw = std::system(command.c_str());
    Result r;
    // The raw value is a wait status, and WEXITSTATUS has a meaning only after a normal exit.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

TEST(Command, WithoutADisplayItSaysSoInOneLineAndNamesHeadless) {
    TempDir dir("no-display");
    // SDL_VIDEODRIVER is cleared too, since it could pick a driver that needs no display, and the
    // command would then find one.
    const Result r = Chimera(dir, "", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("chimera headless"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(Command, TheScreenshotIsTheWindowAtItsSize) {
    TempDir dir("screenshot");
    const std::string shot = (dir.path() / "shot.png").string();
    const Result r = Chimera(dir, "--size 360x640 --screenshot " + shot + " --after 0.5");
    ASSERT_EQ(r.status, 0) << r.err;
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info(shot.c_str(), &w, &h, &channels)) << shot;
    EXPECT_EQ(w, 360);
    EXPECT_EQ(h, 640);
}

TEST(Command, AScriptPlaysInTheWindowAndTakesItsScreenshots) {
    TempDir dir("script");
    const std::string script =
        std::string(CHIMERA_SOURCE_DIR) + "/tests/window/scripts/first-start.script";
    // The command runs inside the test's folder, because the screenshot is looked for there.
    const Result r = Chimera(dir, "--script " + script, "cd " + dir.path().string() + " &&");
    ASSERT_EQ(r.status, 0) << r.err;
    int w = 0, h = 0, channels = 0;
    const std::string shot = (dir.path() / "first-start-prologue.png").string();
    EXPECT_TRUE(stbi_info(shot.c_str(), &w, &h, &channels)) << shot;
    // No --size is passed, so this is the height the command takes on its own.
    EXPECT_EQ(h, 960);
}

// The screenshot is due after 3000 seconds and the signal comes after 4, so the window is sure to
// close first. --preserve-status makes timeout return chimera's own status instead of its own 124.
TEST(Command, AWindowClosedBeforeItsScreenshotIsAFailure) {
    TempDir dir("closed-early");
    const std::string shot = (dir.path() / "never.png").string();
    // SDL turns the signal into the window's close request.
    const Result r = Chimera(dir, "--screenshot " + shot + " --after 3000",
                             "timeout -s TERM --preserve-status 4");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("the window closed before the screenshot; " + shot + " is not written"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(Command, WindowOptionsThatCannotBeUsedAreRefused) {
    TempDir dir("bad-options");
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"--size 10x10", "--size needs"},
        {"--size wide", "--size needs"},
        {"--after 2", "--after needs --screenshot"},
        {"--screenshot x.png --after soon", "--after needs a number"},
        {"--screenshot x.png --after 1e300", "--after needs a number of seconds of at most 3600"},
        {"headless --screenshot x.png", "for the window"},
        {"headless --script x.script", "for the window"},
        {"--script x.script --screenshot x.png", "screenshot lines"},
    };
    // Each of these is turned down with status 2, and the message must name the option at fault.
    for (const auto& c : cases) {
        const Result r = Chimera(dir, c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    }
    // These options are well formed, but the folder `missing` is not there, so the failure is one
    // of writing and the status is 1, not 2.
    const Result r = Chimera(dir, "--screenshot " + (dir.path() / "missing/x.png").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

} // namespace
