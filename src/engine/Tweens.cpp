#include "engine/Tweens.h"

#include "engine/Engine.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kEpsilon = 1e-6;
}

bool Tween::IsActive() const {
    auto* d = owner_ ? owner_->Find(*this) : nullptr;
    return d && !d->dead;
}

void Tween::Kill() {
    if (auto* d = owner_ ? owner_->Find(*this) : nullptr)
        d->dead = true;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* d = owner_ ? owner_->Find(*this) : nullptr)
        d->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Append(Tween other) {
    auto* d = owner_ ? owner_->Find(*this) : nullptr;
    auto* o = other.owner_ == owner_ && owner_ ? owner_->Find(other) : nullptr;
    if (!d || !o || d == o || o->dead)
        return *this;
    for (auto& s : o->steps)
        d->steps.push_back(std::move(s));
    if (o->onComplete) {
        Tweens::Step done;
        done.call = std::move(o->onComplete);
        d->steps.push_back(std::move(done));
    }
    o->steps.clear();
    o->onComplete = nullptr;
    o->dead = true;
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    if (auto* d = owner_ ? owner_->Find(*this) : nullptr) {
        Tweens::Step s;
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
    d->madeByComponent = static_cast<bool>(d->creator);
    slots_[index].data = d.get();
    list_.push_back(std::move(d));
    return Tween(this, index, slots_[index].generation);
}

void Tweens::Call(const Data& t, const std::function<void()>& callback, const char* what) {
    CallSite site{t.creator.get(), nullptr, what};
    if (!site.component)
        for (const Step& s : t.steps)
            if (s.target) {
                site.object = s.target;
                break;
            }
    engine_.Contain(site, callback);
}

Tween Tweens::Add(GameObject* target, float seconds, std::function<void()> begin,
                  std::function<void(float)> apply) {
    Tween t = Sequence();
    Step s;
    s.duration = std::max(0.0f, seconds);
    s.target = target;
    s.hasTarget = true;
    s.begin = std::move(begin);
    s.apply = std::move(apply);
    list_.back()->steps.push_back(std::move(s));
    return t;
}

Tween Tweens::Move(GameObject* target, const Vec3& end, float seconds) {
    auto start = std::make_shared<Vec3>();
    Ref<GameObject> ref(target);
    return Add(
        target, seconds, [ref, start] { *start = ref->transform().position(); },
        [ref, start, end](float k) { ref->transform().SetPosition(glm::mix(*start, end, k)); });
}

Tween Tweens::MoveY(GameObject* target, float endY, float seconds) {
    auto start = std::make_shared<float>();
    Ref<GameObject> ref(target);
    return Add(
        target, seconds, [ref, start] { *start = ref->transform().position().y; },
        [ref, start, endY](float k) {
            Vec3 p = ref->transform().position();
            p.y = *start + (endY - *start) * k;
            ref->transform().SetPosition(p);
        });
}

Tween Tweens::Rotate(GameObject* target, const Quat& end, float seconds) {
    auto start = std::make_shared<Quat>();
    Ref<GameObject> ref(target);
    return Add(
        target, seconds, [ref, start] { *start = ref->transform().rotation(); },
        [ref, start, end](float k) {
            ref->transform().SetRotation(k >= 1.0f ? end : glm::slerp(*start, end, k));
        });
}

Tween Tweens::Scale(GameObject* target, const Vec3& end, float seconds) {
    auto start = std::make_shared<Vec3>();
    Ref<GameObject> ref(target);
    return Add(
        target, seconds, [ref, start] { *start = ref->transform().localScale; },
        [ref, start, end](float k) { ref->transform().localScale = glm::mix(*start, end, k); });
}

void Tweens::KillAll() {
    for (auto& t : list_)
        t->dead = true;
}

void Tweens::PauseAll() {
    for (auto& t : list_)
        t->paused = true;
}

void Tweens::PlayAll() {
    for (auto& t : list_)
        t->paused = false;
}

bool Tweens::AdvanceOne(Data& t, double seconds) {
    double remaining = seconds;
    if (t.madeByComponent && !t.creator)
        return false;
    while (t.current < t.steps.size()) {
        Step& s = t.steps[t.current];
        if (s.hasTarget && !s.target)
            return false; // the target is gone: the tween dies
        if (!t.began) {
            t.began = true;
            t.elapsed = 0;
            if (s.begin)
                s.begin();
        }
        t.elapsed += remaining;
        if (t.elapsed + kEpsilon >= s.duration) {
            remaining = std::max(0.0, t.elapsed - s.duration);
            if (s.apply)
                s.apply(1.0f);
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
        if (s.apply)
            s.apply(Ease(static_cast<float>(t.elapsed / s.duration)));
        return true;
    }
    if (t.onComplete) {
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
        Data* t = list_[i].get();
        if (t->dead || t->paused || t->createdFrame >= frame)
            continue;
        if (!AdvanceOne(*t, seconds))
            t->dead = true;
    }
    std::erase_if(list_, [this](const std::unique_ptr<Data>& t) {
        if (!t->dead)
            return false;
        Slot& s = slots_[t->slot];
        s.data = nullptr;
        ++s.generation;
        freeSlots_.push_back(t->slot);
        return true;
    });
}

} // namespace engine
