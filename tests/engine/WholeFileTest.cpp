// Files read whole: a regular file in one read, anything else refused at once without
// waiting on it, under a folder opened once or by a full path.
#include "engine/WholeFile.h"

#include "support/ScratchPath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::FileFault;
using engine::WholeFile;

namespace {

class WholeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = ScratchPath("whole");
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "sub" / "folder");
        std::ofstream(dir_ / "sub" / "a.txt", std::ios::binary) << "twelve bytes";
        std::ofstream(dir_ / "empty.txt", std::ios::binary);
        ASSERT_EQ(::mkfifo((dir_ / "sub" / "pipe").c_str(), 0644), 0);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(WholeFileTest, ReadsARegularFileWholeUnderItsFolderOrByItsPath) {
    const WholeFile::Folder folder(dir_);
    std::string text;
    EXPECT_EQ(folder.Read("sub/a.txt", 100, text), std::nullopt);
    EXPECT_EQ(text, "twelve bytes");
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(WholeFile::Read(dir_ / "sub" / "a.txt", 12, bytes), std::nullopt);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "twelve bytes");
    EXPECT_EQ(folder.Read("empty.txt", 100, text), std::nullopt);
    EXPECT_TRUE(text.empty());
    // A folder that does not open leaves each read to name its full path, and fail as it does.
    const WholeFile::Folder gone(dir_ / "gone");
    const std::optional<FileFault> missing = gone.Read("a.txt", 100, text);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->Describe(), "there is no such file");
}

TEST_F(WholeFileTest, RefusesAMissingFileAFolderOrOneTooLarge) {
    struct Case {
        const char* path;
        std::size_t limit;
        FileFault::Kind kind;
        const char* message;
    };
    const Case cases[] = {
        {"sub/none.txt", 100, FileFault::Kind::Missing, "there is no such file"},
        {"sub/a.txt/x", 100, FileFault::Kind::Missing, "there is no such file"},
        {"sub/folder", 100, FileFault::Kind::NotAFile, "it is a folder, not a regular file"},
        {"sub/a.txt", 11, FileFault::Kind::TooLarge, "it is larger than 11 bytes"},
    };
    const WholeFile::Folder folder(dir_);
    for (const Case& c : cases) {
        std::string text = "kept";
        const std::optional<FileFault> fault = folder.Read(c.path, c.limit, text);
        ASSERT_TRUE(fault) << c.path;
        EXPECT_EQ(fault->kind, c.kind) << c.path;
        EXPECT_EQ(fault->Describe(), c.message) << c.path;
        // The full path meets the same fault.
        std::string again;
        const std::optional<FileFault> byPath = WholeFile::Read(dir_ / c.path, c.limit, again);
        ASSERT_TRUE(byPath) << c.path;
        EXPECT_EQ(byPath->Describe(), c.message) << c.path;
    }
}

TEST_F(WholeFileTest, AFifoASocketOrADeviceIsNoFileEither) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a browser's files have no FIFOs, sockets or devices";
#endif
    // A FIFO opens at once, without waiting for a writer, and is refused.
    std::string text;
    const std::optional<FileFault> fifo = WholeFile::Folder(dir_).Read("sub/pipe", 100, text);
    ASSERT_TRUE(fifo);
    EXPECT_EQ(fifo->Describe(), "it is a FIFO, not a regular file");
    // A socket does not open at all: it is still told apart from a missing file.
    const fs::path socketPath = dir_ / "sub" / "sock";
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.native().size(), sizeof address.sun_path);
    std::copy(socketPath.native().begin(), socketPath.native().end(), address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::optional<FileFault> socketFault =
        WholeFile::Folder(dir_).Read("sub/sock", 100, text);
    ::close(sock);
    ASSERT_TRUE(socketFault);
    EXPECT_EQ(socketFault->Describe(), "it is a socket, not a regular file");
    std::vector<std::uint8_t> bytes;
    const std::optional<FileFault> device = WholeFile::Read("/dev/zero", 100, bytes);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Describe(), "it is a character device, not a regular file");
}

} // namespace
