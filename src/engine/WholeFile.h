#pragma once
// A file read whole in one call, as the content, models, media and saves are. It is opened
// without waiting (a FIFO named by mistake would wait for a writer), refused unless it is a
// regular file and refused when larger than a limit, so a stray device or huge file neither
// hangs nor exhausts memory. Reads under a folder opened once take paths relative to it, so
// the kernel walks only the short path below it.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace engine {

// Why a file was not read.
struct FileFault {
    enum class Kind { Missing, NotAFile, TooLarge, Unreadable };
    Kind kind;
    int error = 0;         // Missing, Unreadable: the OS error (errno)
    const char* what = ""; // NotAFile: what it is instead ("a FIFO")
    std::size_t limit = 0; // TooLarge: the most bytes allowed

    // "there is no such file", "it is a FIFO, not a regular file", "it is larger than 64 MiB",
    // "it cannot be read: Permission denied".
    std::string Describe() const;
};

class WholeFile {
  public:
    // A folder that later reads are relative to. When it does not open, reads take the full
    // path and meet the same fault the folder did.
    class Folder {
      public:
        explicit Folder(std::filesystem::path path);
        ~Folder();
        Folder(Folder&& other) noexcept;
        Folder& operator=(Folder&&) = delete;
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;

        const std::filesystem::path& path() const { return path_; }
        // The file at `relative` under the folder into `out` (std::string or
        // std::vector<std::uint8_t>), or why not.
        template <class Bytes>
        std::optional<FileFault> Read(const std::string& relative, std::size_t limit,
                                      Bytes& out) const;

      private:
        std::filesystem::path path_;
        int fd_;
    };

    // The file at `path` (relative to the working folder) into `out`, or why not.
    template <class Bytes>
    static std::optional<FileFault> Read(const std::filesystem::path& path, std::size_t limit,
                                         Bytes& out);
    // The same from a descriptor already open for reading, which the caller closes.
    template <class Bytes>
    static std::optional<FileFault> ReadOpen(int fd, std::size_t limit, Bytes& out);

    // What a file of mode `mode` is when it is not a regular file ("a folder"); nullptr for a
    // regular file.
    static const char* KindOf(mode_t mode);
};

} // namespace engine
