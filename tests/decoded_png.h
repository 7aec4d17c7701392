// A PNG file decoded to 8-bit RGB pixels with libpng, for tests that look at figures.
#ifndef ORTAVIN_TESTS_DECODED_PNG_H
#define ORTAVIN_TESTS_DECODED_PNG_H

#include <string>
#include <vector>

struct pixel {
    int red, green, blue;
};

struct decoded_png {
    bool decoded = false; // false when the file is missing or not a whole PNG
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // rows from the top, 3 bytes a pixel

    pixel at(int x, int y) const
    {
        const unsigned char *p = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
        return {p[0], p[1], p[2]};
    }
};

decoded_png decode_png(const std::string &path);

#endif
