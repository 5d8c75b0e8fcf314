#pragma once
// Names an attachment point: the owning part's index (-1 for the heart) and the point's
// index within that part.
#include <cstdint>

struct SerializedAttachmentPointIndex {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
