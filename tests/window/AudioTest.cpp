// The sound card mixes what the engine's players play: SDL's disk driver records it.
#include "window/WindowFixture.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/WavFile.h"
#include "platform/AudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

using namespace window_test;

namespace {

// Builds the clip in memory and opens no file. The path names the .json, while the device looks
// for the .wav of the same name, as the log check further down shows.
engine::AssetRef<engine::AudioClip> Clip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->path = "audio/" + name + ".json";
    return clip;
}

// Only sets the player up; nothing sounds until the test calls Play or PlayOneShot.
engine::AudioSource* Player(engine::Engine& e, const std::string& name, const std::string& clip,
                            bool loop) {
    auto* source = e.CreateObject(name)->AddComponent<engine::AudioSource>();
    source->clip = Clip(clip);
    source->loop = loop;
    return source;
}

TEST(Audio, TheDiskDriverRecordsWhatWasPlayed) {
    TempDir dir("audio-disk");
    const std::string file = (dir.path() / "out.raw").string();
    // Both variables must be set before the device is made, since SDL reads them when it opens its
    // audio driver.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        // The block ends the device's life before the recording is read. The device is declared
        // after the engine it is attached to, so it is destroyed first.
        engine::Engine e;
        platform::AudioDevice device(CHIMERA_CONTENT_DIR);
        device.Attach(e);
        Player(e, "Effects", "hit", false)->Play();
        SDL_Delay(400); // the disk driver writes at the pace of a sound card
    }
    // Puts the tests that follow in this process on a driver that neither needs a sound card nor
    // writes a file.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float s = 0;
    // The recording is bare 32-bit floats with no header. A last piece shorter than one sample
    // fails the read and ends the loop.
    while (in.read(reinterpret_cast<char*>(&s), sizeof s))
        samples.push_back(s);
    ASSERT_GT(samples.size(), 4096u);
    float peak = 0;
    for (float v : samples)
        peak = std::max(peak, std::abs(v));
    // The lower bound tells a real sound from silence and the upper one shows that the mix stays
    // within full scale.
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
}

TEST(Audio, PlayersReplaceTheirSoundOneShotsOverlapStoppedPlayersFallSilent) {
    engine::Engine e;
    platform::AudioDevice device(CHIMERA_CONTENT_DIR);
    device.Attach(e);
    device.SetPaused(true); // no sound ends on its own while the test counts
    engine::AudioSource* music = Player(e, "Music", "home", true);
    engine::AudioSource* effects = Player(e, "Effects", "button", false);
    music->Play();
    music->clip = Clip("win");
    music->Play(); // the music player's new clip replaces the old one
    EXPECT_EQ(device.voiceCount(), 1u);
    // One-shots on one player do not replace each other: one music voice and two effects make
    // three.
    effects->PlayOneShot(Clip("hit"));
    effects->PlayOneShot(Clip("block"));
    EXPECT_EQ(device.voiceCount(), 3u);
    music->Stop();
    // The voice count is checked after an Update that follows Stop; only the music's voice goes.
    device.Update(e);
    EXPECT_EQ(device.voiceCount(), 2u);
    EXPECT_EQ(device.voiceCount(), 2u); // paused, not forgotten
}

TEST(Audio, AClipWithoutASoundFileIsNamedOnceAndPlaysNothing) {
    engine::Engine e;
    platform::AudioDevice device(CHIMERA_CONTENT_DIR);
    device.Attach(e);
    engine::AudioSource* effects = Player(e, "Effects", "no-such-sound", false);
    effects->Play();
    effects->Play();
    EXPECT_EQ(device.voiceCount(), 0u);
    const auto& lines = e.log().lines();
    // The assertion comes before `back()` is used, which needs at least one line in the log.
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("no-such-sound") != std::string::npos;
                            }),
              1);
    EXPECT_NE(lines.back().find("audio/no-such-sound.wav"), std::string::npos) << lines.back();
}

TEST(Audio, EveryClipOfTheContentHasItsSound) {
    engine::Engine e;
    platform::AudioDevice device(CHIMERA_CONTENT_DIR);
    device.Attach(e);
    // Paused, short clips cannot finish and drop out before the voices are counted.
    device.SetPaused(true);
    engine::AudioSource* player = Player(e, "Effects", "hit", false);
    int clips = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(CHIMERA_CONTENT_DIR) / "audio"))
        if (entry.path().extension() == ".json") {
            // One-shots overlap, so each clip with a sound adds a voice. The player's own clip is
            // never started and does not count.
            player->PlayOneShot(Clip(entry.path().stem().string()));
            ++clips;
        }
    // Keeps the test from passing on an empty folder, where zero clips would match zero voices.
    EXPECT_GE(clips, 10);
    EXPECT_EQ(device.voiceCount(), std::size_t(clips));
    // Any line in the log fails the test and its text names the clip at fault.
    for (const std::string& line : e.log().lines())
        ADD_FAILURE() << line;
}

} // namespace

namespace {

// The shipped clips are standard IMA ADPCM: the sound library's own decoder makes the same
// samples from them as the game's.
TEST(Audio, TheShippedClipsDecodeAsTheSoundLibraryDecodesThem) {
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate"); // the padding of a last block is not sound
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(CHIMERA_CONTENT_DIR) / "audio")) {
        if (entry.path().extension() != ".wav")
            continue;
        SCOPED_TRACE(entry.path().string());
        ++clips;
        SDL_AudioSpec decoded{}; // SDL's own description of the decoded samples
        Uint8* data = nullptr;
        Uint32 length = 0;
        ASSERT_TRUE(SDL_LoadWAV(entry.path().c_str(), &decoded, &data, &length)) << SDL_GetError();
        // `length` is in bytes and a sample takes two.
        std::vector<std::int16_t> theirs(length / 2);
        std::memcpy(theirs.data(), data, theirs.size() * 2);
        // The samples are copied by now. Freeing SDL's buffer before the assertions keeps it from
        // leaking when one of them leaves the test early.
        SDL_FreeWAV(data);
        ASSERT_EQ(decoded.format, AUDIO_S16SYS);
        const std::vector<float> ours = engine::WavFile::Read(entry.path()).Samples();
        // Equal sizes are required first, because the loop uses one index for both.
        ASSERT_EQ(ours.size(), theirs.size());
        // Scaling a 16-bit value by 32768, a power of two, loses nothing in a float, so the
        // samples can be compared exactly.
        for (std::size_t i = 0; i < ours.size(); ++i)
            ASSERT_EQ(ours[i] * 32768.0f, float(theirs[i])) << "sample " << i;
    }
    EXPECT_GE(clips, 10);
}

} // namespace
