#pragma once
// A component class that the caller knows only by name, with a small interface it offers;
// RefPeers.cpp defines it.
#include "engine/GameObject.h"

class Workbench;

struct Returner {
    virtual ~Returner() = default;
    virtual int Return() = 0;
};

engine::Ref<Workbench> MakeWorkbench(engine::GameObject& on);
