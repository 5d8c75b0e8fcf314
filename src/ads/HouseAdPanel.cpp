/*
 * Builds a full-screen advertisement panel from UI objects and closes it on a button press or a
 * timer. Open creates the object tree with the close button hidden and leaves the timing to
 * routines on the panel. Close and Dismiss both destroy the tree, but only Close reports to the
 * opener, and at most once.
 */
#include "ads/HouseAdPanel.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ads {

namespace {

// Both anchors are the same point, so the box keeps its given size whatever the parent's, and `at`
// is an offset from that point.
engine::UiRect* Box(engine::Engine& e, const std::string& name, engine::GameObject* parent,
                    engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size) {
    auto* rect = e.CreateObject(name, parent)->AddComponent<engine::UiRect>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

engine::Text* Label(engine::Engine& e, const std::string& name, engine::GameObject* parent,
                    engine::Vec2 at, engine::Vec2 size, const std::string& text, int fontSize) {
    auto* label =
        Box(e, name, parent, {0.5f, 0.5f}, at, size)->gameObject().AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = {0.95f, 0.92f, 0.85f, 1};
    // Otherwise the label lying over the close button could take the touch meant for it.
    label->raycastTarget = false;
    return label;
}

} // namespace

HouseAdPanel* HouseAdPanel::Open(engine::Engine& e, engine::GameObject* parent,
                                 const std::string& title, const HouseAdSettings& settings,
                                 std::function<void()> onClosed) {
    engine::GameObject* root = e.CreateObject(kObjectName, parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;

    // The backdrop takes every touch, so nothing under the advertisement reacts.
    auto* backdrop = e.CreateObject("Backdrop", root)->AddComponent<engine::UiRect>();
    // Anchors at opposite corners with no size delta make the backdrop fill its parent at any
    // screen size.
    backdrop->SetAnchors({0, 0}, {1, 1});
    backdrop->SetSizeDelta({0, 0});
    backdrop->gameObject().AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.16f, 1};
    Label(e, "Title", root, {0, 240}, {960, 160}, title, 80);
    Label(e, "Body", root, {0, -60}, {900, 360}, kBody, 44);

    auto* button = Box(e, kCloseButtonName, root, {1, 1}, {-150, -110}, {240, 140});
    button->gameObject().AddComponent<engine::Image>()->color = {0.85f, 0.85f, 0.9f, 1};
    button->gameObject().AddComponent<engine::Button>();
    Label(e, "Label", &button->gameObject(), {0, 0}, {240, 140}, "Close", 48)->color = {0.1f, 0.1f,
                                                                                        0.16f, 1};
    button->gameObject().SetActive(false);

    auto* panel = root->AddComponent<HouseAdPanel>();
    panel->_closeButton = &button->gameObject();
    panel->_onClosed = std::move(onClosed);
    button->gameObject().GetComponent<engine::Button>()->onClick.AddListener(
        [p = engine::Ref<HouseAdPanel>(panel)] {
            if (p)
                p->Close();
        });
    // Runs on the panel, whose object stays active, and not on the button's, which has just been
    // switched off.
    panel->StartRoutine(panel->CO_ShowCloseButton(settings.closeButtonSeconds));
    if (settings.closeAfterSeconds > 0)
        panel->StartRoutine(panel->CO_CloseAfter(settings.closeAfterSeconds));
    return panel;
}

engine::Routine HouseAdPanel::CO_ShowCloseButton(float seconds) {
    co_await engine::WaitReal{seconds};
    if (_closeButton)
        _closeButton->SetActive(true);
}

engine::Routine HouseAdPanel::CO_CloseAfter(float seconds) {
    co_await engine::WaitReal{seconds};
    Close();
}

void HouseAdPanel::Close() {
    // A timer running out after a press finds the panel already going and does not report a second
    // time.
    if (destroying())
        return;
    // Taken out first because Dismiss clears the member. The callback runs last and may itself
    // lead to another Dismiss, which then destroys nothing more.
    auto onClosed = std::move(_onClosed);
    Dismiss();
    if (onClosed)
        onClosed();
}

void HouseAdPanel::Dismiss() {
    // Silences the panel and frees what the callback captured, such as the advertisement that
    // HouseAd keeps alive through it.
    _onClosed = nullptr;
    if (!destroying())
        engine().Destroy(&gameObject());
}

} // namespace ads
