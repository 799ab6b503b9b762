// The system texture list: what it requests, in which order, under which add-on conditions, and what the
// whole set leaves in the registry and the wanted marks.
#include "system_texture_list.h"
#include "texture_fixture.h"
#include "texture_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// All three add-on conditions set, so the expansion yields every row; the tests below use it to
// look up any file's declared size and slot.
const TextureConditions kAll{true, true, true};

// Returns the first request whose name matches exactly, or nullptr. The pointer points into the
// caller's vector, so it is only valid while that vector lives unchanged.
const TextureLoadRequest* Find(const std::vector<TextureLoadRequest>& requests, const std::string& name)
{
    for (const TextureLoadRequest& r : requests)
        if (r.fileName == name) return &r;
    return nullptr;
}

}  // namespace

TEST(SystemTextureList, ExpandsToAllRequestsOrOnlyTheSystemRows)
{
    const std::vector<TextureLoadRequest> all = ExpandSystemTextureList(kAll);
    // The full count is the system rows plus each add-on group's rows as counted below: 256 + 215
    // + 42 + 18 = 531. Rows that reuse a slot are still counted as separate requests.
    ASSERT_EQ(all.size(), 531u);
    EXPECT_EQ(all.front().fileName, "2d_structure.dat");
    EXPECT_EQ(all.front().slot, 2);
    EXPECT_EQ(all.front().width, 993);
    EXPECT_EQ(all.front().height, 993);
    EXPECT_EQ(all.back().fileName, "gr_grain18.dat");
    EXPECT_EQ(all.back().slot, 917);

    // With no condition set, only the 256 system rows remain.
    const std::vector<TextureLoadRequest> plain = ExpandSystemTextureList({});
    EXPECT_EQ(plain.size(), 256u);
    for (const TextureLoadRequest& r : plain) {
        SCOPED_TRACE(r.fileName);
        // rfind with position 0 tests for a prefix: it returns 0 only when the name starts with
        // the text, so npos means neither "an_" nor "cd" begins any plain row.
        EXPECT_EQ(r.fileName.rfind("an_", 0), std::string::npos);
        EXPECT_EQ(r.fileName.rfind("cd", 0), std::string::npos);
        EXPECT_EQ(r.bytesPerPixel, 6);
    }
    // Each add-on group alone adds its own rows.
    EXPECT_EQ(ExpandSystemTextureList({false, true, false}).size(), 256u + 42u);
    EXPECT_EQ(ExpandSystemTextureList({false, false, true}).size(), 256u + 18u);
    EXPECT_EQ(ExpandSystemTextureList({true, false, false}).size(), 256u + 215u);
}

TEST(SystemTextureList, NamesSlotsAndStoredForms)
{
    struct Case
    {
        const char* name;
        int slot, width, height;
        bool halve, eightBit;
        int mode;
    };
    // Spot checks of single rows across the name families, compared with the request's slot,
    // declared size, halve, eightBit and displayMode fields.
    const std::vector<Case> cases = {
        {"2d_puzzle1.dat", 33, 1024, 768, true, true, 0},
        {"2d_puzzle2.dat", 34, 768, 1024, true, true, 0},
        {"2d_puzzle3.dat", 35, 512, 512, true, true, 0},
        {"2d_puzzle4.dat", 36, 1024, 1024, true, true, 0},
        {"2d_puzzle5.dat", 37, 1024, 768, true, true, 0},
        {"2d_puzzle6.dat", 38, 768, 1024, true, true, 0},
        {"2d_puzzle7.dat", 39, 512, 512, true, true, 0},
        {"2d_bubble6.dat", 45, 128, 128, false, false, 0},
        {"2d_Fabric07.dat", 10, 512, 512, true, true, 0},
        {"2d_theme04.dat", 543, 384, 384, true, false, 1},
        {"cd0_motiv_01.dat", 420, 1024, 768, true, true, 1},
        {"cd2_hwmotiv18.dat", 497, 1024, 1024, true, true, 1},
        {"an_Staub07.dat", 67, 512, 512, false, false, 0},
        {"an_obscura06.dat", 345, 1024, 1024, false, true, 3},
        {"an_double01.dat", 280, 768, 768, true, true, 2},
        {"nat_snow.dat", 32, 576, 640, false, false, 1},
        {"nat_moon.dat", 1, 1000, 1000, true, true, 0},
        {"li_firework18.dat", 737, 512, 512, true, true, 1},
        {"li_spot24.dat", 763, 600, 600, false, true, 1},
        {"2d_Aquarell16.dat", 785, 128, 128, false, false, 0},
    };
    const std::vector<TextureLoadRequest> all = ExpandSystemTextureList(kAll);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextureLoadRequest* r = Find(all, c.name);
        // ASSERT ends the whole test at the first missing name, because the field checks below
        // would dereference a null pointer.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->slot, c.slot);
        EXPECT_EQ(r->width, c.width);
        EXPECT_EQ(r->height, c.height);
        EXPECT_EQ(r->halve, c.halve);
        EXPECT_EQ(r->eightBit, c.eightBit);
        EXPECT_EQ(r->displayMode, c.mode);
    }
    // The puzzle pictures in their listed order.
    const auto puzzle = std::find_if(all.begin(), all.end(), [](const auto& r) { return r.fileName == "2d_puzzle1.dat"; });
    ASSERT_NE(puzzle, all.end());
    EXPECT_EQ(puzzle[1].fileName, "2d_puzzle2.dat");
    EXPECT_EQ(puzzle[6].fileName, "2d_puzzle7.dat");
}

TEST(SystemTextureList, AddonPapersReplaceTheSystemOnesAndSystemFaultPicturesReplaceTheAddonOnes)
{
    const std::vector<TextureLoadRequest> all = ExpandSystemTextureList(kAll);
    // Scans the whole list and keeps the name of the last row with that slot, or an empty name
    // when none has it. The last row is the one whose picture ends up in the slot, as the set test
    // below shows.
    const auto last = [&](int slot) {
        std::string name;
        for (const TextureLoadRequest& r : all)
            if (r.slot == slot) name = r.fileName;
        return name;
    };
    // Slots 18 to 24 end on add-on papers, while 680 to 689 end on the system fault pictures even
    // though add-on rows also name them.
    EXPECT_EQ(last(18), "an_paper01.dat");
    EXPECT_EQ(last(24), "an_paper07.dat");
    EXPECT_EQ(last(680), "li_lierr01.dat");
    EXPECT_EQ(last(689), "li_lierr10.dat");
}

class SystemTextureSet : public ::testing::Test
{
protected:
    // Resetting on both sides keeps marks and loaded pictures from leaking into the next test.
    void SetUp() override { ResetTextureRegistry(); }
    void TearDown() override { ResetTextureRegistry(); }
    // Tiny fixture pictures stand in for the real ones: each slot is read at its declared size, so the
    // fixtures are written at that size, in a colour that tells which file filled the slot.
    static void writeFixture(const QString& folder, const char* name, std::uint16_t red)
    {
        // The declared size comes from the full list, so the fixture matches the size at which the
        // slot is read. Only the red channel varies, and its high byte is what the test reads
        // back: red 0x2000 gives a first byte of 0x20.
        const std::vector<TextureLoadRequest> all = ExpandSystemTextureList(kAll);
        const TextureLoadRequest* r = Find(all, name);
        // This ASSERT only returns from this helper; the calling test carries on.
        ASSERT_NE(r, nullptr) << name;
        TextureFolderSet::write(folder + QString::fromLatin1(name), DatBytes(r->width, r->height, red, 0, 0));
    }
    TextureFolderSet m_set;
};

TEST_F(SystemTextureSet, LaterRowsReplaceEarlierOnesInTheirSlots)
{
    writeFixture(m_set.program(), "2d_paper01.dat", 0x1000);
    writeFixture(m_set.addon(), "an_paper01.dat", 0x2000);
    writeFixture(m_set.addon(), "an_lierr01.dat", 0x3000);
    writeFixture(m_set.program(), "li_lierr01.dat", 0x4000);
    // Only marked slots are filled, so the paper slots and the fault-picture slots are marked
    // before loading.
    for (int slot = 18; slot <= 24; ++slot) MP_UI_SetFlagTableEntry(unsigned(slot), 1);
    for (int slot = 680; slot <= 689; ++slot) MP_UI_SetFlagTableEntry(unsigned(slot), 1);

    const auto firstByte = [](unsigned slot) { return int(static_cast<const unsigned char*>(MP_GetTextureData(slot))[0]); };
    // The first condition alone enables the add-on papers. Slot 680 still ends as 0x40: the later
    // system row li_lierr01 replaces an_lierr01 from the add-on folder.
    LoadSystemTextureSet({true, false, false}, m_set.folders());
    EXPECT_EQ(firstByte(18), 0x20);   // the add-on paper
    EXPECT_EQ(firstByte(680), 0x40);  // the system fault picture
    // The reset clears the marks too, so the paper slots are marked again. Slot 680 is left
    // unmarked for the second load.
    ResetTextureRegistry();
    for (int slot = 18; slot <= 24; ++slot) MP_UI_SetFlagTableEntry(unsigned(slot), 1);
    LoadSystemTextureSet({}, m_set.folders());
    EXPECT_EQ(firstByte(18), 0x10);   // without the add-on, the system paper
}

TEST_F(SystemTextureSet, MarksTheFixedSlotsTheGrainAndTheUserSlotsOnly)
{
    // No fixture files are written, so every filled slot holds a black picture.
    LoadSystemTextureSet({}, m_set.folders());
    std::set<int> marked;
    for (int slot = 0; slot < MP_MAX_TEXTURES; ++slot)
        if (MP_UI_GetFlagTableEntry(unsigned(slot)) != 0) marked.insert(slot);
    // Ten fixed slots, the 64 user slots 800 to 863 and the 18 grain slots 900 to 917, 92 in all.
    std::set<int> expected = {1, 2, 3, 32, 40, 41, 42, 43, 44, 45};
    for (int slot = 800; slot <= 863; ++slot) expected.insert(slot);
    for (int slot = 900; slot <= 917; ++slot) expected.insert(slot);
    EXPECT_EQ(marked, expected);
    // Only marked slots are filled: the fourth theme picture stays out, whatever the list says.
    for (int slot = 0; slot < MP_MAX_TEXTURES; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(MP_GetTextureData(unsigned(slot)) != nullptr, expected.count(slot) == 1);
    }
    // Slot 543 is the theme row 2d_theme04 in the full list, but it is never marked.
    EXPECT_EQ(MP_GetTextureData(543), nullptr);
    // Stored forms of the fixed slots (black pictures: no files in these folders).
    EXPECT_EQ(MP_GetTextureWidth(1), 500);
    EXPECT_EQ(MP_GetTextureBytesPerPixel(1), 3);
    // Slot 2 is 2d_structure at 993, and halving rounds down to 496. Slot 32, nat_snow, is not
    // halved and keeps 576 by 640.
    EXPECT_EQ(MP_GetTextureWidth(2), 496);
    EXPECT_EQ(MP_GetTextureWidth(32), 576);
    EXPECT_EQ(MP_GetTextureHeight(32), 640);
    EXPECT_EQ(MP_GetTextureBytesPerPixel(917), 6);
}
