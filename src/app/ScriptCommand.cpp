/*
 * Runs one script from file to exit status. The script is parsed in full before the game boots, so
 * a syntax error returns 2 without starting anything.
 */
#include "app/ScriptCommand.h"

#include "app/Boot.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"

#include <cstdio>
#include <iostream>

int RunScriptCommand(const Options& o, const StepperFactory& makeStepper) {
    Script script;
    try {
        script = Script::Load(o.args.at(0));
    } catch (const ScriptError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
    Boot boot(ContentDir(o.contentDir));
    engine::Engine& e = *boot.engine;
    e.log().echo = o.trace;
    boot.Start(o);
    // The stepper refers to the engine that boot holds, and the runner to the script and stepper,
    // so this order of declaration lets each be destroyed before what it uses.
    std::unique_ptr<ScriptStepper> stepper =
        makeStepper ? makeStepper(e) : std::make_unique<HeadlessStepper>(e);
    ScriptRunner runner(script, *stepper);
    if (o.trace)
        runner.trace = &std::cout;
    const ScriptOutcome outcome = runner.Run();
    std::cout.flush();
    boot.AwaitCheck();
    if (!outcome.held) {
        std::cerr << outcome.message << "\n";
        return 1;
    }
    std::printf("%s: every line held (%.2f s of game time)\n", script.file.c_str(), e.clock().time);
    return 0;
}
