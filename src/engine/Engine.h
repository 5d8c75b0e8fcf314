#pragma once
// The headless engine: scene objects, the frame loop, time, routines, tweens, scenes,
// and the subsystems (input, user interface, physics, audio) that the game reaches through it.
#include "engine/Clock.h"
#include "engine/DebugLog.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Audio;
class Input;
class Physics;
class Tweens;
class Ui;

// Builds the objects of one scene into the engine.
using SceneBuilder = std::function<void(Engine&)>;

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- scene objects
    // A new, active, root object. Its components are created as they are added, unless
    // the engine is inside a Build batch.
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

    // Objects made between BeginBuild and EndBuild have their components created together
    // at EndBuild, once every field is set, and in the order they were added.
    void BeginBuild();
    void EndBuild();
    // Ends a Build batch that failed: every object made since `firstObject` (an objectCount()
    // taken at its start) goes at once, and none of its components is created.
    void AbortBuild(std::size_t firstObject);

    // --- scenes by build index
    // The name is for people (logs, scripts); it may be empty.
    void RegisterScene(int index, SceneBuilder builder, std::string name = {});
    // The registered name of a scene; empty when it has none or there is no such scene.
    std::string SceneName(int index) const;
    bool HasScene(int index) const { return scenes_.count(index) != 0; }
    // Asked for during a frame, the load happens after that frame.
    void LoadScene(int index);
    // Loads at once (before the first frame, or from a test between frames).
    void LoadSceneNow(int index);
    int activeSceneIndex() const { return activeScene_; }

    // --- the frame
    // Runs one frame of `seconds` real time, in the order: input, start, update, physics,
    // routines, tweens, destruction, scene load.
    void Step(double seconds);
    static constexpr double kFixedFrame = 1.0 / 60.0;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    DebugLog& log() { return log_; }
    const DebugLog& log() const { return log_; }
    Tweens& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    Ui& ui() { return *ui_; }
    Physics& physics() { return *physics_; }
    Audio& audio() { return *audio_; }

    // Screen size in pixels; the headless default is a portrait phone.
    Vec2 screenSize{1080, 1920};

    // --- used by components and routines
    void StartRoutine(Component* owner, Routine routine);
    void CreateComponents(GameObject* object);

  private:
    friend class GameObject;
    void Register(GameObject* object);
    void Unregister(GameObject* object);
    void Create(Component* c);
    void StartPending();
    void UpdateComponents();
    void ResumeRoutines();
    void FlushDestroyed();
    void DestroyNow(GameObject* object);
    // Marks an object, its children and their components as going; returns them, parents first.
    std::vector<GameObject*> MarkDestroying(GameObject* object);
    void DestroyComponentNow(Component* c);
    void LoadRequestedScene();

    Clock clock_;
    Random random_;
    DebugLog log_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Ui> ui_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Audio> audio_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    int buildDepth_ = 0;
    std::vector<Ref<Component>> toCreate_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> updating_;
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

    std::map<int, SceneBuilder> scenes_;
    std::map<int, std::string> sceneNames_;
    std::optional<int> requestedScene_;
    int activeScene_ = -1;
};

} // namespace engine
