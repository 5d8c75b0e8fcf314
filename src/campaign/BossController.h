#pragma once
// Sits on a boss creature's root: the id under which beating this boss is recorded.
#include "engine/Component.h"

#include <string>

namespace engine {
class Registry;
}

class BossController : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    std::string _bossId;

    const std::string& BossId() const { return _bossId; }
    void SetBossId(std::string id) { _bossId = std::move(id); }
};
