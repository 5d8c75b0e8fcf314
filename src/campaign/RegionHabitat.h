#pragma once
// A region's enemies: plain animals, animals prepared for mutation, the parts that can grow
// on them, and how contaminated the region is.
#include "campaign/MutationPointRequirement.h"
#include "campaign/MutationPointRestriction.h"
#include "engine/Asset.h"
#include "engine/Template.h"

#include <vector>

struct ItemBlueprint;

struct RegionHabitat : engine::Asset {
    int contaminationLevel = 0; // percent: chance of a mutant and of each optional spot
    std::vector<engine::TemplateRef> animalsInRegion;
    std::vector<engine::TemplateRef> mutationTemplates; // roots carry a MutationMarker
    std::vector<engine::AssetRef<ItemBlueprint>> possiblePartsCombined;
    std::vector<engine::AssetRef<ItemBlueprint>> possibleHeads;
    std::vector<engine::AssetRef<ItemBlueprint>> possibleTails;
    std::vector<engine::AssetRef<ItemBlueprint>> possibleLimbs;
};
