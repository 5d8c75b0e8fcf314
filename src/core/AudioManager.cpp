/*
 * Plays effects and music through two audio sources that the scene assigns. Either source may be
 * unset, and calls for it then do nothing, so callers need not check.
 */
#include "core/AudioManager.h"
#include "engine/Registry.h"

void AudioManager::PlaySfx(const engine::AssetRef<engine::AudioClip>& clipToPlay) {
    if (_sfxAudioSource)
        _sfxAudioSource->PlayOneShot(clipToPlay);
}

void AudioManager::PlayMusic(const engine::AssetRef<engine::AudioClip>& musicToPlay) {
    if (!_musicAudioSource)
        return;
    // The clip is set before Play so that the new music starts. Callers that don't want a restart
    // compare MusicAudioSource()->clip first, as WorldMapManager does.
    _musicAudioSource->clip = musicToPlay;
    _musicAudioSource->Play();
}

void AudioManager::Register(engine::Registry& r) {
    r.Component<AudioManager>("AudioManager")
        .Field("_musicAudioSource", &AudioManager::_musicAudioSource)
        .Field("_sfxAudioSource", &AudioManager::_sfxAudioSource);
}
