#pragma once
// The one root object that lives for the whole run, with the services that outlive scenes.
// The services are declared, not included: they sit in the layers above, and the top layer
// (game/) registers these fields with their complete types.
#include "engine/Component.h"

class Hub;
class PersistentData;
class CreatureSerializer;
class CampaignManager;
class ItemQueryEngine;
class InventorySerializer;
class AudioManager;
class AdManager;

class GameManager : public engine::Component {
  public:
    // The live root: empty until the first root is created.
    static engine::Ref<GameManager> Instance;

    engine::Ref<::Hub> Hub;
    engine::Ref<::PersistentData> PersistentData;
    engine::Ref<::CreatureSerializer> CreatureSerializer;
    engine::Ref<::CampaignManager> CampaignManager;
    engine::Ref<::ItemQueryEngine> ItemQueryEngine;
    engine::Ref<::InventorySerializer> InventorySerializer;
    engine::Ref<::AudioManager> AudioManager;
    engine::Ref<::AdManager> AdManager;

    // Runs before any other component of the boot scene starts.
    void OnCreate() override;

    // The root's service in `slot`; nullptr when there is no root or its scene left the
    // slot unset (a scene started on its own, or an authoring fault the caller reports).
    template <class T> static T* Service(engine::Ref<T> GameManager::*slot) {
        return Instance ? (Instance.get()->*slot).get() : nullptr;
    }
};
