/*
 * Converts an exposure's interleaved RGB48 buffer into its storage form and back, in place, as
 * selected by a mode bit set. Encoding runs the half-value delta (bit 2) and the byte-plane split
 * (bit 1), fused into one pass when both are set, then the planar 8 x 8 cosine transform (bits 4
 * and 8). Decoding undoes the same steps in reverse order. CodecRun does the argument checks
 * shared by both directions and owns the single 6-bytes-a-pixel work block that every step uses as
 * scratch, freeing it on each return. The transform tables are built once on first use and are
 * only read after that.
 */
#include "exposure_codec.h"

#include "mp_alloc.h"
#include "mp_state.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// 1/sqrt(2) in single precision: the normalising factor of frequency 0, used in both transform
// directions.
constexpr float InvSqrt2 = 0.70710677f;

// Natural index (row * 8 + column) of each zig-zag position of an 8 x 8 block.
constexpr int ZigZag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                            12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                            35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                            58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The cosine tables, indexed [frequency][position] so the inner sums run over contiguous rows:
// IntCos[u][x] = I((2x + 1) u), ForwardCol[v][y] = F((2y + 1) v) with the v = 0 factor kept apart,
// InverseCol[v][y] = G((2y + 1) v) with G(0) including its factor.
struct CosineTables
{
    // Row-pass factors scaled by 2048 and truncated, so both row passes run in 32-bit integers;
    // the inverse row pass reads them in this [frequency][position] order.
    std::int32_t IntCos[8][8];
    // Read by the forward row pass, where each pixel position feeds all eight frequencies in one
    // contiguous row.
    std::int32_t IntCosT[8][8];   // IntCos transposed: [position][frequency]
    // Forward column-pass factors: 524288 = 2048 x 256, so they remove the 2048 scale of the
    // integer row pass and divide by a further 256.
    float ForwardCol[8][8];
    // Inverse column-pass factors, c(n) / 128, with the frequency-0 entries already multiplied by
    // 1/sqrt(2) so the inverse loop needs no special case.
    float InverseCol[8][8];

    CosineTables()
    {
        // The largest index used is (2 x 7 + 1) x 7 = 105, hence 106 entries; each cosine is
        // computed in double and stored as float, so every table derives from the same
        // single-precision values.
        float c[106];
        for (int n = 0; n < 106; ++n) c[n] = float(std::cos(double(n) * M_PI / 16.0));
        for (int f = 0; f < 8; ++f)
            for (int p = 0; p < 8; ++p) {
                const int n = (2 * p + 1) * f;
                // For f = 1, p = 0: n = 1 and 2048 x c(1) is about 2008.65, which is stored as
                // 2008.
                IntCos[f][p] = std::int32_t(2048.0f * c[n]);   // truncation toward zero
                IntCosT[p][f] = IntCos[f][p];
                ForwardCol[f][p] = c[n] / 524288.0f;
                InverseCol[f][p] = n == 0 ? (c[0] / 128.0f) * InvSqrt2 : c[n] / 128.0f;
            }
    }
};

const CosineTables& Tables()
{
    // A function-local static is initialised once, on the first call; the language guarantees that
    // this initialisation happens exactly once even when encodes run in parallel.
    static const CosineTables tables;
    return tables;
}

// The product is formed in size_t, so large images or row offsets do not overflow int arithmetic.
std::size_t Samples(int width, int height) { return std::size_t(width) * std::size_t(height); }

// ---- Half-value delta -------------------------------------------------------------------------------------

void DeltaEncode(unsigned short* img, int width, int height)
{
    // Each row is independent, and the first pixel's three samples stay as they are. Example:
    // samples 5 then 8 are stored as 5 and (4 - 2 + 32768) = 32770.
    for (int y = 0; y < height; ++y) {
        unsigned short* row = img + Samples(width, y) * 3;
        // Right to left, so each left neighbour is still the value before the step.
        for (int x = width - 1; x >= 1; --x)
            for (int c = 0; c < 3; ++c) {
                // Both samples lose their lowest bit before the difference is taken, so the step
                // lies in -32767..32767 and the + 32768 offset maps it into 1..65535.
                const int v = row[x * 3 + c] >> 1, left = row[(x - 1) * 3 + c] >> 1;
                row[x * 3 + c] = static_cast<unsigned short>((v - left + 32768) & 0xFFFF);
            }
    }
}

void DeltaDecode(unsigned short* img, int width, int height)
{
    // Runs left to right, the reverse of the encoder, because each sample is rebuilt from its
    // already decoded left neighbour.
    for (int y = 0; y < height; ++y) {
        unsigned short* row = img + Samples(width, y) * 3;
        for (int x = 1; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                const int left = row[(x - 1) * 3 + c], s = row[x * 3 + c];
                // Continuing the example, 5 and 32770 give 5 + 2 x 2 = 9: the step is doubled, so
                // the rebuilt sample carries the first sample's low bit. The mask wraps a negative
                // or oversized sum modulo 65536.
                row[x * 3 + c] = static_cast<unsigned short>((left + 2 * (s - 32768)) & 0xFFFF);
            }
    }
}

// ---- Byte planes ------------------------------------------------------------------------------------------

struct BytePlanes
{
    // Six planes of pixels bytes each, laid end to end in one buffer of 6 x pixels bytes: the low
    // bytes of R, G and B, then the high bytes of R, G and B.
    unsigned char* p[6];
    BytePlanes(unsigned char* base, std::size_t pixels)
    {
        for (int k = 0; k < 6; ++k) p[k] = base + std::size_t(k) * pixels;
    }
    // Splits one pixel's three values into their bytes; only the low 16 bits of each argument are
    // kept.
    void Put(std::size_t i, unsigned a, unsigned b, unsigned c) const
    {
        p[0][i] = static_cast<unsigned char>(a);
        p[1][i] = static_cast<unsigned char>(b);
        p[2][i] = static_cast<unsigned char>(c);
        p[3][i] = static_cast<unsigned char>(a >> 8);
        p[4][i] = static_cast<unsigned char>(b >> 8);
        p[5][i] = static_cast<unsigned char>(c >> 8);
    }
    // Rebuilds channel c (0..2) from its low byte in plane c and its high byte in plane 3 + c.
    unsigned Get(std::size_t i, int c) const { return unsigned(p[c][i]) | (unsigned(p[3 + c][i]) << 8); }
};

void BytePlanesEncode(unsigned short* img, unsigned char* work, std::size_t pixels)
{
    // The planes are built in the work block and copied back whole, because writing them into img
    // directly would overwrite samples not yet read.
    const BytePlanes planes(work, pixels);
    for (std::size_t i = 0; i < pixels; ++i) planes.Put(i, img[i * 3], img[i * 3 + 1], img[i * 3 + 2]);
    std::memcpy(img, work, pixels * 6);
}

void BytePlanesDecode(unsigned short* img, unsigned char* work, std::size_t pixels)
{
    // The stored planes are copied out first for the same reason: rebuilding interleaved samples
    // in place would overwrite plane bytes that are still needed.
    std::memcpy(work, img, pixels * 6);
    const BytePlanes planes(work, pixels);
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c) img[i * 3 + c] = static_cast<unsigned short>(planes.Get(i, c));
}

// Modes 2 and 1 together in one pass over the image: the same bytes as the two steps one after the other.
void DeltaBytePlanesEncode(unsigned short* img, unsigned char* work, int width, int height)
{
    // The deltas are read from the untouched img while the output goes to the work block, so the
    // left neighbour is always the original value and no right-to-left order is needed.
    const std::size_t pixels = Samples(width, height);
    const BytePlanes planes(work, pixels);
    for (int y = 0; y < height; ++y) {
        const unsigned short* row = img + Samples(width, y) * 3;
        const std::size_t i0 = Samples(width, y);
        // The first pixel of each row is stored unchanged, as in DeltaEncode.
        planes.Put(i0, row[0], row[1], row[2]);
        for (int x = 1; x < width; ++x) {
            const unsigned short* v = row + x * 3;
            // v[-3], v[-2] and v[-1] are the same three channels of the pixel to the left.
            planes.Put(i0 + x, ((v[0] >> 1) - (v[-3] >> 1) + 32768) & 0xFFFF, ((v[1] >> 1) - (v[-2] >> 1) + 32768) & 0xFFFF,
                       ((v[2] >> 1) - (v[-1] >> 1) + 32768) & 0xFFFF);
        }
    }
    std::memcpy(img, work, pixels * 6);
}

void DeltaBytePlanesDecode(unsigned short* img, unsigned char* work, int width, int height)
{
    const std::size_t pixels = Samples(width, height);
    // With the planes held in the work block, img can be filled left to right as they are read.
    std::memcpy(work, img, pixels * 6);
    const BytePlanes planes(work, pixels);
    for (int y = 0; y < height; ++y) {
        unsigned short* row = img + Samples(width, y) * 3;
        const std::size_t i0 = Samples(width, y);
        // a, b and c carry the last decoded value of each channel along the row, starting from the
        // row's stored first pixel.
        unsigned a = planes.Get(i0, 0), b = planes.Get(i0, 1), c = planes.Get(i0, 2);
        row[0] = static_cast<unsigned short>(a);
        row[1] = static_cast<unsigned short>(b);
        row[2] = static_cast<unsigned short>(c);
        for (int x = 1; x < width; ++x) {
            // Get returns unsigned, so s - 32768 wraps modulo 2^32 when s is below 32768. Because
            // 65536 divides 2^32, the mask still gives the same result as the signed sum in
            // DeltaDecode.
            a = (a + 2 * (planes.Get(i0 + x, 0) - 32768)) & 0xFFFF;
            b = (b + 2 * (planes.Get(i0 + x, 1) - 32768)) & 0xFFFF;
            c = (c + 2 * (planes.Get(i0 + x, 2) - 32768)) & 0xFFFF;
            row[x * 3] = static_cast<unsigned short>(a);
            row[x * 3 + 1] = static_cast<unsigned short>(b);
            row[x * 3 + 2] = static_cast<unsigned short>(c);
        }
    }
}

// ---- Planar layout and coefficient order ------------------------------------------------------------------

void Deinterleave(const unsigned short* from, unsigned short* to, std::size_t pixels)
{
    // Plane c of the output starts at c x pixels; from and to must be different buffers.
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c) to[c * pixels + i] = from[i * 3 + c];
}

void Interleave(const unsigned short* from, unsigned short* to, std::size_t pixels)
{
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c) to[i * 3 + c] = from[c * pixels + i];
}

// Calls visit(stored index, plane index) for every value of a plane in stored (frequency) order.
template <typename Visit> void ForEachFrequencyOrder(int width, int height, Visit visit)
{
    // w8 and h8 are rounded down to whole blocks, and bw x bh is the number of complete blocks.
    const int w8 = width & ~7, h8 = height & ~7;
    const int bw = w8 / 8, bh = h8 / 8;
    std::size_t k = 0;
    // k counts every plane position exactly once: 64 x bw x bh block values, h8 x (width - w8)
    // right-strip values and (height - h8) x width bottom-strip values. For 20 x 10 that is 128 +
    // 32 + 40 = 200.
    for (int z = 0; z < 64; ++z) {
        const int r = ZigZag[z] >> 3, c = ZigZag[z] & 7;
        // Within one group, blocks follow block row by block row, left to right, so the same
        // frequency of neighbouring blocks lies side by side.
        for (int by = 0; by < bh; ++by)
            for (int bx = 0; bx < bw; ++bx) visit(k++, Samples(width, by * 8 + r) + std::size_t(bx * 8 + c));
    }
    for (int y = 0; y < h8; ++y)
        for (int x = w8; x < width; ++x) visit(k++, Samples(width, y) + std::size_t(x));
    for (int y = h8; y < height; ++y)
        for (int x = 0; x < width; ++x) visit(k++, Samples(width, y) + std::size_t(x));
}

void ToFrequencyOrder(const unsigned short* plane, unsigned short* stored, int width, int height)
{
    // Both directions walk the same order, so FromFrequencyOrder exactly undoes ToFrequencyOrder
    // for the same size.
    ForEachFrequencyOrder(width, height, [&](std::size_t k, std::size_t i) { stored[k] = plane[i]; });
}

void FromFrequencyOrder(const unsigned short* stored, unsigned short* plane, int width, int height)
{
    ForEachFrequencyOrder(width, height, [&](std::size_t k, std::size_t i) { plane[i] = stored[k]; });
}

void TransformEncode(unsigned short* img, unsigned short* work, int width, int height, bool frequencyOrder)
{
    const std::size_t n = Samples(width, height);
    // Deinterleave needs separate buffers, so the planar copy goes into work first.
    Deinterleave(img, work, n);
    std::memcpy(img, work, n * 6);   // the strips keep their values
    // Each plane is transformed from work into the same plane of img. Only complete blocks are
    // written, so the planar copy just made supplies the strips.
    for (int p = 0; p < 3; ++p) MP_ForwardDCTPlane(work + p * n, img + p * n, width, height);
    // Mode 4 stops here, with img holding the planar coefficients in block layout.
    if (!frequencyOrder) return;
    // The regrouping also needs a separate destination, so it goes through work and is then copied
    // back.
    for (int p = 0; p < 3; ++p) ToFrequencyOrder(img + p * n, work + p * n, width, height);
    std::memcpy(img, work, n * 6);
}

void TransformDecode(unsigned short* img, unsigned short* work, int width, int height, bool frequencyOrder)
{
    const std::size_t n = Samples(width, height);
    // Without frequency order the stored data is already in planar block layout, so it is only
    // copied into work to serve as the inverse's source.
    if (frequencyOrder)
        for (int p = 0; p < 3; ++p) FromFrequencyOrder(img + p * n, work + p * n, width, height);
    else
        std::memcpy(work, img, n * 6);
    // work: planar coefficients and strips. The inverse writes the blocks into img; the strips come over.
    if (frequencyOrder) std::memcpy(img, work, n * 6);
    // The inverse reads the planar coefficients from work and writes pixel values only into the
    // complete blocks of img.
    for (int p = 0; p < 3; ++p) MP_InverseDCTPlane(work + p * n, img + p * n, width, height);
    // Interleave cannot work in place, so the planar pixels go back into work and are then
    // interleaved into img.
    std::memcpy(work, img, n * 6);
    Interleave(work, img, n);
}

// What both directions open with: the checks, then the work block where a byte-plane or transform step is on
// (6 bytes a pixel), freed on the way out. Where ready is false the call answers result.
struct CodecRun {
    // False when the call must return result without running any step: a null image, a
    // non-positive size (result stays MP_SUCCESS) or a refused work block.
    bool ready = false;
    int result = MP_SUCCESS;
    std::size_t pixels = 0;
    void* work = nullptr;
    CodecRun(const unsigned short* rgb48, int width, int height, int mode)
    {
        if (!rgb48) {
            result = MP_ZEROPOINTER;
            return;
        }
        if (width <= 0 || height <= 0) return;
        pixels = Samples(width, height);
        // Bit 1 needs the byte-plane scratch and bits 4 and 8 need the transform scratch; bit 2
        // alone works in place and allocates nothing. pixels x 6 bytes is one full copy of the
        // RGB48 image.
        if (mode & (1 | 4 | 8)) {
            work = MP_Malloc(pixels * 6);
            if (!work) {
                result = MP_OUTOFMEMORY;
                return;
            }
        }
        ready = true;
    }
    // Copying is deleted so the block has exactly one owner and is freed once.
    CodecRun(const CodecRun&) = delete;
    CodecRun& operator=(const CodecRun&) = delete;
    // Runs on every return path of the encode and decode functions, including the early ones.
    ~CodecRun() { MP_Free(work); }
};

// block(bx, by) for the top-left corner of every whole 8 x 8 block, a row of blocks at a time; the columns and
// rows past the last whole block are left alone.
template <class Block>
inline void ForEachBlock(int width, int height, Block&& block)
{
    const int w8 = width & ~7, h8 = height & ~7;
    for (int by = 0; by < h8; by += 8)
        for (int bx = 0; bx < w8; bx += 8) block(bx, by);
}

// Keeps S within -32767..32767 so that floor(S + 32767.5) lies in 0..65534 and fits the unsigned
// short: -32767 gives 0 and 32767 gives 65534.
float ClampCoefficient(float s) { return s < -32767.0f ? -32767.0f : (s > 32767.0f ? 32767.0f : s); }

}  // namespace

// The inner loops run over the eight frequencies or positions of a row as lanes (fixed trip count 8, so the
// compiler vectorises them); every float sum still adds its terms in the order y (or v) = 0..7, so the
// rounding points stay those of the plain sums.
void MP_ForwardDCTPlane(const unsigned short* src, unsigned short* dst, int width, int height)
{
    // A plane smaller than one block has no complete block, so dst is left entirely untouched.
    if (!src || !dst || width < 8 || height < 8) return;
    const CosineTables& t = Tables();
    ForEachBlock(width, height, [&](int bx, int by) {
        float rows[8][8];   // [y][u]
        for (int y = 0; y < 8; ++y) {
            const unsigned short* p = src + Samples(width, by + y) + std::size_t(bx);
            // The integer sums cannot overflow: |IntCos| is at most 2048, so eight terms reach at
            // most 8 x 2048 x 65535 = 1,073,725,440, which is below 2^31.
            std::int32_t sum[8] = {};
            for (int x = 0; x < 8; ++x) {
                const std::int32_t px = p[x];
                for (int u = 0; u < 8; ++u) sum[u] += t.IntCosT[x][u] * px;
            }
            for (int u = 0; u < 8; ++u) rows[y][u] = float(sum[u]);
        }
        for (int v = 0; v < 8; ++v) {
            float acc[8] = {};
            for (int y = 0; y < 8; ++y) {
                const float f = t.ForwardCol[v][y];
                for (int u = 0; u < 8; ++u) acc[u] += rows[y][u] * f;
            }
            // Frequency row v = 0 is scaled by 1/sqrt(2) here, and column u = 0 is scaled on every
            // row just below, so the DC coefficient gets both factors, about 0.5 in all.
            if (v == 0)
                for (int u = 0; u < 8; ++u) acc[u] *= InvSqrt2;
            acc[0] *= InvSqrt2;
            unsigned short* out = dst + Samples(width, by + v) + std::size_t(bx);
            // Adding 32767.5 and flooring rounds half up and shifts zero to 32767, the offset that
            // the inverse subtracts.
            for (int u = 0; u < 8; ++u) out[u] = static_cast<unsigned short>(std::floor(ClampCoefficient(acc[u]) + 32767.5f));
        }
    });
}

void MP_InverseDCTPlane(const unsigned short* src, unsigned short* dst, int width, int height)
{
    if (!src || !dst || width < 8 || height < 8) return;
    const CosineTables& t = Tables();
    ForEachBlock(width, height, [&](int bx, int by) {
        float rows[8][8];   // [v][x]
        for (int v = 0; v < 8; ++v) {
            const unsigned short* q = src + Samples(width, by + v) + std::size_t(bx);
            // Frequency 0 has IntCos = 2048 at every position, so its term is the same for all
            // eight x and is added as a single value including its 1/sqrt(2).
            const float dc = float((std::int32_t(q[0]) - 32767) * 2048) * InvSqrt2;
            std::int32_t sum[8] = {};
            // u starts at 1 because frequency 0 is already in dc. Each term is at most 32768 x
            // 2048 in size, so the seven terms stay within 32 bits.
            for (int u = 1; u < 8; ++u) {
                const std::int32_t d = std::int32_t(q[u]) - 32767;
                for (int x = 0; x < 8; ++x) sum[x] += d * t.IntCos[u][x];
            }
            for (int x = 0; x < 8; ++x) rows[v][x] = float(sum[x]) + dc;
        }
        for (int y = 0; y < 8; ++y) {
            float acc[8] = {};
            for (int v = 0; v < 8; ++v) {
                // G(0) in the table already carries the 1/sqrt(2) of the frequency-0 row.
                const float g = t.InverseCol[v][y];
                for (int x = 0; x < 8; ++x) acc[x] += rows[v][x] * g;
            }
            unsigned short* out = dst + Samples(width, by + y) + std::size_t(bx);
            for (int x = 0; x < 8; ++x) {
                // The value is clamped before the cast so out-of-range sums saturate instead of
                // wrapping; the cast then truncates toward zero.
                const float p = acc[x] < 0.0f ? 0.0f : (acc[x] > 65535.0f ? 65535.0f : acc[x]);
                out[x] = static_cast<unsigned short>(p);   // truncation
            }
        }
    });
}

int MP_EncodeExposureBuffer(unsigned short* rgb48, int width, int height, int mode)
{
    // Checks the arguments and takes the work block before any step, so a refusal returns with
    // rgb48 unchanged.
    const CodecRun run(rgb48, width, height, mode);
    if (!run.ready) return run.result;
    const std::size_t pixels = run.pixels;
    void* work = run.work;
    // With both bits 1 and 2 set, the fused pass replaces the two separate ones; otherwise the
    // delta runs before the byte-plane split.
    if ((mode & 3) == 3) {
        DeltaBytePlanesEncode(rgb48, static_cast<unsigned char*>(work), width, height);
    } else {
        if (mode & 2) DeltaEncode(rgb48, width, height);
        if (mode & 1) BytePlanesEncode(rgb48, static_cast<unsigned char*>(work), pixels);
    }
    // The transform runs last, on whatever the earlier steps produced; bit 8 adds the frequency
    // regrouping to bit 4.
    if (mode & (4 | 8)) TransformEncode(rgb48, static_cast<unsigned short*>(work), width, height, (mode & 8) != 0);
    return MP_SUCCESS;
}

int MP_DecodeExposureBuffer(unsigned short* rgb48, int width, int height, int mode)
{
    const CodecRun run(rgb48, width, height, mode);
    if (!run.ready) return run.result;
    const std::size_t pixels = run.pixels;
    void* work = run.work;
    // The transform is undone first, mirroring the encoder's order, then the byte planes, then the
    // delta.
    if (mode & (4 | 8)) TransformDecode(rgb48, static_cast<unsigned short*>(work), width, height, (mode & 8) != 0);
    if ((mode & 3) == 3) {
        DeltaBytePlanesDecode(rgb48, static_cast<unsigned char*>(work), width, height);
    } else {
        if (mode & 1) BytePlanesDecode(rgb48, static_cast<unsigned char*>(work), pixels);
        if (mode & 2) DeltaDecode(rgb48, width, height);
    }
    return MP_SUCCESS;
}
