// Every test program that drives the engine fails a test whose harness logged an error the
// test did not expect (Harness::ExpectLoggedError), or did not log one it expected.
#include "engine/Harness.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] const bool installed = [] {
    engine::Harness::SetReporter([](const std::string& problem) { ADD_FAILURE() << problem; });
    return true;
}();

} // namespace
