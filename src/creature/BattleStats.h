#pragma once
// A creature's battle numbers, owned by its creature.

class BattleStats {
  public:
    int MaxHp() const { return _maxHp; }
    void SetMaxHp(int value) { _maxHp = value; }
    // May fall below 0.
    int CurrentHp() const { return _currentHp; }
    void SetCurrentHp(int value) { _currentHp = value; }
    // Absorbs damage before HP.
    int Block() const { return _block; }
    void SetBlock(int value) { _block = value; }

  private:
    int _maxHp = 0;
    int _currentHp = 0;
    int _block = 0;
};
