#pragma once

// What every operator family's tests share: a record with the usual defaults, small images made in code, a
// runner that checks a driver the same way each time (1 thread against several, in place against out of place),
// the 16-bit round trip most results pass through, and a guard for the engine settings a test may change.
// Family set-up (registering the family's drivers, initialising the engine) stays in each family's own kit.

#include "dispatch.h"
#include "driver_frame.h"
#include "failure_cause.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace opkit {

using Rgb = std::array<unsigned short, 3>;
using Image = std::vector<unsigned short>;   // interleaved RGB48

// Zeroed record: loopstep 1, luminance weights 0.3333/0.3334/0.3333, preview scale 1, kernel exponent 2,
// loop-step multiplier 11.375, unit kernel multiplier 0.5; the combo row at method 0, opacity 100.
// Heap-allocated (13 KiB).
inline std::unique_ptr<MP_Params> Record(int comboRow)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    p->lumr = 0.3333f;
    p->lumg = 0.3334f;
    p->lumb = 0.3333f;
    p->previewscalingfactor = 1.0f;
    p->kernel_exponent = 2.0f;
    p->cpu_loopstep_mulitplier = 11.375f;
    p->unit_kernel_multiplier = 0.5f;
    p->p[comboRow][1] = 100.0f;
    return p;
}

// Six points at x = 0, 0.2, ... 1.0 with the given y values into row `row`.
inline void SetCurve(MP_Params& p, int row, const std::array<float, 6>& y)
{
    static const float xs[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = xs[i];
        p.p[row][2 * i + 1] = y[std::size_t(i)];
    }
}

inline void SetLinearCurve(MP_Params& p, int row)   // y = x
{
    SetCurve(p, row, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f});
}

inline void SetFlatCurve(MP_Params& p, int row, float y)
{
    SetCurve(p, row, {y, y, y, y, y, y});
}

inline Image Uniform(int width, int height, Rgb value)
{
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (std::size_t i = 0; i < img.size(); i += 3) {
        img[i] = value[0];
        img[i + 1] = value[1];
        img[i + 2] = value[2];
    }
    return img;
}

// Record(comboRow) with lx and lx_max prepared for `key` as the run entry prepares them before a CPU driver.
inline std::unique_ptr<MP_Params> RecordFor(const char* key, int comboRow)
{
    auto p = Record(comboRow);
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

// A width x height grey image of `ground` with pixel (x, y) grey `value`.
inline Image GreyWithPixel(int width, int height, unsigned short ground, int x, int y, unsigned short value)
{
    Image img(std::size_t(width) * std::size_t(height) * 3, ground);
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    img[i] = img[i + 1] = img[i + 2] = value;
    return img;
}

// Seeded, fixed noise over the whole 16-bit range (neighbouring pixels differ).
inline Image Noise(int width, int height, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> dist(0, 65535);
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (unsigned short& v : img) v = static_cast<unsigned short>(dist(gen));
    return img;
}

// A grey step edge: columns left of width / 2 at `low`, the others at `high`.
inline Image StepEdge(int width, int height, unsigned short low, unsigned short high)
{
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k)
                img[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(k)] =
                    x < width / 2 ? low : high;
    return img;
}

// A sharp synthetic scene for the deblurring tests: on a mid-grey ground, bright and dark blocks, a disc and
// stripes running both ways, every edge a hard step, each channel a little apart so the colour operators see
// three different planes.
inline Image SharpScene(int width, int height)
{
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int v = 30000;
            if (x > width / 8 && x < width / 3 && y > height / 6 && y < height / 2) v = 52000;
            if (x > width / 2 && x < 3 * width / 4 && y > height / 3 && y < 2 * height / 3) v = 9000;
            const int dx = x - 3 * width / 4, dy = y - height / 4;
            if (dx * dx + dy * dy < (height / 6) * (height / 6)) v = 60000;
            if (y > 3 * height / 4 && (x / 6) % 2 == 0) v = 15000;        // vertical stripes along the bottom
            if (x < width / 10 && (y / 5) % 2 == 0) v = 45000;             // horizontal stripes down the left
            const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            img[i] = static_cast<unsigned short>(v);
            img[i + 1] = static_cast<unsigned short>(v * 9 / 10);
            img[i + 2] = static_cast<unsigned short>(v * 8 / 10);
        }
    return img;
}

// The image blurred along its rows by a box of `length` pixels (odd) centred on each pixel, the row's ends
// repeated, the mean truncated: the camera-shake blur the deblurring tests start from.
inline Image BoxBlurRows(const Image& img, int width, int height, int length)
{
    Image out(img.size());
    const int half = length / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k) {
                long sum = 0;
                for (int d = -half; d <= half; ++d) {
                    const int xx = x + d < 0 ? 0 : (x + d >= width ? width - 1 : x + d);
                    sum += img[(std::size_t(y) * std::size_t(width) + std::size_t(xx)) * 3 + std::size_t(k)];
                }
                out[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(k)] =
                    static_cast<unsigned short>(sum / length);
            }
    return out;
}

inline Rgb PixelAt(const Image& img, int width, int x, int y)
{
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return {img[i], img[i + 1], img[i + 2]};
}

inline void SetPixel(Image& img, int width, int x, int y, Rgb value)
{
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    img[i] = value[0];
    img[i + 1] = value[1];
    img[i + 2] = value[2];
}

// A grey ramp from left to right: column x holds trunc(from + (to - from) x / (width - 1)).
inline Image Ramp(int width, int height, unsigned short from, unsigned short to)
{
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double t = width > 1 ? double(x) / double(width - 1) : 0.0;
            const auto v = static_cast<unsigned short>(double(from) + (double(to) - double(from)) * t);
            SetPixel(img, width, x, y, {v, v, v});
        }
    return img;
}

// `base` with seeded Gaussian noise of standard deviation sigma (16-bit levels) added to every sample, clamped
// to 0..65535; sigma 0 returns the base.
inline Image WithNoise(const Image& base, double sigma, unsigned seed)
{
    std::mt19937 gen(seed);
    std::normal_distribution<double> dist(0.0, sigma > 0.0 ? sigma : 1.0);
    Image img(base);
    if (!(sigma > 0.0)) return img;
    for (unsigned short& v : img) {
        const double n = double(v) + dist(gen);
        v = static_cast<unsigned short>(n < 0.0 ? 0.0 : (n > 65535.0 ? 65535.0 : n));
    }
    return img;
}

// The 16-bit value v after the trip through a normalised float and back: what a driver that computes on
// normalised values writes for an unchanged sample (0 -> 0, 256 -> 255, 32768 -> 32767, 65535 -> 65535).
inline unsigned short storeOf(unsigned short v)
{
    return MP_FloatToUShort(MP_UShortToFloat(v));
}

// Runs driver on src out of place (fresh copy of params each call) and returns dst, which starts filled
// with 0x5A5A so an unwritten pixel shows. *result receives the driver's result when given; otherwise the
// result must be success.
inline Image RunOutOfPlace(MP_DriverFn driver, const MP_Params& params, const Image& src, int width, int height,
                           int* result = nullptr)
{
    auto p = std::make_unique<MP_Params>(params);
    Image in = src;
    Image out(src.size(), 0x5A5A);
    const int r = driver(width, height, in.data(), out.data(), 6, 6, p.get());
    if (result)
        *result = r;
    else
        EXPECT_EQ(r, MP_SUCCESS);
    EXPECT_EQ(in, src) << "the source was written";
    return out;
}

inline Image RunInPlace(MP_DriverFn driver, const MP_Params& params, const Image& src, int width, int height)
{
    auto p = std::make_unique<MP_Params>(params);
    Image img = src;
    EXPECT_EQ(driver(width, height, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
    return img;
}

// Runs driver with the frame pinned to 1 thread and to 7, in and out of place, and expects all four results
// to be equal; returns the result of the 1-thread run out of place.
inline Image RunChecked(MP_DriverFn driver, const MP_Params& params, const Image& src, int width, int height)
{
    MP_FrameSetThreadCount(1);
    const Image one = RunOutOfPlace(driver, params, src, width, height);
    const Image oneInPlace = RunInPlace(driver, params, src, width, height);
    MP_FrameSetThreadCount(7);
    const Image seven = RunOutOfPlace(driver, params, src, width, height);
    const Image sevenInPlace = RunInPlace(driver, params, src, width, height);
    MP_FrameSetThreadCount(0);
    EXPECT_EQ(one, seven) << "1 thread and 7 threads differ";
    EXPECT_EQ(one, oneInPlace) << "in place differs from out of place";
    EXPECT_EQ(one, sevenInPlace) << "in place with 7 threads differs";
    return one;
}

// ---- Edge fixtures --------------------------------------------------------------------------------------

// `left` in the columns before x0, `right` from x0 on: one vertical edge.
inline Image VerticalEdge(int width, int height, int x0, Rgb left, Rgb right)
{
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixel(img, width, x, y, x < x0 ? left : right);
    return img;
}

// `top` in the rows before y0, `bottom` from y0 on: one horizontal edge.
inline Image HorizontalEdge(int width, int height, int y0, Rgb top, Rgb bottom)
{
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixel(img, width, x, y, y < y0 ? top : bottom);
    return img;
}

// A square of `inside` with its top left corner at (x0, y0) and sides `side` on `ground`: edges on all four
// sides and corners.
inline Image Square(int width, int height, int x0, int y0, int side, Rgb ground, Rgb inside)
{
    Image img = Uniform(width, height, ground);
    for (int y = std::max(0, y0); y < std::min(height, y0 + side); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x0 + side); ++x) SetPixel(img, width, x, y, inside);
    return img;
}

// ---- Random draws, untouched destinations, textures -------------------------------------------------------

// The engine's generator written out on its own (seed x 214013 + 2531011 modulo 2^32, draw (seed >> 16) &
// 0x7FFF), so a test predicts the draws of a seeded operator without calling the engine's MP_Random.
class RandomOracle {
public:
    explicit RandomOracle(unsigned seed) : m_seed(seed) {}
    int next()
    {
        m_seed = m_seed * 214013u + 2531011u;
        return int((m_seed >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t m_seed;
};

// A destination filled with a pattern no operator writes by chance (every sample differs from its
// neighbours), and the check that nothing in it changed.
class Sentinel {
public:
    explicit Sentinel(std::size_t samples) : m_image(samples)
    {
        for (std::size_t i = 0; i < samples; ++i) m_image[i] = pattern(i);
    }
    unsigned short* data() { return m_image.data(); }
    const Image& image() const { return m_image; }
    // Index of the first changed sample, or -1 when none changed.
    std::ptrdiff_t firstChange() const
    {
        for (std::size_t i = 0; i < m_image.size(); ++i)
            if (m_image[i] != pattern(i)) return std::ptrdiff_t(i);
        return -1;
    }
    bool untouched() const { return firstChange() < 0; }

private:
    static unsigned short pattern(std::size_t i) { return static_cast<unsigned short>(0xA5C3u ^ (i * 2654435761u >> 7)); }
    Image m_image;
};

// A run that finds the picture it draws from missing: MP_OUTOFMEMORY, noted as a missing texture, with neither
// image written, out of place and in place.
inline void ExpectMissingTextureFailure(MP_DriverFn driver, const MP_Params& params, const Image& src, int width,
                                        int height)
{
    auto p = std::make_unique<MP_Params>(params);
    Image in = src;
    Sentinel dst(src.size());
    MP_ClearFailureCause();
    EXPECT_EQ(driver(width, height, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
    EXPECT_EQ(MP_GetFailureCause(), MP_CAUSE_TEXTURE_MISSING);
    EXPECT_TRUE(dst.untouched()) << "destination written at sample " << dst.firstChange();
    EXPECT_EQ(in, src) << "the source was written";
    Image img = src;
    MP_ClearFailureCause();
    EXPECT_EQ(driver(width, height, img.data(), img.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
    EXPECT_EQ(MP_GetFailureCause(), MP_CAUSE_TEXTURE_MISSING);
    EXPECT_EQ(img, src) << "written in place";
}

// A texture registry slot filled with a picture made in code for the length of a test and freed on the way out.
// bytesPerPixel 3 is 8-bit RGB, 6 is RGB48; `fill` gives byte `i` of the pixel data (every byte `fill(i)`).
class InstalledTexture {
public:
    InstalledTexture(int slot, int width, int height, int bytesPerPixel, std::function<unsigned char(std::size_t)> fill)
        : m_slot(slot)
    {
        MP_AllocTexture(unsigned(slot), width, height, bytesPerPixel, 0);
        auto* data = static_cast<unsigned char*>(MP_GetTextureData(unsigned(slot)));
        EXPECT_NE(data, nullptr) << "texture slot " << slot << " could not be filled";
        if (!data) return;
        const std::size_t bytes = std::size_t(width) * std::size_t(height) * std::size_t(bytesPerPixel);
        for (std::size_t i = 0; i < bytes; ++i) data[i] = fill(i);
    }
    InstalledTexture(int slot, int width, int height, int bytesPerPixel, unsigned char value)
        : InstalledTexture(slot, width, height, bytesPerPixel, [value](std::size_t) { return value; })
    {
    }
    ~InstalledTexture() { MP_FreeTexture(m_slot); }
    InstalledTexture(const InstalledTexture&) = delete;
    InstalledTexture& operator=(const InstalledTexture&) = delete;

private:
    int m_slot;
};

// ---- Slot stand-in --------------------------------------------------------------------------------------

// A driver put into the dispatch slot of `key` while it lives; the previous slot comes back when it goes out of
// scope. It records the record and the image size of every call it receives and, unless told otherwise,
// copies src to dst (srcBytesPerPixel bytes a pixel) and returns MP_SUCCESS. With a result other than
// MP_SUCCESS it writes nothing and returns that result. `during` runs inside each call (after the copy), for a
// test that reports progress or looks at engine state from inside the nested driver. At most four stand-ins
// live at once; they are not thread-safe (drivers run one at a time).
class SlotStandIn {
public:
    explicit SlotStandIn(const char* key, int result = MP_SUCCESS, std::function<void()> during = {})
        : m_key(key), m_result(result), m_during(std::move(during)), m_previous(MP_GetDriver(key))
    {
        for (m_slot = 0; m_slot < kSlots && instances()[m_slot]; ++m_slot) {}
        EXPECT_LT(m_slot, kSlots) << "too many slot stand-ins at once";
        if (m_slot >= kSlots) return;
        instances()[m_slot] = this;
        EXPECT_TRUE(MP_RegisterDriver(key, trampolines()[m_slot])) << key << " is not a dispatch key";
    }
    ~SlotStandIn()
    {
        if (m_slot >= kSlots) return;
        MP_RegisterDriver(m_key, m_previous);
        instances()[m_slot] = nullptr;
    }
    SlotStandIn(const SlotStandIn&) = delete;
    SlotStandIn& operator=(const SlotStandIn&) = delete;

    int calls() const { return int(m_records.size()); }
    // The record of call n (0-based); the test fails and gets a zeroed record when there was no such call.
    const MP_Params& record(int n = 0) const
    {
        static const MP_Params empty{};
        EXPECT_LT(n, calls()) << "the stand-in in " << m_key << " was not called";
        return n < calls() ? *m_records[std::size_t(n)] : empty;
    }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    static constexpr int kSlots = 4;
    static SlotStandIn** instances()
    {
        static SlotStandIn* live[kSlots] = {};
        return live;
    }
    template <int N>
    static int trampoline(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                          MP_Params* params)
    {
        return instances()[N]->call(width, height, src, dst, sbpp, dbpp, params);
    }
    static const MP_DriverFn* trampolines()
    {
        static const MP_DriverFn fns[kSlots] = {trampoline<0>, trampoline<1>, trampoline<2>, trampoline<3>};
        return fns;
    }
    int call(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int /*dbpp*/,
             MP_Params* params)
    {
        m_records.push_back(std::make_unique<MP_Params>(*params));
        m_width = width;
        m_height = height;
        if (m_result == MP_SUCCESS && width > 0 && height > 0)
            std::memmove(dst, src, std::size_t(width) * std::size_t(height) * std::size_t(sbpp));
        if (m_during) m_during();
        return m_result;
    }

    const char* m_key;
    int m_result;
    std::function<void()> m_during;
    MP_DriverFn m_previous;
    int m_slot = 0;
    std::vector<std::unique_ptr<MP_Params>> m_records;
    int m_width = 0;
    int m_height = 0;
};

// Every allocation one successful run makes, refused in turn (the engine's scratch block released before each
// run, so each run allocates the same blocks): each run must either answer MP_OUTOFMEMORY and leave the picture
// as it was, or, where the driver has a way round the missing block, succeed with the very picture of the run
// without refusals; out of place (the source and a sentinel destination of the source's size) and, with
// `inPlace`, in place. A refusal the run swallows, succeeding with a part of its work missing, fails here.
// Returns how many refusals made the run fail.
inline long ExpectRefusalsFailOrChangeNothing(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h,
                                              bool inPlace = true)
{
    // One run on a fresh copy of the record, from a released scratch block, with allocation `refused` refused
    // (none for -1).
    auto run = [&](unsigned short* in, unsigned short* out, long refused) {
        MP_Params copy = p;
        MP_ClearBuffer();
        if (refused >= 0) MP_TestFailAllocations(1, int(refused));
        const int rc = driver(w, h, in, out, 6, 6, &copy);
        MP_TestFailAllocations(0, 0);
        return rc;
    };
    Image in = src;
    Sentinel expected(src.size());
    MP_TestResetAllocationCount();
    EXPECT_EQ(run(in.data(), expected.data(), -1), MP_SUCCESS);
    const long allocations = MP_TestAllocationCount();
    Image expectedInPlace = src;
    if (inPlace) EXPECT_EQ(run(expectedInPlace.data(), expectedInPlace.data(), -1), MP_SUCCESS);
    long failed = 0;
    for (long k = 0; k < allocations; ++k) {
        SCOPED_TRACE(::testing::Message() << "allocation " << k << " of " << allocations << " refused");
        Sentinel dst(src.size());
        in = src;
        const int rc = run(in.data(), dst.data(), k);
        EXPECT_EQ(in, src) << "the source was written";
        if (rc == MP_SUCCESS) {
            EXPECT_EQ(dst.image(), expected.image()) << "a refusal changed the picture of a successful run";
        } else {
            ++failed;
            EXPECT_EQ(rc, MP_OUTOFMEMORY);
            EXPECT_TRUE(dst.untouched()) << "the destination was written at sample " << dst.firstChange();
        }
        if (!inPlace) continue;
        Image img = src;
        EXPECT_EQ(run(img.data(), img.data(), k), rc) << "in place";
        EXPECT_EQ(img, rc == MP_SUCCESS ? expectedInPlace : src) << "in place";
    }
    return failed;
}

// Restores the engine settings an operator test may change (variant options, panorama mode, thread override,
// allocation hook, abort flag) when it goes out of scope.
class SettingsGuard {
public:
    SettingsGuard() : m_iVariantOptions(MP_UI_GetVariantOptions()), m_iPanorama(MP_UI_GetPanoramaMode()) {}
    ~SettingsGuard()
    {
        MP_UI_SetVariantOptions(m_iVariantOptions);
        MP_UI_SetPanoramaMode(m_iPanorama);
        MP_FrameSetThreadCount(0);
        MP_TestFailAllocations(0, 0);
        MP_UI_SetAbort(0);
    }
    SettingsGuard(const SettingsGuard&) = delete;
    SettingsGuard& operator=(const SettingsGuard&) = delete;

private:
    int m_iVariantOptions;
    int m_iPanorama;
};

}   // namespace opkit
