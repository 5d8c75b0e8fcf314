/*
 * Turns the engine's play events into voices that SDL's audio thread mixes. Attach hooks the
 * engine's onPlay, which leads to Play; Play gets the converted samples from Load and adds a
 * voice, Update keeps voices in step with their players, and Mix consumes them. The voice list is
 * shared between threads under the device lock, whereas the sound cache is used only on the
 * calling side and needs none.
 */
#include "platform/AudioDevice.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/WavFile.h"
#include "platform/PlatformError.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace platform {

namespace {

// Holds the device's lock for a scope, so the mixing thread sees whole changes.
class Locked {
  public:
    // SDL does not run the callback while this lock is held, so keep the scope short or the output
    // can stall.
    explicit Locked(SDL_AudioDeviceID d) : d_(d) { SDL_LockAudioDevice(d_); }
    ~Locked() { SDL_UnlockAudioDevice(d_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

  private:
    SDL_AudioDeviceID d_;
};

engine::AudioSource* PlayerOf(engine::Engine& e, const std::string& name) {
    engine::GameObject* o = e.Find(name);
    return o ? o->GetComponent<engine::AudioSource>() : nullptr;
}

} // namespace

AudioDevice::AudioDevice(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw PlatformError(std::string("no sound: ") + SDL_GetError());
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Mix;
    want.userdata = this;
    SDL_AudioSpec got{};
    // Rate and channel count may differ from the request, but the sample format may not, which is
    // what lets Mix treat the stream as floats.
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &got,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        // Copied before the subsystem shuts down, as later SDL calls may replace the error text.
        const std::string reason = std::string("no sound: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw PlatformError(reason);
    }
    channels_ = got.channels;
    rate_ = got.freq;
    // SDL opens devices paused, so Mix cannot run before the fields above are set.
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    // The hook captures this, so it must be gone before the device is. Closing the device then
    // stops Mix before voices_ is destroyed.
    if (attached_)
        attached_->audio().onPlay = nullptr;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Attach(engine::Engine& e) {
    attached_ = &e;
    e.audio().onPlay = [this, &e](const engine::PlayedSound& played,
                                  const engine::AudioClip& clip) { Play(e, played, clip); };
}

std::shared_ptr<const AudioDevice::Sound> AudioDevice::Load(engine::Engine& e,
                                                            const engine::AudioClip& clip) {
    // A clip without a path is looked up by name: hit becomes audio/hit.wav under the content
    // directory.
    const std::string key = clip.path.empty() ? clip.name : clip.path;
    if (auto it = sounds_.find(key); it != sounds_.end())
        return it->second;
    std::filesystem::path file = contentDir_ / (clip.path.empty() ? "audio/" + clip.name : key);
    file.replace_extension(".wav");
    std::shared_ptr<Sound> sound;
    // A missing or broken file plays as silence, said once.
    try {
        const engine::WavFile wav = engine::WavFile::Read(file);
        const std::vector<float> samples = wav.Samples();
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, Uint8(wav.channels()), wav.rate(), AUDIO_F32SYS,
                              Uint8(channels_), rate_) < 0)
            throw std::runtime_error(SDL_GetError());
        const std::size_t bytes = samples.size() * sizeof(float);
        // SDL converts in place and counts bytes in an int, so the buffer is sized for the largest
        // intermediate result, len_mult times the input, and that product must fit.
        if (bytes > std::size_t(INT_MAX) / std::size_t(std::max(1, cvt.len_mult)))
            throw std::runtime_error("too long to convert in one piece");
        sound = std::make_shared<Sound>();
        if (bytes > 0) { // an empty clip plays as nothing
            std::vector<Uint8> buffer(bytes * std::size_t(std::max(1, cvt.len_mult)));
            std::memcpy(buffer.data(), samples.data(), bytes);
            cvt.buf = buffer.data();
            cvt.len = int(bytes);
            if (SDL_ConvertAudio(&cvt) != 0)
                throw std::runtime_error(SDL_GetError());
            // len_cvt is the length after conversion, which can be smaller than the buffer.
            sound->frames.resize(std::size_t(cvt.len_cvt) / sizeof(float));
            std::memcpy(sound->frames.data(), buffer.data(), sound->frames.size() * sizeof(float));
        }
    } catch (const std::exception& error) {
        sound = nullptr;
        e.log().Log("audio: clip '" + clip.name + "': cannot read " + file.string() + ": " +
                    error.what());
    }
    // Failures are cached as null too, so replaying a bad clip neither reads the file nor logs
    // again.
    sounds_[key] = sound;
    return sound;
}

void AudioDevice::Play(engine::Engine& e, const engine::PlayedSound& played,
                       const engine::AudioClip& clip) {
    // Loading happens before the lock is taken, because file reading and conversion would hold up
    // the mixing thread.
    std::shared_ptr<const Sound> sound = Load(e, clip);
    engine::AudioSource* player = PlayerOf(e, played.source);
    Voice v;
    v.sound = sound;
    v.volume = player ? player->volume : 1;
    v.loop = !played.oneShot && player && player->loop;
    if (!played.oneShot)
        v.source = played.source;
    Locked lock(device_);
    // The player's old voice goes even when the new clip has no sound, so a failed load leaves
    // that player silent.
    if (!played.oneShot)
        std::erase_if(voices_, [&](const Voice& o) { return o.source == played.source; });
    if (sound && !sound->frames.empty())
        voices_.push_back(std::move(v));
}

void AudioDevice::Update(engine::Engine& e) {
    Locked lock(device_);
    std::erase_if(voices_, [&](Voice& v) {
        // One-shots have no source and are left to play out with the volume they started with.
        if (v.source.empty())
            return false;
        engine::AudioSource* player = PlayerOf(e, v.source);
        if (!player || !player->isPlaying())
            return true;
        v.volume = player->volume;
        return false;
    });
}

void AudioDevice::SetPaused(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

std::size_t AudioDevice::voiceCount() const {
    Locked lock(device_);
    return voices_.size();
}

// SDL calls this on its audio thread with the device lock already held, so voices_ is used
// directly.
void AudioDevice::Mix(void* self, unsigned char* stream, int bytes) {
    auto& d = *static_cast<AudioDevice*>(self);
    float* out = reinterpret_cast<float*>(stream);
    const std::size_t n = std::size_t(bytes) / sizeof(float);
    std::fill(out, out + n, 0.0f);
    for (Voice& v : d.voices_) {
        const std::vector<float>& f = v.sound->frames;
        for (std::size_t i = 0; i < n && v.at < f.size(); ++i) {
            out[i] += f[v.at++] * v.volume;
            // Wrapping inside the loop lets a short sound fill the buffer: 4 samples into 10 slots
            // play twice, then two more, leaving at on 2.
            if (v.at == f.size() && v.loop)
                v.at = 0;
        }
    }
    // Looping voices were wrapped to 0 and stay; those that reached their end are dropped.
    std::erase_if(d.voices_, [](const Voice& v) { return v.at >= v.sound->frames.size(); });
    // Clamped after summing, since voices of 0.8 and 0.5 add up to 1.3.
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace platform
