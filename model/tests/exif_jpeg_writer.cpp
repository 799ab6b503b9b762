/*
 * Builds a little-endian TIFF block with an IFD0 and, when Exif entries are given, a second IFD
 * reached through pointer tag 0x8769. It prefixes that block with the "Exif\0\0" identifier.
 * WriteJpegWithExif encodes the bitmap with FreeImage and splices this payload in as an APP1
 * segment right after the start-of-image marker. ExifAscii, ExifShort and ExifRational produce the
 * entries, with their value bytes already in little-endian order.
 */
#include "exif_jpeg_writer.h"

#include <QFile>

#include <algorithm>

namespace {

// Writes the low byte first, so 0x1234 becomes 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t((v >> (8 * i)) & 0xFF));
}

// Overwrites four bytes that are already in place; it is used to patch the Exif IFD pointer.
void Set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out[at + i] = std::uint8_t((v >> (8 * i)) & 0xFF);
}

// Writes one IFD at the end of tiff (offsets relative to the TIFF header); values longer than four
// bytes follow the IFD. Returns the position of each entry's value field.
std::vector<std::size_t> WriteIfd(std::vector<std::uint8_t>& tiff, std::vector<ExifEntry> entries)
{
    // TIFF requires entries in ascending tag order.
    std::sort(entries.begin(), entries.end(), [](const ExifEntry& a, const ExifEntry& b) { return a.tag < b.tag; });
    const std::size_t start = tiff.size();
    // The value area starts after the 2-byte count, 12 bytes per entry and the 4-byte next-IFD
    // offset. For two entries starting at 8, that is 8 + 2 + 24 + 4 = 38.
    std::size_t dataAt = start + 2 + 12 * entries.size() + 4;
    Put16(tiff, std::uint16_t(entries.size()));
    std::vector<std::size_t> valueFields;
    std::vector<std::uint8_t> data;
    for (const ExifEntry& e : entries) {
        Put16(tiff, e.tag);
        Put16(tiff, e.type);
        Put32(tiff, e.count);
        valueFields.push_back(tiff.size());
        // Values of up to four bytes sit in the entry itself, padded with zeros to four bytes.
        if (e.data.size() <= 4) {
            std::vector<std::uint8_t> inl = e.data;
            inl.resize(4, 0);
            tiff.insert(tiff.end(), inl.begin(), inl.end());
        } else {
            // Longer values are stored as an offset into the value area. Odd lengths are padded to
            // an even size so the next value starts on a word boundary.
            Put32(tiff, std::uint32_t(dataAt + data.size()));
            data.insert(data.end(), e.data.begin(), e.data.end());
            if (data.size() % 2) data.push_back(0);
        }
    }
    Put32(tiff, 0);   // no next IFD
    tiff.insert(tiff.end(), data.begin(), data.end());
    // The positions are returned in sorted tag order, not in the caller's order.
    return valueFields;
}

}  // namespace

ExifEntry ExifAscii(std::uint16_t tag, const char* text)
{
    ExifEntry e;
    e.tag = tag;
    e.type = 2;
    const std::string s(text);
    e.data.assign(s.begin(), s.end());
    // The count includes the terminating NUL, so "NIKON D800" has a count of 11.
    e.data.push_back(0);
    e.count = std::uint32_t(e.data.size());
    return e;
}

ExifEntry ExifShort(std::uint16_t tag, std::uint16_t value)
{
    ExifEntry e;
    e.tag = tag;
    e.type = 3;
    e.count = 1;
    Put16(e.data, value);
    return e;
}

ExifEntry ExifRational(std::uint16_t tag, std::uint32_t numerator, std::uint32_t denominator)
{
    ExifEntry e;
    e.tag = tag;
    // A RATIONAL takes 8 bytes, so it always goes to the value area rather than inline.
    e.type = 5;
    e.count = 1;
    Put32(e.data, numerator);
    Put32(e.data, denominator);
    return e;
}

std::vector<std::uint8_t> BuildExifPayload(const ExifBlock& block)
{
    // The header is "II" for little-endian, then 42, then IFD0 at offset 8, right after this
    // 8-byte header.
    std::vector<std::uint8_t> tiff = {'I', 'I', 0x2A, 0x00};
    Put32(tiff, 8);
    std::vector<ExifEntry> ifd0 = block.ifd0;
    if (!block.exif.empty()) {
        ExifEntry pointer;
        pointer.tag = 0x8769;
        pointer.type = 4;
        pointer.count = 1;
        Put32(pointer.data, 0);   // patched below
        ifd0.push_back(pointer);
    }
    // This list is sorted by the same comparison as in WriteIfd, so ifd0[i] lines up with
    // fields[i].
    std::sort(ifd0.begin(), ifd0.end(), [](const ExifEntry& a, const ExifEntry& b) { return a.tag < b.tag; });
    const std::vector<std::size_t> fields = WriteIfd(tiff, ifd0);
    if (!block.exif.empty()) {
        for (std::size_t i = 0; i < ifd0.size(); ++i)
            if (ifd0[i].tag == 0x8769) Set32(tiff, fields[i], std::uint32_t(tiff.size()));
        WriteIfd(tiff, block.exif);
    }
    std::vector<std::uint8_t> payload = {'E', 'x', 'i', 'f', 0, 0};
    payload.insert(payload.end(), tiff.begin(), tiff.end());
    return payload;
}

bool WriteJpegWithExif(FIBITMAP* bitmap, const QString& path, const ExifBlock& block)
{
    FIMEMORY* memory = FreeImage_OpenMemory();
    if (!memory) return false;
    bool ok = FreeImage_SaveToMemory(FIF_JPEG, bitmap, memory, JPEG_QUALITYSUPERB) != FALSE;
    BYTE* bytes = nullptr;
    DWORD size = 0;
    // The encoded buffer must start with the start-of-image marker FF D8.
    if (ok) ok = FreeImage_AcquireMemory(memory, &bytes, &size) && size > 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
    if (ok) {
        const std::vector<std::uint8_t> payload = BuildExifPayload(block);
        // The APP1 length is big-endian and counts its own two bytes plus the payload, but not the
        // FF E1 marker.
        const std::uint16_t length = std::uint16_t(payload.size() + 2);
        QByteArray file;
        // The file is written as: the start-of-image marker, the APP1 segment, then the rest of
        // the encoded JPEG unchanged.
        file.append(reinterpret_cast<const char*>(bytes), 2);
        file.append(char(0xFF));
        file.append(char(0xE1));
        file.append(char(length >> 8));
        file.append(char(length & 0xFF));
        file.append(reinterpret_cast<const char*>(payload.data()), qsizetype(payload.size()));
        file.append(reinterpret_cast<const char*>(bytes + 2), qsizetype(size - 2));
        QFile out(path);
        ok = out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
    }
    // The buffer from AcquireMemory belongs to the memory stream, so everything is copied into
    // `file` before the stream is closed.
    FreeImage_CloseMemory(memory);
    return ok;
}
