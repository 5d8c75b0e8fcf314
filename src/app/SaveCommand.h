#pragma once
// The save-file tools:
//   chimera save dump FILE          the file's GameData as canonical JSON on stdout
//   chimera save pack IN.json OUT   a save file made from canonical JSON, written safely
// Exit status: 0 done; 1 an unreadable save, or a file that could not be read or written;
// 2 usage errors and malformed or ill-shaped JSON. Errors are one line on stderr.

// argv starts after the word "save".
int RunSaveCommand(int argc, char** argv);
