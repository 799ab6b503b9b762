/*
 * Checks that FillBlendModeCombo appends a fixed list of blend-mode entries to a QComboBox,
 * grouped by separator rows. Each entry keeps its layer method as an int in its item data.
 * RowMethods flattens a box into those numbers, with -1 for each separator, so one comparison
 * covers the whole layout. The tests cover order, texts, uniqueness, the methods left out, and
 * that a second call appends rather than replaces.
 */
#include "blend_modes.h"

#include <QComboBox>
#include <QSet>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include <vector>

namespace {

bool IsSeparator(const QComboBox& box, int row)
{
    // QComboBox::insertSeparator marks its rows with this text in the accessible-description role,
    // which is how separator rows are told apart.
    return box.itemData(row, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

// The layer methods of the list's entries in row order, -1 for a separator.
std::vector<int> RowMethods(const QComboBox& box)
{
    std::vector<int> methods;
    for (int row = 0; row < box.count(); ++row)
        methods.push_back(IsSeparator(box, row) ? -1 : box.itemData(row).toInt());
    return methods;
}

TEST(BlendModeList, FillsEmptyBoxInGroupOrder)
{
    QComboBox box;
    FillBlendModeCombo(&box);
    // 60 entries and 14 separators make 74 rows per fill.
    const std::vector<int> expected = {
        0, 1, 2, 4, -1, 45, 46, 47, -1, 3, 5, 6, 26, 27, 30, -1, 7, 8, 10, 31, -1, 9, 12, 13, 18, 19, 20, -1,
        16, 17, -1, 22, 23, 21, -1, 11, 24, 25, -1, 43, 32, 33, 34, 44, -1, 37, 38, 39, -1, 40, 41, 42, -1,
        50, 51, 52, 53, -1, 54, 55, 56, 57, 58, -1, 60, 61, 62, 63, -1, 64, 65, 66, 67, 68};
    EXPECT_EQ(RowMethods(box), expected);

    struct Row { int row; const char* text; int method; };
    const Row rows[] = {
        {3, "Blendmode Durchschnitt", 4},
        {5, "Blendmode Addieren", 45},
        {9, "Blendmode Multiplizieren", 3},
        {10, "Blendmode Länge", 5},
        {73, "Blendmode HSL Maximum Farbe", 68},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(box.itemText(r.row), QString::fromUtf8(r.text)) << r.row;
        // The data must be a plain int, not just something that converts to one.
        EXPECT_EQ(box.itemData(r.row).typeId(), QMetaType::Int) << r.row;
        EXPECT_EQ(box.itemData(r.row).toInt(), r.method) << r.row;
        EXPECT_TRUE(box.itemIcon(r.row).isNull()) << r.row;
    }
    // Separators carry no user data.
    EXPECT_TRUE(IsSeparator(box, 4));
    EXPECT_FALSE(box.itemData(4).isValid());
}

TEST(BlendModeList, MethodsAreUniqueAndLeaveOutTheUnofferedOnes)
{
    QComboBox box;
    FillBlendModeCombo(&box);
    QSet<int> seen;
    int entries = 0;
    for (int method : RowMethods(box)) {
        if (method < 0) continue;
        ++entries;
        EXPECT_FALSE(seen.contains(method)) << method;
        seen.insert(method);
    }
    EXPECT_EQ(entries, 60);
    for (int absent : {14, 15, 28, 29, 35, 36, 48, 49, 59, 69, 70})
        EXPECT_FALSE(seen.contains(absent)) << absent;
}

TEST(BlendModeList, AppendsWithoutClearingAndLooksUpFirstEntry)
{
    QComboBox box;
    box.addItem(QStringLiteral("vorher"), 45);
    FillBlendModeCombo(&box);
    FillBlendModeCombo(&box);
    // One earlier item plus two full fills of 74 rows gives 1 + 148 = 149 rows, so nothing was
    // cleared.
    EXPECT_EQ(box.count(), 1 + 2 * 74);
    EXPECT_EQ(box.itemText(0), QStringLiteral("vorher"));
    // Row 80 is row 5 of the second fill.
    EXPECT_EQ(box.itemText(1 + 74 + 5), QStringLiteral("Blendmode Addieren"));
    // findData returns the first match: method 3 sits at row 9 of the first fill, shifted to row
    // 10 by the earlier item.
    EXPECT_EQ(box.findData(3), 1 + 9);
    FillBlendModeCombo(nullptr);   // nothing to fill, no crash
}

}  // namespace
