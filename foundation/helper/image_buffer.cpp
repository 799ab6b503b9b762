#include "helper/image_buffer.h"

#include "helper/colours.h"
#include "helper/painting.h"

#include <QColor>
#include <QImage>

#include <cstring>
#include <vector>

namespace Helper {

namespace {

// Widens the first count 32-bit pixels (bytes B, G, R, A) at the start of samples into count RGB48 pixels
// in the same memory, each 8-bit channel × 257. Blocks run from the last to the first: a block's pixels
// are copied aside first, and its destination bytes [6i, 6i + 6n) hold no pixel of an earlier block (those
// end before byte 4i), so nothing is overwritten before it is read.
void WidenRGB32ToRGB48InPlace(quint16* samples, std::size_t count)
{
    // Large blocks keep the copy streaming (2048-pixel ones measured twice as slow); 256 KB aside at most.
    constexpr std::size_t kBlock = 65536;
    std::vector<unsigned char> aside(4 * (count < kBlock ? count : kBlock));
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(samples);
    std::size_t end = count;
    while (end > 0) {
        const std::size_t begin = end > kBlock ? end - kBlock : 0;
        const std::size_t n = end - begin;
        std::memcpy(aside.data(), bytes + 4 * begin, 4 * n);
        CopyRGB32ToRGB48(QSize(int(n), 1), samples + 3 * begin, aside.data());
        end = begin;
    }
}

}  // namespace

bool CRGB48Buffer::IsValid() const { return m_pData && m_uiCount != 0 && m_iWidth > 0 && m_iHeight > 0; }

bool CRGB48Buffer::SetCheckerboard()
{
    LogPrintf("CRGB48Buffer::SetCheckerboard()\n");
    if (!IsValid()) return false;   // never created: there is nothing to draw into
    // The checkerboard is drawn as a 32-bit image into the front of the buffer's own array (6 bytes per
    // pixel leave room for 4) and then widened in place. Drawing into a separate image of this size would
    // cost a second allocation as large as two thirds of the buffer, mostly in first-touch page faults.
    const std::size_t pixels = std::size_t(m_iWidth) * std::size_t(m_iHeight);
    {
        QImage image(reinterpret_cast<uchar*>(m_pData.get()), m_iWidth, m_iHeight, qsizetype(m_iWidth) * 4,
                     QImage::Format_RGB32);
        if (!DrawCheckerboard(&image, 24, QColor(0x58, 0x58, 0x58), QColor(0xA8, 0xA8, 0xA8))) return false;
    }
    WidenRGB32ToRGB48InPlace(m_pData.get(), pixels);
    return true;
}

}  // namespace Helper
