/*
 * Attaches components to a scene object and keeps its cached active state in step with its
 * parents. Attaching bumps componentsVersion_, which makes the kept UiRect stale, then passes the
 * component to the engine. SetActive leads through OnHierarchyChanged to RefreshActive, which
 * recomputes the state downwards and has components created where an object comes to show.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"
#include "engine/ui/UiRect.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string n)
    : name(std::move(n)), engine_(engine), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component, bool wantsUpdate) {
    component->owner_ = this;
    component->wantsUpdate_ = wantsUpdate;
    Component* c = component.get();
    components_.push_back(std::move(component));
    ComponentsChanged();
    engine_.Create(c);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, bool wantsUpdate) {
    Component* c = component.get();
    Attach(std::move(component), wantsUpdate);
    return c;
}

void GameObject::ComponentsChanged() {
    ++componentsVersion_;
    engine_.LayoutChanged();
}

UiRect* GameObject::FindUiRect() const {
    uiRect_ = GetComponent<UiRect>();
    // A null result is kept too, so an object without a UiRect is searched once per version.
    uiRectVersion_ = componentsVersion_;
    return uiRect_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    OnHierarchyChanged();
}

void GameObject::OnHierarchyChanged() {
    engine_.LayoutChanged();
    const GameObject* p = transform_.parent();
    RefreshActive(p ? p->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    // The children already hold the state that follows from this value, so the walk stops: an
    // object switched off itself stays off when its parent shows.
    if (!changed)
        return;
    if (now)
        engine_.CreateComponents(this);
    // A copy: OnCreate may add children or move one elsewhere.
    const std::vector<GameObject*> children = transform_.children();
    for (GameObject* child : children)
        if (child->transform_.parent() == this)
            child->RefreshActive(now);
}

} // namespace engine
