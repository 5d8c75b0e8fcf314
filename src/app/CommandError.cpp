/*
 * Prints a failure as a single stderr line and returns the given status for the caller to pass on.
 */
#include "app/CommandError.h"

#include <iostream>

std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r')
            c = ' ';
    return s;
}

int CommandError(const char* command, int status, const std::string& message) {
    std::cerr << "chimera " << command << ": " << OneLine(message) << "\n";
    return status;
}
