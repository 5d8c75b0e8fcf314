#include "builder/UIBanner.h"

#include "engine/Engine.h"
#include "engine/Registry.h"

void UIBanner::OnUpdate() {
    // Updates run only while the banner shows: a gap in the frames means it was shown anew.
    const std::uint64_t frame = engine().clock().frameCount;
    if (frame != _lastFrame + 1)
        _shownFor = 0;
    _lastFrame = frame;
    _shownFor += engine().clock().deltaTime;
    if (_shownFor >= showSeconds)
        gameObject().SetActive(false);
}

void UIBanner::Register(engine::Registry& r) {
    r.Component<UIBanner>("UIBanner").Field("showSeconds", &UIBanner::showSeconds);
}
