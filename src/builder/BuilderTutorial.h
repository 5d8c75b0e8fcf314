#pragma once
// The builder's first-visit tutorial: select an item, place the first part at the centre,
// place a second part, save. Each step shows its instruction and advances only when the
// builder reports it, in order; saving after the third step marks it done in the save record.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
class Registry;
class Text;
} // namespace engine

class BuilderTutorial : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    bool isTutorialActive = false; // runs in this visit; the builder reports steps only then
    engine::Ref<engine::Text> instructionText;
    engine::Ref<engine::GameObject> selectABodyBlockArrow;
    engine::Ref<engine::GameObject> saveArrow;
    engine::Ref<engine::GameObject> returnArrow;
    engine::TemplateRef highlightCubeTemplateStepOne;

    // Starts the first step unless the save record marks the tutorial done.
    void OnStart() override;

    void CompleteStepOne();
    void CompleteStepTwo();
    void CompleteStepThree();
    // Marks the tutorial done in the live save record, which the builder's save then writes.
    void CompleteStepFour();
    // Hides the instruction and the inventory arrow.
    void CloseAll();

    bool StepOneCompleted() const { return _stepOneCompleted; }
    bool StepTwoCompleted() const { return _stepTwoCompleted; }
    bool StepThreeCompleted() const { return _stepThreeCompleted; }
    engine::GameObject* HighlightCube() const { return _highlightCubeStepOne.get(); }

  private:
    engine::Routine CO_StepOne();
    engine::Routine CO_StepTwo();
    engine::Routine CO_StepThree();
    engine::Routine CO_StepFour();
    void ShowInstruction(const char* text);
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown);

    bool _stepOneCompleted = false;
    bool _stepTwoCompleted = false;
    bool _stepThreeCompleted = false;
    engine::Ref<engine::GameObject> _highlightCubeStepOne;
    engine::Wait _stepTwoDelay{0.2f};
    engine::Wait _stepDelay{1.0f};
};
