// The 8 x 8 bitmap font of the screen service (internal).
#pragma once

#include <cstdint>

namespace vexlor {
namespace platform {

// Eight rows of the glyph for a code-page-437 code, most significant bit
// leftmost; nullptr for a code the font does not draw (nothing is drawn).
const uint8_t* glyph(unsigned char code);

} // namespace platform
} // namespace vexlor
