/*
 * Takes a snapshot of what the running game shows, for a bot to decide on. Read walks the shown
 * objects once, collecting texts, buttons, dialogs and attachment points, then derives cards,
 * inventory entries and battle numbers from what it collected. Values are found by object name and
 * parsed out of displayed text, so renaming a scene object or rewording a caption changes what is
 * read. The snapshot refers to live objects, so it has to be read again once the game has moved
 * on.
 */
#include "app/AutoplayScreen.h"

#include "campaign/BossController.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <cctype>
#include <climits>

using engine::GameObject;

namespace {

// The layer of the builder's attachment points: the colliders a placing touch is cast at.
constexpr int kAttachmentLayer = 8;

// An object already being destroyed can still be active, so both states are checked.
bool Shown(const GameObject& o) {
    return o.activeInHierarchy() && !o.destroying();
}

// Visits a parent before its children and skips the whole subtree of an object that is not shown.
template <class F> void EachShown(GameObject& o, const F& visit) {
    if (!Shown(o))
        return;
    visit(o);
    for (GameObject* child : o.transform().children())
        EachShown(*child, visit);
}

bool EndsWith(const std::string& s, const std::string& end) {
    // The size test comes first because the subtraction is unsigned and would wrap for a shorter
    // name.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// "Loot Window", "Bonfire Dialog", "Embark Dialog Sneaky Plains", the advertisement; not the
// "Room Dialogs" that hold them.
bool IsDialog(const std::string& name) {
    const std::size_t word = name.find(" Dialog");
    // 7 is the length of " Dialog". In "Room Dialogs" the match is at 4, so index 11 holds an 's'
    // and the name is refused; in "Embark Dialog Sneaky Plains" index 13 holds a space and it
    // passes. When nothing matched the sum wraps, but `word` is tested before it is used.
    const std::size_t after = word + 7;
    return name == "House Advertisement" || EndsWith(name, " Window") ||
           (word != std::string::npos && (after == name.size() || name[after] == ' '));
}

// Looks at direct children only and accepts a null parent, so lookups can be nested without checks
// in between.
GameObject* ShownChild(GameObject* parent, const std::string& name) {
    if (!parent)
        return nullptr;
    for (GameObject* child : parent->transform().children())
        if (Shown(*child) && child->name == name)
            return child;
    return nullptr;
}

// Points at the live text rather than a copy; null stands for no object, no text or a disabled
// one.
const std::string* TextOf(GameObject* o) {
    if (!o)
        return nullptr;
    const auto* text = o->GetComponentInChildren<engine::Text>();
    return text && text->enabled ? &text->text : nullptr;
}

float FillOf(GameObject* o) {
    const auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
    return image ? image->fillAmount : 0;
}

// Builds a description from the icon's texture and the number of stars shown, such as "sword *2";
// "?" replaces a missing picture.
std::string EntryLook(GameObject& entry) {
    const auto* icon = ShownChild(&entry, "Icon");
    const auto* picture = icon ? icon->GetComponent<engine::RawImage>() : nullptr;
    int stars = 0;
    if (GameObject* row = ShownChild(&entry, "Stars"))
        for (GameObject* star : row->transform().children())
            stars += Shown(*star);
    return (picture ? picture->texture : std::string("?")) + " *" + std::to_string(stars);
}

// Multiplies the numbers of a caption, so "5 x 3" counts as 15, while no numbers at all give 0.
// Capping after each step keeps the next multiplication within long long.
int Product(const std::vector<int>& numbers) {
    long long all = numbers.empty() ? 0 : 1;
    for (int n : numbers)
        all = std::min<long long>(all * n, INT_MAX);
    return static_cast<int>(all);
}

} // namespace

// Splits text into its runs of digits: "12/30" gives 12 and 30. Signs and decimal points only
// separate, so "-5" gives 5 and "1.5" gives 1 and 5.
std::vector<int> NumbersIn(const std::string& text) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < text.size();) {
        // The cast is needed because isdigit is undefined for negative char values, which bytes
        // outside ASCII can be.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        long long n = 0;
        // The cap is applied at each digit, so a very long number ends at INT_MAX instead of
        // overflowing.
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            n = std::min<long long>(n * 10 + (text[i] - '0'), INT_MAX);
        numbers.push_back(static_cast<int>(n));
    }
    return numbers;
}

AutoplayScreen AutoplayScreen::Read(engine::Engine& e) {
    AutoplayScreen s;
    s.scene = e.activeSceneIndex();
    s.sceneName = e.SceneName(s.scene);
    // The signature sums up the screen so that two reads can be compared. Scene 3 with one enabled
    // button, whose child text says Play, and no attachment points gives "3|+|Play|0".
    s.signature = std::to_string(s.scene) + "|";
    s.active_.reserve(256);
    for (GameObject* root : e.RootObjects())
        EachShown(*root, [&](GameObject& o) {
            s.active_.push_back(&o);
            if (IsDialog(o.name))
                s.dialogs.push_back(o.name);
            // Texts and buttons are shown in a rectangle of the user interface; the boss and
            // the attachment points stand in the scene.
            if (!o.uiRect()) {
                if (o.GetComponent<BossController>())
                    s.bossShown = true;
                if (o.layer == kAttachmentLayer && o.GetComponent<engine::BoxCollider>())
                    s.attachmentPoints.push_back(&o);
                return;
            }
            if (const auto* text = o.GetComponent<engine::Text>(); text && text->enabled)
                s.signature.append(text->text).push_back('|');
            if (const auto* button = o.GetComponent<engine::Button>()) {
                const std::string* caption = TextOf(&o);
                // A button without a caption is kept with an empty one, so it can still be found
                // by its object.
                s.buttons.push_back({&o, caption ? *caption : "", button->interactable, ""});
                s.signature += button->interactable ? "+|" : "-|";
            }
        });
    s.signature += std::to_string(s.attachmentPoints.size());
    // There is no break, so the last shown root of that name is the one kept.
    for (GameObject* root : e.RootObjects())
        if (Shown(*root) && root->name == "Battle Canvas")
            s.roomCanvas = root;

    for (const SeenButton& b : s.buttons) {
        if (b.object->name == "Inventory Entry") {
            s.inventoryEntries.push_back(b);
            s.inventoryEntries.back().item = EntryLook(*b.object);
        }
        const std::string* type = TextOf(ShownChild(b.object, "Type"));
        const std::string* description = TextOf(ShownChild(b.object, "Description"));
        // A card is recognised by its shape: a button that can be pressed, with shown Type and
        // Description children that both hold text.
        if (!b.interactable || !type || !description)
            continue;
        SeenCard card{b.object, *type, *description, 0};
        card.amount = Product(NumbersIn(card.description));
        s.cards.push_back(card);
    }
    // Only the first number is taken, so "35/50" reads as 35; a text without digits leaves the
    // field as it was.
    if (const std::string* hp = TextOf(s.Active("Player HP")))
        if (const std::vector<int> n = NumbersIn(*hp); !n.empty())
            s.playerHp = n[0];
    if (const std::string* hp = TextOf(s.Active("Enemy HP")))
        if (const std::vector<int> n = NumbersIn(*hp); !n.empty())
            s.enemyHp = n[0];
    // Block uses the product of the numbers, unlike the hit points above, and a shown text without
    // digits gives 0.
    if (const std::string* block = TextOf(s.Active("Player Block Amount")))
        s.playerBlock = Product(NumbersIn(*block));
    if (const std::string* block = TextOf(s.Active("Enemy Block Amount")))
        s.enemyBlock = Product(NumbersIn(*block));
    // The helpers accept null, so a missing sign, attack or damage text leaves `incomingDamage`
    // untouched.
    GameObject* attack = ShownChild(s.Active("Intention Sign"), "Attack");
    if (const std::string* damage = TextOf(ShownChild(attack, "Damage")))
        s.incomingDamage = Product(NumbersIn(*damage));
    if (GameObject* panel = s.Active("Item Stats")) {
        const std::string* name = TextOf(ShownChild(panel, "itemName"));
        auto bar = [&](const char* back, const char* fill) {
            return FillOf(ShownChild(ShownChild(panel, back), fill));
        };
        // An empty name means no item is being described, so the stats stay unset; a bar that is
        // not shown reads as 0.
        if (name && !name->empty())
            s.itemStats = SeenItemStats{*name, bar("Health Bar Back", "Health Bar"),
                                        bar("Attack Bar Back", "Attack Bar"),
                                        bar("Block Bar Back", "Block Bar")};
    }
    return s;
}

// Searches the objects collected by Read, so the first match in walk order wins and a parent comes
// before its children.
GameObject* AutoplayScreen::Active(const std::string& name) const {
    for (GameObject* o : active_)
        if (o->name == name)
            return o;
    return nullptr;
}

// The caption must match exactly. The result points into `buttons`, so it must not outlive this
// snapshot.
const SeenButton* AutoplayScreen::Button(const std::string& caption) const {
    for (const SeenButton& b : buttons)
        if (b.interactable && b.caption == caption)
            return &b;
    return nullptr;
}

std::string AutoplayScreen::DialogList() const {
    std::string list;
    for (const std::string& d : dialogs)
        list += (list.empty() ? "" : ", ") + d;
    return list.empty() ? "none" : list;
}
