#include "engine/PersistentStore.h"

#include "engine/WholeFile.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

std::filesystem::path& FolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

[[noreturn]] void Fail(const char* action, const std::filesystem::path& path, int error) {
    throw StoreError(
        std::string("cannot ") + action + " " + path.string() + ": " + std::strerror(error), error);
}

PersistentStore::OpenFunction& OpenOverride() {
    static PersistentStore::OpenFunction open;
    return open;
}

std::function<void()>& WriteHook() {
    static std::function<void()> hook;
    return hook;
}

int Open(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    return OpenOverride() ? OpenOverride()(path.c_str(), flags, mode)
                          : ::open(path.c_str(), flags, mode);
}

[[noreturn]] void NotAFile(const char* action, const std::filesystem::path& path,
                           const char* kind) {
    throw NotAFileError(std::string("cannot ") + action + " " + path.string() + ": it is " + kind +
                        ", not a regular file");
}

// Closes a descriptor when it goes out of scope, unless released.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path dir = path.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

// Makes a rename durable. Some file systems cannot sync a folder (EINVAL); the rename
// itself has happened by then, so this never fails the write.
void SyncFolder(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (WriteHook())
        WriteHook()();
}

std::string TempPrefix(const std::string& name) {
    return "." + name + ".tmp-";
}

// Makes a new, empty temporary file beside `name` in `dir` and sets `temp` to its path. A
// name already taken (left by a killed process that had this process's id) is skipped.
// Returns the descriptor, or -1 with errno set.
int MakeTemp(const std::filesystem::path& dir, const std::string& name,
             std::filesystem::path& temp) {
    static std::atomic<unsigned> counter{0};
    for (int tries = 0; tries < 1000; ++tries) {
        temp =
            dir / (TempPrefix(name) + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        const int fd = Open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The process id in a temporary file's name ("PID-N" after the prefix), or 0 when the rest
// of the name is not of that form.
pid_t TempOwner(const std::string& rest) {
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size() || dash > 9)
        return 0;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && !std::isdigit(static_cast<unsigned char>(rest[i])))
            return 0;
    return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

bool ProcessIsGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Why a path cannot serve as a folder, with the OS error behind it.
struct FolderFault {
    std::string what;
    int error;
};

// Makes the folder if it is missing; why it cannot be one, if so.
std::optional<FolderFault> MakeFolder(const std::filesystem::path& dir) {
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return std::nullopt;
        return FolderFault{
            std::string("it is ") +
                (WholeFile::KindOf(st.st_mode) ? WholeFile::KindOf(st.st_mode) : "a file") +
                ", not a folder",
            ENOTDIR};
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return FolderFault{"cannot make it: " + ec.message(), ec.value()};
    return std::nullopt;
}

// The file that writing `path` replaces: the end of its chain of symbolic links (which
// need not exist yet), relative links read from the folder that holds them.
std::filesystem::path FollowLinks(const std::filesystem::path& path) {
    std::filesystem::path at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(at.c_str(), &st) != 0) {
            if (errno == ENOENT)
                return at;
            Fail("write", path, errno);
        }
        if (!S_ISLNK(st.st_mode))
            return at;
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec)
            Fail("write", path, ec.value());
        at = next.is_absolute() ? next : FolderOf(at) / next;
    }
    Fail("write", path, ELOOP);
}

// Writes everything; false with errno set when the file system refuses (a full disk, a
// file-size limit: SIGXFSZ is ignored by the program, so write() returns EFBIG).
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::filesystem::path PersistentStore::Folder() {
    if (!FolderOverride().empty())
        return FolderOverride();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "chimera";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "chimera";
    return std::filesystem::current_path() / "chimera-data";
}

void PersistentStore::SetFolder(const std::filesystem::path& folder) {
    // "dir/" and "dir" name one folder; the trailing slash would defeat comparisons with it.
    FolderOverride() = folder.has_filename() ? folder : folder.parent_path();
}

std::vector<std::uint8_t> PersistentStore::ReadFile(const std::filesystem::path& path) {
    // Far beyond any save; refusing it keeps a stray huge file from exhausting memory.
    constexpr std::size_t kMaxSize = std::size_t(256) << 20;
    // Looked at before opening: opening a FIFO would wait for a writer, a device may act.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        Fail("read", path, errno);
    if (const char* kind = WholeFile::KindOf(st.st_mode))
        NotAFile("read", path, kind);
    // Non-blocking, should the name have been replaced by a FIFO since.
    Fd fd(Open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        Fail("read", path, errno);
    std::vector<std::uint8_t> bytes;
    if (std::optional<FileFault> fault = WholeFile::ReadOpen(fd.get(), kMaxSize, bytes)) {
        if (fault->kind == FileFault::Kind::NotAFile)
            NotAFile("read", path, fault->what);
        if (fault->kind == FileFault::Kind::TooLarge)
            throw StoreError("cannot read " + path.string() + ": larger than 256 MiB");
        Fail("read", path, fault->error);
    }
    return bytes;
}

void PersistentStore::WriteFile(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes) {
    if (FolderOf(path) == Folder()) {
        // The data folder is made on the first save; any other folder must exist.
        if (std::optional<FolderFault> fault = MakeFolder(Folder()))
            throw StoreError("cannot write " + path.string() + ": its folder " + Folder().string() +
                                 ": " + fault->what,
                             fault->error);
    }
    const std::filesystem::path target = FollowLinks(path);
    const std::filesystem::path dir = FolderOf(target);
    struct stat old;
    const bool replacing = ::lstat(target.c_str(), &old) == 0;
    if (!replacing && errno != ENOENT)
        Fail("write", path, errno);
    if (replacing)
        if (const char* kind = WholeFile::KindOf(old.st_mode))
            NotAFile("write", path, kind);
    std::filesystem::path temp;
    Fd fd(MakeTemp(dir, target.filename().string(), temp));
    if (fd.get() < 0) {
        const int error = errno;
        throw StoreError("cannot make the temporary file " + temp.string() + " for " +
                             path.string() + ": " + std::strerror(error),
                         error);
    }
    try {
        auto failTemp = [&](int error) {
            throw StoreError("cannot write the temporary file " + temp.string() + " for " +
                                 path.string() + ": " + std::strerror(error),
                             error);
        };
        if (replacing)
            ::fchmod(fd.get(), old.st_mode & 07777); // keep the old file's permissions
        if (!WriteAll(fd.get(), bytes.data(), bytes.size()) || ::fsync(fd.get()) != 0)
            failTemp(errno);
        if (::close(fd.release()) != 0)
            failTemp(errno);
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            const int error = errno;
            throw StoreError("cannot rename " + temp.string() + " to " + path.string() + ": " +
                                 std::strerror(error),
                             error);
        }
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    SyncFolder(dir);
}

std::optional<std::string> PersistentStore::FolderProblem() {
    const std::filesystem::path dir = Folder();
    if (std::optional<FolderFault> fault = MakeFolder(dir))
        return dir.string() + ": " + fault->what;
    // Permission bits do not tell: root passes them, a read-only mount refuses everyone. An
    // empty file needs no room, so a few blocks are written and synced, as a save would be.
    ClearStaleTemporaries(dir / "write-check");
    std::filesystem::path probe;
    // A file with no name leaves nothing behind should the program be killed meanwhile.
    int fd = Open(dir, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        fd = MakeTemp(dir, "write-check", probe);
    if (fd < 0)
        return dir.string() + ": cannot write into it: " + std::strerror(errno);
    const std::vector<std::uint8_t> blocks(8192);
    int error = 0;
    if (!WriteAll(fd, blocks.data(), blocks.size()) || ::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    if (!probe.empty())
        ::unlink(probe.c_str());
    if (error)
        return dir.string() + ": cannot write into it: " + std::strerror(error);
    return std::nullopt;
}

int PersistentStore::ClearStaleTemporaries(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    try {
        target = FollowLinks(path);
    } catch (const StoreError&) {
        // A link that cannot be followed: its temporaries would sit beside the link.
    }
    const std::string prefix = TempPrefix(target.filename().string());
    std::error_code ec;
    std::filesystem::directory_iterator it(FolderOf(target), ec);
    int cleared = 0;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0)
            continue;
        const pid_t owner = TempOwner(name.substr(prefix.size()));
        if (owner <= 0 || (owner != ::getpid() && !ProcessIsGone(owner)))
            continue;
        struct stat st;
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::unlink(it->path().c_str()) == 0)
            ++cleared;
    }
    return cleared;
}

void PersistentStore::SetOpen(OpenFunction open) {
    OpenOverride() = std::move(open);
}

void PersistentStore::SetWriteHook(std::function<void()> hook) {
    WriteHook() = std::move(hook);
}

std::filesystem::path PersistentStore::MoveAside(const std::filesystem::path& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path.string() + ".unreadable-" + stamp;
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
        // A hard link never replaces an existing name; fall back to a checked rename where
        // the file system has no hard links.
        if (::link(path.c_str(), target.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0)
                Fail("move aside", path, errno);
            SyncFolder(FolderOf(path));
            return target;
        }
        if (errno == EEXIST)
            continue;
        if (errno == ENOENT)
            Fail("move aside", path, errno);
        std::error_code ec;
        if (std::filesystem::exists(target, ec))
            continue;
        if (::rename(path.c_str(), target.c_str()) != 0)
            Fail("move aside", path, errno);
        SyncFolder(FolderOf(path));
        return target;
    }
    throw StoreError("cannot move aside " + path.string() + ": too many moved-aside copies");
}

} // namespace engine
