#pragma once
// A region travelled room after room: its scene, enemies, chest loot, music and entry path.
#include "campaign/Pathway.h"
#include "engine/Audio.h"

#include <string>

namespace engine {
class Registry;
}

struct RegionHabitat;
struct RegionChestLoottable;

struct Campaign : engine::Asset {
    std::string _campaignName;
    int campaignSceneIndex = 0; // build index of the scene loaded for every room
    int campaignBossCount = 0;
    engine::AssetRef<::RegionHabitat> regionHabitat;
    engine::AssetRef<::RegionChestLoottable> _regionChestLoottable;
    engine::AssetRef<engine::AudioClip> _campaignMusic;
    int _campaignEnemyDefaultDeckUpgradeRangeMin = 0; // inclusive
    int _campaignEnemyDefaultDeckUpgradeRangeMax = 0; // exclusive
    engine::AssetRef<Pathway> entryPath;

    // Declares the campaign's data assets: campaigns, pathways, habitats, bosses, loot
    // tables and chest messages (rooms declare themselves).
    static void Register(engine::Registry& r);

    const std::string& CampaignName() const { return _campaignName; }
    const engine::AssetRef<engine::AudioClip>& CampaignMusic() const { return _campaignMusic; }
    const engine::AssetRef<::RegionHabitat>& RegionHabitat() const { return regionHabitat; }
    const engine::AssetRef<::RegionChestLoottable>& RegionChestLoottable() const {
        return _regionChestLoottable;
    }
    int CampaignEnemyDefaultDeckUpgradeRangeMin() const {
        return _campaignEnemyDefaultDeckUpgradeRangeMin;
    }
    int CampaignEnemyDefaultDeckUpgradeRangeMax() const {
        return _campaignEnemyDefaultDeckUpgradeRangeMax;
    }
};
