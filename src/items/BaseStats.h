#pragma once
// The authored base values of an item type.

struct BaseStats {
    int _baseHealth = 0; // health per upgrade level

    int BaseHealth() const { return _baseHealth; }
};
