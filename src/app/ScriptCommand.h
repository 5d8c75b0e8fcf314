#pragma once
// chimera script FILE: plays a script headless from the boot scene at the fixed frame time.
// Exit status: 0 every line held; 1 a line did not (FILE:LINE: expected ..., found ...);
// 2 the script cannot be read or does not parse (FILE:LINE: problem).
#include "app/Options.h"
#include "app/ScriptStepper.h"

#include <functional>
#include <memory>

// Makes the stepper that plays the script on the booted game; the window build passes one
// that draws, and the headless one is made when none is given.
using StepperFactory = std::function<std::unique_ptr<ScriptStepper>(engine::Engine&)>;

int RunScriptCommand(const Options& options, const StepperFactory& makeStepper = {});
