#pragma once

// Test support: JPEG files with a minimal EXIF block (a TIFF header, IFD0 and an optional Exif IFD),
// inserted as an APP1 segment right after the SOI marker of a JPEG that FreeImage wrote.

#include <FreeImage.h>
#include <QString>

#include <cstdint>
#include <vector>

struct ExifEntry
{
    std::uint16_t tag = 0;
    std::uint16_t type = 0;    // 2 ASCII, 3 SHORT, 4 LONG, 5 RATIONAL
    std::uint32_t count = 0;
    std::vector<std::uint8_t> data;   // little-endian value bytes
};

ExifEntry ExifAscii(std::uint16_t tag, const char* text);
ExifEntry ExifShort(std::uint16_t tag, std::uint16_t value);
ExifEntry ExifRational(std::uint16_t tag, std::uint32_t numerator, std::uint32_t denominator);

struct ExifBlock
{
    std::vector<ExifEntry> ifd0;   // main tags (Make, Model, Orientation, resolutions, DateTime)
    std::vector<ExifEntry> exif;   // Exif IFD tags (ExposureTime, ISOSpeedRatings); linked from IFD0
};

// The APP1 payload ("Exif\0\0" and the TIFF structure).
std::vector<std::uint8_t> BuildExifPayload(const ExifBlock& block);

// Saves the 24-bit bitmap as JPEG (quality 100) with the EXIF block to path (UTF-8 on disk). False on failure.
bool WriteJpegWithExif(FIBITMAP* bitmap, const QString& path, const ExifBlock& block);
