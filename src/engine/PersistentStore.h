#pragma once
// The app's persistent data folder and crash-safe file writes into it. A write goes to a
// temporary file in the same folder, is flushed to disk and renamed over the old file, so
// a crash or a full disk leaves either the old file or the new one, never half of one.
// Only regular files are read or replaced: a folder, device, FIFO or socket is refused and
// left as it is, and a symbolic link is followed to the file it names.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A file could not be read, written or moved; the message names the path and the OS error.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The path names something other than a regular file (a folder, device, FIFO or socket).
class NotAFileError : public StoreError {
  public:
    using StoreError::StoreError;
};

class PersistentStore {
  public:
    // The folder set by SetFolder, else $XDG_DATA_HOME/chimera, else
    // ~/.local/share/chimera. It need not exist yet: the first WriteFile into it makes it.
    static std::filesystem::path Folder();
    // Overrides the folder (the command line's --data-dir); an empty path restores the default.
    static void SetFolder(const std::filesystem::path& folder);
    // Why saves into Folder() would fail (it is a file, or cannot be made or written into),
    // or nothing when they can be written. Makes the folder, as the first save would.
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
};

} // namespace engine
