/*
 * Plays sequences of timed steps that move, turn or scale objects, wait, or call back. A Tween is
 * only a handle, a slot index with a generation, which Find resolves on each use, so calls through
 * a stale one do nothing. The data sits in list_ in creation order; Advance walks it and
 * AdvanceOne takes each tween through its steps. Ending a tween just marks it dead, and the sweep
 * at the end of Advance removes it and frees its slot.
 */
#include "engine/Tweens.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <algorithm>

namespace engine {

namespace {
// Seconds of slack for rounding in summed frame times: a 1 s step at 0.9999995 s counts as done
// instead of lasting another frame.
constexpr double kEpsilon = 1e-6;
}

bool Tween::IsActive() const {
    auto* d = owner_ ? owner_->Find(*this) : nullptr;
    return d && !d->dead;
}

// Only marks the entry, which stays in the list until the sweep, so a callback may kill the very
// tween that is running it. The completion callback of a tween killed before its end is not
// called.
void Tween::Kill() {
    if (auto* d = owner_ ? owner_->Find(*this) : nullptr) {
        d->dead = true;
        owner_->anyDead_ = true;
    }
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* d = owner_ ? owner_->Find(*this) : nullptr)
        d->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Append(Tween other) {
    auto* d = owner_ ? owner_->Find(*this) : nullptr;
    // Both handles must belong to the same Tweens, and a tween cannot be appended to itself.
    auto* o = other.owner_ == owner_ && owner_ ? owner_->Find(other) : nullptr;
    if (!d || !o || d == o || o->dead)
        return *this;
    for (auto& s : o->steps)
        d->steps.push_back(std::move(s));
    // The appended tween's completion callback becomes a step after its own steps, so it runs at
    // that point of the longer sequence and not at the very end.
    if (o->onComplete) {
        Tweens::Step done;
        done.call = std::move(o->onComplete);
        d->steps.push_back(std::move(done));
    }
    o->steps.clear();
    o->onComplete = nullptr;
    o->dead = true;
    owner_->anyDead_ = true;
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    if (auto* d = owner_ ? owner_->Find(*this) : nullptr) {
        Tweens::Step s;
        // The order of the arguments matters: a NaN length gives zero here, as a negative one
        // does.
        s.duration = std::max(0.0f, seconds);
        d->steps.push_back(std::move(s));
    }
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
    if (auto* d = owner_ ? owner_->Find(*this) : nullptr) {
        Tweens::Step s;
        s.call = std::move(callback);
        d->steps.push_back(std::move(s));
    }
    return *this;
}

Tweens::Tweens(Engine& engine) : engine_(engine) {}
Tweens::~Tweens() = default;

// A slot is reused under a higher generation, so a handle of generation 4 finds nothing once its
// slot has reached 5.
Tweens::Data* Tweens::Find(const Tween& handle) const {
    if (handle.index_ >= slots_.size())
        return nullptr;
    const Slot& s = slots_[handle.index_];
    return s.generation == handle.generation_ ? s.data : nullptr;
}

Tween Tweens::Sequence() {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    auto d = std::make_unique<Data>();
    d->slot = index;
    d->createdFrame = engine_.clock().frameCount;
    d->creator = engine_.runningComponent();
    // Tells a tween that never had a creator from one whose creator is gone, since the reference
    // reads empty in both cases. AdvanceOne ends only the latter.
    d->madeByComponent = static_cast<bool>(d->creator);
    slots_[index].data = d.get();
    // New data goes to the back, where Add and the functions built on it fill in the step.
    list_.push_back(std::move(d));
    return Tween(this, index, slots_[index].generation);
}

void Tweens::Call(const Data& t, const std::function<void()>& callback, const char* what) {
    CallSite site{t.creator.get(), nullptr, what};
    // Without a creating component, the first target still alive stands in as the place of the
    // call.
    if (!site.component)
        for (const Step& s : t.steps)
            if (s.target) {
                site.object = s.target;
                break;
            }
    engine_.Contain(site, callback);
}

Tween Tweens::Add(GameObject* target, float seconds, Channel channel) {
    Tween t = Sequence();
    Step s;
    s.duration = std::max(0.0f, seconds);
    s.target = target;
    // Lets AdvanceOne tell a plain wait or callback from a step whose target was destroyed.
    s.hasTarget = true;
    s.channel = channel;
    list_.back()->steps.push_back(std::move(s));
    return t;
}

Tween Tweens::Move(GameObject* target, const Vec3& end, float seconds) {
    Tween t = Add(target, seconds, Channel::Position);
    list_.back()->steps.back().toVector = end;
    return t;
}

Tween Tweens::MoveY(GameObject* target, float endY, float seconds) {
    Tween t = Add(target, seconds, Channel::Height);
    list_.back()->steps.back().toVector.y = endY;
    return t;
}

Tween Tweens::Rotate(GameObject* target, const Quat& end, float seconds) {
    Tween t = Add(target, seconds, Channel::Rotation);
    list_.back()->steps.back().toRotation = end;
    return t;
}

Tween Tweens::Scale(GameObject* target, const Vec3& end, float seconds) {
    Tween t = Add(target, seconds, Channel::Scale);
    list_.back()->steps.back().toVector = end;
    return t;
}

// Start values are read when a step begins, not when it is made, so a chained move sets out from
// where the one before it left the object.
void Tweens::Begin(Step& s, Transform& t) {
    switch (s.channel) {
    case Channel::None:
        break;
    case Channel::Position:
    case Channel::Height:
        s.fromVector = t.position();
        break;
    case Channel::Rotation:
        s.fromRotation = t.rotation();
        break;
    case Channel::Scale:
        s.fromVector = t.localScale;
        break;
    }
}

void Tweens::Apply(Step& s, Transform& t, float k) {
    switch (s.channel) {
    case Channel::None:
        break;
    case Channel::Position:
        t.SetPosition(glm::mix(s.fromVector, s.toVector, k));
        break;
    case Channel::Height: {
        // From 2 to 6 at k = 0.25 gives 3. Only y is written, so other code can move the object in
        // x and z meanwhile.
        const float y = s.fromVector.y + (s.toVector.y - s.fromVector.y) * k;
        if (!t.parent()) {
            t.localPosition.y = y; // a root's world height is its own
            break;
        }
        Vec3 p = t.position();
        p.y = y;
        t.SetPosition(p);
        break;
    }
    case Channel::Rotation:
        // The end takes the exact target rotation, free of slerp's rounding.
        t.SetRotation(k >= 1.0f ? s.toRotation : glm::slerp(s.fromRotation, s.toRotation, k));
        break;
    case Channel::Scale:
        t.localScale = glm::mix(s.fromVector, s.toVector, k);
        break;
    }
}

void Tweens::KillAll() {
    for (auto& t : list_)
        t->dead = true;
    anyDead_ = true;
}

void Tweens::PauseAll() {
    for (auto& t : list_)
        t->paused = true;
}

void Tweens::PlayAll() {
    for (auto& t : list_)
        t->paused = false;
}

// Returns false when the tween is over or must die. Time left from one step flows into the next:
// with steps of 0.5 s and 1 s, an advance of 0.7 s ends the first and puts the second at 0.2 s.
bool Tweens::AdvanceOne(Data& t, double seconds) {
    double remaining = seconds;
    if (t.madeByComponent && !t.creator)
        return false;
    while (t.current < t.steps.size()) {
        Step& s = t.steps[t.current];
        // Looked up once: nothing below runs game code before the step's callback.
        GameObject* target = s.hasTarget ? s.target.get() : nullptr;
        if (s.hasTarget && !target)
            return false; // the target is gone: the tween dies
        if (!t.began) {
            t.began = true;
            t.elapsed = 0;
            if (target)
                Begin(s, target->transform());
        }
        t.elapsed += remaining;
        if (t.elapsed + kEpsilon >= s.duration) {
            remaining = std::max(0.0, t.elapsed - s.duration);
            if (target)
                Apply(s, target->transform(), 1.0f);
            // Moved on before the callback runs, because the callback may append steps and so
            // leave s dangling. The loop reads the size again and plays those steps too.
            ++t.current;
            t.began = false;
            if (s.call) {
                auto call = s.call; // the step list may grow while it runs
                Call(t, call, "a tween callback");
                if (t.dead)
                    return false;
            }
            continue;
        }
        if (target)
            Apply(s, target->transform(), Ease(static_cast<float>(t.elapsed / s.duration)));
        return true;
    }
    if (t.onComplete) {
        // Taken out of the data first, so a callback that sets a new OnComplete does not replace
        // the function being run.
        auto done = std::move(t.onComplete);
        t.onComplete = nullptr;
        Call(t, done, "a tween's completion callback");
    }
    return false;
}

void Tweens::Advance(float seconds) {
    const std::uint64_t frame = engine_.clock().frameCount;
    // Callbacks may make tweens: those wait for the next frame.
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Stays valid when a callback makes tweens: the list may reallocate, but it holds pointers
        // and the data itself does not move.
        Data* t = list_[i].get();
        // A tween made in frame 10 first moves in frame 11, even if it was made before this call.
        if (t->dead || t->paused || t->createdFrame >= frame)
            continue;
        if (!AdvanceOne(*t, seconds)) {
            t->dead = true;
            anyDead_ = true;
        }
    }
    if (!anyDead_)
        return; // nothing to take out of the list
    anyDead_ = false;
    std::erase_if(list_, [this](const std::unique_ptr<Data>& t) {
        if (!t->dead)
            return false;
        Slot& s = slots_[t->slot];
        s.data = nullptr;
        // Outdates the remaining handles before the slot can be handed out again.
        ++s.generation;
        freeSlots_.push_back(t->slot);
        return true;
    });
}

} // namespace engine
