#pragma once
// A libFuzzer mutator for inputs that hold one JSON document: it changes values and keeps the
// text JSON, so that most mutations get past the parser to the code that uses the values. A
// whole number becomes a boundary or a neighbour, a flag flips, a string becomes another of
// the document's strings or a special one, a list loses or repeats an entry. Inputs that do
// not parse, and one mutation in eight, get libFuzzer's own byte mutations.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace JsonMutator {

// Every value of the document but its objects.
inline void Values(nlohmann::json& j, std::vector<nlohmann::json*>& out) {
    if (!j.is_object())
        out.push_back(&j);
    if (j.is_structured())
        for (auto& child : j)
            Values(child, out);
}

inline void MutateValue(nlohmann::json& v, const std::vector<std::string>& strings,
                        std::minstd_rand& rng) {
    static const long long kWhole[] = {-1, 0, 1, 2, 3, 5, 6, 100, -2147483648LL, 2147483647};
    static const double kReal[] = {0, -0.0, 1e-45, 0.5, -1, 1e38, -3.4e38, 16777217};
    static const char* const kText[] = {"", "NaN", "Infinity", "-Infinity", "..", "/"};
    if (v.is_boolean()) {
        v = !v.get<bool>();
    } else if (v.is_number_integer()) {
        v = rng() % 2 ? kWhole[rng() % std::size(kWhole)]
                      : v.get<long long>() + static_cast<long long>(rng() % 5) - 2;
    } else if (v.is_number()) {
        v = kReal[rng() % std::size(kReal)];
    } else if (v.is_string()) {
        if (rng() % 4 == 0 || strings.empty())
            v = kText[rng() % std::size(kText)];
        else
            v = strings[rng() % strings.size()];
    } else if (v.is_array() && !v.empty()) {
        const std::size_t at = rng() % v.size();
        if (rng() % 2) {
            v.erase(at);
        } else {
            nlohmann::json copy = v[at];
            v.push_back(std::move(copy));
        }
    }
}

// Mutates the JSON document that follows the first `keep` bytes, which stay as they are.
inline std::size_t Mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                          unsigned int seed, std::size_t keep = 0) {
    std::minstd_rand rng(seed);
    if (keep >= size || rng() % 8 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    nlohmann::json j = nlohmann::json::parse(data + keep, data + size, nullptr, false);
    std::vector<nlohmann::json*> values;
    if (!j.is_discarded())
        Values(j, values);
    if (values.empty())
        return LLVMFuzzerMutate(data, size, maxSize);
    std::vector<std::string> strings;
    for (const nlohmann::json* v : values)
        if (v->is_string())
            strings.push_back(v->get<std::string>());
    for (unsigned n = 1 + rng() % 3; n > 0; --n) {
        values.clear();
        Values(j, values);
        MutateValue(*values[rng() % values.size()], strings, rng);
    }
    const std::string out = j.dump();
    if (keep + out.size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::copy(out.begin(), out.end(), data + keep);
    return keep + out.size();
}

} // namespace JsonMutator
