#pragma once
// What the creature's parts ask of the editor that holds them: the creature being edited and
// taking back the parts that hung on a removed Body. The builder implements it; the creature
// reaches it through the hub's Builder slot without knowing the builder.
class BodyPart;
class Creature;

class CreatureEditor {
  public:
    virtual ~CreatureEditor() = default;
    virtual Creature* EditedCreature() = 0;
    virtual void ReturnConnectedPart(BodyPart& _part) = 0;

    // The editor in the hub's Builder slot; nullptr without a root, hub or builder.
    static CreatureEditor* Current();
};
