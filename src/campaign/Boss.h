#pragma once
// One boss: its creature, its loot, the height it floats at and its music.
#include "campaign/BossLoottable.h"
#include "engine/Audio.h"
#include "engine/Template.h"

#include <string>

struct Boss : engine::Asset {
    std::string _bossId;
    engine::TemplateRef _bossTemplate; // root: Creature, EnemyAI, LootTable, BossController
    engine::AssetRef<::BossLoottable> _bossLoottable;
    float _bossPreferredHeight = 0;
    engine::AssetRef<engine::AudioClip> _bossThemeMusic;

    const std::string& BossId() const { return _bossId; }
    void SetBossId(std::string id) { _bossId = std::move(id); }
    const engine::TemplateRef& BossTemplate() const { return _bossTemplate; }
    const engine::AssetRef<::BossLoottable>& BossLoottable() const { return _bossLoottable; }
    float BossPreferredHeight() const { return _bossPreferredHeight; }
    const engine::AssetRef<engine::AudioClip>& BossThemeMusic() const { return _bossThemeMusic; }
};
