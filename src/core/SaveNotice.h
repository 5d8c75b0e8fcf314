#pragma once
// A short message over every scene that progress did not reach the save file, and why. It
// lives on the root, so it stays up across the scene load that often follows a save, and it
// hides itself after a few seconds of real time, also while the game's time stands still.
#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Registry;
class Text;
} // namespace engine

class SaveNotice : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::GameObject> panel; // shown with the message, hidden otherwise
    engine::Ref<engine::Text> messageText; // "Not saved: ..."
    float showSeconds = 4;                 // real seconds the message stays up

    // Shows `message` for showSeconds from now; a second message replaces the first.
    void Show(const std::string& message);
    bool Shown() const;
    void OnUpdate() override;

  private:
    double _hideAt = 0;
};
