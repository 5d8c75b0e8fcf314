#pragma once
// Turns the player's creature into its saved record (and writes the save file), and builds a
// fresh creature from the record whenever a scene needs it. The record names parts by their
// index in the creature's bodyParts and points by their index in their controller's list.
#include "engine/Component.h"
#include "engine/Template.h"
#include "save/SerializedAttachmentPointIndex.h"
#include "save/SerializedCreature.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace engine {
class Registry;
}

class BodyPart;
class Creature;

class CreatureSerializer : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::TemplateRef creatureTemplate; // the creature root with its heart

    // SerializeCreature, then callback(true); on any error (also a failed write) the error
    // goes to the debug log and callback(false).
    void SaveCreature(Creature* _creature, const std::function<void(bool)>& callback);
    // StoreCreature, then writes the save file. Throws std::runtime_error when the record
    // cannot be built or the file was not written.
    void SerializeCreature(Creature& _creature);
    // Builds the record and puts it into the live save record, without writing the file: for
    // an action that saves more than the creature and writes once at its end. Throws
    // std::runtime_error, leaving the live record as it was, when a part has no item.
    void StoreCreature(Creature& _creature);
    // DeserializeCreature, and the new creature (null when none could be made).
    Creature* GetCreature();
    // Builds a new creature from the live save record into CreatureToVisualize. A record that
    // is not consistent loses only what cannot be resolved; the log names each loss, and the
    // record itself is left as it is.
    void DeserializeCreature();

    // The part's index in the bodyParts of the creature being written, or -1.
    int ConvertBodyPartToIndex(const BodyPart* _part) const;
    std::shared_ptr<SerializedAttachmentPointIndex> GetAttachmentPointIndex(const BodyPart* _part,
                                                                            int _index) const;

    const std::shared_ptr<::SerializedCreature>& LastRecord() const { return _serializedCreature; }
    Creature* CreatureToVisualize() const { return _creatureToVisualize.get(); }

  private:
    std::shared_ptr<::SerializedCreature> _serializedCreature; // the record last written or read
    engine::Ref<Creature> _creatureToSerialize;
    engine::Ref<Creature> _creatureToVisualize;
    std::set<std::string> _reportedUnknownIds; // named in the log once a run
};
