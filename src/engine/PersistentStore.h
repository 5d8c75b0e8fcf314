#pragma once
// The app's persistent data folder and crash-safe file writes into it. A write goes to a
// temporary file in the same folder, is flushed to disk and renamed over the old file, so
// a crash or a full disk leaves either the old file or the new one, never half of one.
// Only regular files are read or replaced: a folder, device, FIFO or socket is refused and
// left as it is, and a symbolic link is followed to the file it names.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

// A file could not be read, written or moved; the message names the path and the OS error.
class StoreError : public std::runtime_error {
  public:
    explicit StoreError(const std::string& message, int error = 0)
        : std::runtime_error(message), error_(error) {}
    // The OS error (errno) behind it; 0 when the file itself was at fault (too large).
    int error() const { return error_; }

  private:
    int error_;
};

// The path names something other than a regular file (a folder, device, FIFO or socket).
class NotAFileError : public StoreError {
  public:
    explicit NotAFileError(const std::string& message) : StoreError(message) {}
};

class PersistentStore {
  public:
    // The folder set by SetFolder, else $XDG_DATA_HOME/chimera, else
    // ~/.local/share/chimera. It need not exist yet: the first WriteFile into it makes it.
    static std::filesystem::path Folder();
    // Overrides the folder (the command line's --data-dir); an empty path restores the default.
    static void SetFolder(const std::filesystem::path& folder);
    // Why saves into Folder() would fail (it is a file, cannot be made or written into, or
    // has no room for a save), or nothing when they can be written. Makes the folder, as the
    // first save would.
    static std::optional<std::string> FolderProblem();

    // The whole file; a non-regular file is refused (NotAFileError) without waiting on it.
    static std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);

    // Replaces the file at `path` with `bytes` (making the data folder when writing into it;
    // other folders must exist). A symbolic link stays and the file it names is replaced. A
    // target that is not a regular file is refused (NotAFileError). On failure the old file
    // is untouched, no temporary file is left, and StoreError is raised.
    static void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // Renames an unreadable file to "<name>.unreadable-<UTC time>" (with "-2", "-3", ... when
    // that name is taken; an earlier moved-aside file is never overwritten) and returns the
    // new path.
    static std::filesystem::path MoveAside(const std::filesystem::path& path);

    // Deletes the temporary files that writes of `path` left beside it when their process was
    // killed (".NAME.tmp-PID-N" of a process that is gone, or of this one, which writes
    // nothing in the meantime); those of a live process are left to it. Returns how many.
    static int ClearStaleTemporaries(const std::filesystem::path& path);

    // The open(2) the store calls for every file it reads or makes; an empty function
    // restores the system's. A test sets one to meet errors the machine will not give it
    // (permission bits do not stop root).
    using OpenFunction = std::function<int(const char* path, int flags, mode_t mode)>;
    static void SetOpen(OpenFunction open);

    // Called after every change the store made durable (a file replaced or moved aside); the
    // web build copies the folder to the browser's storage then. Empty: nothing is called.
    static void SetWriteHook(std::function<void()> hook);
};

} // namespace engine
