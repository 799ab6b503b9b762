// The exposure record: initial values, buffers, masks, geometry, crop and taking sizes.
#include "exposure.h"
#include "image_input.h"
#include "model_test_fixture.h"

#include "common/runtime_state.h"
#include "engine_test_support.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "progress.h"
#include "resampling.h"
#include "scale_grey16.h"
#include "white_balance.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class RecordTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        // A preview budget of 1.0 gives the 1224 x 816 preview expected below for a 6000 x 4000
        // image.
        MP_UI_SetPreviewSize(1.0f);
    }
    // Disarms any allocation failure a test set up, even when the test stopped early, so later
    // tests allocate normally.
    void TearDown() override { MP_TestFailAllocations(0, 0); }
    EngineSettingsGuard guard;
};

// A record of w x h with preview pw x ph, allocated, pixel (x, y) sample c = 1000 * y + 10 * x + c, weight
// map 100 * y + x, preview pixels and weights distinct too.
std::unique_ptr<CExposure> MakeRecord(int w, int h, int pw, int ph)
{
    auto e = std::make_unique<CExposure>();
    e->m_iWidth = w;
    e->m_iHeight = h;
    e->m_iPreviewWidth = pw;
    e->m_iPreviewHeight = ph;
    EXPECT_TRUE(e->AllocateBuffers());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // For example, sample (x = 2, y = 1, c = 0) holds 1020 and weight (2, 1) holds 102.
            // The largest record here is 10 x 8, so its samples peak at 7000 + 90 + 2, well below
            // 65536.
            for (int c = 0; c < 3; ++c) e->m_pImage[(y * w + x) * 3 + c] = (unsigned short)(1000 * y + 10 * x + c);
            e->m_pWeightMap[y * w + x] = short(100 * y + x);
        }
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            for (int c = 0; c < 3; ++c) e->m_pPreview[(y * pw + x) * 3 + c] = (unsigned short)(5000 + 100 * y + 10 * x + c);
            // Preview weights are negated, so a preview value can never be mistaken for a
            // full-size one.
            e->m_pWeightMapPreview[y * pw + x] = short(-(100 * y + x));
        }
    return e;
}

std::vector<unsigned short> Copy(const unsigned short* p, std::size_t n) { return std::vector<unsigned short>(p, p + n); }
std::vector<short> Copy(const short* p, std::size_t n) { return std::vector<short>(p, p + n); }

TEST_F(RecordTest, NewRecordHasTheInitialValuesAndIsCounted)
{
    // InstanceCount counts live records. A CExposure and a CExposureBatch each add one, and
    // leaving the scope takes both away.
    const int before = IExposure::InstanceCount();
    {
        CExposure e;
        EXPECT_EQ(IExposure::InstanceCount(), before + 1);
        EXPECT_TRUE(e.m_bActive);
        EXPECT_EQ(e.m_fExposureValue, 0.5f);
        EXPECT_EQ(e.m_fGlobalWeight, 0.5f);
        EXPECT_EQ(e.m_iTimeStamp, -1);
        EXPECT_EQ(e.m_iISO, -1);
        EXPECT_EQ(e.m_iWidth, -1);
        EXPECT_EQ(e.m_iHeight, -1);
        EXPECT_EQ(e.m_iPreviewWidth, -1);
        EXPECT_EQ(e.m_iPreviewHeight, -1);
        EXPECT_EQ(e.m_pImage, nullptr);
        EXPECT_EQ(e.m_pPreview, nullptr);
        EXPECT_EQ(e.m_pScratch, nullptr);
        EXPECT_EQ(e.m_pWeightMap, nullptr);
        EXPECT_EQ(e.m_pScratchPreview, nullptr);
        EXPECT_EQ(e.m_pWeightMapPreview, nullptr);
        EXPECT_FALSE(e.m_bExifLoaded || e.m_bMaster || e.m_bDark || e.m_bFlat || e.m_bSynthetic ||
                     e.m_bSynthesizedInPreview || e.m_bMapsCleared);
        EXPECT_EQ(e.m_fAvgLuminance, 0.0f);
        EXPECT_EQ(e.m_iDpiX, 0);
        EXPECT_FALSE(e.HasImage());
        CExposureBatch batch;
        EXPECT_EQ(IExposure::InstanceCount(), before + 2);
    }
    EXPECT_EQ(IExposure::InstanceCount(), before);
}

TEST_F(RecordTest, AllocationAndTheWorkBuffer)
{
    // Requires no live records here, so the static work buffer starts absent and its sizes below
    // come only from this test.
    ASSERT_EQ(IExposure::InstanceCount(), 0);
    {
        auto small = MakeRecord(4, 3, 2, 2);
        EXPECT_NE(small->m_pScratch, nullptr);
        EXPECT_NE(small->m_pScratchPreview, nullptr);
        ASSERT_NE(IExposure::WorkBuffer(), nullptr);
        // A 4 x 3 record needs 12 pixels. The buffer is sized from the full image, not from the 2
        // x 2 preview.
        EXPECT_GE(IExposure::WorkBufferPixels(), 12);
        // A larger record grows it; a smaller one keeps it.
        auto large = MakeRecord(10, 8, 5, 4);
        EXPECT_GE(IExposure::WorkBufferPixels(), 80);
        auto tiny = MakeRecord(2, 2, 1, 1);
        EXPECT_GE(IExposure::WorkBufferPixels(), 80);
        EXPECT_TRUE(IExposure::EnsureWorkBuffer(200));
        EXPECT_GE(IExposure::WorkBufferPixels(), 200);
    }
    // Once the last record is gone, the work buffer is released.
    EXPECT_EQ(IExposure::WorkBuffer(), nullptr);
    {
        auto again = MakeRecord(3, 3, 2, 2);
        EXPECT_NE(IExposure::WorkBuffer(), nullptr);
        // The first record after that sizes it exactly: 3 x 3 = 9 pixels.
        EXPECT_EQ(IExposure::WorkBufferPixels(), 9);
    }

    // The RGB48 buffers start zero-filled.
    CExposure e;
    e.m_iWidth = 5;
    e.m_iHeight = 4;
    e.m_iPreviewWidth = 3;
    e.m_iPreviewHeight = 2;
    ASSERT_TRUE(e.AllocateBuffers());
    // 5 x 4 x 3 = 60 samples for the image and 3 x 2 x 3 = 18 for the preview, all zero.
    EXPECT_EQ(Copy(e.m_pImage, 60), std::vector<unsigned short>(60, 0));
    EXPECT_EQ(Copy(e.m_pPreview, 18), std::vector<unsigned short>(18, 0));
    // Weight maps are kept across a new allocation, scratch planes are new.
    short* map = e.m_pWeightMap;
    e.m_pWeightMap[0] = 7;
    // A second allocation keeps the same weight-map block with its contents, so a weight set
    // earlier survives.
    ASSERT_TRUE(e.AllocateBuffers());
    EXPECT_EQ(e.m_pWeightMap, map);
    EXPECT_EQ(e.m_pWeightMap[0], 7);
}

TEST_F(RecordTest, BatchAllocatesOnlyTheCurrentResolution)
{
    for (bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "preview" : "full");
        RuntimeState::SetPreviewMode(preview);
        CExposureBatch b;
        b.m_iWidth = 6;
        b.m_iHeight = 4;
        b.m_iPreviewWidth = 3;
        b.m_iPreviewHeight = 2;
        ASSERT_TRUE(b.AllocateBuffers());
        // Only the current resolution's scratch plane and weight map exist. Both RGB48 buffers are
        // allocated in either mode.
        EXPECT_EQ(b.m_pScratchPreview != nullptr, preview);
        EXPECT_EQ(b.m_pWeightMapPreview != nullptr, preview);
        EXPECT_EQ(b.m_pScratch != nullptr, !preview);
        EXPECT_EQ(b.m_pWeightMap != nullptr, !preview);
        EXPECT_NE(b.m_pImage, nullptr);
        EXPECT_NE(b.m_pPreview, nullptr);
    }
}

TEST_F(RecordTest, ClearMasksOnceForExposuresAndEveryTimeForBatchItems)
{
    auto e = MakeRecord(3, 2, 2, 1);   // maps filled after the first (clearing) allocation
    // In the 3-wide map, index 4 is (1, 1) with weight 101; in the 2 x 1 preview, index 1 is (1,
    // 0) with weight -1. An exposure's maps are cleared once, during its first allocation, so a
    // later call leaves them as filled.
    e->ClearMasks();
    EXPECT_EQ(e->m_pWeightMap[4], 101);   // survives a second call
    EXPECT_EQ(e->m_pWeightMapPreview[1], -1);

    for (bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "preview" : "full");
        RuntimeState::SetPreviewMode(preview);
        CExposureBatch b;
        b.m_iWidth = 3;
        b.m_iHeight = 2;
        b.m_iPreviewWidth = 2;
        b.m_iPreviewHeight = 1;
        ASSERT_TRUE(b.AllocateBuffers());
        short* map = preview ? b.m_pWeightMapPreview : b.m_pWeightMap;
        unsigned short* scratch = preview ? b.m_pScratchPreview : b.m_pScratch;
        map[1] = 9;
        scratch[1] = 9;
        // A batch item zeroes map and scratch on every call, and only at the current resolution.
        b.ClearMasks();
        EXPECT_EQ(map[1], 0);
        EXPECT_EQ(scratch[1], 0);
        map[1] = 5;
        b.ClearMasks();
        EXPECT_EQ(map[1], 0);
    }
}

TEST_F(RecordTest, RotateLeftTurnsCounterClockwise)
{
    auto e = MakeRecord(3, 2, 3, 2);
    // 3 x 2 becomes 2 x 3 and the preview turns with it. New pixel 0 is source (2, 0) with sample
    // 20; new pixel 1 is source (2, 1) with sample 1020.
    e->RotateLeft();
    ASSERT_EQ(e->m_iWidth, 2);
    ASSERT_EQ(e->m_iHeight, 3);
    EXPECT_EQ(e->m_iPreviewWidth, 2);
    EXPECT_EQ(e->m_iPreviewHeight, 3);
    // First row: the source's last column (x = 2) from top to bottom: (2, 0), (2, 1).
    EXPECT_EQ(e->m_pImage[0], 20);
    EXPECT_EQ(e->m_pImage[3], 1020);
    // Last row: the first column.
    EXPECT_EQ(e->m_pImage[(2 * 2 + 0) * 3], 0);
    EXPECT_EQ(e->m_pImage[(2 * 2 + 1) * 3], 1000);
    // Weight maps turn the same way: 2 and 102 from sources (2, 0) and (2, 1), and -2 in the
    // preview map.
    EXPECT_EQ(e->m_pWeightMap[0], 2);
    EXPECT_EQ(e->m_pWeightMap[1], 102);
    EXPECT_EQ(e->m_pWeightMapPreview[0], -2);
    // RotateRight: (x, y) -> (h - 1 - y, x): the first row is the source's first column from bottom up.
    auto r = MakeRecord(3, 2, 3, 2);
    r->RotateRight();
    // Source (0, 1), sample 1000, comes first and source (0, 0) second.
    EXPECT_EQ(r->m_pImage[0], 1000);
    EXPECT_EQ(r->m_pImage[3], 0);
}

TEST_F(RecordTest, GeometryPairsRestoreTheRecord)
{
    using Op = void (CExposure::*)();
    struct Case { const char* name; Op first, second; };
    const Case cases[] = {{"left-right", &CExposure::RotateLeft, &CExposure::RotateRight},
                          {"right-left", &CExposure::RotateRight, &CExposure::RotateLeft},
                          {"mirror twice", &CExposure::Mirror, &CExposure::Mirror},
                          {"flip twice", &CExposure::Flip, &CExposure::Flip}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A 5 x 3 image gives 45 samples and 15 weights; the 3 x 2 preview gives 18 samples and 6
        // weights.
        auto e = MakeRecord(5, 3, 3, 2);
        const auto image = Copy(e->m_pImage, 45);
        const auto map = Copy(e->m_pWeightMap, 15);
        const auto preview = Copy(e->m_pPreview, 18);
        const auto previewMap = Copy(e->m_pWeightMapPreview, 6);
        e->m_pScratch[0] = 77;
        ((*e).*c.first)();
        // Checked after the first step, so a transform that did nothing could not pass.
        EXPECT_NE(Copy(e->m_pImage, 45), image);
        ((*e).*c.second)();
        EXPECT_EQ(e->m_iWidth, 5);
        EXPECT_EQ(e->m_iHeight, 3);
        EXPECT_EQ(e->m_iPreviewWidth, 3);
        EXPECT_EQ(e->m_iPreviewHeight, 2);
        EXPECT_EQ(Copy(e->m_pImage, 45), image);
        EXPECT_EQ(Copy(e->m_pWeightMap, 15), map);
        EXPECT_EQ(Copy(e->m_pPreview, 18), preview);
        EXPECT_EQ(Copy(e->m_pWeightMapPreview, 6), previewMap);
        EXPECT_EQ(e->m_pScratch[0], 77);   // scratch planes are not transformed
    }
    // Mirror and flip once: a corner check each.
    auto m = MakeRecord(3, 2, 3, 2);
    m->Mirror();
    // Mirror puts source (2, 0) at index 0, with sample 20 and weight 2. The following Flip brings
    // (2, 1) there, with sample 1020.
    EXPECT_EQ(m->m_pImage[0], 20);
    EXPECT_EQ(m->m_pWeightMap[0], 2);
    m->Flip();
    EXPECT_EQ(m->m_pImage[0], 1020);
}

TEST_F(RecordTest, GeometryDoesNothingWithoutItsTemporaryBlock)
{
    using Op = void (CExposure::*)();
    for (Op op : {&CExposure::RotateLeft, &CExposure::RotateRight, &CExposure::Mirror, &CExposure::Flip}) {
        auto e = MakeRecord(3, 2, 3, 2);
        const auto image = Copy(e->m_pImage, 18);
        const auto map = Copy(e->m_pWeightMap, 6);
        // Fails the next allocation. Each transform needs a temporary block, and without it size,
        // pixels and maps stay exactly as they were.
        MP_TestFailAllocations(1, 0);
        ((*e).*op)();
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(e->m_iWidth, 3);
        EXPECT_EQ(Copy(e->m_pImage, 18), image);
        EXPECT_EQ(Copy(e->m_pWeightMap, 6), map);
    }
}

TEST_F(RecordTest, CropKeepsTheRectangle)
{
    auto e = MakeRecord(8, 6, 4, 4);
    const auto preview = Copy(e->m_pPreview, 48);
    unsigned short* previewBlock = e->m_pPreview;
    // Right and bottom are exclusive, so (2, 1) to (6, 5) is 4 x 4. The last pixel (3, 3) comes
    // from source (5, 4): sample 4000 + 50, weight 405.
    ASSERT_TRUE(e->Crop(2, 1, 6, 5, false));
    EXPECT_EQ(e->m_iWidth, 4);
    EXPECT_EQ(e->m_iHeight, 4);
    EXPECT_EQ(e->m_pImage[0], 1000 + 20);            // source (2, 1)
    EXPECT_EQ(e->m_pImage[(3 * 4 + 3) * 3], 4000 + 50);   // source (5, 4)
    EXPECT_EQ(e->m_pWeightMap[0], 102);
    EXPECT_EQ(e->m_pWeightMap[15], 405);
    // Preview: 4 x 4 fits the budget as it is; no more pixels than before, so the block and its pixels
    // stay; its weight map is cleared.
    EXPECT_EQ(e->m_iPreviewWidth, 4);
    EXPECT_EQ(e->m_iPreviewHeight, 4);
    EXPECT_EQ(e->m_pPreview, previewBlock);
    EXPECT_EQ(Copy(e->m_pPreview, 48), preview);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(e->m_pWeightMapPreview[i], 0) << i;

    // With the preview rescale: the engine's scalers over the whole new image.
    // A smaller old preview (4 x 3) is reallocated at the new size.
    auto r = MakeRecord(8, 6, 4, 3);
    ASSERT_TRUE(r->Crop(2, 1, 6, 5, true));
    EXPECT_EQ(r->m_iPreviewWidth * r->m_iPreviewHeight, 16);
    std::vector<unsigned short> scaled(4 * 4 * 3), scaledMap(16);
    // The expected preview is produced with the same scalers over the whole new image, so the
    // check holds whatever filter they apply.
    EXPECT_EQ(MP_ScaleRGB48(4, 4, 4, 4, 4, 0, 0, 4, 4, r->m_pImage, scaled.data()), MP_SUCCESS);
    MP_ScaleGrey16(4, 4, 4, 4, 4, 0, 0, 4, 4, reinterpret_cast<unsigned short*>(r->m_pWeightMap), scaledMap.data());
    EXPECT_EQ(Copy(r->m_pPreview, 48), scaled);
    EXPECT_EQ(Copy(reinterpret_cast<unsigned short*>(r->m_pWeightMapPreview), 16), scaledMap);
    EXPECT_EQ(r->m_pPreview[0], 1020);   // a 1:1 scale is a copy
}

TEST_F(RecordTest, CropToTheWholeImageAndRefusals)
{
    auto e = MakeRecord(8, 6, 4, 3);
    const auto image = Copy(e->m_pImage, 144);
    // Cropping to the whole image changes neither the size nor a single sample.
    ASSERT_TRUE(e->Crop(0, 0, 8, 6, false));
    EXPECT_EQ(e->m_iWidth, 8);
    EXPECT_EQ(e->m_iHeight, 6);
    EXPECT_EQ(Copy(e->m_pImage, 144), image);

    struct Rect { int l, t, r, b; };
    // Each rectangle is refused: negative left, negative top, right past width 8, bottom past
    // height 6, zero width (left = right), and top below bottom. A refusal leaves size and pixels
    // as they were.
    const Rect bad[] = {{-1, 0, 4, 4}, {0, -1, 4, 4}, {0, 0, 9, 4}, {0, 0, 4, 7}, {4, 0, 4, 4}, {0, 3, 4, 2}};
    for (const Rect& r : bad) {
        SCOPED_TRACE(testing::Message() << r.l << "," << r.t << "," << r.r << "," << r.b);
        EXPECT_FALSE(e->Crop(r.l, r.t, r.r, r.b, true));
        EXPECT_EQ(e->m_iWidth, 8);
        EXPECT_EQ(e->m_iHeight, 6);
        EXPECT_EQ(Copy(e->m_pImage, 144), image);
    }
}

TEST_F(RecordTest, FreeFullSizeBufferOnlyInPreviewMode)
{
    auto e = MakeRecord(3, 2, 2, 1);
    RuntimeState::SetPreviewMode(false);
    // Outside preview mode the call keeps the full buffer.
    e->FreeFullSizeBuffer();
    EXPECT_NE(e->m_pImage, nullptr);
    EXPECT_TRUE(e->HasImage());
    RuntimeState::SetPreviewMode(true);
    e->FreeFullSizeBuffer();
    EXPECT_EQ(e->m_pImage, nullptr);
    EXPECT_NE(e->m_pPreview, nullptr);
    EXPECT_TRUE(e->HasImage());   // the preview is the current resolution
    RuntimeState::SetPreviewMode(false);
    EXPECT_FALSE(e->HasImage());
}

TEST_F(RecordTest, ResizePreviewBuffersFollowsTheBudget)
{
    auto e = MakeRecord(100, 50, 10, 5);
    e->m_pWeightMapPreview[0] = 3;
    MP_UI_SetPreviewSize(0.1f);
    // The budget drops to 0.1, and the expected preview size comes from the same helper. The
    // reallocated preview weight map is all zero, so the 3 set above is gone.
    e->ResizePreviewBuffers();
    float pw = 0, ph = 0, s = 0;
    MP_UI_CalcPreviewSize(100, 50, 0.1f, &pw, &ph, &s);
    EXPECT_EQ(e->m_iPreviewWidth, int(pw));
    EXPECT_EQ(e->m_iPreviewHeight, int(ph));
    ASSERT_NE(e->m_pWeightMapPreview, nullptr);
    for (int i = 0; i < e->m_iPreviewWidth * e->m_iPreviewHeight; ++i) ASSERT_EQ(e->m_pWeightMapPreview[i], 0);
    EXPECT_NE(e->m_pPreview, nullptr);
    EXPECT_NE(e->m_pScratchPreview, nullptr);
}

TEST_F(RecordTest, FailedAllocationPostsTheMemoryMessage)
{
    HDRProgressTestSink sink;
    CExposure e;
    e.m_iWidth = 4;
    e.m_iHeight = 4;
    e.m_iPreviewWidth = 2;
    e.m_iPreviewHeight = 2;
    // Failing the very first allocation posts exactly one message: step 0, type 2, with the memory
    // text.
    MP_TestFailAllocations(1, 0);
    EXPECT_FALSE(e.AllocateBuffers());
    MP_TestFailAllocations(0, 0);
    const auto records = sink.records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].message.step, 0);
    EXPECT_EQ(records[0].message.type, 2);
    EXPECT_EQ(records[0].message.text, QString::fromUtf8("Es steht nicht genügend Arbeitsspeicher zur Verfügung."));
    // The RGB48 buffer failing (after the four planes) reports the same.
    sink.clear();
    CExposure f;
    f.m_iWidth = 4;
    f.m_iHeight = 4;
    f.m_iPreviewWidth = 2;
    f.m_iPreviewHeight = 2;
    // Lets four allocations (the planes) succeed and fails the fifth, the RGB48 buffer.
    MP_TestFailAllocations(1, 4);
    EXPECT_FALSE(f.AllocateBuffers());
    MP_TestFailAllocations(0, 0);
    ASSERT_EQ(sink.records().size(), 1);
}

// A header-only bitmap of any size from a tiny PPM header.
FIBITMAP* HeaderOnly(int w, int h)
{
    // The file sits under NonAsciiDir and is loaded through a QString path.
    const QString path = NonAsciiDir() + QString("h%1x%2.ppm").arg(w).arg(h);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("P6\n%1 %2\n255\n").arg(w).arg(h).toLatin1());
    f.close();
    // FIF_LOAD_NOPIXELS reads only the header, so huge sizes cost no pixel memory.
    return FreeImage_LoadQString(FIF_PPM, path, FIF_LOAD_NOPIXELS);
}

TEST_F(RecordTest, SetupFromBitmapTakesSizesAndRefusesWhatTheEngineCannotLoad)
{
    HDRProgressTestSink sink;
    CExposure missing;
    // A null bitmap is refused with a could-not-load message that names only the file name, with
    // step 1 and type 2.
    EXPECT_FALSE(missing.SetupFromBitmap("/some/dir/a.jpg", nullptr));
    ASSERT_EQ(sink.records().size(), 1);
    EXPECT_EQ(sink.records()[0].message.text, QString::fromUtf8("a.jpg: Datei konnte nicht geladen werden."));
    EXPECT_EQ(sink.records()[0].message.step, 1);
    EXPECT_EQ(sink.records()[0].message.type, 2);

    FIBITMAP* header = HeaderOnly(6000, 4000);
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(FreeImage_HasPixels(header));
    CExposure e;
    ASSERT_TRUE(e.SetupFromBitmap("/x/big.ppm", header));
    EXPECT_EQ(e.m_iWidth, 6000);
    EXPECT_EQ(e.m_iHeight, 4000);
    // With budget 1.0, 6000 x 4000 gets a 1224 x 816 preview, which is 998,784 pixels and keeps
    // the 3:2 aspect.
    EXPECT_EQ(e.m_iPreviewWidth, 1224);
    EXPECT_EQ(e.m_iPreviewHeight, 816);
    EXPECT_EQ(e.GetFilePath(), "/x/big.ppm");
    EXPECT_EQ(e.GetFileName(), "big.ppm");
    FreeImage_Unload(header);

    struct Case { int w, h; bool accepted; };
    // 32767 x 16384 = 536,854,528 pixels is accepted. A side of 32768 is refused even with height
    // 1, and 23171 x 23171 = 536,895,241 pixels is refused by its pixel count.
    const Case cases[] = {{32767, 16384, true}, {32768, 1, false}, {23171, 23171, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        FIBITMAP* b = HeaderOnly(c.w, c.h);
        ASSERT_NE(b, nullptr);
        sink.clear();
        CExposure r;
        EXPECT_EQ(r.SetupFromBitmap("/p/z.ppm", b), c.accepted);
        EXPECT_EQ(r.GetFilePath(), "/p/z.ppm");   // stored even when refused
        if (c.accepted) {
            EXPECT_EQ(r.m_iWidth, c.w);
            EXPECT_TRUE(sink.records().isEmpty());
        } else {
            EXPECT_EQ(r.m_iWidth, -1);
            ASSERT_EQ(sink.records().size(), 1);
            EXPECT_EQ(sink.records()[0].message.text,
                      QString::fromUtf8("z.ppm: Bilddatei übersteigt die Maximalgröße der 64-Bit Version."));
        }
        sink.clear();
        CExposureBatch batch;
        // Batch items accept and refuse the same sizes, but never post a message.
        EXPECT_EQ(batch.SetupFromBitmap("/p/z.ppm", b), c.accepted);
        EXPECT_TRUE(sink.records().isEmpty());
        FreeImage_Unload(b);
    }

    // Batch items: no message and the 0.05-megapixel preview.
    sink.clear();
    CExposureBatch none;
    EXPECT_FALSE(none.SetupFromBitmap("/p/a.jpg", nullptr));
    EXPECT_TRUE(sink.records().isEmpty());
    FIBITMAP* b = HeaderOnly(6000, 4000);
    CExposureBatch batch;
    ASSERT_TRUE(batch.SetupFromBitmap("/p/b.ppm", b));
    float pw = 0, ph = 0, s = 0;
    // A batch item's preview follows a 0.05 budget, which keeps it at or below 50,000 pixels.
    MP_UI_CalcPreviewSize(6000, 4000, 0.05f, &pw, &ph, &s);
    EXPECT_EQ(batch.m_iPreviewWidth, int(pw));
    EXPECT_EQ(batch.m_iPreviewHeight, int(ph));
    EXPECT_LE(std::int64_t(batch.m_iPreviewWidth) * batch.m_iPreviewHeight, 50000);
    FreeImage_Unload(b);
}

}  // namespace
