#pragma once
// The sound card, on SDL2: mixes what the engine's audio players play. A player's Play
// replaces what that player was playing (looping when the player loops); one-shots overlap.
// A clip's sound is the WAV file beside its document (audio/hit.json sounds audio/hit.wav),
// decoded by engine::WavFile and converted to the device's format once, when first played.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
struct AudioClip;
struct PlayedSound;
} // namespace engine

namespace platform {

class AudioDevice {
  public:
    // Opens the default device (SDL_AUDIODRIVER chooses the driver); throws PlatformError.
    explicit AudioDevice(std::filesystem::path contentDir);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Plays what the engine's players start from now on, until the device closes; the engine
    // must outlive the device.
    void Attach(engine::Engine& engine);
    // Once a frame: a player that stopped, or went, falls silent; volumes follow the players.
    void Update(engine::Engine& engine);
    void SetPaused(bool paused);
    // The voices sounding now.
    std::size_t voiceCount() const;

  private:
    struct Sound {
        std::vector<float> frames; // interleaved samples in the device's format
    };
    struct Voice {
        std::shared_ptr<const Sound> sound;
        std::size_t at = 0; // next sample
        bool loop = false;
        float volume = 1;
        std::string source; // the player's object; empty for one-shots
    };

    void Play(engine::Engine& engine, const engine::PlayedSound& played,
              const engine::AudioClip& clip);
    std::shared_ptr<const Sound> Load(engine::Engine& engine, const engine::AudioClip& clip);
    static void Mix(void* self, unsigned char* stream, int bytes);

    std::filesystem::path contentDir_;
    engine::Engine* attached_ = nullptr;
    std::uint32_t device_ = 0;
    int channels_ = 2;
    int rate_ = 44100;
    std::map<std::string, std::shared_ptr<const Sound>> sounds_; // by clip document
    std::vector<Voice> voices_; // shared with the device's thread, under its lock
};

} // namespace platform
