#pragma once
// Bookkeeping of the play time between saves; never saved.

struct SessionData {
    // Real seconds since start at which play time was last added to the record.
    float lastTimeStamp = 0;
};
