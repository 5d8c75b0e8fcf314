/*
 * Declares the campaign's data types to the registry and attaches checks to those whose contents
 * must meet some condition. A check looks at one asset and returns either nothing or the first
 * problem it finds, as a field name and a message. The list checks share one template, so that
 * empty lists and empty entries are reported alike. Campaign::Register ties it together by naming
 * the fields and handing over the checks as function pointers.
 */
#include "campaign/Campaign.h"

#include "campaign/Boss.h"
#include "campaign/BossLoottable.h"
#include "campaign/LootboxPlayerMessages.h"
#include "campaign/RegionChestLoottable.h"
#include "campaign/RegionHabitat.h"
#include "engine/Registry.h"
#include "items/ItemBlueprint.h"

namespace {

// A list that the game draws from at random must hold something to draw.
template <class T>
std::optional<engine::AssetProblem> NonEmpty(const std::vector<T>& list, const char* field,
                                             const char* what) {
    // The message is put together from the caller's words: an empty boss table reads "is empty;
    // list the item blueprints a boss yields".
    if (list.empty())
        return engine::AssetProblem{field, std::string("is empty; list ") + what};
    // An unset entry is as bad as an empty list, since a draw could land on it. The index goes
    // into the field name, so a missing second item is reported as "items[1]". The search stops at
    // the first one.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i])
            return engine::AssetProblem{std::string(field) + "[" + std::to_string(i) + "]",
                                        std::string("an empty entry; list ") + what};
    return std::nullopt;
}

// Rooms are kept in travel order, so an unset entry would be a hole in the path.
std::optional<engine::AssetProblem> CheckPathway(const Pathway& pathway) {
    return NonEmpty(pathway.roomsInPath, "roomsInPath", "the rooms of the pathway in order");
}

std::optional<engine::AssetProblem> CheckBossLoot(const BossLoottable& table) {
    return NonEmpty(table.items, "items", "the item blueprints a boss yields");
}

std::optional<engine::AssetProblem> CheckChestLoot(const ::RegionChestLoottable& table) {
    return NonEmpty(table.items, "items", "the item blueprints a chest yields");
}

// Looks only at whether the list has messages, not at the owner or text of each one.
std::optional<engine::AssetProblem> CheckMessages(const LootboxPlayerMessages& messages) {
    if (messages.messageList.empty())
        return engine::AssetProblem{"messageList", "is empty; a chest shows one of its messages"};
    return std::nullopt;
}

std::optional<engine::AssetProblem> CheckHabitat(const ::RegionHabitat& habitat) {
    // Both ends are allowed: 0 and 100 pass, while -1 and 101 are reported along with the value
    // found.
    if (habitat.contaminationLevel < 0 || habitat.contaminationLevel > 100)
        return engine::AssetProblem{"contaminationLevel",
                                    "is a percentage from 0 to 100, not " +
                                        std::to_string(habitat.contaminationLevel)};
    // Either list is enough by itself. Only when both are empty is there a problem, and it is
    // reported under animalsInRegion although a mutation template would also settle it.
    if (habitat.animalsInRegion.empty() && habitat.mutationTemplates.empty())
        return engine::AssetProblem{"animalsInRegion",
                                    "a region needs an animal or a mutation template"};
    return std::nullopt;
}

std::optional<engine::AssetProblem> CheckCampaign(const Campaign& campaign) {
    // Only the presence of the path is tested here; its rooms are covered by CheckPathway on the
    // pathway asset.
    if (!campaign.entryPath)
        return engine::AssetProblem{"entryPath", "is not set; a campaign starts on it"};
    return std::nullopt;
}

} // namespace

// The strings are the names under which the registry knows the types and fields, so they are
// separate from the C++ identifiers and do not follow when a member is renamed.
void Campaign::Register(engine::Registry& r) {
    // Each enumerator is paired with its name explicitly; a new one has to be added here as well
    // to be known to the registry.
    r.Enum<MutationPointRestriction>("MutationPointRestriction",
                                     {{"None", MutationPointRestriction::None},
                                      {"Head", MutationPointRestriction::Head},
                                      {"Limb", MutationPointRestriction::Limb},
                                      {"Tail", MutationPointRestriction::Tail}});
    r.Enum<MutationPointRequirement>("MutationPointRequirement",
                                     {{"Optional", MutationPointRequirement::Optional},
                                      {"Force", MutationPointRequirement::Force}});
    r.Asset<Pathway>("Pathway").Field("roomsInPath", &Pathway::roomsInPath).Check(&CheckPathway);
    // The leading :: is needed inside this method: Campaign has accessors called RegionHabitat and
    // RegionChestLoottable, which hide the structs of the same names.
    r.Asset<::RegionHabitat>("RegionHabitat")
        .Field("contaminationLevel", &::RegionHabitat::contaminationLevel)
        .Field("animalsInRegion", &::RegionHabitat::animalsInRegion)
        .Field("mutationTemplates", &::RegionHabitat::mutationTemplates)
        .Field("possiblePartsCombined", &::RegionHabitat::possiblePartsCombined)
        .Field("possibleHeads", &::RegionHabitat::possibleHeads)
        .Field("possibleTails", &::RegionHabitat::possibleTails)
        .Field("possibleLimbs", &::RegionHabitat::possibleLimbs)
        .Check(&CheckHabitat);
    r.Asset<::RegionChestLoottable>("RegionChestLoottable")
        .Field("items", &::RegionChestLoottable::items)
        .Check(&CheckChestLoot);
    // The rarity carries the bounds 0 to 1000, and the one value applies to the whole table, not
    // to single items.
    r.Asset<BossLoottable>("BossLoottable")
        .Field("itemRarity", &BossLoottable::itemRarity, {0, 1000})
        .Field("items", &BossLoottable::items)
        .Check(&CheckBossLoot);
    r.Asset<Boss>("Boss")
        .Field("_bossId", &Boss::_bossId)
        .Field("_bossTemplate", &Boss::_bossTemplate)
        .Field("_bossLoottable", &Boss::_bossLoottable)
        .Field("_bossPreferredHeight", &Boss::_bossPreferredHeight)
        .Field("_bossThemeMusic", &Boss::_bossThemeMusic);
    // Registered as a record and not as an asset, unlike the types around it.
    r.Record<PlayerMessage>("PlayerMessage")
        .Field("_messageOwner", &PlayerMessage::_messageOwner)
        .Field("_message", &PlayerMessage::_message);
    r.Asset<LootboxPlayerMessages>("LootboxPlayerMessages")
        .Field("messageList", &LootboxPlayerMessages::messageList)
        .Check(&CheckMessages);
    // The scene index goes through SceneIndexField, as it is a build index and not a plain number.
    // The boss count and both ends of the deck upgrade range carry the bounds 0 to 1000. Of the
    // references, CheckCampaign insists only on entryPath; the habitat, chest loot and music may
    // be unset as far as this check goes.
    r.Asset<Campaign>("Campaign")
        .Field("_campaignName", &Campaign::_campaignName)
        .SceneIndexField("campaignSceneIndex", &Campaign::campaignSceneIndex)
        .Field("campaignBossCount", &Campaign::campaignBossCount, {0, 1000})
        .Field("regionHabitat", &Campaign::regionHabitat)
        .Field("_regionChestLoottable", &Campaign::_regionChestLoottable)
        .Field("_campaignMusic", &Campaign::_campaignMusic)
        .Field("_campaignEnemyDefaultDeckUpgradeRangeMin",
               &Campaign::_campaignEnemyDefaultDeckUpgradeRangeMin, {0, 1000})
        .Field("_campaignEnemyDefaultDeckUpgradeRangeMax",
               &Campaign::_campaignEnemyDefaultDeckUpgradeRangeMax, {0, 1000})
        .Field("entryPath", &Campaign::entryPath)
        .Check(&CheckCampaign);
}
