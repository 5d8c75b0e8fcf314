// The house advertisement's full-screen panel, as the player meets it.
#include "ads/HouseAdPanel.h"
#include "engine/Harness.h"
#include "engine/Ui.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// The callbacks capture `this`, so a scene must stay where it was built. A test changes `settings`
// before Open, which is handed them along with the callback that counts closes.
struct PanelScene {
    engine::Harness h;
    engine::Button* gameButton = nullptr;
    int gameClicks = 0;
    int closes = 0;
    ads::HouseAdSettings settings;

    PanelScene() {
        // A button of the game under the panel, in the middle of the screen.
        auto& e = h.engine();
        engine::GameObject* canvas = e.CreateObject("Game Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* rect = e.CreateObject("Game Button", canvas)->AddComponent<engine::UiRect>();
        // Large enough to lie under (540, 960), the middle of the 1080 by 1920 screen, where the
        // tests tap.
        rect->SetSizeDelta({400, 400});
        rect->gameObject().AddComponent<engine::Image>();
        gameButton = rect->gameObject().AddComponent<engine::Button>();
        gameButton->onClick.AddListener([this] { ++gameClicks; });
    }
    ads::HouseAdPanel* Open() {
        return ads::HouseAdPanel::Open(h.engine(), nullptr, "House advertisement", settings,
                                       [this] { ++closes; });
    }
    engine::GameObject* Panel() { return h.engine().Find(ads::HouseAdPanel::kObjectName); }
    engine::Rect CloseRect(ads::HouseAdPanel& p) {
        return p.closeButton()->GetComponent<engine::UiRect>()->ScreenRect();
    }
};

TEST(HouseAdPanel, CoversTheScreenAndSaysWhatItIs) {
    PanelScene s;
    s.h.engine().screenSize = {720, 1600}; // a phone other than the reference one
    ads::HouseAdPanel* p = s.Open();
    s.h.Step();
    std::string texts;
    for (engine::GameObject* child : p->transform().children())
        if (auto* t = child->GetComponent<engine::Text>())
            texts += t->text + "\n";
    EXPECT_NE(texts.find("House advertisement"), std::string::npos);
    EXPECT_NE(texts.find("Nothing was fetched and nothing is sent"), std::string::npos);
    auto& ui = s.h.engine().ui();
    // Two opposite corners, one pixel in, and the middle: whatever a touch meets there must be a
    // direct child of the panel, not the game's button.
    for (engine::Vec2 corner :
         {engine::Vec2(1, 1), engine::Vec2(719, 1599), engine::Vec2(360, 800)})
        EXPECT_EQ(ui.ObjectAt(corner)->transform().parent(), &p->gameObject());
    // The panel's canvas must come last in the list, after the game's.
    EXPECT_EQ(ui.canvases().back(), p->gameObject().GetComponent<engine::Canvas>());
}

TEST(HouseAdPanel, TheCloseButtonComesAfterASecondAndIsBigEnoughToTap) {
    PanelScene s;
    ads::HouseAdPanel* p = s.Open();
    // The button has to be hidden at 0.95 s and present at 1.05 s.
    s.h.StepSeconds(0.95);
    EXPECT_FALSE(p->closeButton()->activeInHierarchy());
    s.h.StepSeconds(0.1);
    ASSERT_TRUE(p->closeButton()->activeInHierarchy());
    const engine::Rect r = s.CloseRect(*p);
    EXPECT_GE(r.size().x, 44);
    EXPECT_GE(r.size().y, 44);
    EXPECT_LE(r.max.x, 1080);
    EXPECT_LE(r.max.y, 1920);
}

TEST(HouseAdPanel, TapsElsewhereNeitherCloseItNorReachTheGame) {
    PanelScene s;
    ads::HouseAdPanel* p = s.Open();
    // This tap comes before the panel's first step, so the panel must block touches from the
    // moment it opens.
    s.h.Tap({540, 960}); // where the game's button lies, before the close button is there
    s.h.StepSeconds(1.1);
    s.h.Tap({540, 960});
    s.h.Tap({100, 100});
    EXPECT_EQ(s.gameClicks, 0);
    EXPECT_EQ(s.closes, 0);
    EXPECT_NE(s.Panel(), nullptr);

    // One tap on the button must run the callback once and remove the panel at once, with no step
    // in between.
    s.h.Tap(s.CloseRect(*p).center());
    EXPECT_EQ(s.closes, 1);
    EXPECT_EQ(s.Panel(), nullptr);
    s.h.Tap({540, 960}); // the game takes touches again
    EXPECT_EQ(s.gameClicks, 1);
}

TEST(HouseAdPanel, ClosesByItselfAfterTheSetTimeOnce) {
    PanelScene s;
    s.settings.closeAfterSeconds = 5;
    ads::HouseAdPanel* p = s.Open();
    s.h.StepSeconds(4.9);
    EXPECT_NE(s.Panel(), nullptr);
    // Closed at 4.9 s; the next second passes the 5 s limit, and the timer must not report a
    // second close.
    p->Close(); // a tap just before the time runs out
    s.h.StepSeconds(1);
    EXPECT_EQ(s.closes, 1);

    // Nobody taps this second panel, so the timer alone brings the count from 1 to 2.
    s.Open();
    s.h.StepSeconds(5.1);
    EXPECT_EQ(s.Panel(), nullptr);
    EXPECT_EQ(s.closes, 2);
}

// Dismiss takes the panel away without the close callback, so the owner is not told that a player
// closed it; the 2 s leave time for a late call to show.
TEST(HouseAdPanel, ADismissedPanelGoesWithoutClosing) {
    PanelScene s;
    s.Open()->Dismiss();
    s.h.StepSeconds(2);
    EXPECT_EQ(s.Panel(), nullptr);
    EXPECT_EQ(s.closes, 0);
}

} // namespace
