#pragma once
// The save store's open(2), watched or made to fail while one of these lives: the writes of
// save files counted, and errors the machine will not give (root passes permission bits).
#include "engine/PersistentStore.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <vector>

// Counts the files the store makes or tries to make, and fails the opens of paths that
// contain `failing` with `error`, when set.
class StoreFaults {
  public:
    StoreFaults() {
        engine::PersistentStore::SetOpen([this](const char* path, int flags, mode_t mode) {
            if (flags & O_CREAT)
                ++attempts;
            if (error != 0 && !failing.empty() &&
                std::string(path).find(failing) != std::string::npos) {
                errno = error;
                return -1;
            }
            const int fd = ::open(path, flags, mode);
            if (fd >= 0 && (flags & O_CREAT))
                made.push_back(path);
            return fd;
        });
    }
    ~StoreFaults() { engine::PersistentStore::SetOpen({}); }
    StoreFaults(const StoreFaults&) = delete;
    StoreFaults& operator=(const StoreFaults&) = delete;

    // Fails every open of a path containing `part` with `err` from now on (0: none).
    void Fail(const std::string& part, int err) {
        failing = part;
        error = err;
    }
    // The saves written or tried: each makes one temporary file.
    int writes() const { return attempts; }

    int attempts = 0;              // files the store made or tried to make
    std::vector<std::string> made; // paths of the files made, in order
    std::string failing;
    int error = 0;
};
