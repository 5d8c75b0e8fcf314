#pragma once
// Shows the player where a part can go: while an item is selected, a marker on every free
// attachment point of the edited creature (the heart alone while it is empty, and only for a
// Body); while a finger that began on the creature is down, a larger marker on the point the
// part will land on when the finger is lifted. Markers carry no collider, so touches pass
// through them to the points.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Template.h"

#include <vector>

namespace engine {
class Registry;
}

class AttachmentPoint;
class Builder;
class Item;

class AttachmentMarkers : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<Builder> builder;
    engine::TemplateRef markerTemplate;            // one free point's marker
    engine::Ref<engine::GameObject> landingMarker; // authored hidden
    float markerOffset = 0.12f;     // how far out of its face a marker stands, in world units
    float heartMarkerOffset = 0.6f; // how far before the heart, towards the camera

    void OnUpdate() override;

    // The points the selected item can go on now: empty without a selection, when the
    // snapshot holds no more of its kind, while saving, or when the creature is empty and the
    // item is not a Body.
    std::vector<AttachmentPoint*> FreePoints();
    // The free point under a finger that began on the creature and is still down; null when
    // none, so nothing would be placed on lifting it.
    AttachmentPoint* LandingPoint();
    // How many markers are shown.
    int ShownMarkers() const;

    // Just outside the point's face, on the line from its part's centre; the heart's own.
    engine::Vec3 MarkerPosition(const AttachmentPoint& point) const;

  private:
    bool SelectedIsBody();
    bool SelectedLeft() const;
    void ShowMarkers(const std::vector<AttachmentPoint*>& points);

    std::vector<engine::Ref<engine::GameObject>> _markers;
    const Item* _typedItem = nullptr; // the selection whose type _selectedIsBody holds
    bool _selectedIsBody = false;
};
