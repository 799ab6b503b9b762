// What the batch window lists of a folder: the listing, the descending order, the file-type groups, the
// text filter, and the size a large image is loaded at.
#include "batch_scan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Opening a QFile never creates missing folders, so the parent path is made first; opening for
// writing leaves an empty file. A failed ASSERT here returns only from this helper, and the
// message names the path.
void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Cuts full paths down to file names, so the expectations below do not depend on where the
// temporary folder lives.
QStringList Names(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths) names.append(QFileInfo(path).fileName());
    return names;
}

// Runs the three steps in the window's order: list, sort descending, then keep the paths whose
// extension is in the groups that flags selects and whose name matches the filter. The
// expectations that use it depend on the filter keeping the sorted order.
QStringList Scan(const QString& folder, bool recursive, int flags, const QString& filter = QString())
{
    QStringList paths = ListBatchFolder(folder, recursive);
    SortBatchPaths(paths);
    return FilterBatchPaths(paths, BatchExtensions(flags), filter);
}

// Each flag selects one extension group, and the all-images flag selects all of them.
TEST(BatchScan, ExtensionGroupsFollowTheFlags)
{
    EXPECT_EQ(BatchExtensions(eBatchTiff), QStringList({".tif", ".tiff", ".tif32"}));
    EXPECT_EQ(BatchExtensions(eBatchPng), QStringList({".png"}));
    EXPECT_EQ(BatchExtensions(eBatchHdr), QStringList({".exr", ".hdr", ".pfm"}));
    EXPECT_EQ(BatchExtensions(eBatchJpeg), QStringList({".jpg", ".jpeg", ".jif", ".jxr", ".hdp", ".wdp"}));
    // The camera-raw group is checked by its size and by one member.
    EXPECT_EQ(BatchExtensions(eBatchCameraRaw).size(), 23);
    EXPECT_TRUE(BatchExtensions(eBatchCameraRaw).contains(".arw"));
    const QStringList all = BatchExtensions(eBatchAllImages);
    // The five named groups add up to 6 + 3 + 1 + 3 + 23 = 36 entries, so the total of 50 leaves
    // 14 for the group of the other formats.
    EXPECT_EQ(all.size(), 6 + 3 + 1 + 14 + 3 + 23);
    // The group of the other formats is reached only through all images.
    for (int flag : {eBatchJpeg, eBatchTiff, eBatchHdr, eBatchCameraRaw, eBatchPng})
        EXPECT_FALSE(BatchExtensions(flag).contains(".bmp")) << flag;
    EXPECT_TRUE(all.contains(".bmp"));
    EXPECT_TRUE(all.contains(".sgi"));
    // No flags select no extensions at all.
    EXPECT_TRUE(BatchExtensions(0).isEmpty());
}

// Case is folded before comparing. "c" > "b" > "a" puts "C.jpg" first, although an upper-case "C"
// (0x43) would sort below both lower-case names in plain code units.
TEST(BatchScan, SortsDescendingWithoutRegardToCase)
{
    QStringList paths{"/f/b.JPG", "/f/a.jpg", "/f/C.jpg"};
    SortBatchPaths(paths);
    EXPECT_EQ(paths, QStringList({"/f/C.jpg", "/f/b.JPG", "/f/a.jpg"}));
    // Plain code units after lowering: "_" (0x5f) sorts before "a" (0x61), so it comes after in descending.
    QStringList mixed{"/f/_x.jpg", "/f/A.jpg", "/f/ä.jpg"};
    SortBatchPaths(mixed);
    // "ä" (0xe4) is above every ASCII letter, so it comes first. "A" lowered to "a" (0x61) is
    // above "_" (0x5f), so it comes next.
    EXPECT_EQ(mixed, QStringList({"/f/ä.jpg", "/f/A.jpg", "/f/_x.jpg"}));
}

TEST(BatchScan, FilterKeepsTypeAndTextMatches)
{
    struct Case
    {
        const char* what;
        QStringList paths;
        int flags;
        QString filter;
        QStringList kept;
    };
    // The table shows these rules. An extension matches without regard to case (x.TIFF under
    // tiff). A name that is only an extension (.bmp) still counts. The text filter looks only at
    // the file name, never the folder. A leading "/" ties the text to the start of the name. Input
    // order is kept.
    const Case cases[] = {
        {"tif group", {"/f/z.jpg", "/f/y.tif32", "/f/x.TIFF"}, eBatchTiff, {}, {"/f/y.tif32", "/f/x.TIFF"}},
        {"text anywhere in the name", {"/f/my_img.jpg", "/f/IMG_1.jpg"}, eBatchAllImages, "img",
         {"/f/my_img.jpg", "/f/IMG_1.jpg"}},
        {"leading slash anchors the name", {"/f/my_img.jpg", "/f/IMG_1.jpg"}, eBatchAllImages, "/img",
         {"/f/IMG_1.jpg"}},
        {"folder names do not match", {"/img/a.jpg"}, eBatchAllImages, "img", {}},
        {"dot file of an other format", {"/f/.bmp"}, eBatchAllImages, {}, {"/f/.bmp"}},
        {"other formats not under png", {"/f/.bmp"}, eBatchPng, {}, {}},
        {"no extension", {"/f/noext"}, eBatchAllImages, {}, {}},
        {"extension must end the path", {"/f/a.jpg.txt"}, eBatchAllImages, {}, {}},
    };
    for (const Case& c : cases) {
        // Labels every failure with the case's description.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FilterBatchPaths(c.paths, BatchExtensions(c.flags), c.filter), c.kept);
    }
}

TEST(BatchScan, FilterHandlesTenThousandNamesInOnePass)
{
    QStringList paths;
    // Odd numbers get ".jpg" and even numbers ".txt", which gives 5000 of each in one unsorted
    // list.
    for (int i = 0; i < 10000; ++i) paths.append(QStringLiteral("/f/IMG_%1.%2").arg(i).arg(i % 2 ? "jpg" : "txt"));
    SortBatchPaths(paths);
    // The order is by string, not by number. "img_9999.jpg" wins because its fifth character '9'
    // is the highest, and "img_0.txt" is the lowest name.
    EXPECT_EQ(paths.first(), QStringLiteral("/f/IMG_9999.jpg"));
    EXPECT_EQ(paths.last(), QStringLiteral("/f/IMG_0.txt"));
    // With the leading slash, only names that start with "img_1" match, compared without case; the
    // jpeg group then drops the even, ".txt" numbers.
    const QStringList kept = FilterBatchPaths(paths, BatchExtensions(eBatchJpeg), QStringLiteral("/img_1"));
    // The odd numbers starting with 1: 1, 11..19, 101..199, 1001..1999.
    EXPECT_EQ(kept.size(), 1 + 5 + 50 + 500);
    // Of the names that match, "img_1999" is above "img_19": after "img_19" the next characters
    // are '9' (0x39) and '.' (0x2e).
    EXPECT_EQ(kept.first(), QStringLiteral("/f/IMG_1999.jpg"));
}

TEST(BatchScan, ListsTheFolderAsTheToggleSays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The set covers a name without an extension, a dot file and a file one folder down, so the
    // flat and recursive listings differ.
    for (const char* name : {"b.JPG", "a.jpg", "C.jpg", "noext", ".bmp", "sub/d.png"}) Touch(dir.filePath(name));

    QStringList flat = ListBatchFolder(dir.path(), false);
    // The flat listing comes back unsorted by SortBatchPaths. Here it is in plain ascending code
    // units ('.' < 'C' < 'a' < 'b'). It has neither the subfolder nor "noext", which the recursive
    // listing does return.
    EXPECT_EQ(Names(flat), QStringList({".bmp", "C.jpg", "a.jpg", "b.JPG"}));
    // Flat entries are built on the folder path exactly as passed in.
    EXPECT_EQ(flat.first(), dir.path() + "/.bmp");

    QStringList deep = ListBatchFolder(dir.path(), true);
    // The recursive order is not pinned down, so the test sorts the list itself. "…/sub/d.png"
    // lands after "…/noext" because 's' > 'n'.
    deep.sort();
    EXPECT_EQ(Names(deep), QStringList({".bmp", "C.jpg", "a.jpg", "b.JPG", "noext", "d.png"}));
    // Recursive entries are compared against the absolute form of the folder.
    EXPECT_TRUE(deep.contains(QDir(dir.path()).absolutePath() + "/sub/d.png"));

    // "noext" is dropped by the filter. Descending order with case folded gives c, b, a, then
    // ".bmp", because '.' is below every letter.
    EXPECT_EQ(Names(Scan(dir.path(), false, eBatchAllImages)), QStringList({"C.jpg", "b.JPG", "a.jpg", ".bmp"}));
    // The sort compares whole paths, so "…/sub/d.png" comes before "…/c.jpg": 's' > 'c'.
    EXPECT_EQ(Names(Scan(dir.path(), true, eBatchAllImages)),
              QStringList({"d.png", "C.jpg", "b.JPG", "a.jpg", ".bmp"}));
    // A folder that does not exist and an empty path both give an empty list rather than an error.
    EXPECT_TRUE(ListBatchFolder(dir.filePath("missing"), true).isEmpty());
    EXPECT_TRUE(ListBatchFolder(QString(), false).isEmpty());
}

TEST(BatchScan, RecursiveListingEndsOnAFolderLinkLoop)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Touch(dir.filePath("sub/a.jpg"));
    Touch(dir.filePath("target.jpg"));
    // The link points at the temporary folder itself, which makes a cycle if the listing followed
    // folder links.
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("sub/loop")));
    // A link to a file is made next to the cycle, so one listing checks both kinds of link.
    ASSERT_TRUE(QFile::link(dir.filePath("target.jpg"), dir.filePath("sub/link.jpg")));
    QStringList deep = ListBatchFolder(dir.path(), true);
    deep.sort();
    // The folder link is neither entered nor listed; the file link is listed like a file.
    EXPECT_EQ(Names(deep), QStringList({"a.jpg", "link.jpg", "target.jpg"}));
}

TEST(BatchScan, UnreadableSubfolderIsSkipped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Touch(dir.filePath("open/a.jpg"));
    Touch(dir.filePath("closed/b.jpg"));
    // Clearing every permission makes "closed" unreadable to its owner.
    QFile::setPermissions(dir.filePath("closed"), QFileDevice::Permissions());
    const QStringList deep = ListBatchFolder(dir.path(), true);
    // The permissions are restored before any check can end the test, so QTemporaryDir can still
    // delete the folder.
    QFile::setPermissions(dir.filePath("closed"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner);
    // Only the readable branch is checked; whether b.jpg appears is left open.
    EXPECT_TRUE(Names(deep).contains("a.jpg"));
}

TEST(BatchScan, LoadSizeKeepsTwelveMegapixelsAndShrinksLarger)
{
    struct Case
    {
        int w, h;
        QSize expected;
    };
    // 4000 x 3000 is exactly 12,000,000 pixels and stays as it is, and so does anything smaller.
    // 6000 x 4000 shrinks to 2700 x 1800, keeping 3:2 exactly. 5000 x 3000 shrinks to 2160 high
    // with a width of 3599, within one pixel of the exact 5:3 width of 3600.
    for (const Case& c : {Case{6000, 4000, QSize(2700, 1800)}, Case{5000, 3000, QSize(3599, 2160)},
                          Case{4000, 3000, QSize(4000, 3000)}, Case{600, 500, QSize(600, 500)}}) {
        // Names the source size in any failure.
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(BatchLoadSize(c.w, c.h), c.expected);
    }
}

}  // namespace
