#pragma once
// A node of the scene graph: a transform, a name, a tag, a layer, an active flag and components.
#include "engine/CachedCast.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;
class UiRect;

class GameObject : public Object {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag;
    int layer = 0;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent up the chain.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Showing an object for the first time creates its components.
    void SetActive(bool active);
    // Marked for destruction; it still exists until the end of the frame.
    bool destroying() const { return destroying_; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* c = owned.get();
        Attach(std::move(owned), kOverridesUpdate<T>);
        return c;
    }
    // Adds a component made elsewhere (by the data registry).
    Component* AddComponent(std::unique_ptr<Component> component, bool wantsUpdate);

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && !c->destroying())
                return t;
        return nullptr;
    }
    // This object first, then its children depth first; inactive ones when includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (GameObject* child : transform_.children())
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its parents up the chain.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->transform_.parent())
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool CompareTag(const std::string& t) const { return tag == t; }
    // GetComponent<UiRect>(), kept until the components change: the user interface asks it
    // of every element each frame.
    UiRect* uiRect() const { return uiRectVersion_ == componentsVersion_ ? uiRect_ : FindUiRect(); }
    // Changes whenever a component is added, marked as going (or kept after all) or removed,
    // so that what was found among the components can be kept until then.
    std::uint32_t componentsVersion() const { return componentsVersion_; }

  private:
    friend class Engine;
    friend class Transform;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && !c->destroying())
                out.push_back(t);
        for (GameObject* child : transform_.children())
            child->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component, bool wantsUpdate);
    void ComponentsChanged();
    UiRect* FindUiRect() const;
    void OnHierarchyChanged();
    void RefreshActive(bool parentActive);

    Engine& engine_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool survivesSceneLoads_ = false;
    std::size_t index_ = 0; // position in the engine's object list
    std::uint32_t componentsVersion_ = 1;
    mutable std::uint32_t uiRectVersion_ = 0;
    mutable UiRect* uiRect_ = nullptr;
};

} // namespace engine
