// Clips played by animator triggers: checked when loaded, sampled with easing, added up when
// several play, and letting go of the objects they drove.
#include "engine/ui/Animator.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "engine/Registry.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Text.h"

#include "support/ScratchPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The target is a path below the animator's object, and an empty one means that object itself.
ClipTrack Track(std::string target, ClipProperty p, std::vector<ClipKey> keys,
                ClipEase ease = ClipEase::Linear) {
    return {std::move(target), p, ease, std::move(keys)};
}

// Builds a clip in memory, so the path is only a name and no file is read. Unless told otherwise
// the clip plays once and then puts its objects back; hold keeps the last pose, and loop starts
// over.
std::shared_ptr<AnimationClip> Clip(float duration, std::vector<ClipTrack> tracks,
                                    bool hold = false, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>();
    clip->path = "clips/test.json";
    clip->duration = duration;
    clip->hold = hold;
    clip->loop = loop;
    clip->tracks = std::move(tracks);
    return clip;
}

// Measures the distance over all four components, so a wrong alpha or w fails as surely as a wrong
// x.
bool Near(Vec4 a, Vec4 b) {
    return glm::length(a - b) < 1e-3f;
}

// A canvas-like parent with an animator and a banner below it.
class AnimatorTest : public ::testing::Test {
  protected:
    // Sets up the rest pose that clips work from: the banner at (10, 20, 0) and half-grey text,
    // which doubling brings exactly to 1. One frame is played first, so triggers meet a scene that
    // is already running.
    AnimatorTest() {
        root = e.CreateObject("Canvas");
        animator = root->AddComponent<Animator>();
        banner = e.CreateObject("Banner", root);
        banner->transform().localPosition = {10, 20, 0};
        text = banner->AddComponent<Text>();
        text->color = {0.5f, 0.5f, 0.5f, 1};
        e.Step(Engine::kFixedFrame);
    }
    // Plays whole frames at 60 a second. Adding 0.5 rounds to the nearest one, so 0.25 s is 15
    // frames and 0.1 s is 6 even if the product falls just short.
    void Seconds(float s) {
        for (int i = 0; i < int(s * 60 + 0.5f); ++i)
            e.Step(Engine::kFixedFrame);
    }
    Engine e;
    // The objects and components are created through the engine, so the fixture does not delete
    // them.
    GameObject* root;
    GameObject* banner;
    Animator* animator;
    Text* text;
};

TEST(AnimationClipTest, SamplesEaseBetweenKeysAndHoldBeyondThem) {
    // The keys stand at 1 s and 2 s, so time 0 falls before the first and 9 after the last; each
    // gives the value of the nearest key.
    const ClipTrack t =
        Track("", ClipProperty::Position, {{1, {0, 0, 0}}, {2, {10, 20, 0}}}, ClipEase::InOut);
    EXPECT_TRUE(Near(t.Sample(0), Vec4(0)));
    EXPECT_TRUE(Near(t.Sample(1.5f), Vec4(5, 10, 0, 0))); // the middle of a smooth step
    // Linear motion would be at 2.5 a quarter of the way along, so an eased start has to lie below
    // that.
    EXPECT_LT(t.Sample(1.25f).x, 2.5f);                   // slow out of the first key
    EXPECT_TRUE(Near(t.Sample(9), Vec4(10, 20, 0, 0)));
    const ClipTrack alpha = Track("", ClipProperty::Alpha, {{0, {0.25f}}});
    EXPECT_TRUE(Near(alpha.Sample(3), Vec4(0.25f, 0, 0, 1)));
    // Whatever its curve, an ease must begin at 0 and end at 1, or the value would jump at a key.
    // Past the end it stays at 1.
    for (ClipEase ease : {ClipEase::Linear, ClipEase::In, ClipEase::Out, ClipEase::InOut}) {
        EXPECT_FLOAT_EQ(ApplyEase(ease, 0), 0);
        EXPECT_FLOAT_EQ(ApplyEase(ease, 1), 1);
        EXPECT_FLOAT_EQ(ApplyEase(ease, 7), 1);
    }
}

TEST(AnimationClipTest, ABrokenClipIsRefusedNamingTheFileTheFieldAndTheFault) {
    struct Case {
        const char* fault;
        std::string body;
        std::string fragment;
    };
    // A faultless track, so that the case about the duration has no other error to report.
    const std::string alpha = R"({"property": "Alpha", "keys": [{"time": 0, "value": [1]}]})";
    // Each body holds a single fault. A field name in the expected text includes the index of the
    // track and key, so the author of a clip can find the place.
    const Case cases[] = {
        {"no length", R"("duration": 0, "tracks": [)" + alpha + "]", "duration: must lie above 0"},
        {"no tracks", R"("tracks": [])", "tracks: a clip needs at least one track"},
        {"a track without keys", R"("tracks": [{"property": "Scale", "keys": []}])",
         "tracks[0].keys: a track needs at least one key"},
        {"keys out of order",
         R"("duration": 2, "tracks": [{"property": "Alpha", "keys": [{"time": 1, "value": [1]},
            {"time": 0.5, "value": [0]}]}])",
         "tracks[0].keys[1].time: must lie from the previous key's time"},
        {"a key after the end",
         R"("duration": 1, "tracks": [{"property": "Alpha", "keys": [{"time": 3, "value": [1]}]}])",
         "tracks[0].keys[0].time"},
        {"a colour of three numbers",
         R"("tracks": [{"property": "Color", "keys": [{"time": 0, "value": [1, 1, 1]}]}])",
         "tracks[0].keys[0].value: a key of this property holds 4 numbers, not 3"},
        {"an unknown property",
         R"("tracks": [{"property": "Wobble", "keys": [{"time": 0, "value": [1]}]}])",
         "tracks[0].property"},
    };
    // The engine's types must be registered before the content is checked, since the file names
    // its kind as AnimationClip.
    Registry registry;
    RegisterEngineTypes(registry);
    const fs::path root = ScratchPath("clips");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Emptied for each case, so that bad.json is the only file CheckAll can complain about.
        fs::remove_all(root);
        fs::create_directories(root / "clips");
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the content is read.
        std::ofstream(root / "clips" / "bad.json")
            << R"({"kind": "AnimationClip", )" + c.body + "}";
        Content content(registry, root);
        const std::vector<std::string> errors = content.CheckAll();
        // One fault must give one error, and the lines below need errors[0] to exist.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("clips/bad.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << errors[0];
    }
    fs::remove_all(root);
}

TEST_F(AnimatorTest, ATriggerPlaysItsClipFromWhereTheObjectStoodAndAHeldEndStays) {
    // The clip fades the banner in and out over 1 s while it slides into place during the first
    // half. Its last argument holds the end.
    animator->clips = {
        {"announce",
         Clip(1,
              {Track("Banner", ClipProperty::Alpha, {{0, {0}}, {0.5f, {1}}, {1, {0}}}),
               Track("Banner", ClipProperty::Position, {{0, {0, 100, 0}}, {0.5f, {0, 0, 0}}})},
              true)}};
    animator->SetTrigger("announce");
    // SetTrigger applies the first pose itself. Alpha is multiplied, 1 * 0 = 0, and a position is
    // added to the rest pose, so y is 20 + 100 = 120.
    EXPECT_FLOAT_EQ(text->color.a, 0); // at once, before the first frame draws
    EXPECT_EQ(banner->transform().localPosition, Vec3(10, 120, 0));
    Seconds(0.5f);
    EXPECT_TRUE(Near(text->color, {0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(banner->transform().localPosition, Vec3(10, 20, 0));
    EXPECT_TRUE(animator->IsPlaying("announce"));
    // Now 1.5 s in, past the clip's end at 1 s. A held clip no longer counts as playing although
    // its pose remains.
    Seconds(1);
    EXPECT_FLOAT_EQ(text->color.a, 0); // held: the banner is gone
    EXPECT_FALSE(animator->IsPlaying("announce"));
    Seconds(2);
    EXPECT_FLOAT_EQ(text->color.a, 0);

    // Played again, it starts from the rest pose, not from the held end.
    animator->SetTrigger("announce");
    Seconds(0.5f);
    // Multiplying the held alpha of 0 could never give 1, so this shows that the rest pose was
    // restored first.
    EXPECT_NEAR(text->color.a, 1, 1e-3f);
    // A repeated trigger is recorded again, not merged with the first.
    EXPECT_EQ(animator->triggers(), (std::vector<std::string>{"announce", "announce"}));
}

TEST_F(AnimatorTest, AClipThatIsNotHeldPutsTheObjectBackAndTriggersWithoutClipsAreOnlyRecorded) {
    // Both keys hold the same colour, so the factor is constant: red goes from 0.5 * 2 to 1 and
    // the rest stays.
    animator->clips = {{"flash", Clip(0.5f, {Track("Banner", ClipProperty::Color,
                                                   {{0, {2, 1, 1, 1}}, {0.5f, {2, 1, 1, 1}}})})}};
    // No clip has this name, so nothing is drawn differently.
    animator->SetTrigger("nothing");
    EXPECT_TRUE(Near(text->color, {0.5f, 0.5f, 0.5f, 1}));
    animator->SetTrigger("flash");
    Seconds(0.25f);
    EXPECT_TRUE(Near(text->color, {1, 0.5f, 0.5f, 1}));
    // At 0.75 s the clip of 0.5 s is over, and without hold the old colour returns.
    Seconds(0.5f);
    EXPECT_TRUE(Near(text->color, {0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(animator->lastTrigger(), "flash");
}

TEST_F(AnimatorTest, ClipsAddUpAndAStoppingTriggerEndsEvenALoop) {
    // The shape joins the text on the banner, while the colour tracks below target the canvas.
    // Both must change, so a track also reaches the objects under its target.
    auto* shape = banner->AddComponent<MeshShape>();
    shape->colour = {0.2f, 0.4f, 0.6f, 1};
    // The extra true on beaten makes its trigger stop the other clips, even breathe, which would
    // loop for ever.
    animator->clips = {
        {"breathe",
         Clip(2, {Track("", ClipProperty::Scale, {{0, {1, 1, 1}}, {1, {1, 2, 1}}, {2, {1, 1, 1}}})},
              false, true)},
        {"flash",
         Clip(0.5f, {Track("", ClipProperty::Color, {{0, {2, 2, 2, 1}}, {0.5f, {2, 2, 2, 1}}})})},
        {"beaten", Clip(0.1f, {Track("", ClipProperty::Alpha, {{0, {0.5f}}})}, true), true}};
    animator->SetTrigger("breathe");
    Seconds(1);
    EXPECT_NEAR(root->transform().localScale.y, 2, 1e-3f);
    animator->SetTrigger("flash");
    Seconds(0.25f);
    // Each channel is doubled, and blue is cut off: 0.6 * 2 = 1.2 becomes 1.
    EXPECT_TRUE(Near(shape->colour, {0.4f, 0.8f, 1, 1})); // brightened, kept within 1
    EXPECT_TRUE(Near(text->color, {1, 1, 1, 1}));
    // At 1.25 s the scale has come down from 2 to about 1.75, so flash has not interrupted
    // breathe.
    EXPECT_GT(root->transform().localScale.y, 1.5f); // still breathing
    // That makes 3 s in all, which is 1 s into the second round of a 2 s loop.
    Seconds(1.75f);                                  // round the loop to its top again
    EXPECT_NEAR(root->transform().localScale.y, 2, 1e-2f);

    animator->SetTrigger("beaten");
    Seconds(0.5f);
    // The stopped loop leaves the scale at rest, not where it happened to be, while beaten holds
    // its alpha of 0.5.
    EXPECT_EQ(root->transform().localScale, Vec3(1));
    EXPECT_TRUE(Near(shape->colour, {0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_FALSE(animator->IsPlaying("breathe"));
}

TEST_F(AnimatorTest, AChangeMadeElsewhereIsKeptAndMissingOrDestroyedTargetsAreSafe) {
    animator->clips = {
        {"slide",
         Clip(1, {Track("Banner", ClipProperty::Position, {{0, {0, 0, 0}}, {1, {0, -100, 0}}})},
              true)},
        {"lost", Clip(1, {Track("Nobody/Here", ClipProperty::Alpha, {{0, {0}}})})}};
    animator->SetTrigger("slide");
    Seconds(0.5f);
    // Written while the clip has the banner at an offset of -50. The new value becomes the rest
    // pose and takes the full offset: 0 - 75 at 0.75 s, where the old rest pose would give 20 - 75
    // = -55.
    banner->transform().localPosition = {0, 0, 0}; // a tween of the game's, say
    Seconds(0.25f);
    EXPECT_NEAR(banner->transform().localPosition.y, -75, 1); // the clip goes on from there
    Seconds(1);
    EXPECT_EQ(banner->transform().localPosition, Vec3(0, -100, 0)); // held
    // Once the clip has ended, its held pose is not written again each frame, so this change
    // stays.
    banner->transform().localPosition = {5, 5, 0};
    Seconds(0.1f);
    EXPECT_EQ(banner->transform().localPosition, Vec3(5, 5, 0)); // let go of, not fought

    animator->SetTrigger("lost");
    // Triggered twice to show that the missing target is warned about once, not at every trigger.
    animator->SetTrigger("lost");
    int warnings = 0;
    for (const std::string& line : e.log().lines())
        warnings += line.find("'Nobody/Here', which is not below it") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    animator->SetTrigger("slide");
    // Destroyed while its clip is playing. The frames that follow must cope without the object,
    // and the clip still has to run out after its 1 s. The banner pointer must not be used from
    // here on.
    e.Destroy(banner);
    Seconds(1.5f);
    EXPECT_FALSE(animator->IsPlaying("slide"));
}

} // namespace
