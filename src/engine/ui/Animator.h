#pragma once
// Named triggers that play authored clips on an object and those below it. Each trigger is
// recorded, in order, so logic and tests can ask; one with a clip (see AnimationClip) plays
// it from the start. Clips that play at once add up: a looping breath and a flash on hit.
//
// A clip works from how each object stood when the clip took hold of it. When something
// else moves or recolours an object while a clip plays, the clip goes on from there; a
// held clip's last values stay until the next trigger, or until something else changes
// that object, which then keeps the change.
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/AnimationClip.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Registry;

// Which clip a trigger plays; `stopsOthers` ends every clip playing (looping ones too).
struct AnimatorClip {
    std::string trigger;
    AssetRef<AnimationClip> clip;
    bool stopsOthers = false;
};

class Animator : public Component {
  public:
    static void Register(Registry& r);

    std::vector<AnimatorClip> clips;

    void SetTrigger(const std::string& name);
    // The trigger set last; empty before the first.
    const std::string& lastTrigger() const {
        static const std::string none;
        return triggers_.empty() ? none : triggers_.back();
    }
    // Every trigger set so far, oldest first.
    const std::vector<std::string>& triggers() const { return triggers_; }
    // Whether the clip of a trigger is still playing (a held one that ended is not).
    bool IsPlaying(const std::string& trigger) const;

    void OnUpdate() override;

  private:
    enum class Slot { Position, Scale, Colour };
    // One value of one object that a clip drives: where it stood, and what was written last.
    struct Channel {
        Ref<GameObject> object;
        Ref<Component> component; // the coloured one, for a colour
        Slot slot = Slot::Position;
        Vec4 rest{0};
        Vec4 written{0};
        bool live = false; // driven now; else put back (or let go) and waiting
    };
    struct Binding {
        std::size_t track;
        std::size_t channel;
    };
    struct Playback {
        std::string trigger;
        AssetRef<AnimationClip> clip;
        float time = 0;
        bool ended = false;
        std::vector<Binding> bindings;
    };

    void Play(const std::string& trigger, const AssetRef<AnimationClip>& clip);
    void Bind(Playback& playback, std::size_t track, GameObject& target);
    std::size_t ChannelFor(GameObject& object, Component* component, Slot slot);
    void Apply();
    // Lets another's change to a held value stand: no clip drives it until bound again.
    void Release(std::size_t channel);

    std::vector<std::string> triggers_;
    // What the clips playing make of one channel in one frame.
    struct Mix {
        bool driven = false;
        bool held = true; // driven by held ends only
        Vec4 value{0};
    };

    std::vector<Playback> playing_;
    std::vector<Channel> channels_;
    std::vector<Mix> mixes_;          // Apply's, one per channel, kept for its capacity
    std::vector<std::string> warned_; // targets found missing, told once each
};

} // namespace engine
