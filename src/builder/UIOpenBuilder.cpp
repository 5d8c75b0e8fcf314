/*
 * Loads the scene whose index is set on the component when the builder button is pressed.
 */
#include "builder/UIOpenBuilder.h"

#include "engine/Engine.h"
#include "engine/Registry.h"

void UIOpenBuilder::OnBuilderButton() {
    // Checked first, so a wrong index leaves the player in the current scene with a log line.
    if (!engine().HasScene(builderSceneIndex)) {
        engine().log().Log("UIOpenBuilder: there is no builder scene " +
                           std::to_string(builderSceneIndex));
        return;
    }
    engine().LoadScene(builderSceneIndex);
}

void UIOpenBuilder::Register(engine::Registry& r) {
    r.Component<UIOpenBuilder>("UIOpenBuilder")
        .SceneIndexField("builderSceneIndex", &UIOpenBuilder::builderSceneIndex)
        .Method("OnBuilderButton", &UIOpenBuilder::OnBuilderButton);
}
