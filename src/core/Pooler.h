#pragma once
// Pre-made, inactive copies of templates, pulled and pushed back by template name. A pool
// that runs dry makes one more copy on demand.
#include "core/PoolList.h"
#include "engine/Component.h"

namespace engine {
class Registry;
}
#include "engine/GameObject.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

class Pooler : public engine::Component {
  public:
    // Declares the fields that scenes set.
    static void Register(engine::Registry& r);

    engine::AssetRef<PoolList> poolList;
    engine::Ref<engine::GameObject> poolContainer;  // parent of one group object per pool
    engine::Ref<engine::GameObject> PoolExpansions; // parent of the copies made on demand

    void OnStart() override;

    // A waiting copy, still inactive; nullptr for a name without a pool.
    engine::GameObject* Pull(const std::string& name);
    // Puts `obj` at the end of its queue (the caller deactivates it).
    void Push(const std::string& name, engine::GameObject* obj);
    // One more copy for the first pool whose template is called `name`.
    void ExpandQue(const std::string& name);
    std::vector<std::string> GetQueNames() const;
    // Takes back every active copy under the pool groups (not the on-demand ones).
    void PushAll();

    const std::map<std::string, std::deque<engine::Ref<engine::GameObject>>>&
    poolDictionary() const {
        return _poolDictionary;
    }

  private:
    void Build();
    engine::GameObject* MakeCopy(const engine::Template& templ, engine::GameObject* parent);

    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> _poolDictionary;
};
