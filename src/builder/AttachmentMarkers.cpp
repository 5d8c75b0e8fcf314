/*
 * Works out in each update which attachment points the selected item could go on, and moves
 * reusable marker objects onto them. OnUpdate asks LandingPoint for the point under the finger and
 * FreePoints for the candidates, and passes the remaining ones to ShowMarkers. LandingPoint checks
 * its hit against FreePoints, so both kinds of marker follow the same rules. The builder's
 * selection, inventory snapshot and touch state are read here but not changed.
 */
#include "builder/AttachmentMarkers.h"

#include "builder/Builder.h"
#include "builder/PartTemplates.h"
#include "creature/AttachmentController.h"
#include "creature/AttachmentPoint.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Registry.h"
#include "engine/ui/Image.h"
#include "items/Item.h"
#include "items/PlayerInventory.h"

#include <algorithm>

namespace {

// An unoccupied point on a hidden object is not offered either.
bool Free(const AttachmentPoint& point) {
    return !point.isOccupied && point.gameObject().activeInHierarchy();
}

} // namespace

bool AttachmentMarkers::SelectedIsBody() {
    const Item* item = builder->selectedItem.get();
    // The type is asked for only when the selected pointer changes, not in every update. A cleared
    // selection gives false.
    if (item != _typedItem) {
        _typedItem = item;
        _selectedIsBody =
            item && PartTemplates::TypeOf(engine(), item->ItemTemplate()) == BodyPartType::Body;
    }
    return _selectedIsBody;
}

// Compares kinds, not pointers: another item with the same blueprint and upgrade count will do,
// but upgrade counts 0 and 1 are different kinds. It dereferences the builder and the selection,
// so FreePoints calls it last, after testing both.
bool AttachmentMarkers::SelectedLeft() const {
    const Item& selected = *builder->selectedItem;
    const auto& items = builder->_inventorySnapshot->Items();
    return std::any_of(items.begin(), items.end(), [&](const auto& item) {
        return item && item->ItemBlueprintId() == selected.ItemBlueprintId() &&
               item->UpgradeCount() == selected.UpgradeCount();
    });
}

std::vector<AttachmentPoint*> AttachmentMarkers::FreePoints() {
    std::vector<AttachmentPoint*> points;
    Builder* b = builder.get();
    Creature* creature = b ? b->creature.get() : nullptr;
    if (!creature || !b->selectedItem ||
        (b->saveLockImage && b->saveLockImage->gameObject().activeSelf()) || !SelectedLeft())
        return points;
    // With no parts the creature's own point is the only candidate, so the list has at most one
    // entry. LandingPoint recognises the heart by that.
    if (!creature->HasBodyParts()) {
        AttachmentPoint* heart = creature->gameObject().GetComponent<AttachmentPoint>();
        if (heart && SelectedIsBody())
            points.push_back(heart);
        return points;
    }
    for (const auto& ref : creature->bodyParts) {
        BodyPart* part = ref.get();
        if (!part || !part->attachmentController)
            continue;
        for (const auto& point : part->attachmentController->attachmentPoints)
            if (point && Free(*point))
                points.push_back(point.get());
    }
    return points;
}

AttachmentPoint* AttachmentMarkers::LandingPoint() {
    Builder* b = builder.get();
    if (!b || !b->_objectWasSelectedFromStart)
        return nullptr;
    const engine::Input& input = engine().input();
    engine::Vec2 at;
    // Reads the same source as the builder: the mouse button when it uses the mouse, otherwise
    // exactly one finger, because two are a pinch.
    if (b->_useMouse) {
        if (!input.GetMouseButton(0))
            return nullptr;
        at = input.mousePosition();
    } else {
        if (input.touchCount() != 1)
            return nullptr;
        at = input.GetTouch(0).position;
    }
    // The builder's own raycast is used, so the marker is judged by the same kind of hit as the
    // placement on release.
    engine::GameObject* hit = b->GetTransformFromRaycast(at);
    if (!hit)
        return nullptr;
    const std::vector<AttachmentPoint*> free = FreePoints();
    // On an empty creature any touch on it lands on the heart.
    if (free.size() == 1 && free.front()->gameObject().GetComponent<Creature>())
        return free.front();
    // The point may be null here; the list holds no nulls, so the search then fails and the result
    // is null.
    AttachmentPoint* point = hit->GetComponent<AttachmentPoint>();
    return std::find(free.begin(), free.end(), point) != free.end() ? point : nullptr;
}

engine::Vec3 AttachmentMarkers::MarkerPosition(const AttachmentPoint& point) const {
    const engine::Vec3 at = point.transform().position();
    const engine::GameObject* owner = point.transform().parent();
    if (!owner || point.gameObject().GetComponent<Creature>()) {
        // The heart's point is its centre, inside its mesh: the marker stands before it.
        const engine::Camera* camera = engine::Camera::main(engine());
        // Without a camera this vector is zero, and the length test below then leaves the marker
        // at the heart instead of dividing by zero.
        const engine::Vec3 toCamera =
            camera ? camera->transform().position() - at : engine::Vec3(0, 0, 0);
        const float length = glm::length(toCamera);
        return length > 0 ? at + toCamera / length * heartMarkerOffset : at;
    }
    // A point at (1, 0, 0) on a part centred at the origin gets its marker at (1.12, 0, 0) with
    // the default offset. A point exactly at the centre has no outward direction and keeps its own
    // position.
    const engine::Vec3 out = at - owner->transform().position();
    const float length = glm::length(out);
    return length > 0 ? at + out / length * markerOffset : at;
}

// The pool grows to the largest number needed so far and does not shrink: with 2 markers and 5
// points three are made, and when 1 point is left the other four are hidden.
void AttachmentMarkers::ShowMarkers(const std::vector<AttachmentPoint*>& points) {
    while (_markers.size() < points.size() && markerTemplate) {
        engine::GameObject* made = markerTemplate->Instantiate(engine());
        // Without this break a failing template would keep the loop running, as the pool would not
        // grow.
        if (!made)
            break;
        _markers.emplace_back(made);
    }
    for (std::size_t i = 0; i < _markers.size(); ++i) {
        engine::GameObject* marker = _markers[i].get();
        if (!marker)
            continue;
        // The position is set before the marker is shown, so it does not appear at its previous
        // place first.
        const bool shown = i < points.size();
        if (shown)
            marker->transform().SetPosition(MarkerPosition(*points[i]));
        if (marker->activeSelf() != shown)
            marker->SetActive(shown);
    }
}

void AttachmentMarkers::OnUpdate() {
    // This is null or one of the points in the list below. Without a landing marker the point
    // stays in that list and keeps its ordinary marker.
    AttachmentPoint* landing = LandingPoint();
    std::vector<AttachmentPoint*> free = FreePoints();
    // The point under the finger shows the landing marker alone, not a free one drawn over it.
    if (landing && landingMarker.get())
        free.erase(std::remove(free.begin(), free.end(), landing), free.end());
    // Called with an empty list too, since that is what hides the markers of the previous update.
    ShowMarkers(free);
    if (engine::GameObject* marker = landingMarker.get()) {
        if (landing)
            marker->transform().SetPosition(MarkerPosition(*landing));
        if (marker->activeSelf() != (landing != nullptr))
            marker->SetActive(landing != nullptr);
    }
}

int AttachmentMarkers::ShownMarkers() const {
    // Counts active markers in the pool; the landing marker is not among them.
    return static_cast<int>(std::count_if(_markers.begin(), _markers.end(),
                                          [](const auto& m) { return m && m->activeSelf(); }));
}

void AttachmentMarkers::Register(engine::Registry& r) {
    r.Component<AttachmentMarkers>("AttachmentMarkers")
        .Field("builder", &AttachmentMarkers::builder)
        .Field("markerTemplate", &AttachmentMarkers::markerTemplate)
        .Field("landingMarker", &AttachmentMarkers::landingMarker)
        .Field("markerOffset", &AttachmentMarkers::markerOffset)
        .Field("heartMarkerOffset", &AttachmentMarkers::heartMarkerOffset);
}
