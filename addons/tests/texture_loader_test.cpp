// The texture loader: which file a request finds, how it is read, halved and narrowed, and what a slot holds
// when the file is missing, short or unreadable.
#include "system_texture_list.h"
#include "texture_fixture.h"
#include "texture_loader.h"

#include "engine/core/mp_alloc.h"
#include "engine/core/progress.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace {

// The one slot most tests load into; the fixture marks it wanted.
constexpr unsigned kSlot = 5;

// An 8 x 6 request for t.dat into kSlot; every other field keeps the value TextureLoadRequest
// starts with.
TextureLoadRequest SmallRequest()
{
    TextureLoadRequest request;
    request.fileName = "t.dat";
    request.slot = int(kSlot);
    request.width = 8;
    request.height = 6;
    return request;
}

// SetUp empties the registry and marks kSlot wanted, since the loader leaves unwanted slots alone;
// TearDown empties it again so no slot outlives the test.
class TextureLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetTextureRegistry();
        MP_UI_SetFlagTableEntry(kSlot, 1);
    }
    void TearDown() override { ResetTextureRegistry(); }

    TextureFolderSet m_set;
};

// The red sample of the first pixel tells which fixture file was loaded.
enum Source { None, ProgramTif, DataTif, DataJpg, DataDat, AddonDat, ProgramDat };
// Indexed by Source: the dat sources store these 16-bit reds; the others are 0 because picture
// sources use kImageRed.
const std::uint16_t kDatRed[] = {0, 0, 0, 0, 11000, 22000, 33000};
// Indexed by Source for ProgramTif, DataTif and DataJpg: 8-bit reds, so the loaded 16-bit sample
// is about value * 257.
const int kImageRed[] = {0, 40, 120, 200};

}  // namespace

TEST_F(TextureLoader, FindsTheFirstFolderThenTifJpgDat)
{
    struct Case
    {
        const char* what;
        std::vector<Source> present;
        Source chosen;
    };
    // Folders are searched add-on, data, program, and within a folder tif, jpg, dat; the first
    // folder holding any of them wins, even over a tif in a later folder.
    const std::vector<Case> cases = {
        {"folder before extension", {ProgramTif, DataDat}, DataDat},
        {"tif before jpg and dat", {DataTif, DataJpg, DataDat}, DataTif},
        {"jpg before dat", {DataJpg, DataDat}, DataJpg},
        {"dat alone", {DataDat}, DataDat},
        {"the add-on folder first", {AddonDat, DataTif}, AddonDat},
        {"program folder last", {ProgramDat}, ProgramDat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder set per case, so no file from an earlier case can be found; each load
        // overwrites the slot.
        TextureFolderSet set;
        for (Source s : c.present) {
            switch (s) {
            case ProgramTif: TextureFolderSet::writeImage(set.program() + "t.tif", FIF_TIFF, 8, 6, kImageRed[1], 0, 0); break;
            case DataTif: TextureFolderSet::writeImage(set.data() + "t.tif", FIF_TIFF, 8, 6, kImageRed[2], 0, 0); break;
            case DataJpg: TextureFolderSet::writeImage(set.data() + "t.jpg", FIF_JPEG, 8, 6, kImageRed[3], 0, 0); break;
            case DataDat: TextureFolderSet::write(set.data() + "t.dat", DatBytes(8, 6, kDatRed[DataDat], 0, 0)); break;
            case AddonDat: TextureFolderSet::write(set.addon() + "t.dat", DatBytes(8, 6, kDatRed[AddonDat], 0, 0)); break;
            case ProgramDat: TextureFolderSet::write(set.program() + "t.dat", DatBytes(8, 6, kDatRed[ProgramDat], 0, 0)); break;
            default: break;
            }
        }
        LoadTextureFile(SmallRequest(), set.folders());
        ASSERT_NE(MP_GetTextureData(kSlot), nullptr);
        EXPECT_EQ(MP_GetTextureWidth(kSlot), 8);
        EXPECT_EQ(MP_GetTextureHeight(kSlot), 6);
        // Six bytes per pixel: with this request every source, picture or dat, ends up as RGB48.
        EXPECT_EQ(MP_GetTextureBytesPerPixel(kSlot), 6);
        const int red = Sample48(kSlot, 0, 0);
        switch (c.chosen) {
        // 120 * 257 = 30840; one 8-bit step of tolerance.
        case DataTif: EXPECT_NEAR(red, kImageRed[2] * 257, 257); break;
        // JPEG is lossy, so three 8-bit steps are allowed.
        case DataJpg: EXPECT_NEAR(red, kImageRed[3] * 257, 3 * 257); break;
        default: EXPECT_EQ(red, kDatRed[c.chosen]); break;
        }
    }
}

TEST_F(TextureLoader, AMissingOrUnusableFileLeavesABlackSlotOfTheDeclaredSize)
{
    struct Case
    {
        const char* what;
        std::function<void(const TextureFolderSet&)> install;
    };
    // None of these offers a usable t.* file: the name is matched with its case, a directory of
    // the name is not a file, and a tif that fails to decode gives no pixels; each must still
    // leave a zeroed 8 x 6 slot.
    const std::vector<Case> cases = {
        {"nothing", [](const TextureFolderSet&) {}},
        {"another case of the name", [](const TextureFolderSet& s) { TextureFolderSet::write(s.data() + "T.dat", DatBytes(8, 6, 9, 9, 9)); }},
        {"a folder of the name", [](const TextureFolderSet& s) { QDir().mkpath(s.data() + "t.dat"); }},
        {"a picture that cannot be decoded", [](const TextureFolderSet& s) { TextureFolderSet::write(s.data() + "t.tif", "not a picture"); }},
    };
    // Fresh blocks are filled with 0xA5, so a slot that was not cleared shows it.
    MP_TestPoisonAllocations(0xA5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextureFolderSet set;
        c.install(set);
        LoadTextureFile(SmallRequest(), set.folders());
        ASSERT_NE(MP_GetTextureData(kSlot), nullptr);
        EXPECT_EQ(MP_GetTextureWidth(kSlot), 8);
        EXPECT_EQ(MP_GetTextureHeight(kSlot), 6);
        int nonZero = 0;
        // All 8 * 6 * 3 = 144 samples are checked, so any 0xA5 left in the poisoned block shows.
        for (int i = 0; i < 8 * 6 * 3; ++i) nonZero += Sample48(kSlot, i / 3, i % 3) != 0;
        EXPECT_EQ(nonZero, 0);
    }
    MP_TestPoisonAllocations(-1);
}

TEST_F(TextureLoader, AnUnreadableFileCountsAsMissing)
{
    // Permissions do not stop root, so the unreadable case cannot be built.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const QString path = TextureFolderSet::write(m_set.data() + "t.dat", DatBytes(8, 6, 500, 500, 500));
    TextureFolderSet::write(m_set.program() + "t.dat", DatBytes(8, 6, 700, 700, 700));
    // No permission bits at all: the file exists but cannot be opened.
    QFile::setPermissions(path, QFileDevice::Permissions());
    LoadTextureFile(SmallRequest(), m_set.folders());
    ASSERT_NE(MP_GetTextureData(kSlot), nullptr);
    // The data folder's file exists, so it is chosen; it cannot be read, so the slot stays black.
    EXPECT_EQ(Sample48(kSlot, 0, 0), 0);
    // Owner access is given back so the file can be handled again when the temporary folder goes
    // away.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(TextureLoader, AShortDatFillsWholePixelsAndLeavesTheRestBlack)
{
    // 100 bytes: 16 whole pixels and 4 bytes of a seventeenth.
    QByteArray bytes = DatBytes(17, 1, 1000, 2000, 3000).left(100);
    // 17 pixels would need 102 bytes; left(100) keeps 16 whole pixels.
    TextureFolderSet::write(m_set.data() + "t.dat", bytes);
    MP_TestPoisonAllocations(0xA5);
    LoadTextureFile(SmallRequest(), m_set.folders());
    MP_TestPoisonAllocations(-1);
    ASSERT_NE(MP_GetTextureData(kSlot), nullptr);
    // Pixel 16's red bytes are in the file, yet it must read 0: only whole pixels are copied, and
    // pixels 16 .. 47 stay black.
    for (int i = 0; i < 48; ++i) {
        SCOPED_TRACE(i);
        const bool filled = i < 16;
        EXPECT_EQ(Sample48(kSlot, i, 0), filled ? 1000 : 0);
        EXPECT_EQ(Sample48(kSlot, i, 2), filled ? 3000 : 0);
    }
}

TEST_F(TextureLoader, ALongDatFillsTheDeclaredSizeOnly)
{
    // 96 pixels on file for a request of 48; the second half's 9999 must never show.
    QByteArray bytes = DatBytes(8, 6, 1234, 2345, 3456) + DatBytes(8, 6, 9999, 9999, 9999);
    TextureFolderSet::write(m_set.data() + "t.dat", bytes);
    LoadTextureFile(SmallRequest(), m_set.folders());
    // Pixel 47, the last declared one, still comes from the first half.
    EXPECT_EQ(Sample48(kSlot, 47, 1), 2345);
}

TEST_F(TextureLoader, ALinkToAFileIsFollowed)
{
    const QString target = TextureFolderSet::write(m_set.program() + "elsewhere.bin", DatBytes(8, 6, 4242, 0, 0));
    // On Unix QFile::link makes a symbolic link; the loader finds data/t.dat and reads the program
    // folder's target through it.
    ASSERT_TRUE(QFile::link(target, m_set.data() + "t.dat"));
    LoadTextureFile(SmallRequest(), m_set.folders());
    EXPECT_EQ(Sample48(kSlot, 0, 0), 4242);
}

TEST_F(TextureLoader, ASlotNotWantedIsNotTouched)
{
    MP_UI_SetFlagTableEntry(kSlot, 0);
    TextureFolderSet::write(m_set.data() + "t.dat", DatBytes(8, 6, 1, 2, 3));
    LoadTextureFile(SmallRequest(), m_set.folders());
    // An unwanted slot gets no block at all, and the registry reports no texture memory.
    EXPECT_EQ(MP_GetTextureData(kSlot), nullptr);
    EXPECT_EQ(MP_GetTextureMemory(), 0.0);
}

TEST_F(TextureLoader, APictureOfAnotherSizeIsRescaledToTheDeclaredSize)
{
    // A 20 x 10 JPEG for an 8 x 6 request.
    TextureFolderSet::writeImage(m_set.data() + "t.jpg", FIF_JPEG, 20, 10, 0, 160, 0);
    LoadTextureFile(SmallRequest(), m_set.folders());
    ASSERT_NE(MP_GetTextureData(kSlot), nullptr);
    EXPECT_EQ(MP_GetTextureWidth(kSlot), 8);
    EXPECT_EQ(MP_GetTextureHeight(kSlot), 6);
    // Pixel 3 * 8 + 4 = 28, row 3 column 4, lies mid-picture away from the edges; four 8-bit steps
    // allow for JPEG loss and resampling.
    EXPECT_NEAR(Sample48(kSlot, 3 * 8 + 4, 1), 160 * 257, 4 * 257);
}

TEST_F(TextureLoader, HalvesRoundDownAndNarrowingKeepsTheHighByte)
{
    struct Case
    {
        int width, height;
        bool halve, eightBit;
        int storedWidth, storedHeight, bytesPerPixel;
    };
    // 993 / 2 rounds down to 496 both ways; 10 x 7 halves to 5 x 3. eightBit stores 3 bytes per
    // pixel instead of 6.
    const std::vector<Case> cases = {
        {993, 993, true, false, 496, 496, 6},
        {10, 7, true, true, 5, 3, 3},
        {10, 7, false, true, 10, 7, 3},
        {10, 7, false, false, 10, 7, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + (c.halve ? " halved" : "") +
                     (c.eightBit ? " 8-bit" : ""));
        TextureFolderSet set;
        // One flat colour, so halving cannot change a sample and any difference comes from
        // narrowing alone.
        TextureFolderSet::write(set.data() + "t.dat", DatBytes(c.width, c.height, 0x1234, 0xABCD, 0xFF00));
        TextureLoadRequest request = SmallRequest();
        request.width = c.width;
        request.height = c.height;
        request.halve = c.halve;
        request.eightBit = c.eightBit;
        // The display mode ends up as the slot's kind, checked as 2 below.
        request.displayMode = 2;
        LoadTextureFile(request, set.folders());
        ASSERT_NE(MP_GetTextureData(kSlot), nullptr);
        EXPECT_EQ(MP_GetTextureWidth(kSlot), c.storedWidth);
        EXPECT_EQ(MP_GetTextureHeight(kSlot), c.storedHeight);
        EXPECT_EQ(MP_GetTextureBytesPerPixel(kSlot), c.bytesPerPixel);
        EXPECT_EQ(MP_TextureRegistry[kSlot].kind, 2);
        // Memory is exactly the stored block: for 993 halved, 496 * 496 * 6 = 1476096 bytes.
        EXPECT_EQ(MP_GetTextureMemory(), double(c.storedWidth) * c.storedHeight * c.bytesPerPixel);
        const int last = c.storedWidth * c.storedHeight - 1;
        if (c.bytesPerPixel == 3) {
            const auto* bytes = static_cast<const unsigned char*>(MP_GetTextureData(kSlot));
            // Narrowing keeps the high byte without rounding: 0x1234 gives 0x12, 0xABCD gives
            // 0xAB, 0xFF00 gives 0xFF.
            EXPECT_EQ(bytes[0], 0x12);
            EXPECT_EQ(bytes[1], 0xAB);
            EXPECT_EQ(bytes[last * 3 + 2], 0xFF);
        } else {
            EXPECT_EQ(Sample48(kSlot, last, 1), 0xABCD);
        }
    }
}

TEST_F(TextureLoader, ReportsTheShareOfWantedSlotsThatHoldPixels)
{
    // With kSlot, slots 5 .. 8 are wanted: four in all.
    for (unsigned slot : {6u, 7u, 8u}) MP_UI_SetFlagTableEntry(slot, 1);   // four wanted: 5 .. 8
    HDRProgressTestSink sink;
    TextureLoadRequest request = SmallRequest();
    // No t.dat exists, yet each wanted slot gets a black block that counts as holding pixels: 1 of
    // 4, then 2 of 4.
    LoadTextureFile(request, m_set.folders());
    request.slot = 6;
    LoadTextureFile(request, m_set.folders());
    request.slot = 9;   // not wanted: nothing loaded, nothing reported
    LoadTextureFile(request, m_set.folders());
    std::vector<float> reported;
    for (const auto& r : sink.records()) {
        // Every report is a SetStepProgress on step 1.
        EXPECT_EQ(r.call, HDRProgressTestSink::SetStepProgressCall);
        EXPECT_EQ(r.message.step, 1);
        reported.push_back(r.message.progress);
    }
    EXPECT_EQ(reported, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(TextureLoader, UserSlotsAreStoredHalvedInEightBitAndReloadedAfterAChange)
{
    // Only cells 0, 5 and 63 have files; the others must still come out as black slots.
    TextureFolderSet::write(m_set.data() + "sp_000.dat", DatBytes(1024, 1024, 0x1100, 0x2200, 0x3300));
    TextureFolderSet::write(m_set.data() + "sp_005.dat", DatBytes(1024, 1024, 0x4400, 0x5500, 0x6600));
    TextureFolderSet::write(m_set.data() + "sp_063.dat", DatBytes(1024, 1024, 0x7700, 0x8800, 0x9900));
    MP_UI_SetFlagTableEntry(2, 1);
    // A non-user slot loaded beforehand, to check that the user-slot calls leave it alone.
    MP_AllocTexture(2, 4, 4, 6, 0);
    const void* slot2 = MP_GetTextureData(2);
    LoadUserTextureSlots(m_set.folders());
    // Every user slot, with or without a file, is marked wanted and stored halved to 512 x 512 in
    // 8 bits, with kind 1.
    for (int k = 0; k < kUserTextureCount; ++k) {
        const unsigned slot = unsigned(kUserTextureFirstSlot + k);
        SCOPED_TRACE(slot);
        EXPECT_EQ(MP_UI_GetFlagTableEntry(slot), 1);
        ASSERT_NE(MP_GetTextureData(slot), nullptr);
        EXPECT_EQ(MP_GetTextureWidth(slot), 512);
        EXPECT_EQ(MP_GetTextureHeight(slot), 512);
        EXPECT_EQ(MP_GetTextureBytesPerPixel(slot), 3);
        EXPECT_EQ(MP_TextureRegistry[slot].kind, 1);
    }
    const auto byteOf = [](unsigned slot, int i) { return int(static_cast<const unsigned char*>(MP_GetTextureData(slot))[i]); };
    // Cell 0's red 0x1100 narrows to 0x11.
    EXPECT_EQ(byteOf(800, 0), 0x11);
    EXPECT_EQ(byteOf(805, 1), 0x55);
    // The last byte of slot 863 is the blue of its last pixel, 0x99.
    EXPECT_EQ(byteOf(863, 512 * 512 * 3 - 1), 0x99);
    // Slot 801 has no file and reads black.
    EXPECT_EQ(byteOf(801, 0), 0);

    TextureFolderSet::write(m_set.data() + "sp_005.dat", DatBytes(1024, 1024, 0xAA00, 0xBB00, 0xCC00));
    // Freeing with the folders given reloads the user slots from the changed file, so 805's green
    // now reads 0xBB.
    FreeAllTextureSlots(m_set.folders());
    EXPECT_EQ(byteOf(805, 1), 0xBB);
    // Slot 2 keeps its block at the same address.
    EXPECT_EQ(MP_GetTextureData(2), slot2);
}

TEST(TextureFolders, LieInTheDataAndProgramFolders)
{
    // The data folder argument already ends in a slash and the program folder does not; every
    // result ends in exactly one.
    const TextureFolders folders = TextureFolders::forDataFolder(QStringLiteral("/home/u/.local/share/tessaro/"),
                                                                 QStringLiteral("/opt/tessaro"));
    EXPECT_EQ(folders.addon, QStringLiteral("/home/u/.local/share/tessaro/Addons/textures/"));
    EXPECT_EQ(folders.data, QStringLiteral("/home/u/.local/share/tessaro/textures/"));
    EXPECT_EQ(folders.program, QStringLiteral("/opt/tessaro/textures/"));
}
