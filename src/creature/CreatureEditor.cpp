/*
 * Finds the current editor by testing whether the hub's Builder implements CreatureEditor.
 */
#include "creature/CreatureEditor.h"

#include "core/GameManager.h"
#include "core/Hub.h"

CreatureEditor* CreatureEditor::Current() {
    ::Hub* hub = GameManager::Service(&GameManager::Hub);
    return hub ? dynamic_cast<CreatureEditor*>(hub->Builder.object()) : nullptr;
}
