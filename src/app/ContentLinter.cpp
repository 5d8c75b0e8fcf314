/*
 * Checks content across documents. The constructor reads each .json file under the root into two
 * maps keyed by relative path, raw JSON in documents_ and typed objects in assets_, then runs the
 * five checks. Those that follow references between loaded objects go through All, while those
 * that look for components in scenes and templates search the JSON through Components. Findings
 * end up as formatted lines in errors_ and warnings_. Both maps must be complete before the first
 * check and stay unchanged during them, since the checks hold pointers into them.
 */
#include "app/ContentLinter.h"

#include "app/CampaignWalk.h"
#include "battle/DefaultDeck.h"
#include "builder/UIItemStats.h"
#include "campaign/Boss.h"
#include "campaign/BossLoottable.h"
#include "campaign/Campaign.h"
#include "campaign/ChestRoom.h"
#include "campaign/Pathway.h"
#include "campaign/PrologueRoom.h"
#include "campaign/RegionChestLoottable.h"
#include "campaign/RegionHabitat.h"
#include "campaign/UIBossWon.h"
#include "engine/Content.h"
#include "items/BaseSkill.h"
#include "items/ItemBlueprint.h"
#include "items/ItemDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

namespace fs = std::filesystem;

namespace {

constexpr int kHand = 4; // cards drawn at each turn
// A bar filled to here is full: a multiplier written as 0.1667 for a sixth still fills it.
constexpr double kFull = 1.01;

// A member of a JSON object, or null; and a string member, or "".
const nlohmann::json& Member(const nlohmann::json& o, const char* key) {
    // A shared null to return by reference, so lookups can be chained through a missing member.
    // Otherwise the reference points into `o`, which must outlive it.
    static const nlohmann::json none;
    if (!o.is_object())
        return none;
    const auto it = o.find(key);
    return it == o.end() ? none : *it;
}

std::string Text(const nlohmann::json& o, const char* key) {
    const nlohmann::json& m = Member(o, key);
    return m.is_string() ? m.get<std::string>() : "";
}

// Calls `visit` with every JSON object under `json` and its path (objects[2].components[0]).
void EachObject(const nlohmann::json& json, const std::string& path,
                const std::function<void(const nlohmann::json&, const std::string&)>& visit) {
    if (json.is_object()) {
        // The parent is visited before its children. The root object's path is empty, which
        // CheckItems uses to tell a document's own id from one nested in it.
        visit(json, path);
        for (const auto& [key, value] : json.items())
            EachObject(value, path.empty() ? key : path + "." + key, visit);
    } else if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i)
            EachObject(json[i], path + "[" + std::to_string(i) + "]", visit);
    }
}

std::string At(const std::string& field, std::size_t i) {
    return field + "[" + std::to_string(i) + "]";
}

// The first whole number in `text`, or -1.
int NumberIn(const std::string& text) {
    const auto digit =
        std::find_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // atoi stops at the first character that is not a digit: "gain 12 of 30" gives 12. A sign
    // before the number is not read.
    return digit == text.end() ? -1 : std::atoi(&*digit);
}

template <class T> bool Holds(const std::vector<engine::AssetRef<T>>& list, const T* one) {
    // Compares addresses, not ids, so it relies on a document being the same object wherever it is
    // referenced.
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.get() == one; });
}

} // namespace

ContentLinter::ContentLinter(engine::Content& content, fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    // The error_code overloads end the scan at a directory error instead of throwing.
    for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json")
            continue;
        const std::string path = it->path().lexically_relative(root_).generic_string();
        std::ifstream in(it->path());
        // With exceptions off, text that does not parse becomes a discarded value. It has no kind,
        // so it still goes to LoadAsset below.
        nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        const std::string kind = Text(json, "kind");
        // These kinds are kept only as JSON; the checks find their components and item ids there.
        if (kind != "Scene" && kind != "Template" && kind != "SceneList") {
            try {
                assets_[path] = content.LoadAsset<engine::Asset>(path);
            } catch (const engine::ContentError&) {
                // Skips the line that fills documents_ too, so a document that fails to load is in
                // neither map.
                continue; // loading has reported it
            }
        }
        documents_[path] = std::move(json);
    }
    CheckCampaigns();
    CheckItems();
    CheckDecks();
    CheckBossReward();
    CheckStatsPanel();
}

template <class T> std::vector<const T*> ContentLinter::All() const {
    std::vector<const T*> all;
    // Goes in path order, which makes the results, and which of two duplicates counts as the
    // first, the same on each run. The cast also accepts derived classes: All<Room>() includes a
    // Crossroads. The pointers stay valid because assets_ holds the references.
    for (const auto& [path, asset] : assets_)
        if (const auto* t = dynamic_cast<const T*>(asset.get()))
            all.push_back(t);
    return all;
}

void ContentLinter::Error(const std::string& document, const std::string& field,
                          const std::string& problem) {
    // The exception is built only for its text and never thrown, so these lines read like the
    // loader's own.
    const std::string line =
        engine::ContentError((root_ / document).string(), field, problem).what();
    // Checks can meet one fault by several routes: two creatures sharing a default deck with an
    // empty card slot would report that slot twice.
    if (std::find(errors_.begin(), errors_.end(), line) == errors_.end())
        errors_.push_back(line);
}

std::vector<ContentLinter::Use> ContentLinter::Components(const std::string& type) const {
    std::vector<Use> uses;
    for (const auto& [path, json] : documents_)
        EachObject(json, "", [&, &document = path](const nlohmann::json& o, const std::string& at) {
            const auto t = o.find("type");
            // Other objects may have a "type" as well, so the path must also pass through a
            // components list, as objects[2].components[0] does.
            if (t != o.end() && *t == type && at.find("components[") != std::string::npos)
                uses.push_back({document, at, &o});
        });
    return uses;
}

const DefaultDeck* ContentLinter::DeckOf(const Use& deckManager) const {
    // The deck is written in the JSON as a content path, the same form as the keys of assets_. A
    // path that is not there, or that belongs to another kind of asset, gives null.
    const auto it = assets_.find(Text(*deckManager.json, "defaultDeck"));
    return it == assets_.end() ? nullptr : dynamic_cast<const DefaultDeck*>(it->second.get());
}

const ItemBlueprint* ContentLinter::ItemById(const std::string& id) const {
    // Searches each database in path order and returns the first item with the id, or null if none
    // has it.
    for (const ItemDatabase* database : All<ItemDatabase>())
        for (const auto& item : database->Items())
            if (item && item->_itemBlueprintId == id)
                return item.get();
    return nullptr;
}

void ContentLinter::CheckCampaigns() {
    // Collected over all campaigns before anything is judged, so a pathway used by just one of
    // them is no fault.
    std::set<const Pathway*> entered;
    std::set<const Room*> random;
    for (const Campaign* campaign : All<Campaign>()) {
        const CampaignWalk walk(*campaign);
        for (const CampaignWalk::Fault& f : walk.faults())
            Error(f.document, f.field, f.problem);
        for (const auto& [pathway, rooms] : walk.reached())
            entered.insert(pathway);
        random.insert(walk.randomRooms().begin(), walk.randomRooms().end());
    }
    std::set<const Room*> held;
    for (const Pathway* pathway : All<Pathway>()) {
        if (!entered.count(pathway))
            Error(pathway->path, "", "no campaign's run enters this pathway");
        // Rooms of a pathway that no run enters count as held too, so such a pathway gives one
        // error and not another for each of its rooms.
        for (const auto& room : pathway->roomsInPath)
            held.insert(room.get());
    }
    for (const Room* room : All<Room>())
        if (!held.count(room))
            Error(room->path, "", "no pathway holds this room, so no run reaches it");
    for (const Room* room : random)
        warnings_.push_back(engine::ContentError((root_ / room->path).string(), "roomType",
                                                 "a Random room only writes \"Random Room\" to "
                                                 "the log; it has no battle and no room object, "
                                                 "so a run that enters it cannot go on")
                                .what());
    // The set of Random rooms is ordered by address, which can change between runs; sorting gives
    // the lines a fixed order.
    std::sort(warnings_.begin(), warnings_.end());
}

void ContentLinter::CheckItems() {
    const std::vector<const ItemDatabase*> databases = All<ItemDatabase>();
    // An item may be in any of the databases; the name taken below from the first one only serves
    // the messages.
    const auto listed = [&](const ItemBlueprint* item) {
        return std::any_of(databases.begin(), databases.end(),
                           [&](const ItemDatabase* d) { return Holds(d->Items(), item); });
    };
    const std::string database = databases.empty() ? "the item database" : databases[0]->path;
    std::map<std::string, std::string> ids; // id -> the first document with it
    for (const ItemBlueprint* item : All<ItemBlueprint>()) {
        // try_emplace leaves the earlier entry in place, so each later duplicate is reported
        // against the first. If a.json and b.json share an id, the error is on b.json and names
        // a.json.
        if (auto [at, fresh] = ids.try_emplace(item->_itemBlueprintId, item->path); !fresh)
            Error(item->path, "_itemBlueprintId",
                  "'" + item->_itemBlueprintId + "' is also the id of " + at->second);
        if (item->_itemImage.empty())
            Error(item->path, "_itemImage", "names no picture");
        if (item->_skills.empty())
            Error(item->path, "_skills", "lists no skill, so the part adds no card");
        for (std::size_t i = 0; i < item->_skills.size(); ++i)
            if (!item->_skills[i])
                Error(item->path, At("_skills", i), "names no skill");
    }
    std::map<std::string, std::string> bosses;
    for (const Boss* boss : All<Boss>())
        if (auto [at, fresh] = bosses.try_emplace(boss->_bossId, boss->path); !fresh)
            Error(boss->path, "_bossId", "'" + boss->_bossId + "' is also the id of " + at->second);

    // What a run gives the player is kept in the save by id, found again in the database.
    const auto given = [&](const std::string& document, const std::string& field,
                           const engine::AssetRef<ItemBlueprint>& item) {
        if (!item)
            Error(document, field, "names no item");
        else if (!listed(item.get()))
            Error(document, field,
                  item->path + " is not in " + database + ", so the save cannot keep it");
    };
    const auto givenAll = [&](const std::string& document, const std::string& field,
                              const std::vector<engine::AssetRef<ItemBlueprint>>& items) {
        for (std::size_t i = 0; i < items.size(); ++i)
            given(document, At(field, i), items[i]);
    };
    for (const BossLoottable* t : All<BossLoottable>())
        givenAll(t->path, "items", t->items);
    for (const RegionChestLoottable* t : All<RegionChestLoottable>())
        givenAll(t->path, "items", t->items);
    for (const RegionHabitat* h : All<RegionHabitat>()) {
        givenAll(h->path, "possiblePartsCombined", h->possiblePartsCombined);
        givenAll(h->path, "possibleHeads", h->possibleHeads);
        givenAll(h->path, "possibleTails", h->possibleTails);
        givenAll(h->path, "possibleLimbs", h->possibleLimbs);
    }
    for (const PrologueRoom* room : All<PrologueRoom>())
        given(room->path, "reward", room->reward);
    // Without a database, each id looked up below would be reported as unknown.
    if (databases.empty())
        return;
    // Ids written in templates, scenes and save data name database items.
    for (const auto& [path, json] : documents_) {
        const bool blueprint = Text(json, "kind") == "ItemBlueprint";
        EachObject(json, "", [&, &document = path](const nlohmann::json& o, const std::string& at) {
            const auto id = o.find("_itemBlueprintId");
            // The id at the root of an ItemBlueprint document defines that item and is no
            // reference, so it is not looked up. An id nested deeper in the same document still
            // is.
            if (id == o.end() || !id->is_string() || (blueprint && at.empty()))
                return;
            if (!ItemById(*id))
                Error(document, at.empty() ? "_itemBlueprintId" : at + "._itemBlueprintId",
                      "'" + id->get<std::string>() + "' is the id of no item in " + database);
        });
    }
}

void ContentLinter::CheckDecks() {
    for (const Use& deck : Components("DeckManager")) {
        const DefaultDeck* defaults = DeckOf(deck);
        // Empty slots are included in the count; the loop below reports each of them separately.
        std::size_t cards = defaults ? defaults->cards.size() : 0, fromParts = 0;
        if (defaults)
            for (std::size_t i = 0; i < defaults->cards.size(); ++i)
                if (!defaults->cards[i])
                    Error(defaults->path, At("cards", i), "names no skill");
        for (const Use& part : Components("BodyPart")) {
            // Parts belong to a deck by sharing its document, wherever in it they stand.
            if (part.document != deck.document)
                continue;
            // Each skill of a part's item is one card. A part whose id is unknown adds none;
            // CheckItems reports that id.
            if (const ItemBlueprint* b =
                    ItemById(Text(Member(*part.json, "_item"), "_itemBlueprintId")))
                fromParts += b->_skills.size();
        }
        // One default card and parts with two skills make 3 cards, less than a hand of 4, and are
        // an error; a fourth card of either source settles it.
        if (cards + fromParts < std::size_t(kHand))
            Error(deck.document, deck.field,
                  "its creature has " + std::to_string(cards + fromParts) + " cards (" +
                      std::to_string(cards) + " of its default deck, " + std::to_string(fromParts) +
                      " of its parts), fewer than the " + std::to_string(kHand) + " of a hand");
    }
}

void ContentLinter::CheckBossReward() {
    const std::pair<SkillType, const char*> rewards[] = {
        {SkillType::Attack, UIBossWon::kAttacksUpgraded},
        {SkillType::Block, UIBossWon::kBlocksUpgraded}};
    for (const Use& deck : Components("DeckManager")) {
        const nlohmann::json& owner = Member(*deck.json, "deckOwnerType"); // Player unless told
        // The owner can be written by name or as 0, and a missing one counts as the player. Decks
        // of other owners are passed over, as the reward text is compared with the player's cards
        // alone.
        if (!owner.is_null() && owner != "Player" && owner != 0)
            continue;
        const DefaultDeck* defaults = DeckOf(deck);
        if (!defaults)
            continue;
        std::set<const BaseSkill*> told; // a card of several copies is named once
        for (std::size_t i = 0; i < defaults->cards.size(); ++i) {
            const BaseSkill* card = defaults->cards[i].get();
            // Cards that are neither Attack nor Block match no entry and are not compared. With a
            // text that says 3, an Attack card adding 2 is an error. The insert into `told` comes
            // last in the condition, so only a card that differs is recorded, and its further
            // copies fail the insert.
            for (const auto& [type, text] : rewards)
                if (card && card->skillType == type && card->_upgradeScaling != NumberIn(text) &&
                    told.insert(card).second)
                    Error(defaults->path, At("cards", i),
                          card->path + " adds " + std::to_string(card->_upgradeScaling) +
                              " an upgrade, but a boss's reward says \"" + text + "\"");
        }
    }
}

int ContentLinter::HighestLevel(const ItemBlueprint& item) const {
    // Level 1 is the floor for an item that no source gives at a higher level. With 3 from a boss
    // table, 2 from the chest rooms and 4 on an authored part, the result is 4.
    int level = 1;
    for (const BossLoottable* t : All<BossLoottable>())
        if (Holds(t->items, &item))
            level = std::max(level, t->itemRarity);
    const std::vector<const RegionChestLoottable*> chests = All<RegionChestLoottable>();
    // Nothing here ties a chest table to particular rooms, so being in any table makes the highest
    // rarity of all chest rooms count. The result is an upper bound.
    if (std::any_of(chests.begin(), chests.end(),
                    [&](const RegionChestLoottable* t) { return Holds(t->items, &item); }))
        for (const ChestRoom* room : All<ChestRoom>())
            level = std::max(level, room->roomLootRarity);
    for (const Use& part : Components("BodyPart")) {
        const nlohmann::json& held = Member(*part.json, "_item");
        const nlohmann::json& count = Member(held, "_upgradeCount");
        if (Text(held, "_itemBlueprintId") == item._itemBlueprintId && count.is_number_integer())
            level = std::max(level, count.get<int>());
    }
    return level;
}

void ContentLinter::CheckStatsPanel() {
    const std::vector<const ItemBlueprint*> items = All<ItemBlueprint>();
    for (const Use& panel : Components("UIItemStats")) {
        // Built for its field initialisers: a panel that leaves out a value is checked with the
        // component's own default.
        const UIItemStats defaults;
        const nlohmann::json divider =
            panel.json->value("divider", nlohmann::json(defaults.divider));
        const nlohmann::json multiplier =
            panel.json->value("scoreMultiplier", nlohmann::json(defaults.scoreMultiplier));
        if (!divider.is_number() || !multiplier.is_number())
            continue; // loading refuses these
        const ItemBlueprint* largest = nullptr;
        double most = 0;
        int mostLevel = 1;
        for (const ItemBlueprint* item : items) {
            const int level = HighestLevel(*item);
            const double health = double(item->_baseStats._baseHealth) * level;
            // Strictly greater, so of items with equal health the first in path order is named,
            // and one without health is never picked.
            if (health > most) {
                largest = item;
                most = health;
                mostLevel = level;
            }
        }
        // A base health of 30 at level 3 comes to 90: a divider of 90 just fits it, and one of 80
        // is an error.
        if (largest && most > divider.get<double>())
            Error(panel.document, panel.field + ".divider",
                  "the Health bar is full at " + divider.dump() + " health, but " + largest->path +
                      " has " + std::to_string(int(most)) + " at level " +
                      std::to_string(mostLevel) + "; the divider must be at least the largest");
        for (const ItemBlueprint* item : items) {
            std::map<SkillType, int> kinds;
            for (const auto& skill : item->_skills)
                if (skill)
                    ++kinds[skill->skillType];
            const int level = HighestLevel(*item);
            // An item without skills leaves `kinds` empty, and max_element then returns end(),
            // which must be tested before it is read.
            const auto most =
                std::max_element(kinds.begin(), kinds.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
            // Two skills of one kind at level 3 count as 6: a multiplier of 0.1667 gives 1.0002
            // and passes, while 0.17 gives 1.02 and is over the limit.
            if (most != kinds.end() && most->first != SkillType::Buff &&
                most->second * level * multiplier.get<double>() > kFull) {
                Error(panel.document, panel.field + ".scoreMultiplier",
                      multiplier.dump() + " a skill overfills a bar: " + item->path + " has " +
                          std::to_string(most->second) + " skills of one kind at level " +
                          std::to_string(level));
                // One item is enough to show that the multiplier is too large, so each panel gets
                // at most one such error.
                break;
            }
        }
    }
}
