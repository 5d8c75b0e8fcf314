#include "engine/content/MediaFile.h"

#include <fstream>
#include <string_view>

namespace engine::content {

namespace fs = std::filesystem;

std::optional<std::string> AtFirstSight(const fs::path& p, MediaUse::Kind kind) {
    std::error_code ec;
    const fs::file_status status = fs::status(p, ec);
    if (!fs::exists(status))
        return "there is no " + p.string();
    if (!fs::is_regular_file(status))
        return p.string() + " is not a regular file";
    std::ifstream in(p, std::ios::binary);
    char head[12] = {};
    in.read(head, sizeof head);
    const std::string_view h(head, static_cast<std::size_t>(in.gcount()));
    using namespace std::string_view_literals;
    const bool picture = kind == MediaUse::Kind::Picture;
    const bool fits = picture ? h.substr(0, 8) == "\x89PNG\r\n\x1a\n"sv
                              : h.size() == 12 && h.substr(0, 4) == "RIFF" && h.substr(8) == "WAVE";
    if (!fits)
        return p.string() + (picture ? " is not a PNG picture" : " is not a WAV sound clip");
    return std::nullopt;
}

} // namespace engine::content
