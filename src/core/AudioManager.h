#pragma once
// The music player (one clip at a time) and the effects player (overlapping one-shots).
#include "engine/Audio.h"

namespace engine {
class Registry;
}

class AudioManager : public engine::Component {
  public:
    // Declares the fields that scenes set.
    static void Register(engine::Registry& r);

    engine::Ref<engine::AudioSource> _musicAudioSource;
    engine::Ref<engine::AudioSource> _sfxAudioSource;

    engine::AudioSource* MusicAudioSource() const { return _musicAudioSource.get(); }
    engine::AudioSource* SfxAudioSource() const { return _sfxAudioSource.get(); }

    // Plays the clip once over whatever sounds; nothing is stopped.
    void PlaySfx(const engine::AssetRef<engine::AudioClip>& clipToPlay);
    // Sets the music clip and plays it from the start, also when it is the one playing.
    void PlayMusic(const engine::AssetRef<engine::AudioClip>& musicToPlay);
};
