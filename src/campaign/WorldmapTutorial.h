#pragma once
// The world map's one-time arrow towards the bonfire location.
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

    // Shows the arrow while the map tutorial is not completed.
    void OnStart() override;
    // Marks it completed in the live save record; the next save writes it.
    void TutorialCompleted();
};
