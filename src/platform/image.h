// PNG files: writing a picture held in memory.
#pragma once

#include <cstdint>
#include <string>

namespace vexlor {

// Writes `pixels` (rows top to bottom, 8 bits a channel: RGB, or RGBA when
// `withAlpha`) as a PNG file of `width` x `height`. False with a reason in
// `error` when the file cannot be written.
bool writePng(const std::string& path, int width, int height, bool withAlpha, const uint8_t* pixels,
              std::string* error);

} // namespace vexlor
