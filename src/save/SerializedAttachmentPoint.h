#pragma once
// The saved state of one attachment point: whether a part hangs on it, and which.
#include <cstdint>

struct SerializedAttachmentPoint {
    bool isOccupied = false;
    std::int32_t occupierIndex = 0; // index in bodyParts; 0 when free
};
