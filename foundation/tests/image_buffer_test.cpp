/*
 * Checks the growing image buffers of the helper library. A buffer's Create reallocates only when
 * the new width × height needs more elements than its array holds, so a smaller Create keeps the
 * array, its count and its contents. Every allocation or free prints one line to stdout with its
 * byte size, and the tests capture stdout around each step and compare those lines exactly to
 * prove whether an array was replaced. Further tests cover rejected sizes, the checkerboard fill
 * that stands for an empty image, the non-owning SImageView, the exception texts with the modal
 * error hook, and the Mono16 pixel type inside a QVariant.
 */
#include "helper/image_buffer.h"

#include "helper/painting.h"

#include "common/message_answer_hook.h"

#include <QImage>
#include <QVariant>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using namespace Helper;

namespace {

// A snapshot of the four things every buffer kind reports, so one ExpectState call checks a buffer
// whatever its element type.
struct BufferState
{
    quint32 count;
    bool hasData;
    int width, height;
};

// Works for any buffer kind through its Count, Data, Width and Height accessors; hasData only
// records whether Data is non-null.
template <typename B>
BufferState StateOf(const B& b)
{
    return {b.Count(), b.Data() != nullptr, b.Width(), b.Height()};
}

void ExpectState(const BufferState& s, quint32 count, bool hasData, int width, int height)
{
    EXPECT_EQ(s.count, count);
    EXPECT_EQ(s.hasData, hasData);
    EXPECT_EQ(s.width, width);
    EXPECT_EQ(s.height, height);
}

// Exposes tCreate on a fresh buffer without going through Create.
class TestMono16 : public CMono16Buffer
{
public:
    // Reads the protected pointer directly because Data() is expected to return null when the
    // count is 0, even with an array allocated.
    bool HasArray() const { return m_pData != nullptr; }
};

}  // namespace

TEST(ImageBuffer, NewBuffersAreEmpty)
{
    CARGB32Buffer argb;
    CRGB48Buffer rgb;
    CMono16Buffer mono;
    SCOPED_TRACE("new buffers");
    ExpectState(StateOf(argb), 0, false, 0, 0);
    ExpectState(StateOf(rgb), 0, false, 0, 0);
    ExpectState(StateOf(mono), 0, false, 0, 0);
    // A buffer that was never created is not valid.
    EXPECT_FALSE(rgb.IsValid());
}

TEST(ImageBuffer, CreateGrowsOnlyAndLogsEveryAllocation)
{
    // Worked number: 10 × 10 pixels × 3 samples gives 300 quint16 elements, logged as 600 bytes,
    // and the fresh array is expected to be zero-filled.
    testing::internal::CaptureStdout();
    CRGB48Buffer rgb;
    EXPECT_TRUE(rgb.Create(QSize(10, 10)));
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "CGrowingBuffer::tCreate() -> Size: 600\n");
    ExpectState(StateOf(rgb), 300, true, 10, 10);
    EXPECT_TRUE(rgb.IsValid());
    for (quint32 i = 0; i < rgb.Count(); ++i) ASSERT_EQ(rgb.Data()[i], 0) << i;

    // A smaller size keeps the array, its count and its contents.
    quint16* const array = rgb.Data();
    array[0] = 1234;
    array[299] = 4321;
    testing::internal::CaptureStdout();
    // Create returns false when it keeps the old array; Width and Height still follow the new 5 ×
    // 4 size while Count stays 300.
    EXPECT_FALSE(rgb.Create(QSize(5, 4)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ExpectState(StateOf(rgb), 300, true, 5, 4);
    EXPECT_EQ(rgb.Data(), array);
    EXPECT_EQ(rgb.Data()[0], 1234);
    EXPECT_EQ(rgb.Data()[299], 4321);

    // A larger one reallocates: the old array is destroyed (logged) and the new one is zeroed.
    testing::internal::CaptureStdout();
    // 11 × 10 × 3 = 330 elements need more than the 300 held, so the log shows the 600-byte free
    // before the 660-byte allocation, in that order.
    EXPECT_TRUE(rgb.Create(QSize(11, 10)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CGrowingBuffer::Destroy() -> Size: 600\nCGrowingBuffer::tCreate() -> Size: 660\n");
    ExpectState(StateOf(rgb), 330, true, 11, 10);
    EXPECT_EQ(rgb.Data()[0], 0);
}

TEST(ImageBuffer, InvalidSizesThrowAndLeaveTheBufferUntouched)
{
    // The capture keeps the allocation log out of the test output; it is dropped unchecked at the
    // end.
    testing::internal::CaptureStdout();
    CRGB48Buffer rgb;
    rgb.Create(QSize(10, 10));
    quint16* const array = rgb.Data();
    const QSize bad[] = {QSize(0, 7), QSize(7, -1), QSize(-3, -3),
                         QSize(65536, 65536),   // 3 × 2^32 samples: the count does not fit 32 bits
                         QSize(46341, 46341)};  // 2 147 488 281 pixels × 3 wraps a 32-bit product
    for (const QSize& size : bad) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        try {
            // Each rejected size must throw before touching the buffer, so the array pointer and
            // the 10 × 10 state from before survive every row.
            rgb.Create(size);
            ADD_FAILURE() << "no exception";
        } catch (const CExceptionInvalidParameter& e) {
            EXPECT_STREQ(e.what(), "Invalid parameter detected");
        }
        ExpectState(StateOf(rgb), 300, true, 10, 10);
        EXPECT_EQ(rgb.Data(), array);
    }
    testing::internal::GetCapturedStdout();
}

TEST(ImageBuffer, DestroyFreesAndLogsOnlyWhatWasAllocated)
{
    testing::internal::CaptureStdout();
    CRGB48Buffer rgb;
    rgb.Create(QSize(10, 10));
    testing::internal::GetCapturedStdout();

    testing::internal::CaptureStdout();
    // Destroy resets the count and the size to zero as well as freeing, so the state reads as new.
    rgb.Destroy();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CGrowingBuffer::Destroy() -> Size: 600\n");
    ExpectState(StateOf(rgb), 0, false, 0, 0);

    testing::internal::CaptureStdout();
    rgb.Destroy();   // nothing left: no second line
    CMono16Buffer fresh;
    fresh.Destroy();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(ImageBuffer, ZeroElementsAllocateAnEmptyArray)
{
    TestMono16 mono;
    testing::internal::CaptureStdout();
    // tCreate takes an element count, not a size; with 0 it still allocates, returns true and logs
    // 0 bytes.
    EXPECT_TRUE(mono.tCreate(0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CGrowingBuffer::tCreate() -> Size: 0\n");
    EXPECT_TRUE(mono.HasArray());
    EXPECT_EQ(mono.Data(), nullptr);   // the count is 0
    // An array is present, so it is freed and logged at once; a second tCreate(0) keeps it.
    EXPECT_FALSE(mono.tCreate(0));
    testing::internal::CaptureStdout();
    // Destroy logs here because an array exists, even though it holds no elements; the fresh
    // buffer in the previous test logged nothing.
    mono.Destroy();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CGrowingBuffer::Destroy() -> Size: 0\n");
}

TEST(ImageBuffer, KindsCountElementsAndBytes)
{
    struct Row
    {
        const char* what;
        quint32 count;
        const char* log;
    };
    testing::internal::CaptureStdout();
    CARGB32Buffer argb;
    CMono16Buffer mono;
    // 3 × 2 = 6 pixels: ARGB32 stores one 4-byte element per pixel (24 bytes) and Mono16 one
    // 2-byte element (12 bytes), so both counts are 6.
    EXPECT_TRUE(argb.Create(QSize(3, 2)));
    const std::string argbLog = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(mono.Create(QSize(3, 2)));
    const std::string monoLog = testing::internal::GetCapturedStdout();
    const Row rows[] = {{"ARGB32", argb.Count(), "CGrowingBuffer::tCreate() -> Size: 24\n"},
                        {"Mono16", mono.Count(), "CGrowingBuffer::tCreate() -> Size: 12\n"}};
    EXPECT_EQ(argbLog, rows[0].log);
    EXPECT_EQ(monoLog, rows[1].log);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.count, 6u);
    }
    EXPECT_EQ(sizeof(*argb.Data()), 4u);
    EXPECT_EQ(sizeof(*mono.Data()), 2u);
    testing::internal::CaptureStdout();
    // Freed explicitly inside a capture so their log lines do not reach the test output at scope
    // exit.
    argb.Destroy();
    mono.Destroy();
    testing::internal::GetCapturedStdout();
}

TEST(ImageBuffer, GoingOutOfScopeFreesOnce)
{
    testing::internal::CaptureStdout();
    {
        // 2 × 2 × 3 = 12 elements, 24 bytes; leaving the block must log exactly one Destroy.
        CRGB48Buffer rgb;
        rgb.Create(QSize(2, 2));
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CGrowingBuffer::tCreate() -> Size: 24\nCGrowingBuffer::Destroy() -> Size: 24\n");
    // Through a base pointer as well.
    testing::internal::CaptureStdout();
    {
        // Deleting through a CGrowingBuffer<quint16> pointer must still free the Mono16 array
        // exactly once: 4 × 1 elements × 2 bytes = 8.
        std::unique_ptr<CGrowingBuffer<quint16>> base = std::make_unique<CMono16Buffer>();
        static_cast<CMono16Buffer&>(*base).Create(QSize(4, 1));
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CGrowingBuffer::tCreate() -> Size: 8\nCGrowingBuffer::Destroy() -> Size: 8\n");
}

TEST(ImageBuffer, CheckerboardStandsForAnEmptyImage)
{
    CRGB48Buffer never;
    testing::internal::CaptureStdout();
    // Without an array, SetCheckerboard still logs its call but returns false and leaves the
    // buffer empty.
    EXPECT_FALSE(never.SetCheckerboard());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CRGB48Buffer::SetCheckerboard()\n");
    ExpectState(StateOf(never), 0, false, 0, 0);

    CRGB48Buffer rgb;
    testing::internal::CaptureStdout();
    // 64 × 64 × 3 = 12288 elements, 24576 bytes.
    rgb.Create(QSize(64, 64));
    EXPECT_TRUE(rgb.SetCheckerboard());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CGrowingBuffer::tCreate() -> Size: 24576\nCRGB48Buffer::SetCheckerboard()\n");
    auto sample = [&](int x, int y, int c) { return rgb.Data()[(size_t(y) * 64 + x) * 3 + c]; };
    // Cells are max(64 / 24, 16) = 16 pixels; the top-left cell is background.
    struct Px { int x, y; quint16 v; };
    // The values are the reference colours widened to 16 bits: 0x58 × 257 = 22616 and 0xA8 × 257 =
    // 43176. With 16-pixel cells, (20,5) lies in cell column 1, row 0 and takes the other colour,
    // while (63,63) lies in cell 3,3 and matches the top-left.
    const Px pixels[] = {{0, 0, 22616}, {15, 15, 22616}, {20, 5, 43176}, {5, 20, 43176}, {20, 20, 22616},
                         {63, 0, 43176}, {47, 63, 43176}, {63, 63, 22616}};
    for (const Px& p : pixels) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        for (int c = 0; c < 3; ++c) EXPECT_EQ(sample(p.x, p.y, c), p.v);
    }
    testing::internal::CaptureStdout();
    rgb.Destroy();
    testing::internal::GetCapturedStdout();
}

TEST(ImageBuffer, CheckerboardMatchesTheDrawnImageOnOddSizes)
{
    // The reference: the checkerboard drawn into an image of its own, each channel × 257.
    // 301 × 250 is more than one block of the in-place widening.
    for (const QSize size : {QSize(67, 45), QSize(45, 500), QSize(1, 1), QSize(301, 250)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        QImage reference(size, QImage::Format_RGB32);
        // DrawCheckerboard with cell size 24 and the same two colours is the reference that the
        // buffer's fill must reproduce pixel for pixel.
        ASSERT_TRUE(DrawCheckerboard(&reference, 24, QColor(0x58, 0x58, 0x58), QColor(0xA8, 0xA8, 0xA8)));

        CRGB48Buffer rgb;
        testing::internal::CaptureStdout();
        // Creating 3 pixels larger first leaves an array longer than the final size needs.
        rgb.Create(QSize(size.width() + 3, size.height() + 3));
        rgb.Create(size);   // the larger array is kept: samples after width × height must stay as they are
        const size_t used = size_t(size.width()) * size.height() * 3;
        // Fills the unused tail with a marker so the later loop can show that SetCheckerboard
        // writes only width × height × 3 samples.
        for (size_t i = used; i < rgb.Count(); ++i) rgb.Data()[i] = 777;
        ASSERT_TRUE(rgb.SetCheckerboard());
        testing::internal::GetCapturedStdout();

        int mismatches = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb p = reference.pixel(x, y);
                const quint16* s = rgb.Data() + (size_t(y) * size.width() + x) * 3;
                // Multiplying an 8-bit channel by 257 maps 0..255 onto 0..65535, for example 255 ×
                // 257 = 65535.
                mismatches += s[0] != qRed(p) * 257 || s[1] != qGreen(p) * 257 || s[2] != qBlue(p) * 257;
            }
        EXPECT_EQ(mismatches, 0);
        int changedTail = 0;
        for (size_t i = used; i < rgb.Count(); ++i) changedTail += rgb.Data()[i] != 777;
        EXPECT_EQ(changedTail, 0);
        testing::internal::CaptureStdout();
        rgb.Destroy();
        testing::internal::GetCapturedStdout();
    }
}

TEST(ImageBuffer, ImageViewNeverOwns)
{
    SImageView view;
    EXPECT_EQ(view.m_pData, nullptr);
    EXPECT_EQ(view.m_iWidth, 0);
    EXPECT_EQ(view.m_iHeight, 0);
    EXPECT_FALSE(view.IsValid());

    // IsValid needs a non-null pointer and both sides positive; a null pointer or a zero height
    // gives an invalid view.
    view.Set(nullptr, QSize(4, 4));
    EXPECT_FALSE(view.IsValid());   // null pointer despite positive sizes

    quint16 samples[12] = {};
    view.Set(samples, QSize(2, 2));
    EXPECT_TRUE(view.IsValid());
    EXPECT_EQ(view.m_pData, samples);
    EXPECT_EQ(view.m_iWidth, 2);
    EXPECT_EQ(view.m_iHeight, 2);
    view.Set(samples, QSize(2, 0));
    EXPECT_FALSE(view.IsValid());

    SImageView other(samples, QSize(3, 1));
    EXPECT_TRUE(other.IsValid());
    // Clear only resets the pointer and the sizes; the samples array stays with the caller.
    other.Clear();
    EXPECT_EQ(other.m_pData, nullptr);
    EXPECT_EQ(other.m_iWidth, 0);
    EXPECT_EQ(other.m_iHeight, 0);
}

TEST(Exceptions, TextsAndCopies)
{
    const CExceptionInvalidParameter p;
    const CExceptionIOFailure io;
    const CExceptionInvalidImageMetric metric;
    const std::vector<std::pair<const std::exception*, const char*>> rows = {
        {&p, "Invalid parameter detected"},
        {&io, "Failure during IO process detected"},
        {&metric, "Invalid image metric detected"}};
    for (const auto& [e, text] : rows) {
        SCOPED_TRACE(text);
        EXPECT_STREQ(e->what(), text);
    }
    // A copy keeps the same text.
    const CExceptionIOFailure copy(io);
    EXPECT_STREQ(copy.what(), "Failure during IO process detected");
    static_assert(std::is_base_of_v<std::exception, CExceptionInvalidImageMetric>);
    try {
        // Thrown as a copy and caught as std::exception, so what() must still give the derived
        // class's text.
        throw CExceptionInvalidImageMetric(metric);
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid image metric detected");
    }
}

TEST(Exceptions, ShowSystemErrorAsksTheModalHook)
{
    std::vector<MessageBoxRequest> seen;
    // The scoped hook answers in place of a modal box and records each request, so the test shows
    // no dialog; it is removed at scope exit.
    MessageAnswerHook::Scoped hook([&seen](const MessageBoxRequest& r) {
        seen.push_back(r);
        return QMessageBox::Ok;
    });
    ShowSystemError(CExceptionIOFailure());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].parent, nullptr);
    EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(seen[0].title, QString("Critical Error"));
    // The text wraps the exception's what() in a fixed sentence that ends with a full stop.
    EXPECT_EQ(seen[0].text, QString("A system error has occurred: Failure during IO process detected."));
    EXPECT_EQ(seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(seen[0].defaultButton, QMessageBox::NoButton);
}

TEST(ImageBuffer, PixelTypeTravelsInVariants)
{
    CMono16Buffer::SPixel pixel;
    EXPECT_EQ(pixel.value, 0);
    pixel.value = 513;
    // The value 513 must survive the round trip through QVariant.
    const QVariant v = QVariant::fromValue(pixel);
    EXPECT_EQ(v.value<CMono16Buffer::SPixel>().value, 513);
}
