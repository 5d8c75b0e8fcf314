#pragma once
// Audio clips, players, and the record of what played, the latest sounds only, so that a long
// session does not grow without end. The headless backend plays nothing; a platform backend
// listens through `onPlay`.
#include "engine/Asset.h"
#include "engine/Component.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace engine {

class Engine;

struct AudioClip : Asset {
    float length = 1; // seconds
};

// One sound that started: what a test can ask about.
struct PlayedSound {
    std::string source; // name of the player's scene object
    std::string clip;
    bool oneShot = false;
    double realTime = 0;
    std::uint64_t frame = 0;
};

class Audio {
  public:
    static constexpr std::size_t kKept = 1000; // sounds kept in the record

    explicit Audio(Engine& engine) : engine_(engine) {}
    // The latest sounds, oldest first.
    const std::deque<PlayedSound>& played() const { return played_; }
    void Clear() { played_.clear(); }
    void Record(const std::string& source, const AudioClip& clip, bool oneShot);
    std::function<void(const PlayedSound&, const AudioClip&)> onPlay;

  private:
    Engine& engine_;
    std::deque<PlayedSound> played_;
};

// Plays one clip at a time (Play), or overlapping one-shots (PlayOneShot).
class AudioSource : public Component {
  public:
    AssetRef<AudioClip> clip;
    bool loop = false;
    float volume = 1;

    // Starts `clip` from its beginning, also when it is already playing.
    void Play();
    void Stop();
    // Plays `oneShot` once over whatever is playing; nothing is stopped.
    void PlayOneShot(const AssetRef<AudioClip>& oneShot);
    bool isPlaying() const;
    // Seconds into the clip started by Play.
    float time() const;

  private:
    double startedAt_ = 0;
    bool playing_ = false;
};

} // namespace engine
