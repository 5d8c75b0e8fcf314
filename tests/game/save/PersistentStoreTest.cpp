/*
 * Runs PersistentStore against real files in temporary folders and checks both the bytes and the
 * names left behind. Failures are brought about by real conditions, such as FIFOs, link loops, a
 * file size limit and a full tmpfs, or by StoreFaults. Errors arrive as StoreError, whose message
 * and error number are checked, and the old save is then read back. The chosen data folder, the
 * environment, the resource limit and the signal handler belong to the whole process, so a test
 * that changes one has to put it back before the next test runs.
 */
#include "SaveFiles.h"

#include "engine/PersistentStore.h"
#include "game/support/StoreFaults.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <set>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::PersistentStore;
using engine::StoreError;

namespace {

// The iterator lists dot files too, so a forgotten temporary such as .s.sav.tmp-... shows up in
// the set and fails the comparison.
std::set<std::string> Names(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

const std::vector<std::uint8_t> kOld = {1, 2, 3}, kNew = {4, 5, 6, 7};

TEST(PersistentStore, ReplacesTheFileAndLeavesNoTemporary) {
    TempDir dir;
    WriteBytes(dir / "s.sav", kOld);
    // The new content arrives under a temporary name and is renamed over the old file, so the old
    // permissions survive only if they are carried over. 0600 is narrower than the usual default,
    // which makes a loss visible.
    std::filesystem::permissions(dir / "s.sav", std::filesystem::perms(0600));
    PersistentStore::WriteFile(dir / "s.sav", kNew);
    EXPECT_EQ(ReadBytes(dir / "s.sav"), kNew);
    EXPECT_EQ(PersistentStore::ReadFile(dir / "s.sav"), kNew);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"s.sav"});
    EXPECT_EQ(std::filesystem::status(dir / "s.sav").permissions(), std::filesystem::perms(0600));
}

TEST(PersistentStore, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    // A non-empty folder in the file's place: the temporary is written, the rename fails.
    std::filesystem::create_directory(dir / "s.sav");
    WriteBytes(dir / "s.sav" / "keep", kOld);
    try {
        PersistentStore::WriteFile(dir / "s.sav", kNew);
        ADD_FAILURE() << "wrote over a folder";
    } catch (const StoreError& e) {
        // The message must name the save the caller asked for, so that a player can tell which
        // file is meant.
        EXPECT_NE(std::string(e.what()).find((dir / "s.sav").string()), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(ReadBytes(dir / "s.sav" / "keep"), kOld);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"s.sav"});
    // A folder that does not exist is not made, except the data folder itself.
    EXPECT_THROW(PersistentStore::WriteFile(dir / "no" / "s.sav", kNew), StoreError);
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
    EXPECT_THROW(PersistentStore::ReadFile(dir / "missing"), StoreError);
}

TEST(PersistentStore, FolderFollowsTheOverrideThenXdgThenHome) {
    TempDir dir;
    // A later setenv may invalidate what getenv returned, so the values are copied to strings
    // before anything is changed. The pointers themselves serve afterwards only to tell whether a
    // variable was set.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    std::string xdg = oldXdg ? oldXdg : "", home = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(PersistentStore::Folder(), std::filesystem::path("/xdg/chimera"));
    // XDG_DATA_HOME has to be out of the way before HOME is consulted, and the path under HOME
    // then gains .local/share.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(PersistentStore::Folder(), std::filesystem::path("/home/p/.local/share/chimera"));
    // The override is used as given, with no "chimera" added to it.
    PersistentStore::SetFolder(dir / "data");
    EXPECT_EQ(PersistentStore::Folder(), dir / "data");
    PersistentStore::WriteFile(dir / "data" / "s.sav", kNew); // the data folder is made
    EXPECT_EQ(ReadBytes(dir / "data" / "s.sav"), kNew);
    // The override would otherwise keep later tests pointed at this test's own folder.
    PersistentStore::SetFolder({});
    // A variable that was not set is removed again rather than left as an empty string.
    oldXdg ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST(PersistentStore, FolderProblemSaysWhySavesWouldFail) {
    TempDir dir;
    WriteBytes(dir / "file", kOld);
    // Each problem is the start of the expected message. Where it ends in ": " the system's own
    // wording follows, and that is not compared.
    const struct {
        std::filesystem::path folder;
        std::string problem; // empty: none
    } cases[] = {
        {dir / "file", (dir / "file").string() + ": it is a file, not a folder"},
        {dir / "file" / "data", (dir / "file" / "data").string() + ": cannot make it: "},
        // Not writable even for root, whom permission bits do not stop.
        {"/proc", "/proc: cannot write into it: "},
        {dir / "new" / "data", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        PersistentStore::SetFolder(c.folder);
        const std::optional<std::string> problem = PersistentStore::FolderProblem();
        if (c.problem.empty()) {
            // The streamed message is evaluated only when the expectation fails, so the optional
            // is not dereferenced while it is empty.
            EXPECT_FALSE(problem) << *problem;
        } else {
            ASSERT_TRUE(problem);
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with the expected text.
            EXPECT_EQ(problem->rfind(c.problem, 0), 0u) << *problem;
            EXPECT_EQ(problem->find('\n'), std::string::npos);
        }
    }
    PersistentStore::SetFolder({});
    // The missing folder was made, as the first save would, and holds nothing.
    EXPECT_TRUE(Names(dir / "new" / "data").empty());
    EXPECT_EQ(ReadBytes(dir / "file"), kOld);
}

TEST(PersistentStore, MovesAsideWithoutOverwritingAnEarlierCopy) {
    TempDir dir;
    WriteBytes(dir / "s.sav", kOld);
    // The two calls get different content under the same name, so reading both copies back shows
    // that the second did not replace the first.
    auto first = PersistentStore::MoveAside(dir / "s.sav");
    WriteBytes(dir / "s.sav", kNew);
    auto second = PersistentStore::MoveAside(dir / "s.sav"); // most likely the same second
    EXPECT_NE(first, second);
    EXPECT_EQ(first.filename().string().rfind("s.sav.unreadable-", 0), 0u) << first;
    EXPECT_EQ(ReadBytes(first), kOld);
    EXPECT_EQ(ReadBytes(second), kNew);
    EXPECT_FALSE(std::filesystem::exists(dir / "s.sav"));
    // Both files have been moved away by now, so there is nothing left to move and that counts as
    // an error.
    EXPECT_THROW(PersistentStore::MoveAside(dir / "s.sav"), StoreError);
}

// The file type and size of whatever is at `p`, without following a link.
std::pair<std::filesystem::file_type, std::uintmax_t> Kind(const std::filesystem::path& p) {
    // Looking at the link itself matters for to-fifo: replacing the link with a regular file would
    // change the type seen here. Only a regular file is asked for its size, as file_size may fail
    // on other kinds.
    const auto status = std::filesystem::symlink_status(p);
    const bool regular = status.type() == std::filesystem::file_type::regular;
    return {status.type(), regular ? std::filesystem::file_size(p) : 0};
}

TEST(PersistentStore, RefusesToReadOrReplaceWhatIsNotARegularFile) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "folder");
    WriteBytes(dir / "folder" / "keep", kOld);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    // The zeroed address supplies the terminating null after the copied path. The check that the
    // path is strictly shorter than sun_path keeps room for it.
    addr.sun_family = AF_UNIX;
    const std::string sockPath = (dir / "sock").string();
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    sockPath.copy(addr.sun_path, sockPath.size());
    // Binding is what creates the socket's entry in the folder. Closing the descriptor does not
    // remove it, so "sock" is still among the names expected at the end.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    std::filesystem::create_symlink(dir / "fifo", dir / "to-fifo");

    // The kind is that of the file a link leads to, while the message keeps the path the caller
    // gave. For to-fifo it names the link and says "a FIFO".
    const struct {
        std::filesystem::path path;
        const char* kind;
    } cases[] = {
        {dir / "fifo", "a FIFO"},
        {dir / "folder", "a folder"},
        {dir / "sock", "a socket"},
        {"/dev/null", "a character device"},
        {"/dev/full", "a character device"},
        {dir / "to-fifo", "a FIFO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto before = Kind(c.path);
        for (bool write : {false, true}) {
            try {
                // A FIFO without a writer would block a plain read forever.
                write ? PersistentStore::WriteFile(c.path, kNew)
                      : static_cast<void>(PersistentStore::ReadFile(c.path));
                ADD_FAILURE() << (write ? "wrote" : "read");
            } catch (const engine::NotAFileError& e) {
                const std::string message = e.what();
                EXPECT_EQ(message, std::string(write ? "cannot write " : "cannot read ") +
                                       c.path.string() + ": it is " + c.kind +
                                       ", not a regular file");
            }
            // A write that renamed a temporary over the path would leave a regular file here, so
            // an unchanged type shows that nothing was replaced.
            EXPECT_EQ(Kind(c.path), before);
        }
    }
    ::close(sock);
    EXPECT_EQ(ReadBytes(dir / "folder" / "keep"), kOld);
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"fifo", "folder", "sock", "to-fifo"}));
}

TEST(PersistentStore, ASymbolicLinkStaysAndTheFileItNamesIsReplaced) {
    TempDir dir;
    std::filesystem::create_directory(dir / "real");
    WriteBytes(dir / "real" / "s.sav", kOld);
    std::filesystem::permissions(dir / "real" / "s.sav", std::filesystem::perms(0600));
    // A relative link is read from its own folder; a chain is followed to its end.
    std::filesystem::create_symlink("real/s.sav", dir / "first");
    std::filesystem::create_symlink(dir / "first", dir / "link.sav");
    PersistentStore::WriteFile(dir / "link.sav", kNew);
    // read_symlink returns the text stored in one link without following it, so these two lines
    // show that neither link of the chain was rewritten.
    EXPECT_EQ(std::filesystem::read_symlink(dir / "link.sav"), dir / "first");
    EXPECT_EQ(std::filesystem::read_symlink(dir / "first"), "real/s.sav");
    EXPECT_EQ(ReadBytes(dir / "real" / "s.sav"), kNew);
    // The permissions kept are those of the file at the end of the chain, not of the links.
    EXPECT_EQ(std::filesystem::status(dir / "real" / "s.sav").permissions(),
              std::filesystem::perms(0600));
    // No temporary may be left beside the real file either, not only beside the link.
    EXPECT_EQ(Names(dir / "real"), std::set<std::string>{"s.sav"});
    EXPECT_EQ(PersistentStore::ReadFile(dir / "link.sav"), kNew);

    // A link to a file not made yet makes it; a loop is refused and makes nothing.
    std::filesystem::create_symlink("real/new.sav", dir / "dangling");
    PersistentStore::WriteFile(dir / "dangling", kOld);
    EXPECT_EQ(ReadBytes(dir / "real" / "new.sav"), kOld);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling"));
    std::filesystem::create_symlink("loop-b", dir / "loop-a");
    std::filesystem::create_symlink("loop-a", dir / "loop-b");
    EXPECT_THROW(PersistentStore::WriteFile(dir / "loop-a", kNew), StoreError);
    EXPECT_EQ(Names(dir.path()),
              (std::set<std::string>{"dangling", "first", "link.sav", "loop-a", "loop-b", "real"}));
}

// The StoreError that `write` raises, if any.
template <class F> std::optional<StoreError> StoreErrorOf(F write) {
    try {
        write();
    } catch (const StoreError& e) {
        // Handing back a copy lets the caller restore limits or the data folder before it asserts
        // anything, since a failed ASSERT leaves the test at once.
        return e;
    }
    return std::nullopt;
}

TEST(PersistentStore, ALeftoverTemporaryOfTheSameNameIsSteppedOver) {
    TempDir dir;
    WriteBytes(dir / "s.sav", kOld);
    std::string last;
    {
        // The recorder lists the temporaries made while it is in scope. Its block ends before the
        // write under test, which therefore runs without it.
        StoreFaults faults;
        PersistentStore::WriteFile(dir / "s.sav", kOld);
        last = faults.made.at(0);
    }
    // A killed process with this process's id left the next names this one would take.
    const std::string stem = last.substr(0, last.rfind('-') + 1);
    // The names end in a counter. If the last one ended in -7, next is 8 and the loop plants 8, 9
    // and 10, so the write below has to get past three taken names.
    const int next = std::stoi(last.substr(last.rfind('-') + 1)) + 1;
    std::set<std::string> expected = {"s.sav"};
    for (int n = next; n < next + 3; ++n) {
        WriteBytes(stem + std::to_string(n), {9});
        expected.insert(std::filesystem::path(stem + std::to_string(n)).filename().string());
    }
    PersistentStore::WriteFile(dir / "s.sav", kNew);
    EXPECT_EQ(ReadBytes(dir / "s.sav"), kNew);
    // The planted files must still be there and the write's own temporary must be gone.
    EXPECT_EQ(Names(dir.path()), expected) << "another process's files are not touched here";
}

TEST(PersistentStore, AnErrorOfTheTemporaryFileNamesIt) {
    TempDir dir;
    WriteBytes(dir / "s.sav", kOld);
    StoreFaults faults;
    // The fault is tied to the start of the temporary's name and stands in for a full disk, which
    // makes the failure repeatable without filling one.
    faults.Fail(".s.sav.tmp-", ENOSPC);
    const auto error = StoreErrorOf([&] { PersistentStore::WriteFile(dir / "s.sav", kNew); });
    ASSERT_TRUE(error);
    const std::string message = error->what();
    EXPECT_EQ(error->error(), ENOSPC);
    // What follows this prefix in the name varies from run to run, so the rest of the message is
    // checked separately from " for " onwards.
    EXPECT_EQ(message.rfind("cannot make the temporary file " + (dir / ".s.sav.tmp-").string(), 0),
              0u)
        << message;
    EXPECT_NE(message.find(" for " + (dir / "s.sav").string() + ": No space left on device"),
              std::string::npos)
        << message;
    EXPECT_EQ(ReadBytes(dir / "s.sav"), kOld);
}

// The id of a process that has ended.
pid_t GonePid() {
    // The child leaves by _exit so that it neither flushes the parent's copied output buffers nor
    // runs its exit handlers. The parent waits for it before returning, because an ended child
    // that has not been waited for still holds its process id.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(PersistentStore, ClearsTheTemporariesOfProcessesThatAreGoneAndOfThisOne) {
    TempDir dir;
    WriteBytes(dir / "s.sav", kOld);
    // The parent process serves as the live one: it is running and it is not this process.
    const std::string gone = std::to_string(GonePid()), self = std::to_string(::getpid()),
                      live = std::to_string(::getppid());
    // Only the first two names should go, one from the ended process and one from this process.
    // The others have a live owner, an id that is no process ("x" and 0), another save's name, or
    // no leading dot.
    for (const std::string& name :
         std::vector<std::string>{".s.sav.tmp-" + gone + "-0", ".s.sav.tmp-" + self + "-12",
                                  ".s.sav.tmp-" + live + "-0", ".s.sav.tmp-x-1", ".s.sav.tmp-0-1",
                                  ".other.sav.tmp-" + gone + "-0", "s.sav.tmp-" + gone + "-0"})
        WriteBytes(dir / name, {9});
    // The name fits and its process is gone, so only its being a folder keeps it. That is why the
    // count below is 2 and not 3.
    std::filesystem::create_directory(dir / (".s.sav.tmp-" + gone + "-1"));
    EXPECT_EQ(PersistentStore::ClearStaleTemporaries(dir / "s.sav"), 2);
    EXPECT_EQ(Names(dir.path()),
              (std::set<std::string>{"s.sav", ".s.sav.tmp-" + live + "-0", ".s.sav.tmp-x-1",
                                     ".s.sav.tmp-0-1", ".other.sav.tmp-" + gone + "-0",
                                     "s.sav.tmp-" + gone + "-0", ".s.sav.tmp-" + gone + "-1"}))
        << "a live process's file, names of another form, and a folder stay";
    EXPECT_EQ(ReadBytes(dir / "s.sav"), kOld);
}

TEST(PersistentStore, AWritePastTheFileSizeLimitFailsAndLeavesTheOldFile) {
    TempDir dir;
    WriteBytes(dir / "s.sav", kOld);
    // As the chimera command does: the limit then makes write() fail instead of killing.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. Putting it back up to the unchanged hard limit needs no
    // privilege.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit low = old;
    low.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
    // 64 KiB is sixteen times the 4096 bytes allowed, so the write has to run into the limit part
    // of the way through.
    const std::vector<std::uint8_t> big(64 * 1024, 7);
    // The limit applies to every file this process writes, including a redirected test log, so it
    // is lifted before any check can print. The signal handler goes back after the limit, so no
    // write can meet the limit with the signal's default action in force.
    const auto error = StoreErrorOf([&] { PersistentStore::WriteFile(dir / "s.sav", big); });
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->error(), EFBIG);
    EXPECT_EQ(std::string(error->what()).rfind("cannot write the temporary file", 0), 0u)
        << error->what();
    EXPECT_EQ(ReadBytes(dir / "s.sav"), kOld);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"s.sav"});
}

// A tmpfs of 64 KiB over a fresh folder, for as long as it lives; needs root (or the right
// to mount), else `mounted` is false.
struct TinyDisk {
    TempDir dir;
    // Members are initialised in the order they are declared, so dir has to stay above mounted for
    // the mount to have a folder.
    bool mounted = ::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=64k") == 0;
    ~TinyDisk() {
        // This body runs before dir is destroyed, so the tmpfs is off the folder by then.
        // MNT_DETACH takes it away even if something still has a file open there.
        if (mounted)
            ::umount2(dir.path().c_str(), MNT_DETACH);
    }
    // Fills it to the last block.
    void Fill() {
        std::FILE* f = std::fopen((dir / "filler").c_str(), "wb");
        ASSERT_TRUE(f);
        const std::vector<char> block(4096, 1);
        // A short count from fwrite is the sign that no room is left, and it ends the loop.
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        std::fclose(f);
    }
};

TEST(PersistentStore, AFullDiskIsReportedAtStartAndFailsTheSave) {
    TinyDisk disk;
    if (!disk.mounted)
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    WriteBytes(disk.dir / "s.sav", kOld);
    PersistentStore::SetFolder(disk.dir.path());
    // With room left the folder must pass, so the problem reported after Fill can come only from
    // the lack of space. The second call runs only if the check fails.
    EXPECT_FALSE(PersistentStore::FolderProblem()) << *PersistentStore::FolderProblem();
    disk.Fill();
    const std::optional<std::string> problem = PersistentStore::FolderProblem();
    // The folder is reset before the first ASSERT, which could otherwise end the test with the
    // override still in place.
    PersistentStore::SetFolder({});
    ASSERT_TRUE(problem) << "an empty file needs no room; a save does";
    EXPECT_EQ(*problem,
              disk.dir.path().string() + ": cannot write into it: No space left on device");
    const auto error = StoreErrorOf([&] {
        PersistentStore::WriteFile(disk.dir / "s.sav", std::vector<std::uint8_t>(16384, 7));
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->error(), ENOSPC);
    // The old save was written before the disk filled up and must still be whole, and the list of
    // names shows that the failed temporary was removed.
    EXPECT_EQ(ReadBytes(disk.dir / "s.sav"), kOld);
    EXPECT_EQ(Names(disk.dir.path()), (std::set<std::string>{"filler", "s.sav"}));
}

} // namespace
