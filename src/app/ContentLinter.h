#pragma once
// The content held together, beyond each document's own shape that loading checks: every
// campaign walkable from its start (CampaignWalk), every pathway and room in some run, items
// named by id found in the item database and every item a player can be given listed there,
// ids unique, items with a picture and skills, every creature with a deck that fills a hand,
// the boss reward's text true to the player's default deck, and the builder's stats panel
// scaled to the largest stats. Errors stop check-content; warnings (a Random room) do not.
#include "engine/Asset.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Content;
}

struct DefaultDeck;
struct ItemBlueprint;

class ContentLinter {
  public:
    // `content` must have loaded every document under `root` without a fault.
    ContentLinter(engine::Content& content, std::filesystem::path root);

    // "file: field: problem", the file as loading names it.
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& warnings() const { return warnings_; }

  private:
    // A component in a document: its JSON and where it stands.
    struct Use {
        std::string document;
        std::string field;
        const nlohmann::json* json;
    };

    void CheckCampaigns();
    void CheckItems();
    void CheckDecks();
    void CheckBossReward();
    void CheckStatsPanel();
    // The highest upgrade level at which content gives out `item`.
    int HighestLevel(const ItemBlueprint& item) const;
    std::vector<Use> Components(const std::string& type) const;
    const ItemBlueprint* ItemById(const std::string& id) const;
    const DefaultDeck* DeckOf(const Use& deckManager) const;
    template <class T> std::vector<const T*> All() const;
    void Error(const std::string& document, const std::string& field, const std::string& problem);

    std::filesystem::path root_;
    std::map<std::string, nlohmann::json> documents_; // by their path in the content
    std::map<std::string, engine::AssetRef<engine::Asset>> assets_;
    std::vector<std::string> errors_, warnings_;
};
