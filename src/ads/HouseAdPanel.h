#pragma once
// The full-screen panel of a house advertisement: a backdrop over everything, a text that
// says what it is, and a close button that appears after a while.
#include "ads/HouseAdContext.h"
#include "engine/Component.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace ads {

class HouseAdPanel : public engine::Component {
  public:
    // Opens a panel under `parent` (which may be null). `onClosed` runs once, when the close
    // button is tapped or `closeAfterSeconds` of real time have passed.
    static HouseAdPanel* Open(engine::Engine& engine, engine::GameObject* parent,
                              const std::string& title, const HouseAdSettings& settings,
                              std::function<void()> onClosed);

    // As a tap on the close button: the panel goes and `onClosed` runs.
    void Close();
    // The panel goes without running `onClosed` (its advertisement was destroyed).
    void Dismiss();

    engine::GameObject* closeButton() const { return _closeButton.get(); }

    static constexpr const char* kObjectName = "House Advertisement";
    static constexpr const char* kCloseButtonName = "Close Button";
    static constexpr const char* kBody =
        "This is the game's own advertisement, shown where an advertising network's would be. "
        "Nothing was fetched and nothing is sent.";
    static constexpr int kSortingOrder = 1000; // over every canvas of the game

  private:
    engine::Routine CO_ShowCloseButton(float seconds);
    engine::Routine CO_CloseAfter(float seconds);

    engine::Ref<engine::GameObject> _closeButton;
    std::function<void()> _onClosed;
};

} // namespace ads
