/*
 * Converts pieces of image samples between the host layout and an exchange image: 8-bit, 16-bit
 * (host scale 0..32768) and float host samples against three-channel 16-bit
 * most-significant-byte-first or float exchange samples. MakeConverter picks one of six
 * CConvertBuffer instantiations from the host depth class and the direction. The caller calls
 * Init, then for each piece SetSrcData, Convert and GetDstData; each of these throws EError when
 * the converter is not initialised or the pixel count is 0 or above the piece size. Element maps
 * one sample, Average folds RGB into grey, and ConvertSamples16 runs the 16-bit RGB path with an
 * SSE2 loop for blocks of eight and a plain loop for the rest. FillHeader sets the magic and
 * maximum value of the exchange image header.
 */
#include "convert_buffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Float samples travel least significant byte first; the targets are little-endian, so they are copied
// as they are.
static_assert(std::endian::native == std::endian::little, "float samples need a byte swap on this machine");

namespace {

// The host's 16-bit scale runs from 0 to 32768, the exchange image's from 0 to 65535.
constexpr float kHostToFile16 = 1.999969482421875f;
// This is 32768/65535, the inverse of kHostToFile16 (65535/32768). Host 32768 exports as 65535,
// while host 16384 gives 32767.5, which truncates to 32767. Products that overshoot are cut back
// by the clamps.
constexpr float kFileToHost16 = 0.5000076293945312f;

// Both tests rely on each family's constants forming one consecutive range from the 8-bit type to
// the 32-bit type.
bool IsRgb(int32_t type) { return type >= kImageRgb8 && type <= kImageRgb32; }
bool IsGrey(int32_t type) { return type >= kImageGrey8 && type <= kImageGrey32; }

float Clamp(float value, float low, float high) { return value < low ? low : value > high ? high : value; }

// Exchange-side element of a sample, as its bytes stand in the file.
unsigned short FileOrder(unsigned value)
{
    // The high byte is placed in the first memory byte whatever the machine order. On the
    // little-endian targets, 0x1234 is stored as bytes 12 34 and reads back as the number 0x3412.
    unsigned short element;
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&element);
    bytes[0] = static_cast<unsigned char>(value >> 8);
    bytes[1] = static_cast<unsigned char>(value & 0xFF);
    return element;
}

// The inverse of FileOrder: the first memory byte is taken as the high byte, so bytes 12 34 give
// 0x1234.
unsigned FromFileOrder(unsigned short element)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&element);
    return (unsigned(bytes[0]) << 8) | bytes[1];
}

// Dir 0 is export and 1 is import. Float passes through in both directions. A 16-bit export scales
// up, clamps and stores in file order, and a 16-bit import reads file order and scales down. An
// 8-bit export widens by 257. The remaining case, 16-bit file to 8-bit host, keeps the top byte,
// so every value from 0xFF00 to 0xFFFF gives 255.
template <typename Dst, typename Src, int Dir>
Dst Element(Src v)
{
    if constexpr (std::is_same_v<Dst, float>) {
        return v;
    } else if constexpr (std::is_same_v<Src, unsigned short> && std::is_same_v<Dst, unsigned short> && Dir == 0) {
        return FileOrder(static_cast<unsigned>(Clamp(float(v) * kHostToFile16, 0.0f, 65535.0f)));
    } else if constexpr (std::is_same_v<Src, unsigned short> && std::is_same_v<Dst, unsigned short>) {
        return static_cast<unsigned short>(Clamp(float(FromFileOrder(v)) * kFileToHost16, 0.0f, 32768.0f));
    } else if constexpr (std::is_same_v<Src, unsigned char>) {
        // Multiplying by 257 repeats the byte in both halves, so 0xAB becomes 0xABAB, 255 becomes
        // 65535 and 0 stays 0.
        return static_cast<Dst>(unsigned(v) * 257u);   // the two bytes are equal, so no order applies
    } else {
        return reinterpret_cast<const unsigned char*>(&v)[0];   // the file's most significant byte
    }
}

#if defined(__SSE2__)
// Eight 16-bit samples at a time, with the plain loop's arithmetic: the product in single precision,
// clamped, truncated. SSE2 packs 32-bit lanes to 16 bits only with signed saturation, so the lanes are
// moved down by 32768 before packing and back after; every value lies in 0..65535, so nothing saturates.
template <int Dir>
uint32_t ConvertVector16(const unsigned short* src, unsigned short* dst, uint32_t count)
{
    const __m128 scale = _mm_set1_ps(Dir == 0 ? kHostToFile16 : kFileToHost16);
    const __m128 low = _mm_setzero_ps();
    const __m128 high = _mm_set1_ps(Dir == 0 ? 65535.0f : 32768.0f);
    const __m128i bias32 = _mm_set1_epi32(32768);
    const __m128i bias16 = _mm_set1_epi16(short(0x8000));
    const __m128i zero = _mm_setzero_si128();
    const auto swapBytes = [](__m128i v) { return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8)); };
    // Four 32-bit lanes are converted to float, multiplied, clamped to low..high and truncated
    // toward zero, as the scalar static_cast does. The result is then moved down by 32768 so the
    // signed pack can hold it.
    const auto scaled = [&](__m128i lanes) {
        __m128 v = _mm_mul_ps(_mm_cvtepi32_ps(lanes), scale);
        v = _mm_min_ps(_mm_max_ps(v, low), high);
        return _mm_sub_epi32(_mm_cvttps_epi32(v), bias32);
    };
    uint32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Imported samples arrive in file order, so their bytes are swapped into numbers before
        // any arithmetic.
        if (Dir == 1) v = swapBytes(v);
        // Unpacking against zero widens each 16-bit sample to an unsigned 32-bit lane: the low
        // four samples here, the high four on the next line.
        const __m128i lo = scaled(_mm_unpacklo_epi16(v, zero));
        const __m128i hi = scaled(_mm_unpackhi_epi16(v, zero));
        // XOR with 0x8000 adds the 32768 back within 16 bits. For example, 65535 minus 32768 is
        // 32767, which packs to 0x7FFF, and XOR turns it into 0xFFFF.
        __m128i out = _mm_xor_si128(_mm_packs_epi32(lo, hi), bias16);
        // Exported samples are swapped into file order only after the arithmetic, matching what
        // FileOrder does per sample.
        if (Dir == 0) out = swapBytes(out);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    // Returns how many samples were done, always a multiple of eight; for a count of 21 it returns
    // 16 and the plain loop finishes the last five.
    return i;
}
#endif

template <typename Dst>
Dst Average(float sum, float reciprocal)
{
    const float mean = sum * reciprocal;
    if constexpr (std::is_same_v<Dst, float>) {
        return Clamp(mean, 0.0f, 1.0f);
    } else {
        const float rounded = mean < 0.0f ? mean - 0.5f : mean + 0.5f;
        constexpr float high = std::is_same_v<Dst, unsigned char> ? 255.0f : 65535.0f;
        return static_cast<Dst>(Clamp(rounded, 0.0f, high));
    }
}

// The header is zeroed first, so a type outside the 16-bit and 32-bit types keeps an empty magic
// and a maximum of 0, with only the size set. Copying three bytes includes the terminator. A
// maxValue of -1 is a negative PFM scale, which in that format marks little-endian floats.
void FillHeader(SImageHeader& header, int32_t type, uint32_t width, uint32_t height)
{
    header = SImageHeader {};
    if (type == kImageRgb16 || type == kImageGrey16) {
        std::memcpy(header.magic, "P6", 3);
        header.maxValue = 65535;
    } else if (type == kImageRgb32 || type == kImageGrey32) {
        std::memcpy(header.magic, "PF", 3);
        header.maxValue = -1;
    }
    header.width = width;
    header.height = height;
}

}   // namespace

void ConvertSamples16(const unsigned short* src, unsigned short* dst, uint32_t count, int direction, bool vector)
{
    uint32_t i = 0;
#if defined(__SSE2__)
    // The vector loop runs first and returns where it stopped, and the plain loops below continue
    // from that index. With vector false, i stays 0 and only the plain loop runs.
    if (vector) i = direction == 0 ? ConvertVector16<0>(src, dst, count) : ConvertVector16<1>(src, dst, count);
#else
    (void)vector;
#endif
    if (direction == 0) {
        for (; i < count; ++i) dst[i] = Element<unsigned short, unsigned short, 0>(src[i]);
    } else {
        for (; i < count; ++i) dst[i] = Element<unsigned short, unsigned short, 1>(src[i]);
    }
}

// kImageUnsupported throws. A type in neither range gives 0, which Init turns into a false result.
uint32_t ChannelCountOf(int32_t type)
{
    if (type == kImageUnsupported) throw EError(kResultInternalError);
    if (IsRgb(type)) return 3;
    if (IsGrey(type)) return 1;
    return 0;
}

// Reset sets every one of these fields to zero, so any call made between Reset and a successful
// Init fails this test.
bool IConvertBuffer::IsInitialised() const
{
    return m_srcChannels != 0 && m_dstChannels != 0 && m_pixelsPerPiece != 0 && m_srcPixelBytes != 0 &&
           m_dstPixelBytes != 0 && m_srcBufferSize != 0 && m_dstBufferSize != 0 && m_srcElements != 0 &&
           m_dstElements != 0 && m_reciprocal > 0.0f;
}

// The channel and piece getters pass their field through this check, so before Init they throw
// instead of returning 0.
uint32_t IConvertBuffer::Checked(uint32_t value) const
{
    if (!IsInitialised()) throw EError(kResultInternalError);
    return value;
}

template <typename Dst, typename Src, int Dir>
CConvertBuffer<Dst, Src, Dir>::CConvertBuffer(int32_t dstType, int32_t srcType) : m_srcType(srcType), m_dstType(dstType)
{
    Reset();
}

template <typename Dst, typename Src, int Dir>
CConvertBuffer<Dst, Src, Dir>::~CConvertBuffer()
{
    Reset();
}

// Called from the constructor, the destructor and the start of Init, so a failed Init always
// leaves the converter uninitialised and both buffers zeroed.
template <typename Dst, typename Src, int Dir>
void CConvertBuffer<Dst, Src, Dir>::Reset()
{
    m_srcChannels = m_dstChannels = m_pixelsPerPiece = 0;
    m_srcPixelBytes = m_dstPixelBytes = m_srcBufferSize = m_dstBufferSize = 0;
    m_srcElements = m_dstElements = 0;
    m_reciprocal = 0.0f;
    std::memset(m_src, 0, sizeof m_src);
    std::memset(m_dst, 0, sizeof m_dst);
}

template <typename Dst, typename Src, int Dir>
bool CConvertBuffer<Dst, Src, Dir>::Init()
{
    Reset();
    const uint32_t srcChannels = ChannelCountOf(m_srcType);
    const uint32_t dstChannels = ChannelCountOf(m_dstType);
    if (srcChannels == 0 || dstChannels == 0) return false;
    // The buffers hold 3000 elements. Dividing by the larger channel count makes a piece fit both
    // buffers, and the cap of 1000 applies when both sides are grey: 3000/3 gives 1000 for RGB,
    // and 3000/1 is capped to 1000.
    const uint32_t pixels = std::min<uint32_t>(1000, kElements / std::max(srcChannels, dstChannels));
    if (pixels == 0) return false;
    m_srcChannels = srcChannels;
    m_dstChannels = dstChannels;
    // Gives 1/3 for an RGB source; Average multiplies by it when RGB is folded into grey.
    m_reciprocal = 1.0f / float(srcChannels);
    m_pixelsPerPiece = pixels;
    m_srcPixelBytes = srcChannels * sizeof(Src);
    m_dstPixelBytes = dstChannels * sizeof(Dst);
    m_srcBufferSize = pixels * m_srcPixelBytes;
    m_dstBufferSize = pixels * m_dstPixelBytes;
    // For RGB, 1000 × 3 = 3000, exactly filling the buffer; these element counts bound the index
    // check in Convert.
    m_srcElements = static_cast<int32_t>(pixels * srcChannels);
    m_dstElements = static_cast<int32_t>(pixels * dstChannels);
    return true;
}

template <typename Dst, typename Src, int Dir>
uint32_t CConvertBuffer<Dst, Src, Dir>::GetPixelsPerPiece() const
{
    return Checked(m_pixelsPerPiece);
}

template <typename Dst, typename Src, int Dir>
uint32_t CConvertBuffer<Dst, Src, Dir>::GetSrcChannels() const
{
    return Checked(m_srcChannels);
}

template <typename Dst, typename Src, int Dir>
uint32_t CConvertBuffer<Dst, Src, Dir>::GetDstChannels() const
{
    return Checked(m_dstChannels);
}

template <typename Dst, typename Src, int Dir>
bool CConvertBuffer<Dst, Src, Dir>::SetSrcData(const void* data, uint32_t bytesAvailable, uint32_t pixels)
{
    // Bad arguments throw, but a byte count that does not fit returns false. For example, 1000 RGB
    // 16-bit pixels need 6000 bytes, so 5999 bytes available returns false.
    if (!data || bytesAvailable == 0 || pixels == 0 || pixels > m_pixelsPerPiece || !IsInitialised()) {
        throw EError(kResultInternalError);
    }
    // The product is taken in 64 bits, so it cannot wrap before the comparisons.
    const uint64_t bytes = uint64_t(pixels) * m_srcPixelBytes;
    if (bytes > m_srcBufferSize || bytes > bytesAvailable) return false;
    std::memcpy(m_src, data, static_cast<size_t>(bytes));
    return true;
}

template <typename Dst, typename Src, int Dir>
bool CConvertBuffer<Dst, Src, Dir>::Convert(uint32_t pixels)
{
    if (pixels == 0 || pixels > m_pixelsPerPiece || !IsInitialised()) throw EError(kResultInternalError);
    const uint32_t sc = m_srcChannels;
    const uint32_t dc = m_dstChannels;
    // Every index of the piece is checked once here, so the loops below run without a check per sample.
    if (uint64_t(pixels) * sc > uint32_t(m_srcElements) || uint64_t(pixels) * dc > uint32_t(m_dstElements)) {
        throw EError(kResultInternalError);
    }
    const Src* src = m_src;
    Dst* dst = m_dst;
    // Three shapes are handled. RGB to RGB converts sample by sample. RGB to grey averages each
    // pixel's converted channels. A grey source copies one converted value into every destination
    // channel. Any other pairing returns false.
    if (IsRgb(m_srcType) && IsRgb(m_dstType)) {
        if (sc != dc) throw EError(kResultInternalError);
        const uint32_t samples = pixels * sc;
        if constexpr (std::is_same_v<Src, unsigned short> && std::is_same_v<Dst, unsigned short>) {
            // Both sides are 16-bit, so the samples go through ConvertSamples16, whose vector path
            // is on by default.
            ConvertSamples16(src, dst, samples, Dir);
        } else {
            for (uint32_t i = 0; i < samples; ++i) dst[i] = Element<Dst, Src, Dir>(src[i]);
        }
    } else if (IsRgb(m_srcType) && IsGrey(m_dstType)) {
        for (uint32_t i = 0; i < pixels; ++i) {
            float sum = 0.0f;
            // Channels are converted to the destination scale before summing. For an 8-bit export,
            // RGB 10, 20, 30 becomes 2570, 5140, 7710, which averages to 5140.
            for (uint32_t c = 0; c < sc; ++c) sum += float(Element<Dst, Src, Dir>(src[i * sc + c]));
            dst[i * dc] = Average<Dst>(sum, m_reciprocal);
        }
    } else if (IsGrey(m_srcType)) {
        for (uint32_t i = 0; i < pixels; ++i) {
            const Dst value = Element<Dst, Src, Dir>(src[i * sc]);
            for (uint32_t c = 0; c < dc; ++c) dst[i * dc + c] = value;
        }
    } else {
        return false;
    }
    return true;
}

template <typename Dst, typename Src, int Dir>
bool CConvertBuffer<Dst, Src, Dir>::GetDstData(const void** data, uint32_t* bytes, uint32_t pixels) const
{
    if (!data || !bytes || pixels == 0 || pixels > m_pixelsPerPiece || !IsInitialised()) {
        throw EError(kResultInternalError);
    }
    // The pointer handed out is the object's own buffer, so its contents change with the next
    // Convert and are zeroed by Reset.
    const uint64_t size = uint64_t(pixels) * m_dstPixelBytes;
    if (size > m_dstBufferSize) return false;
    *data = m_dst;
    *bytes = static_cast<uint32_t>(size);
    return true;
}

template <typename Dst, typename Src, int Dir>
void CConvertBuffer<Dst, Src, Dir>::GetSrcHeader(SImageHeader& header, uint32_t width, uint32_t height) const
{
    FillHeader(header, m_srcType, width, height);
}

template <typename Dst, typename Src, int Dir>
void CConvertBuffer<Dst, Src, Dir>::GetDstHeader(SImageHeader& header, uint32_t width, uint32_t height) const
{
    FillHeader(header, m_dstType, width, height);
}

// These explicit instantiations match the extern declarations in the header, so other files use
// the six converters without compiling the template bodies.
template class CConvertBuffer<unsigned short, unsigned short, 0>;
template class CConvertBuffer<unsigned short, unsigned short, 1>;
template class CConvertBuffer<unsigned short, unsigned char, 0>;
template class CConvertBuffer<unsigned char, unsigned short, 1>;
template class CConvertBuffer<float, float, 0>;
template class CConvertBuffer<float, float, 1>;

// Any direction other than 0 or 1 gives null. Depth class 3 exchanges floats and the other classes
// exchange 16-bit samples. Exporting reads the host type and writes the exchange type, and
// importing does the reverse. Classes 1, 2 and 3 choose the 8-bit, 16-bit and float pair, and any
// other class gives null. The nothrow new returns null when memory runs out.
IConvertBuffer* MakeConverter(EImageType hostType, int direction)
{
    const bool exporting = direction == 0;
    if (direction != 0 && direction != 1) return nullptr;
    const int32_t exchange = DepthClassOf(hostType) == 3 ? kImageRgb32 : kImageRgb16;
    const int32_t src = exporting ? hostType : exchange;
    const int32_t dst = exporting ? exchange : hostType;
    switch (DepthClassOf(hostType)) {
    case 1:
        return exporting ? static_cast<IConvertBuffer*>(new (std::nothrow) CExport8(dst, src))
                         : new (std::nothrow) CImport8(dst, src);
    case 2:
        return exporting ? static_cast<IConvertBuffer*>(new (std::nothrow) CExport16(dst, src))
                         : new (std::nothrow) CImport16(dst, src);
    case 3:
        return exporting ? static_cast<IConvertBuffer*>(new (std::nothrow) CExportFloat(dst, src))
                         : new (std::nothrow) CImportFloat(dst, src);
    default: return nullptr;
    }
}
