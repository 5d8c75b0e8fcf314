#pragma once
// The messages a chest can show.
#include "campaign/PlayerMessage.h"
#include "engine/Asset.h"

#include <vector>

struct LootboxPlayerMessages : engine::Asset {
    std::vector<PlayerMessage> messageList;
};
