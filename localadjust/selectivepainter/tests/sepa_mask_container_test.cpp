/*
 * Exercises the mask container through its public calls, using a fake host. It covers creating and
 * re-creating the buffer set, lookups with fallbacks, preparing the display and selecting a mask,
 * and the edits on the selected mask with their undo and copy. It also covers the overlay and pick
 * preview images, loading and saving through a fake main window, geometric transforms and the
 * export of occupied buffers to a mask set view. Most tests start from Ready, which calls Create,
 * Prepare and OnSelectMask in that order, because the container refuses a selection before Prepare
 * and refuses Prepare before Create. StdoutCapture either silences the container's console output
 * or captures it so the exact log lines can be compared.
 */
#include "selective_painter_test_support.h"

#include "sepa_image_container.h"
#include "sepa_mask_container.h"
#include "sepa_mask_set_view.h"

#include "common/painter_mask_set.h"
#include "test_doubles.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

#include <new>

using namespace sepa_test;

namespace {

// Standard masks use the slot itself as id, so Std(7) is FromId(0, 7).
CSePa_MaskDescription Std(int slot) { return CSePa_MaskDescription::FromId(0, slot); }
// Texture ids are offset by 200, so Tex(5) is FromId(2, 205).
CSePa_MaskDescription Tex(int slot) { return CSePa_MaskDescription::FromId(2, 200 + slot); }
// Composite ids are offset by 100, so Com(2) is FromId(1, 102), which the lookup test maps back to
// index 2.
CSePa_MaskDescription Com(int slot) { return CSePa_MaskDescription::FromId(1, 100 + slot); }

class SePaMaskContainer : public ::testing::Test
{
protected:
    void SetUp() override { EnsureEngine(); }

    // Created at w x h, prepared and mask d selected.
    void Ready(int w, int h, const CSePa_MaskDescription& d)
    {
        // The three calls' output is swallowed. The order is required: Prepare throws
        // CSePa_ExceptionMasksNotAvailable before Create, and OnSelectMask is ignored before
        // Prepare.
        StdoutCapture quiet;
        masks.Create({w, h});
        masks.Prepare();
        masks.OnSelectMask(d);
    }

    // Declared before masks, so the host already exists when the container is built with its
    // address and is destroyed after the container.
    FakeHost host;
    // The container has no parent object and reports to host, whose counters, colour and pick mode
    // the tests read and set.
    CSePa_MaskContainer masks{nullptr, &host};
};

}  // namespace

// Creating again at the same size keeps contents and parameters; a different size rebuilds and
// resets them; a zero size throws and leaves the old set in place.
TEST_F(SePaMaskContainer, CreateKeepsSameSizeAndReplacesOtherSizes)
{
    std::string text;
    {
        StdoutCapture capture;
        masks.Create({100, 50});
        text = capture.text();
    }
    // 35 buffers of 100 x 50 quint16 samples take 35 * 100 * 50 * 2 = 350000 bytes, which the log
    // prints as 0.3 MB.
    EXPECT_NE(text.find("35 Buffer created (100/50 = 0.3 MB).\n"), std::string::npos) << text;
    EXPECT_EQ(masks.BufferCount(), 35u);
    EXPECT_EQ(masks.BufferBytes(), 35u * 100u * 50u * 2u);
    EXPECT_FALSE(masks.GetBuffer(Std(7))->HoldsData()) << "standard slot 7 is never allocated";

    TSePa_MaskBuffer* texture = masks.GetBuffer(Tex(5));
    // The texture buffer gets content and non-default values, both in its own parameter and in the
    // type record, so the repeated Create can be seen keeping all of them.
    FillSeeded(*texture, 4);
    texture->GetParam()->bOccupied = true;
    texture->GetParam()->fIntensityRel = 0.5f;
    masks.GetParam(Tex(5))->iTXT_TextureIdx = 9;
    const std::vector<quint16> kept = Samples(*texture);
    {
        StdoutCapture quiet;
        masks.Create({100, 50});
    }
    EXPECT_EQ(Samples(*masks.GetBuffer(Tex(5))), kept);
    EXPECT_TRUE(masks.GetBuffer(Tex(5))->IsOccupied());
    EXPECT_FLOAT_EQ(masks.GetBuffer(Tex(5))->GetParam()->fIntensityRel, 0.5f);
    EXPECT_EQ(masks.GetParam(Tex(5))->iTXT_TextureIdx, 9);

    {
        StdoutCapture capture;
        // Only the width differs, and that alone rebuilds every buffer, clears the texture's
        // occupied flag and resets its texture index to -1.
        masks.Create({80, 50});
        text = capture.text();
    }
    EXPECT_NE(text.find("Buffer size ( 100 / 50 ) - Requested size: ( 80 / 50 ) -> Invalid"), std::string::npos) << text;
    EXPECT_EQ(masks.Size(), QSize(80, 50));
    EXPECT_TRUE(AllZero(*masks.GetBuffer(Tex(5))));
    EXPECT_FALSE(masks.GetBuffer(Tex(5))->IsOccupied());
    EXPECT_EQ(masks.GetParam(Tex(5))->iTXT_TextureIdx, -1);

    EXPECT_THROW(masks.Create({0, 50}), Helper::CExceptionInvalidParameter);
    EXPECT_TRUE(masks.IsCreated()) << "a refused size changes nothing";
    EXPECT_EQ(masks.Size(), QSize(80, 50));
}

TEST_F(SePaMaskContainer, FailedAllocationLeavesNothing)
{
    StdoutCapture quiet;
    // Makes an allocation inside Create throw bad_alloc part way, after some buffers may already
    // have been allocated.
    masks.SetFailingAllocationForTest(20);
    EXPECT_THROW(masks.Create({100, 50}), std::bad_alloc);
    EXPECT_FALSE(masks.IsCreated());
    // Walks every slot of types 0 to 2 up to sCapacity, including slots that Create never fills,
    // so no partly built buffer may survive the failure.
    for (int type = 0; type < 3; ++type)
        for (int slot = 0; slot < CSePa_MaskDescription::sCapacity(type); ++slot)
            EXPECT_FALSE(masks.GetBuffer(CSePa_MaskDescription(type, slot))->HoldsData()) << type << "/" << slot;
    EXPECT_FALSE(masks.GetPickPreviewBuffer()->HoldsData());
    // With -1 the injected failure is off; the following Create succeeds, so the failed attempt
    // left the container reusable.
    masks.SetFailingAllocationForTest(-1);
    masks.Create({10, 5});
    EXPECT_TRUE(masks.IsCreated());
}

TEST_F(SePaMaskContainer, LookupsAndFallbacks)
{
    {
        StdoutCapture quiet;
        masks.Create({10, 5});
    }
    // For a valid description, the buffer's parameter carries the slot as its index.
    EXPECT_EQ(masks.GetBuffer(Std(7))->GetParam()->iIndex, 7);
    // Invalid by type (3), by an id below the composite offset (1/5), by a negative type with a
    // huge id, and as a default-constructed description.
    for (const CSePa_MaskDescription& bad : {CSePa_MaskDescription::FromId(3, 200), CSePa_MaskDescription::FromId(1, 5),
                                             CSePa_MaskDescription::FromId(-7, 99999), CSePa_MaskDescription()}) {
        TSePa_MaskBuffer* fallback = masks.GetBuffer(bad);
        // Lookups of invalid descriptions return a fallback buffer instead of null; it holds no
        // data and has index -1.
        EXPECT_FALSE(fallback->HoldsData());
        EXPECT_EQ(fallback->GetParam()->iIndex, -1);
        SSePa_TypeParam* param = nullptr;
        {
            StdoutCapture capture;
            param = masks.GetParam(bad);
            EXPECT_EQ(capture.text(),
                      "CSePa_MaskContainer::GetParam() -> Parameter of selected mask are not available -> using fallback.\n");
        }
        EXPECT_FALSE(param->Differs(SSePa_TypeParam()));
        // The fallback record is scribbled on so the next lookup can show it is wiped; otherwise
        // one bad lookup would carry values into the next.
        param->fCOM_ZoomRel = 0.9f;
        param->strCOM_ImagePath = "x";
        StdoutCapture quiet;
        EXPECT_FALSE(masks.GetParam(bad)->Differs(SSePa_TypeParam())) << "the fallback is cleared on every lookup";
        EXPECT_TRUE(masks.GetParam(bad)->strCOM_ImagePath.isEmpty());
    }
    // Com(2) resolves to code and index 2, and its main buffer parameter is the very parameter
    // object of its own buffer (pointer equality).
    EXPECT_EQ(masks.GetParam(Com(2))->iCode, 2);
    EXPECT_EQ(masks.GetParam(Com(2))->iIndex, 2);
    EXPECT_EQ(masks.GetMainBufferParam(Com(2)), masks.GetBuffer(Com(2))->GetParam());
    // For a texture the main buffer parameter is a different record: Tex(15) yields one whose code
    // is 11.
    EXPECT_EQ(masks.GetMainBufferParam(Tex(15))->iCode, 11);
}

TEST_F(SePaMaskContainer, PrepareAndSelection)
{
    // Prepare without a created buffer set throws.
    EXPECT_THROW(masks.Prepare(), CSePa_ExceptionMasksNotAvailable);
    QSignalSpy updates(&masks, &CSePa_MaskContainer::SigUpdate);
    // Selecting before Prepare changes no selection, triggers no recalculation and emits no
    // signal.
    masks.OnSelectMask(Std(3));
    EXPECT_EQ(masks.Selected(), CSePa_MaskDescription()) << "nothing happens before the display is prepared";
    EXPECT_EQ(host.wholeImageCalculations, 0);
    EXPECT_EQ(updates.count(), 0);

    {
        StdoutCapture quiet;
        masks.Create({10, 5});
        masks.Prepare();
    }
    EXPECT_EQ(masks.Selected(), CSePa_MaskDescription());
    EXPECT_FALSE(masks.HasUndo());
    int calculationsAtSignal = -1;
    // The lambda records the host's recalculation count at the moment SigUpdate fires, which pins
    // the order of recalculation and signal.
    QObject::connect(&masks, &CSePa_MaskContainer::SigUpdate, [&] { calculationsAtSignal = host.wholeImageCalculations; });
    masks.OnSelectMask(Std(3));
    EXPECT_EQ(masks.Selected(), Std(3));
    EXPECT_EQ(host.wholeImageCalculations, 1);
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 17u);
    EXPECT_EQ(calculationsAtSignal, 1) << "the whole image is recalculated before the update is announced";
}

TEST_F(SePaMaskContainer, EditsOfAMaskThatIsNeverAllocatedFail)
{
    // Standard slot 7 never gets data, so every edit entry point must report false and none may
    // mark the mask occupied.
    Ready(10, 5, Std(7));
    EXPECT_FALSE(masks.CopySelectedMask());
    EXPECT_FALSE(masks.StoreUndo());
    EXPECT_FALSE(masks.UndoSelectedMask());
    EXPECT_FALSE(masks.PasteToSelectedMask(0));
    EXPECT_FALSE(masks.InvertSelectedMask());
    EXPECT_FALSE(masks.ClearSelectedMask());
    EXPECT_FALSE(masks.PerformOnSelectedMask(1, false));
    EXPECT_FALSE(masks.CommitBrush(SSePa_BrushArea()));
    EXPECT_FALSE(masks.LoadToSelectedMask());
    EXPECT_FALSE(masks.SaveSelectedMask());
    EXPECT_FALSE(masks.GetBuffer(Std(7))->IsOccupied());
}

TEST_F(SePaMaskContainer, UndoFollowsTheSelection)
{
    // Undo holds one snapshot of the selected mask. Restoring consumes it, selecting another mask
    // hides it, selecting back shows it again, and a transform discards it.
    Ready(10, 5, Std(3));
    TSePa_MaskBuffer* mask = masks.GetBuffer(Std(3));
    FillSeeded(*mask, 6);
    const std::vector<quint16> before = Samples(*mask);
    // The snapshot is taken after the seeded fill, so undo must restore exactly these samples.
    ASSERT_TRUE(masks.StoreUndo());
    EXPECT_TRUE(masks.HasUndo());
    FillUniform(*mask, 1);
    ASSERT_TRUE(masks.UndoSelectedMask());
    EXPECT_EQ(Samples(*mask), before);
    EXPECT_TRUE(mask->IsOccupied());
    EXPECT_FALSE(masks.HasUndo());
    EXPECT_FALSE(masks.UndoSelectedMask());

    ASSERT_TRUE(masks.StoreUndo());
    // HasUndo answers for the current selection only; the snapshot of Std(3) is not offered while
    // Std(4) is selected.
    masks.OnSelectMask(Std(4));
    EXPECT_FALSE(masks.HasUndo());
    masks.OnSelectMask(Std(3));
    EXPECT_TRUE(masks.HasUndo());
    StdoutCapture quiet;
    // A rotation of all buffers drops the stored snapshot along with the old geometry.
    masks.RotateLeft(CSePa_BufferContainer<TSePa_MaskBuffer>::kAllBuffers);
    EXPECT_FALSE(masks.HasUndo());
    EXPECT_FALSE(masks.UndoSelectedMask());
}

TEST_F(SePaMaskContainer, CopyAndPaste)
{
    Ready(6, 4, Std(3));
    TSePa_MaskBuffer* source = masks.GetBuffer(Std(3));
    FillSeeded(*source, 9);
    // The copy remembers its source: IsCopyOfSelection is true only while that source mask is
    // selected, whereas HasCopy stays true across selections.
    ASSERT_TRUE(masks.CopySelectedMask());
    EXPECT_TRUE(masks.IsCopyOfSelection());
    masks.OnSelectMask(Tex(5));
    EXPECT_TRUE(masks.HasCopy());
    EXPECT_FALSE(masks.IsCopyOfSelection());
    // Paste mode 0 copies the samples and marks the target both occupied and active.
    ASSERT_TRUE(masks.PasteToSelectedMask(0));
    TSePa_MaskBuffer* texture = masks.GetBuffer(Tex(5));
    EXPECT_EQ(Samples(*texture), Samples(*source));
    EXPECT_TRUE(texture->IsOccupied());
    EXPECT_TRUE(texture->GetParam()->bActive);

    // After the first paste, target and copy are equal, so mode 3 applied to two equal masks
    // leaves zero in every sample.
    ASSERT_TRUE(masks.PasteToSelectedMask(3));
    EXPECT_TRUE(AllZero(*texture)) << "mode 3 of two equal masks";
    ASSERT_TRUE(masks.PasteToSelectedMask(7));
    EXPECT_EQ(Samples(*texture), Samples(*source)) << "an unknown mode copies";

    StdoutCapture quiet;
    // Crop changes the geometry to 5 x 4, which drops the clipboard, so a later paste fails.
    masks.Crop(0, 0, 0, 5, 4);
    EXPECT_FALSE(masks.PasteToSelectedMask(0)) << "a copy from before the crop is gone";
}

TEST_F(SePaMaskContainer, InvertAndClear)
{
    Ready(3, 2, Std(0));
    TSePa_MaskBuffer* mask = masks.GetBuffer(Std(0));
    // A 3 x 2 mask holding 0 to 4 and the maximum, so the inversion is checked at both ends of the
    // range.
    Make(*mask, 3, 2, {0, 1, 2, 3, 4, 65535});
    mask->GetParam()->bActive = true;
    ASSERT_TRUE(masks.InvertSelectedMask());
    // Each sample becomes 65535 - v: 4 becomes 65531 and 65535 becomes 0.
    EXPECT_EQ(Samples(*mask), (std::vector<quint16>{65535, 65534, 65533, 65532, 65531, 0}));
    EXPECT_TRUE(mask->IsOccupied());
    ASSERT_TRUE(masks.ClearSelectedMask());
    EXPECT_TRUE(AllZero(*mask));
    // Clear zeroes the samples and the occupied flag but keeps the active flag set before.
    EXPECT_FALSE(mask->IsOccupied());
    EXPECT_TRUE(mask->GetParam()->bActive);
}

TEST_F(SePaMaskContainer, ErodeDilateAndUnknownOperation)
{
    Ready(5, 5, Std(2));
    TSePa_MaskBuffer* mask = masks.GetBuffer(Std(2));
    // One full pixel at the centre (2, 2) of a 5 x 5 mask, which is sample index 2 * 5 + 2 = 12.
    FillSinglePixel(*mask, 2, 2, 65535);
    std::string text;
    {
        StdoutCapture capture;
        // Operation 0 with strong false; the log line prints both as numbers.
        ASSERT_TRUE(masks.PerformOnSelectedMask(0, false));
        text = capture.text();
    }
    EXPECT_NE(text.find("CSePa_MaskContainer::PerformOnSelectedMask() -> Operation: 0   Strong: 0\n"), std::string::npos);
    std::vector<quint16> eroded(25, 0);
    // Erosion leaves only the centre, reduced to 675, and every other sample zero.
    eroded[12] = 675;
    EXPECT_EQ(Samples(*mask), eroded);
    EXPECT_FALSE(mask->IsOccupied()) << "the operations leave the occupied flag alone";

    FillSinglePixel(*mask, 2, 2, 65535);
    {
        StdoutCapture quiet;
        ASSERT_TRUE(masks.PerformOnSelectedMask(1, false));
    }
    // Dilation spreads the pixel: the direct neighbours get 61680 and the diagonal ones the
    // smaller 58253.
    EXPECT_EQ(mask->GetValue({2, 1}), 61680);
    EXPECT_EQ(mask->GetValue({1, 2}), 61680);
    EXPECT_EQ(mask->GetValue({1, 1}), 58253);
    EXPECT_EQ(mask->GetValue({3, 3}), 58253);

    // The overlay is copied before the mask is filled, so if operation 3 had rendered anything the
    // overlay would differ from this copy.
    const QImage before = masks.GetOverlayImage()->copy();
    FillUniform(*mask, 65535);
    {
        StdoutCapture quiet;
        EXPECT_FALSE(masks.PerformOnSelectedMask(3, true));
    }
    EXPECT_EQ(masks.GetOverlayImage()->copy(), before) << "an unknown operation renders nothing";
}

TEST_F(SePaMaskContainer, OverlayFullAndBrushSquare)
{
    // Host overlay colour: each channel is scaled by 255 >> 8 at full mask, 255 giving 0xFE and 32
    // giving 0x1F, so a full sample renders as 0xFFFE1F1F.
    host.colour = QColor(255, 32, 32);
    Ready(100, 50, Std(1));
    TSePa_MaskBuffer* mask = masks.GetBuffer(Std(1));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) mask->Data()[y * 100 + x] = x < 50 ? 65535 : 0;
    masks.RefreshOverlay();
    const QImage* overlay = masks.GetOverlayImage();
    ASSERT_EQ(overlay->size(), QSize(100, 50));
    EXPECT_EQ(overlay->pixel(10, 10), 0xFFFE1F1Fu);
    EXPECT_EQ(overlay->pixel(80, 10), 0x00000000u);

    // Poison the overlay, paint a full mask, commit a brush: only the 14 x 14 square around it changes.
    QImage* view = const_cast<QImage*>(overlay);
    const uchar* bits = view->constBits();
    // A marker word is written into all 100 * 50 pixels through the const image, so every pixel
    // that the brush commit renders can be told apart.
    std::fill_n(reinterpret_cast<quint32*>(const_cast<uchar*>(bits)), 100 * 50, 0x12345678u);
    FillUniform(*mask, 65535);
    SSePa_BrushArea brush;
    // The brush runs from (1, 1) to (20, 20) with size 10; the rendered area the test expects is
    // the square from 13 to 26 in x and y.
    brush.Set({1, 1}, {20, 20}, 10, 0.1f, QImage(2, 2, QImage::Format_ARGB32));
    ASSERT_TRUE(masks.CommitBrush(brush));
    EXPECT_TRUE(mask->IsOccupied());
    EXPECT_TRUE(mask->GetParam()->bActive);
    const QRect square(13, 13, 14, 14);
    bool inside = true, outside = true;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            const quint32 word = overlay->pixel(x, y);
            if (square.contains(x, y)) inside = inside && word == 0xFFFE1F1Fu;
            else outside = outside && word == 0x12345678u;
        }
    EXPECT_TRUE(inside);
    EXPECT_TRUE(outside);

    // A default brush has no area, so the commit renders the whole overlay, including (90, 40) far
    // from the square.
    ASSERT_TRUE(masks.CommitBrush(SSePa_BrushArea()));
    EXPECT_EQ(overlay->pixel(90, 40), 0xFFFE1F1Fu) << "a reset brush renders everything";

    StdoutCapture quiet;
    // Any transform releases the overlay; only the next RefreshOverlay rebuilds it at the new
    // geometry.
    masks.Mirror(0);
    EXPECT_TRUE(masks.GetOverlayImage()->isNull()) << "no overlay of the old geometry after a transform";
    masks.RefreshOverlay();
    EXPECT_EQ(masks.GetOverlayImage()->size(), QSize(100, 50));
}

// A rectangle's refresh renders that rectangle only while the overlay is current; once it was rendered for
// another colour or display mode, it renders everything: the bytes are always those of a
// whole render.
TEST_F(SePaMaskContainer, OverlayRectangleRefreshOrWholeRender)
{
    host.colour = QColor(255, 32, 32);
    Ready(40, 30, Std(1));
    TSePa_MaskBuffer* mask = masks.GetBuffer(Std(1));
    // Copies the overlay's raw bytes, so a later render cannot change the captured value.
    const auto bytes = [&] {
        const QImage* overlay = masks.GetOverlayImage();
        return std::vector<uchar>(overlay->constBits(), overlay->constBits() + overlay->sizeInBytes());
    };
    // Renders everything anew and returns those bytes as the reference.
    const auto wholeRender = [&] {
        masks.RefreshOverlay();
        return bytes();
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool renderedWhole;
    };
    // Each case changes one input between a whole render and a rectangle refresh; renderedWhole
    // tells whether the refresh must have rendered everything.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"colour", [&] { host.colour = QColor(0, 200, 90); }, true},
        {"display mode", [&] { mask->bOverlay = !mask->bOverlay; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        StdoutCapture quiet;
        // Seed 11 is rendered whole first, so the overlay is current for the unchanged case.
        FillSeeded(*mask, 11u);
        masks.RefreshOverlay();
        c.apply();
        FillSeeded(*mask, 12u);   // everywhere, so a refresh of less shows
        masks.RefreshOverlayRect(QRect(5, 4, 10, 6));
        const std::vector<uchar> after = bytes();
        const std::vector<uchar> whole = wholeRender();
        // Bytes equal to a whole render mean the refresh rendered everything; in the unchanged
        // case the pixels outside the rectangle still show seed 11, so the bytes differ.
        EXPECT_EQ(after == whole, c.renderedWhole);
        if (!c.renderedWhole) {
            // Inside the rectangle the new mask, outside it what was rendered before.
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) {
                    // Byte offset of pixel (x, y) in a 40-wide image with 4 bytes per pixel is (y
                    // * 40 + x) * 4; for example (5, 4) starts at 660.
                    const std::size_t at = (std::size_t(y) * 40 + std::size_t(x)) * 4;
                    if (QRect(5, 4, 10, 6).contains(x, y))
                        ASSERT_TRUE(std::equal(whole.begin() + at, whole.begin() + at + 4, after.begin() + at)) << x << ", " << y;
                }
        }
    }
}

// The overlay exists only once a selection renders it; a rotation and ReleaseOverlay empty it, and
// ReleaseOverlay also ends the prepared state.
TEST_F(SePaMaskContainer, OverlayIsEmptyUntilRendered)
{
    StdoutCapture quiet;
    masks.Create({8, 4});
    EXPECT_TRUE(masks.GetOverlayImage()->isNull());
    masks.Prepare();
    EXPECT_TRUE(masks.GetOverlayImage()->isNull());
    masks.OnSelectMask(Std(0));
    EXPECT_FALSE(masks.GetOverlayImage()->isNull());
    masks.RotateRight(0);
    EXPECT_TRUE(masks.GetOverlayImage()->isNull());
    masks.RefreshOverlay();
    // Rotated right, the 8 x 4 mask renders as 4 x 8.
    EXPECT_EQ(masks.GetOverlayImage()->size(), QSize(4, 8));
    masks.ReleaseOverlay();
    EXPECT_TRUE(masks.GetOverlayImage()->isNull());
    EXPECT_FALSE(masks.IsPrepared());
}

TEST_F(SePaMaskContainer, PickPreview)
{
    Ready(8, 4, Std(0));
    TSePa_MaskBuffer* preview = masks.GetPickPreviewBuffer();
    {
        StdoutCapture capture;
        // Clearing an already empty preview does nothing and prints nothing.
        masks.ClearOverlayMask();
        EXPECT_EQ(capture.text(), "") << "an empty preview mask is left alone";
    }
    EXPECT_TRUE(masks.GetPickPreviewImage()->isNull());
    FillUniform(*preview, 65535);
    // The commit marks the preview occupied and renders its image at the mask size.
    masks.CommitPickPreview();
    EXPECT_TRUE(preview->IsOccupied());
    ASSERT_EQ(masks.GetPickPreviewImage()->size(), QSize(8, 4));
    EXPECT_EQ(masks.GetPickPreviewImage()->pixel(3, 2), 0xFFFEFEFEu) << "white host colour: each byte 255 * 255 >> 8";
    {
        StdoutCapture capture;
        masks.ClearOverlayMask();
        EXPECT_EQ(capture.text(), "CSePa_MaskContainer::ClearOverlayMask() -> Done.\n");
    }
    EXPECT_FALSE(preview->IsOccupied());
    EXPECT_TRUE(AllZero(*preview));
    // After clearing, the rendered pixel is fully transparent.
    EXPECT_EQ(masks.GetPickPreviewImage()->pixel(3, 2), 0x00000000u);
}

TEST_F(SePaMaskContainer, LoadAndSaveThroughTheMainWindow)
{
    FakeSePaMainWindow window;
    // The guard makes the fake window the main window that the container's load and save go
    // through, for the scope of the test.
    MainWindowGuard guard(&window);
    Ready(100, 50, Std(5));
    TSePa_MaskBuffer* mask = masks.GetBuffer(Std(5));
    // The loaded grey value at (x, y) is x * 300 + y, so (7, 3) reads 2103.
    window.greyPattern = [](int x, int y) { return quint16(x * 300 + y); };

    {
        StdoutCapture capture;
        // With no file name chosen, the load fails before it logs anything.
        EXPECT_FALSE(masks.LoadToSelectedMask());
        EXPECT_EQ(capture.text(), "") << "no file name: no line";
    }
    window.fileName = "/pictures/mask.png";
    std::string text;
    {
        StdoutCapture capture;
        ASSERT_TRUE(masks.LoadToSelectedMask());
        text = capture.text();
    }
    EXPECT_NE(text.find("CSePa_MaskContainer::LoadToSelectedMask() -> Resolution: 100/50    Result: MP_SUCCESS\n"),
              std::string::npos) << text;
    EXPECT_EQ(window.loadedPath, QString("/pictures/mask.png"));
    EXPECT_EQ(mask->GetValue({7, 3}), 7 * 300 + 3);
    EXPECT_TRUE(mask->IsOccupied());
    EXPECT_TRUE(mask->GetParam()->bActive);

    FillSeeded(*mask, 12);
    const std::vector<quint16> kept = Samples(*mask);
    struct Row { int code; const char* name; };
    // Each failing loader code must be logged under its name, with the unknown 42 shown as
    // ___UNKNOWN___, and must leave the seeded samples untouched.
    for (const Row& r : {Row{-1, "MP_OUTOFMEMORY"}, Row{-8, "MP_NOPATH"}, Row{-7, "MP_NORESOLUTION"},
                         Row{-2, "MP_ZEROPOINTER"}, Row{42, "___UNKNOWN___"}}) {
        window.loaderResult = r.code;
        StdoutCapture capture;
        EXPECT_FALSE(masks.LoadToSelectedMask()) << r.code;
        EXPECT_NE(capture.text().find(std::string("Result: ") + r.name), std::string::npos) << r.code;
        EXPECT_EQ(Samples(*mask), kept) << "a failing loader leaves the mask byte for byte";
    }

    {
        StdoutCapture capture;
        // Save hands the mask's 100 x 50 size and its seeded samples to the window.
        ASSERT_TRUE(masks.SaveSelectedMask());
        EXPECT_EQ(capture.text(), "CSePa_MaskContainer::SaveSelectedMask() -> Resolution: 100/50\n");
    }
    EXPECT_EQ(window.savedWidth, 100);
    EXPECT_EQ(window.savedHeight, 50);
    EXPECT_EQ(window.saved, kept);
}

TEST_F(SePaMaskContainer, TransformsClearWorkingStateAndTurnCompositeSizes)
{
    Ready(30, 20, Std(3));
    ASSERT_TRUE(masks.CopySelectedMask());
    ASSERT_TRUE(masks.StoreUndo());
    FillUniform(*masks.GetPickPreviewBuffer(), 500);
    masks.GetParam(Com(1))->iCOM_OriginalWidth = 640;
    masks.GetParam(Com(1))->iCOM_OriginalHeight = 480;
    TSePa_MaskBuffer* occupied = masks.GetBuffer(Tex(2));
    FillSeeded(*occupied, 21);
    occupied->GetParam()->bOccupied = true;
    // Reference result: the same texture buffer rotated right by the buffer's own routine into a
    // 20 x 30 buffer, for comparison with the container's rotation.
    TSePa_MaskBuffer expected;
    expected.Recreate({20, 30});
    ASSERT_TRUE(occupied->RotateRightInto(expected));

    StdoutCapture quiet;
    // Rotating 30 x 20 gives 20 x 30. The selection stays, the copy and undo go, and the pick
    // preview is remade, zeroed, at the new size.
    masks.RotateRight(0);
    EXPECT_EQ(masks.Size(), QSize(20, 30));
    EXPECT_EQ(masks.Selected(), Std(3));
    EXPECT_FALSE(masks.HasCopy());
    EXPECT_FALSE(masks.HasUndo());
    EXPECT_EQ(masks.GetPickPreviewBuffer()->Size(), QSize(20, 30));
    EXPECT_TRUE(AllZero(*masks.GetPickPreviewBuffer()));
    EXPECT_EQ(Samples(*occupied), Samples(expected));
    EXPECT_EQ(masks.GetParam(Com(1))->iCOM_OriginalWidth, 480) << "also for an empty composite mask";
    EXPECT_EQ(masks.GetParam(Com(1))->iCOM_OriginalHeight, 640);
    // Mirroring keeps the orientation, so the swapped 480 x 640 stays.
    masks.Mirror(0);
    EXPECT_EQ(masks.GetParam(Com(1))->iCOM_OriginalWidth, 480);
}

TEST_F(SePaMaskContainer, MaskSetViewNamesOccupiedBuffersOnly)
{
    CSePa_ImageContainer images(nullptr);
    SPainterMaskSetView view;
    // Before Create the view cannot be filled and the call reports false.
    EXPECT_FALSE(FillPainterMaskSetView(masks, images, &view)) << "masks not created";
    {
        StdoutCapture quiet;
        masks.Create({12, 8});
        images.Create({12, 8});
    }
    // A null view is refused.
    EXPECT_FALSE(FillPainterMaskSetView(masks, images, nullptr));
    // Four occupied buffers: standard 3, composite 1, texture 15 and image 1. Every other pointer
    // must stay null.
    masks.GetBuffer(Std(3))->GetParam()->bOccupied = true;
    masks.GetBuffer(Com(1))->GetParam()->bOccupied = true;
    masks.GetBuffer(Tex(15))->GetParam()->bOccupied = true;
    images.GetBuffer(1)->GetParam()->bOccupied = true;
    ASSERT_TRUE(FillPainterMaskSetView(masks, images, &view));
    EXPECT_EQ(view.width, 12);
    EXPECT_EQ(view.height, 8);
    int set = 0;
    // Counts the non-null pointers across all four arrays.
    for (unsigned short* p : view.effect) set += p != nullptr;
    for (unsigned short* p : view.composite) set += p != nullptr;
    for (unsigned short* p : view.compositeImage) set += p != nullptr;
    for (unsigned short* p : view.texture) set += p != nullptr;
    EXPECT_EQ(set, 4);
    EXPECT_EQ(view.effect[3], masks.GetBuffer(Std(3))->Data());
    EXPECT_EQ(view.composite[1], masks.GetBuffer(Com(1))->Data());
    EXPECT_EQ(view.texture[15], masks.GetBuffer(Tex(15))->Data());
    EXPECT_EQ(view.compositeImage[1], images.GetBuffer(1)->Data());

    {
        StdoutCapture quiet;
        // The image container is rebuilt at 8 x 12, which does not match the 12 x 8 masks, so the
        // view gets no image pointers but keeps the mask pointers.
        images.Destroy();
        images.Create({8, 12});
        images.GetBuffer(1)->GetParam()->bOccupied = true;
    }
    ASSERT_TRUE(FillPainterMaskSetView(masks, images, &view));
    for (unsigned short* p : view.compositeImage) EXPECT_EQ(p, nullptr);
    EXPECT_EQ(view.effect[3], masks.GetBuffer(Std(3))->Data());
}
