#include "engine/Tweens.h"

#include "engine/Engine.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kEpsilon = 1e-6;
}

bool Tween::IsActive() const {
    auto* d = owner_ ? owner_->Find(id_) : nullptr;
    return d && !d->dead;
}

void Tween::Kill() {
    if (auto* d = owner_ ? owner_->Find(id_) : nullptr)
        d->dead = true;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* d = owner_ ? owner_->Find(id_) : nullptr)
        d->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Append(Tween other) {
    auto* d = owner_ ? owner_->Find(id_) : nullptr;
    auto* o = other.owner_ ? other.owner_->Find(other.id_) : nullptr;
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
    if (auto* d = owner_ ? owner_->Find(id_) : nullptr) {
        Tweens::Step s;
        s.duration = std::max(0.0f, seconds);
        d->steps.push_back(std::move(s));
    }
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
    if (auto* d = owner_ ? owner_->Find(id_) : nullptr) {
        Tweens::Step s;
        s.call = std::move(callback);
        d->steps.push_back(std::move(s));
    }
    return *this;
}

Tweens::Tweens(Engine& engine) : engine_(engine) {}
Tweens::~Tweens() = default;

Tweens::Data* Tweens::Find(std::uint32_t id) const {
    // Handles are mostly used right after the tween was made: search from the back.
    for (auto it = list_.rbegin(); it != list_.rend(); ++it)
        if ((*it)->id == id)
            return it->get();
    return nullptr;
}

Tween Tweens::Sequence() {
    auto d = std::make_unique<Data>();
    d->id = nextId_++;
    d->createdFrame = engine_.clock().frameCount;
    list_.push_back(std::move(d));
    return Tween(this, list_.back()->id);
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
                call();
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
        done();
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
    std::erase_if(list_, [](const std::unique_ptr<Data>& t) { return t->dead; });
}

} // namespace engine
