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
Engine* current = nullptr;
// Keeps floating-point sums of frame times from ending a wait one frame late.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

Engine::Engine()
    : tweens_(std::make_unique<Tweens>(*this)), input_(std::make_unique<Input>(*this)),
      ui_(std::make_unique<Ui>(*this)), physics_(std::make_unique<Physics>(*this)),
      audio_(std::make_unique<Audio>(*this)) {
    current = this;
}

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
    if (current == this)
        current = nullptr;
}

Engine& Engine::Current() {
    if (!current)
        throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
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
    doomed_.push_back({object, nullptr, clock_.time + std::max(0.0f, delay)});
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
    for (auto& ref : batch)
        if (Component* c = ref.get(); c && c->gameObject().activeInHierarchy())
            Create(c);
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
    for (Component* c : list)
        Create(c);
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
    for (auto& ref : list) {
        Component* c = ref.get();
        if (!c || c->destroying_)
            continue;
        if (!c->isActiveAndEnabled()) {
            pendingStart_.push_back(c); // starts when it is first shown
            continue;
        }
        c->started_ = true;
        if (c->wantsUpdate_)
            updating_.push_back(c);
        c->OnStart();
    }
}

void Engine::UpdateComponents() {
    const std::size_t n = updating_.size(); // components started during updates wait a frame
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updating_[i].get();
        if (c && !c->destroying_ && c->isActiveAndEnabled())
            c->OnUpdate();
    }
    std::erase_if(updating_, [](const Ref<Component>& r) { return !r; });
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
    for (auto& d : list) {
        if (d.due > clock_.time + kTimeEpsilon) {
            later.push_back(d);
            continue;
        }
        if (GameObject* o = d.object.get())
            DestroyNow(o);
        if (Component* c = d.component.get())
            DestroyComponentNow(c);
    }
    // OnDestroy handlers may have asked for more destruction.
    later.insert(later.end(), doomed_.begin(), doomed_.end());
    doomed_ = std::move(later);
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
    std::vector<GameObject*> subtree{object};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroying_ = true;
        for (GameObject* child : subtree[i]->transform().children())
            subtree.push_back(child);
    }
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            c->destroying_ = true;
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (c->created_)
                c->OnDestroy();
    object->transform().SetParent(nullptr, false);
    // Children before parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        Unregister(*it);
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

void Engine::RegisterScene(int index, SceneBuilder builder) {
    scenes_[index] = std::move(builder);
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
    ++sceneLoads_;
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
