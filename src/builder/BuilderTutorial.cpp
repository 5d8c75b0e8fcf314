/*
 * Walks a new player through four steps, each a pair: a CO_ routine that waits and then shows the
 * hints, and a CompleteStep call that hides hints, sets its flag and starts the next routine. The
 * chain starts in OnStart and afterwards moves only through the CompleteStep calls. Each of those
 * checks the flags of the steps before it, so a report that comes too early is ignored and has to
 * come again later. The last call sets the mark in the live save record that keeps OnStart from
 * starting the chain on a later visit.
 */
#include "builder/BuilderTutorial.h"

#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/ui/Text.h"

void BuilderTutorial::OnStart() {
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    if (!data) {
        engine().log().Log("BuilderTutorial: no PersistentData service; the tutorial stays off");
        return;
    }
    if (data->liveSaveData->builderTutorialCompleted)
        return;
    // Stays false on both early returns above, so a missing service and a finished tutorial look
    // the same to whoever reads the flag.
    isTutorialActive = true;
    StartRoutine(CO_StepOne());
}

void BuilderTutorial::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

void BuilderTutorial::ShowInstruction(const char* text) {
    if (!instructionText)
        return;
    instructionText->text = text;
    // CloseAll deactivates the text's object between steps, so setting the text alone would leave
    // it hidden.
    instructionText->gameObject().SetActive(true);
}

void BuilderTutorial::CloseAll() {
    if (instructionText)
        instructionText->gameObject().SetActive(false);
    Show(selectABodyBlockArrow, false);
}

engine::Routine BuilderTutorial::CO_StepOne() {
    co_await engine::NextFrame{};
    Show(selectABodyBlockArrow, true);
    ShowInstruction("Select a body block from your inventory");
}

void BuilderTutorial::CompleteStepOne() {
    if (_stepOneCompleted)
        return;
    CloseAll();
    // Set before the next routine starts; a repeated report then returns at the guard instead of
    // starting a second CO_StepTwo.
    _stepOneCompleted = true;
    StartRoutine(CO_StepTwo());
}

engine::Routine BuilderTutorial::CO_StepTwo() {
    co_await _stepTwoDelay;
    // Made even when step two is already complete, because CO_StepThree shows this same cube
    // again. A part placed 0.1 s into the 0.2 s delay finds no cube to hide; the cube appears at
    // 0.2 s.
    if (highlightCubeTemplateStepOne)
        _highlightCubeStepOne = highlightCubeTemplateStepOne->Instantiate(engine());
    // A first part placed within the delay has moved the tutorial on: its instruction stays.
    if (!_stepTwoCompleted)
        ShowInstruction("Place it in the center");
}

void BuilderTutorial::CompleteStepTwo() {
    if (_stepTwoCompleted || !_stepOneCompleted)
        return;
    CloseAll();
    _stepTwoCompleted = true;
    Show(_highlightCubeStepOne, false); // not made yet when placed within the first 0.2 s
    StartRoutine(CO_StepThree());
}

engine::Routine BuilderTutorial::CO_StepThree() {
    co_await _stepDelay;
    Show(selectABodyBlockArrow, true);
    Show(_highlightCubeStepOne, true);
    ShowInstruction("Rotate and zoom with your touch and place the second body part");
}

void BuilderTutorial::CompleteStepThree() {
    if (_stepThreeCompleted || !_stepOneCompleted || !_stepTwoCompleted)
        return;
    CloseAll();
    Show(_highlightCubeStepOne, false);
    _stepThreeCompleted = true;
    StartRoutine(CO_StepFour());
}

engine::Routine BuilderTutorial::CO_StepFour() {
    co_await _stepDelay;
    Show(saveArrow, true);
    Show(returnArrow, true);
    ShowInstruction("Lastly you can hold down on body parts to remove them. \n\n Now save your "
                    "creature and return for an adventure!");
}

void BuilderTutorial::CompleteStepFour() {
    // Has no flag of its own: a second call only hides the hints and sets the same mark again.
    if (!_stepOneCompleted || !_stepTwoCompleted || !_stepThreeCompleted)
        return;
    CloseAll();
    if (PersistentData* data = GameManager::Service(&GameManager::PersistentData))
        data->liveSaveData->builderTutorialCompleted = true;
}

void BuilderTutorial::Register(engine::Registry& r) {
    using T = BuilderTutorial;
    r.Component<T>("BuilderTutorial")
        .Field("instructionText", &T::instructionText)
        .Field("selectABodyBlockArrow", &T::selectABodyBlockArrow)
        .Field("saveArrow", &T::saveArrow)
        .Field("returnArrow", &T::returnArrow)
        .Field("highlightCubeTemplateStepOne", &T::highlightCubeTemplateStepOne);
}
