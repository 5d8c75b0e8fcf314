/*
 * Moves the hints forward by pairing a completion call with a delayed coroutine: the call sets its
 * one-time flag, closes the hints on screen and starts the wait for the next one. Waiting routines
 * are not stopped; they compare the _closed count from before the wait with the current one and
 * give up if CloseAll ran meanwhile. The save record is read at the start and written at the end.
 */
#include "battle/BattleTutorial.h"

#include "core/GameManager.h"
#include "core/Hub.h"
#include "core/PersistentData.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (o)
        o->SetActive(shown);
}
} // namespace

void BattleTutorial::OnCreate() {
    if (Hub* hub = GameManager::Service(&GameManager::Hub))
        hub->BattleTutorial = this;
}

void BattleTutorial::OnStart() {
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    // Missing persistent data counts as completed here, so stage one does not start.
    if (!data || data->liveSaveData->battleTutorialCompleted)
        return;
    isTutorialActive = true;
    StartRoutine(StageOne());
}

void BattleTutorial::CloseAll() {
    // Cancels hints still waiting, which the three Show calls cannot reach as they are not visible
    // yet.
    ++_closed;
    Show(selectACardPointer, false);
    Show(endTurnPointer, false);
    Show(twoCardsPerTurn, false);
}

engine::Routine BattleTutorial::StageOne() {
    const unsigned closed = _closed;
    co_await _stageOneWait;
    if (closed == _closed)
        Show(selectACardPointer, true);
}

engine::Routine BattleTutorial::StageTwo() {
    const unsigned closed = _closed;
    co_await engine::NextFrame{};
    if (closed == _closed)
        Show(endTurnPointer, true);
}

engine::Routine BattleTutorial::StageThree() {
    const unsigned closed = _closed;
    co_await _stageThreeWait;
    if (closed == _closed)
        Show(twoCardsPerTurn, true);
}

void BattleTutorial::StageOneCompleted() {
    if (_oneCompleted)
        return;
    _oneCompleted = true;
    // Closing comes before the new routine, which could otherwise find its own count outdated and
    // not show its hint.
    CloseAll();
    StartRoutine(StageTwo());
}

void BattleTutorial::StageTwoCompleted() {
    if (_twoCompleted)
        return;
    _twoCompleted = true;
    CloseAll();
    StartRoutine(StageThree());
}

void BattleTutorial::StageThreeCompleted() {
    if (!_twoCompleted || _threeCompleted)
        return;
    _threeCompleted = true;
    CloseAll();
    if (PersistentData* data = GameManager::Service(&GameManager::PersistentData))
        data->liveSaveData->battleTutorialCompleted = true;
}

void BattleTutorial::Register(engine::Registry& r) {
    r.Component<BattleTutorial>("BattleTutorial")
        .Field("selectACardPointer", &BattleTutorial::selectACardPointer)
        .Field("endTurnPointer", &BattleTutorial::endTurnPointer)
        .Field("twoCardsPerTurn", &BattleTutorial::twoCardsPerTurn);
}
