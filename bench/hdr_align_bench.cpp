// Exposure alignment on the 24-megapixel image (6000 x 4000 RGB48) and its 1-megapixel preview (1224 x 816):
// the shift, rotation, zoom and grid searches at quality presets 1 and 4 (time and comparisons evaluated),
// and the row transforms (copy, shift, rotation and zoom resampling) over whole images.
//
// Arguments: size (0 = 24 MP, 1 = 1 MP), threads (0 = all) and, for the searches, the preset. Every case
// makes one untimed run first; the searches are timed call by call, the exposure restored untimed between
// calls (a successful search replaces it). With OpenCV found, the nearest OpenCV operation runs on the same
// data in the same process with the same threads: "x opencv" is our time as a multiple of its best of
// three (below 1: we are faster); the copy and the shift report a multiple of a memcpy ("x memcpy").

#include "hdr.h"
#include "align_settings.h"
#include "mp_state.h"
#include "sampling.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#ifdef HDR_BENCH_OPENCV_PHOTO
#include <opencv2/photo.hpp>
#endif
#ifdef HDR_BENCH_OPENCV_VIDEO
#include <opencv2/video.hpp>
#endif
#endif

namespace {

using tessaro_bench::threadsFor;

using Size = tessaro_bench::ImageSize;

using Image = std::vector<unsigned short>;
using Bitmap = std::vector<unsigned char>;

enum class Content { Master, Shifted, Rotated, Zoomed };

// The master and exposures that differ from it by a shift of (7, -4), a turn of 1.5 degrees or a zoom of
// 1.02 about the middle; made once per size, so every page is mapped before a timed loop.
const Image& sharedImage(const Size& s, Content content)
{
    // Cache for the generated images, keyed by width, height and content, kept for the whole
    // process. Each image is generated in full on first use, so its pages are touched before any
    // timed loop.
    static std::map<std::tuple<int, int, int>, std::unique_ptr<Image>> images;
    // operator[] inserts an empty pointer on the first lookup of a key, and the check below fills
    // it; later lookups return the same Image.
    auto& img = images[{s.width, s.height, int(content)}];
    if (!img) {
        // Interleaved three-channel 16-bit pixels. At 6000 x 4000 this is 72,000,000 values, 144
        // MB per image.
        img = std::make_unique<Image>(std::size_t(s.width) * s.height * 3);
        // a is 1.5 degrees in radians, about 0.02618; cx and cy are the image middle.
        const double cx = s.width * 0.5, cy = s.height * 0.5, a = 1.5 * 3.14159265358979 / 180.0;
        // At 6000 wide the scale is 6000 / 1224, about 4.90, and at 1224 wide it is 1, so the
        // texture covers the same scene at both sizes.
        const float scale = float(s.width) / 1224.0f;   // the same scene at both sizes
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                // (px, py) is the scene point that output pixel (x, y) shows. Each content maps
                // the output pixel back into the master's coordinates.
                double px = x, py = y;
                switch (content) {
                case Content::Master: break;
                // Pixel (x, y) shows the master's (x - 7, y + 4), so the master's point (100, 100)
                // appears at (107, 96): a shift of (7, -4).
                case Content::Shifted: px = x - 7.0; py = y + 4.0; break;
                // Turns the sample point by a about (cx, cy); the master is the case a = 0.
                case Content::Rotated:
                    px = cx + std::cos(a) * (x - cx) + std::sin(a) * (y - cy);
                    py = cy - std::sin(a) * (x - cx) + std::cos(a) * (y - cy);
                    break;
                // Each pixel samples the scene at 1.02 times its distance from the middle. On the
                // preview (cx = 612), x = 1000 samples px = 612 + 1.02 * 388 = 1007.76.
                case Content::Zoomed: px = cx + 1.02 * (x - cx); py = cy + 1.02 * (y - cy); break;
                }
                const float t = tessaro_bench::blobTexture(float(px), float(py), scale);
                // Scales the texture value by 60000 and adds 2000; t = 0.5 gives 32000.
                const auto v = static_cast<unsigned short>(t * 60000.0f + 2000.0f);
                // Pixel index times three: channels are stored interleaved, row by row.
                unsigned short* p = img->data() + (std::size_t(y) * s.width + x) * 3;
                p[0] = v;
                // Green and blue follow red at 0.9 and 0.8, so v = 32000 gives 28800 and 25600.
                p[1] = static_cast<unsigned short>(v * 0.9f);
                p[2] = static_cast<unsigned short>(v * 0.8f);
            }
    }
    // The reference stays valid for the rest of the process, because the cached Image is never
    // erased.
    return *img;
}

// The reference bitmap as the series builds it: the master's class bitmap, blurred with radius 2.
const Bitmap& sharedReference(const Size& s)
{
    // The same caching as sharedImage, keyed by size alone, since there is only one reference per
    // size.
    static std::map<std::pair<int, int>, std::unique_ptr<Bitmap>> refs;
    auto& b = refs[{s.width, s.height}];
    if (!b) {
        b = std::make_unique<Bitmap>(std::size_t(s.width) * s.height);
        Bitmap scratch(b->size());
        // Builds the master's class bitmap, one byte per pixel, into the cached buffer.
        MP_CreateMTB(-1, sharedImage(s, Content::Master).data(), b->data(), s.width, s.height, nullptr, nullptr,
                     nullptr);
        // Blurs the bitmap with radius 2; the scratch buffer matches the bitmap in size.
        MP_BlurMTB(-1, 2, s.width, s.height, b->data(), scratch.data());
    }
    return *b;
}

// Sets process-wide engine state before a case. Every case calls it so that its own thread count
// and preset apply, rather than those left by the previous case.
void setUp(int threads, int preset)
{
    tessaro_bench::useThreads(threads);
    // Equal luminance weights summing to 1.0 (0.3333 + 0.3334 + 0.3333).
    MP_UI_SetLuminanceWeights(0.3333f, 0.3334f, 0.3333f);
    MP_UI_SetAlignMTBSize(4);
    // The preset comes from the searches' third argument (1 or 4); the transforms always pass 1.
    MP_UI_SetAlignQuality(preset);
    MP_UI_CalcZoomTable(1);
    MP_UI_SetAlignSearchSmooth(1);
    MP_UI_SetLogOutput(0);
}

#ifdef TESSARO_HAVE_OPENCV
// Decides whether the rotation and zoom transforms get an OpenCV yardstick.
constexpr bool kOpenCv = true;
#else
constexpr bool kOpenCv = false;
#endif
#if defined(TESSARO_HAVE_OPENCV) && defined(HDR_BENCH_OPENCV_PHOTO)
// Only the shift search compares against the photo module's AlignMTB.
constexpr bool kOpenCvPhoto = true;
#else
constexpr bool kOpenCvPhoto = false;
#endif
#if defined(TESSARO_HAVE_OPENCV) && defined(HDR_BENCH_OPENCV_VIDEO)
// The rotation, zoom and grid searches compare against the video module's ECC and DIS flow.
constexpr bool kOpenCvVideo = true;
#else
constexpr bool kOpenCvVideo = false;
#endif

#ifdef TESSARO_HAVE_OPENCV
// The 8-bit grey image OpenCV's alignment methods take.
cv::Mat grey8(const Image& img, const Size& s)
{
    cv::Mat m8, grey;
    // Wraps the 16-bit buffer without copying and scales it to 8 bits by 1/256, so 32000 becomes
    // 125. The const_cast is needed only because the cv::Mat constructor takes a non-const
    // pointer.
    cv::Mat(s.height, s.width, CV_16UC3, const_cast<unsigned short*>(img.data())).convertTo(m8, CV_8UC3, 1.0 / 256.0);
    // The channels are read as R, G, B, in the order sharedImage writes them.
    cv::cvtColor(m8, grey, cv::COLOR_RGB2GRAY);
    return grey;
}
#endif

// ---- Searches -----------------------------------------------------------------------------------------

enum class Search { Shift, Rotation, Zoom, GridCoarse, GridFine };

// Runs one engine search of the exposure in `image` against the master and the cached reference
// bitmap, using `work` as the caller's scratch. It returns the search's own result. The image may
// be rewritten.
int runSearch(Search search, const Size& s, unsigned short* image, unsigned char* work)
{
    const Image& master = sharedImage(s, Content::Master);
    const Bitmap& ref = sharedReference(s);
    float before = 0, after = 0;
    int l = 0, t = 0, r = 0, b = 0;
    // The before and after values and the l, t, r, b outputs are discarded; afterwards the
    // benchmark reads only the comparison count, through MP_AlignLastFound.
    switch (search) {
    case Search::Shift:
        return MP_AlignScroll(1, work, master.data(), image, s.width, s.height, 0.5f, 1.0f, &before, &after, &l, &t,
                              &r, &b, ref.data());
    case Search::Rotation:
        return MP_AlignRotate(1, 1, work, master.data(), image, s.width, s.height, 1, 0.5f, 0.1f, 0.9f, &before,
                              &after, &l, &t, &r, &b, ref.data());
    case Search::Zoom:
        return MP_AlignZoom(1, 1, work, master.data(), image, s.width, s.height, 1, 0.5f, 0.1f, 0.9f, &before,
                            &after, &l, &t, &r, &b, ref.data());
    case Search::GridCoarse:
        return MP_AlignSearch(1, work, master.data(), image, s.width, s.height, 1, 0.5f, 0.5f, 64, 0.9f, &before,
                              &after, ref.data());
    case Search::GridFine:
        return MP_AlignSearchDefault(1, work, master.data(), image, s.width, s.height, 1, &before, &after,
                                     ref.data());
    }
    // Reached only for a value outside the enum.
    return 0;
}

// Picks the exposure each search runs on. Both grid searches fall to the default and run on the
// shifted exposure.
Content contentFor(Search search)
{
    switch (search) {
    case Search::Shift: return Content::Shifted;
    case Search::Rotation: return Content::Rotated;
    case Search::Zoom: return Content::Zoomed;
    default: return Content::Shifted;
    }
}

// One search case: a warm-up run, the OpenCV reference, then the timed calls. The exposure is
// restored before each call and the comparison count is recorded.
void BM_Search(benchmark::State& state, Search search)
{
    // range(0) indexes the image sizes: 0 is 24 MP, 1 is 1 MP.
    const Size s = tessaro_bench::kImageSizes[state.range(0)];
    const int threads = threadsFor(state.range(1));
    setUp(threads, int(state.range(2)));
    const Image& exposure = sharedImage(s, contentFor(search));
    // A working copy, because a successful search overwrites it; `exposure` stays unchanged for
    // the restores.
    Image image = exposure;
    // Eight bytes of scratch per pixel: 192 MB at 24 MP.
    std::vector<unsigned char> work(std::size_t(8) * s.width * s.height);
    auto ours = [&] { runSearch(search, s, image.data(), work.data()); };

    // The nearest OpenCV method on the grey images (the 1 MP preview for the iterative and dense ones).
#ifdef TESSARO_HAVE_OPENCV
    const cv::Mat g0 = grey8(sharedImage(s, Content::Master), s);
    const cv::Mat g1 = grey8(exposure, s);
#endif
    // Runs the OpenCV counterpart of the search. The whole lambda is what bestOfThreeMs times,
    // including the map-building loop in the grid branch.
    auto opencv = [&] {
#ifdef TESSARO_HAVE_OPENCV
        if (search == Search::Shift) {
#ifdef HDR_BENCH_OPENCV_PHOTO
            // Its search reaches +-(2^max_bits - 1) pixels: the smallest max_bits that covers our radius.
            const int radius = int((s.width + s.height) * 0.5 * MP_align_scroll_radius);
            // Finds the smallest bits with 2^bits - 1 at least the radius. A radius of 30 gives 5,
            // since 2^4 - 1 = 15 is too small and 2^5 - 1 = 31 covers it.
            int bits = 1;
            while ((1 << bits) - 1 < radius)
                ++bits;
            // The arguments are max_bits, exclude_range 4 and cut false.
            cv::Ptr<cv::AlignMTB> align = cv::createAlignMTB(bits, 4, false);
            benchmark::DoNotOptimize(align->calculateShift(g0, g1));
#endif
        } else if (search == Search::Rotation || search == Search::Zoom) {
#ifdef HDR_BENCH_OPENCV_VIDEO
            // ECC starts from the identity warp and refines it in place.
            cv::Mat warp = cv::Mat::eye(2, 3, CV_32F);
            // Rotation uses Euclidean motion (turn plus shift). Zoom needs affine, because
            // Euclidean motion has no scale.
            const int motion = search == Search::Rotation ? cv::MOTION_EUCLIDEAN : cv::MOTION_AFFINE;
            // Stops after 50 iterations or when the change falls below 1e-5; the Gaussian filter
            // size is 5.
            cv::findTransformECC(g0, g1, warp, motion,
                                 cv::TermCriteria(cv::TermCriteria::COUNT + cv::TermCriteria::EPS, 50, 1e-5),
                                 cv::noArray(), 5);
            benchmark::DoNotOptimize(warp.data);
#endif
        } else {
#ifdef HDR_BENCH_OPENCV_VIDEO
            cv::Ptr<cv::DISOpticalFlow> dis = cv::DISOpticalFlow::create(cv::DISOpticalFlow::PRESET_FAST);
            cv::Mat flow;
            dis->calc(g0, g1, flow);
            // remap takes absolute source coordinates, so each flow vector is added to its pixel's
            // position.
            cv::Mat map(s.height, s.width, CV_32FC2);
            for (int y = 0; y < s.height; ++y)
                for (int x = 0; x < s.width; ++x) {
                    const cv::Vec2f f = flow.at<cv::Vec2f>(y, x);
                    map.at<cv::Vec2f>(y, x) = cv::Vec2f(float(x) + f[0], float(y) + f[1]);
                }
            const cv::Mat src(s.height, s.width, CV_16UC3, const_cast<unsigned short*>(exposure.data()));
            cv::Mat dst;
            // Warps the 16-bit colour exposure, the counterpart of the grid search replacing the
            // image.
            cv::remap(src, dst, map, cv::noArray(), cv::INTER_LINEAR);
            benchmark::DoNotOptimize(dst.data);
#endif
        }
#endif
    };
    // The shift compares whenever the photo module is present. The others compare only on the 1 MP
    // preview (size index 1), so 24 MP runs report no "x opencv".
    const bool haveOpenCv = search == Search::Shift ? kOpenCvPhoto : (kOpenCvVideo && state.range(0) == 1);

    // The untimed first run; the restore after it gives the reference and the loop the original
    // exposure.
    ours();
    image = exposure;
    // Measured once, before the loop, on the same threads.
    const double reference = haveOpenCv ? tessaro_bench::bestOfThreeMs(opencv) : 0.0;
    double totalMs = 0.0;
    long comparisons = 0;
    for (auto _ : state) {
        // Times only the search itself; the restore below is excluded both here and, through
        // PauseTiming, from the framework's own time.
        const auto t0 = std::chrono::steady_clock::now();
        ours();
        benchmark::ClobberMemory();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // Overwritten each iteration, so the counter reports the comparisons of the last call.
        comparisons = MP_AlignLastFound().comparisons;
        state.PauseTiming();
        image = exposure;
        state.ResumeTiming();
    }
    state.counters["comparisons"] = double(comparisons);
    state.counters["threads"] = double(threads);
    // Mean time over the reference: a mean of 12 ms against a best of 8 ms reports 1.5.
    if (reference > 0.0 && state.iterations() > 0)
        state.counters["x opencv"] = totalMs / double(state.iterations()) / reference;
}

// Real time: the bands run on pool threads. The grid's fine pass on 24 MP tries up to 101 x 101 nodes.
BENCHMARK_CAPTURE(BM_Search, shift, Search::Shift)
    ->ArgNames({"size", "threads", "preset"})
    ->ArgsProduct({{0, 1}, {1, 0}, {1, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Like the shift registration: 2 sizes x 2 thread settings x 2 presets, 8 cases.
BENCHMARK_CAPTURE(BM_Search, rotation, Search::Rotation)
    ->ArgNames({"size", "threads", "preset"})
    ->ArgsProduct({{0, 1}, {1, 0}, {1, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Search, zoom, Search::Zoom)
    ->ArgNames({"size", "threads", "preset"})
    ->ArgsProduct({{0, 1}, {1, 0}, {1, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Runs MP_AlignSearch with 64 as its cell argument on the shifted exposure.
BENCHMARK_CAPTURE(BM_Search, grid_cell64, Search::GridCoarse)
    ->ArgNames({"size", "threads", "preset"})
    ->ArgsProduct({{0, 1}, {1, 0}, {1, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Runs MP_AlignSearchDefault on the same exposure.
BENCHMARK_CAPTURE(BM_Search, grid_cell10, Search::GridFine)
    ->ArgNames({"size", "threads", "preset"})
    ->ArgsProduct({{0, 1}, {1, 0}, {1, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---- Transforms ---------------------------------------------------------------------------------------

enum class Transform { Copy, Shift, Rotate, Zoom };

// One transform case over the master image: the geometry is built untimed, then a warm-up run, the
// yardstick, and the timed calls into dst.
void BM_Transform(benchmark::State& state, Transform transform)
{
    const Size s = tessaro_bench::kImageSizes[state.range(0)];
    const int threads = threadsFor(state.range(1));
    setUp(threads, 1);
    const Image& src = sharedImage(s, Content::Master);
    Image dst(src.size());
    const float w = float(s.width), h = float(s.height), cx = w * 0.5f, cy = h * 0.5f;
    // a is 1.5 degrees in radians; z = 0.98 is the zoom factor.
    const float a = 1.5f / 180.0f * 3.1415927f, z = 0.98f;
    // The quad of a turn by 1.5 degrees or a zoom by 0.98 about the middle, and the same as a 2 x 3 matrix
    // mapping destination to source for OpenCV.
    auto turn = [&](float x, float y) {
        return std::pair{cx + std::cos(a) * (x - cx) - std::sin(a) * (y - cy),
                         cy + std::sin(a) * (x - cx) + std::cos(a) * (y - cy)};
    };
    // Corner pairs in the order (0,0), (w,0), (0,h), (w,h), each as x then y.
    float corners[8];
    if (transform == Transform::Rotate) {
        const auto p00 = turn(0, 0), pw0 = turn(w, 0), p0h = turn(0, h), pwh = turn(w, h);
        const float k[8] = {p00.first, p00.second, pw0.first, pw0.second, p0h.first, p0h.second, pwh.first, pwh.second};
        std::copy(k, k + 8, corners);
    } else {
        // At 1 MP (cx = 612, cy = 408): x00 = 12.24, xw0 = 1211.76, y00 = 8.16, y0h = 807.84.
        const float x00 = cx - z * cx, y00 = cy - z * cy, xw0 = cx + z * (w - cx), y0h = cy + z * (h - cy);
        const float k[8] = {x00, y00, xw0, y00, x00, y0h, xw0, y0h};
        std::copy(k, k + 8, corners);
    }
    std::vector<int> table(std::size_t(s.width) * 4);
    // Four ints per column, built from the left edge's x and the per-pixel step. For the zoom at 1
    // MP the step is (1211.76 - 12.24) / 1224 = 0.98. It is built once, outside the timed loop,
    // and only the zoom reads it.
    MP_tex2DRowPrecalc(corners[0], (corners[2] - corners[0]) / w, s.width, table.data());
    auto ours = [&] {
        switch (transform) {
        case Transform::Copy: MP_MT_CopyImage(threads, 1, s.width, s.height, src.data(), dst.data()); break;
        // The same (7, -4) shift as the shifted exposure.
        case Transform::Shift: MP_MT_ShiftRGB48(1, 7, -4, s.width, s.height, dst.data(), src.data()); break;
        case Transform::Rotate: MP_MT_RotateRGB48(1, 1, s.width, s.height, corners, dst.data(), src.data()); break;
        case Transform::Zoom:
            MP_MT_ZoomRGB48(1, 1, s.width, s.height, corners, dst.data(), src.data(), table.data());
            break;
        }
    };
    // A separate buffer, so the yardstick never touches dst.
    Image yard(src.size());
    auto yardstick = [&] {
        if (transform == Transform::Copy || transform == Transform::Shift) {
            // Copy and shift are measured against a plain copy of the whole image: 144 MB at 24
            // MP.
            std::memcpy(yard.data(), src.data(), src.size() * sizeof(unsigned short));
            return;
        }
#ifdef TESSARO_HAVE_OPENCV
        const cv::Mat in(s.height, s.width, CV_16UC3, const_cast<unsigned short*>(src.data()));
        cv::Mat out(s.height, s.width, CV_16UC3, yard.data());
        cv::Mat m(2, 3, CV_64F);
        if (transform == Transform::Rotate) {
            const auto p00 = turn(0, 0), pw0 = turn(w, 0), p0h = turn(0, h);
            // The first column is the turned top edge per unit x, here cos a, about 0.99966. The
            // second column is the left edge per unit y, and the last is the turned origin, so the
            // matrix maps a destination pixel to its source as the quad does.
            m.at<double>(0, 0) = (pw0.first - p00.first) / w;
            m.at<double>(1, 0) = (pw0.second - p00.second) / w;
            m.at<double>(0, 1) = (p0h.first - p00.first) / h;
            m.at<double>(1, 1) = (p0h.second - p00.second) / h;
            m.at<double>(0, 2) = p00.first;
            m.at<double>(1, 2) = p00.second;
        } else {
            // Source x = 0.98 x + cx (1 - 0.98); at 1 MP the offset is 12.24.
            m = (cv::Mat_<double>(2, 3) << z, 0, cx - z * cx, 0, z, cy - z * cy);
        }
        // WARP_INVERSE_MAP makes OpenCV read m as destination to source. Because out wraps yard
        // with matching size and type, the result lands in that buffer.
        cv::warpAffine(in, out, m, out.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP);
#endif
    };
    // Copy and shift always have a yardstick; rotation and zoom have one only with OpenCV.
    const bool haveYardstick = transform == Transform::Copy || transform == Transform::Shift || kOpenCv;
    const char* counter = (transform == Transform::Copy || transform == Transform::Shift) ? "x memcpy" : "x opencv";

    ours();
    const double reference = haveYardstick ? tessaro_bench::bestOfThreeMs(yardstick) : 0.0;
    double totalMs = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ours();
        benchmark::ClobberMemory();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    if (reference > 0.0 && state.iterations() > 0)
        state.counters[counter] = totalMs / double(state.iterations()) / reference;
    state.counters["threads"] = double(threads);
    // Counts one read of the source and one write of the destination: twice 144 MB per call at 24
    // MP.
    state.SetBytesProcessed(state.iterations() * int64_t(src.size() * sizeof(unsigned short) * 2));
}

// Each transform runs at 2 sizes x 2 thread settings, 4 cases.
BENCHMARK_CAPTURE(BM_Transform, copy, Transform::Copy)
    ->ArgNames({"size", "threads"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Transform, shift, Transform::Shift)
    ->ArgNames({"size", "threads"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Transform, rotate_bilinear, Transform::Rotate)
    ->ArgNames({"size", "threads"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Transform, zoom_bilinear, Transform::Zoom)
    ->ArgNames({"size", "threads"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
