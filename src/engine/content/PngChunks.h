#pragma once
// A PNG file's structure checked without inflating its pixels: the signature, an IHDR first
// with a size and a pixel format that PNG allows, every chunk whole and matching its CRC, some
// image data and an IEND last. A damaged or cut file fails here; the pixels are decoded once,
// by whatever draws them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::content {

// What is wrong with the PNG in `bytes`, or nothing; larger than `largest` pixels a side is
// wrong too.
std::optional<std::string> PngProblem(const std::uint8_t* bytes, std::size_t size, int largest);
// Far beyond any picture the atlas takes.
constexpr std::size_t kLargestPngFile = std::size_t(64) << 20;
// The same for a file, which also may not be readable.
std::optional<std::string> PngFileProblem(const std::filesystem::path& file, int largest);

} // namespace engine::content
