#pragma once
// The pictures and sound clips the content names, checked at start so that a broken one is
// found then rather than when it is drawn or played: each picture's PNG structure (every chunk
// whole and matching its CRC, a size the atlas takes) without inflating its pixels, which the
// window decodes once for the atlas; each clip block by block by the decoder that plays it.
// Loading the content has already checked that each file is there and starts as a PNG or a WAV
// does.
#include "engine/Content.h"

#include <vector>

// One error per file that does not pass, naming the document and the field that use it; the
// bytes read at first sight are checked, a file without them is read again.
std::vector<engine::ContentError> MediaProblems(std::vector<engine::MediaUse> uses);
