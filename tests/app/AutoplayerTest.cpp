// The autoplay bot on small screens made in code: what it taps, and that a screen where its
// touches change nothing stops it, saying where.
#include "app/Autoplayer.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;

namespace {

// Builds a screen from bare objects in an engine of its own. Canvas makes a root, Box places a
// child under a parent, and Label and Button are put together from Box; the bot then plays through
// the stepper.
class Screen {
  public:
    GameObject* Canvas(const std::string& name) {
        GameObject* o = e.CreateObject(name);
        o->AddComponent<engine::Canvas>();
        return o;
    }
    GameObject* Box(const std::string& name, GameObject* parent, engine::Vec2 at,
                    engine::Vec2 size = {200, 100}) {
        GameObject* o = e.CreateObject(name, parent);
        auto* r = o->AddComponent<engine::UiRect>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(at);
        return o;
    }
    void Label(GameObject* parent, const std::string& name, const std::string& text) {
        Box(name, parent, {0, 0}, {10, 10})->AddComponent<engine::Text>()->text = text;
    }
    // Returns the component, not its object, so that a test can add click listeners; gameObject()
    // leads back to the object for further labels.
    engine::Button* Button(const std::string& name, GameObject* parent, engine::Vec2 at,
                           const std::string& caption) {
        GameObject* o = Box(name, parent, at);
        o->AddComponent<engine::Image>();
        auto* b = o->AddComponent<engine::Button>();
        Label(o, name + " Label", caption);
        return b;
    }

    // Must stay above the stepper: members are built in order of declaration, and the stepper is
    // built from this engine.
    engine::Engine e;
    HeadlessStepper stepper{e};
};

// The listener only counts, so the screen stays the same however often the button is tapped, and
// Play has to end by throwing.
TEST(Autoplayer, TouchesThatChangeNothingForTwoMinutesStopItSayingWhere) {
    Screen s;
    int clicks = 0;
    s.Button("Proceed Button", s.Canvas("Canvas"), {0, 0}, "Proceed")->onClick.AddListener([&] {
        ++clicks;
    });
    Autoplayer bot(s.stepper, 1);
    try {
        bot.Play({});
        // Reached only if Play returns; FAIL also leaves the test, so the checks after the catch
        // are skipped.
        FAIL() << "played on";
    } catch (const AutoplayError& error) {
        // rfind with position 0 can match only at the start, so this compares a prefix and leaves
        // the list of touches open.
        EXPECT_EQ(std::string(error.what())
                      .rfind("stuck: nothing changed for 120 s of game time; "
                             "scene -1; dialogs shown: none; buttons: "
                             "\"Proceed\"; last touches: ",
                             0),
                  0u)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("tap \"Proceed\" at 540,960"), std::string::npos);
    }
    EXPECT_GT(clicks, 100) << "the taps reach the button as a finger's";
    EXPECT_GE(s.e.clock().time, Autoplayer::kStuckSeconds);
}

// A battle screen: the hand, the HP numbers, the block and the enemy's intention.
struct Hand {
    const char* why;
    // Above 0, the Attack object is shown with this number.
    int incoming; // 0: the sign shows no attack
    int block;
    int enemyHp;
    std::vector<std::pair<const char*, const char*>> cards; // type and description
    const char* played;
};

// Each hand is laid out on a new screen, and the description of the card clicked tells which one
// the bot chose. The numbers decide each case: 60 damage finishes 55 HP, a block of 40 covers an
// attack of 30, and 25 damage 3 times makes 75, more than 60.
TEST(Autoplayer, PlaysTheCardAPlainPlayerWould) {
    const Hand hands[] = {
        {"blocks an attack larger than its block",
         100,
         0,
         500,
         {{"-Attack-", "Deal 60 damage"},
          {"-Block-", "Block 40 damage"},
          {"-Block-", "Block 64 damage"}},
         "Block 64 damage"},
        {"attacks when its block covers the attack",
         30,
         40,
         500,
         {{"-Attack-", "Deal 60 damage"}, {"-Block-", "Block 40 damage"}},
         "Deal 60 damage"},
        {"finishes the enemy rather than block",
         100,
         0,
         55,
         {{"-Block-", "Block 40 damage"}, {"-Attack-", "Deal 60 damage"}},
         "Deal 60 damage"},
        {"counts every strike of an attack",
         0,
         0,
         500,
         {{"-Attack-", "Deal 60 damage"}, {"-Attack-", "Deal 25 damage 3 times"}},
         "Deal 25 damage 3 times"},
        {"plays a block when it has no attack",
         0,
         0,
         500,
         {{"-Block-", "Block 40 damage"}},
         "Block 40 damage"},
    };
    for (const Hand& h : hands) {
        SCOPED_TRACE(h.why);
        Screen s;
        GameObject* canvas = s.Canvas("Battle Canvas");
        s.Label(s.Box("Enemy HP Bar", canvas, {0, 800}), "Enemy HP",
                std::to_string(h.enemyHp) + "/500");
        GameObject* block = s.Box("Player Block", canvas, {0, -600});
        s.Label(block, "Player Block Amount", std::to_string(h.block));
        // At 0 the label still reads "0", but its box is hidden.
        block->SetActive(h.block > 0);
        GameObject* attack = s.Box("Attack", s.Box("Intention Sign", canvas, {0, 600}), {0, 0});
        s.Label(attack, "Damage", std::to_string(h.incoming));
        attack->SetActive(h.incoming > 0);
        std::string played;
        for (std::size_t i = 0; i < h.cards.size(); ++i) {
            // Cards stand at x = -400, -140 and 120; being 200 wide, they have gaps of 60 and do
            // not overlap.
            const float x = -400 + 260 * static_cast<float>(i);
            engine::Button* card = s.Button("Card " + std::to_string(i + 1), canvas, {x, -800}, "");
            s.Label(&card->gameObject(), "Type", h.cards[i].first);
            s.Label(&card->gameObject(), "Description", h.cards[i].second);
            // The battle over with the first card: the room is left, and the play stops.
            card->onClick.AddListener([&, description = h.cards[i].second] {
                // The description is captured by value because i is gone by the time of the click;
                // played and canvas outlive Play, so references will do.
                played = description;
                canvas->SetActive(false);
            });
        }
        Autoplayer bot(s.stepper, 1);
        bot.Play({1, std::nullopt});
        EXPECT_EQ(played, h.played);
        // Asserted before runs()[0] is read, which needs an entry to exist.
        ASSERT_EQ(bot.runs().size(), 1u);
        EXPECT_EQ(bot.runs()[0].rooms, 1);
        EXPECT_EQ(bot.roomsPlayed(), 1);
    }
}

} // namespace
