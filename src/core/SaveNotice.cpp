/*
 * Puts up a message panel and takes it down by the clock. Show sets a deadline in real time that
 * OnUpdate checks, so another Show moves the deadline on.
 */
#include "core/SaveNotice.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/ui/Text.h"

void SaveNotice::Show(const std::string& message) {
    if (messageText)
        messageText->text = message;
    if (panel)
        panel->SetActive(true);
    _hideAt = engine().clock().realTime + showSeconds;
}

bool SaveNotice::Shown() const {
    return panel && panel->activeSelf();
}

void SaveNotice::OnUpdate() {
    // Shown is false without a panel, so the next line has one to hide.
    if (Shown() && engine().clock().realTime >= _hideAt)
        panel->SetActive(false);
}

void SaveNotice::Register(engine::Registry& r) {
    r.Component<SaveNotice>("SaveNotice")
        .Field("panel", &SaveNotice::panel)
        .Field("messageText", &SaveNotice::messageText)
        .Field("showSeconds", &SaveNotice::showSeconds);
}
