/*
 * Shows or hides a one-line hint by switching its own object on and off; the text goes to the Text
 * component on that same object.
 */
#include "campaign/UIRoomHint.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/ui/Text.h"

void UIRoomHint::Show(const std::string& text) {
    if (engine::Text* label = gameObject().GetComponent<engine::Text>())
        label->text = text;
    else
        engine().log().Warning("UIRoomHint: '" + gameObject().name + "' has no Text to show '" +
                               text + "' on");
    // Runs without a Text too, so anything else on the object still appears. Hide leaves the text
    // in place.
    gameObject().SetActive(true);
}

void UIRoomHint::Hide() {
    gameObject().SetActive(false);
}

void UIRoomHint::Register(engine::Registry& r) {
    r.Component<UIRoomHint>("UIRoomHint");
}
