#include "engine/Engine.h"

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/LoadGuard.h"
#include "engine/ModelList.h"
#include "engine/ParticleList.h"
#include "engine/Physics.h"
#include "engine/ShapeList.h"
#include "engine/Tweens.h"
#include "engine/Ui.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <stdexcept>

namespace engine {

namespace {
// Keeps floating-point sums of frame times from ending a wait one frame late.
constexpr double kTimeEpsilon = 1e-6;

// A type's name as written in the code, without an anonymous namespace.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const std::string anonymous = "(anonymous namespace)::";
    for (auto at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous))
        name.erase(at, anonymous.size());
    return name;
}
} // namespace

Engine::Engine()
    : tweens_(std::make_unique<Tweens>(*this)), input_(std::make_unique<Input>(*this)),
      ui_(std::make_unique<Ui>(*this)), physics_(std::make_unique<Physics>(*this)),
      audio_(std::make_unique<Audio>(*this)), shapes_(std::make_unique<ShapeList>()),
      models_(std::make_unique<ModelList>()) {
    particles_ = std::make_unique<ParticleList>();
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
}

// --- objects

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, name);
    GameObject* o = owned.get();
    o->index_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (openGuards_ > 0)
        made_.push_back(o);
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

std::vector<GameObject*> Engine::Subtree(GameObject* object) {
    std::vector<GameObject*> subtree{object};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (GameObject* child : subtree[i]->transform().children())
            subtree.push_back(child);
    return subtree;
}

std::vector<GameObject*> Engine::MarkDestroying(GameObject* object) {
    std::vector<GameObject*> subtree = Subtree(object);
    for (GameObject* o : subtree) {
        o->destroying_ = true;
        for (auto& c : o->components_)
            c->destroying_ = true;
        o->ComponentsChanged();
    }
    return subtree;
}

void Engine::Destroy(Component* component) {
    if (!component)
        return;
    component->destroying_ = true;
    component->owner_->ComponentsChanged();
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
        if (o && o->name == name && o->activeInHierarchy() && !o->destroying_)
            return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && o->tag == tag && o->activeInHierarchy() && !o->destroying_)
            out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->transform().parent())
            out.push_back(o.get());
    return out;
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
    if (!Contain({c, nullptr, "OnCreate"}, [c] { c->OnCreate(); }))
        c->faulted_ = true;
}

void Engine::CreateForLoad(Component* c) {
    if (c->created_ || c->destroying_)
        return;
    c->created_ = true;
    pendingStart_.push_back(c);
    Ref<Component> outer = running_;
    running_ = c;
    try {
        c->OnCreate();
    } catch (...) {
        c->faulted_ = true;
        running_ = outer;
        throw;
    }
    running_ = outer;
}

void Engine::CreateComponents(GameObject* object) {
    // A copy: OnCreate may add components.
    std::vector<Component*> list;
    for (auto& c : object->components_)
        list.push_back(c.get());
    for (Component* c : list)
        Create(c);
}

// --- faults

std::string Engine::DescribeFault(const CallSite& site, std::exception_ptr error) {
    std::string what = "an exception that is not a std::exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const std::string callback(site.callback);
    if (site.component)
        return TypeName(typeid(*site.component)) + " on '" + site.component->gameObject().name +
               "' threw from " + callback + ": " + what;
    if (const GameObject* object = site.object.get())
        return callback + " on '" + object->name + "' threw: " + what;
    if (!callback.empty())
        return callback + " failed: " + what;
    return what;
}

void Engine::ReportFault(const CallSite& site, bool componentGone, std::exception_ptr error) {
    if (componentGone) {
        const std::string callback =
            "a component destroyed by its own " + std::string(site.callback);
        log_.Error("Engine: " + DescribeFault({nullptr, nullptr, callback}, error));
        return;
    }
    log_.Error("Engine: " + DescribeFault(site, error));
}

// --- routines

void Engine::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h)
        return;
    h.promise().engine = this;
    // Runs up to its first wait, as a plain call would; a throw ends the routine alone.
    if (!Resume(owner, h) || h.done()) {
        h.destroy();
        return;
    }
    routines_.push_back({owner, h});
}

bool Engine::Resume(Component* owner, Routine::Handle h) {
    // mutable: the web's coroutine_handle::resume is not const.
    return Contain({owner, nullptr, "a timed routine"}, [h]() mutable {
        h.resume();
        if (h.promise().error)
            std::rethrow_exception(h.promise().error);
    });
}

void Engine::ResumeRoutines() {
    // Routines started while resuming wait for the next frame: walk a copy of the list.
    auto list = std::move(routines_);
    routines_.clear();
    std::vector<Running> keep;
    for (auto& r : list) {
        Component* owner = r.owner.get();
        if (!owner) {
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
        if (ready) {
            p.kind = WaitKind::None;
            if (!Resume(owner, r.handle) || r.handle.done()) {
                r.handle.destroy();
                continue;
            }
        }
        keep.push_back(r);
    }
    keep.insert(keep.end(), routines_.begin(), routines_.end());
    routines_ = std::move(keep);
}

// --- the frame

void Engine::StartPending() {
    auto list = std::move(pendingStart_);
    pendingStart_.clear();
    for (const Ref<Component>& ref : list) {
        Component* c = ref.get();
        if (!c || c->destroying_ || c->faulted_)
            continue;
        if (!c->isActiveAndEnabled()) {
            pendingStart_.push_back(c); // starts when it is first shown
            continue;
        }
        c->started_ = true;
        if (c->wantsUpdate_)
            updating_.push_back(c);
        Contain({c, nullptr, "OnStart"}, [c] { c->OnStart(); });
    }
}

void Engine::UpdateComponents() {
    // Components started during updates wait a frame.
    const std::size_t n = updating_.size();
    bool gone = false; // one destroyed later in the frame is taken out in the next
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updating_[i].get();
        if (!c) {
            gone = true;
            continue;
        }
        if (c->destroying_ || !c->isActiveAndEnabled())
            continue;
        Contain({c, nullptr, "OnUpdate"}, [c] { c->OnUpdate(); });
    }
    if (gone)
        std::erase_if(updating_, [](const Ref<Component>& r) { return !r; });
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_)
        return;
    applicationPaused_ = paused;
    clock_.paused = paused;
    // A handler may make or destroy objects: walk handles taken before any runs.
    std::vector<Ref<Component>> told;
    for (const auto& object : objects_) {
        if (!object)
            continue;
        for (const auto& c : object->components())
            if (c->started_ && !c->faulted_)
                told.push_back(c.get());
    }
    for (const Ref<Component>& ref : told)
        if (Component* c = ref.get(); c && !c->destroying_)
            Contain({c, nullptr, "OnApplicationPause"},
                    [c, paused] { c->OnApplicationPause(paused); });
}

void Engine::Step(double seconds) {
    if (frameGate)
        frameGate(std::nullopt);
    clock_.Advance(seconds);
    input_->BeginFrame(); // the frame's touches and mouse, then pointer events on the UI
    ui_->DispatchPointer();
    StartPending(); // before any update, after everything of the last load exists
    UpdateComponents();
    // A body or collider with impossible settings stops the physics of this frame alone.
    Contain({nullptr, nullptr, "the physics step"}, [this] { physics_->Step(clock_.deltaTime); });
    ResumeRoutines();                   // waits end on the first frame after their time has passed
    tweens_->Advance(clock_.deltaTime); // tweens made this frame first move in the next one
    FlushDestroyed(); // last but the scene load, so this frame's callers saw them alive
    if (frameGate && requestedScene_)
        frameGate(requestedScene_);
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
    if (c->created_ && !c->faulted_)
        Contain({c, nullptr, "OnDestroy"}, [c] { c->OnDestroy(); });
    GameObject* owner = c->owner_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end())
        list.erase(it); // c is gone from here on
    owner->ComponentsChanged();
}

void Engine::DestroyNow(GameObject* object) {
    // Mark the whole subtree first, so OnDestroy handlers see it as going.
    const std::vector<GameObject*> subtree = MarkDestroying(object);
    std::vector<Ref<Component>> created;
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (c->created_ && !c->faulted_)
                created.push_back(c.get());
    for (const Ref<Component>& ref : created)
        if (Component* c = ref.get())
            Contain({c, nullptr, "OnDestroy"}, [c] { c->OnDestroy(); });
    object->transform().SetParent(nullptr, false);
    // Children before parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        Unregister(*it);
    CloseGaps();
}

void Engine::Unregister(GameObject* object) {
    object->components_.clear();
    // The slot stays empty until CloseGaps, so that the list keeps the order of making.
    const std::size_t i = object->index_;
    objects_[i].reset();
    firstGap_ = std::min(firstGap_, i);
}

void Engine::CloseGaps() {
    if (firstGap_ >= objects_.size())
        return;
    std::size_t to = firstGap_;
    for (std::size_t from = firstGap_; from < objects_.size(); ++from)
        if (objects_[from]) {
            objects_[from]->index_ = to;
            objects_[to++] = std::move(objects_[from]);
        }
    objects_.resize(to);
    firstGap_ = SIZE_MAX;
}

// --- scenes

void Engine::RegisterScene(int index, SceneBuilder builder, std::string name) {
    scenes_[index] = {std::move(builder), std::move(name)};
}

std::string Engine::SceneName(int index) const {
    auto it = scenes_.find(index);
    return it == scenes_.end() ? std::string() : it->second.name;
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
    Contain({nullptr, nullptr, "the scene load"}, [&] { LoadSceneNow(index); });
}

void Engine::LoadSceneNow(int index) {
    auto it = scenes_.find(index);
    if (it == scenes_.end())
        throw std::runtime_error("no scene with build index " + std::to_string(index));
    const Scene& scene = it->second;
    std::string what = "scene " + std::to_string(index);
    if (!scene.name.empty())
        what += " (" + scene.name + ")";
    LoadGuard guard(*this, what);
    // The new scene is built before the old one goes, so that a build that fails leaves the
    // old one as it was; meanwhile the old one is hidden from look-ups.
    std::vector<Ref<GameObject>> old;
    for (GameObject* root : RootObjects())
        if (!root->survivesSceneLoads_)
            old.push_back(root);
    const Hidden hidden = Hide(old);
    try {
        guard.Build([&] { scene.builder(*this); });
    } catch (...) {
        Unhide(hidden);
        throw;
    }
    for (const Ref<GameObject>& root : old)
        if (GameObject* o = root.get()) // an OnDestroy of another may have taken it
            DestroyNow(o);
    activeScene_ = index;
    guard.Commit();
}

Engine::Hidden Engine::Hide(const std::vector<Ref<GameObject>>& roots) {
    Hidden hidden;
    for (const Ref<GameObject>& root : roots)
        for (GameObject* o : Subtree(root.get())) {
            if (!o->destroying_) {
                o->destroying_ = true;
                hidden.objects.push_back(o);
            }
            for (auto& c : o->components_)
                if (!c->destroying_) {
                    c->destroying_ = true;
                    hidden.components.push_back(c.get());
                    o->ComponentsChanged();
                }
        }
    return hidden;
}

void Engine::Unhide(const Hidden& hidden) {
    for (const Ref<GameObject>& o : hidden.objects)
        if (o)
            o->destroying_ = false;
    for (const Ref<Component>& c : hidden.components)
        if (c) {
            c->destroying_ = false;
            c->owner_->ComponentsChanged();
        }
}

} // namespace engine
