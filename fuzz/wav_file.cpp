// Feeds arbitrary bytes to the sound clip reader. What it accepts must decode to exactly its
// frames times its channels samples, each in -1..1; what it refuses must say why.
#include "engine/WavFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const engine::WavFile wav(std::vector<std::uint8_t>(data, data + size));
        const std::vector<float> samples = wav.Samples();
        if (samples.size() != wav.frames() * std::size_t(wav.channels()))
            std::abort();
        for (float s : samples)
            if (!(s >= -1.0f && s <= 1.0f))
                std::abort();
    } catch (const engine::WavError& e) {
        if (*e.what() == '\0')
            std::abort();
    }
    return 0;
}
