#pragma once
// A path in the temporary folder that this test process alone uses: two test runs at the same
// time (a normal and a sanitized one, or two checkouts) would otherwise write over each other's
// files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path ScratchPath(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) /
           ("chimera-" + std::to_string(::getpid()) + "-" + name);
}
