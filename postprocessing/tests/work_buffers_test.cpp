// The process-wide work buffers of the pipeline, the result pixmap and the filtered exposure pixmap.

#include "post_processing.h"

#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "exposure.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "pipeline_test_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <vector>

namespace {

using Rgb = std::array<unsigned short, 3>;

// Builds a w by h interleaved RGB image with three 16-bit samples per pixel and every pixel set to
// colour. Both sides are widened to std::size_t before they are multiplied.
std::vector<unsigned short> Uniform(int w, int h, Rgb colour)
{
    std::vector<unsigned short> image(std::size_t(w) * std::size_t(h) * 3);
    // Steps by three, so each pass writes one whole pixel. The sample count is a multiple of
    // three, so the last pass stays inside the vector.
    for (std::size_t i = 0; i < image.size(); i += 3) {
        image[i] = colour[0];
        image[i + 1] = colour[1];
        image[i + 2] = colour[2];
    }
    return image;
}

// Every pixel different from its neighbours, so a copy that shifts or swaps samples shows.
std::vector<unsigned short> Ramp(int w, int h)
{
    std::vector<unsigned short> image(std::size_t(w) * std::size_t(h) * 3);
    // Consecutive samples differ by 2741 modulo 65536, so no sample equals its neighbour and a
    // shifted or swapped copy fails std::equal. The cast keeps the value in 16 bits.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<unsigned short>((i * 2741u + 17u) % 65536u);
    return image;
}

// Reads pixel (x, y) of an interleaved RGB buffer that is w pixels wide. For w = 32, x = 31 and y
// = 23 the offset is (23 * 32 + 31) * 3 = 2301, which is the last pixel of a 32 by 24 buffer.
Rgb PixelOf(const unsigned short* buffer, int w, int x, int y)
{
    const unsigned short* p = buffer + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3;
    return {p[0], p[1], p[2]};
}

// Every pixel of the image has the colour (r, g, b); reports the first that does not.
::testing::AssertionResult AllPixelsAre(const QImage& image, int r, int g, int b)
{
    // Walks rows, then columns, so the mismatch it reports is the top-most, left-most one.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) != r || qGreen(p) != g || qBlue(p) != b)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << qRed(p) << ", "
                                                     << qGreen(p) << ", " << qBlue(p) << ")";
        }
    return ::testing::AssertionSuccess();
}

std::array<int, 3> Border()
{
    // Copies the static preview border colour into ints so it can be compared with std::array<int,
    // 3> literals in the expectations.
    const unsigned char* c = IExposure::s_PreviewBorderColor;
    return {c[0], c[1], c[2]};
}

// Records every message box request and the thread it came on.
struct MessageRecorder
{
    // Every request the hook received, in arrival order. The tests read it only on the test
    // thread, after the preparing thread has finished or events have been processed.
    std::vector<MessageBoxRequest> requests;
    // Counts hook calls made on a thread other than the application's thread. The worker test
    // expects zero.
    std::atomic<int> offGuiThread{0};
    // Answers every request with Ok at once, so no box waits for a user during a test.
    MessageAnswerHook::Scoped hook{[this](const MessageBoxRequest& request) {
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) ++offGuiThread;
        requests.push_back(request);
        return QMessageBox::Ok;
    }};
};

class WorkBuffersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts with the pipeline engine present, no allocation refusal set and both
        // work buffers freed. FreeWorkBuffersNullsBothBuffersAndSizes relies on this freed state
        // for its first checks.
        EnsurePipelineEngine();
        // The same call the tests use to stop refusing allocations.
        MP_TestFailAllocations(0, 0);
        CPostProcessing::FreeWorkBuffers();
        // Saves the static border colour, which GetResultPixmap and several tests overwrite, so
        // TearDown can put it back for the next test.
        for (int i = 0; i < 3; ++i) m_Border[i] = IExposure::s_PreviewBorderColor[i];
    }
    void TearDown() override
    {
        // Clears any refusal a test left set, so the next test allocates normally.
        MP_TestFailAllocations(0, 0);
        CPostProcessing::FreeWorkBuffers();
        for (int i = 0; i < 3; ++i) IExposure::s_PreviewBorderColor[i] = m_Border[i];
    }

private:
    // Border colour as it was before the test.
    unsigned char m_Border[3] = {};
};

TEST_F(WorkBuffersTest, TargetSizeIsTheRequestFittedIntoTheSource)
{
    // One fitting case: the source size, the box asked for and the size the buffer must get.
    struct Case
    {
        const char* what;
        QSize source, requested, expected;
    };
    // Fitting keeps the ratio by taking the smaller factor. For 4000 by 3000 into 800 by 800 that
    // is min(0.2, 0.27) = 0.2, giving 800 by 600. For 1000 by 500 into 400 by 100 it is min(0.4,
    // 0.2) = 0.2, giving 200 by 100. A zero box and a box wider than the source both keep 4000 by
    // 3000.
    const Case cases[] = {
        {"box taller than the ratio: the height shrinks", {4000, 3000}, {800, 800}, {800, 600}},
        {"box wider than the source: full size", {4000, 3000}, {5000, 100}, {4000, 3000}},
        {"no request: full size", {4000, 3000}, {0, 0}, {4000, 3000}},
        {"box wider than the ratio: the width shrinks", {1000, 500}, {400, 100}, {200, 100}},
    };
    // Only the size matters here: one black source large enough for every case.
    const std::vector<unsigned short> source(std::size_t(4000) * 3000 * 3, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs for the main and for the thumbnail buffer, and both must fit sizes the
        // same way.
        for (bool thumbnail : {false, true}) {
            SCOPED_TRACE(thumbnail ? "thumbnail" : "main");
            // The same source is prepared again for each case, so this also covers re-preparing an
            // existing buffer at another target size.
            ASSERT_TRUE(CPostProcessing::PrepareSource(source.data(), c.source, c.requested, thumbnail));
            const QSize size = thumbnail ? CPostProcessing::GetThumbnailSize() : CPostProcessing::GetResultSize();
            EXPECT_EQ(size, c.expected);
            // A successful preparation leaves a buffer of the kind asked for.
            EXPECT_NE(thumbnail ? CPostProcessing::GetThumbnailBuffer() : CPostProcessing::GetResultBuffer(),
                      nullptr);
        }
    }
}

TEST_F(WorkBuffersTest, BufferHoldsTheScaledSource)
{
    // A uniform source gives the same colour in every output pixel under averaging or
    // interpolation. The check therefore holds whichever method a size selects.
    const Rgb colour{40000, 20000, 10000};
    const std::vector<unsigned short> uniform = Uniform(64, 48, colour);
    const QSize sizes[] = {{32, 24}, {50, 30}, {7, 5}};   // area average, bilinear, large reduction
    for (const QSize& requested : sizes) {
        SCOPED_TRACE(testing::Message() << requested.width() << " x " << requested.height());
        ASSERT_TRUE(CPostProcessing::PrepareSource(uniform.data(), {64, 48}, requested, false));
        // Reads the size back instead of assuming it, because 50 by 30 fits to 40 by 30 under the
        // rule of the first test.
        const QSize size = CPostProcessing::GetResultSize();
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                ASSERT_EQ(PixelOf(CPostProcessing::GetResultBuffer(), size.width(), x, y), colour)
                    << "at " << x << ", " << y;
    }

    // At full size the buffer is a sample-for-sample copy.
    const std::vector<unsigned short> ramp = Ramp(67, 45);
    // A {0, 0} request keeps the full 67 by 45 size. The odd dimensions make a wrong row length
    // show.
    ASSERT_TRUE(CPostProcessing::PrepareSource(ramp.data(), {67, 45}, {0, 0}, false));
    ASSERT_EQ(CPostProcessing::GetResultSize(), QSize(67, 45));
    // Compares all 67 * 45 * 3 = 9045 samples, in order, against the buffer.
    EXPECT_TRUE(std::equal(ramp.begin(), ramp.end(), CPostProcessing::GetResultBuffer()));
}

TEST_F(WorkBuffersTest, SameSizeKeepsTheBufferAndAnotherSizeReplacesIt)
{
    const std::vector<unsigned short> first = Uniform(64, 48, {1000, 2000, 3000});
    const std::vector<unsigned short> second = Uniform(64, 48, {4000, 5000, 6000});
    for (bool thumbnail : {false, true}) {
        SCOPED_TRACE(thumbnail ? "thumbnail" : "main");
        auto buffer = [&] {
            return thumbnail ? CPostProcessing::GetThumbnailBuffer() : CPostProcessing::GetResultBuffer();
        };
        // Starting point for both kinds: a 32 by 24 buffer holding the first colour.
        ASSERT_TRUE(CPostProcessing::PrepareSource(first.data(), {64, 48}, {32, 24}, thumbnail));
        unsigned short* kept = buffer();

        // Starts the count at zero, so only the next preparation's allocations are seen.
        MP_TestResetAllocationCount();
        ASSERT_TRUE(CPostProcessing::PrepareSource(second.data(), {64, 48}, {32, 24}, thumbnail));
        // Preparing again at the same size reuses the buffer and writes the new source into it.
        EXPECT_EQ(MP_TestAllocationCount(), 0) << "same size: no new allocation";
        EXPECT_EQ(buffer(), kept);
        // Pixel (31, 23) is the last one of a 32 by 24 buffer, so a partial overwrite would still
        // show the old colour there.
        EXPECT_EQ(PixelOf(buffer(), 32, 31, 23), (Rgb{4000, 5000, 6000})) << "the kept buffer holds the new source";

        MP_TestResetAllocationCount();
        ASSERT_TRUE(CPostProcessing::PrepareSource(first.data(), {64, 48}, {16, 12}, thumbnail));
        // Exactly one allocation for the new 16 by 12 buffer. Unlike the bilinear case further
        // down, a reduction by four makes no further allocation here.
        EXPECT_EQ(MP_TestAllocationCount(), 1) << "another size: one new buffer";
        EXPECT_EQ(thumbnail ? CPostProcessing::GetThumbnailSize() : CPostProcessing::GetResultSize(), QSize(16, 12));
        // Pixel (15, 11) is the last one of the 16 by 12 buffer.
        EXPECT_EQ(PixelOf(buffer(), 16, 15, 11), (Rgb{1000, 2000, 3000}));
    }
}

TEST_F(WorkBuffersTest, MainAndThumbnailBuffersAreIndependent)
{
    const std::vector<unsigned short> mainImage = Ramp(64, 48);
    const std::vector<unsigned short> tileImage = Uniform(64, 48, {9000, 8000, 7000});

    // A thumbnail preparation leaves the main buffer alone ...
    ASSERT_TRUE(CPostProcessing::PrepareSource(mainImage.data(), {64, 48}, {0, 0}, false));
    // Kept to show that the thumbnail preparation neither moves nor rewrites the main buffer.
    unsigned short* mainBuffer = CPostProcessing::GetResultBuffer();
    ASSERT_TRUE(CPostProcessing::PrepareSource(tileImage.data(), {64, 48}, {16, 12}, true));
    EXPECT_EQ(CPostProcessing::GetResultBuffer(), mainBuffer);
    EXPECT_EQ(CPostProcessing::GetResultSize(), QSize(64, 48));
    // The ramp checks every sample, not just the pointer.
    EXPECT_TRUE(std::equal(mainImage.begin(), mainImage.end(), CPostProcessing::GetResultBuffer()));
    EXPECT_NE(CPostProcessing::GetThumbnailBuffer(), mainBuffer);

    // ... and the reverse, also when the main buffer changes size.
    unsigned short* tileBuffer = CPostProcessing::GetThumbnailBuffer();
    // Changing the main size to 32 by 24 replaces the main buffer. The thumbnail pointer, size and
    // every pixel must stay as they were.
    ASSERT_TRUE(CPostProcessing::PrepareSource(mainImage.data(), {64, 48}, {32, 24}, false));
    EXPECT_EQ(CPostProcessing::GetThumbnailBuffer(), tileBuffer);
    EXPECT_EQ(CPostProcessing::GetThumbnailSize(), QSize(16, 12));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(PixelOf(tileBuffer, 16, x, y), (Rgb{9000, 8000, 7000}));
}

TEST_F(WorkBuffersTest, FreeWorkBuffersNullsBothBuffersAndSizes)
{
    // The fixture starts from freed buffers: the state before the first preparation.
    EXPECT_EQ(CPostProcessing::GetResultBuffer(), nullptr);
    EXPECT_EQ(CPostProcessing::GetThumbnailBuffer(), nullptr);
    // With no buffer, the result pixmap is null.
    EXPECT_TRUE(CPostProcessing::GetResultPixmap(false, false).isNull());

    const std::vector<unsigned short> image = Uniform(16, 16, {1, 2, 3});
    ASSERT_TRUE(CPostProcessing::PrepareSource(image.data(), {16, 16}, {0, 0}, false));
    ASSERT_TRUE(CPostProcessing::PrepareSource(image.data(), {16, 16}, {8, 8}, true));
    // Freeing resets both pointers and both sizes, as checked below.
    CPostProcessing::FreeWorkBuffers();
    EXPECT_EQ(CPostProcessing::GetResultBuffer(), nullptr);
    EXPECT_EQ(CPostProcessing::GetThumbnailBuffer(), nullptr);
    EXPECT_EQ(CPostProcessing::GetResultSize(), QSize(0, 0));
    EXPECT_EQ(CPostProcessing::GetThumbnailSize(), QSize(0, 0));

    // A preparation after freeing allocates again.
    MP_TestResetAllocationCount();
    ASSERT_TRUE(CPostProcessing::PrepareSource(image.data(), {16, 16}, {0, 0}, false));
    // A full-size preparation after freeing counts exactly one allocation, the new buffer.
    EXPECT_EQ(MP_TestAllocationCount(), 1);
}

TEST_F(WorkBuffersTest, ResultPixmapShowsHighBytesAndSetsTheBorderColour)
{
    const std::vector<unsigned short> image = Uniform(64, 48, {40000, 20000, 10000});
    ASSERT_TRUE(CPostProcessing::PrepareSource(image.data(), {64, 48}, {0, 0}, false));

    // A sentinel of 1 in each channel shows whether the call writes the border colour.
    IExposure::s_PreviewBorderColor[0] = IExposure::s_PreviewBorderColor[1] = IExposure::s_PreviewBorderColor[2] = 1;
    const QPixmap plain = CPostProcessing::GetResultPixmap(false, false);
    ASSERT_EQ(plain.size(), QSize(64, 48));
    // The pixmap shows each 16-bit sample by its high byte: 40000 >> 8 = 156, 20000 >> 8 = 78 and
    // 10000 >> 8 = 39.
    EXPECT_TRUE(AllPixelsAre(plain.toImage(), 156, 78, 39));
    // Without measuring, the border colour becomes 46 in each channel, whatever the image holds.
    EXPECT_EQ(Border(), (std::array<int, 3>{46, 46, 46}));

    // With the first argument true, the border is measured from the image, which here gives the
    // uniform colour itself.
    const QPixmap measured = CPostProcessing::GetResultPixmap(true, false);
    EXPECT_TRUE(AllPixelsAre(measured.toImage(), 156, 78, 39));
    EXPECT_EQ(Border(), (std::array<int, 3>{156, 78, 39}));
}

TEST_F(WorkBuffersTest, MeasuredBorderComesFromTheBorderStripOfTheRenderedBuffer)
{
    // A 10-pixel frame around a black middle: a measurement of the whole image, of the other buffer or at a
    // wrong size would not give the frame's colour.
    std::vector<unsigned short> framed = Uniform(64, 48, {0, 0, 0});
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if (x < 10 || x >= 54 || y < 10 || y >= 38) {
                unsigned short* p = framed.data() + (std::size_t(y) * 64 + std::size_t(x)) * 3;
                p[0] = 20000;
                p[1] = 40000;
                p[2] = 60000;
            }
    // The main buffer gets a white 100 by 80 image, so measuring the main buffer or using its size
    // would give 255 in every channel.
    const std::vector<unsigned short> other = Uniform(100, 80, {65535, 65535, 65535});
    ASSERT_TRUE(CPostProcessing::PrepareSource(other.data(), {100, 80}, {0, 0}, false));
    // The framed image goes into the thumbnail buffer at its full 64 by 48 size.
    ASSERT_TRUE(CPostProcessing::PrepareSource(framed.data(), {64, 48}, {0, 0}, true));

    // Both flags are true: the border is measured and the thumbnail buffer is rendered. The size
    // check confirms the thumbnail was used.
    const QPixmap thumb = CPostProcessing::GetResultPixmap(true, true);
    ASSERT_EQ(thumb.size(), QSize(64, 48));
    // These are the frame colour's high bytes: 20000 >> 8 = 78, 40000 >> 8 = 156 and 60000 >> 8 =
    // 234.
    EXPECT_EQ(Border(), (std::array<int, 3>{78, 156, 234}));
    const QImage shown = thumb.toImage();
    // (32, 24) lies in the black middle, which spans x 10 to 53 and y 10 to 37, while (0, 0) lies
    // in the frame.
    EXPECT_EQ(shown.pixel(32, 24), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(78, 156, 234));
}

TEST_F(WorkBuffersTest, ThumbnailPixmapRendersTheThumbnailBuffer)
{
    const std::vector<unsigned short> mainImage = Uniform(64, 48, {40000, 20000, 10000});
    const std::vector<unsigned short> tileImage = Uniform(64, 48, {1000, 30000, 65535});
    ASSERT_TRUE(CPostProcessing::PrepareSource(mainImage.data(), {64, 48}, {0, 0}, false));
    ASSERT_TRUE(CPostProcessing::PrepareSource(tileImage.data(), {64, 48}, {32, 24}, true));

    // The first argument false leaves the border unmeasured, and the second true renders the 32 by
    // 24 thumbnail buffer.
    const QPixmap tile = CPostProcessing::GetResultPixmap(false, true);
    ASSERT_EQ(tile.size(), QSize(32, 24));
    // The high bytes are 1000 >> 8 = 3, 30000 >> 8 = 117 and 65535 >> 8 = 255.
    EXPECT_TRUE(AllPixelsAre(tile.toImage(), 3, 117, 255));

    // The pixmap owns its pixels: rendering the main buffer into the shared display image afterwards
    // leaves the tile's pixmap as it was.
    const QPixmap main = CPostProcessing::GetResultPixmap(false, false);
    EXPECT_TRUE(AllPixelsAre(main.toImage(), 156, 78, 39));
    // Checks the earlier tile again after the main render.
    EXPECT_TRUE(AllPixelsAre(tile.toImage(), 3, 117, 255));
}

TEST_F(WorkBuffersTest, FailedAllocationTellsTheUserAndLeavesNoBuffer)
{
    // Declared before the failing preparation, so its hook is in place when the message is sent.
    MessageRecorder messages;
    const std::vector<unsigned short> image = Uniform(64, 48, {40000, 20000, 10000});
    ASSERT_TRUE(CPostProcessing::PrepareSource(image.data(), {64, 48}, {32, 24}, false));
    ASSERT_TRUE(CPostProcessing::PrepareSource(image.data(), {64, 48}, {16, 12}, true));
    // Kept to show that the refused main preparation leaves the thumbnail buffer where it was.
    unsigned short* tileBuffer = CPostProcessing::GetThumbnailBuffer();

    // Turns refusal on around one call. 20 by 15 differs from the existing 32 by 24 buffer, so the
    // preparation must allocate.
    MP_TestFailAllocations(1);
    EXPECT_FALSE(CPostProcessing::PrepareSource(image.data(), {64, 48}, {20, 15}, false));
    // Turns refusal off straight after, so the later preparations allocate normally.
    MP_TestFailAllocations(0, 0);

    // One failure gives exactly one message.
    ASSERT_EQ(messages.requests.size(), 1u);
    const MessageBoxRequest& request = messages.requests.front();
    EXPECT_EQ(request.icon, QMessageBox::Critical);
    EXPECT_EQ(request.title, QString::fromUtf8("Kritischer Fehler"));
    EXPECT_EQ(request.text, QString::fromUtf8("Es steht nicht genug Arbeitsspeicher zur Verf\xc3\xbcgung."));
    EXPECT_EQ(request.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The box is requested without a parent window.
    EXPECT_EQ(request.parent, nullptr);

    // The old buffer is gone, nothing takes its place, and the other buffer is untouched.
    EXPECT_EQ(CPostProcessing::GetResultBuffer(), nullptr);
    EXPECT_EQ(CPostProcessing::GetResultSize(), QSize(0, 0));
    EXPECT_TRUE(CPostProcessing::GetResultPixmap(false, false).isNull());
    EXPECT_EQ(CPostProcessing::GetThumbnailBuffer(), tileBuffer);
    EXPECT_EQ(CPostProcessing::GetThumbnailSize(), QSize(16, 12));

    // The program goes on: the next preparation works.
    ASSERT_TRUE(CPostProcessing::PrepareSource(image.data(), {64, 48}, {20, 15}, false));
    EXPECT_EQ(CPostProcessing::GetResultSize(), QSize(20, 15));
    EXPECT_EQ(messages.requests.size(), 1u);
}

TEST_F(WorkBuffersTest, FailedAllocationOnAWorkerShowsTheMessageOnTheGuiThreadWithoutWaiting)
{
    MessageRecorder messages;
    const std::vector<unsigned short> image = Uniform(64, 48, {40000, 20000, 10000});
    // Stays -1 until the worker writes 1 for success or 0 for failure, so an unfinished worker can
    // be told apart.
    std::atomic<int> result{-1};
    QThread* worker = QThread::create([&] {
        // Refusal is set and cleared inside the worker, around the one preparation it makes.
        MP_TestFailAllocations(1);
        result = CPostProcessing::PrepareSource(image.data(), {64, 48}, {32, 24}, false) ? 1 : 0;
        MP_TestFailAllocations(0, 0);
    });
    worker->start();
    // The worker must finish while the GUI thread is not handling events: it may not wait for the box.
    const bool finished = worker->wait(QDeadlineTimer(60000));
    // On timeout, events are processed so a worker blocked on the GUI thread can be released and
    // joined before its thread object is deleted. The test still fails through finished.
    if (!finished) {
        QCoreApplication::processEvents();
        worker->wait();
    }
    delete worker;
    EXPECT_TRUE(finished) << "PrepareSource waited for the GUI thread";
    EXPECT_EQ(result.load(), 0);
    EXPECT_EQ(CPostProcessing::GetResultBuffer(), nullptr);
    EXPECT_EQ(CPostProcessing::GetResultSize(), QSize(0, 0));

    // The message request reaches the recorder only through the event loop, so events are
    // processed before counting.
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.requests.size(), 1u);
    // Zero off-thread calls means the hook ran on the GUI thread.
    EXPECT_EQ(messages.offGuiThread.load(), 0);
    EXPECT_EQ(messages.requests.front().title, QString::fromUtf8("Kritischer Fehler"));
}

// A source reduced by less than half is interpolated, and the scaler's table is memory too: each allocation of
// the preparation refused in turn (the new buffer's and the table's), with a fresh and with a reused buffer of
// that size, leaves no buffer behind (an unwritten one must not become the chain's source) and tells the user
// once.
TEST_F(WorkBuffersTest, EveryRefusedAllocationOfAPreparationLeavesNoBuffer)
{
    const std::vector<unsigned short> image = Uniform(64, 48, {40000, 20000, 10000});
    const QSize reduced(48, 36);   // steps of 1.33: bilinear
    // There are two starting states. With no buffer, the preparation allocates both the buffer and
    // the table. With a buffer of the target size already present, it allocates only the table.
    for (bool reused : {false, true}) {
        SCOPED_TRACE(reused ? "buffer of that size already there" : "new buffer");
        CPostProcessing::FreeWorkBuffers();
        if (reused) {
            ASSERT_TRUE(CPostProcessing::PrepareSource(image.data(), {64, 48}, reduced, false));
        }
        MP_TestResetAllocationCount();
        // This successful run counts the allocations a preparation makes in the given state: 2
        // with a fresh buffer, 1 with a reused one.
        ASSERT_TRUE(CPostProcessing::PrepareSource(image.data(), {64, 48}, reduced, false));
        const long allocations = MP_TestAllocationCount();
        EXPECT_EQ(allocations, reused ? 1 : 2);
        // Each pass refuses a different one of the counted allocations.
        for (long k = 0; k < allocations; ++k) {
            SCOPED_TRACE(::testing::Message() << "allocation " << k << " refused");
            // Restores the starting state for each pass, because the refused preparation of the
            // pass before freed the buffer.
            if (reused) {
                ASSERT_TRUE(CPostProcessing::PrepareSource(image.data(), {64, 48}, reduced, false));
            } else {
                CPostProcessing::FreeWorkBuffers();
            }
            MessageRecorder messages;
            // Refuses one allocation, chosen by k, so that over the passes each of the
            // preparation's allocations is refused once. (0, 0) turns refusal off again.
            MP_TestFailAllocations(1, int(k));
            EXPECT_FALSE(CPostProcessing::PrepareSource(image.data(), {64, 48}, reduced, false));
            MP_TestFailAllocations(0, 0);
            // Delivers a message request that may still be waiting in the event loop before it is
            // counted.
            QCoreApplication::processEvents();
            // Even with a reused buffer, a refused table allocation leaves no buffer, so an
            // unwritten buffer never becomes the chain's source.
            EXPECT_EQ(CPostProcessing::GetResultBuffer(), nullptr);
            EXPECT_EQ(CPostProcessing::GetResultSize(), QSize(0, 0));
            ASSERT_EQ(messages.requests.size(), 1u);
            EXPECT_EQ(messages.requests.front().icon, QMessageBox::Critical);
        }
    }
    // Without a source there is nothing to scale: no buffer either, and no word of memory.
    {
        MessageRecorder messages;
        // A null source returns false without a message about memory.
        EXPECT_FALSE(CPostProcessing::PrepareSource(nullptr, {64, 48}, reduced, false));
        QCoreApplication::processEvents();
        EXPECT_EQ(CPostProcessing::GetResultBuffer(), nullptr);
        EXPECT_TRUE(messages.requests.empty());
    }
    // Afterwards the same preparation works and gives the colour of the source.
    ASSERT_TRUE(CPostProcessing::PrepareSource(image.data(), {64, 48}, reduced, false));
    EXPECT_EQ(CPostProcessing::GetResultSize(), reduced);
    // A uniform source scales to the same value, so the first sample is 40000.
    EXPECT_EQ(CPostProcessing::GetResultBuffer()[0], 40000);
}

// A main window that only records what a worker hands it to wrap.
class PixmapRecordingMainWindow : public MainWindowServices
{
public:
    // Registers this fake as the main window services instance. The destructor unregisters it, so
    // later tests run without a main window.
    PixmapRecordingMainWindow() { setInstance(this); }
    ~PixmapRecordingMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(); }
    // Keeps a deep copy, so the recorded image does not depend on the caller's pixel data after
    // the call.
    QPixmap CreatePixmapThreadSafe(const QImage& image) override
    {
        images.push_back(image.copy());
        return QPixmap();   // a real main window wraps it on the GUI thread; the fake stays off QPixmap
    }
    // Images handed over, in call order.
    std::vector<QImage> images;
};

TEST_F(WorkBuffersTest, ResultPixmapOffTheGuiThreadGoesThroughTheMainWindow)
{
    const std::vector<unsigned short> image = Uniform(64, 48, {40000, 20000, 10000});
    ASSERT_TRUE(CPostProcessing::PrepareSource(image.data(), {64, 48}, {0, 0}, false));

    // Runs GetResultPixmap(true, false) on a new thread and reports whether the pixmap came back
    // null.
    auto runOnWorker = [] {
        bool isNull = false;
        QThread* worker = QThread::create([&] { isNull = CPostProcessing::GetResultPixmap(true, false).isNull(); });
        worker->start();
        // The GUI thread keeps its event loop going, as it does while a worker asks for a pixmap.
        while (!worker->isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        worker->wait();
        delete worker;
        return isNull;
    };

    // Without a main window the pixmap is handed over to the GUI thread directly; the border is measured.
    IExposure::s_PreviewBorderColor[0] = IExposure::s_PreviewBorderColor[1] = IExposure::s_PreviewBorderColor[2] = 1;
    EXPECT_FALSE(runOnWorker());
    EXPECT_EQ(Border(), (std::array<int, 3>{156, 78, 39}));

    PixmapRecordingMainWindow window;
    // The return value is ignored because the fake hands back a null pixmap.
    runOnWorker();
    ASSERT_EQ(window.images.size(), 1u);
    // The handed-over image has the main buffer's full size and its high-byte colours.
    EXPECT_EQ(window.images.front().size(), QSize(64, 48));
    EXPECT_TRUE(AllPixelsAre(window.images.front(), 156, 78, 39));

    // On the GUI thread the pixmap is made directly.
    window.images.clear();
    // On the GUI thread the main window is not used: the pixmap is not null and nothing is
    // recorded.
    EXPECT_FALSE(CPostProcessing::GetResultPixmap(false, false).isNull());
    EXPECT_TRUE(window.images.empty());
}

// An options window fake whose view gamma option is fixed at construction. It registers itself as
// the instance and unregisters when destroyed.
class FakeViewGammaOptions : public OptionsWindowServices
{
public:
    explicit FakeViewGammaOptions(bool on) : m_On(on) { setInstance(this); }
    ~FakeViewGammaOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 3; }
    bool viewGammaOption() const override { return m_On; }

private:
    bool m_On;
};

TEST_F(WorkBuffersTest, FilteredPixmapFollowsTheViewGammaOnlyWhenTheOptionAsks)
{
    // Gamma, edit mode and show limits are process-wide settings, so they are saved here and
    // restored at the end.
    const float gamma = MP_UI_GetGamma();
    const int editMode = MP_UI_GetHDREditMode();
    const int showLimits = MP_UI_GetShowLimits();
    // Gamma 0.5 gives the v^0.5 curve behind the expected values. Show limits is turned off for
    // every case.
    MP_UI_SetGamma(0.5f);
    MP_UI_SetShowLimits(0);

    // High bytes: 20000 -> 78, 5000 -> 19, 50000 -> 195. Through the curve v^0.5 (truncated to 16 bits):
    // 36203 -> 141, 18101 -> 70, 57242 -> 223.
    const std::vector<unsigned short> image = Uniform(8, 8, {20000, 5000, 50000});
    struct Case
    {
        const char* what;
        int options;   // -1 none installed, 0 option off, 1 option on
        int editMode;
        std::array<int, 3> expected;
    };
    // Among these cases, only options installed with the option on and edit mode 1 applies the
    // curve. The others show the plain high bytes.
    const Case cases[] = {
        {"no options window", -1, 1, {78, 19, 195}},
        {"option off", 0, 1, {78, 19, 195}},
        {"option on, edit mode 0", 1, 0, {78, 19, 195}},
        {"option on, edit mode 1", 1, 1, {141, 70, 223}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetHDREditMode(c.editMode);
        // Declared inside the loop, so each case's options window is destroyed, and unregistered,
        // before the next case.
        std::unique_ptr<FakeViewGammaOptions> options;
        if (c.options >= 0) options = std::make_unique<FakeViewGammaOptions>(c.options == 1);
        QPixmap pixmap;
        // Scales the 8 by 8 source to 4 by 2 into pixmap. The call returns the pointer it was
        // given.
        QPixmap* returned = IExposure::RenderPreviewPixmapFiltered(&pixmap, image.data(), 8, 8, 4, 2);
        EXPECT_EQ(returned, &pixmap);
        // The output takes exactly the width and height asked for, not a size fitted to the source
        // ratio.
        ASSERT_EQ(pixmap.size(), QSize(4, 2));
        EXPECT_TRUE(AllPixelsAre(pixmap.toImage(), c.expected[0], c.expected[1], c.expected[2]));
    }

    MP_UI_SetGamma(gamma);
    MP_UI_SetHDREditMode(editMode);
    MP_UI_SetShowLimits(showLimits);
}

TEST_F(WorkBuffersTest, FilteredPixmapScalesTheWholeSource)
{
    // Four quadrants of different colours, shown at half size: each quadrant keeps its place.
    std::vector<unsigned short> image = Uniform(16, 8, {0, 0, 0});
    // Quadrant colours in row-major order: top-left, top-right, bottom-left, bottom-right.
    const Rgb quadrant[4] = {{10000, 0, 0}, {0, 20000, 0}, {0, 0, 30000}, {40000, 40000, 40000}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            // The index is 0 or 2 by the row half plus 0 or 1 by the column half. With a 16 by 8
            // source, each quadrant is 8 by 4.
            const Rgb& c = quadrant[(y >= 4 ? 2 : 0) + (x >= 8 ? 1 : 0)];
            std::copy(c.begin(), c.end(), image.data() + (std::size_t(y) * 16 + std::size_t(x)) * 3);
        }
    QPixmap pixmap;
    // Halves each side, so each quadrant becomes 4 by 2 in the output.
    IExposure::RenderPreviewPixmapFiltered(&pixmap, image.data(), 16, 8, 8, 4);
    ASSERT_EQ(pixmap.size(), QSize(8, 4));
    const QImage shown = pixmap.toImage();
    // The high bytes are 10000 >> 8 = 39, 20000 >> 8 = 78, 30000 >> 8 = 117 and 40000 >> 8 = 156.
    // The corner pixels lie away from the quadrant seams.
    EXPECT_EQ(shown.pixel(0, 0), qRgb(39, 0, 0));
    EXPECT_EQ(shown.pixel(7, 0), qRgb(0, 78, 0));
    EXPECT_EQ(shown.pixel(0, 3), qRgb(0, 0, 117));
    EXPECT_EQ(shown.pixel(7, 3), qRgb(156, 156, 156));

    // Nothing to show: an empty pixmap, and out is returned.
    QPixmap empty(3, 3);
    // With zero width and height, out becomes null and is still returned.
    EXPECT_EQ(IExposure::RenderPreviewPixmapFiltered(&empty, image.data(), 16, 8, 0, 0), &empty);
    EXPECT_TRUE(empty.isNull());
}

}  // namespace

TEST_F(WorkBuffersTest, ResultHistogramIsTheMainBufferDrawnAsAnExposureDrawsIt)
{
    // Before any preparation there is no main buffer to draw, so the result is null.
    EXPECT_TRUE(CPostProcessing::RenderResult(40, 30, true, true, true, true, false).isNull());

    std::vector<unsigned short> image = Uniform(64, 48, {40000, 20000, 10000});
    // Every seventh sample gets i * 13, cut to 16 bits, so the histogram has more than the three
    // spikes of a uniform image.
    for (std::size_t i = 0; i < image.size(); i += 7) image[i] = static_cast<unsigned short>(i * 13);
    const std::vector<unsigned short> other = Uniform(64, 48, {65535, 0, 0});
    ASSERT_TRUE(CPostProcessing::PrepareSource(image.data(), {64, 48}, {0, 0}, false));
    // The thumbnail buffer is never the source.
    ASSERT_TRUE(CPostProcessing::PrepareSource(other.data(), {64, 48}, {0, 0}, true));

    struct Case
    {
        int width, height;
        bool cumulative;
        QSize expected;
    };
    // A {0, 0} request draws at the buffer's full 64 by 48 size.
    const Case cases[] = {{40, 30, false, {40, 30}}, {32, 28, true, {32, 28}}, {0, 0, false, {64, 48}}};
    for (const Case& c : cases) {
        // The widths differ between cases, so the width names the case.
        SCOPED_TRACE(c.width);
        // Uses the same flag values as the direct call below, with cumulative set per case.
        const QPixmap result = CPostProcessing::RenderResult(c.width, c.height, true, false, true, false, c.cumulative);
        ASSERT_EQ(result.size(), c.expected);
        QPixmap direct;
        // Draws the same main image directly at the expected size, and RenderResult must match it.
        IExposure::RenderHistogramPixmap(&direct, image.data(), 64, 48, c.expected.width(), c.expected.height(), true,
                                         false, true, false, c.cumulative);
        // Compares the two rendered images pixel for pixel.
        EXPECT_EQ(result.toImage(), direct.toImage());
    }
}
