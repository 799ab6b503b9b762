/*
 * Checks each blur routine in blur_family.h against slow references that sum every window sample
 * by sample, in the same 16.16 fixed-point or double arithmetic the routines are expected to
 * follow. The integer routines are collected into tables of IntMember entries. Each entry pairs a
 * Layout, which says which samples are blurred and whether edges wrap or repeat, with a function
 * that predicts how the routine splits its kernel into per-pass radii. The entries are adapted to
 * one calling form, so one loop can compare output against blurReference, both into a separate
 * buffer and in place. Further tests pin exact numbers for rounding, zero or bad inputs,
 * allocation failures, wrapping and sums too large for 32 bits.
 */
#include "blur_family.h"

#include "engine_test_support.h"
#include "mp_alloc.h"
#include "mp_params.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// kW - 1 = 12 is the largest radius the references allow. kH = 9 is below that, so vertical
// windows can reach past the whole height.
constexpr int kW = 13, kH = 9;   // odd: bands and column ranges split unevenly

// ---- Naive references: explicit windows, no running sums -----------------------------------------------

int edgeIndex(long k, int n, bool wrap)
{
    // Wrapping takes k modulo n and adds n so that negative k lands in range. For example k = -2,
    // n = 13 gives -2 % 13 = -2, then 11. Windows wider than n visit rows or columns more than
    // once.
    if (wrap) return static_cast<int>(((k % n) + n) % n);
    // Repeating edges clamps to the first or last index: with n = 13, k = -3 reads 0 and k = 15
    // reads 12.
    return static_cast<int>(std::clamp<long>(k, 0, n - 1));
}

// Averages a window sum in fixed point. w is 65536 / (2r + 1), truncated. The sum is shifted down
// 8 bits before the multiply and the product is shifted down another 8, so the result lands at or
// just below sum / (2r + 1). For r = 0, w = 65536 and the result is the sample with its low 8 bits
// cleared.
template <class T>
T weigh(std::int64_t sum, int r)
{
    // The 64-bit types keep w times the shifted sum from overflowing even for very wide windows;
    // RadiiBeyondThirtyTwoBitSums relies on this.
    const std::int64_t w = 65536 / (2 * r + 1);
    // Example with r = 1 and three samples of 65535: the sum 196605 >> 8 = 767, then 21845 * 767
    // >> 8 = 65449.
    return static_cast<T>((w * (sum >> 8)) >> 8);
}

// Where the passes of a blur go: which samples of a pixel take part and how the edges behave.
struct Layout {
    // Number of interleaved samples per pixel. Index = (y * W + x) * stride + ch.
    int stride;
    // Bit ch set means sample ch is blurred. Cleared samples are never written, so they keep
    // whatever the output buffer held.
    unsigned mask;
    // True wraps windows around the image; false repeats the edge pixel.
    bool wrap;
};

// out is taken by value and returned, so samples excluded by the mask keep the values of the
// buffer the caller passed in.
template <class T>
std::vector<T> horizontalReference(const std::vector<T>& in, std::vector<T> out, int W, int H, const Layout& l, int r)
{
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int ch = 0; ch < l.stride; ++ch) {
                // Masked-out channels keep out's existing value rather than a blurred one.
                if (!((l.mask >> ch) & 1)) continue;
                std::int64_t s = 0;
                // Sums 2r + 1 samples of row y, with the column index folded by edgeIndex.
                for (int k = -r; k <= r; ++k) s += in[(std::size_t(y) * W + edgeIndex(x + k, W, l.wrap)) * l.stride + ch];
                out[(std::size_t(y) * W + x) * l.stride + ch] = weigh<T>(s, r);
            }
    return out;
}

// Same as the horizontal reference, but the window runs down column x and the row index is folded
// against H.
template <class T>
std::vector<T> verticalReference(const std::vector<T>& in, std::vector<T> out, int W, int H, const Layout& l, int r)
{
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int ch = 0; ch < l.stride; ++ch) {
                if (!((l.mask >> ch) & 1)) continue;
                std::int64_t s = 0;
                // Only the row index varies here, so each window stays within column x and channel
                // ch.
                for (int k = -r; k <= r; ++k) s += in[(std::size_t(edgeIndex(y + k, H, l.wrap)) * W + x) * l.stride + ch];
                out[(std::size_t(y) * W + x) * l.stride + ch] = weigh<T>(s, r);
            }
    return out;
}

// Passes of the given radii (each limited to width - 1); the first reads src, later ones the result.
template <class T>
std::vector<T> blurReference(const std::vector<T>& src, std::vector<T> dst, int W, int H, const Layout& l,
                             const std::vector<int>& radii)
{
    // The first pass reads src; each later pass reads the previous pass's result held in dst.
    const std::vector<T>* in = &src;
    for (int r : radii) {
        // Vertical passes are limited by the width as well, so radii above kH - 1 still reach past
        // the height.
        r = std::min(r, W - 1);
        // The horizontal result goes to a zero-filled buffer separate from dst. The vertical pass
        // reads only from it, so dst can be overwritten freely.
        const std::vector<T> across = horizontalReference(*in, std::vector<T>(src.size(), 0), W, H, l, r);
        // dst is both the output buffer and the base for unmasked channels. Channels outside the
        // mask therefore end with dst's starting values, not src's.
        dst = verticalReference(across, dst, W, H, l, r);
        in = &dst;
    }
    return dst;
}

// Float passes in double: plain sums across and (1 / (2r + 1))^2 down, or the smoke form scaling both
// half-passes and clamping the vertical result at 0.
std::vector<float> floatReference(const std::vector<float>& src, int W, int H, int stride, bool smoke,
                                  const std::vector<int>& radii)
{
    // All arithmetic is in double, so the result differs from single-precision running sums only
    // by their drift.
    std::vector<double> cur(src.begin(), src.end()), across(src.size());
    for (int r : radii) {
        r = std::min(r, W - 1);
        // h is the inverse window size: r = 3 gives 1/7.
        const double h = 1.0 / (2 * r + 1);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int ch = 0; ch < stride; ++ch) {
                    double s = 0;
                    for (int k = -r; k <= r; ++k) s += cur[(std::size_t(y) * W + edgeIndex(x + k, W, false)) * stride + ch];
                    // The plain form keeps the raw horizontal sum and applies h twice after the
                    // vertical pass. The smoke form scales each half-pass by h.
                    across[(std::size_t(y) * W + x) * stride + ch] = smoke ? s * h : s;
                }
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int ch = 0; ch < stride; ++ch) {
                    double s = 0;
                    for (int k = -r; k <= r; ++k) s += across[(std::size_t(edgeIndex(y + k, H, false)) * W + x) * stride + ch];
                    // In the smoke form the clamp happens after every vertical pass, so negative
                    // values never feed the next pass.
                    cur[(std::size_t(y) * W + x) * stride + ch] = smoke ? std::max(0.0, s * h) : s * h * h;
                }
    }
    // Edges always repeat here, so these references have no wrapped form.
    return std::vector<float>(cur.begin(), cur.end());
}

// ---- The members' radius splits, from their definitions --------------------------------------------------

std::vector<int> evenSplit(int kernel, int passes) { return std::vector<int>(passes, kernel / passes); }

// Gives each pass up to q of the radius still left and drops passes that would get 0 or less, so
// the list can be shorter than passes. Example: kernel 10, passes 3, q = 4 gives 4, 4, 2. By
// contrast evenSplit always returns passes entries of kernel / passes, truncated; 2 over 3 gives
// three zeros.
std::vector<int> shareSplit(int kernel, int passes, int q)
{
    std::vector<int> radii;
    int rest = kernel;
    for (int p = 0; p < passes; ++p) {
        const int r = std::min(q, rest);
        rest -= r;
        if (r > 0) radii.push_back(r);
    }
    return radii;
}

// kernelSizeShare rounds kernel / passes up: 10 over 3 gives q = 4, so the radii are 4, 4, 2.
// panoramaShare uses (kernel + 1) / passes: 10 over 3 gives q = 3, so the radii are 3, 3, 3 and 1
// of the kernel goes unused.
std::vector<int> kernelSizeShare(int kernel, int passes) { return shareSplit(kernel, passes, (kernel + passes - 1) / passes); }
std::vector<int> panoramaShare(int kernel, int passes) { return shareSplit(kernel, passes, (kernel + 1) / passes); }

// Builds the parameter record read by the parameter-form members. Kernel is stored in p[0][0] and
// passes in p[1][0]. The caller owns the returned record and must keep it alive during the call.
std::unique_ptr<MP_Params> record(float kernel, float passes)
{
    auto p = std::make_unique<MP_Params>();
    p->p[0][0] = kernel;
    p->p[1][0] = passes;
    return p;
}

template <class T>
std::vector<T> randomImage(std::size_t count, unsigned seed)
{
    // A fixed seed makes every image reproducible between runs and between the routine and its
    // reference.
    std::mt19937 random(seed);
    std::vector<T> v(count);
    if constexpr (std::is_same_v<T, float>) {
        // Float samples lie in [0, 1).
        std::uniform_real_distribution<float> d(0.0f, 1.0f);
        for (auto& x : v) x = d(random);
    } else {
        // Integer samples cover the whole range of T, including negative values for short.
        std::uniform_int_distribution<int> d(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        for (auto& x : v) x = static_cast<T>(d(random));
    }
    return v;
}

// ---- The integer members as one table ---------------------------------------------------------------

template <class T>
struct IntMember {
    // Printed through SCOPED_TRACE, and matched by prefix or substring in later tests.
    const char* name;
    Layout layout;
    // Predicts the member's per-pass radii from kernel and passes. The pointer is also compared
    // with evenSplit to tell the splits apart.
    std::vector<int> (*radii)(int kernel, int passes);
    // Runs the member with kernel and passes on a kW x kH image.
    std::function<int(int kernel, int passes, int W, int H, const T* src, T* dst)> run;
};

// Adapts members that take a caller-supplied work buffer. The buffer holds W * H * stride zeroed
// samples and lives only for one call. Both pixel strides are 2 * stride, matching the 4 * stride
// the float calls pass for 4-byte samples.
template <class T>
auto withWork(int (*member)(int, int, int, int, const T*, T*, int, int, T*), int stride)
{
    return [member, stride](int kernel, int passes, int W, int H, const T* src, T* dst) {
        std::vector<T> work(std::size_t(W) * H * stride);
        return member(kernel, passes, W, H, src, dst, 2 * stride, 2 * stride, work.data());
    };
}

// Adapts members that take kernel and passes directly and need no work buffer.
template <class T>
auto plain(int (*member)(int, int, int, int, const T*, T*, int, int), int stride)
{
    return [member, stride](int kernel, int passes, int W, int H, const T* src, T* dst) {
        return member(kernel, passes, W, H, src, dst, 2 * stride, 2 * stride);
    };
}

// Passes kernel and passes through an MP_Params record. The strides are fixed at 2, so these
// members are used only with one-sample layouts.
template <class T>
auto parameterForm(int (*member)(int, int, const T*, T*, int, int, const MP_Params*))
{
    return [member](int kernel, int passes, int W, int H, const T* src, T* dst) {
        const auto p = record(static_cast<float>(kernel), static_cast<float>(passes));
        return member(W, H, src, dst, 2, 2, p.get());
    };
}

// kGlow blurs samples 0 and 2 of each pixel and leaves sample 1 alone.
const Layout kOne{1, 0b1, false}, kOneWrapped{1, 0b1, true}, kRGB{3, 0b111, false}, kGlow{3, 0b101, false};

// Every signed member splits its kernel evenly; the wrapped one differs only in its edges.
std::vector<IntMember<short>> signedMembers()
{
    return {
        {"MP_BlurShortBuffer", kOne, evenSplit, parameterForm<short>(MP_BlurShortBuffer)},
        {"MP_BlurShortBufferWrapped", kOneWrapped, evenSplit, parameterForm<short>(MP_BlurShortBufferWrapped)},
        {"MP_MT_BlurShortBufferKernelSize", kOne, evenSplit, plain<short>(MP_MT_BlurShortBufferKernelSize, 1)},
        {"MP_MT_BlurShortBufferKernelSizeTmp", kOne, evenSplit,
         withWork<short>(MP_MT_BlurShortBufferKernelSizeTmp, 1)},
    };
}

// Only the panorama member wraps, and it uses panoramaShare. The non-Tmp KernelSize member uses
// kernelSizeShare, while its Tmp twin splits evenly.
std::vector<IntMember<unsigned short>> unsignedMembers()
{
    using U = unsigned short;
    return {
        {"MP_BlurUnsignedShortBufferPanorama2", kOneWrapped, panoramaShare,
         parameterForm<U>(MP_BlurUnsignedShortBufferPanorama2)},
        {"MP_MT_BlurUnsignedShortBufferKernelSize", kOne, kernelSizeShare,
         plain<U>(MP_MT_BlurUnsignedShortBufferKernelSize, 1)},
        {"MP_MT_BlurUnsignedShortBufferKernelSizeTmp", kOne, evenSplit,
         withWork<U>(MP_MT_BlurUnsignedShortBufferKernelSizeTmp, 1)},
        {"MP_MT_BoxBlurRGB48", kRGB, evenSplit, plain<U>(MP_MT_BoxBlurRGB48, 3)},
        {"MP_MT_BoxBlurRGB48Tmp", kRGB, evenSplit, withWork<U>(MP_MT_BoxBlurRGB48Tmp, 3)},
        {"MP_MT_BlurUnsignedShortBufferGlow", kGlow, evenSplit, plain<U>(MP_MT_BlurUnsignedShortBufferGlow, 3)},
    };
}


// TearDown clears allocation-failure injection, so a test that stops mid-way cannot leave later
// tests with failing allocations.
class BlurFamily : public ::testing::Test {
protected:
    void SetUp() override { EnsureEngineInitialised(); }
    void TearDown() override { MP_TestFailAllocations(0, 0); }
};

struct KernelCase {
    int kernel, passes;
};
// Radii from 1 to beyond the width (limited to 12) and beyond the height (9): the vertical windows then
// repeat the edge rows or wrap more than once.
const KernelCase kKernels[] = {{1, 1}, {3, 1}, {7, 2}, {10, 3}, {30, 3}, {40, 1}, {13, 2}};

// The defaulted kW and kH parameters shadow the file-scope constants and default to them, so
// callers can pass other sizes.
template <class T>
void expectMembersMatchReference(const std::vector<IntMember<T>>& members, unsigned seed, int kW = ::kW,
                                 int kH = ::kH)
{
    for (const IntMember<T>& m : members) {
        SCOPED_TRACE(m.name);
        // Samples per image for this member's layout.
        const std::size_t n = std::size_t(kW) * kH * m.layout.stride;
        const std::vector<T> src = randomImage<T>(n, seed);
        // A second seed makes the starting destination differ from src, so any sample the member
        // skips or misplaces shows up.
        const std::vector<T> before = randomImage<T>(n, seed + 1);
        for (const KernelCase& k : kKernels) {
            SCOPED_TRACE(::testing::Message() << "kernel " << k.kernel << ", passes " << k.passes);
            std::vector<T> dst = before;
            ASSERT_EQ(m.run(k.kernel, k.passes, kW, kH, src.data(), dst.data()), 0);
            // The reference starts from the same 'before' buffer, so masked-out glow samples are
            // expected to stay unchanged.
            const std::vector<T> expected = blurReference(src, before, kW, kH, m.layout, m.radii(k.kernel, k.passes));
            ASSERT_EQ(dst, expected);

            // In place gives the same result.
            std::vector<T> inPlace = src;
            ASSERT_EQ(m.run(k.kernel, k.passes, kW, kH, inPlace.data(), inPlace.data()), 0);
            // For full masks or single-sample layouts, in-place output must equal the
            // separate-buffer output exactly.
            if (m.layout.mask == 0b111 || m.layout.stride == 1) {
                EXPECT_EQ(inPlace, expected);
            } else {   // the glow's middle samples stay as the buffer held them
                // In place, the buffer starts as src, so the glow's unblurred middle samples come
                // from src.
                EXPECT_EQ(inPlace, blurReference(src, src, kW, kH, m.layout, m.radii(k.kernel, k.passes)));
            }
        }
    }
}

TEST_F(BlurFamily, SignedMembersMatchTheNaiveReference)
{
    // Each test uses its own seed so the images differ across tests.
    expectMembersMatchReference(signedMembers(), 21);
}

TEST_F(BlurFamily, UnsignedMembersMatchTheNaiveReference)
{
    expectMembersMatchReference(unsignedMembers(), 22);
}

// Taller images, whose bands hold several rows: rows of one-sample planes are summed four side by side.
TEST_F(BlurFamily, MembersMatchTheNaiveReferenceOnTallerImages)
{
    // 29 x 53 and 7 x 130 are taller than kW allows radii to reach, and heights are not multiples
    // of four.
    for (const auto& size : {std::pair{29, 53}, std::pair{7, 130}}) {
        SCOPED_TRACE(::testing::Message() << size.first << " x " << size.second);
        expectMembersMatchReference(signedMembers(), 23, size.first, size.second);
        expectMembersMatchReference(unsignedMembers(), 24, size.first, size.second);
    }
}

TEST_F(BlurFamily, FloatMembersMatchTheNaiveReference)
{
    struct FloatMember {
        const char* name;
        int stride;
        bool smoke;
        int (*run)(int, int, int, int, const float*, float*, int, int);
    };
    const FloatMember members[] = {{"MP_MT_BlurFloatBuffer", 3, false, MP_MT_BlurFloatBuffer},
                                   {"MP_BlurFloatBufferSmoke", 1, true, MP_BlurFloatBufferSmoke}};
    for (const FloatMember& m : members) {
        SCOPED_TRACE(m.name);
        std::vector<float> src = randomImage<float>(std::size_t(kW) * kH * m.stride, 23);
        // Maps [0, 1) to [-0.5, 1.5), so the smoke clamp is exercised.
        for (float& v : src) v = v * 2.0f - 0.5f;   // some negative samples
        for (const KernelCase& k : kKernels) {
            SCOPED_TRACE(::testing::Message() << "kernel " << k.kernel << ", passes " << k.passes);
            // 9.0 fills every sample, because the float members blur all channels and must
            // overwrite them all.
            std::vector<float> dst(src.size(), 9.0f);
            // Float pixel strides are 4 bytes times samples per pixel.
            ASSERT_EQ(m.run(k.kernel, k.passes, kW, kH, src.data(), dst.data(), 4 * m.stride, 4 * m.stride), 0);
            const std::vector<float> expected = floatReference(src, kW, kH, m.stride, m.smoke, evenSplit(k.kernel, k.passes));
            // Running sums in single precision drift from the exact window sums by a few ulps of the sum.
            for (std::size_t i = 0; i < dst.size(); ++i) ASSERT_NEAR(dst[i], expected[i], 2e-5) << "sample " << i;
            std::vector<float> inPlace = src;
            ASSERT_EQ(m.run(k.kernel, k.passes, kW, kH, inPlace.data(), inPlace.data(), 4 * m.stride, 4 * m.stride), 0);
            // In-place results must match the separate-buffer run bit for bit, not just within
            // tolerance.
            EXPECT_EQ(inPlace, dst);
        }
    }
}

TEST_F(BlurFamily, ConstantWhiteDarkensSlightly)
{
    // One weighting, w = 65536 / (2r + 1) = 21845, 13107, 5957: (w * ((2r + 1) * 65535 >> 8)) >> 8 gives
    // 65449, 65483 and 65503. A full pass weighs twice (across, then down): 3 * 65449 >> 8 = 766,
    // 21845 * 766 >> 8 = 65364; 5 * 65483 >> 8 = 1278, 13107 * 1278 >> 8 = 65432; 11 * 65503 >> 8 = 2814,
    // 5957 * 2814 >> 8 = 65480.
    struct Case { int radius; unsigned short halfPass, fullPass; };
    for (const Case c : {Case{1, 65449, 65364}, Case{2, 65483, 65432}, Case{5, 65503, 65480}}) {
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius);
        const std::vector<unsigned short> white(std::size_t(kW) * kH * 3, 65535);
        std::vector<unsigned short> across(white.size()), down(white.size());
        // Each half-pass is run alone from the white image, so each must give the one-weighting
        // value.
        ASSERT_EQ(MP_MT_BoxBlurHorizontal(c.radius, kW, kH, white.data(), across.data(), 6, 6), 0);
        ASSERT_EQ(MP_MT_BoxBlurVertical(c.radius, kW, kH, white.data(), down.data(), 6, 6), 0);
        for (unsigned short v : across) ASSERT_EQ(v, c.halfPass);
        for (unsigned short v : down) ASSERT_EQ(v, c.halfPass);

        // rgb starts as a copy of white. Both full blurs run in place with one pass of the given
        // radius.
        std::vector<unsigned short> plane(std::size_t(kW) * kH, 65535), rgb = white;
        ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(c.radius, 1, kW, kH, plane.data(), plane.data(), 2, 2), 0);
        ASSERT_EQ(MP_MT_BoxBlurRGB48(c.radius, 1, kW, kH, rgb.data(), rgb.data(), 6, 6), 0);
        for (unsigned short v : plane) ASSERT_EQ(v, c.fullPass);
        for (unsigned short v : rgb) ASSERT_EQ(v, c.fullPass);
    }
}

// A width of 1 limits every radius to W - 1 = 0. Each weighting then clears the low 8 bits: 0x8081
// becomes 0x8000, 300 becomes 256, and 0x00FF becomes 0.
TEST_F(BlurFamily, WidthOneLimitsTheRadiusToZero)
{
    // Radius 0 weighs 65536: only the low 8 bits of each sample are lost.
    std::vector<unsigned short> plane = {65535, 0x1234, 0x00FF, 0x8081, 7};
    std::vector<unsigned short> rgb = {65535, 0x1234, 0x00FF, 0x8081, 7, 0xFFFE, 300, 256, 511};
    // Kernel 6 over 1 pass would give radius 6, but it is cut to 0.
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(6, 1, 1, 5, plane.data(), plane.data(), 2, 2), 0);
    // Two passes of radius 2 are each cut to 0. Clearing low bits again changes nothing, so the
    // result matches one weighting.
    ASSERT_EQ(MP_MT_BoxBlurRGB48(4, 2, 1, 3, rgb.data(), rgb.data(), 6, 6), 0);
    EXPECT_EQ(plane, (std::vector<unsigned short>{65280, 0x1200, 0, 0x8000, 0}));
    EXPECT_EQ(rgb, (std::vector<unsigned short>{65280, 0x1200, 0, 0x8000, 0, 0xFF00, 256, 256, 256}));
}

TEST_F(BlurFamily, KernelTenOverThreePassesSplitsByMember)
{
    using U = unsigned short;
    const std::vector<U> plane = randomImage<U>(std::size_t(kW) * kH, 24);
    const std::vector<U> rgb = randomImage<U>(std::size_t(kW) * kH * 3, 25);
    struct Case { const char* what; const std::vector<U>* src; Layout layout; std::vector<int> radii;
                  std::function<int(const U*, U*)> run; };
    // The record outlives the cases array, since the panorama lambda captures it by reference.
    const auto p = record(10.0f, 3.0f);
    const Case cases[] = {
        {"MP_MT_BlurUnsignedShortBufferKernelSize: 4, 4, 2", &plane, kOne, {4, 4, 2},
         [](const U* s, U* d) { return MP_MT_BlurUnsignedShortBufferKernelSize(10, 3, kW, kH, s, d, 2, 2); }},
        {"MP_BlurUnsignedShortBufferPanorama2: 3, 3, 3", &plane, kOneWrapped, {3, 3, 3},
         [&p](const U* s, U* d) { return MP_BlurUnsignedShortBufferPanorama2(kW, kH, s, d, 2, 2, p.get()); }},
        {"MP_MT_BoxBlurRGB48 (even split): 3, 3, 3", &rgb, kRGB, {3, 3, 3},
         [](const U* s, U* d) { return MP_MT_BoxBlurRGB48(10, 3, kW, kH, s, d, 6, 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<U> dst(c.src->size(), 0);
        ASSERT_EQ(c.run(c.src->data(), dst.data()), 0);
        // Compares against blurReference using each case's listed radii.
        EXPECT_EQ(dst, blurReference(*c.src, std::vector<U>(c.src->size(), 0), kW, kH, c.layout, c.radii));
    }
}

// Pass counts of 0 or below and per-pass radii of 0 compute nothing and return 0; the RGB48 box blurs
// still fill a distinct destination with the source.
TEST_F(BlurFamily, NothingToBlurLeavesTheDestination)
{
    struct Case { int kernel, passes; };
    // {2, 3} has an even-split radius of 0 per pass. {5, 0} and {5, -2} have no passes. {0, 1} and
    // {-4, 2} have no kernel.
    const Case cases[] = {{2, 3}, {5, 0}, {5, -2}, {0, 1}, {-4, 2}};
    for (const Case c : cases) {
        SCOPED_TRACE(::testing::Message() << "kernel " << c.kernel << ", passes " << c.passes);
        for (const auto& m : signedMembers()) {
            SCOPED_TRACE(m.name);
            const auto src = randomImage<short>(std::size_t(kW) * kH, 26);
            std::vector<short> dst(src.size(), 5);
            EXPECT_EQ(m.run(c.kernel, c.passes, kW, kH, src.data(), dst.data()), 0);
            EXPECT_EQ(dst, std::vector<short>(src.size(), 5));
        }
        for (const auto& m : unsignedMembers()) {
            SCOPED_TRACE(m.name);
            // The share splits still blur kernel 2 over 3 passes (radius 1, or 1 and 1); skip that row.
            if (c.kernel == 2 && m.radii != evenSplit) continue;
            const auto src = randomImage<unsigned short>(std::size_t(kW) * kH * m.layout.stride, 27);
            std::vector<unsigned short> dst(src.size(), 5);
            EXPECT_EQ(m.run(c.kernel, c.passes, kW, kH, src.data(), dst.data()), 0);
            // Matches both MP_MT_BoxBlurRGB48 and MP_MT_BoxBlurRGB48Tmp by prefix.
            const bool copies = std::string(m.name).rfind("MP_MT_BoxBlurRGB48", 0) == 0;
            EXPECT_EQ(dst, copies ? src : std::vector<unsigned short>(src.size(), 5));
        }
        // Both float routines get 3-sample pixels with 12-byte strides, whatever their usual
        // layout.
        for (auto* run : {MP_MT_BlurFloatBuffer, MP_BlurFloatBufferSmoke}) {
            const std::vector<float> src(std::size_t(kW) * kH * 3, 0.25f);
            std::vector<float> dst(src.size(), 5.0f);
            EXPECT_EQ(run(c.kernel, c.passes, kW, kH, src.data(), dst.data(), 12, 12), 0);
            EXPECT_EQ(dst, std::vector<float>(src.size(), 5.0f));
        }
    }
}

TEST_F(BlurFamily, ParameterFormWithFractionalOrZeroPasses)
{
    const auto src = randomImage<short>(std::size_t(kW) * kH, 28);
    // Passes of 0, 0.5 and -1 all must leave each destination untouched, including the in-place
    // panorama buffer c.
    for (float passes : {0.0f, 0.5f, -1.0f}) {
        SCOPED_TRACE(passes);
        const auto p = record(6.0f, passes);
        std::vector<short> a(src.size(), 5), b(src.size(), 5);
        std::vector<unsigned short> c(src.size(), 5);
        EXPECT_EQ(MP_BlurShortBuffer(kW, kH, src.data(), a.data(), 2, 2, p.get()), 0);
        EXPECT_EQ(MP_BlurShortBufferWrapped(kW, kH, src.data(), b.data(), 2, 2, p.get()), 0);
        EXPECT_EQ(MP_BlurUnsignedShortBufferPanorama2(kW, kH, c.data(), c.data(), 2, 2, p.get()), 0);
        EXPECT_EQ(a, std::vector<short>(src.size(), 5));
        EXPECT_EQ(b, std::vector<short>(src.size(), 5));
        EXPECT_EQ(c, std::vector<unsigned short>(src.size(), 5));
    }
    // 7.5 / 2.5 = 3 per pass, trunc(2.5) = 2 passes.
    const auto p = record(7.5f, 2.5f);
    std::vector<short> dst(src.size(), 0);
    ASSERT_EQ(MP_BlurShortBuffer(kW, kH, src.data(), dst.data(), 2, 2, p.get()), 0);
    // Two passes of radius 3 with repeated edges.
    EXPECT_EQ(dst, blurReference(src, std::vector<short>(src.size(), 0), kW, kH, kOne, {3, 3}));
}

TEST_F(BlurFamily, BadSizesGiveMinus99)
{
    // Only buf is checked afterwards; each call must return -99 before writing to it.
    std::vector<unsigned short> buf(30, 5), work(30, 0);
    struct Size { int w, h; };
    for (const Size s : {Size{0, 10}, Size{10, 0}, Size{-1, 5}, Size{5, -3}}) {
        SCOPED_TRACE(::testing::Message() << s.w << " x " << s.h);
        EXPECT_EQ(MP_MT_BoxBlurRGB48(3, 1, s.w, s.h, buf.data(), buf.data(), 6, 6), -99);
        EXPECT_EQ(MP_MT_BoxBlurRGB48Tmp(3, 1, s.w, s.h, buf.data(), buf.data(), 6, 6, work.data()), -99);
        EXPECT_EQ(MP_MT_BoxBlurHorizontal(1, s.w, s.h, buf.data(), work.data(), 6, 6), -99);
        EXPECT_EQ(MP_MT_BoxBlurVertical(1, s.w, s.h, buf.data(), work.data(), 6, 6), -99);
        EXPECT_EQ(buf, std::vector<unsigned short>(30, 5));
    }
}

TEST_F(BlurFamily, MissingWorkBufferOrFailedAllocationWritesNothing)
{
    using U = unsigned short;
    const auto src = randomImage<U>(std::size_t(kW) * kH * 3, 29);
    const auto ssrc = randomImage<short>(std::size_t(kW) * kH, 30);
    {
        SCOPED_TRACE("Tmp members without a work buffer");
        std::vector<U> dst(src.size(), 5);
        std::vector<short> sdst(ssrc.size(), 5);
        // A null work buffer makes each Tmp member return -1 and write nothing.
        EXPECT_EQ(MP_MT_BoxBlurRGB48Tmp(6, 2, kW, kH, src.data(), dst.data(), 6, 6, nullptr), -1);
        EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSizeTmp(6, 2, kW, kH, src.data(), dst.data(), 2, 2, nullptr), -1);
        EXPECT_EQ(MP_MT_BlurShortBufferKernelSizeTmp(6, 2, kW, kH, ssrc.data(), sdst.data(), 2, 2, nullptr), -1);
        EXPECT_EQ(dst, std::vector<U>(src.size(), 5));
        EXPECT_EQ(sdst, std::vector<short>(ssrc.size(), 5));
    }
    // First the work buffer fails; then the work buffer succeeds and the column sums fail.
    for (int succeedFirst : {0, 1}) {
        // succeedFirst is passed as the second argument of MP_TestFailAllocations. Round 0 fails
        // the first allocation; round 1 lets it succeed so the next one fails.
        SCOPED_TRACE(succeedFirst ? "column sums cannot be allocated" : "work buffer cannot be allocated");
        for (const auto& m : unsignedMembers()) {
            // Tmp members run only in round 1, where they get 0 as the second argument because
            // they allocate only the column sums.
            if (std::string(m.name).find("Tmp") != std::string::npos && succeedFirst == 0) continue;
            SCOPED_TRACE(m.name);
            std::vector<U> dst(std::size_t(kW) * kH * m.layout.stride, 5);
            // Tmp members allocate only the column sums.
            const bool tmp = std::string(m.name).find("Tmp") != std::string::npos;
            MP_TestFailAllocations(1, tmp ? 0 : succeedFirst);
            EXPECT_EQ(m.run(6, 2, kW, kH, src.data(), dst.data()), -1);
            // Injection is reset before the destination is checked, so a failed check cannot leave
            // it active.
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(dst, std::vector<U>(dst.size(), 5));
        }
        for (const auto& m : signedMembers()) {
            if (std::string(m.name).find("Tmp") != std::string::npos && succeedFirst == 0) continue;
            SCOPED_TRACE(m.name);
            std::vector<short> dst(ssrc.size(), 5);
            const bool tmp = std::string(m.name).find("Tmp") != std::string::npos;
            MP_TestFailAllocations(1, tmp ? 0 : succeedFirst);
            EXPECT_EQ(m.run(6, 2, kW, kH, ssrc.data(), dst.data()), -1);
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(dst, std::vector<short>(ssrc.size(), 5));
        }
        // fdst is shared by both float routines; it must stay all 5.0 after every failed call.
        std::vector<float> fsrc(std::size_t(kW) * kH * 3, 0.5f), fdst(fsrc.size(), 5.0f);
        for (auto* run : {MP_MT_BlurFloatBuffer, MP_BlurFloatBufferSmoke}) {
            MP_TestFailAllocations(1, succeedFirst);
            EXPECT_EQ(run(6, 2, kW, kH, fsrc.data(), fdst.data(), 12, 12), -1);
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(fdst, std::vector<float>(fsrc.size(), 5.0f));
        }
    }
    {
        SCOPED_TRACE("vertical one-direction blur without column sums");
        std::vector<U> dst(src.size(), 5);
        // Failing the first allocation is enough to stop the vertical half-pass.
        MP_TestFailAllocations(1, 0);
        EXPECT_EQ(MP_MT_BoxBlurVertical(2, kW, kH, src.data(), dst.data(), 6, 6), -1);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(dst, std::vector<U>(src.size(), 5));
    }
}

TEST_F(BlurFamily, WrappedMembersSpreadAcrossTheBorders)
{
    // A bright left column and a bright top row on black.
    std::vector<short> s(std::size_t(kW) * kH, 0);
    std::vector<unsigned short> u(s.size(), 0);
    // The comma sets the short and the unsigned image in one statement.
    for (int y = 0; y < kH; ++y) s[std::size_t(y) * kW] = 30000, u[std::size_t(y) * kW] = 60000;
    for (int x = 0; x < kW; ++x) s[x] = 30000, u[x] = 60000;
    // Kernel 2 over 1 pass gives radius 2. Column 12's window with wrapping covers columns 10 to
    // 14, where 13 and 14 fold to 0 and 1. Column 11 reaches 13, which folds to 0. Repeating
    // clamps both windows to 12, so they see no bright pixel.
    const auto p = record(2.0f, 1.0f);
    std::vector<short> wrapped(s.size()), repeated(s.size());
    std::vector<unsigned short> pano(u.size());
    ASSERT_EQ(MP_BlurShortBufferWrapped(kW, kH, s.data(), wrapped.data(), 2, 2, p.get()), 0);
    ASSERT_EQ(MP_BlurShortBuffer(kW, kH, s.data(), repeated.data(), 2, 2, p.get()), 0);
    ASSERT_EQ(MP_BlurUnsignedShortBufferPanorama2(kW, kH, u.data(), pano.data(), 2, 2, p.get()), 0);
    // Row 4's vertical window, rows 2 to 6, does not include row 0. Any brightness at the right
    // border must therefore come from column 0 across the wrap.
    const int mid = 4;   // a row and a column away from both bright lines
    for (int border : {kW - 1, kW - 2}) {
        EXPECT_GT(wrapped[std::size_t(mid) * kW + border], 0) << "column " << border;
        EXPECT_GT(pano[std::size_t(mid) * kW + border], 0) << "column " << border;
        EXPECT_EQ(repeated[std::size_t(mid) * kW + border], 0) << "column " << border;
    }
    // Rows 8 and 7 reach row 0 only by wrapping (8 + 1 and 7 + 2 fold to 0). Column 6 is outside
    // the bright column's reach.
    for (int border : {kH - 1, kH - 2}) {
        EXPECT_GT(wrapped[std::size_t(border) * kW + 6], 0) << "row " << border;
        EXPECT_GT(pano[std::size_t(border) * kW + 6], 0) << "row " << border;
        EXPECT_EQ(repeated[std::size_t(border) * kW + 6], 0) << "row " << border;
    }
}

TEST_F(BlurFamily, VerticalRadiusBeyondTheHeight)
{
    // 13 x 3 with radius 7: the wrapped column window covers every row five times; the repeated one sees
    // the edge rows 7 and 6 times.
    const int H = 3;
    std::vector<short> s(std::size_t(kW) * H, 0);
    for (int x = 0; x < kW; ++x) s[x] = 900, s[std::size_t(kW) + x] = 300, s[std::size_t(2) * kW + x] = -600;
    // Radius 7 is below W - 1 = 12, so it is not limited even though the height is 3.
    const auto p = record(7.0f, 1.0f);
    std::vector<short> wrapped(s.size()), repeated(s.size());
    ASSERT_EQ(MP_BlurShortBufferWrapped(kW, H, s.data(), wrapped.data(), 2, 2, p.get()), 0);
    ASSERT_EQ(MP_BlurShortBuffer(kW, H, s.data(), repeated.data(), 2, 2, p.get()), 0);
    // Rows are constant, so the horizontal half-pass only rounds: 15 * v >> 8, times 4369, >> 8.
    auto across = [](int v) { return static_cast<short>((4369 * ((15 * v) >> 8)) >> 8); };
    // For example, 900 gives 15 * 900 >> 8 = 52, then 4369 * 52 >> 8 = 887.
    const int a = across(900), b = across(300), c = across(-600);
    // Wrapped: rows k mod 3 for k = -7..7 hold row 0 five times, row 1 five times, row 2 five times.
    for (int y = 0; y < H; ++y) EXPECT_EQ(wrapped[std::size_t(y) * kW + 5], weigh<short>(5 * (a + b + c), 7)) << y;
    // Repeated, row 0: 8 x row 0, 1 x row 1, 6 x row 2 (k = 2..7 clamp to row 2).
    EXPECT_EQ(repeated[5], weigh<short>(8 * a + b + 6 * c, 7));
    // Row 2: rows -5..9: 6 x row 0, 1 x row 1, 8 x row 2.
    EXPECT_EQ(repeated[std::size_t(2) * kW + 5], weigh<short>(6 * a + b + 8 * c, 7));
}

TEST_F(BlurFamily, GlowKeepsTheMiddleSample)
{
    const auto src = randomImage<unsigned short>(std::size_t(kW) * kH * 3, 31);
    auto dst = randomImage<unsigned short>(src.size(), 32);
    const auto before = dst;
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferGlow(9, 3, kW, kH, src.data(), dst.data(), 6, 6), 0);
    // Sample 1 of every pixel must match the destination's prior contents, not src.
    for (std::size_t k = 1; k < dst.size(); k += 3) ASSERT_EQ(dst[k], before[k]) << "pixel " << k / 3;
    auto inPlace = src;
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferGlow(9, 3, kW, kH, inPlace.data(), inPlace.data(), 6, 6), 0);
    // In place, the middle samples keep the source's values.
    for (std::size_t k = 1; k < dst.size(); k += 3) ASSERT_EQ(inPlace[k], src[k]) << "pixel " << k / 3;
}

TEST_F(BlurFamily, SmokeTurnsNegativeRegionsIntoZeros)
{
    // Left five columns -1, the rest +1: with radius 1 columns 0..4 sum to -3 or -1 and become 0.
    std::vector<float> img(std::size_t(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) img[std::size_t(y) * kW + x] = x < 5 ? -1.0f : 1.0f;
    // Strides of 4 mean one float per pixel. Column 5 sums -1 + 1 + 1 = 1, and the horizontal and
    // vertical scaling give 1/3. Column 8 sees only +1 and stays 1.
    ASSERT_EQ(MP_BlurFloatBufferSmoke(1, 1, kW, kH, img.data(), img.data(), 4, 4), 0);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(img[std::size_t(y) * kW + x], 0.0f) << x << "," << y;
        EXPECT_FLOAT_EQ(img[std::size_t(y) * kW + 5], 1.0f / 3.0f);
        EXPECT_FLOAT_EQ(img[std::size_t(y) * kW + 8], 1.0f);
    }
}

TEST_F(BlurFamily, OneDirectionBlursRunOneHalfPass)
{
    using U = unsigned short;
    const auto src = randomImage<U>(std::size_t(kW) * kH * 3, 33);
    struct Case { int radius, expectedRadius; };
    // 50 is limited to W - 1 = 12. 0 and -3 become radius 0, which still writes each sample with
    // its low 8 bits cleared; the multi-pass members write nothing for radius 0.
    for (const Case c : {Case{1, 1}, Case{4, 4}, Case{12, 12}, Case{50, 12}, Case{0, 0}, Case{-3, 0}}) {
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius);
        const std::vector<U> before(src.size(), 5);
        std::vector<U> h = before, v = before;
        ASSERT_EQ(MP_MT_BoxBlurHorizontal(c.radius, kW, kH, src.data(), h.data(), 6, 6), 0);
        ASSERT_EQ(MP_MT_BoxBlurVertical(c.radius, kW, kH, src.data(), v.data(), 6, 6), 0);
        // Both half-passes start from a destination of 5s, although with kRGB every sample is
        // overwritten.
        EXPECT_EQ(h, horizontalReference(src, before, kW, kH, kRGB, c.expectedRadius));
        // The vertical radius is limited by the width too: 12 here, beyond the height of 9.
        EXPECT_EQ(v, verticalReference(src, before, kW, kH, kRGB, c.expectedRadius));
    }
}

TEST_F(BlurFamily, RadiiBeyondThirtyTwoBitSums)
{
    // A 32,768-pixel row of white with radius 32,767 (w = 65536 / 65535 = 1): across, every window sums
    // 65,535 samples of 65535 and gives 65534; down, the column window then sums 65,535 samples of 65534,
    // more than a signed 32-bit sum holds.
    const int W = 32768;
    std::vector<unsigned short> row(W, 65535);
    // H = 1 and radius 32767 = W - 1, so the radius is not limited. The vertical window repeats
    // the single row 65535 times.
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(32767, 1, W, 1, row.data(), row.data(), 2, 2), 0);
    const std::int64_t s = std::int64_t(65535) * 65535;
    // 4294836225 >> 8 = 16776704, and >> 8 again gives 65534.
    const std::int64_t across = (1 * (s >> 8)) >> 8;
    const std::int64_t t = std::int64_t(65535) * across;
    ASSERT_GT(t, std::int64_t(2147483647));
    // t = 4294770690; >> 8 gives 16776448, and >> 8 again gives 65533.
    const auto expected = static_cast<unsigned short>((1 * (t >> 8)) >> 8);
    EXPECT_EQ(row[0], expected);
    EXPECT_EQ(row[W / 2], expected);
    EXPECT_EQ(row[W - 1], expected);
}

}  // namespace
