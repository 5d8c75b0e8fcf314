#pragma once
// The fur painter as a tool:
//   chimera fur MESH.obj STROKES.json OUT.obj
// roots hairs on the mesh, paints the strokes onto it and writes the hair cards as a
// Wavefront OBJ file. Exit status: 0 done; 1 a file that could not be read, used or written;
// 2 usage errors. Errors are one line on stderr.

// argv starts after the word "fur".
int RunFurCommand(int argc, char** argv);
