#include "builder/UIBanner.h"

#include "engine/Engine.h"
#include "engine/Registry.h"

void UIBanner::Show() {
    _restart = true;
    gameObject().SetActive(true);
}

void UIBanner::OnUpdate() {
    // Updates run only while the banner shows: a gap in the frames means it was shown anew.
    const std::uint64_t frame = engine().clock().frameCount;
    if (_restart || frame != _lastFrame + 1)
        _shownFor = 0;
    _restart = false;
    _lastFrame = frame;
    _shownFor += engine().clock().deltaTime;
    if (_shownFor >= showSeconds)
        gameObject().SetActive(false);
}

void UIBanner::Register(engine::Registry& r) {
    r.Component<UIBanner>("UIBanner").Field("showSeconds", &UIBanner::showSeconds);
}
