#include "engine/content/ObjectsSpec.h"

#include "engine/GameObject.h"

#include <deque>

namespace engine::content {

namespace {

// Makes the objects of one document and its copies, and sets their fields once all are made.
// A template copy resolves its own references among its own objects (its scope), and the
// document's overrides among the document's.
class Making {
  public:
    explicit Making(Engine& engine) : engine_(engine) {}

    // `made`, if given, is told of each object made under `parent` (a copy can make several).
    void Make(const ObjectSpec& s, GameObject* parent, Links& links,
              std::vector<GameObject*>* made = nullptr) {
        if (s.copyOf)
            return MakeCopy(s, parent, links, made);
        GameObject* o = engine_.CreateObject(s.name.value_or(""), parent);
        o->tag = s.tag;
        o->layer = s.layer;
        o->transform().localPosition = s.position.value_or(Vec3(0));
        o->transform().localRotation = s.rotation.value_or(Identity());
        for (const ComponentSpec& c : s.components)
            Add(o, c, links);
        for (const ObjectSpec& child : s.children)
            Make(child, o, links);
        if (s.scale)
            o->transform().localScale = *s.scale;
        if (s.active)
            o->SetActive(*s.active);
        links[s.index] = o;
        if (made)
            made->push_back(o);
    }

    void SetFields() const {
        for (const Pending& p : pending_)
            (*p.fields)(p.type->componentSelf(*p.component), *p.links);
    }

  private:
    struct Pending {
        const TypeInfo* type;
        const Setter* fields;
        Component* component;
        const Links* links;
    };

    void Add(GameObject* o, const ComponentSpec& c, const Links& links) {
        auto component = c.type->makeComponent();
        component->enabled = c.enabled;
        Component* added = o->AddComponent(std::move(component), c.type->wantsUpdate);
        pending_.push_back({c.type.get(), &c.fields, added, &links});
    }

    void MakeCopy(const ObjectSpec& s, GameObject* parent, Links& links,
                  std::vector<GameObject*>* made) {
        Links& inner = scopes_.emplace_back(s.copyOf->objectCount, nullptr);
        for (const ObjectSpec& root : s.copyOf->roots)
            Make(root, parent, inner, made);
        for (std::size_t i = 0; i < inner.size(); ++i)
            links[s.index + i] = inner[i];
        for (const Override& change : s.overrides) {
            GameObject* o = inner[change.target];
            if (change.name)
                o->name = *change.name;
            if (change.tag)
                o->tag = *change.tag;
            if (change.layer)
                o->layer = *change.layer;
            if (change.position)
                o->transform().localPosition = *change.position;
            if (change.rotation)
                o->transform().localRotation = *change.rotation;
            if (change.scale)
                o->transform().localScale = *change.scale;
            // After the template's own values, which were queued while the copy was made.
            for (const FieldOverride& f : change.fields)
                pending_.push_back(
                    {f.type.get(), &f.fields, o->components()[f.component].get(), &links});
            for (const ComponentSpec& c : change.components)
                Add(o, c, links);
            for (const ObjectSpec& child : change.children)
                Make(child, o, links);
            if (change.active)
                o->SetActive(*change.active);
        }
    }

    Engine& engine_;
    std::vector<Pending> pending_;
    std::deque<Links> scopes_; // a deque keeps each copy's links in place as more are added
};

} // namespace

std::vector<GameObject*> ObjectsSpec::Build(Engine& engine) const {
    Links links(objectCount, nullptr);
    Making making(engine);
    std::vector<GameObject*> out;
    for (const ObjectSpec& root : roots)
        making.Make(root, nullptr, links, &out);
    making.SetFields();
    return out;
}

SceneBuilder BuilderFor(std::shared_ptr<const ObjectsSpec> plan) {
    return [plan](Engine& engine) { plan->Build(engine); };
}

} // namespace engine::content
