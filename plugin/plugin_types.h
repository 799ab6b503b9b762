// Types shared by every part of the filter plug-in: the host image type, the error thrown by argument
// checks and the header of an exchange image.
#pragma once

#include "host_api.h"

#include <cstdint>

// Kind of host image; 0 is an image the plug-in cannot handle.
enum EImageType : int32_t {
    kImageUnsupported = 0,
    kImageRgb8 = 1,
    kImageRgb16 = 2,
    kImageRgb32 = 3,
    kImageGrey8 = 4,
    kImageGrey16 = 5,
    kImageGrey32 = 6,
};

// Image type of a host image from its mode, channel count and bits per channel. RGB modes are tested
// first: an RGB image of another depth is unsupported without looking at the greyscale modes.
EImageType ImageTypeOf(int32_t imageMode, int32_t planes, int32_t depth);

// 1 for 8 bits, 2 for 16 bits, 3 for float; it decides the exchange format. 0 for an unsupported type.
int32_t DepthClassOf(EImageType type);

// Thrown by argument checks; the entry point turns it into the host result.
class EError {
public:
    explicit EError(int16_t code) : m_code(code) {}
    int16_t Code() const { return m_code; }

private:
    int16_t m_code;
};

// Header of a P6 or PF exchange image.
struct SImageHeader {
    char magic[33] = {};
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t maxValue = 0;   // 65535 for P6, the scale -1 (little-endian) for PF
};
