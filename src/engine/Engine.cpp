#include "engine/Engine.h"

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Tweens.h"
#include "engine/Ui.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// Keeps floating-point sums of frame times from ending a wait one frame late.
constexpr double kTimeEpsilon = 1e-6;

// Calls `fn` on every element; one that throws does not keep the rest from their call, and
// the first error is raised again once all are done.
template <class List, class F> void ForEachThenRethrow(const List& list, F fn) {
    std::exception_ptr first;
    for (const auto& item : list) {
        try {
            fn(item);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}
} // namespace

Engine::Engine()
    : tweens_(std::make_unique<Tweens>(*this)), input_(std::make_unique<Input>(*this)),
      ui_(std::make_unique<Ui>(*this)), physics_(std::make_unique<Physics>(*this)),
      audio_(std::make_unique<Audio>(*this)) {}

Engine::~Engine() {
    for (auto& r : routines_)
        r.handle.destroy();
    routines_.clear();
    // Destroy children before parents so no object outlives the one that holds it.
    while (!objects_.empty()) {
        GameObject* root = nullptr;
        for (auto& o : objects_)
            if (!o->transform().parent()) {
                root = o.get();
                break;
            }
        if (!root)
            root = objects_.back().get();
        DestroyNow(root);
    }
    tweens_.reset();
}

// --- objects

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, name);
    GameObject* o = owned.get();
    o->index_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent)
        o->transform().SetParent(parent, false);
    return o;
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object)
        return;
    // Gone at once for look-ups (Find, GetComponent); the objects live to the frame's end.
    if (delay <= 0)
        MarkDestroying(object);
    doomed_.push_back({object, nullptr, clock_.time + std::max(0.0f, delay)});
}

std::vector<GameObject*> Engine::MarkDestroying(GameObject* object) {
    std::vector<GameObject*> subtree{object};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroying_ = true;
        for (auto& c : subtree[i]->components_)
            c->destroying_ = true;
        for (GameObject* child : subtree[i]->transform().children())
            subtree.push_back(child);
    }
    return subtree;
}

void Engine::Destroy(Component* component) {
    if (!component)
        return;
    component->destroying_ = true;
    doomed_.push_back({nullptr, component, clock_.time});
}

void Engine::KeepAcrossSceneLoads(GameObject* object) {
    if (!object)
        return;
    if (object->transform().parent())
        object->transform().SetParent(nullptr, true);
    object->survivesSceneLoads_ = true;
}

GameObject* Engine::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name == name && o->activeInHierarchy() && !o->destroying_)
            return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->tag == tag && o->activeInHierarchy() && !o->destroying_)
            out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent())
            out.push_back(o.get());
    return out;
}

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    if (buildDepth_ == 0)
        throw std::logic_error("EndBuild without BeginBuild");
    if (--buildDepth_ > 0)
        return;
    auto batch = std::move(toCreate_);
    toCreate_.clear();
    ForEachThenRethrow(batch, [this](const Ref<Component>& ref) {
        if (Component* c = ref.get(); c && c->gameObject().activeInHierarchy())
            Create(c);
    });
}

void Engine::AbortBuild(std::size_t firstObject) {
    if (buildDepth_ == 0)
        throw std::logic_error("AbortBuild without BeginBuild");
    --buildDepth_;
    std::vector<Ref<GameObject>> made;
    for (std::size_t i = firstObject; i < objects_.size(); ++i)
        made.push_back(objects_[i].get());
    std::erase_if(toCreate_, [&](const Ref<Component>& ref) {
        const Component* c = ref.get();
        return !c || std::any_of(made.begin(), made.end(),
                                 [c](const Ref<GameObject>& o) { return o == c->owner_; });
    });
    // Made objects in the order made: a root goes first and takes its children along.
    for (auto& o : made) {
        GameObject* obj = o.get();
        if (!obj)
            continue;
        GameObject* p = obj->transform().parent();
        if (!p || std::find(made.begin(), made.end(), Ref<GameObject>(p)) == made.end())
            DestroyNow(obj);
    }
}

void Engine::Create(Component* c) {
    if (c->created_ || c->destroying_)
        return;
    if (buildDepth_ > 0) {
        toCreate_.push_back(c);
        return;
    }
    if (!c->gameObject().activeInHierarchy())
        return; // created on first activation
    c->created_ = true;
    pendingStart_.push_back(c);
    c->OnCreate();
}

void Engine::CreateComponents(GameObject* object) {
    // A copy: OnCreate may add components.
    std::vector<Component*> list;
    for (auto& c : object->components_)
        list.push_back(c.get());
    ForEachThenRethrow(list, [this](Component* c) { Create(c); });
}

// --- routines

void Engine::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h)
        return;
    h.promise().engine = this;
    h.resume(); // runs up to its first wait, as a plain call would
    if (h.promise().error) {
        auto error = h.promise().error;
        h.destroy();
        std::rethrow_exception(error);
    }
    if (h.done()) {
        h.destroy();
        return;
    }
    routines_.push_back({owner, h});
}

void Engine::ResumeRoutines() {
    // Routines started while resuming wait for the next frame: walk a copy of the list.
    auto list = std::move(routines_);
    routines_.clear();
    std::vector<Running> keep;
    std::exception_ptr error;
    for (auto& r : list) {
        if (!r.owner) {
            r.handle.destroy();
            continue;
        }
        auto& p = r.handle.promise();
        bool ready = false;
        switch (p.kind) {
        case WaitKind::Scaled:
            ready = clock_.time + kTimeEpsilon >= p.until;
            break;
        case WaitKind::Real:
            ready = clock_.realTime + kTimeEpsilon >= p.until;
            break;
        case WaitKind::Frame:
            ready = clock_.frameCount > p.frame;
            break;
        case WaitKind::None:
            ready = true;
            break;
        }
        if (ready && !error) {
            p.kind = WaitKind::None;
            r.handle.resume();
            if (p.error && !error)
                error = p.error;
            if (r.handle.done() || p.error) {
                r.handle.destroy();
                continue;
            }
        }
        keep.push_back(r);
    }
    keep.insert(keep.end(), routines_.begin(), routines_.end());
    routines_ = std::move(keep);
    if (error)
        std::rethrow_exception(error);
}

// --- the frame

void Engine::StartPending() {
    auto list = std::move(pendingStart_);
    pendingStart_.clear();
    ForEachThenRethrow(list, [this](const Ref<Component>& ref) {
        Component* c = ref.get();
        if (!c || c->destroying_)
            return;
        if (!c->isActiveAndEnabled()) {
            pendingStart_.push_back(c); // starts when it is first shown
            return;
        }
        c->started_ = true;
        if (c->wantsUpdate_)
            updating_.push_back(c);
        c->OnStart();
    });
}

void Engine::UpdateComponents() {
    // Components started during updates wait a frame; one that throws does not keep the
    // others from their update.
    const std::size_t n = updating_.size();
    std::exception_ptr first;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updating_[i].get();
        if (!c || c->destroying_ || !c->isActiveAndEnabled())
            continue;
        try {
            c->OnUpdate();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    std::erase_if(updating_, [](const Ref<Component>& r) { return !r; });
    if (first)
        std::rethrow_exception(first);
}

void Engine::Step(double seconds) {
    clock_.Advance(seconds);
    input_->BeginFrame(); // the frame's touches and mouse, then pointer events on the UI
    ui_->DispatchPointer();
    StartPending(); // before any update, after everything of the last load exists
    UpdateComponents();
    physics_->Step(clock_.deltaTime);
    ResumeRoutines();                   // waits end on the first frame after their time has passed
    tweens_->Advance(clock_.deltaTime); // tweens made this frame first move in the next one
    FlushDestroyed(); // last but the scene load, so this frame's callers saw them alive
    LoadRequestedScene();
}

// --- destruction

void Engine::FlushDestroyed() {
    if (doomed_.empty())
        return;
    std::vector<Doomed> later;
    auto list = std::move(doomed_);
    doomed_.clear();
    std::exception_ptr first; // a throwing OnDestroy does not keep the rest alive
    for (auto& d : list) {
        if (d.due > clock_.time + kTimeEpsilon) {
            later.push_back(d);
            continue;
        }
        try {
            if (GameObject* o = d.object.get())
                DestroyNow(o);
            if (Component* c = d.component.get())
                DestroyComponentNow(c);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    // OnDestroy handlers may have asked for more destruction.
    later.insert(later.end(), doomed_.begin(), doomed_.end());
    doomed_ = std::move(later);
    if (first)
        std::rethrow_exception(first);
}

void Engine::DestroyComponentNow(Component* c) {
    c->destroying_ = true;
    if (c->created_)
        c->OnDestroy();
    auto& list = c->owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end())
        list.erase(it);
}

void Engine::DestroyNow(GameObject* object) {
    // Mark the whole subtree first, so OnDestroy handlers see it as going.
    const std::vector<GameObject*> subtree = MarkDestroying(object);
    std::vector<Component*> created;
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (c->created_)
                created.push_back(c.get());
    std::exception_ptr error;
    try {
        ForEachThenRethrow(created, [](Component* c) { c->OnDestroy(); });
    } catch (...) {
        error = std::current_exception(); // the objects still go
    }
    object->transform().SetParent(nullptr, false);
    // Children before parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        Unregister(*it);
    if (error)
        std::rethrow_exception(error);
}

void Engine::Unregister(GameObject* object) {
    object->components_.clear();
    const std::size_t i = object->index_;
    if (i != objects_.size() - 1) {
        std::swap(objects_[i], objects_.back());
        objects_[i]->index_ = i;
    }
    objects_.pop_back();
}

// --- scenes

void Engine::RegisterScene(int index, SceneBuilder builder, std::string name) {
    scenes_[index] = std::move(builder);
    sceneNames_[index] = std::move(name);
}

std::string Engine::SceneName(int index) const {
    auto it = sceneNames_.find(index);
    return it == sceneNames_.end() ? std::string() : it->second;
}

void Engine::LoadScene(int index) {
    if (!HasScene(index))
        throw std::runtime_error("no scene with build index " + std::to_string(index));
    requestedScene_ = index;
}

void Engine::LoadRequestedScene() {
    if (!requestedScene_)
        return;
    const int index = *requestedScene_;
    requestedScene_.reset();
    LoadSceneNow(index);
}

void Engine::LoadSceneNow(int index) {
    auto it = scenes_.find(index);
    if (it == scenes_.end())
        throw std::runtime_error("no scene with build index " + std::to_string(index));
    for (GameObject* root : RootObjects())
        if (!root->survivesSceneLoads_)
            DestroyNow(root);
    activeScene_ = index;
    BeginBuild();
    try {
        it->second(*this);
    } catch (...) {
        EndBuild();
        throw;
    }
    EndBuild();
}

} // namespace engine
