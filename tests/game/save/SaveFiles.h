/*
 * Gives a test a scratch area on disk that vanishes with the object owning it, plus byte-exact
 * file access through binary streams. Both typed writers end in WriteFile and ReadBytes goes
 * through ReadText, so no line ends are translated on either side. ContentCopy builds on TempDir
 * and the text functions.
 */
#pragma once
// Temporary folders, whole-file reads and writes, and copies of the content, for the tests
// that work on files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "chimera-save-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the string must be writable and holds
        // the real folder name only after the call succeeds.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // Removal needs the owner's rights on the folder, which a test may have taken away. Both
        // calls take an error code, so a failure does not throw out of the destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    // A file that cannot be opened reads as an empty string, with no error.
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::string s = ReadText(p);
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

inline void WriteFile(const std::filesystem::path& p, const void* data, std::size_t n) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
}

inline void WriteText(const std::filesystem::path& p, const std::string& s) {
    WriteFile(p, s.data(), s.size());
}

inline void WriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& b) {
    WriteFile(p, b.data(), b.size());
}

// A copy of the shipped content with one document changed.
struct ContentCopy {
    // Must stay declared before root, whose initialiser uses it.
    TempDir dir;
    std::filesystem::path root = dir / "content";
    ContentCopy(const std::string& file, const std::string& from, const std::string& to) {
        std::filesystem::copy(CHIMERA_CONTENT_DIR, root, std::filesystem::copy_options::recursive);
        std::string text = ReadText(root / file);
        // Only the first occurrence is replaced.
        const auto at = text.find(from);
        if (at == std::string::npos)
            throw std::runtime_error(file + " holds no " + from);
        WriteText(root / file, text.replace(at, from.size(), to));
    }
};

// Quotes a path for the shell.
inline std::string Quote(const std::filesystem::path& p) {
    // A quote inside the path closes the quoting, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'.
    std::string out = "'";
    for (char c : p.string())
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
