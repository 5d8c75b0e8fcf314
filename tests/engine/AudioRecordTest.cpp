// The record of the sounds played: what tests ask about, bounded so that a long session (an
// autoplay of thousands of rooms) does not grow without end.
#include "engine/Audio.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AudioRecord, KeepsTheLatestSoundsAndTellsTheDeviceOfEvery) {
    engine::Engine e;
    engine::AudioClip clip;
    clip.name = "hit";
    std::size_t heard = 0;
    e.audio().onPlay = [&](const engine::PlayedSound&, const engine::AudioClip&) { ++heard; };
    const std::size_t n = engine::Audio::kKept + 5;
    for (std::size_t i = 0; i < n; ++i)
        e.audio().Record("Source " + std::to_string(i), clip, true);
    EXPECT_EQ(heard, n);
    const auto& played = e.audio().played();
    ASSERT_EQ(played.size(), engine::Audio::kKept);
    EXPECT_EQ(played.front().source, "Source 5");
    EXPECT_EQ(played.back().source, "Source " + std::to_string(n - 1));
}

} // namespace
