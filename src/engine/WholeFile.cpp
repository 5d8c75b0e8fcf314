/*
 * Reads a regular file whole into a string or byte vector, up to a size limit, and returns a
 * FileFault on failure or nullopt on success. Both forms of Read go through ReadAt, which opens
 * the name, and ReadOpen, which checks and reads the descriptor. Kind and size are taken from the
 * open descriptor, so they describe the very file that is read, even if its name is given to
 * another meanwhile.
 */
#include "engine/WholeFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {

namespace {

// O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; O_NOCTTY: a terminal
// named by mistake does not become this process's.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Opens `path` under `folder` and reads it whole; on failure, tells a name that is missing
// from one that names something other than a regular file (a socket does not open at all).
template <class Bytes>
std::optional<FileFault> ReadAt(int folder, const char* path, std::size_t limit, Bytes& out) {
    const int fd = ::openat(folder, path, kReadFlags);
    if (fd < 0) {
        // Saved at once, because the fstatat below may overwrite errno.
        const int error = errno;
        // ENOTDIR means that a part of the path is not a folder, so nothing of that name can
        // exist.
        if (error == ENOENT || error == ENOTDIR)
            return FileFault{FileFault::Kind::Missing, error};
        struct stat st;
        // Follows links, as the open did. A regular file yields no kind here and falls through to
        // Unreadable with the error of the open, such as a denied permission.
        if (::fstatat(folder, path, &st, 0) == 0)
            if (const char* kind = WholeFile::KindOf(st.st_mode))
                return FileFault{FileFault::Kind::NotAFile, 0, kind};
        return FileFault{FileFault::Kind::Unreadable, error};
    }
    // Any errno is already copied into the fault, so the close that follows cannot change what is
    // reported.
    std::optional<FileFault> fault = WholeFile::ReadOpen(fd, limit, out);
    ::close(fd);
    return fault;
}

} // namespace

std::string FileFault::Describe() const {
    switch (kind) {
    case Kind::Missing:
        return "there is no such file";
    case Kind::NotAFile:
        return std::string("it is ") + what + ", not a regular file";
    case Kind::TooLarge:
        // A limit of whole MiB is told as such: 256 << 20 reads "256 MiB", while 1000 reads "1000
        // bytes".
        return "it is larger than " + (limit % (1 << 20) == 0 ? std::to_string(limit >> 20) + " MiB"
                                                              : std::to_string(limit) + " bytes");
    case Kind::Unreadable:
        break;
    }
    return std::string("it cannot be read: ") + std::strerror(error);
}

// Null means a regular file, which is how the callers test it. The names are string literals, so a
// fault can carry the pointer for as long as it likes.
const char* WholeFile::KindOf(mode_t mode) {
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a special file";
}

// Leaves the descriptor open; closing it is the caller's part. Reading starts at the descriptor's
// current position.
template <class Bytes>
std::optional<FileFault> WholeFile::ReadOpen(int fd, std::size_t limit, Bytes& out) {
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return FileFault{FileFault::Kind::Unreadable, errno};
    if (const char* kind = KindOf(st.st_mode))
        return FileFault{FileFault::Kind::NotAFile, 0, kind};
    // Tested before the resize, so a file that is too large costs no memory. One of exactly the
    // limit is accepted.
    if (std::uintmax_t(st.st_size) > limit)
        return FileFault{FileFault::Kind::TooLarge, 0, "", limit};
    // The size is fixed here: bytes added to the file later are not read.
    out.resize(std::size_t(st.st_size));
    // One call reads a regular file whole; the loop is for a signal or a file cut meanwhile.
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FileFault{FileFault::Kind::Unreadable, errno};
        // End of file before the expected size; without this the loop would never finish.
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    // A file that shrank meanwhile gives the bytes it still had, not a fault.
    out.resize(got);
    return std::nullopt;
}

template <class Bytes>
std::optional<FileFault> WholeFile::Read(const std::filesystem::path& path, std::size_t limit,
                                         Bytes& out) {
    return ReadAt(AT_FDCWD, path.c_str(), limit, out);
}

// Opens path_, as the parameter has been moved from by then; this needs path_ declared before fd_.
// A failed open is not reported here but leaves fd_ at -1.
WholeFile::Folder::Folder(std::filesystem::path path)
    : path_(std::move(path)), fd_(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

WholeFile::Folder::~Folder() {
    if (fd_ >= 0)
        ::close(fd_);
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
WholeFile::Folder::Folder(Folder&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

template <class Bytes>
std::optional<FileFault> WholeFile::Folder::Read(const std::string& relative, std::size_t limit,
                                                 Bytes& out) const {
    // Without a descriptor the full path is tried, so that the fault comes from the file's own
    // open. With one, files are still found after the folder is renamed.
    if (fd_ < 0)
        return ReadAt(AT_FDCWD, (path_ / relative).c_str(), limit, out);
    return ReadAt(fd_, relative.c_str(), limit, out);
}

// The template bodies are in this source file, so other files can link only against the types
// instantiated here; a new buffer type needs its own lines.
template std::optional<FileFault> WholeFile::ReadOpen(int, std::size_t, std::string&);
template std::optional<FileFault> WholeFile::ReadOpen(int, std::size_t, std::vector<std::uint8_t>&);
template std::optional<FileFault> WholeFile::Read(const std::filesystem::path&, std::size_t,
                                                  std::string&);
template std::optional<FileFault> WholeFile::Read(const std::filesystem::path&, std::size_t,
                                                  std::vector<std::uint8_t>&);
template std::optional<FileFault> WholeFile::Folder::Read(const std::string&, std::size_t,
                                                          std::string&) const;
template std::optional<FileFault> WholeFile::Folder::Read(const std::string&, std::size_t,
                                                          std::vector<std::uint8_t>&) const;

} // namespace engine
