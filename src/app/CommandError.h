#pragma once
// How a subcommand reports failure: one line on stderr, "chimera COMMAND: message", and the
// exit status to return.
#include <string>

// Messages may quote file contents; each is kept on one line.
std::string OneLine(std::string s);

int CommandError(const char* command, int status, const std::string& message);
