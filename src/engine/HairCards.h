#pragma once
// The hair cards of a fur, in the object's own space: two triangles per hair, coloured per
// vertex. The renderer draws every object's cards together, in one batch.
#include "engine/Component.h"
#include "engine/Mesh.h"

#include <functional>

namespace engine {

class HairCards : public Component {
  public:
    // The cards, made first if they were left to grow when read.
    const Mesh& cards() const;
    void SetCards(Mesh cards);
    // Leaves the cards to `grow` the first time they are read: a fur is made when it is first
    // drawn, and never in a run that draws nothing.
    void GrowWhenRead(std::function<Mesh()> grow);
    // Whether the cards are made (or were set).
    bool grown() const { return !grow_; }

    // Listed with the engine's hair cards while it exists.
    void OnCreate() override;
    void OnDestroy() override;

  private:
    mutable Mesh cards_;
    mutable std::function<Mesh()> grow_;
};

} // namespace engine
