/*
 * Keeps playback as bookkeeping: a source notes when its clip started and reports the start to the
 * shared record, and its state is later worked out from real time alone.
 */
#include "engine/Audio.h"

#include "engine/Engine.h"

#include <cmath>

namespace engine {

void Audio::Record(const std::string& source, const AudioClip& clip, bool oneShot) {
    played_.push_back(
        {source, clip.name, oneShot, engine_.clock().realTime, engine_.clock().frameCount});
    if (onPlay)
        onPlay(played_.back(), clip);
    // Trimmed after the callback, so the record briefly holds kKept + 1 sounds.
    if (played_.size() > kKept)
        played_.pop_front();
}

void AudioSource::Play() {
    if (!clip)
        return;
    playing_ = true;
    startedAt_ = engine().clock().realTime;
    engine().audio().Record(gameObject().name, *clip, false);
}

void AudioSource::Stop() {
    playing_ = false;
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot) {
    if (oneShot)
        engine().audio().Record(gameObject().name, *oneShot, true);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip)
        return false;
    // Nothing clears playing_ when a clip runs out; the elapsed time decides.
    return loop || engine().clock().realTime - startedAt_ < clip->length;
}

float AudioSource::time() const {
    if (!isPlaying())
        return 0;
    const double t = engine().clock().realTime - startedAt_;
    // Five seconds into a looping 2-second clip gives 1; the length test keeps fmod from a zero
    // divisor.
    return static_cast<float>(loop && clip->length > 0 ? std::fmod(t, clip->length) : t);
}

} // namespace engine
