#pragma once
// Small fixed-size files that hold the raw image of one record.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zt::drill {

// Reads up to n bytes of the file over image (a short file leaves the rest of
// image as it was). False when the file cannot be opened.
bool ReadImageOver(const std::string& path, uint8_t* image, size_t n);
// Writes the n bytes in place of the file, whole or not at all.
bool WriteImage(const std::string& path, const uint8_t* image, size_t n);

}  // namespace zt::drill
