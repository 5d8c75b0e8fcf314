#pragma once
// The pools a Pooler builds, in authored order.
#include "core/Pool.h"
#include "engine/Asset.h"

#include <vector>

struct PoolList : engine::Asset {
    std::vector<Pool> pools;
};
