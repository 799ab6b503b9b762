#include "benchmark_phases.h"

#include "mp_params.h"
#include "vector_level.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>

namespace {

// One work row from n green bytes: each byte as the high byte of all three channels. The plain form.
void SpreadGreyRowPlain(const unsigned char* green, unsigned short* out, int n)
{
    for (int x = 0; x < n; ++x) out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = static_cast<unsigned short>(green[x] << 8);
}

// The byte picks of the wide form: 16 green bytes give 48 samples (96 bytes) in three 32-byte stores; sample
// e takes byte e / 3 as its high byte and zero as its low byte (-1 picks zero).
struct SSpreadPicks
{
    alignas(32) std::array<std::array<signed char, 32>, 3> store;
    SSpreadPicks()
    {
        for (int b = 0; b < 96; ++b) store[std::size_t(b / 32)][std::size_t(b % 32)] = b % 2 ? static_cast<signed char>(b / 2 / 3) : -1;
    }
};

// The same row 16 pixels at a time; the tail through the plain form. The 16 bytes sit in both 128-bit lanes,
// since a byte pick never crosses a lane.
__attribute__((target("avx2"))) void SpreadGreyRowWide(const unsigned char* green, unsigned short* out, int n)
{
    static const SSpreadPicks picks;
    const __m256i pick0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(picks.store[0].data()));
    const __m256i pick1 = _mm256_load_si256(reinterpret_cast<const __m256i*>(picks.store[1].data()));
    const __m256i pick2 = _mm256_load_si256(reinterpret_cast<const __m256i*>(picks.store[2].data()));
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m256i bytes = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(green + x)));
        __m256i* target = reinterpret_cast<__m256i*>(out + 3 * x);
        _mm256_storeu_si256(target, _mm256_shuffle_epi8(bytes, pick0));
        _mm256_storeu_si256(target + 1, _mm256_shuffle_epi8(bytes, pick1));
        _mm256_storeu_si256(target + 2, _mm256_shuffle_epi8(bytes, pick2));
    }
    SpreadGreyRowPlain(green + x, out + 3 * x, n - x);
}

// The argument of a sine: the float constant times the elapsed time, rounded to float.
float Arg(float c, double t) { return static_cast<float>(static_cast<double>(c) * t); }
float Sin(float c, double t) { return std::sin(Arg(c, t)); }
float Cos(float c, double t) { return std::cos(Arg(c, t)); }

void Blend(MP_Params& p, int row)
{
    p.p[row][0] = 0.0f;     // layer method: none
    p.p[row][1] = 100.0f;   // opacity in percent
}

void NoGeometry(MP_Params& p, int row) { std::fill(std::begin(p.p[row]), std::end(p.p[row]), 0.0f); }

void Position(MP_Params& p, int row, float x, float y)
{
    p.p[row][0] = x;
    p.p[row][1] = y;
}

void FlatCurve(MP_Params& p, int row)
{
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * static_cast<float>(i);
        p.p[row][2 * i + 1] = 1.0f;
    }
}

void MovingCurve(MP_Params& p, int row, double t)
{
    static const float kRates[6] = {0.0011f, 0.0013f, 0.0015f, 0.0017f, 0.0019f, 0.0021f};
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * static_cast<float>(i);
        p.p[row][2 * i + 1] = 0.5f + 0.5f * Sin(kRates[i], t);
    }
}

} // namespace

int BenchmarkPhaseOf(double t)
{
    if (t > kBenchmarkRunMs) return 6;
    const int slot = BenchmarkStatisticsSlot(t);
    return slot < 0 ? 0 : slot + 1;
}

int BenchmarkStatisticsSlot(double t)
{
    for (int k = 0; k < kBenchmarkTimedPhases; ++k)
        if (t > k * kBenchmarkPhaseMs && t < (k + 1) * kBenchmarkPhaseMs) return k;
    return -1;
}

float BenchmarkPanTarget(int phase)
{
    return phase >= 1 && phase <= kBenchmarkTimedPhases ? 512.0f * static_cast<float>(phase - 1) : 0.0f;
}

float BenchmarkSweepPan(double t)
{
    return 2047.0f * (0.5f + 0.5f * Cos(0.000057f, t - kBenchmarkRunMs));
}

std::vector<const char*> BenchmarkKernelsOf(int phase)
{
    switch (phase) {
    case 1: return {"MP_calcPixelPlastics"};
    case 2: return {"MP_calcPixelRotate"};
    case 3: return {"MP_calcPixelLocalContrast"};
    case 4: return {"MP_calcPixelWarp"};
    case 5: return {"MP_calcPixelPencilPaint"};
    case 6: return {"MP_calcPixelRotate", "MP_calcPixelWarp"};
    default: return {};
    }
}

void BenchmarkSetPhaseRows(int phase, int step, double t, MP_Params& p)
{
    switch (phase) {
    case 1:   // plastics: details, transparency, light position
        p.p[0][0] = 0.6f;
        p.p[1][0] = 0.85f + 0.15f * Sin(0.0017f, t);
        Position(p, 2, 0.5f + 0.5f * Sin(0.0009f, t), 0.5f + 0.5f * Cos(0.0009f, t));
        Blend(p, 3);
        NoGeometry(p, 4);
        break;
    case 2:   // rotate: angle, twist, zoom, centre
        p.p[0][0] = 0.5f + 0.05f * Sin(0.0017f, t);
        p.p[1][0] = 0.5f + 0.15f * Sin(0.0025f, t);
        p.p[2][0] = 0.2f + 0.1f * Sin(0.0011f, t);
        Position(p, 3, 0.5f, 0.5f);
        Blend(p, 4);
        NoGeometry(p, 5);
        break;
    case 3:   // local contrast: radius, strength, masking
        p.p[0][0] = 0.1f;
        p.p[1][0] = 0.63f + 0.37f * Sin(0.0037f, t);
        FlatCurve(p, 2);
        Blend(p, 3);
        NoGeometry(p, 4);
        break;
    case 4:   // warp: length, glow, centre, masking
        p.p[0][0] = 0.18f;
        p.p[1][0] = 0.8f;
        Position(p, 2, 0.5f - 0.35f * Sin(0.0007f, t), 0.5f - 0.35f * Cos(0.0007f, t));
        FlatCurve(p, 3);
        Blend(p, 4);
        NoGeometry(p, 5);
        break;
    case 5:   // pencil drawing: line width, line hardness, masking
        p.p[0][0] = 0.75f;
        p.p[1][0] = 0.5f + 0.25f * Sin(0.0027f, t);
        MovingCurve(p, 2, t);
        Blend(p, 3);
        NoGeometry(p, 4);
        break;
    case 6:
        if (step == 0) {   // rotate, slower than in phase 2
            p.p[0][0] = 0.5f;
            p.p[1][0] = 0.5f + 0.05f * Sin(0.00031f, t);
            p.p[2][0] = 0.3f + 0.1f * Sin(0.00043f, t);
            Position(p, 3, 0.5f, 0.5f);
        } else {           // then warp on the rotated picture
            p.p[0][0] = 0.4f;
            p.p[1][0] = 0.9f;
            Position(p, 2, 0.5f + 0.35f * Sin(0.00051f, t), 0.5f + 0.35f * Cos(0.00063f, t));
            FlatCurve(p, 3);
        }
        Blend(p, 4);
        NoGeometry(p, 5);
        break;
    default:
        break;
    }
}

float BenchmarkNextPan(float pan, float target, float frameMs)
{
    float step = frameMs * (target - pan) * 0.005f;
    if (step > 0.0f) {
        step = std::max(step, 1.0f);
        pan = std::min(pan + step, target);
    } else if (step < 0.0f) {
        step = std::min(step, -1.0f);
        pan = std::max(pan + step, target);
    }
    return pan;
}

void BenchmarkCopyGreyWindow(const QImage& picture, float pan, unsigned short* work)
{
    if (picture.isNull() || !work) return;
    BenchmarkCopyGreyWindow(BenchmarkGreyPicture(picture), pan, work);
}

SBenchmarkGreyPicture BenchmarkGreyPicture(const QImage& picture)
{
    SBenchmarkGreyPicture grey;
    if (picture.isNull()) return grey;
    const QImage rgb = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
    grey.width = rgb.width();
    grey.height = std::min(kBenchmarkSize, rgb.height());   // the window never shows more rows
    grey.green.resize(std::size_t(grey.width) * std::size_t(grey.height));
    for (int y = 0; y < grey.height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        unsigned char* out = grey.green.data() + std::size_t(y) * std::size_t(grey.width);
        for (int x = 0; x < grey.width; ++x) out[x] = static_cast<unsigned char>(qGreen(line[x]));
    }
    return grey;
}

void BenchmarkCopyGreyWindow(const SBenchmarkGreyPicture& picture, float pan, unsigned short* work)
{
    if (picture.green.empty() || !work) return;
    const int x0 = static_cast<int>(pan);   // toward zero
    const int first = std::max(0, -x0);
    const int last = std::min(kBenchmarkSize, picture.width - x0);   // exclusive
    if (last <= first) return;
    const auto spread = MP_GetVectorLevel() >= MP_VectorAvx2 ? SpreadGreyRowWide : SpreadGreyRowPlain;
    for (int y = 0; y < picture.height; ++y) {
        const unsigned char* line = picture.green.data() + std::size_t(y) * std::size_t(picture.width) + std::size_t(x0 + first);
        spread(line, work + (std::size_t(y) * kBenchmarkSize + std::size_t(first)) * 3, last - first);
    }
}
