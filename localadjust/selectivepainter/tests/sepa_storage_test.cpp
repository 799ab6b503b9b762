/*
 * Tests the selective painter's buffer container and mask storage, using a three-mask container
 * subclass and real files in temporary directories. ThreeMasks drives the container's counting,
 * logging and transform hooks, and each transform acts on all three masks through one shared
 * scratch buffer. The tests compare results with the single-buffer transforms and check that
 * unoccupied masks end zeroed. The storage tests write buffers through jobs, read them back, cut a
 * file short and install a failing write hook to see which entries are reported. Standard output
 * is captured so the container's log lines can be matched.
 */
#include "selective_painter_test_support.h"

#include "sepa_buffer_container.h"
#include "sepa_mask_storage.h"

#include "buffer_files.h"
#include "test_doubles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace sepa_test;

namespace {

// Clears the buffer write hook when it goes out of scope, so a hook installed by a test cannot
// outlive it even when an assertion returns early.
class WriteHookGuard
{
public:
    ~WriteHookGuard() { SetBufferWriteHookForTest(nullptr); }
};

// A family of three mask buffers, as the containers keep theirs.
class ThreeMasks : public CSePa_BufferContainer<TSePa_MaskBuffer>
{
public:
    ThreeMasks() : CSePa_BufferContainer<TSePa_MaskBuffer>(nullptr)
    {
        for (int i = 0; i < 3; ++i) masks[i] = std::make_unique<TSePa_MaskBuffer>(9, i, true, true);
    }
    ~ThreeMasks() override { Destroy(); }
    // Resizes every mask and resets its parameters before counting it, so the byte total that
    // SetCreated logs reflects the new size.
    void Create(const QSize& size)
    {
        ResetCount();
        for (auto& m : masks) {
            m->Recreate(size);
            m->GetParam()->Reset();
            CountBuffer(*m);
        }
        SetCreated(size);
    }
    // Clears the created flag first, so every later transform is ignored. It counts only masks
    // still holding data, so CommitDestroy reports how many buffers were emptied.
    void Destroy()
    {
        m_bCreated = false;
        ResetCount();
        for (auto& m : masks) {
            if (m->HoldsData()) CountBuffer(*m);
            m->Empty();
        }
        CommitDestroy();
    }
    // Delegates to the container's check, which logs both the buffer size and the requested size
    // when they differ.
    bool Valid(int i, const QSize& size) const { return IsBufferValid(*masks[i], size); }

    std::unique_ptr<TSePa_MaskBuffer> masks[3];

protected:
    // Runs the given task kind on each of the three masks in turn, passing the same scratch buffer
    // to every call.
    bool All(int kind, const QRect& rect, TSePa_MaskBuffer& scratch)
    {
        bool r = false;
        for (auto& m : masks) r = tPerformTask(kind, rect, scratch, *m);
        return r;
    }
    // The buffer selector argument is ignored: every transform acts on all three masks, whichever
    // index the caller passes.
    bool tPerformCrop(quint32, const QRect& rect, TSePa_MaskBuffer& s) override { return All(kCrop, rect, s); }
    bool tPerformMirror(quint32, TSePa_MaskBuffer& s) override { return All(kMirror, {}, s); }
    bool tPerformFlip(quint32, TSePa_MaskBuffer& s) override { return All(kFlip, {}, s); }
    bool tPerformRotateLeft(quint32, TSePa_MaskBuffer& s) override { return All(kRotateLeft, {}, s); }
    bool tPerformRotateRight(quint32, TSePa_MaskBuffer& s) override { return All(kRotateRight, {}, s); }
};

}  // namespace

TEST(SePaBufferContainer, CountsAndLogsCreationAndDestruction)
{
    ThreeMasks family;
    std::string text;
    {
        StdoutCapture capture;
        family.Create({100, 50});
        // 100 x 50 two-byte samples make 10000 bytes per mask, 30000 for three. The count stays 3
        // after Destroy because all three held data when it counted them.
        EXPECT_EQ(family.BufferCount(), 3u);
        EXPECT_EQ(family.BufferBytes(), 30000u);
        family.Destroy();
        EXPECT_EQ(family.BufferCount(), 3u);
        text = capture.text();
    }
    EXPECT_NE(text.find("CSePa_BufferContainer::SetCreated() -> 3 Buffer created (100/50 = 0 MB).\n"), std::string::npos) << text;
    EXPECT_NE(text.find("CSePa_BufferContainer< T_BUFFER >::CommitDestroy() -> 3 Buffer destroyed (0 MB).\n"),
              std::string::npos) << text;
    // The second check asks for the transposed size, which fails and is logged with both sizes.
    family.Create({4, 3});
    StdoutCapture capture;
    EXPECT_TRUE(family.Valid(0, {4, 3}));
    EXPECT_FALSE(family.Valid(1, {3, 4}));
    const std::string lines = capture.text();
    EXPECT_NE(lines.find("CSePa_BufferContainer< T_BUFFER >::IsBufferValid() -> Buffer size ( 4 / 3 ) - Requested size: ( 3 / 4 ) -> Invalid"),
              std::string::npos) << lines;
}

TEST(SePaBufferContainer, CropChecksTheRectangle)
{
    ThreeMasks family;
    StdoutCapture quiet;
    family.Create({100, 50});
    family.masks[0]->GetParam()->bOccupied = true;
    FillSeeded(*family.masks[0], 5);
    const std::vector<quint16> before = Samples(*family.masks[0]);
    struct Bad { int l, t, r, b; };
    // Right and bottom are exclusive. The cases are zero width, negative left, right past 100,
    // negative top, bottom past 50, and right before left; each must throw before anything
    // changes.
    for (const Bad& c : {Bad{10, 20, 10, 40}, Bad{-1, 0, 50, 50}, Bad{60, 0, 101, 50}, Bad{0, -2, 10, 10},
                         Bad{0, 0, 100, 51}, Bad{5, 5, 4, 20}}) {
        EXPECT_THROW(family.Crop(CSePa_BufferContainer<TSePa_MaskBuffer>::kAllBuffers, c.l, c.t, c.r, c.b),
                     Helper::CExceptionInvalidParameter)
            << c.l << "," << c.t << "," << c.r << "," << c.b;
        EXPECT_EQ(family.Size(), QSize(100, 50));
        EXPECT_EQ(Samples(*family.masks[0]), before);
    }
}

TEST(SePaBufferContainer, CropKeepsTheCutContent)
{
    ThreeMasks family;
    std::string text;
    {
        StdoutCapture capture;
        family.Create({120, 80});
        family.masks[1]->GetParam()->bOccupied = true;
        FillSeeded(*family.masks[1], 8);
        FillUniform(*family.masks[2], 0x7777);  // allocated, not occupied
        text = capture.text();
    }
    TSePa_MaskBuffer expected;
    expected.Recreate({100, 50});
    // Crop takes an exclusive right and bottom, so 10,20,110,70 equals the inclusive rectangle
    // from (10,20) to (109,69), 100 x 50. The log prints each corner as y/x.
    ASSERT_TRUE(family.masks[1]->CropInto(QRect(QPoint(10, 20), QPoint(109, 69)), expected));
    {
        StdoutCapture capture;
        family.Crop(CSePa_BufferContainer<TSePa_MaskBuffer>::kAllBuffers, 10, 20, 110, 70);
        text = capture.text();
    }
    EXPECT_NE(text.find("CSePa_BufferContainer::Crop() -> TL = 20/10   BR = 69/109\n"), std::string::npos) << text;
    EXPECT_EQ(family.Size(), QSize(100, 50));
    EXPECT_EQ(Samples(*family.masks[1]), Samples(expected));
    // The unoccupied mask is resized with the family, but its 0x7777 fill is not carried over.
    EXPECT_EQ(family.masks[2]->Size(), QSize(100, 50));
    EXPECT_TRUE(AllZero(*family.masks[2]));
}

TEST(SePaBufferContainer, TransformsRestoreAndZeroTheUnoccupied)
{
    ThreeMasks family;
    StdoutCapture quiet;
    family.Create({300, 200});
    family.masks[0]->GetParam()->bOccupied = true;
    FillSeeded(*family.masks[0], 11);
    const std::vector<quint16> original = Samples(*family.masks[0]);
    // masks[2] is emptied and must stay without data; masks[1] holds data but is unoccupied, so
    // each transform leaves it zero.
    family.masks[2]->Destroy();  // never allocated: must stay so
    FillUniform(*family.masks[1], 0xDEAD);

    family.RotateLeft(CSePa_BufferContainer<TSePa_MaskBuffer>::kAllBuffers);
    EXPECT_EQ(family.Size(), QSize(200, 300));
    EXPECT_EQ(family.masks[0]->Size(), QSize(200, 300));
    EXPECT_TRUE(AllZero(*family.masks[1]));
    EXPECT_EQ(family.masks[1]->Size(), QSize(200, 300));
    EXPECT_FALSE(family.masks[2]->HoldsData());
    // Four left turns in all bring back the original size and samples.
    for (int i = 0; i < 3; ++i) family.RotateLeft(CSePa_BufferContainer<TSePa_MaskBuffer>::kAllBuffers);
    EXPECT_EQ(family.Size(), QSize(300, 200));
    EXPECT_EQ(Samples(*family.masks[0]), original);

    // Right then left cancel and the two flips cancel, so one mirror remains and the samples
    // differ until a second mirror.
    family.RotateRight(0);
    family.RotateLeft(0);
    family.Mirror(0);
    family.Flip(0);
    family.Flip(0);
    EXPECT_NE(Samples(*family.masks[0]), original);
    family.Mirror(0);
    EXPECT_EQ(Samples(*family.masks[0]), original);
    EXPECT_FALSE(family.masks[2]->HoldsData());

    family.Destroy();
    family.masks[0]->Recreate({3, 2});
    family.masks[0]->GetParam()->bOccupied = true;
    FillSeeded(*family.masks[0], 2);
    const std::vector<quint16> kept = Samples(*family.masks[0]);
    // Even a crop to 1 x 1 that fits the 3 x 2 mask neither throws nor changes anything once the
    // container is no longer created.
    family.RotateLeft(0);
    family.Mirror(0);
    family.Crop(0, 0, 0, 1, 1);
    EXPECT_EQ(Samples(*family.masks[0]), kept) << "a container that is not created ignores every transform";
    EXPECT_EQ(family.masks[0]->Size(), QSize(3, 2));
}

// A chain of transforms over a family with two occupied masks: each ends as the same chain of buffer
// transforms gives, though the results move in by exchanging arrays with the one scratch buffer; an
// unoccupied mask large enough to have its pages handed back reads all zero at every new size.
TEST(SePaBufferContainer, ChainedTransformsMatchTheBufferTransforms)
{
    ThreeMasks family;
    StdoutCapture quiet;
    // 1031 x 600 turns to 600 x 1031 on the first step, which is the shape the cut below is
    // checked against.
    family.Create({1031, 600});
    TSePa_MaskBuffer expected[2];
    for (int i = 0; i < 2; ++i) {
        family.masks[i]->GetParam()->bOccupied = true;
        FillSeeded(*family.masks[i], unsigned(40 + i));
        expected[i].Recreate(family.Size());
        ASSERT_TRUE(CopyBuffer(expected[i], *family.masks[i]));
    }
    using Container = CSePa_BufferContainer<TSePa_MaskBuffer>;
    struct Step {
        const char* name;
        std::function<void(ThreeMasks&)> family;
        std::function<bool(const TSePa_MaskBuffer&, TSePa_MaskBuffer&)> buffer;
        bool turn;
        QRect crop;
    };
    const QRect cut(QPoint(3, 17), QPoint(590, 1000));  // inclusive, inside the 600 x 1031 family
    // The crop passes exclusive edges 591 and 1001, matching the inclusive cut ending at
    // (590,1000): 588 wide and 984 high.
    const std::vector<Step> steps = {
        {"right", [](ThreeMasks& f) { f.RotateRight(Container::kAllBuffers); },
         [](auto& s, auto& d) { return s.RotateRightInto(d); }, true, {}},
        {"mirror", [](ThreeMasks& f) { f.Mirror(Container::kAllBuffers); }, [](auto& s, auto& d) { return s.MirrorInto(d); },
         false, {}},
        {"crop", [cut](ThreeMasks& f) { f.Crop(Container::kAllBuffers, 3, 17, 591, 1001); },
         [cut](auto& s, auto& d) { return s.CropInto(cut, d); }, false, cut},
        {"left", [](ThreeMasks& f) { f.RotateLeft(Container::kAllBuffers); },
         [](auto& s, auto& d) { return s.RotateLeftInto(d); }, true, {}},
        {"flip", [](ThreeMasks& f) { f.Flip(Container::kAllBuffers); }, [](auto& s, auto& d) { return s.FlipInto(d); },
         false, {}},
    };
    for (const Step& step : steps) {
        FillUniform(*family.masks[2], 0x5A5A);  // unoccupied content never survives a transform
        step.family(family);
        for (int i = 0; i < 2; ++i) {
            // Expected size per step: the cut's size for a crop, transposed for a quarter turn,
            // unchanged otherwise.
            const QSize size = !step.crop.isNull() ? step.crop.size()
                               : step.turn        ? expected[i].Size().transposed()
                                                  : expected[i].Size();
            TSePa_MaskBuffer next;
            next.Recreate(size);
            // The Into transforms write to a separate destination, so the result is built in a
            // fresh buffer and copied back into the expected one.
            ASSERT_TRUE(step.buffer(expected[i], next)) << step.name;
            expected[i].Recreate(size);
            ASSERT_TRUE(CopyBuffer(expected[i], next));
            EXPECT_EQ(family.masks[i]->Size(), size) << step.name;
            EXPECT_EQ(Samples(*family.masks[i]), Samples(expected[i])) << step.name << " " << i;
        }
        EXPECT_EQ(family.masks[2]->Size(), family.Size()) << step.name;
        EXPECT_TRUE(AllZero(*family.masks[2])) << step.name;
    }
    // The crop leaves 588 x 984, the later left turn transposes it to 984 x 588, and the flip
    // keeps that size.
    EXPECT_EQ(family.Size(), QSize(1001 - 17, 591 - 3));
}

TEST(SePaStorage, RefusesEmptyAndUnequalArrays)
{
    CSePa_MaskStorage storage;
    // Every entry point throws an IO failure on an empty job list.
    EXPECT_THROW(storage.Write(), Helper::CExceptionIOFailure);
    EXPECT_THROW(storage.Read(), Helper::CExceptionIOFailure);
    EXPECT_THROW(storage.PrepareMaskJobs(), Helper::CExceptionIOFailure);
    EXPECT_THROW(storage.PrepareImageJobs(), Helper::CExceptionIOFailure);

    // Emptied after entries were added: refused again, no file touched.
    QTemporaryDir dir;
    quint16 data[4] = {1, 2, 3, 4};
    storage.Append(dir.filePath("a.dat"), data, 2, 2, 2);
    // Resize with no argument leaves the storage empty again, so Write must throw without creating
    // a file.
    storage.Resize();
    EXPECT_THROW(storage.Write(), Helper::CExceptionIOFailure);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST(SePaStorage, JobsRoundTripAndNameTheirFailures)
{
    QTemporaryDir dir;
    TSePa_MaskBuffer a, b, empty;
    TSePa_ImageBuffer image;
    a.Recreate({7, 5});
    b.Recreate({7, 5});
    image.Recreate({7, 5});
    FillSeeded(a, 1);
    FillSeeded(b, 2);
    for (quint32 i = 0; i < image.SamplesInUse(); ++i) image.Data()[i] = quint16(i * 977 + 3);
    const std::vector<quint16> sa = Samples(a), sb = Samples(b), si = Samples(image);

    CSePa_MaskStorage masks, images;
    masks.AddJob({dir.filePath("StandardMask00.dat"), &a});
    masks.AddJob({dir.filePath("StandardMask01.dat"), &b});
    // The empty buffer was never recreated and holds no data; it stays in the job list so the
    // write can be seen to skip it.
    masks.AddJob({dir.filePath("StandardMask02.dat"), &empty});
    images.AddJob({dir.filePath("CompositeImage00.dat"), &image});
    std::string text;
    {
        StdoutCapture capture;
        masks.PrepareMaskJobs();
        images.PrepareImageJobs();
        text = capture.text();
    }
    // The prepare log gives one line per job; the empty buffer's line shows 0x0.
    EXPECT_NE(text.find("StandardMask02.dat  0x0   0   0   2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("   7   5   6\n"), std::string::npos) << text;
    {
        StdoutCapture quiet;
        masks.Write();
        images.Write();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("StandardMask02.dat"))) << "a buffer without data gets no file";

    // Zeroing the buffers first means a passing comparison can only come from the files read back.
    FillUniform(a, 0);
    FillUniform(b, 0);
    std::fill_n(image.Data(), image.SamplesInUse(), quint16(0));
    {
        StdoutCapture quiet;
        // Read returns the indices of failed jobs, empty when every file is read.
        EXPECT_TRUE(masks.Read().isEmpty());
        EXPECT_TRUE(images.Read().isEmpty());
    }
    EXPECT_EQ(Samples(a), sa);
    EXPECT_EQ(Samples(b), sb);
    EXPECT_EQ(Samples(image), si);

    // One file cut short: that entry fails and its buffer is zero, the others are read.
    {
        QFile cut(dir.filePath("StandardMask01.dat"));
        ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
        // Halving the second mask's file makes its read fall short.
        cut.resize(cut.size() / 2);
    }
    QVector<int> failed;
    {
        StdoutCapture quiet;
        failed = masks.Read();
    }
    // Only index 1 fails and its buffer is left all zero, while the first mask is still read in
    // full.
    EXPECT_EQ(failed, QVector<int>{1});
    EXPECT_EQ(masks.FailedFiles(), QStringList{dir.filePath("StandardMask01.dat")});
    EXPECT_EQ(Samples(a), sa);
    EXPECT_TRUE(AllZero(b));

    // A writer that fails one file: Write throws and names it.
    WriteHookGuard guard;
    const QString victim = dir.filePath("StandardMask01.dat");
    // The hook reports one byte fewer than requested for any path beginning with the victim's
    // path, so only that file's write fails.
    SetBufferWriteHookForTest([victim](const QString& path, std::int64_t requested) {
        return path.startsWith(victim) ? requested - 1 : requested;
    });
    {
        StdoutCapture quiet;
        EXPECT_THROW(masks.Write(), Helper::CExceptionIOFailure);
    }
    EXPECT_EQ(masks.FailedFiles(), QStringList{victim});
}
