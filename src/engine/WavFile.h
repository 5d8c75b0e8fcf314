#pragma once
// A sound clip's WAV file, read and decoded without the sound library, so that check-content
// and the player agree on what plays and the headless commands load no audio libraries.
// Integer or float samples (8 to 32 bits) and IMA ADPCM (format 0x11, four bits a sample, as
// tools/make_sounds.py writes the shipped clips), one to eight channels.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// What keeps a file from playing; the message reads "not a readable WAV: ...".
struct WavError : std::runtime_error {
    explicit WavError(const std::string& why) : std::runtime_error("not a readable WAV: " + why) {}
};

class WavFile {
  public:
    // Checks the header and every block of the sound data; throws WavError.
    explicit WavFile(std::vector<std::uint8_t> bytes);
    static WavFile Read(const std::filesystem::path& file);
    // Far beyond any clip of the game.
    static constexpr std::size_t kLargestFile = std::size_t(256) << 20;
    // What keeps `file` from playing, or nothing.
    static std::optional<std::string> Problem(const std::filesystem::path& file);
    // The same for a file's bytes.
    static std::optional<std::string> Problem(std::vector<std::uint8_t> bytes);

    int channels() const { return channels_; }
    int rate() const { return int(rate_); }
    std::size_t frames() const { return frames_; }
    // Every sample in -1..1, channels interleaved.
    std::vector<float> Samples() const;

  private:
    void ReadFormat(std::size_t at, std::uint32_t size);
    void CheckData();

    std::vector<std::uint8_t> b_;
    std::uint16_t tag_ = 0;
    int channels_ = 0;
    std::uint32_t rate_ = 0, align_ = 0, bits_ = 0;
    std::uint32_t blockFrames_ = 0;               // ADPCM: frames in each whole block
    std::optional<std::uint32_t> declaredFrames_; // ADPCM: the 'fact' chunk's count
    std::size_t data_ = 0, dataSize_ = 0;
    std::size_t frames_ = 0;
};

} // namespace engine
