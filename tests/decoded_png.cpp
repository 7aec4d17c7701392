// libpng's simplified reading interface, which checks every chunk as it decodes.
#include "tests/decoded_png.h"

#include <png.h>

// Reads a PNG in two steps, header then pixels, and leaves decoded false and rgb empty if either
// fails.
decoded_png decode_png(const std::string &path)
{
    decoded_png result;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return result;
    image.format = PNG_FORMAT_RGB;
    // The size follows from image.format, so the format must be set first.
    result.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        result.rgb.clear();
        return result;
    }
    result.decoded = true;
    result.width = int(image.width);
    result.height = int(image.height);
    return result;
}
