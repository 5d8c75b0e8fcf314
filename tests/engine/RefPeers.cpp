/*
 * Defines Workbench in full, so that AddComponent can build one here.
 */
#include "RefPeers.h"

class Workbench : public engine::Component, public Returner {
  public:
    int Return() override { return 7; }
};

engine::Ref<Workbench> MakeWorkbench(engine::GameObject& on) {
    return on.AddComponent<Workbench>();
}
