/*
 * Keeps a queue of inactive copies for each template name, so objects can be reused instead of
 * made anew. Build fills the queues at start; Pull takes from the front and has ExpandQue add a
 * copy when nothing live is waiting; Push returns a copy to the back. A pulled copy is in no
 * queue, so its user has to deactivate it and push it back, or leave that to PushAll if it stands
 * under a pool group.
 */
#include "core/Pooler.h"
#include "engine/Registry.h"

#include "engine/Engine.h"

void Pooler::OnStart() {
    Build();
}

engine::GameObject* Pooler::MakeCopy(const engine::Template& templ, engine::GameObject* parent) {
    engine::GameObject* copy = templ.Instantiate(engine(), parent);
    copy->SetActive(false);
    return copy;
}

void Pooler::Build() {
    _poolDictionary.clear();
    if (!poolList)
        return;
    for (const Pool& pool : poolList->pools) {
        if (!pool.poolTemplate)
            continue;
        const std::string& name = pool.poolTemplate->name();
        if (_poolDictionary.count(name)) {
            // Two pools cannot share a key; stop before making copies nobody could pull.
            engine().log().Error("Pooler: a second pool for template \"" + name +
                                 "\"; pools after it were not built");
            return;
        }
        auto& queue = _poolDictionary[name];
        // PushAll finds copies again through these two levels, container then group, so a copy
        // moved to another parent is out of its reach.
        engine::GameObject* group = engine().CreateObject(name, poolContainer.get());
        for (int i = 0; i < pool.poolSize; ++i)
            queue.push_back(MakeCopy(*pool.poolTemplate, group));
    }
}

engine::GameObject* Pooler::Pull(const std::string& name) {
    auto it = _poolDictionary.find(name);
    if (it == _poolDictionary.end())
        return nullptr;
    auto& queue = it->second;
    // Copies destroyed by their users are dropped.
    while (!queue.empty() && !queue.front())
        queue.pop_front();
    // Example: with a poolSize of 2 and nothing pushed back, the third Pull finds the queue empty
    // and gets a newly made copy; once that is pushed, three copies circulate.
    if (queue.empty())
        ExpandQue(name);
    if (queue.empty())
        return nullptr;
    engine::GameObject* obj = queue.front().get();
    queue.pop_front();
    return obj;
}

void Pooler::Push(const std::string& name, engine::GameObject* obj) {
    auto it = _poolDictionary.find(name);
    if (it != _poolDictionary.end() && obj)
        it->second.push_back(obj);
}

void Pooler::ExpandQue(const std::string& name) {
    if (!poolList)
        return;
    auto it = _poolDictionary.find(name);
    if (it == _poolDictionary.end())
        return;
    for (const Pool& pool : poolList->pools) {
        if (pool.poolTemplate && pool.poolTemplate->name() == name) {
            it->second.push_back(MakeCopy(*pool.poolTemplate, PoolExpansions.get()));
            return;
        }
    }
}

std::vector<std::string> Pooler::GetQueNames() const {
    std::vector<std::string> names;
    if (poolList)
        for (const Pool& pool : poolList->pools)
            if (pool.poolTemplate)
                names.push_back(pool.poolTemplate->name());
    return names;
}

void Pooler::PushAll() {
    if (!poolContainer)
        return;
    // Children lists do not change while walking: deactivating keeps parents.
    for (engine::GameObject* group : poolContainer->transform().children()) {
        for (engine::GameObject* copy : group->transform().children()) {
            // An inactive copy is taken to be waiting in its queue already. Pushing it again would
            // queue it twice and later hand one object to two users.
            if (!copy->activeSelf())
                continue;
            copy->SetActive(false);
            // The queue is looked up by the copy's own name, so a copy must still carry its
            // template's name to be queued again.
            Push(copy->name, copy);
        }
    }
}

void Pooler::Register(engine::Registry& r) {
    r.Record<Pool>("Pool")
        .Field("poolTemplate", &Pool::poolTemplate)
        // Every copy is a whole scene object, all made in the frame the scene starts.
        .Field("poolSize", &Pool::poolSize, {0, 10000});
    r.Asset<PoolList>("PoolList").Field("pools", &PoolList::pools);
    r.Component<Pooler>("Pooler")
        .Field("poolList", &Pooler::poolList)
        .Field("poolContainer", &Pooler::poolContainer)
        .Field("PoolExpansions", &Pooler::PoolExpansions)
        .Method("PushAll", &Pooler::PushAll);
}
