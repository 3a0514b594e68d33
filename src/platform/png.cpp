// PNG files: pictures in memory and screenshots of the screen as the player
// sees it, written with libpng.
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/image.h"
#include "platform/screen.h"

namespace vexlor {

namespace {

// `what` names the file in messages ("screenshot " or nothing).
bool writePngNamed(const char* what, const std::string& path, int width, int height, bool withAlpha,
                   const uint8_t* pixels, std::string* error) {
    // The file is opened before any libpng state exists, so this failure needs no libpng cleanup,
    // and the message can carry the system's reason from errno.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        if (error) *error = "cannot write " + std::string(what) + path + ": " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // setjmp returns non-zero again whenever libpng jumps back on an error in any later write
    // call, so every libpng failure below lands here as well, releases both structs and closes the
    // file.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        if (error) *error = "error writing " + std::string(what) + path;
        return false;
    }
    // Bytes per row at 8 bits a channel: 3 per pixel, or 4 with alpha, so a 640-pixel RGB row is
    // 1920 bytes. `pixels` must hold `height` such rows packed with no padding.
    const size_t rowBytes = static_cast<size_t>(width) * (withAlpha ? 4 : 3);
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows go out top to bottom, with row y starting y * rowBytes into `pixels`.
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose flushes what is still buffered, so a write that fails late, such as on a full disk,
    // shows up only here.
    if (std::fclose(out) != 0) {
        if (error) *error = "error writing " + std::string(what) + path;
        return false;
    }
    return true;
}

} // namespace

bool writePng(const std::string& path, int width, int height, bool withAlpha, const uint8_t* pixels,
              std::string* error) {
    // An empty name, so messages read "cannot write <path>: <reason>".
    return writePngNamed("", path, width, height, withAlpha, pixels, error);
}

namespace platform {

bool writeScreenshot(const std::string& path, std::string* error) {
    // 640 * 480 * 3 = 921600 bytes, which screenToRgb fills with the colours the player sees, in
    // the packed RGB rows writePngNamed expects.
    std::vector<uint8_t> rgb(static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
    screenToRgb(rgb.data());
    return writePngNamed("screenshot ", path, kScreenWidth, kScreenHeight, false, rgb.data(), error);
}

} // namespace platform
} // namespace vexlor
