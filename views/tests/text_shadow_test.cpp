#include "text_shadow.h"

#include "engine_test_support.h"
#include "geometry_sets.h"
#include "mp_params.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using Pixel = std::array<unsigned short, 3>;

struct Rgb48 {
    int width = 0, height = 0;
    std::vector<unsigned short> data;

    Rgb48(int w, int h, Pixel fill) : width(w), height(h), data(std::size_t(w) * h * 3)
    {
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = fill[i % 3];
    }
    Pixel at(int x, int y) const
    {
        const std::size_t i = (std::size_t(y) * width + x) * 3;
        return {data[i], data[i + 1], data[i + 2]};
    }
    void set(int x, int y, Pixel p)
    {
        const std::size_t i = (std::size_t(y) * width + x) * 3;
        data[i] = p[0];
        data[i + 1] = p[1];
        data[i + 2] = p[2];
    }
};

// Text as the result writer marks it: 65535 in all three channels.
constexpr Pixel kText{65535, 65535, 65535};

struct Rect {   // inclusive
    int left, top, right, bottom;
};

// The crop rectangle of the image the mask covers: x1 and y1 exclusive.
struct Crop {
    int x0, y0, x1, y1;
};

// The engine's thread count is fixed by its initialisation; a second one resets every setting, so the
// original count and path come back on destruction, together with the geometry tables the test support grew.
class EngineThreads
{
public:
    explicit EngineThreads(int threads)
        : m_path(MP_UI_GetTexturesPath()), m_threads(MP_UI_GetIdealThreadCount())
    {
        reinit(m_path.c_str(), threads);
    }
    ~EngineThreads()
    {
        reinit(m_path.c_str(), m_threads);
        static MP_Params empty{};
        MP_calcGeometrySets(1024, 1024, 0, &empty);
    }
    EngineThreads(const EngineThreads&) = delete;
    EngineThreads& operator=(const EngineThreads&) = delete;

private:
    static void reinit(const char* path, int threads)
    {
        testing::internal::CaptureStdout();
        MP_UI_Init(path, threads);
        testing::internal::GetCapturedStdout();
    }
    std::string m_path;
    int m_threads;
};

class TextShadow : public testing::Test
{
protected:
    void SetUp() override { EnsureEngineInitialised(); }
};

// Runs the shadow on `image` with the mask of the crop rectangle; the text box is given by hand.
void Paint(Rgb48& image, const Rgb48& mask, const Crop& crop, const Rect& box)
{
    MP_UI_PaintTextShadow(image.data.data(), mask.data.data(), image.width, mask.width, mask.height, box.left,
                          box.right, box.top, box.bottom, crop.x0, crop.x1, crop.y0, crop.y1);
}

Rgb48 MaskWithText(const Crop& crop, const std::vector<Rect>& textInMask)
{
    Rgb48 mask(crop.x1 - crop.x0, crop.y1 - crop.y0, {0, 0, 0});
    for (const Rect& r : textInMask)
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) mask.set(x, y, kText);
    return mask;
}

TEST_F(TextShadow, WorkedCaption)
{
    // A 200 x 100 image of 40000, the caption block at columns 80..119, rows 30..89, the whole image as crop.
    // Windows are 11 x 11 = 121 mask pixels here; factor = trunc((121 - n) / 121 x 256).
    const Crop crop{0, 0, 200, 100};
    const Rgb48 mask = MaskWithText(crop, {{80, 30, 119, 89}});
    Rgb48 image(200, 100, {40000, 40000, 40000});
    Paint(image, mask, crop, {80, 30, 119, 89});

    struct Probe { const char* what; int x, y; unsigned short expected; };
    const Probe probes[] = {
        {"one column left of the text: 55 text pixels, factor 139", 79, 60, 21718},
        {"text pixel", 100, 60, 40000},
        {"text pixel at the block's corner", 80, 30, 40000},
        {"no text within 5 pixels", 10, 10, 40000},
        {"left edge of the area: 11 text pixels, factor 232", 75, 60, 36250},
        {"left of the area, no text in reach", 74, 60, 40000},
        {"diagonal to the corner: 25 text pixels, factor 203", 79, 29, 31718},
        {"top edge of the area: 11 text pixels", 100, 25, 36250},
        {"last column of the area (exclusive end = right + 5): 22 text pixels, factor 209", 123, 60, 32656},
        {"first column past the area keeps its value although text is in reach", 124, 60, 40000},
        {"last row of the area: 22 text pixels", 100, 93, 32656},
        {"first row past the area keeps its value", 100, 94, 40000},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(image.at(p.x, p.y), (Pixel{p.expected, p.expected, p.expected}));
    }
}

TEST_F(TextShadow, AreaClampedToTheCropAndWindowsClippedToTheMask)
{
    // A 40 x 30 image whose crop is columns 10..29, rows 5..24 (a 20 x 20 mask). Channels differ, so a
    // channel mix-up shows. Expected values: hand-computed factors f, each channel (c x f) >> 8.
    const Pixel plain{40000, 20000, 65535};
    const Pixel f244{38125, 19062, 62463};   // 8 x 11 window (88), 4 text pixels
    const Pixel f240{37500, 18750, 61439};   // 6 x 11 or 11 x 6 window (66), 4 text pixels
    const Pixel f249{38906, 19453, 63743};   // 11 x 7 window (77), 2 text pixels
    const Crop crop{10, 5, 30, 25};

    struct Probe { const char* what; int x, y; Pixel expected; };
    struct Case {
        const char* what;
        Rect textInMask;
        Rect box;   // the same text in image coordinates
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"text on the crop's left edge",
         {0, 8, 1, 9},
         {10, 13, 11, 14},
         {{"window clipped on the left", 12, 13, f244},
          {"on the crop's edge, window 6 columns wide", 10, 15, f240},
          {"last row of the area", 10, 18, f240},
          {"first row past the area", 10, 19, plain},
          {"left of the crop, text within 5 pixels", 9, 13, plain},
          {"text pixel", 10, 13, plain}}},
        {"text on the crop's bottom edge",
         {10, 18, 11, 19},
         {20, 23, 21, 24},
         {{"window clipped at the bottom", 20, 22, f244},
          {"on the crop's last row, window 6 rows high", 22, 24, f240},
          {"first column of the area", 15, 23, f249},
          {"below the crop, text within 5 pixels", 20, 25, plain},
          {"text pixel", 21, 24, plain}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rgb48 mask = MaskWithText(crop, {c.textInMask});
        Rgb48 image(40, 30, plain);
        Paint(image, mask, crop, c.box);
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(p.what);
            EXPECT_EQ(image.at(p.x, p.y), p.expected);
        }
        int changedOutsideCrop = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const bool inside = x >= crop.x0 && x < crop.x1 && y >= crop.y0 && y < crop.y1;
                if (!inside && image.at(x, y) != plain) ++changedOutsideCrop;
            }
        EXPECT_EQ(changedOutsideCrop, 0);
    }
}

TEST_F(TextShadow, NothingToDarken)
{
    const Pixel plain{40000, 20000, 65535};
    struct Case {
        const char* what;
        Crop crop;
        std::vector<Rect> textInMask;
        Rect box;
        bool nullImage, nullMask;
    };
    const Case cases[] = {
        // An empty mask leaves the box as left = x1, right = x0, top = y1, bottom = y0; on a crop narrower
        // than the radius the widened box still holds pixels, none of which has text nearby.
        {"empty mask on a narrow crop", {10, 5, 16, 12}, {}, {16, 12, 10, 5}, false, false},
        {"empty mask on a wide crop", {0, 0, 40, 30}, {}, {40, 30, 0, 0}, false, false},
        {"no mask buffer", {0, 0, 40, 30}, {{3, 3, 5, 5}}, {3, 3, 5, 5}, false, true},
        {"no image buffer", {0, 0, 40, 30}, {{3, 3, 5, 5}}, {3, 3, 5, 5}, true, false},
        {"limits before the start", {20, 20, 10, 10}, {}, {3, 3, 5, 5}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int mw = std::max(1, c.crop.x1 - c.crop.x0), mh = std::max(1, c.crop.y1 - c.crop.y0);
        Rgb48 mask(mw, mh, {0, 0, 0});
        for (const Rect& r : c.textInMask)
            for (int y = r.top; y <= r.bottom; ++y)
                for (int x = r.left; x <= r.right; ++x) mask.set(x, y, kText);
        Rgb48 image(40, 30, plain);
        const std::vector<unsigned short> before = image.data;
        MP_UI_PaintTextShadow(c.nullImage ? nullptr : image.data.data(), c.nullMask ? nullptr : mask.data.data(),
                              image.width, mask.width, mask.height, c.box.left, c.box.right, c.box.top,
                              c.box.bottom, c.crop.x0, c.crop.x1, c.crop.y0, c.crop.y1);
        EXPECT_EQ(image.data, before);
    }
}

TEST_F(TextShadow, OnlyTheRedChannelOfTheMaskMarksText)
{
    // Green and blue of the mask are not read: a pixel with red 0 is no text, whatever else it holds.
    const Crop crop{0, 0, 20, 20};
    Rgb48 mask(20, 20, {0, 65535, 65535});
    mask.set(10, 10, {1, 0, 0});
    Rgb48 image(20, 20, {40000, 40000, 40000});
    Paint(image, mask, crop, {10, 10, 10, 10});
    // One text pixel in a full window: factor trunc(120 / 121 x 256) = 253; 40000 x 253 >> 8 = 39531.
    EXPECT_EQ(image.at(11, 10), (Pixel{39531, 39531, 39531}));
    EXPECT_EQ(image.at(10, 10), (Pixel{40000, 40000, 40000}));
    EXPECT_EQ(image.at(10, 4), (Pixel{40000, 40000, 40000}));
}

// Hand-written text of odd shape in a 67 x 45 gradient, cropped at (3, 2)..(64, 43): bands of any count
// must give one result, and every pixel must match a direct count of its 11 x 11 window.
TEST_F(TextShadow, SameResultAtOneAndThreeThreads)
{
    const int W = 67, H = 45;
    const Crop crop{3, 2, 64, 43};
    const int mw = crop.x1 - crop.x0, mh = crop.y1 - crop.y0;
    Rgb48 mask(mw, mh, {0, 0, 0});
    for (int y = 6; y < 30; ++y)
        for (int x = 4; x < 55; ++x)
            if ((x * 7 + y * 13) % 11 == 0 || (x > 20 && x < 26 && y > 10) || (x == 54 && y == 29))
                mask.set(x, y, {65535, 0, 0});
    Rgb48 source(W, H, {0, 0, 0});
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            source.set(x, y, {static_cast<unsigned short>(x * 977 + y * 31), static_cast<unsigned short>(65535 - y * 1400),
                              static_cast<unsigned short>((x * y * 53) & 0xFFFF)});

    // The text box as the writer finds it: extremes of the text pixels, in image coordinates.
    Rect box{crop.x1, crop.y1, crop.x0, crop.y0};
    for (int y = 0; y < mh; ++y)
        for (int x = 0; x < mw; ++x)
            if (mask.at(x, y)[0] != 0) {
                box.left = std::min(box.left, x + crop.x0);
                box.right = std::max(box.right, x + crop.x0);
                box.top = std::min(box.top, y + crop.y0);
                box.bottom = std::max(box.bottom, y + crop.y0);
            }
    ASSERT_EQ(box.left, 7);
    ASSERT_EQ(box.right, 57);
    ASSERT_EQ(box.bottom, 31);

    std::vector<Rgb48> results;
    for (int threads : {1, 3}) {
        EngineThreads use(threads);
        ASSERT_EQ(MP_UI_GetIdealThreadCount(), threads);
        Rgb48 image = source;
        Paint(image, mask, crop, box);
        results.push_back(image);
    }
    EXPECT_EQ(results[0].data, results[1].data);

    // Direct count, pixel by pixel, over the area the box widened by 5 spans (right and bottom exclusive).
    const int left = std::max(box.left - 5, crop.x0), right = std::min(box.right + 5, crop.x1);
    const int top = std::max(box.top - 5, crop.y0), bottom = std::min(box.bottom + 5, crop.y1);
    int darkened = 0, mismatches = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Pixel expected = source.at(x, y);
            const bool inArea = x >= left && x < right && y >= top && y < bottom;
            if (inArea && mask.at(x - crop.x0, y - crop.y0)[0] == 0) {
                int area = 0, n = 0;
                for (int my = y - crop.y0 - 5; my <= y - crop.y0 + 5; ++my)
                    for (int mx = x - crop.x0 - 5; mx <= x - crop.x0 + 5; ++mx) {
                        if (mx < 0 || my < 0 || mx >= mw || my >= mh) continue;
                        ++area;
                        n += mask.at(mx, my)[0] != 0 ? 1 : 0;
                    }
                const unsigned factor = unsigned((area - n) * 256 / area);
                for (unsigned short& ch : expected) ch = static_cast<unsigned short>((ch * factor) >> 8);
                darkened += factor < 256 ? 1 : 0;
            }
            if (results[0].at(x, y) != expected) ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(darkened, 500);   // the fixture really exercises the shadow
}

}  // namespace
