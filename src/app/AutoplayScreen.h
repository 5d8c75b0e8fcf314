#pragma once
// One look at the screen, as the autoplay bot reads it: the scene, the dialogs and buttons
// shown with their captions, the cards in hand with what they say, the HP and block numbers
// and the enemy's intention sign. Only what a person sees is read; nothing is asked of the
// game's own objects. The pointers hold until the next frame runs.
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

struct SeenButton {
    engine::GameObject* object = nullptr;
    std::string caption; // the first text on it
    bool interactable = false;
    // An inventory entry's look: its picture and the number of stars shown.
    std::string item;
};

// The builder's item stats panel as shown: the selected item's name and its bars' fills.
struct SeenItemStats {
    std::string name;
    float health = 0;
    float attack = 0;
    float block = 0;
};

struct SeenCard {
    engine::GameObject* object = nullptr;
    std::string type;        // as printed: "-Attack-", "-Block-"
    std::string description; // "Deal 60 damage", "Deal 20 damage 3 times", "Block 40 damage"
    int amount = 0;          // the damage dealt or blocked in all, from the description
    bool attack() const { return type == "-Attack-"; }
    bool block() const { return type == "-Block-"; }
};

class AutoplayScreen {
  public:
    static AutoplayScreen Read(engine::Engine& engine);

    int scene = -1;
    std::string sceneName;
    // The battle canvas of a room scene (the campaign's or the prologue's rooms), a new one
    // with every room; null elsewhere.
    engine::GameObject* roomCanvas = nullptr;
    std::vector<SeenButton> buttons;  // every active button, in the order of the scene
    std::vector<SeenCard> cards;      // the cards of the hand that take a tap now
    std::vector<std::string> dialogs; // the names of the dialogs and windows shown
    // In the builder: the attachment points of the creature (the heart's while it has no
    // part), where a finger places the selected part; and the inventory's entries.
    std::vector<engine::GameObject*> attachmentPoints;
    std::vector<SeenButton> inventoryEntries;
    std::optional<SeenItemStats> itemStats;
    std::optional<int> playerHp; // "425/560" reads 425
    std::optional<int> enemyHp;
    int playerBlock = 0;
    int enemyBlock = 0;
    int incomingDamage = 0; // the enemy's intended attack in all ("20x3" reads 60)
    // The enemy is a region's boss (the great creature under its own theme); told by the
    // boss's marker on it, the one thing read that a person takes in by eye and ear.
    bool bossShown = false;
    // Changes whenever anything a person reads or can tap changes.
    std::string signature;

    // The first active object of that name, or null.
    engine::GameObject* Active(const std::string& name) const;
    // The first active, interactable button with that caption, or null.
    const SeenButton* Button(const std::string& caption) const;
    // "Loot Window, Boss Won Dialog", or "none".
    std::string DialogList() const;

  private:
    std::vector<engine::GameObject*> active_; // every active object, in the order of the scene
};

// The whole numbers in a text, in order: "Deal 20 damage 3 times" reads 20 and 3.
std::vector<int> NumbersIn(const std::string& text);
