#pragma once
// One pool of a pool list: a template and how many copies to make at start.
#include "engine/Template.h"

struct Pool {
    engine::TemplateRef poolTemplate; // its name is the pool's key
    int poolSize = 0;
};
