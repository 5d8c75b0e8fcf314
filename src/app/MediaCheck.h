#pragma once
// The pictures and sound clips the content names, pictures decoded whole with the decoder that
// draws them and clips checked block by block by the decoder that plays them, so that a broken one
// is found at start rather than when it is drawn or played. Loading the content has already checked
// that each file is there and starts as a PNG or a WAV does; decoding the shipped ones all takes
// some milliseconds.
#include "engine/Content.h"

#include <vector>

// One error per file that does not decode, naming the document and the field that use it.
std::vector<engine::ContentError> MediaProblems(const std::vector<engine::MediaUse>& uses);
