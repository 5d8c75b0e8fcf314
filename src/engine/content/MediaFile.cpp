/*
 * Turns the outcome of reading a media file into a problem to report, or nothing. A read fault is
 * worded first, and only a file read without one has its opening bytes compared with its format's
 * signature.
 */
#include "engine/content/MediaFile.h"

#include <algorithm>
#include <string_view>

namespace engine::content {

std::optional<std::string> AtFirstSight(const std::filesystem::path& p, MediaUse::Kind kind,
                                        const std::optional<FileFault>& fault,
                                        const std::vector<std::uint8_t>& bytes) {
    if (fault && fault->kind == FileFault::Kind::Missing)
        return "there is no " + p.string();
    if (fault && fault->kind == FileFault::Kind::NotAFile)
        return p.string() + " is not a regular file";
    if (fault)
        return p.string() + ": " + fault->Describe();
    const std::string_view h(reinterpret_cast<const char*>(bytes.data()),
                             std::min<std::size_t>(bytes.size(), 12));
    using namespace std::string_view_literals;
    const bool picture = kind == MediaUse::Kind::Picture;
    // The size is tested before h.substr(8), which would throw on a file shorter than 8 bytes.
    // Bytes 4 to 7 hold a length and are not compared.
    const bool fits = picture ? h.substr(0, 8) == "\x89PNG\r\n\x1a\n"sv
                              : h.size() == 12 && h.substr(0, 4) == "RIFF" && h.substr(8) == "WAVE";
    if (!fits)
        return p.string() + (picture ? " is not a PNG picture" : " is not a WAV sound clip");
    return std::nullopt;
}

} // namespace engine::content
