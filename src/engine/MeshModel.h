#pragma once
// Shows a model of the content (a mesh with a colour at every vertex) on its object, tinted by
// a colour; switched off (enabled = false) it is not drawn. Beside MeshShape, which shows
// one simple shape.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Model.h"

namespace engine {

class MeshModel : public Component {
  public:
    AssetRef<Model> model;   // nothing is drawn without one
    Vec4 colour{1, 1, 1, 1}; // multiplies the model's own colours
    // As MeshShape's: a soft blob shadow under this object and every shown model below it.
    bool castsShadow = false;

    // Listed with the engine's models while it exists.
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace engine
