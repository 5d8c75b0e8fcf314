#pragma once
// A WAV file's header, read without the sound library: what check-content decodes, so that
// the headless commands load no audio or window libraries. It accepts what the player
// converts (uncompressed integer or float samples, one to eight channels) and refuses the rest.
#include <filesystem>
#include <optional>
#include <string>

class WavFile {
  public:
    // What keeps `file` from playing ("not a readable WAV: ..."), or nothing.
    static std::optional<std::string> Problem(const std::filesystem::path& file);
};
