#pragma once
// Values derived from an item's level; owned by the item.

struct ItemStats {
    int _health = 0;

    int Health() const { return _health; }
    void SetHealth(int health) { _health = health; }
};
