/*
 * Tests the image container that holds four image buffers. Create fills each buffer with a
 * checkerboard and logs the buffer count and size. GetBuffer returns a data-less fallback for
 * slots outside 0 to 3. CheckReady, IsReady and ClearReady report readiness. Mirror, RotateLeft
 * and RotateRight act on one buffer or on all of them.
 */
#include "selective_painter_test_support.h"

#include "sepa_image_container.h"

#include "test_doubles.h"

#include <gtest/gtest.h>

using namespace sepa_test;

namespace {

std::vector<quint16> Pixel(const TSePa_ImageBuffer& image, int x, int y)
{
    // Samples are read as three interleaved values per pixel, row by row with no padding, so pixel
    // (16, 0) starts at offset 48. Widening to size_t before multiplying keeps the index of a
    // large image from overflowing int.
    const quint16* p = image.Data() + (std::size_t(y) * std::size_t(image.Width()) + std::size_t(x)) * 3;
    return {p[0], p[1], p[2]};
}

}  // namespace

TEST(SePaImageContainer, CreateShowsTheCheckerboard)
{
    CSePa_ImageContainer images(nullptr);
    std::string text;
    {
        // Stdout is captured only around Create, so the text holds just the creation log checked
        // below.
        StdoutCapture capture;
        images.Create({100, 50});
        text = capture.text();
    }
    EXPECT_NE(text.find("4 Buffer created (100/50 = 0.1 MB)."), std::string::npos) << text;
    for (int i = 0; i < 4; ++i) {
        const TSePa_ImageBuffer* image = images.GetBuffer(i);
        ASSERT_EQ(image->Size(), QSize(100, 50));
        // Pixels 0 and 16 of the first row must differ, which shows the pattern and not a flat
        // fill.
        EXPECT_EQ(Pixel(*image, 0, 0), (std::vector<quint16>{22616, 22616, 22616})) << i;
        EXPECT_EQ(Pixel(*image, 16, 0), (std::vector<quint16>{43176, 43176, 43176})) << i;
        EXPECT_EQ(image->GetParam()->iCode, 13);
        EXPECT_EQ(image->GetParam()->iIndex, i);
    }
    // Slot 4 is one past the last buffer and -1 is below the first; both, like 5, must give an
    // object with no data and index -1 rather than a null pointer.
    for (int slot : {5, -1, 4}) {
        TSePa_ImageBuffer* fallback = images.GetBuffer(slot);
        EXPECT_FALSE(fallback->HoldsData()) << slot;
        EXPECT_EQ(fallback->GetParam()->iIndex, -1);
    }
    // A zero height throws, and the container created just before stays created.
    EXPECT_THROW(images.Create({100, 0}), Helper::CExceptionInvalidParameter);
    EXPECT_TRUE(images.IsCreated());
}

TEST(SePaImageContainer, Readiness)
{
    CSePa_ImageContainer images(nullptr);
    // Before Create there are no images, so CheckReady throws instead of returning.
    EXPECT_THROW(images.CheckReady(), CSePa_ExceptionImagesNotAvailable);
    EXPECT_FALSE(images.IsReady());
    StdoutCapture quiet;
    images.Create({6, 4});
    images.CheckReady();
    EXPECT_TRUE(images.IsReady());
    images.ClearReady();
    EXPECT_FALSE(images.IsReady());
}

TEST(SePaImageContainer, SelectorChoosesTheImages)
{
    CSePa_ImageContainer images(nullptr);
    StdoutCapture quiet;
    images.Create({6, 4});
    std::vector<std::vector<quint16>> before;
    for (int i = 0; i < 4; ++i) {
        TSePa_ImageBuffer* image = images.GetBuffer(i);
        // Each buffer is marked occupied and filled with k * 31 + i, so no two buffers hold the
        // same samples and a transform on one of them can be detected.
        image->GetParam()->bOccupied = true;
        for (quint32 k = 0; k < image->SamplesInUse(); ++k) image->Data()[k] = quint16(k * 31 + unsigned(i));
        before.push_back(Samples(*image));
    }
    // Only buffer 2 may change; the comparison below expects equality for every other index.
    images.Mirror(2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Samples(*images.GetBuffer(i)) == before[std::size_t(i)], i != 2) << i;
    // On a 6 x 4 image a horizontal mirror moves pixel (5, 0) to (0, 0); its first sample is at
    // offset 5 * 3 = 15, so it holds 15 * 31 + 2.
    EXPECT_EQ(Pixel(*images.GetBuffer(2), 0, 0), (std::vector<quint16>{5 * 3 * 31 + 2, 5 * 3 * 31 + 31 + 2, 5 * 3 * 31 + 62 + 2}));
    // A second mirror undoes the first, so buffer 2 again matches its saved samples before the
    // rotation checks.
    images.Mirror(2);
    // Rotating all buffers swaps width and height: 6 x 4 becomes 4 x 6, both for the container and
    // for each buffer.
    images.RotateLeft(CSePa_BufferContainer<TSePa_ImageBuffer>::kAllBuffers);
    EXPECT_EQ(images.Size(), QSize(4, 6));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(images.GetBuffer(i)->Size(), QSize(4, 6)) << i;
    // A right rotation passed 0xFFFFFFFFu as the selector must also reach all four buffers,
    // because each one is then expected to be back to its original samples.
    images.RotateRight(0xFFFFFFFFu);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Samples(*images.GetBuffer(i)), before[std::size_t(i)]) << i;
}
