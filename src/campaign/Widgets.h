#pragma once
// Showing, hiding and labelling the authored parts of a dialog. A part the scene left unset
// is skipped, so a half-wired dialog still runs its flow.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace widgets {

inline void Show(const engine::Ref<engine::GameObject>& object, bool shown = true) {
    if (engine::GameObject* o = object.get())
        o->SetActive(shown);
}

inline void Hide(const engine::Ref<engine::GameObject>& object) {
    Show(object, false);
}

// Shows or hides the object that carries a widget.
template <class W> void ShowOwner(const engine::Ref<W>& widget, bool shown = true) {
    if (W* w = widget.get())
        w->gameObject().SetActive(shown);
}

inline void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get())
        t->text = text;
}

inline void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.get())
        b->interactable = interactable;
}

} // namespace widgets
