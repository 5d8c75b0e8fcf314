/*
 * Searches the list of slain bosses; a missing list or entry never matches.
 */
#include "save/PlayerAttributes.h"

bool PlayerAttributes::IsBossSlainBefore(std::string_view bossId) const {
    if (!_bossesSlain)
        return false;
    for (const auto& id : *_bossesSlain)
        if (id && *id == bossId)
            return true;
    return false;
}
