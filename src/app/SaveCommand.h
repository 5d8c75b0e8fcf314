#pragma once
// The save-file tools:
//   chimera save dump FILE          the file's GameData as canonical JSON on stdout
//   chimera save pack IN.json OUT   a save file made from canonical JSON, written safely
// Exit status: 0 done; 1 an unreadable save, or a file that could not be read or written;
// 2 usage errors and malformed or ill-shaped JSON. Errors are one line on stderr.

#include <filesystem>
#include <stdexcept>
#include <string>

// A save file that cannot be read or is not a save; the message names the file.
class SaveFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The GameData of a save file as canonical JSON on one line, as `save dump` prints it.
std::string SaveFileAsJson(const std::filesystem::path& file);

// argv starts after the word "save".
int RunSaveCommand(int argc, char** argv);
