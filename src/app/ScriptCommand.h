#pragma once
// chimera script FILE: plays a script headless from the boot scene at the fixed frame time.
// Exit status: 0 every line held; 1 a line did not (FILE:LINE: expected ..., found ...);
// 2 the script cannot be read or does not parse (FILE:LINE: problem).
#include "app/Options.h"

int RunScriptCommand(const Options& options);
