#include "engine/content/ObjectsSpec.h"

#include "engine/GameObject.h"

namespace engine::content {

namespace {

struct Made {
    const ComponentSpec* plan;
    Component* component;
};

GameObject* MakeObject(const ObjectSpec& s, Engine& engine, GameObject* parent, Links& links,
                       std::vector<Made>& made) {
    GameObject* o = nullptr;
    if (s.instance) {
        o = s.instance->Instantiate(engine, s.position.value_or(s.instance->position),
                                    s.rotation.value_or(s.instance->rotation));
        if (parent)
            o->transform().SetParent(parent, false);
        if (s.name)
            o->name = *s.name;
    } else {
        o = engine.CreateObject(s.name.value_or(""), parent);
        o->tag = s.tag;
        o->layer = s.layer;
        o->transform().localPosition = s.position.value_or(Vec3(0));
        o->transform().localRotation = s.rotation.value_or(Identity());
        for (const ComponentSpec& c : s.components) {
            auto component = c.type->makeComponent();
            component->enabled = c.enabled;
            made.push_back({&c, o->AddComponent(std::move(component), c.type->wantsUpdate)});
        }
        for (const ObjectSpec& child : s.children)
            MakeObject(child, engine, o, links, made);
    }
    if (s.scale)
        o->transform().localScale = *s.scale;
    if (s.active)
        o->SetActive(*s.active);
    links[s.index] = o;
    return o;
}

} // namespace

std::vector<GameObject*> ObjectsSpec::Build(Engine& engine) const {
    Links links(objectCount, nullptr);
    std::vector<Made> made;
    std::vector<GameObject*> out;
    for (const ObjectSpec& root : roots)
        out.push_back(MakeObject(root, engine, nullptr, links, made));
    for (const Made& m : made)
        m.plan->fields(m.plan->type->componentSelf(*m.component), links);
    return out;
}

SceneBuilder BuilderFor(std::shared_ptr<const ObjectsSpec> plan) {
    return [plan](Engine& engine) { plan->Build(engine); };
}

} // namespace engine::content
