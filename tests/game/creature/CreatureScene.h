#pragma once
// The boot scene with the content's creature and body-part templates in the catalogue
// ("torso" a Body of 6 points, "leg" a Limb, "head" a Head, "tail" a Tail, each with its own
// base health), a way to put parts on a creature as the builder does, and a one-line picture
// of a creature's parts and links for comparing whole structures.
#include "game/support/BootScene.h"

#include "creature/AttachmentController.h"
#include "creature/AttachmentPoint.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "creature/CreatureSerializer.h"
#include "engine/Content.h"
#include "engine/Registry.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <string>

// The content's templates, loaded once per test program.
struct CreatureContent {
    engine::TemplateRef creature, body, limb, head, tail;

    static const CreatureContent& Get() {
        static const CreatureContent c = [] {
            engine::Registry r;
            engine::RegisterEngineTypes(r);
            RegisterGameTypes(r);
            engine::Content content(r, CHIMERA_CONTENT_DIR);
            return CreatureContent{content.LoadTemplate("templates/creature.json"),
                                   content.LoadTemplate("templates/parts/body.json"),
                                   content.LoadTemplate("templates/parts/limb.json"),
                                   content.LoadTemplate("templates/parts/head.json"),
                                   content.LoadTemplate("templates/parts/tail.json")};
        }();
        return c;
    }
};

struct CreatureScene : BootScene {
    engine::AssetRef<ItemBlueprint> torso, leg, head, tail;

    CreatureScene() {
        const CreatureContent& c = CreatureContent::Get();
        creatureTemplate = c.creature;
        torso = Blueprint("torso", 40, c.body);
        leg = Blueprint("leg", 25, c.limb);
        head = Blueprint("head", 30, c.head);
        tail = Blueprint("tail", 20, c.tail);
        Boot();
    }

    // A blueprint in the catalogue (which is built when the root is created).
    engine::AssetRef<ItemBlueprint> Blueprint(const std::string& id, int health,
                                              engine::TemplateRef part) {
        auto b = std::make_shared<ItemBlueprint>();
        b->_itemBlueprintId = id;
        b->_itemName = id;
        b->_baseStats._baseHealth = health;
        b->_itemTemplate = std::move(part);
        items->_items.push_back(b);
        return b;
    }

    engine::Engine& engine() { return h.engine(); }
    CreatureSerializer& serializer() { return *root().CreatureSerializer; }

    Creature& NewCreature() {
        return *creatureTemplate->Instantiate(engine())->GetComponent<Creature>();
    }

    static AttachmentPoint& Heart(Creature& c) {
        return *c.gameObject().GetComponent<AttachmentPoint>();
    }
    static AttachmentPoint& PointOf(BodyPart& part, int k) {
        return *part.attachmentController->attachmentPoints.at(k);
    }

    // A copy of the blueprint's part at a world pose, hung on `on` and added to the creature.
    BodyPart& Place(Creature& c, const engine::AssetRef<ItemBlueprint>& blueprint, int level,
                    AttachmentPoint& on, engine::Vec3 position,
                    engine::Quat rotation = engine::Identity()) {
        auto* o =
            blueprint->ItemTemplate()->Instantiate(engine(), position, rotation, &c.gameObject());
        auto* part = o->GetComponent<BodyPart>();
        auto item = std::make_shared<Item>(blueprint);
        item->SetUpgradeCount(level);
        part->SetItem(item);
        part->attachmentController->SetAttachmentAndClose(&on, part);
        c.AddBodyPart(part);
        return *part;
    }
};

// "heart<-0 | 0 torso@3 on heart [2 - 1 - - -] | 1 leg@1 on 0.2 [-] | ...": who holds the
// heart, then each part with its level, the point it hangs on (owner.point, "heart" or "-")
// and the occupant of each of its points. A link whose two ends disagree shows a "!".
inline std::string Describe(const Creature& c) {
    auto indexOf = [&](const BodyPart* p) {
        for (std::size_t i = 0; i < c.bodyParts.size(); ++i)
            if (c.bodyParts[i].get() == p)
                return std::to_string(i);
        return std::string(p ? "?" : "-");
    };
    auto occupant = [&](const AttachmentPoint* point) {
        if (!point->isOccupied)
            return std::string(point->occupiedBy ? "-!" : "-");
        const BodyPart* p = point->occupiedBy.get();
        const bool agrees = p && p->attachmentController->attachedTo.get() == point;
        return indexOf(p) + (agrees ? "" : "!");
    };
    std::string out = "heart<" + occupant(c.gameObject().GetComponent<AttachmentPoint>());
    for (const auto& ref : c.bodyParts) {
        const BodyPart* part = ref.get();
        out += " | " + indexOf(part) + " " + part->Item()->ItemBlueprintId() + "@" +
               std::to_string(part->Item()->UpgradeCount()) + " on ";
        const AttachmentPoint* at = part->attachmentController->attachedTo.get();
        if (!at) {
            out += "-";
        } else {
            const auto* parent = at->gameObject().transform().parent();
            const BodyPart* owner = parent ? parent->GetComponent<BodyPart>() : nullptr;
            out += owner ? indexOf(owner) + "." + std::to_string(at->attachmentPointIndex)
                         : std::string("heart");
            if (at->occupiedBy.get() != part || !at->isOccupied)
                out += "!";
        }
        out += " [";
        const auto& points = part->attachmentController->attachmentPoints;
        for (std::size_t k = 0; k < points.size(); ++k)
            out += (k ? " " : "") + occupant(points[k].get());
        out += "]";
    }
    return out;
}
