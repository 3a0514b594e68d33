// Screenshots: the screen as the player sees it, written as an 8-bit RGB PNG.
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/screen.h"

namespace vexlor {
namespace platform {

bool writeScreenshot(const std::string& path, std::string* error) {
    std::vector<uint8_t> rgb(static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
    screenToRgb(rgb.data());
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        if (error) *error = "cannot write screenshot " + path + ": " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        if (error) *error = "error writing screenshot " + path;
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kScreenHeight; ++y)
        png_write_row(png, rgb.data() + static_cast<size_t>(y) * kScreenWidth * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(out) != 0) {
        if (error) *error = "error writing screenshot " + path;
        return false;
    }
    return true;
}

} // namespace platform
} // namespace vexlor
