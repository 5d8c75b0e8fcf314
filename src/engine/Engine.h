#pragma once
// The headless engine: scene objects, the frame loop, time, routines, tweens, scenes,
// and the subsystems (input, user interface, physics, audio) that the game reaches through it.
#include "engine/Clock.h"
#include "engine/DebugLog.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Audio;
class Input;
class Physics;
class ShapeList;
class ModelList;
class ParticleList;
class Tweens;
class Ui;

// Builds the objects of one scene into the engine; the engine runs it inside a LoadGuard.
using SceneBuilder = std::function<void(Engine&)>;

// Where the engine calls game code, named in the error when that code throws.
struct CallSite {
    Component* component = nullptr; // whose code runs, if any
    Ref<GameObject> object;         // otherwise the object concerned (a tween's target)
    std::string_view callback;      // "OnUpdate", "a timed routine", "onClick", ...
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- scene objects
    // A new, active, root object. Its components are created as they are added, unless a
    // LoadGuard is building.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    // Marks an object (with its children and components) for destruction at the end of
    // the frame, or at the end of the first frame `delay` seconds of game time from now.
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component);
    // Keeps a root object alive across scene loads.
    void KeepAcrossSceneLoads(GameObject* object);
    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    std::vector<GameObject*> RootObjects() const;
    std::size_t objectCount() const { return objects_.size(); }

    // --- scenes by build index
    // The name is for people (logs, scripts, load errors); it may be empty.
    void RegisterScene(int index, SceneBuilder builder, std::string name = {});
    // The registered name of a scene; empty when it has none or there is no such scene.
    std::string SceneName(int index) const;
    bool HasScene(int index) const { return scenes_.count(index) != 0; }
    // Asked for during a frame, the load happens after that frame; a load that fails is
    // logged as an error and the game goes on.
    void LoadScene(int index);
    // Loads at once (before the first frame, or from a test between frames). All or
    // nothing: if the scene's builder throws, the previous scene stays as it was; if one of
    // the new components throws while being created, nothing of the new scene stays. Either
    // way a LoadError names the scene and the cause.
    void LoadSceneNow(int index);
    int activeSceneIndex() const { return activeScene_; }

    // --- the application in the background
    // Stops (or restarts) the game clock and tells every started component, in the order
    // they were made; the platform calls it when the app loses or regains the focus.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    // --- faults in game code
    // The one policy for game code that throws, in every phase of the frame: the error goes
    // to the log naming the object, the component and the callback, and the caller goes on
    // with everything else. Returns false when `call` threw.
    template <class F> bool Contain(const CallSite& site, F&& call) {
        Ref<Component> outer = running_;
        if (site.component)
            running_ = site.component;
        try {
            call();
        } catch (...) {
            // running_ reads empty when the call destroyed its own component.
            const bool gone = site.component && !running_;
            running_ = std::move(outer);
            ReportFault(site, gone, std::current_exception());
            return false;
        }
        running_ = std::move(outer);
        return true;
    }
    // "Hover on 'Bat' threw from OnUpdate: what went wrong".
    static std::string DescribeFault(const CallSite& site, std::exception_ptr error);
    // The component whose code the engine is running, if any.
    Component* runningComponent() const { return running_.get(); }

    // --- the frame
    // Runs one frame of `seconds` real time, in the order: input, start, update, physics,
    // routines, tweens, destruction, scene load.
    void Step(double seconds);
    // Called at the start of each frame (with nothing) and before the scene load a frame asked
    // for (with its index), outside the fault policy: what it throws leaves Step.
    std::function<void(std::optional<int> sceneLoad)> frameGate;
    static constexpr double kFixedFrame = 1.0 / 60.0;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    ParticleList& particles() { return *particles_; }
    DebugLog& log() { return log_; }
    const DebugLog& log() const { return log_; }
    Tweens& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    Ui& ui() { return *ui_; }
    Physics& physics() { return *physics_; }
    Audio& audio() { return *audio_; }
    ShapeList& shapes() { return *shapes_; }
    ModelList& models() { return *models_; }

    // Screen size in pixels; the headless default is a portrait phone.
    Vec2 screenSize{1080, 1920};
    // Started as the authoring editor (`--editor`): the builder then reads the mouse.
    bool runsInEditor = false;

    // --- used by components and routines
    // Moves on whenever something the user interface's layout reads may have changed: an
    // object's components, its place in the hierarchy or its active flag, a UiRect's anchors,
    // pivot or size. The layout is redone only when it moved (or the screen or a canvas did).
    std::uint64_t layoutVersion() const { return layoutVersion_; }
    void LayoutChanged() { ++layoutVersion_; }
    void StartRoutine(Component* owner, Routine routine);
    void CreateComponents(GameObject* object);

  private:
    friend class GameObject;
    friend class LoadGuard;
    void ReportFault(const CallSite& site, bool componentGone, std::exception_ptr error);
    void Register(GameObject* object);
    // Takes an object out of the list, leaving a gap; CloseGaps closes them all in one pass,
    // keeping the order in which the objects were made.
    void Unregister(GameObject* object);
    void CloseGaps();
    // Creates a component (or queues it while a LoadGuard builds); an OnCreate that throws
    // is contained.
    void Create(Component* c);
    // Creates a component of a LoadGuard's batch; an OnCreate that throws fails the load.
    void CreateForLoad(Component* c);
    // Resumes a routine until its next wait; false when it threw.
    bool Resume(Component* owner, Routine::Handle h);
    void StartPending();
    void UpdateComponents();
    void ResumeRoutines();
    void FlushDestroyed();
    void DestroyNow(GameObject* object);
    // An object and all below it, parents first.
    static std::vector<GameObject*> Subtree(GameObject* object);
    // Marks an object, its children and their components as going; returns them, parents first.
    std::vector<GameObject*> MarkDestroying(GameObject* object);
    // Hides the old scene from look-ups while the new one is built, and shows it again if
    // that build fails: the objects and components it marked as going.
    struct Hidden {
        std::vector<Ref<GameObject>> objects;
        std::vector<Ref<Component>> components;
    };
    Hidden Hide(const std::vector<Ref<GameObject>>& roots);
    static void Unhide(const Hidden& hidden);
    void DestroyComponentNow(Component* c);
    void LoadRequestedScene();

    Clock clock_;
    Random random_;
    std::unique_ptr<ParticleList> particles_;
    DebugLog log_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Ui> ui_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<ShapeList> shapes_;
    std::unique_ptr<ModelList> models_;

    std::vector<std::unique_ptr<GameObject>> objects_; // in the order they were made
    std::size_t firstGap_ = SIZE_MAX;                  // the first slot Unregister emptied
    std::uint64_t layoutVersion_ = 0;
    Ref<Component> running_;
    // LoadGuards: while any builds, components wait in toCreate_; while any is open, the
    // objects made are noted in made_, so that a failed load can take them all away.
    int buildDepth_ = 0;
    int openGuards_ = 0;
    std::vector<Ref<Component>> toCreate_;
    std::vector<Ref<GameObject>> made_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> updating_;
    bool applicationPaused_ = false;
    struct Running {
        Ref<Component> owner;
        Routine::Handle handle;
    };
    std::vector<Running> routines_;
    struct Doomed {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };
    std::vector<Doomed> doomed_;

    struct Scene {
        SceneBuilder builder;
        std::string name;
    };
    std::map<int, Scene> scenes_;
    std::optional<int> requestedScene_;
    int activeScene_ = -1;
};

} // namespace engine
