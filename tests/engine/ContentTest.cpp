/*
 * Follows JSON documents from disk to live objects. A registry declares the types, fields and
 * methods that documents may name; a Content over a directory reads documents into scenes,
 * templates and assets; an Engine then builds scenes by index or takes copies of templates.
 * ContentTest works on the fixture tree beside this source, while the other tests write their own
 * small trees through TempContent. A table of faulty documents pins the error messages, and later
 * tests cover overrides inside template copies, scenes compiled on demand and scene indices held
 * to the scene list. Scenes have to be registered before they are loaded by index.
 */
#include "engine/Content.h"

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/LoadGuard.h"
#include "engine/MeshFile.h"
#include "engine/MeshModel.h"
#include "engine/Registry.h"

#include "support/ScratchPath.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sys/stat.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Angry is 5 and not 1, so a value's number differs from its place in the list. Documents may give
// a mood by name or by number, and 2 is refused because no enumerator has it.
enum class Mood { Calm, Angry = 5 };

// A record nested in other types: Probe holds a list of them and Palette holds one. The marker can
// be filled only in a scene or a template, since an asset document has no objects to refer to, so
// a palette whose spot sets it is refused.
struct Spot {
    std::string label;
    Vec3 where{0};
    Ref<GameObject> marker;
    Mood mood = Mood::Calm;
    std::vector<int> counts;
};

// An abstract asset type whose documents are of the kinds derived from it.
struct Sound : Asset {
    // Declared on the base alone; a Tone document can still set it, because Tone is registered
    // with Base<Sound>().
    float loudness = 0;
    // Being pure virtual, this makes Sound impossible to construct, so a document of kind "Sound"
    // is refused and has to name a derived kind such as "Tone".
    virtual float Pitch() const = 0;
};

struct Tone : Sound {
    float pitch = 0;
    float Pitch() const override { return pitch; }
};

// Refers to every sort of thing that is loaded by path: an asset through its abstract base, a
// sound clip, a template and another palette. The last one lets documents form a chain, and so
// also the cycle a.json -> lib/b.json -> a.json that the loader has to refuse.
struct Palette : Asset {
    AssetRef<Sound> sound;
    std::vector<Vec4> colours;
    AssetRef<AudioClip> chime;
    TemplateRef crate;
    Spot spot;
    AssetRef<Palette> next;
};

// Carries the field types that the loader is tried with, from plain numbers to lists of records
// and of references. The three members at the end are not registered, so no document can set them;
// they record what OnCreate saw.
struct Probe : Component {
    bool flag = false;
    int count = 0;
    int lives = 0;     // bounded: 0 to 9
    int nextScene = 0; // a build index
    float speed = 0;
    double precise = 0;
    std::string label;
    Vec2 size{0};
    Vec3 offset{0};
    Vec4 colour{0};
    Quat turn = Identity();
    Mood mood = Mood::Calm;
    Ref<GameObject> target;
    Ref<Probe> peer;
    // The fixture points this at a component on the root of a template copy, where peer points at
    // one on an ordinary child; both ways of resolving are checked.
    Ref<Probe> copyPeer;
    AssetRef<Palette> palette;
    AssetRef<AudioClip> clip;
    TemplateRef spawn;
    std::vector<Spot> spots;
    std::vector<Ref<GameObject>> others;

    // What the fields held when the engine created the component.
    bool created = false;
    // Differs from count when a field is set only after creation: it would then hold the default 0
    // instead of the document's value.
    int countAtCreate = 0;
    bool peerAtCreate = false;
    // Copies the state at the moment of creation, so that tests can tell fields and references set
    // before this call from ones set after it. Looking at the fields later could not show the
    // difference.
    void OnCreate() override {
        created = true;
        countAtCreate = count;
        peerAtCreate = static_cast<bool>(peer);
    }
};

// Stands in for the widgets: a click event and a value event.
struct Trigger : Component {
    // Passes nothing, so only methods without arguments can be bound to it. The float event below
    // takes both kinds: Set receives the value and Click is called without it. Binding Set to
    // onClick is refused when the document is read.
    Event<> onClick;
    Event<float> onValueChanged;
};

struct Listener : Component {
    int clicks = 0;
    float value = 0;
    void Click() { ++clicks; }
    void Set(float v) { value = v; }
    // The text comes back in the engine's log after the component, object and method, which is how
    // the fault policy is checked.
    void Fail() { throw std::runtime_error("no dialog to open"); }
};

// Throws when created, if it is told to.
struct Fragile : Component {
    bool breaks = false;
    // The throw happens while a scene is being built, after earlier objects of the same document
    // have been handled, so it also shows what a failed load leaves behind.
    void OnCreate() override {
        if (breaks)
            throw std::runtime_error("broken on arrival");
    }
};

// The engine's types and the ones above.
struct TestTypes : Registry {
    // The strings given here are the names that documents write and that error messages quote, so
    // renaming one means changing the fixtures and the expected messages too. The engine's own
    // types are registered first, which is what lets documents here name AudioClip, Image,
    // MeshModel or Canvas.
    TestTypes() {
        Registry& r = *this;
        RegisterEngineTypes(r);
        r.Enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
        r.Record<Spot>("Spot")
            .Field("label", &Spot::label)
            .Field("where", &Spot::where)
            .Field("marker", &Spot::marker)
            .Field("mood", &Spot::mood)
            .Field("counts", &Spot::counts);
        r.Asset<Sound>("Sound").Field("loudness", &Sound::loudness);
        // Base<Sound>() does two things: it gives Tone the loudness field, and it lets a Tone
        // document stand wherever an AssetRef<Sound> is wanted.
        r.Asset<Tone>("Tone").Base<Sound>().Field("pitch", &Tone::pitch);
        r.Asset<Palette>("Palette")
            .Field("sound", &Palette::sound)
            .Field("colours", &Palette::colours)
            .Field("chime", &Palette::chime)
            .Field("crate", &Palette::crate)
            .Field("spot", &Palette::spot)
            .Field("next", &Palette::next);
        // The bounds on lives are inclusive: 0 and 9 are read, -1 and 10 are not. A
        // SceneIndexField refuses negative numbers at once, and is also compared with the scene
        // list when there is one, so 7 passes without a list and fails against a list of 0 and 3.
        r.Component<Probe>("Probe")
            .Field("flag", &Probe::flag)
            .Field("count", &Probe::count)
            .Field("lives", &Probe::lives, {0, 9})
            .SceneIndexField("nextScene", &Probe::nextScene)
            .Field("speed", &Probe::speed)
            .Field("precise", &Probe::precise)
            .Field("label", &Probe::label)
            .Field("size", &Probe::size)
            .Field("offset", &Probe::offset)
            .Field("colour", &Probe::colour)
            .Field("turn", &Probe::turn)
            .Field("mood", &Probe::mood)
            .Field("target", &Probe::target)
            .Field("peer", &Probe::peer)
            .Field("copyPeer", &Probe::copyPeer)
            .Field("palette", &Probe::palette)
            .Field("clip", &Probe::clip)
            .Field("spawn", &Probe::spawn)
            .Field("spots", &Probe::spots)
            .Field("others", &Probe::others);
        r.Component<Trigger>("Trigger")
            .Field("onClick", &Trigger::onClick)
            .Field("onValueChanged", &Trigger::onValueChanged);
        // Registers methods and no fields: documents can bind these three by name but cannot set
        // clicks or value.
        r.Component<Listener>("Listener")
            .Method("Click", &Listener::Click)
            .Method("Set", &Listener::Set)
            .Method("Fail", &Listener::Fail);
        r.Component<Fragile>("Fragile").Field("breaks", &Fragile::breaks);
    }
};

// Built on the first call and shared by the tests from then on, const so that none can change the
// types under another. A test that needs further rules, such as required scenes, makes its own
// registry instead.
const Registry& TestRegistry() {
    static const TestTypes registry;
    return registry;
}

// Found from the path the compiler was given for this source, not from the directory the tests run
// in, so the tree must still be at that place when the tests run.
const fs::path kFixtures = fs::path(__FILE__).parent_path() / "data" / "content";

// For values that have passed through rotations or transforms, where float rounding may show.
// Values that are read and stored unchanged are compared exactly instead.
bool Near(const Vec3& a, const Vec3& b) {
    return glm::length(a - b) < 1e-4f;
}

class ContentTest : public ::testing::Test {
  protected:
    // Declared before content and therefore destroyed after it. The order is harmless because
    // scenes keep what they need without the Content they came from, as the ContentLifetime test
    // shows.
    Engine engine;
    Content content{TestRegistry(), kFixtures};

    // Registers the whole scene list and then builds index 0 at once. It returns null if the scene
    // has no Hero, so the first test to use it asserts on the result before going further.
    GameObject* LoadMain() {
        content.RegisterScenes(engine);
        engine.LoadSceneNow(0);
        return engine.Find("Hero");
    }
};

// The three indices show the three outcomes: 0 has a name in the list, 4 has none and takes its
// file's name without the extension, and 9 is not registered and gives an empty string instead of
// failing.
TEST_F(ContentTest, ScenesGoByTheirListedNameElseTheirFileName) {
    content.RegisterScenes(engine);
    EXPECT_EQ(engine.SceneName(0), "Main Hall");
    EXPECT_EQ(engine.SceneName(4), "empty");
    EXPECT_EQ(engine.SceneName(9), "");
}

TEST_F(ContentTest, SceneByBuildIndexBuildsObjectsFieldsAndReferences) {
    GameObject* hero = LoadMain();
    ASSERT_NE(hero, nullptr);
    // Only the top of the tree is counted: Door is a child of Hero and so is not among the three.
    EXPECT_EQ(engine.RootObjects().size(), 3u);
    EXPECT_EQ(hero->tag, "Player");
    EXPECT_EQ(hero->layer, 8);
    EXPECT_TRUE(Near(hero->transform().localPosition, {1, 2, 3}));
    EXPECT_TRUE(Near(hero->transform().forward(), {0, 1, 0})); // Euler(-90, 0, 0) turns +z to +y
    EXPECT_TRUE(Near(hero->transform().localScale, {2, 2, 2}));

    auto* probe = hero->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, -7);
    EXPECT_FLOAT_EQ(probe->speed, 1.5f);
    EXPECT_DOUBLE_EQ(probe->precise, 0.125);
    EXPECT_EQ(probe->label, "hi");
    EXPECT_EQ(probe->size, Vec2(1, 2));
    EXPECT_EQ(probe->offset, Vec3(4, 5, 6));
    // These fractions are sums of powers of two, so float holds them exactly and an exact
    // comparison is right; 0.1 would not have that property.
    EXPECT_EQ(probe->colour, Vec4(0.25f, 0.5f, 0.75f, 1));
    EXPECT_LT(Angle(probe->turn, Euler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(probe->mood, Mood::Angry);

    // References inside the document: a child, a component on it, a template copy's root.
    ASSERT_EQ(hero->transform().childCount(), 1);
    GameObject* door = hero->transform().GetChild(0);
    EXPECT_EQ(door->name, "Door");
    EXPECT_FALSE(door->activeSelf());
    EXPECT_EQ(probe->target.get(), door);
    EXPECT_EQ(probe->peer.get(), door->GetComponent<Probe>());
    // GetComponent returns the door's Probe although it is disabled, and the reference above
    // resolves to that same component on an inactive object. Neither state hides a target from the
    // loader.
    EXPECT_FALSE(door->GetComponent<Probe>()->enabled);
    GameObject* copy = engine.Find("Big Crate");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(probe->copyPeer.get(), copy->GetComponent<Probe>());

    ASSERT_EQ(probe->spots.size(), 2u);
    EXPECT_EQ(probe->spots[0].label, "a");
    EXPECT_EQ(probe->spots[0].where, Vec3(0, 0, 1));
    EXPECT_EQ(probe->spots[0].marker.get(), door);
    EXPECT_EQ(probe->spots[0].mood, Mood::Angry); // by number
    EXPECT_EQ(probe->spots[0].counts, (std::vector<int>{1, 2}));
    EXPECT_EQ(probe->spots[1].label, "b");
    ASSERT_EQ(probe->others.size(), 3u);
    EXPECT_EQ(probe->others[0].get(), door);
    // An empty reference keeps its place in the list, so the length stays 3 and hero is still
    // found at index 2.
    EXPECT_FALSE(probe->others[1]);
    EXPECT_EQ(probe->others[2].get(), hero);

    // Assets and templates by path.
    ASSERT_TRUE(probe->clip);
    EXPECT_EQ(probe->clip->name, "Chime");
    EXPECT_FLOAT_EQ(probe->clip->length, 0.25f);
    ASSERT_TRUE(probe->palette);
    EXPECT_EQ(probe->palette->name, "palette");
    EXPECT_EQ(probe->palette->colours, (std::vector<Vec4>{{1, 0, 0, 1}, {0, 0, 1, 0.5f}}));
    EXPECT_EQ(probe->palette->spot.label, "home");
    EXPECT_EQ(probe->palette->spot.counts, std::vector<int>{3});
    ASSERT_TRUE(probe->palette->sound);
    EXPECT_FLOAT_EQ(probe->palette->sound->loudness, 0.5f); // a field of the abstract base
    // Called through the abstract type, so the 440 can only come from the derived Tone that the
    // document's kind selected.
    EXPECT_FLOAT_EQ(probe->palette->sound->Pitch(), 440);
    ASSERT_TRUE(probe->spawn);
    EXPECT_EQ(probe->spawn->name(), "Crate");
    // One template reached from two documents, the scene and the palette, is the same object both
    // times, not two equal ones.
    EXPECT_EQ(probe->spawn, probe->palette->crate);

    auto* source = hero->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
}

TEST_F(ContentTest, ComponentsAreCreatedOnceEveryFieldIsSet) {
    GameObject* hero = LoadMain();
    auto* probe = hero->GetComponent<Probe>();
    EXPECT_TRUE(probe->created);
    // Holds the document's -7 and not the default 0, and peer is already bound as well. OnCreate
    // may therefore rely on fields and on references to other objects of the same scene.
    EXPECT_EQ(probe->countAtCreate, -7);
    EXPECT_TRUE(probe->peerAtCreate);
    // The door is inactive: its component waits for the first activation.
    auto* doorProbe = hero->transform().GetChild(0)->GetComponent<Probe>();
    EXPECT_FALSE(doorProbe->created);
    // Creation happens inside this call: no engine step comes between it and the check below. The
    // count of 3 from the document has waited on the component until now.
    hero->transform().GetChild(0)->SetActive(true);
    EXPECT_TRUE(doorProbe->created);
    EXPECT_EQ(doorProbe->countAtCreate, 3);
}

// The copy is given a name and position of its own by the scene. The template's own position is
// {1, 2, 3}, so the {5, 0, 0} below shows the scene's value winning, while the object inside and
// the reference to it still come from the template.
TEST_F(ContentTest, TemplateCopyInSceneTakesItsOverridesAndTemplatePose) {
    LoadMain();
    GameObject* copy = engine.Find("Big Crate");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->tag, "Prop");
    EXPECT_EQ(copy->layer, 3);
    EXPECT_TRUE(Near(copy->transform().localPosition, {5, 0, 0}));
    EXPECT_LT(Angle(copy->transform().localRotation, Euler(0, 90, 0)), 1e-3f);
    ASSERT_EQ(copy->transform().childCount(), 1);
    // The target was written in the template and has to lead to this copy's child, not to an
    // object that belongs to the template.
    EXPECT_EQ(copy->GetComponent<Probe>()->target.get(), copy->transform().GetChild(0));
}

TEST_F(ContentTest, TemplateCopiesAreIndependent) {
    // Loading a template builds nothing in the engine, which is not even passed in here. Objects
    // appear only with Instantiate, and each call makes a complete new set.
    TemplateRef crate = content.LoadTemplate("templates/crate.json");
    EXPECT_EQ(crate->name(), "Crate");
    EXPECT_TRUE(Near(crate->position, {1, 2, 3}));
    GameObject* a = crate->Instantiate(engine);
    GameObject* b = crate->Instantiate(engine);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->name, "Crate");
    EXPECT_TRUE(Near(a->transform().position(), {1, 2, 3}));

    GameObject* lidA = a->transform().GetChild(0);
    GameObject* lidB = b->transform().GetChild(0);
    ASSERT_NE(lidA, lidB);
    // Each copy's references point into that copy.
    EXPECT_EQ(a->GetComponent<Probe>()->target.get(), lidA);
    EXPECT_EQ(b->GetComponent<Probe>()->target.get(), lidB);
    EXPECT_EQ(b->GetComponent<Probe>()->peer.get(), lidB->GetComponent<Probe>());
    EXPECT_TRUE(a->GetComponent<Probe>()->peerAtCreate);

    // A change to one copy must not reach the other, so b still has the template's count of 1. The
    // event check that follows does the same for bindings: the listener called is the lid of the
    // copy whose trigger fired.
    a->GetComponent<Probe>()->count = 99;
    EXPECT_EQ(b->GetComponent<Probe>()->count, 1);
    a->GetComponent<Trigger>()->onClick.Invoke();
    EXPECT_EQ(lidA->GetComponent<Listener>()->clicks, 1);
    EXPECT_EQ(lidB->GetComponent<Listener>()->clicks, 0);
}

// The listener sits on Hero and the triggers on Slider, so the bindings cross from one object to
// another within the scene.
TEST_F(ContentTest, EventBindingsCallComponentMethods) {
    GameObject* hero = LoadMain();
    auto* listener = hero->GetComponent<Listener>();
    auto* trigger = engine.Find("Slider")->GetComponent<Trigger>();
    trigger->onClick.Invoke();
    EXPECT_EQ(listener->clicks, 1);
    // A float event calls float methods with its value, and methods without arguments.
    trigger->onValueChanged.Invoke(0.25f);
    EXPECT_FLOAT_EQ(listener->value, 0.25f);
    // One click came from onClick and the second from onValueChanged, which is bound to Click as
    // well as to Set: 1 + 1 = 2.
    EXPECT_EQ(listener->clicks, 2);
    // Once the target is gone, the binding calls nothing.
    engine.Destroy(hero);
    // Runs one frame so that the destruction has gone through before the events fire. The listener
    // pointer must not be read from here on; the check is that both calls return without reaching
    // the destroyed component.
    engine.Step(Engine::kFixedFrame);
    trigger->onClick.Invoke();
    trigger->onValueChanged.Invoke(1);
}

// Assets are kept by normalised path, so different spellings of one path share an object. The
// references compared here come from a component, from another asset and from direct calls.
TEST_F(ContentTest, AnAssetReferencedTwiceIsOneObject) {
    GameObject* hero = LoadMain();
    auto* probe = hero->GetComponent<Probe>();
    auto clip = content.LoadAsset<AudioClip>("assets/chime.json");
    EXPECT_EQ(probe->clip, clip);
    EXPECT_EQ(hero->GetComponent<AudioSource>()->clip, clip); // written assets/../assets/...
    EXPECT_EQ(probe->palette->chime, clip);
    EXPECT_EQ(content.LoadAsset<Palette>("assets/palette.json"), probe->palette);
    // The stored path is the normalised one, relative to the content root, whichever spelling was
    // used to reach the file.
    EXPECT_EQ(clip->path, "assets/chime.json");
    for (const char* same : {"./assets/chime.json", "assets//chime.json", "assets/./chime.json"})
        EXPECT_EQ(content.LoadAsset<AudioClip>(same), clip) << same;
}

// Building the same scene again replaces its objects instead of adding to them: with three roots
// in the scene, a second load must still leave 3 and not 6. Index 4 is a scene without objects, so
// loading it shows that the earlier ones are cleared even when nothing takes their place.
TEST_F(ContentTest, LoadingAgainMakesFreshObjects) {
    GameObject* first = LoadMain();
    engine.LoadSceneNow(0);
    GameObject* second = engine.Find("Hero");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(engine.RootObjects().size(), 3u);
    engine.LoadSceneNow(4);
    EXPECT_TRUE(engine.RootObjects().empty());
}

TEST(ContentLifetime, LoadedScenesAndTemplatesOutliveRegistryAndContent) {
    Engine engine;
    TemplateRef crate;
    {
        // The registry comes first because the Content refers to it; at the end of the block they
        // go in the reverse order. Everything after the block has only what the engine and the
        // template reference kept for themselves.
        TestTypes registry;
        Content content(registry, kFixtures);
        content.RegisterScenes(engine);
        crate = content.LoadTemplate("templates/crate.json");
    }
    // The scene was registered but never built inside the block, so this first build must work
    // with neither the Content nor the registry still alive.
    engine.LoadSceneNow(0);
    GameObject* copy = crate->Instantiate(engine);
    copy->GetComponent<Trigger>()->onClick.Invoke();
    EXPECT_EQ(copy->transform().GetChild(0)->GetComponent<Listener>()->clicks, 1);
    ASSERT_NE(engine.Find("Hero"), nullptr);
    EXPECT_EQ(engine.Find("Hero")->GetComponent<Probe>()->count, -7);
}

TEST_F(ContentTest, TopLevelRequestsNameTheFileAndTheProblem) {
    // Runs the given load and returns the error's text, or "no error" when nothing was thrown,
    // which then fails the search for the expected words and is printed. An exception of another
    // type is not caught, so it fails the test by itself.
    auto message = [&](auto load) -> std::string {
        try {
            load();
        } catch (const ContentError& e) {
            return e.what();
        }
        return "no error";
    };
    const std::string missing = message([&] { content.LoadScene("scenes/nope.json"); });
    // Searches for part of the text because the message starts with the content root, which
    // depends on where the source tree lies.
    EXPECT_NE(missing.find("scenes/nope.json: no such file"), std::string::npos) << missing;
    const std::string wrongKind = message([&] { content.LoadAsset<Palette>("assets/chime.json"); });
    EXPECT_NE(wrongKind.find("chime.json: is an AudioClip asset, not a Palette"), std::string::npos)
        << wrongKind;
    const std::string notScene = message([&] { content.LoadScene("templates/crate.json"); });
    EXPECT_NE(notScene.find("crate.json: is a template, not a scene"), std::string::npos)
        << notScene;
}

TEST_F(ContentTest, FixtureTreeChecksClean) {
    // Compared with an empty list instead of being asked whether it is empty, so that a failure
    // prints the messages themselves.
    EXPECT_EQ(content.CheckAll(), std::vector<std::string>{});
}

// --- documents that break their shape

class TempContent {
  public:
    // Writes each file under a directory named after the running test, so an object of this class
    // can be made only while a test runs: outside one, current_test_info() is null. The directory
    // is cleared first because a run that was cut short may have left files there, and a stray
    // document would be checked along with the new ones.
    explicit TempContent(const std::map<std::string, std::string>& files) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = ScratchPath(std::string("content-") + test->name() + "-" + std::to_string(++made_));
        fs::remove_all(root_);
        for (const auto& [path, text] : files) {
            fs::create_directories((root_ / path).parent_path());
            // The stream is a temporary and closes at the end of the statement, so the file is
            // complete before anything reads it.
            std::ofstream(root_ / path) << text;
        }
    }
    // Takes the documents away with the object, so it has to outlive every Content that may still
    // read from it. The tests get this by declaring it before the Content.
    ~TempContent() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

  private:
    // Counts across all instances, because one test may make many: the loop over kBadCases gets a
    // new directory for each case even though the test's name stays the same.
    static inline int made_ = 0;
    fs::path root_;
};

// One faulty tree and what the checker has to say about it. Only the first message is compared, so
// when a case needs supporting files they must be free of faults, or another complaint could come
// first.
struct BadCase {
    const char* fault;
    std::map<std::string, std::string> files; // a.json is the document at fault
    std::vector<std::string> fragments;       // all in the first message
};

// A scene document holding one object with one Probe whose fields are `fields`.
std::string ProbeScene(const std::string& fields) {
    // The fields are pasted after a comma, so they must hold at least one member, written as in
    // "count": 1.5; an empty string would leave the JSON malformed. The object has only an id, and
    // in the built scene it can be found by that id as its name.
    return R"({"kind": "Scene", "objects": [{"id": "x", "components": [{"type": "Probe", )" +
           fields + "}]}]}";
}

// A scene of one chain of objects, each the only child of the one before.
std::string NestedScene(int depth) {
    // Made by appending text, with loops and no recursion, so that a depth of 200000 can be
    // written at all. NestedScene(1) gives one object "o" whose only child is "leaf"; a depth of n
    // makes n + 1 objects.
    std::string scene = R"({"kind": "Scene", "objects": [)";
    for (int i = 0; i < depth; ++i)
        scene += R"({"name": "o", "children": [)";
    scene += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i)
        scene += "]}";
    return scene + "]}";
}

// Names no sound file: the clip's sound is taken from the .wav beside the document with the same
// stem, so lib/chime.json needs lib/chime.wav. Cases that use this text to test something else
// have to supply both files.
const std::string kChime = R"({"kind": "AudioClip", "length": 1})";
// Enough of a WAV for the loader, which looks at the start of a clip, not at its sound.
const std::string kChimeSound = "RIFF0000WAVEfmt ";
// The smallest template in use here, with one root and no ids, for cases where only the kind of
// the document matters.
const std::string kCrate = R"({"kind": "Template", "root": {"name": "Crate"}})";
// A lid with a knob, a box holding a copy of the lid, and a room of two side by side.
const std::string kLid = R"({"kind": "Template", "root": {"name": "Lid",
    "components": [{"type": "Trigger", "onClick": [
        {"object": "knob", "component": "Listener", "method": "Click"}]}],
    "children": [{"id": "knob", "name": "Knob", "components": [
        {"type": "Probe", "count": 3, "target": "knob"}, {"type": "Listener"}]}]}})";
// Its copy of the lid has the id "lid", so the knob is "lid/knob" from within the box. A scene
// that gives the box the id "a" reaches the same knob as "a/lid/knob": each template copy on the
// way adds one step.
const std::string kBox = R"({"kind": "Template", "root": {"name": "Box",
    "components": [{"type": "Probe", "count": 1, "target": "lid/knob"}],
    "children": [{"id": "lid", "template": "t/lid.json"}]}})";
// With "roots" in place of "root" a copy makes several objects and has no single one that its id
// could mean. References must therefore name one of them, as in "r/left", and a position for the
// copy as a whole is refused.
const std::string kRoom = R"({"kind": "Template", "roots": [
    {"id": "left", "name": "Left"}, {"id": "right", "name": "Right", "components": [
        {"type": "Probe", "target": "left"}]}]})";
// Holds a room among its children, so a copy has three children and not two: Door, then Left and
// Right in the place of the single entry "r".
const std::string kHall = R"({"kind": "Template", "root": {"name": "Hall", "children": [
    {"name": "Door"}, {"id": "r", "template": "t/room.json"}]}})";

// Each entry gives the fault's name, the files and the fragments that the first message must
// contain, usually the document, the path to the field and the problem. The table is built at
// start-up from kChime, kLid and the other strings above, so those must stay defined before it:
// within one source file such objects are initialised in order of definition. A new case needs no
// new test, since the loop in EachFaultIsRefusedWithFileFieldAndProblem runs every entry.
const BadCase kBadCases[] = {
    {"malformed JSON",
     {{"a.json", R"({"kind": "Scene", "objects": [})"}},
     {"a.json: malformed JSON", "line 1"}},
    {"empty file", {{"a.json", ""}}, {"a.json: malformed JSON"}},
    {"number beyond a double",
     {{"a.json", R"({"kind": "Scene", "objects": [{"layer": -3.4e38761}]})"}},
     {"a.json: malformed JSON: number overflow parsing '-3.4e38761'"}},
    {"not an object", {{"a.json", "[1, 2]"}}, {"a.json: expected a document"}},
    {"no kind", {{"a.json", "{}"}}, {"a.json: missing \"kind\""}},
    {"unknown kind",
     {{"a.json", R"({"kind": "Potion"})"}},
     {"a.json: kind: unknown kind 'Potion'"}},
    {"component as kind",
     {{"a.json", R"({"kind": "Probe"})"}},
     {"kind: 'Probe' is a component type"}},
    {"abstract kind",
     {{"a.json", R"({"kind": "Sound"})"}},
     {"kind: 'Sound' is abstract; use a kind derived from it"}},
    {"unknown document key",
     {{"a.json", R"({"kind": "Scene", "objects": [], "lights": 1})"}},
     {"a.json: lights: unknown key of a Scene document"}},
    {"unknown object key",
     {{"a.json", R"({"kind": "Scene", "objects": [{"name": "n", "colour": 1}]})"}},
     {"objects[0].colour: unknown key of a scene object"}},
    {"unknown component type",
     {{"a.json", R"({"kind": "Scene", "objects": [{"components": [{"type": "Hover"}]}]})"}},
     {"objects[0].components[0].type: unknown component type 'Hover'"}},
    {"unknown field",
     {{"a.json", R"({"kind": "Scene", "objects": [{}, {}, {"components": [{"type": "Probe",
        "upperLimit": 2}]}]})"}},
     {"a.json: objects[2].components[0].upperLimit: unknown field of Probe"}},
    {"wrong value type",
     {{"a.json", ProbeScene(R"("count": "fast")")}},
     {"objects[0].components[0].count: expected a whole number, not \"fast\""}},
    {"fraction for a whole number",
     {{"a.json", ProbeScene(R"("count": 1.5)")}},
     {"count: expected a whole number, not 1.5"}},
    {"whole number out of range",
     {{"a.json", ProbeScene(R"("count": 3000000000)")}},
     {"count: 3000000000 is out of range for a 32-bit integer"}},
    {"whole number too long for 64 bits",
     {{"a.json", ProbeScene(R"("count": -99999999999999999999)")}},
     {"count: -1e+20 is out of range for a 32-bit integer"}},
    {"whole number with an exponent out of range",
     {{"a.json", ProbeScene(R"("count": 3e9)")}},
     {"count: 3000000000.0 is out of range for a 32-bit integer"}},
    {"bounded count above its bound",
     {{"a.json", ProbeScene(R"("lives": 2000000000)")}},
     {"objects[0].components[0].lives: 2000000000 is out of range (0 to 9)"}},
    {"bounded count below its bound",
     {{"a.json", ProbeScene(R"("lives": -1)")}},
     {"lives: -1 is out of range (0 to 9)"}},
    {"bounded count of the wrong type",
     {{"a.json", ProbeScene(R"("lives": "many")")}},
     {"lives: expected a whole number, not \"many\""}},
    {"negative scene index",
     {{"a.json", ProbeScene(R"("nextScene": -1)")}},
     {"nextScene: a build index cannot be negative"}},
    {"short vector",
     {{"a.json", ProbeScene(R"("offset": [1, 2])")}},
     {"offset: expected a list of 3 numbers, not [1,2]"}},
    {"vector of strings",
     {{"a.json", ProbeScene(R"("size": [1, "2"])")}},
     {"size[1]: expected a number"}},
    {"unknown enum name",
     {{"a.json", ProbeScene(R"("mood": "Sad")")}},
     {"mood: no Mood \"Sad\" (there are Calm 0, Angry 5)"}},
    {"unknown enum number", {{"a.json", ProbeScene(R"("mood": 2)")}}, {"mood: no Mood 2"}},
    {"bad element deep in a list",
     {{"a.json", ProbeScene(R"("spots": [{}, {"counts": [1, "x"]}])")}},
     {"objects[0].components[0].spots[1].counts[1]: expected a whole number"}},
    {"unknown record field",
     {{"a.json", ProbeScene(R"("spots": [{"size": 1}])")}},
     {"spots[0].size: unknown field of Spot"}},
    {"unresolved object reference",
     {{"a.json", ProbeScene(R"("target": "nobody")")}},
     {"target: no object with id 'nobody' in this document"}},
    {"object without the component",
     {{"a.json", R"({"kind": "Scene", "objects": [{"id": "x", "components": [{"type": "Probe",
        "peer": {"object": "y"}}]}, {"id": "y"}]})"}},
     {"peer: object 'y' has no Probe"}},
    {"component of the wrong type",
     {{"a.json", R"({"kind": "Scene", "objects": [{"id": "x", "components": [{"type": "Probe",
        "peer": {"object": "x", "component": "Listener"}}, {"type": "Listener"}]}]})"}},
     {"peer: the Listener on 'x' is not a Probe"}},
    {"duplicate id",
     {{"a.json", R"({"kind": "Scene", "objects": [{"id": "x"}, {"id": "x"}]})"}},
     {"objects[1].id: id 'x' is taken (by objects[0])"}},
    {"layer out of range",
     {{"a.json", R"({"kind": "Scene", "objects": [{"layer": 32}]})"}},
     {"objects[0].layer: a layer is 0 to 31"}},
    {"missing asset",
     {{"a.json", ProbeScene(R"("clip": "lib/none.json")")}},
     {"a.json: objects[0].components[0].clip: no such file 'lib/none.json'"}},
    {"asset outside the root",
     {{"a.json", ProbeScene(R"("clip": "../chime.json")")}},
     {"clip: '../chime.json' is outside the content root"}},
    {"asset of another type",
     {{"a.json", ProbeScene(R"("palette": "lib/chime.json")")},
      {"lib/chime.json", kChime},
      {"lib/chime.wav", kChimeSound}},
     {"palette: 'lib/chime.json' is an AudioClip asset, not a Palette"}},
    {"template for an asset",
     {{"a.json", ProbeScene(R"("clip": "lib/crate.json")")}, {"lib/crate.json", kCrate}},
     {"clip: 'lib/crate.json' is a template, not a data asset"}},
    {"asset for a template",
     {{"a.json", ProbeScene(R"("spawn": "lib/chime.json")")},
      {"lib/chime.json", kChime},
      {"lib/chime.wav", kChimeSound}},
     {"spawn: 'lib/chime.json' is an AudioClip asset, not a template"}},
    {"fault inside a referenced document",
     {{"a.json", ProbeScene(R"("clip": "lib/chime.json")")},
      {"lib/chime.json", R"({"kind": "AudioClip", "length": "long"})"}},
     {"lib/chime.json: length: expected a number"}},
    {"reference cycle between assets",
     {{"a.json", R"({"kind": "Palette", "next": "lib/b.json"})"},
      {"lib/b.json", R"({"kind": "Palette", "next": "a.json"})"}},
     {"lib/b.json: next: reference cycle: a.json -> lib/b.json -> a.json"}},
    {"template copying itself",
     {{"a.json", R"({"kind": "Template", "root": {"children": [{"template": "a.json"}]}})"}},
     {"root.children[0].template: reference cycle: a.json -> a.json"}},
    {"object reference in an asset",
     {{"a.json", R"({"kind": "Palette", "spot": {"marker": "x"}})"}},
     {"a.json: spot.marker: only scenes and templates can refer to objects"}},
    {"template without a root",
     {{"a.json", R"({"kind": "Template"})"}},
     {"a.json: missing \"root\""}},
    {"unknown method",
     {{"a.json", R"({"kind": "Scene", "objects": [{"id": "x", "components": [{"type": "Listener"},
        {"type": "Trigger", "onClick": [{"object": "x", "component": "Listener",
        "method": "Explode"}]}]}]})"}},
     {"components[1].onClick[0].method: Listener has no bindable method 'Explode'"}},
    {"method of another signature",
     {{"a.json", R"({"kind": "Scene", "objects": [{"id": "x", "components": [{"type": "Listener"},
        {"type": "Trigger", "onClick": [{"object": "x", "component": "Listener",
        "method": "Set"}]}]}]})"}},
     {"onClick[0].method: Listener.Set takes a float but the event passes nothing"}},
    {"binding without a component",
     {{"a.json", R"({"kind": "Scene", "objects": [{"id": "x", "components": [{"type": "Trigger",
        "onClick": [{"object": "x", "method": "Click"}]}]}]})"}},
     {"onClick[0]: missing \"component\""}},
    {"scene list with a taken index",
     {{"a.json", R"({"kind": "SceneList", "scenes": [{"index": 0, "scene": "lib/s.json"},
        {"index": 0, "scene": "lib/s.json"}]})"},
      {"lib/s.json", R"({"kind": "Scene", "objects": []})"}},
     {"a.json: scenes[1].index: build index 0 is taken"}},
    {"scene list with a name that is not text",
     {{"a.json", R"({"kind": "SceneList", "scenes": [{"index": 0, "name": 7,
        "scene": "lib/s.json"}]})"},
      {"lib/s.json", R"({"kind": "Scene", "objects": []})"}},
     {"a.json: scenes[0].name: expected"}},
    // Which of two values was meant cannot be told, in a field or in the loader's own keys.
    {"a field written twice",
     {{"a.json", ProbeScene(R"("count": 1, "speed": 2, "count": 3)")}},
     {"a.json: objects[0].components[0].count: the key \"count\" is written twice"}},
    {"a key written twice in a list's object",
     {{"a.json", R"({"kind": "Scene", "objects": [{"name": "a"}, {"name": "b", "name": "c"}]})"}},
     {"a.json: objects[1].name: the key \"name\" is written twice"}},
    {"a document's kind written twice",
     {{"a.json", R"({"kind": "Scene", "objects": [], "kind": "Scene"})"}},
     {"a.json: kind: the key \"kind\" is written twice"}},
    {"a picture that is not there",
     {{"a.json", R"({"kind": "Scene", "objects": [{"components": [{"type": "Image",
        "sprite": "icons/gone"}]}]})"}},
     {"a.json: objects[0].components[0].sprite: picture 'icons/gone': there is no ",
      "icons/gone.png"}},
    {"a picture that is not a PNG",
     {{"a.json", R"({"kind": "Scene", "objects": [{"components": [{"type": "RawImage",
        "texture": "icons/text"}]}]})"},
      {"icons/text.png", "not a picture at all"}},
     {"a.json: objects[0].components[0].texture: picture 'icons/text': ",
      "icons/text.png is not a PNG picture"}},
    {"a picture outside the content root",
     {{"a.json", R"({"kind": "Scene", "objects": [{"components": [{"type": "Image",
        "sprite": "../icons/x"}]}]})"}},
     {"sprite: expected a picture's path under the content root"}},
    {"a sound clip that is not there",
     {{"a.json", kChime}},
     {"a.json: its sound clip: there is no ", "a.wav"}},
    {"a sound clip that is not a WAV",
     {{"a.json", kChime}, {"a.wav", "ID3 an mp3, say"}},
     {"a.json: its sound clip: ", "a.wav is not a WAV sound clip"}},
    {"a model that is not there",
     {{"a.json", R"({"kind": "Scene", "objects": [{"components": [{"type": "MeshModel",
        "model": "models/gone.obj"}]}]})"}},
     {"a.json: objects[0].components[0].model: model ", "models/gone.obj: there is no such file"}},
    {"a model with a broken line",
     {{"a.json", R"({"kind": "Scene", "objects": [{"components": [{"type": "MeshModel",
        "model": "models/bad.obj"}]}]})"},
      {"models/bad.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n"}},
     {"a.json: objects[0].components[0].model: model ", "models/bad.obj:4: face corner '9'"}},
    {"a model outside the content root",
     {{"a.json", R"({"kind": "Scene", "objects": [{"components": [{"type": "MeshModel",
        "model": "../x.obj"}]}]})"}},
     {"model: expected a model's path under the content root ending in .obj"}},
    {"a model that is no OBJ file",
     {{"a.json", R"({"kind": "Scene", "objects": [{"components": [{"type": "MeshModel",
        "model": "models/x.png"}]}]})"}},
     {"model: expected a model's path under the content root ending in .obj"}},
    // Far deeper than any scene: refused before reading it exhausts the stack.
    {"objects nested without end",
     {{"a.json", NestedScene(200000)}},
     {"a.json: objects[0].children[0]", "nested more than 100 deep"}},
    // The canvas scales the interface by the screen over it, every frame.
    {"canvas with a reference resolution of no size",
     {{"a.json", R"({"kind": "Scene", "objects": [{"components": [{"type": "Canvas",
        "referenceResolution": [1080, 0]}]}]})"}},
     {"a.json: objects[0].components[0].referenceResolution: [1080,0] must be above 0"}},
    // Scenes over templates: a copy's overrides and the paths into it.
    {"an override path that names no object in the template",
     {{"a.json", R"({"kind": "Scene", "objects": [{"template": "t/box.json",
        "overrides": {"lid/knb": {"active": false}}}]})"},
      {"t/box.json", kBox},
      {"t/lid.json", kLid}},
     {"a.json: objects[0].overrides[\"lid/knb\"]: no object with id 'knb' in t/lid.json"}},
    {"an override path that leads into an object that is no copy",
     {{"a.json", R"({"kind": "Scene", "objects": [{"template": "t/lid.json",
        "overrides": {"knob/x": {"active": false}}}]})"},
      {"t/lid.json", kLid}},
     {"a.json: objects[0].overrides[\"knob/x\"]: 'knob' is not a template copy"}},
    {"an override of a component the object does not have",
     {{"a.json", R"({"kind": "Scene", "objects": [{"template": "t/lid.json",
        "overrides": {"knob": {"Trigger": {}}}}]})"},
      {"t/lid.json", kLid}},
     {"a.json: objects[0].overrides[\"knob\"].Trigger: the object has no Trigger"}},
    {"an override key that is neither a field nor a component",
     {{"a.json", R"({"kind": "Scene", "objects": [{"template": "t/lid.json",
        "overrides": {".": {"colour": [1, 0, 0, 1]}}}]})"},
      {"t/lid.json", kLid}},
     {"a.json: objects[0].overrides[\".\"].colour: neither a field of an object nor a component"}},
    {"an overridden field the component does not have",
     {{"a.json", R"({"kind": "Scene", "objects": [{"template": "t/lid.json",
        "overrides": {"knob": {"Probe": {"cuont": 2}}}}]})"},
      {"t/lid.json", kLid}},
     {"a.json: objects[0].overrides[\"knob\"].Probe.cuont: unknown field of Probe"}},
    {"an overridden field of the wrong kind",
     {{"a.json", R"({"kind": "Scene", "objects": [{"id": "b", "template": "t/box.json",
        "overrides": {"lid/knob": {"Probe": {"target": "nobody"}}}}]})"},
      {"t/box.json", kBox},
      {"t/lid.json", kLid}},
     {"a.json: objects[0].overrides[\"lid/knob\"].Probe.target: no object with id 'nobody' in "
      "this document"}},
    {"a reference into a copy that has no such object",
     {{"a.json", R"({"kind": "Scene", "objects": [{"id": "b", "template": "t/box.json"},
        {"components": [{"type": "Probe", "target": "b/lid/knob/x"}]}]})"},
      {"t/box.json", kBox},
      {"t/lid.json", kLid}},
     {"a.json: objects[1].components[0].target: 'b/lid/knob' is not a template copy"}},
    {"a reference to a copy of several objects as if it were one",
     {{"a.json", R"({"kind": "Scene", "objects": [{"id": "r", "template": "t/room.json"},
        {"components": [{"type": "Probe", "target": "r"}]}]})"},
      {"t/room.json", kRoom}},
     {"a.json: objects[1].components[0].target: 'r' copies several objects; name one of them, "
      "as 'r/id'"}},
    {"a copy of several objects inside a copy, named as if it were one",
     {{"a.json", R"({"kind": "Scene", "objects": [{"id": "h", "template": "t/hall.json"},
        {"components": [{"type": "Probe", "target": "h/r"}]}]})"},
      {"t/hall.json", kHall},
      {"t/room.json", kRoom}},
     {"a.json: objects[1].components[0].target: 'h/r' copies several objects"}},
    {"a copy of several objects given a pose",
     {{"a.json", R"({"kind": "Scene", "objects": [{"template": "t/room.json",
        "position": [1, 0, 0]}]})"},
      {"t/room.json", kRoom}},
     {"a.json: objects[0].position: unknown key of a copy of a template with several roots"}},
    {"a template of several objects that code would copy",
     {{"a.json", ProbeScene(R"("spawn": "t/room.json")")}, {"t/room.json", kRoom}},
     {"a.json: objects[0].components[0].spawn: 't/room.json' makes several objects"}},
    {"an id that holds a path's separator",
     {{"a.json", R"({"kind": "Scene", "objects": [{"id": "a/b"}]})"}},
     {"a.json: objects[0].id: an id cannot hold '/'"}},
    {"a template with a root and roots",
     {{"a.json", R"({"kind": "Template", "root": {}, "roots": [{}]})"}},
     {"a.json: roots: a template has a root or roots, not both"}},
    {"a template with no roots",
     {{"a.json", R"({"kind": "Template", "roots": []})"}},
     {"a.json: roots: expected a list of one or more objects, not []"}},
    {"a value nested without end",
     {{"a.json", R"({"kind": )" + std::string(200000, '[') + std::string(200000, ']') + "}"}},
     {"a.json: kind: expected a string, not [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."}},
};

// The two objects differ in colour and shadow, which belong to the component, while the mesh read
// from the file is one object that both point to.
TEST(ContentModels, AModelIsReadOnceAndSharedByEveryFieldThatNamesIt) {
    TempContent dir(
        {{"a.json", R"({"kind": "Scene", "objects": [
        {"name": "One", "components": [{"type": "MeshModel", "model": "models/tri.obj"}]},
        {"name": "Two", "components": [{"type": "MeshModel", "model": "models/tri.obj",
         "colour": [1, 0, 0, 1], "castsShadow": true}]}]})"},
         {"models/tri.obj", "v 0 0 0 1 0 0\nv 2 0 0 0 1 0\nv 0 1 -1 0 0 1\nf 1 2 3\n"}});
    Content content(TestRegistry(), dir.root());
    Engine engine;
    // LoadScene returns something that builds the scene when called with an engine, so it can be
    // run directly, without registering an index for it.
    content.LoadScene("a.json")(engine);
    auto* one = engine.Find("One")->GetComponent<MeshModel>();
    auto* two = engine.Find("Two")->GetComponent<MeshModel>();
    ASSERT_TRUE(one->model);
    EXPECT_EQ(one->model, two->model);
    // Each vertex line holds three coordinates and then three colour values, so the second one, "2
    // 0 0 0 1 0", is the point (2, 0, 0) in green; the alpha of 1 is added by the reader.
    EXPECT_EQ(one->model->mesh.colors.at(1), Vec4(0, 1, 0, 1));
    // The lowest and highest value on each axis over the points (0, 0, 0), (2, 0, 0) and (0, 1,
    // -1). No single vertex has to lie at either corner.
    EXPECT_EQ(one->model->lo, Vec3(0, 0, -1));
    EXPECT_EQ(one->model->hi, Vec3(2, 1, 0));
    EXPECT_TRUE(two->castsShadow);
    // Normals wait for whoever draws the model, and are those the reader makes.
    EXPECT_TRUE(one->model->mesh.normals.empty());
    // Parsed from the same triangle without its vertex colours: those must make no difference to
    // the normals. The check just before has to come first, as it is about the state before this
    // call.
    EXPECT_EQ(one->model->Normals(),
              MeshFile::Parse("v 0 0 0\nv 2 0 0\nv 0 1 -1\nf 1 2 3\n", "t.obj").normals);
}

// Each media file is read once, when first named; the full check takes those bytes, once.
TEST(ContentMedia, AFileIsReadOnceAndItsBytesHandedOverOnce) {
    // Both RawImages name the same picture and the clip adds its sound, so three references lead
    // to two files. The picture needs no more than a PNG's signature here, followed by any bytes.
    TempContent dir({{"a.json", R"({"kind": "Scene", "objects": [
        {"components": [{"type": "RawImage", "texture": "icons/p"}]},
        {"components": [{"type": "RawImage", "texture": "icons/p"}]}]})"},
                     {"b.json", kChime},
                     {"b.wav", kChimeSound},
                     {"icons/p.png", "\x89PNG\r\n\x1a\n and the rest"}});
    Content content(TestRegistry(), dir.root());
    // The results are dropped on purpose. No engine takes part, so reading the documents alone
    // must be enough to read their media.
    content.LoadScene("a.json");
    content.LoadAsset("b.json");
    const std::vector<MediaUse> uses = content.TakeMediaUses();
    ASSERT_EQ(uses.size(), 2u);
    for (const MediaUse& use : uses) {
        // Opened as binary because the PNG signature contains a carriage return, a line feed and
        // the byte 1a, which text mode changes on some platforms.
        std::ifstream in(use.path, std::ios::binary);
        const std::string whole{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(std::string(use.bytes.begin(), use.bytes.end()), whole) << use.path;
    }
    // The first call handed the bytes over, so whatever use a second call names must come without
    // them.
    for (const MediaUse& use : content.TakeMediaUses())
        EXPECT_TRUE(use.bytes.empty()) << use.path;
}

TEST(ContentErrors, EachFaultIsRefusedWithFileFieldAndProblem) {
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.fault);
        TempContent dir(c.files);
        // A new Content for each case, so that documents kept from one case cannot answer for
        // those of the next, which use the same file names.
        Content content(TestRegistry(), dir.root());
        const std::vector<std::string> errors = content.CheckAll();
        // The next line takes the first error, which would be undefined on an empty list. An
        // ASSERT leaves the whole test, so one case that is accepted also stops the ones after it;
        // the trace above tells which it was.
        ASSERT_FALSE(errors.empty());
        const std::string& message = errors.front();
        // A message has to fit on one line, even when the text at fault spans several or the JSON
        // parser wrote part of it.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        for (const std::string& fragment : c.fragments)
            EXPECT_NE(message.find(fragment), std::string::npos) << message;
    }
}

// --- scenes over templates

class SceneOverTemplates : public ::testing::Test {
  protected:
    // Builds `scene` over the templates above.
    void Load(const std::string& scene) {
        // The four templates are written each time, whether the scene uses them or not. The
        // directory has to be in place before the Content is made over it, and the Content before
        // the scene is loaded.
        dir_.emplace(std::map<std::string, std::string>{{"a.json", scene},
                                                        {"t/lid.json", kLid},
                                                        {"t/box.json", kBox},
                                                        {"t/room.json", kRoom},
                                                        {"t/hall.json", kHall}});
        content_.emplace(TestRegistry(), dir_->root());
        // Registered by hand under index 0, so these tests need no scene list.
        engine.RegisterScene(0, content_->LoadScene("a.json"));
        engine.LoadSceneNow(0);
    }
    // Looks only at direct children and returns the first with that name. When there is none it
    // records the failure and returns the parent, not null, so that the caller can go on using the
    // result without a crash.
    GameObject* Child(GameObject* o, const std::string& name) {
        for (GameObject* c : o->transform().children())
            if (c->name == name)
                return c;
        ADD_FAILURE() << o->name << " has no child " << name;
        return o;
    }

    Engine engine;

  private:
    // Optional because neither can be made until Load has the scene's text. The Content comes
    // second and is thus destroyed first, before the directory under it is removed.
    std::optional<TempContent> dir_;
    std::optional<Content> content_;
};

TEST_F(SceneOverTemplates, OverridesReachAnyObjectInsideAndEachCopyKeepsItsOwnReferences) {
    // An override's key is the path to an object inside the copy. Under it, a component's name
    // such as "Probe" changes the component that is there, while "components" and "children" add
    // new ones. References written in an override follow the scene's ids, which is how the knob
    // can name "hero". The added child's id joins those ids too, so the hero's list names "extra"
    // without a path, though it lies inside the copy.
    Load(R"({"kind": "Scene", "objects": [
        {"id": "a", "template": "t/box.json", "name": "Box A", "position": [1, 0, 0],
         "overrides": {
            "lid/knob": {"active": false, "scale": [2, 2, 2], "tag": "Knob",
                         "Probe": {"count": 9, "peer": {"object": "hero", "component": "Probe"}}},
            "lid": {"name": "Heavy Lid", "components": [{"type": "Probe", "count": 4}],
                    "children": [{"id": "extra", "name": "Extra"}]}}},
        {"id": "b", "template": "t/box.json"},
        {"id": "hero", "name": "Hero", "components": [
            {"type": "Probe", "target": "a/lid/knob", "others": ["extra", "b/lid", "b"],
             "peer": {"object": "a/lid", "component": "Probe"}},
            {"type": "Trigger", "onClick": [
                {"object": "b/lid/knob", "component": "Listener", "method": "Click"}]}]}]})");
    GameObject* a = engine.Find("Box A");
    // Only the second copy still has the template's name, as the first was renamed to "Box A", so
    // this search can have one answer.
    GameObject* b = engine.Find("Box");
    GameObject* hero = engine.Find("Hero");
    ASSERT_TRUE(a && b && hero);
    EXPECT_EQ(engine.RootObjects().size(), 3u);
    EXPECT_TRUE(Near(a->transform().localPosition, {1, 0, 0}));

    // Renamed by its own override. The override for "lid/knob" still finds its way through this
    // object, since paths are made of ids and not of names.
    GameObject* lidA = Child(a, "Heavy Lid");
    GameObject* knobA = Child(lidA, "Knob");
    GameObject* lidB = Child(b, "Lid");
    GameObject* knobB = Child(lidB, "Knob");
    // The overridden copy, its field set before it was created, and the other as authored.
    EXPECT_FALSE(knobA->activeSelf());
    EXPECT_EQ(knobA->tag, "Knob");
    EXPECT_TRUE(Near(knobA->transform().localScale, {2, 2, 2}));
    auto* probeA = knobA->GetComponent<Probe>();
    EXPECT_EQ(probeA->count, 9);
    EXPECT_EQ(probeA->peer.get(), hero->GetComponent<Probe>()); // what the scene gives it
    EXPECT_EQ(probeA->target.get(), knobA);                     // the template's own, kept
    EXPECT_TRUE(knobB->activeSelf());
    EXPECT_EQ(knobB->GetComponent<Probe>()->count, 3);
    // The template gives the knob no peer, so an empty one here shows that the override reached
    // the first copy alone. The count of 3 above, against 9 in the other copy, shows the same for
    // a plain value.
    EXPECT_FALSE(knobB->GetComponent<Probe>()->peer);
    EXPECT_EQ(b->GetComponent<Probe>()->target.get(), knobB);
    EXPECT_EQ(a->GetComponent<Probe>()->target.get(), knobA);

    // What was added follows the template's own.
    ASSERT_EQ(lidA->components().size(), 2u);
    auto* added = lidA->GetComponent<Probe>();
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->created);
    // An added component is treated like an authored one: its count of 4 is set before OnCreate
    // runs.
    EXPECT_EQ(added->countAtCreate, 4);
    GameObject* extra = Child(lidA, "Extra");
    // Still the Knob alone, so the extra child went into the first copy and not into the template
    // that both come from.
    EXPECT_EQ(lidB->transform().childCount(), 1);

    // References from the scene into the copies, through a copy within a copy.
    auto* heroProbe = hero->GetComponent<Probe>();
    EXPECT_EQ(heroProbe->target.get(), knobA);
    // This reference leads to a component that exists only because of an override, so references
    // can be resolved only after the additions are known.
    EXPECT_EQ(heroProbe->peer.get(), added);
    ASSERT_EQ(heroProbe->others.size(), 3u);
    EXPECT_EQ(heroProbe->others[0].get(), extra);
    EXPECT_EQ(heroProbe->others[1].get(), lidB);
    EXPECT_EQ(heroProbe->others[2].get(), b);
    hero->GetComponent<Trigger>()->onClick.Invoke();
    // The hero's trigger names the knob of copy "b". The knob in copy "a" has the same template
    // and the same id, so its 0 shows that the first step of the path was followed.
    EXPECT_EQ(knobB->GetComponent<Listener>()->clicks, 1);
    EXPECT_EQ(knobA->GetComponent<Listener>()->clicks, 0);
}

// The "." stands for the root of the template. The lid's own binding calls Click on its knob;
// after the override that knob must stay at 0, so the new list takes the place of the old one and
// is not added to it. The hero named here is an object of the scene, outside the copy.
TEST_F(SceneOverTemplates, AnOverriddenEventReplacesTheTemplatesListeners) {
    Load(R"({"kind": "Scene", "objects": [
        {"template": "t/lid.json", "overrides": {".": {"Trigger": {"onClick": [
            {"object": "hero", "component": "Listener", "method": "Click"}]}}}},
        {"id": "hero", "name": "Hero", "components": [{"type": "Listener"}]}]})");
    GameObject* lid = engine.Find("Lid");
    ASSERT_NE(lid, nullptr);
    lid->GetComponent<Trigger>()->onClick.Invoke();
    EXPECT_EQ(engine.Find("Hero")->GetComponent<Listener>()->clicks, 1);
    EXPECT_EQ(Child(lid, "Knob")->GetComponent<Listener>()->clicks, 0);
}

TEST_F(SceneOverTemplates, ATemplateOfSeveralRootsPlacesThemAllWhereItIsCopied) {
    Load(R"({"kind": "Scene", "objects": [
        {"name": "Before"},
        {"id": "r", "template": "t/room.json", "overrides": {"left": {"name": "Port"}}},
        {"name": "After", "components": [{"type": "Probe", "target": "r/right",
                                          "others": ["h/r/left", "h/r/right"]}]},
        {"id": "h", "template": "t/hall.json"}]})");
    std::vector<std::string> names;
    for (GameObject* o : engine.RootObjects())
        names.push_back(o->name);
    // The entry "r" becomes two roots at its own place in the order, between Before and After.
    // "left" appears as Port because the override names it by id and gives it another name.
    EXPECT_EQ(names, (std::vector<std::string>{"Before", "Port", "Right", "After", "Hall"}));
    GameObject* right = engine.RootObjects()[2];
    // The template wrote this target as the id "left", and it still finds the object after the
    // renaming.
    EXPECT_EQ(right->GetComponent<Probe>()->target.get(), engine.Find("Port"));
    auto* after = engine.Find("After")->GetComponent<Probe>();
    EXPECT_EQ(after->target.get(), right);
    // Inside a copy, the several roots stand side by side under its parent.
    GameObject* hall = engine.Find("Hall");
    // Door is child 0 and the room's two roots follow as 1 and 2, so the paths "h/r/left" and
    // "h/r/right" must lead to those two. "r" is a step in the path although no object stands for
    // it in the tree.
    ASSERT_EQ(hall->transform().childCount(), 3);
    ASSERT_EQ(after->others.size(), 2u);
    EXPECT_EQ(after->others[0].get(), hall->transform().GetChild(1));
    EXPECT_EQ(after->others[1].get(), hall->transform().GetChild(2));
    EXPECT_EQ(hall->transform().GetChild(2)->GetComponent<Probe>()->target.get(),
              hall->transform().GetChild(1));
}

// Two scenes refer to the broken lib/bad.json, which is reported once and under its own path, not
// once for each scene that needs it. With the separate fault in c.json that makes two errors, in
// the order in which the documents are reached: the broken one already through a.json.
TEST(ContentErrors, CheckAllReportsEveryFaultyDocumentOnce) {
    TempContent dir({{"a.json", ProbeScene(R"("clip": "lib/bad.json")")},
                     {"b.json", ProbeScene(R"("clip": "lib/bad.json")")},
                     {"c.json", ProbeScene(R"("count": true)")},
                     {"lib/bad.json", "{"},
                     {"lib/good.json", kChime},
                     {"lib/good.wav", kChimeSound}});
    Content content(TestRegistry(), dir.root());
    const std::vector<std::string> errors = content.CheckAll();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("lib/bad.json: malformed JSON"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("c.json: objects[0].components[0].count"), std::string::npos)
        << errors[1];
}

// Opening a FIFO for reading waits until something opens it for writing, and nothing here does. A
// loader that opened the path before looking at the type of the file would hang this test instead
// of failing it.
TEST(ContentErrors, AReferenceToAFifoIsRefusedWithoutWaitingOnIt) {
    TempContent dir({{"a.json", ProbeScene(R"("clip": "lib/pipe.json")")}});
    // Made by hand because TempContent writes ordinary files only, and the one it was given lies
    // at the top of the tree.
    fs::create_directory(dir.root() / "lib");
    ASSERT_EQ(::mkfifo((dir.root() / "lib" / "pipe.json").c_str(), 0644), 0);
    Content content(TestRegistry(), dir.root());
    // The whole list is compared, so the pipe must not turn up a second time as a document of its
    // own. The path in quotes is the one written in the scene, while the document at fault is
    // given in full.
    EXPECT_EQ(content.CheckAll(),
              std::vector<std::string>{(dir.root() / "a.json").string() +
                                       ": objects[0].components[0].clip: 'lib/pipe.json' is not "
                                       "a regular file"});
}

// What a scene wires goes through the engine's fault policy; a scene that fails names its
// document.
TEST(ContentFaults, ABoundMethodThatThrowsIsReportedAndTheNextListenerStillRuns) {
    const std::string list = R"({"kind": "SceneList", "scenes": [
        {"index": 0, "scene": "dialog.json"}, {"index": 1, "scene": "broken.json"}]})";
    // Fail is bound ahead of Click, so a click count of 1 proves that the list was carried on
    // after the throw. In broken.json, Shelf likewise stands before the object that throws, to
    // show whether anything built earlier stays behind.
    TempContent dir({{"scenes.json", list},
                     {"dialog.json", R"({"kind": "Scene", "objects": [{"id": "x", "name": "Dialog",
                        "components": [{"type": "Listener"}, {"type": "Trigger", "onClick": [
                        {"object": "x", "component": "Listener", "method": "Fail"},
                        {"object": "x", "component": "Listener", "method": "Click"}]}]}]})"},
                     {"broken.json", R"({"kind": "Scene", "objects": [{"name": "Shelf"},
                        {"name": "Vase", "components": [{"type": "Fragile", "breaks": true}]}]})"}});
    Engine engine;
    Content content(TestRegistry(), dir.root());
    content.RegisterScenes(engine);
    engine.LoadSceneNow(0);
    GameObject* dialog = engine.Find("Dialog");
    ASSERT_NE(dialog, nullptr);
    dialog->GetComponent<Trigger>()->onClick.Invoke();
    EXPECT_EQ(dialog->GetComponent<Listener>()->clicks, 1);
    EXPECT_TRUE(
        engine.log().Contains("Engine: Listener on 'Dialog' threw from Fail: no dialog to open"));

    try {
        engine.LoadSceneNow(1);
        ADD_FAILURE() << "a scene whose component threw was loaded";
    } catch (const LoadError& e) {
        // The index comes first and then the scene's name, which is the file's stem because the
        // list gives none. Unlike a throwing listener, a throwing OnCreate ends the load, and the
        // component's own text closes the message.
        EXPECT_STREQ(e.what(), "scene 1 (broken): Fragile on 'Vase' threw from OnCreate: broken on "
                               "arrival");
    }
    // Shelf was fine by itself, but a scene that fails to load leaves none of its objects.
    EXPECT_EQ(engine.Find("Shelf"), nullptr);
}

// On demand, the boot scene is compiled when the scenes are registered and every other one
// on its first build alone: a document rewritten after that is not read again.
TEST(ContentScenes, OnDemandEachSceneIsCompiledOnceOnItsFirstBuild) {
    auto scene = [](const std::string& name) {
        return R"({"kind": "Scene", "objects": [{"name": ")" + name + R"("}]})";
    };
    TempContent dir({{"scenes.json", R"({"kind": "SceneList", "scenes": [
                        {"index": 0, "scene": "boot.json"}, {"index": 1, "scene": "later.json"}]})"},
                     {"boot.json", scene("Boot")},
                     {"later.json", scene("First")}});
    auto rewrite = [&](const std::string& file, const std::string& name) {
        std::ofstream(dir.root() / file) << scene(name);
    };
    Engine engine;
    Content content(TestRegistry(), dir.root());
    // Index 0, the boot scene, is compiled inside this call. The two files are rewritten straight
    // after it, and what each scene later contains tells when its document was read.
    content.RegisterScenesOnDemand(engine);
    rewrite("boot.json", "Rewritten");
    rewrite("later.json", "Second");
    const std::atomic<bool> stopped{true};
    // The flag is already set, so the call compiles nothing and reports with false that it did not
    // finish.
    EXPECT_FALSE(content.CompileScenes(stopped)); // stopped before the first scene
    engine.LoadSceneNow(1);
    // "Second" was written after registration, so finding it proves that later.json had not been
    // read before this first build.
    EXPECT_NE(engine.Find("Second"), nullptr);
    rewrite("later.json", "Third");
    engine.LoadSceneNow(0);
    // The old name, although the file has said "Rewritten" since before the first load: the
    // compiled scene is what gets built.
    EXPECT_NE(engine.Find("Boot"), nullptr);
    engine.LoadSceneNow(1);
    EXPECT_NE(engine.Find("Second"), nullptr);
    // The third text was written after the first build of this scene, so it must not show; the
    // scene is built again from what was compiled then.
    EXPECT_EQ(engine.Find("Third"), nullptr);
}

TEST(ContentErrors, RefusedDocumentLeavesTheEngineUntouched) {
    TempContent dir({{"scenes.json", R"({"kind": "SceneList", "scenes": [{"index": 0,
                        "scene": "s.json"}]})"},
                     {"s.json", ProbeScene(R"("target": "nobody")")}});
    Engine engine;
    Content content(TestRegistry(), dir.root());
    // The unresolved reference is found while the scene is being compiled, before the engine is
    // given anything. That is why index 0 stays free and no object exists, where a scene compiled
    // during its build could have left half of one.
    EXPECT_THROW(content.RegisterScenes(engine), ContentError);
    EXPECT_FALSE(engine.HasScene(0));
    EXPECT_EQ(engine.objectCount(), 0u);
}

// JSON readers treat 1e3 and 9.0 as floating-point numbers, yet their values are whole and must be
// taken as 1000 and 9. The second document holds -2147483648, the lowest 32-bit integer, and a
// lives of 0, its lower bound.
TEST(ContentValues, WholeNumbersWrittenAsFractionsAndCountsAtTheirBoundsAreRead) {
    TempContent dir({{"scenes.json", R"({"kind": "SceneList", "scenes": [{"index": 0,
                        "scene": "s.json"}]})"},
                     {"s.json", ProbeScene(R"("count": 1e3, "lives": 9.0, "nextScene": 0)")},
                     {"t.json", ProbeScene(R"("count": -2147483648, "lives": 0)")}});
    Content content(TestRegistry(), dir.root());
    // Reads t.json too, which no scene list names. The engine below never builds it, so this line
    // is its only check.
    EXPECT_EQ(content.CheckAll("scenes.json"), std::vector<std::string>{});
    Engine engine;
    content.RegisterScenes(engine);
    engine.LoadSceneNow(0);
    const Probe* probe = engine.Find("x")->GetComponent<Probe>();
    EXPECT_EQ(probe->count, 1000);
    EXPECT_EQ(probe->lives, 9);
}

// The test types, with two scenes that the code loads by itself.
struct SceneTypes : TestTypes {
    // The text beside each index is there for the error: a list without index 1 is reported as
    // lacking "build index 1 (the map)".
    SceneTypes() {
        RequireScene(0, "the first scene");
        RequireScene(1, "the map");
    }
};

const std::string kSceneOnly = R"({"kind": "Scene", "objects": []})";

// The list has the indices 0 and 3. Index 1 is missing because the code requires it, and 7 because
// a.json names it; b.json names 3 and passes. The fault of the list itself comes first, followed
// by that of the document.
TEST(ContentScenes, EveryNamedAndRequiredSceneIndexMustBeInTheSceneList) {
    SceneTypes types;
    TempContent dir({{"scenes.json", R"({"kind": "SceneList", "scenes": [
                        {"index": 0, "scene": "s.json"}, {"index": 3, "scene": "s.json"}]})"},
                     {"s.json", kSceneOnly},
                     {"a.json", ProbeScene(R"("nextScene": 7)")},
                     {"b.json", ProbeScene(R"("nextScene": 3)")},
                     {"lib/spot.json", R"({"kind": "Palette"})"}});
    const std::string root = dir.root().string() + "/";
    Content content(types, dir.root());
    EXPECT_EQ(content.CheckAll("scenes.json"),
              (std::vector<std::string>{
                  root + "scenes.json: scenes: no scene with build index 1 (the map)",
                  root + "a.json: objects[0].components[0].nextScene: no scene with build "
                         "index 7 in scenes.json"}));
    // Without a scene list to hold them to, the documents are well formed.
    Content unlisted(types, dir.root());
    EXPECT_EQ(unlisted.CheckAll(), std::vector<std::string>{});
}

// The scene in the tree is well formed, so the one error is about the list. Naming a list makes
// its absence a fault, where CheckAll without an argument needs none.
TEST(ContentScenes, AMissingSceneListIsAFaultWhenOneIsNamed) {
    TempContent dir({{"s.json", kSceneOnly}});
    Content content(TestRegistry(), dir.root());
    EXPECT_EQ(content.CheckAll("scenes.json"),
              std::vector<std::string>{dir.root().string() + "/scenes.json: no such file"});
}

// Both required indices are in the list, so the only fault lies four documents down: s.json names
// p.json, that names q.json, that names crate.json, and the Probe there wants scene 2. Scene
// indices must thus be checked through assets and templates, not in scenes alone.
TEST(ContentScenes, RegisteringAListThatLacksASceneRegistersNothing) {
    SceneTypes types;
    // Index 1 is there; the scene at 0 refers, through an asset, to a scene index it lacks.
    TempContent dir({{"scenes.json", R"({"kind": "SceneList", "scenes": [
                        {"index": 0, "scene": "s.json"}, {"index": 1, "scene": "map.json"}]})"},
                     {"map.json", kSceneOnly},
                     {"s.json", ProbeScene(R"("nextScene": 1, "palette": "p.json")")},
                     {"p.json", R"({"kind": "Palette", "next": "q.json"})"},
                     {"q.json", R"({"kind": "Palette", "crate": "crate.json"})"},
                     {"crate.json", R"({"kind": "Template", "root": {"components": [
                        {"type": "Probe", "nextScene": 2}]}})"}});
    Engine engine;
    Content content(types, dir.root());
    try {
        content.RegisterScenes(engine);
        ADD_FAILURE() << "registered";
    } catch (const ContentError& e) {
        // Names the document that holds the index, not the scene from which it was reached.
        EXPECT_EQ(std::string(e.what()),
                  (dir.root() / "crate.json").string() +
                      ": root.components[0].nextScene: no scene with build index 2 in "
                      "scenes.json");
    }
    EXPECT_FALSE(engine.HasScene(0));
    // map.json has no fault of its own, but it is not registered either: the whole list is checked
    // before the first scene is handed to the engine.
    EXPECT_FALSE(engine.HasScene(1));
}

// Neither good.json nor bad.json is in the list, so registration does not meet them. The list's
// indices 0 and 1 stay with the Content, and a later LoadScene is compared with them: 1 passes and
// 5 throws.
TEST(ContentScenes, DocumentsReadAfterTheSceneListAreHeldToIt) {
    SceneTypes types;
    TempContent dir({{"scenes.json", R"({"kind": "SceneList", "scenes": [
                        {"index": 0, "scene": "s.json"}, {"index": 1, "scene": "s.json"}]})"},
                     {"s.json", kSceneOnly},
                     {"good.json", ProbeScene(R"("nextScene": 1)")},
                     {"bad.json", ProbeScene(R"("nextScene": 5)")}});
    Engine engine;
    Content content(types, dir.root());
    content.RegisterScenes(engine);
    EXPECT_NO_THROW(content.LoadScene("good.json"));
    EXPECT_THROW(content.LoadScene("bad.json"), ContentError);
}

} // namespace
