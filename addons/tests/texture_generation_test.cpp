// Growing the user set from its corners and exporting a user texture as an image file.

#include "texture_generation.h"
#include "texture_fixture.h"

#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "engine/core/progress.h"
#include "project/dialog_memory.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each test gets its own texture folders, an output folder for exported images and a context whose
// folders point into them; the registry is emptied first so user slots loaded by another test
// cannot show up here.
class TextureGeneration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetTextureRegistry();
        // The copy goes into the context that CreateTextures and SaveTextureImage receive, so
        // generated and exported files land in this test's data folder.
        m_context.folders = m_set.folders();
    }
    // Cell k's file in the data folder, zero-padded to three digits: k = 5 gives sp_005.dat.
    QString slotFile(int k) const { return m_set.data() + QString::asprintf("sp_%03d.dat", k); }
    // The first pixel's three 16-bit values of a slot file, or -1s when missing.
    std::array<int, 3> firstPixel(int k) const
    {
        QFile file(slotFile(k));
        if (!file.open(QIODevice::ReadOnly)) return {-1, -1, -1};
        const QByteArray b = file.read(6);
        // Sample c is little-endian at bytes 2c and 2c + 1; going through uint8_t keeps a byte
        // above 127 from turning negative. Bytes 0x7F, 0xC8 give 0xC87F, which is 200 << 8 | 0x7F.
        const auto at = [&](int c) { return int(std::uint8_t(b[2 * c])) | int(std::uint8_t(b[2 * c + 1])) << 8; };
        return {at(0), at(1), at(2)};
    }

    TextureFolderSet m_set;
    QTemporaryDir m_out;
    UserTextureContext m_context;
};

// The blend of flat 8-bit anchor colours for cell i, worked out in double precision with P = 1 (the four
// corners alone give m = 1, so P = 7 (1 - (0 * dmin + 1)) + 1 = 1).
double CornerBlend(int i, const std::vector<std::pair<int, int>>& anchors)
{
    // Each anchor weighs 1 - d, and an 8-bit value v becomes v / 255 * 65535 = v * 257. For cell 1
    // with the test's corners: corner 0 (200) weighs 6/7, corner 7 (40) weighs 1/7, corners 56 and
    // 63 are more than 7 cells away and weigh 0, giving 257 * (6 * 200 + 40) / 7 ≈ 45526.
    double sum = 0.0, weights = 0.0;
    for (const auto& [cell, value] : anchors) {
        // i % 8 is the column and i / 8 the row of the 8 x 8 grid; the distance is measured in
        // units of 7 cells and capped at 1.
        const double d = std::min(1.0, std::hypot(double(i % 8 - cell % 8), double(i / 8 - cell / 8)) / 7.0);
        sum += (1.0 - d) / 255.0 * value;
        weights += 1.0 - d;
    }
    return 65535.0 * sum / weights;
}

TEST(TextureGrid, DistanceAndExponent)
{
    EXPECT_FLOAT_EQ(TextureCellDistance(0, 1), 1.0f / 7.0f);
    EXPECT_FLOAT_EQ(TextureCellDistance(0, 7), 1.0f);
    EXPECT_FLOAT_EQ(TextureCellDistance(0, 63), 1.0f);   // the diagonal is limited to 1
    EXPECT_FLOAT_EQ(TextureCellDistance(9, 9), 0.0f);
    const std::vector<int> corners{0, 7, 56, 63};
    // With only the corners m is 1, so cell 1 gets exponent 1 as CornerBlend assumes.
    EXPECT_FLOAT_EQ(TextureBlendExponent(1, corners), 1.0f);
    // Anchors at 0 and 2 besides the corners: m = 2/7; cell 1 has dmin = 1/7.
    const float m = 2.0f / 7.0f;
    // Worked: (1 - m) / 7 = 5/49 and m * m = 4/49, so the exponent is 7 * 40/49 + 1 = 40/7 + 1 ≈
    // 6.714.
    EXPECT_NEAR(TextureBlendExponent(1, {0, 2, 7, 56, 63}), 7.0f * (1.0f - ((1.0f - m) / 7.0f + m * m)) + 1.0f, 1e-5f);
}

TEST_F(TextureGeneration, FullSetIsLeftAsItIs)
{
    // The files hold only a decimal number, nothing like a 1024 x 1024 picture, so any rewrite by
    // CreateTextures would change their contents.
    for (int k = 0; k < 64; ++k) TextureFolderSet::write(slotFile(k), QByteArray::number(k));
    CreateTextures(m_context);
    for (int k = 0; k < 64; ++k) {
        QFile file(slotFile(k));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray::number(k));
    }
    // Slot 800 belongs to cell 0; it holds pixels even though its file is far too short.
    EXPECT_NE(MP_GetTextureData(800), nullptr);   // user slots reloaded
}

TEST_F(TextureGeneration, CornersGrowIntoTheWholeGrid)
{
    const std::vector<std::pair<int, int>> corners{{0, 200}, {7, 40}, {56, 120}, {63, 10}};
    for (const auto& [cell, v] : corners)
        TextureFolderSet::write(slotFile(cell), DatBytes(1024, 1024, std::uint16_t(v << 8 | 0x7F), std::uint16_t(v << 8), 0));
    // A directory named like cell 10's file blocks writing it; the run must still fill the other
    // 63 cells and leave the directory in place.
    QDir().mkpath(slotFile(10));   // a folder in the way of one cell
    HDRProgressTestSink sink;
    CreateTextures(m_context);

    for (int k = 0; k < 64; ++k)
        if (k != 10) EXPECT_TRUE(QFileInfo(slotFile(k)).isFile()) << k;
    EXPECT_TRUE(QFileInfo(slotFile(10)).isDir());
    EXPECT_EQ(firstPixel(0)[0], 200 << 8 | 0x7F);   // anchors untouched

    for (int cell : {1, 2, 27, 62}) {
        SCOPED_TRACE(cell);
        const double expected = CornerBlend(cell, corners);
        EXPECT_NEAR(firstPixel(cell)[0], expected, 1.0);
        EXPECT_NEAR(firstPixel(cell)[1], expected, 1.0);
        EXPECT_EQ(firstPixel(cell)[2], 0);
    }
    // Cell 1 lies next to corner 0 (weight 6/7 against 1/7 for corner 7): clearly the brighter corner's.
    EXPECT_GT(firstPixel(1)[0], firstPixel(2)[0]);
    // 150 * 257 = 38550, well below cell 1's blend of about 45526.
    EXPECT_GT(firstPixel(1)[0], 150 * 257);
    // The middle mixes all four: between the darkest and the brightest corner.
    EXPECT_GT(firstPixel(27)[0], 10 * 256);
    EXPECT_LT(firstPixel(27)[0], 200 * 256);
    // Cell 2 is the corners' blend although cell 1 was written just before it.
    EXPECT_NEAR(firstPixel(2)[0], CornerBlend(2, corners), 1.0);

    std::vector<float> reported;
    for (const auto& r : sink.records())
        if (r.message.step == 1 && r.call == HDRProgressTestSink::SetStepProgressCall) reported.push_back(r.message.progress);
    // One 0 at the start, one value per cell, 0.9 after the grid and a final 1.0: at least 67
    // values.
    ASSERT_GE(reported.size(), 67u);
    EXPECT_EQ(reported[0], 0.0f);
    // Cell i reports (i + 1) / 64 of the first 0.8: after cell 0 it is 0.0125, after cell 63 it is
    // 0.8. The blocked cell 10 still reports its share.
    for (int i = 0; i < 64; ++i) EXPECT_FLOAT_EQ(reported[size_t(i + 1)], float(i + 1) / 64.0f * 0.8f) << i;
    EXPECT_FLOAT_EQ(reported[65], 0.9f);
    EXPECT_FLOAT_EQ(reported.back(), 1.0f);
    // Slot 801 is cell 1's 8-bit registry copy; its byte 1, the first pixel's green, must equal
    // the high byte of the file's green.
    EXPECT_EQ(static_cast<const unsigned char*>(MP_GetTextureData(801))[1], firstPixel(1)[1] >> 8);
}

TEST_F(TextureGeneration, MissingCornerTakesPartAsBlack)
{
    const std::vector<std::pair<int, int>> corners{{0, 240}, {7, 240}, {56, 240}};
    for (const auto& [cell, v] : corners)
        TextureFolderSet::write(slotFile(cell), DatBytes(1024, 1024, std::uint16_t(v << 8), std::uint16_t(v << 8), std::uint16_t(v << 8)));
    CreateTextures(m_context);
    ASSERT_TRUE(QFileInfo(slotFile(63)).isFile());
    std::vector<std::pair<int, int>> withBlack = corners;
    withBlack.push_back({63, 0});
    // At cell 63 the black anchor itself weighs 1 and the other corners are 7 or more cells away
    // and weigh 0, so the expected blend is 0.
    EXPECT_NEAR(firstPixel(63)[0], CornerBlend(63, withBlack), 1.0);
    // Cell 62 gets weight 1/7 from corner 56 (240) against 6/7 from black, about 257 * 240 / 7 ≈
    // 8811, so it must be brighter than cell 63.
    EXPECT_LT(firstPixel(63)[0], firstPixel(62)[0]);
    EXPECT_LT(firstPixel(63)[0], firstPixel(55)[0]);
}

TEST_F(TextureGeneration, ExportWritesTheRegistryCopyWidened)
{
    std::vector<FileDialogRequest> requests;
    QString answer;
    // Every dialog request is recorded; an empty answer stands for a cancelled dialog.
    MessageAnswerHook::ScopedFileHook hook([&](const FileDialogRequest& r) {
        requests.push_back(r);
        return answer.isEmpty() ? QStringList() : QStringList{answer};
    });
    // Slots 799 and 864 lie just outside the user range 800 .. 863 and are refused with -10 before
    // any dialog opens.
    EXPECT_EQ(SaveTextureImage(m_context, QString(), 799), -10);
    EXPECT_EQ(SaveTextureImage(m_context, QString(), 864), -10);
    EXPECT_TRUE(requests.empty());

    // Only this path's folder matters: the next dialog starts at m_out/Texture_005.
    SaveLastDialogPath(m_out.path() + "/a.png", "lastDialogPath", true);
    // With no name given the dialog opens, and its empty answer returns -8.
    EXPECT_EQ(SaveTextureImage(m_context, QString(), 805), -8);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].caption, QStringLiteral("Textur als Bilddatei speichern"));
    EXPECT_EQ(requests[0].startPath, m_out.path() + "/Texture_005");
    EXPECT_EQ(requests[0].filter,
              QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)"));
    EXPECT_EQ(requests[0].selectedFilter, QStringLiteral("Jpeg 8-Bit (*.jpg)"));

    // An empty slot writes nothing.
    EXPECT_EQ(SaveTextureImage(m_context, m_out.path() + "/empty.tiff", 805), 0);
    EXPECT_FALSE(QFileInfo::exists(m_out.path() + "/empty.tiff"));

    TextureFolderSet::write(slotFile(5), DatBytes(1024, 1024, 0xFF00, 0x8000, 0x0100));
    // Loading turns the 1024 x 1024 file into the registry's 512 x 512 8-bit copy, which is what
    // the export writes.
    LoadUserTextureSlots(m_context.folders);
    for (const char* ending : {".tiff", ".png"}) {
        SCOPED_TRACE(ending);
        const QString path = m_out.path() + "/t" + ending;
        ASSERT_EQ(SaveTextureImage(m_context, path, 805), 0);
        FIBITMAP* bitmap = FreeImage_Load(FreeImage_GetFileType(QFile::encodeName(path).constData()),
                                          QFile::encodeName(path).constData());
        ASSERT_NE(bitmap, nullptr);
        // A width of 512 shows the export reads the registry copy, not the 1024-wide slot file.
        EXPECT_EQ(FreeImage_GetWidth(bitmap), 512u);
        EXPECT_EQ(FreeImage_GetImageType(bitmap), FIT_RGB16);
        const auto* pixel = reinterpret_cast<const FIRGB16*>(FreeImage_GetScanLine(bitmap, 0));
        // Widening puts each byte in the high half: 0xFF becomes 65280 rather than 65535, and 0x80
        // becomes 0x8000.
        EXPECT_EQ(pixel->red, 65280);
        EXPECT_EQ(pixel->green, 0x8000);
        EXPECT_EQ(pixel->blue, 0x0100);
        FreeImage_Unload(bitmap);
    }

    struct ResultsFolder : OptionsWindowServices
    {
        int progressBarIndex() const override { return 3; }
        // With an options instance set, its folder setting 3 replaces the remembered folder as the
        // dialog's start, giving /results/Texture_063.
        QString GetFolderSetting3() const override { return "/results"; }
    } options;
    OptionsWindowServices::setInstance(&options);
    answer = m_out.path() + "/chosen.png";
    EXPECT_EQ(SaveTextureImage(m_context, QString(), 863), 0);
    // Cleared again so later tests see no options instance.
    OptionsWindowServices::setInstance(nullptr);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].startPath, QStringLiteral("/results/Texture_063"));
    // The chosen file's folder becomes the remembered dialog path.
    EXPECT_EQ(GetLastDialogPath("lastDialogPath"), m_out.path());
    EXPECT_TRUE(QFileInfo::exists(m_out.path() + "/chosen.png"));   // slot 863 is black, but it is loaded
}

}   // namespace
