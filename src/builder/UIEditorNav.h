#pragma once
// The builder's way out: its back button goes to the home scene, dropping unsaved changes.
#include "engine/Component.h"

namespace engine {
class Registry;
}

class UIEditorNav : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    void OnBackButton();
};
