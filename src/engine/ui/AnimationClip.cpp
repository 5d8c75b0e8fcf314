/*
 * Works out what a track's value is at a moment, and which clips are well formed. Sample finds the
 * keys around a time, widens both to four numbers and mixes them by the fraction that ApplyEase
 * bends. Check enforces what Sample takes for granted: keys in time order, each with as many
 * numbers as Width gives for the property. Register describes the types to the registry and hands
 * it Check along with the clip's fields.
 */
#include "engine/ui/AnimationClip.h"

#include "engine/Registry.h"

#include <algorithm>

namespace engine {

// Each curve runs from 0 to 1, so neighbouring steps meet at their shared key. At t = 0.25, In
// gives 0.0625, Out 0.4375 and InOut about 0.156.
float ApplyEase(ClipEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case ClipEase::In:
        return t * t;
    case ClipEase::Out:
        return 1 - (1 - t) * (1 - t);
    case ClipEase::InOut:
        return t * t * (3 - 2 * t);
    case ClipEase::Linear:
        break;
    }
    return t;
}

std::size_t ClipTrack::Width(ClipProperty p) {
    switch (p) {
    case ClipProperty::Color:
        return 4;
    case ClipProperty::Alpha:
        return 1;
    default:
        return 3;
    }
}

namespace {

// An alpha key's one number lands in x, where Animator::Apply reads it: [0.3] becomes (0.3, 0, 0,
// 1).
Vec4 ValueOf(const ClipKey& key, ClipProperty p) {
    Vec4 v(0, 0, 0, p == ClipProperty::Alpha ? 1 : 0);
    for (std::size_t i = 0; i < key.value.size() && i < 4; ++i)
        v[int(i)] = key.value[i];
    return v;
}

} // namespace

Vec4 ClipTrack::Sample(float time) const {
    if (keys.empty())
        return ValueOf({}, property);
    if (time <= keys.front().time)
        return ValueOf(keys.front(), property);
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const ClipKey& a = keys[i - 1];
        const ClipKey& b = keys[i];
        // The step ends before its second key, so of several later keys at one time the last wins,
        // which makes a jump. With keys at 0, 1, 1 and 2, time 1 starts from the second key at 1.
        if (time >= b.time)
            continue;
        const float span = b.time - a.time;
        // With keys at 0.2 and 0.6, time 0.3 is a fraction of 0.25, which In turns into 0.0625.
        const float t = span > 0 ? ApplyEase(ease, (time - a.time) / span) : 1.0f;
        return glm::mix(ValueOf(a, property), ValueOf(b, property), t);
    }
    return ValueOf(keys.back(), property);
}

std::optional<AssetProblem> AnimationClip::Check(const AnimationClip& clip) {
    // Written as a negated range so that not-a-number, which fails every comparison, is refused
    // too.
    if (!(clip.duration > 0 && clip.duration <= 600))
        return AssetProblem{"duration", "must lie above 0 and at most 600 seconds"};
    if (clip.tracks.empty())
        return AssetProblem{"tracks", "a clip needs at least one track"};
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const ClipTrack& track = clip.tracks[i];
        const std::string at = "tracks[" + std::to_string(i) + "]";
        if (track.keys.empty())
            return AssetProblem{at + ".keys", "a track needs at least one key"};
        const std::size_t width = ClipTrack::Width(track.property);
        // Starting from 0 refuses a negative first time; equal times are allowed.
        float last = 0;
        for (std::size_t k = 0; k < track.keys.size(); ++k) {
            const ClipKey& key = track.keys[k];
            const std::string keyAt = at + ".keys[" + std::to_string(k) + "]";
            if (!(key.time >= last && key.time <= clip.duration))
                return AssetProblem{keyAt + ".time",
                                    "must lie from the previous key's time to the duration (" +
                                        std::to_string(clip.duration) + ")"};
            last = key.time;
            if (key.value.size() != width)
                return AssetProblem{keyAt + ".value", "a key of this property holds " +
                                                          std::to_string(width) + " numbers, not " +
                                                          std::to_string(key.value.size())};
        }
    }
    return std::nullopt;
}

// These strings are the spellings used in clip files, so renaming one breaks the clips that use
// it.
void AnimationClip::Register(Registry& r) {
    r.Enum<ClipProperty>("ClipProperty", {{"Position", ClipProperty::Position},
                                          {"Scale", ClipProperty::Scale},
                                          {"Color", ClipProperty::Color},
                                          {"Alpha", ClipProperty::Alpha}});
    r.Enum<ClipEase>("ClipEase", {{"Linear", ClipEase::Linear},
                                  {"In", ClipEase::In},
                                  {"Out", ClipEase::Out},
                                  {"InOut", ClipEase::InOut}});
    r.Record<ClipKey>("ClipKey").Field("time", &ClipKey::time).Field("value", &ClipKey::value);
    r.Record<ClipTrack>("ClipTrack")
        .Field("target", &ClipTrack::target)
        .Field("property", &ClipTrack::property)
        .Field("ease", &ClipTrack::ease)
        .Field("keys", &ClipTrack::keys);
    r.Asset<AnimationClip>("AnimationClip")
        .Field("duration", &AnimationClip::duration)
        .Field("loop", &AnimationClip::loop)
        .Field("hold", &AnimationClip::hold)
        .Field("tracks", &AnimationClip::tracks)
        .Check(&AnimationClip::Check);
}

} // namespace engine
