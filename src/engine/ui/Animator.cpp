/*
 * Plays clips on top of whatever position, scale and colour the objects have themselves.
 * SetTrigger starts a clip through Play, which finds the targets once and binds each track to
 * channels, one for each driven value. OnUpdate advances the clips, then Apply mixes the bound
 * tracks for each channel and writes the result combined with the channel's rest value. Apply
 * compares what it finds with what it wrote last, and so notices changes made by others. Bindings
 * and mixes name channels by index, so channels_ must not be reordered or erased from while
 * bindings exist.
 */
#include "engine/ui/Animator.h"

#include "engine/CachedCast.h"
#include "engine/Clock.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "engine/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

// Points into the component itself, so writing through it recolours the component. A new kind of
// coloured widget must be added here for clips to tint it.
Vec4* ColourOf(Component* c) {
    if (auto* image = CachedCast<Image>(c))
        return &image->color;
    if (auto* raw = CachedCast<RawImage>(c))
        return &raw->color;
    if (auto* text = CachedCast<Text>(c))
        return &text->color;
    if (auto* shape = CachedCast<MeshShape>(c))
        return &shape->colour;
    return nullptr;
}

// An empty path gives `from` itself, and empty parts are skipped, so "Hand//Cards" equals
// "Hand/Cards". The first live child of a name is taken without backtracking: a second "Hand" is
// not searched if the first lacks "Cards".
GameObject* FindBelow(GameObject& from, const std::string& path) {
    GameObject* at = &from;
    std::istringstream parts(path);
    std::string name;
    while (at && std::getline(parts, name, '/')) {
        if (name.empty())
            continue;
        GameObject* next = nullptr;
        for (GameObject* child : at->transform().children())
            if (child->name == name && !child->destroying()) {
                next = child;
                break;
            }
        at = next;
    }
    return at;
}

// Includes `o` itself and goes down the whole tree, so fading a panel fades its contents as well.
void CollectColoured(GameObject& o, std::vector<Component*>& out) {
    for (const auto& c : o.components())
        if (!c->destroying() && ColourOf(c.get()))
            out.push_back(c.get());
    for (GameObject* child : o.transform().children())
        if (!child->destroying())
            CollectColoured(*child, out);
}

} // namespace

// The name is recorded even when no clip answers to it. Only the first matching entry that has a
// clip is played.
void Animator::SetTrigger(const std::string& name) {
    triggers_.push_back(name);
    for (const AnimatorClip& entry : clips) {
        if (entry.trigger != name || !entry.clip)
            continue;
        // Channels stay live after this, so the Apply below puts back those values that the new
        // clip does not drive.
        if (entry.stopsOthers)
            playing_.clear();
        Play(name, entry.clip);
        Apply();
        return;
    }
}

bool Animator::IsPlaying(const std::string& trigger) const {
    return std::any_of(playing_.begin(), playing_.end(),
                       [&](const Playback& p) { return p.trigger == trigger && !p.ended; });
}

// Targets are looked up only here, so an object added below later is not driven until the clip is
// triggered again.
void Animator::Play(const std::string& trigger, const AssetRef<AnimationClip>& clip) {
    // A new clip lets go of the held ends of earlier ones, and restarts its own.
    std::erase_if(playing_, [&](const Playback& p) { return p.ended || p.clip == clip; });
    Playback playback{trigger, clip, 0, false, {}};
    for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
        const std::string& path = clip->tracks[i].target;
        if (GameObject* target = FindBelow(gameObject(), path)) {
            Bind(playback, i, *target);
        } else if (std::find(warned_.begin(), warned_.end(), path) == warned_.end()) {
            // The track merely stays unbound; the clip's other tracks still play.
            warned_.push_back(path);
            engine().log().Warning("Animator on '" + gameObject().name + "': clip " + clip->path +
                                   " names '" + path + "', which is not below it");
        }
    }
    playing_.push_back(std::move(playback));
}

// A colour or alpha track gets one binding for each coloured component at or below the target, so
// one track can drive many channels.
void Animator::Bind(Playback& playback, std::size_t track, GameObject& target) {
    switch (playback.clip->tracks[track].property) {
    case ClipProperty::Position:
        playback.bindings.push_back({track, ChannelFor(target, nullptr, Slot::Position)});
        return;
    case ClipProperty::Scale:
        playback.bindings.push_back({track, ChannelFor(target, nullptr, Slot::Scale)});
        return;
    case ClipProperty::Color:
    case ClipProperty::Alpha: {
        std::vector<Component*> coloured;
        CollectColoured(target, coloured);
        for (Component* c : coloured)
            playback.bindings.push_back({track, ChannelFor(c->gameObject(), c, Slot::Colour)});
        return;
    }
    }
}

// Clips driving the same value must share a channel. With one each, the second would take the
// first's animated value as its rest value, and both would write over each other.
std::size_t Animator::ChannelFor(GameObject& object, Component* component, Slot slot) {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].object.get() == &object && channels_[i].component.get() == component &&
            channels_[i].slot == slot)
            return i;
    Channel c;
    c.live = false;
    c.object = &object;
    c.component = component;
    c.slot = slot;
    channels_.push_back(c);
    return channels_.size() - 1;
}

void Animator::OnUpdate() {
    const float dt = engine().clock().deltaTime;
    for (Playback& p : playing_) {
        if (p.ended)
            continue;
        p.time += dt;
        if (p.time < p.clip->duration)
            continue;
        // Keeps the overshoot, so the loop does not drift: with a duration of 1.5, a time of 1.6
        // becomes 0.1.
        if (p.clip->loop)
            p.time = std::fmod(p.time, p.clip->duration);
        else {
            p.time = p.clip->duration;
            p.ended = true;
        }
    }
    // Applied before ended clips are dropped, so their final values are written once. One that
    // does not hold is put back by the next Apply, which finds its channels live but undriven.
    Apply();
    std::erase_if(playing_, [](const Playback& p) { return p.ended && !p.clip->hold; });
}

void Animator::Apply() {
    // At rest (nothing playing, nothing left to put back) there is nothing to write.
    if (playing_.empty() &&
        std::none_of(channels_.begin(), channels_.end(), [](const Channel& c) { return c.live; }))
        return;
    mixes_.clear();
    // Mixes start neutral, 0 for an offset and 1 for a factor.
    for (const Channel& c : channels_)
        mixes_.push_back({false, true, c.slot == Slot::Position ? Vec4(0) : Vec4(1)});
    for (const Playback& p : playing_)
        for (const Binding& b : p.bindings) {
            const ClipTrack& track = p.clip->tracks[b.track];
            const Vec4 v = track.Sample(p.time);
            Mix& m = mixes_[b.channel];
            m.driven = true;
            // One clip still running is enough to make the channel not held.
            m.held = m.held && p.ended;
            switch (track.property) {
            case ClipProperty::Position:
                m.value += Vec4(Vec3(v), 0);
                break;
            case ClipProperty::Scale:
                m.value *= Vec4(Vec3(v), 1);
                break;
            case ClipProperty::Color:
                m.value *= v;
                break;
            case ClipProperty::Alpha:
                m.value.a *= v.x;
                break;
            }
        }

    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        GameObject* object = c.object.get();
        Component* component = c.component.get();
        Vec4* colour = component ? ColourOf(component) : nullptr;
        if (!object || (c.slot == Slot::Colour && !colour)) {
            c.live = false; // gone: nothing to drive or put back
            continue;
        }
        Transform& t = object->transform();
        // The fourth number is 0 here and stays 0 in `written` for position and scale; otherwise
        // the comparison below would see a change every frame.
        const Vec4 now = c.slot == Slot::Position ? Vec4(t.localPosition, 0)
                         : c.slot == Slot::Scale  ? Vec4(t.localScale, 0)
                                                  : *colour;
        if (!c.live) {
            if (!mixes_[i].driven)
                continue;
            c.live = true;
            // Taken when a clip first takes hold, before anything is written, so this is the
            // object's own value.
            c.rest = c.written = now;
        } else if (now != c.written) {
            // If rest 10 plus offset 3 wrote 13 and something then set 20, the next write is 20
            // plus the offset.
            c.rest = now; // moved by something else: go on from where it stands
            // `held` starts true, so a channel that nothing drives any more also passes, and the
            // other's change is kept instead of being put back.
            if (mixes_[i].held) {
                Release(i);
                continue;
            }
        }
        if (!mixes_[i].driven) {
            c.live = false;
            c.written = c.rest;
        } else if (c.slot == Slot::Position) {
            c.written = c.rest + mixes_[i].value;
        } else if (c.slot == Slot::Scale) {
            c.written = c.rest * mixes_[i].value;
        } else {
            // Only the written colour is clamped; the rest value keeps its full range for later
            // frames.
            c.written = glm::clamp(c.rest * mixes_[i].value, Vec4(0), Vec4(1));
        }
        if (c.slot == Slot::Position)
            t.localPosition = Vec3(c.written);
        else if (c.slot == Slot::Scale)
            t.localScale = Vec3(c.written);
        else
            *colour = c.written;
    }
}

// Drops bindings but leaves the channel in place, so other indices stay valid. Apply calls this
// after its loop over the bindings, which erasing would disturb.
void Animator::Release(std::size_t channel) {
    channels_[channel].live = false;
    for (Playback& p : playing_)
        std::erase_if(p.bindings, [&](const Binding& b) { return b.channel == channel; });
}

void Animator::Register(Registry& r) {
    r.Record<AnimatorClip>("AnimatorClip")
        .Field("trigger", &AnimatorClip::trigger)
        .Field("clip", &AnimatorClip::clip)
        .Field("stopsOthers", &AnimatorClip::stopsOthers);
    r.Component<Animator>("Animator").Field("clips", &Animator::clips);
}

} // namespace engine
