#pragma once
// A room in which the player meets a boss.
#include "campaign/Boss.h"
#include "campaign/Room.h"

struct BossRoom : Room {
    BossRoom() { roomType = RoomType::Boss; }
    engine::AssetRef<::Boss> _boss;

    const engine::AssetRef<::Boss>& Boss() const { return _boss; }
    void SetBoss(engine::AssetRef<::Boss> boss) { _boss = std::move(boss); }
};
