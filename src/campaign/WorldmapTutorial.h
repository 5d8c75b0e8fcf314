#pragma once
// The world map's one-time arrow towards the bonfire location, and, while the player has no
// creature of their own saved, an arrow and a line that send them to the builder instead.
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class Registry;
}

class WorldmapTutorial : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    bool isTutorialActive = false;
    engine::Ref<engine::GameObject> tutorialArrow; // authored hidden
    engine::Ref<engine::GameObject> buildArrow;    // authored hidden; points at Build
    engine::Ref<engine::GameObject> buildHint;     // authored hidden; says why

    // Shows the arrow while the map tutorial is not completed. Without a saved creature the
    // bonfire location would only offer a dimmed Embark, so Build is pointed at instead.
    void OnStart() override;
    // Marks it completed in the live save record; the next save writes it.
    void TutorialCompleted();
    // A saved creature with at least one body part: what embarking needs.
    static bool HasSavedCreature();
};
