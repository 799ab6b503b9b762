// The value groups and the process-wide content lists.
#include "values/raw_content.h"
#include "values/raw_group_data.h"
#include "values/raw_value_descs.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// RawContent::lists() is one set for the whole process, and building CRawModuleGroupData adds
// groups to it. So every test starts and ends with all lists emptied.
class RawModuleGroupsTest : public ::testing::Test
{
protected:
    void SetUp() override { RawContent::lists().resetAll(); }
    void TearDown() override { RawContent::lists().resetAll(); }
};

// Our own copy of the group lists; a spacer of n pixels is written −n.
const std::vector<int> kGroups[10] = {
    {0, -15, 4},
    {5, -15, 6, -15, 7, 8, 9, 10, 11, -15, 12},
    {13, 14, 15, -15, 16, 17, 18, 19, -15, 20, 21, 22, 23},
    {24, 25, -15, 26, 27, 28, 29, -15, 30, 31, -15, 32, 33, -15, 34, 35},
    {36, -5, 37, 38, 39, -20, 40, -5, 41, 42, 43},
    {44, 45, 46, 47, -15, 48, 49, 50, 51, -15, 52, 53, 54, -15, 55},
    {56, 57, 58, 59, 60, 61, 62, 63},
    {-10, 64, -15, 65, -15, 66, 68, 69, 70, 71, -15, 72, 73, 74, 75, -15, 76, -15, 77, 78, -20, 79},
    {80, 81, -15, 82, 83, -15, 84, 85, -15, 86, 87, 88, 89},
    {-15, 90},
};

TEST_F(RawModuleGroupsTest, TheTenGroupsHoldTheirEntriesInOrder)
{
    std::unique_ptr<CRawModuleGroupData> groups;
    // The constructor must print nothing. The destructor prints its own name, which is checked at
    // the end.
    testing::internal::CaptureStdout();
    groups = std::make_unique<CRawModuleGroupData>();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(groups->m_GroupItems.size(), 10);
    for (int g = 0; g < 10; ++g) {
        SCOPED_TRACE(g);
        QVector<SRawModuleGroupEntry> expected;
        // A negative entry becomes a spacer entry of item 92 that carries the width; for example,
        // -15 becomes (92, 15). Every other entry carries -1 as its second value.
        for (int e : kGroups[g]) expected.append(e < 0 ? SRawModuleGroupEntry(92, -e) : SRawModuleGroupEntry(e, -1));
        EXPECT_EQ(*groups->m_GroupItems[g], expected);
    }
    // Every control item but the ones shown inside another control (1..3 in the colour picker, 67 in the
    // rotate picker) stands in exactly one group; 91 in none.
    QList<int> listed;
    // Sorting the non-spacer items and comparing them with the full list 0..90, without 1, 2, 3
    // and 67, catches both a missing item and an item that is listed twice.
    for (const auto* list : groups->m_GroupItems)
        for (const SRawModuleGroupEntry& e : *list)
            if (e.first != kRawItemSpacer) listed.append(e.first);
    std::sort(listed.begin(), listed.end());
    QList<int> expectedItems;
    for (int item = 0; item <= 90; ++item)
        if (item != 1 && item != 2 && item != 3 && item != 67) expectedItems.append(item);
    EXPECT_EQ(listed, expectedItems);

    // Building the groups registered ids 0 to 9 as available, in group order.
    EXPECT_EQ(RawContent::lists().availableGroups.Items(), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    CRawModuleGroupData second;   // a second object adds no group twice
    // The count stays 10 because Add refuses an id the list already holds.
    EXPECT_EQ(RawContent::lists().availableGroups.Count(), 10);

    testing::internal::CaptureStdout();
    groups.reset();
    // Capturing stdout around reset() isolates the single line the destructor prints.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CRawModuleGroupData::~CRawModuleGroupData\n");
}

// Answers only the German group captions, in English.
class GroupTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // An empty answer leaves the source text in place, so every other context and every other
        // caption stays in German.
        if (QByteArray(context) != "CRawModuleGroupData") return QString();
        const QString s = QString::fromUtf8(source);
        if (s == "Allgemein") return QStringLiteral("General");
        if (s == QString::fromUtf8("Weißabgleich")) return QStringLiteral("White balance");
        return QString();
    }
};

TEST_F(RawModuleGroupsTest, GroupNamesAreTheTranslatedCaptions)
{
    const char* const captions[10] = {"Weißabgleich", "Entrauschen / Schärfen", "Farbbalance", "Belichtung", "Detail",
                                      "Farbe",        "Palette",                "Verzeichnung", "FX",         "Allgemein"};
    // With no translator installed, GetGroupName returns each caption unchanged, indexed by group
    // number 0 to 9.
    for (int g = 0; g < 10; ++g) EXPECT_EQ(CRawModuleGroupData::GetGroupName(g), QString::fromUtf8(captions[g])) << g;
    // Numbers outside 0 to 9, including the spacer item 92, give a fixed unknown text.
    for (int bad : {10, -1, 92}) EXPECT_EQ(CRawModuleGroupData::GetGroupName(bad), "___UNKNOWN___") << bad;

    // The names are read while the translator is installed and compared only after it is removed,
    // so a failing check cannot leave the translator behind for later tests.
    GroupTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const QString general = CRawModuleGroupData::GetGroupName(9);
    const QString whiteBalance = CRawModuleGroupData::GetGroupName(0);
    const QString unknown = CRawModuleGroupData::GetGroupName(10);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(general, "General");
    EXPECT_EQ(whiteBalance, "White balance");
    // The unknown text stays untranslated, because the translator answers only the two captions.
    EXPECT_EQ(unknown, "___UNKNOWN___");
}

TEST_F(RawModuleGroupsTest, ListsKeepOrderWithoutDuplicates)
{
    RawContent::IdList list;
    EXPECT_TRUE(list.Add(7));
    EXPECT_TRUE(list.Add(3));
    // Add returns false for an id already held and does not move it: 7 and 3 keep their first
    // positions, and -1 is stored like any other id.
    EXPECT_FALSE(list.Add(7));
    EXPECT_TRUE(list.Add(-1));
    EXPECT_FALSE(list.Add(3));
    EXPECT_EQ(list.Items(), QList<int>({7, 3, -1}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.Contains(3));
    EXPECT_FALSE(list.Contains(4));
    QList<int> iterated;
    for (int id : list) iterated.append(id);
    EXPECT_EQ(iterated, QList<int>({7, 3, -1}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Contains(7));

    AddAvailableItem(64);
    AddAvailableItem(4);
    // AddAvailableItem adds to the process-wide availableItems list, and the repeated 64 is
    // dropped there.
    AddAvailableItem(64);
    EXPECT_EQ(RawContent::lists().availableItems.Items(), QList<int>({64, 4}));
    EXPECT_EQ(&RawContent::lists(), &RawContent::lists());   // one set for the whole process
}

TEST_F(RawModuleGroupsTest, ContentSummaryCountsEachListAgainstItsReference)
{
    // Constructing a temporary CRawModuleContentManagement prints the summary, so capturing stdout
    // around it yields just its eight lines.
    const auto summary = [] {
        testing::internal::CaptureStdout();
        CRawModuleContentManagement();
        return testing::internal::GetCapturedStdout();
    };
    const auto lines = [](const std::vector<std::string>& counts) {
        const char* const labels[8] = {"Available items", "Active items", "Available float-values", "Active float-values",
                                       "Available bool-values", "Active bool-values", "Available groups", "Active groups"};
        std::string text;
        for (int i = 0; i < 8; ++i) text += std::string("CRawModuleContentManagement() -> ") + labels[i] + ": " + counts[i] + "\n";
        return text;
    };

    // Each available count is shown against a fixed total (91 items, 86 float values, 2 bool
    // values, 10 groups). Each active count is shown against its available count, which is 0 here.
    EXPECT_EQ(summary(), lines({"0/91", "0/0", "0/86", "0/0", "0/2", "0/0", "0/10", "0/0"}));

    // All controls created, as the panel's factories do, and a 400 x 300 image: the controls that need a
    // shorter side of 500 stay out.
    RawContent::Lists& lists = RawContent::lists();
    const CRawModuleValueContainer all;
    const CRawModuleGroupData groups;
    // The three picker items are registered by hand, as available and active, before the value
    // descriptions are walked.
    for (int item : {kRawItemColorPicker, kRawItemGridControl, kRawItemRotatePicker}) {
        AddAvailableItem(item);
        lists.activeItems.Add(item);
    }
    const int shorterSide = 300;
    // Each description makes its item and its value available. Only those offered for a shorter
    // side of 300 become active, which leaves 86 of 91 items and 81 of 86 float values active.
    const auto create = [&](const auto& container, RawContent::IdList& availableValues) {
        for (int i = 0; i < container.Count(); ++i) {
            auto desc = container.At(i);
            AddAvailableItem(desc.iItem);
            availableValues.Add(desc.eValue);
            if (desc.OfferedFor(shorterSide, true)) {
                lists.activeItems.Add(desc.iItem);
                desc.Activate();
            }
        }
    };
    create(all.m_SliderDescs, lists.availableFloatValues);
    create(all.m_SpinBoxDescs, lists.availableFloatValues);
    create(all.m_CheckBoxDescs, lists.availableBoolValues);
    // A group becomes active as soon as any of its entries is active. Add drops the repeats, so
    // each group counts once.
    for (int g = 0; g < 10; ++g)
        for (const SRawModuleGroupEntry& e : *groups.m_GroupItems[g])
            if (lists.activeItems.Contains(e.first)) lists.activeGroups.Add(g);

    EXPECT_EQ(summary(), lines({"91/91", "86/91", "86/86", "81/86", "2/2", "2/2", "10/10", "10/10"}));
}

}  // namespace
