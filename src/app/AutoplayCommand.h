#pragma once
// chimera autoplay: the bot plays headless from the save in the data folder (or a first
// start), at the fixed frame time and as fast as the machine allows, one line per run, and
// with --rss-every K a line "rooms K: rss N KiB" every K rooms. Exit status: 0 when the
// limit was reached; 1 on an error in the game's log or a bot that is stuck (saying where);
// 2 on bad arguments, a data folder that cannot take saves among them.
#include "app/Options.h"

int RunAutoplayCommand(const Options& options);

// The resident memory of this process in KiB (VmRSS of /proc/self/status); 0 when unknown.
long ResidentKiB();
