// The built-in camera table, the maker list made from it and the list text, without a window. No translator is
// installed, so the translation keys show as they stand.
#include "camera_list.h"

#include "common/program_version.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Occurrences of needle in text.
int Count(const QString& text, const QString& needle) { return int(text.count(needle)); }

QString Heading(const QString& maker, int count)
{
    return QStringLiteral("<br><center><p><font size=6><u>%1 (%2)</u></font></p></center>").arg(maker).arg(count);
}

const QString kTitle = QStringLiteral("<center><p><font size=6><b>Rawformat Title (1053)</b></font></p></center>");

QString VersionLine()
{
    return "<center><p><font size=5>VERSION_NAME ZALMO ZALMO VERSION_PRO - " + ProgramVersionText() +
           "</font></p></center>";
}

TEST(CameraList, TableHoldsEveryEntryOnceGroupedByMaker)
{
    const QStringList cameras = CameraList();
    ASSERT_EQ(cameras.size(), 1053);
    EXPECT_EQ(cameras[0], "AgfaPhoto DC-833m");
    EXPECT_EQ(cameras[1], "Alcatel 5035D");
    EXPECT_EQ(cameras[2], "Apple iPad Pro");
    EXPECT_EQ(cameras.last(), "Xiaoyi YIAC3 (YI 4k)");

    QSet<QString> seen;
    QSet<QString> closedMakers;
    QString current;
    for (const QString& entry : cameras) {
        SCOPED_TRACE(entry.toStdString());
        EXPECT_TRUE(entry.contains(QLatin1Char(' ')));
        EXPECT_FALSE(seen.contains(entry)) << "twice";
        seen.insert(entry);
        const QString maker = CameraMakerWord(entry);
        if (maker != current) {
            EXPECT_FALSE(closedMakers.contains(maker)) << "the maker's entries are not together";
            closedMakers.insert(current);
            current = maker;
        }
    }
    // Spot checks of designations with the characters the list allows, so a generator slip shows.
    for (const char* entry : {"Ricoh GXR, S10 24-72mm F2.5-4.4 VC", "Pentax *ist D", "PhaseOne P 65+",
                              "Huawei P9 (EVA-L09/AL00)", "Casio EX-ZR4000/5000", "Leaf Credo 80-low compression",
                              "Canon EOS 650D / Digital Rebel T4i / Kiss Digital X6i", "Sony Xperia L"})
        EXPECT_TRUE(cameras.contains(QLatin1String(entry))) << entry;
}

TEST(CameraList, MakersInTableOrderWithTheirCounts)
{
    const QStringList cameras = CameraList();
    const QStringList makers = CameraMakers(cameras);
    ASSERT_EQ(makers.size(), 71);
    EXPECT_EQ(makers.mid(0, 3), QStringList({"AgfaPhoto", "Alcatel", "Apple"}));
    EXPECT_EQ(makers.mid(67), QStringList({"Yi", "YUNEEC", "Xiaomi", "Xiaoyi"}));

    // The count in each heading of the full list, which groups by the maker word's start.
    const QString text = CameraListText(cameras, makers, 0);
    struct Case
    {
        const char* maker;
        int count;
    };
    const Case cases[] = {{"Canon", 140},  {"Nikon", 92}, {"Panasonic", 97}, {"Sony", 83},
                          {"FujiFilm", 77}, {"Olympus", 71}, {"Casio", 47},  {"Ricoh", 14},
                          {"Digital", 2},  {"SVS", 1},    {"Yi", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Count(text, Heading(c.maker, c.count)), 1) << c.maker;

    int total = 0;
    for (int i = 0; i < makers.size(); ++i) {
        int count = 0;
        for (const QString& entry : cameras) count += entry.startsWith(makers[i]) ? 1 : 0;
        EXPECT_EQ(Count(text, Heading(makers[i], count)), 1) << makers[i].toStdString();
        total += count;
    }
    EXPECT_EQ(total, 1053);
}

TEST(CameraList, MakerWordsAndTheirFirstSpelling)
{
    EXPECT_EQ(CameraMakers({"Foo a", "FOO b", "Bar c"}), QStringList({"Foo", "Bar"}));
    EXPECT_EQ(CameraMakers({"Lone", "Foo a", "lone"}), QStringList({"Lone", "Foo"}));
    EXPECT_EQ(CameraMakerWord("Canon EOS 5D"), "Canon");
    EXPECT_EQ(CameraMakerWord("Lone"), "Lone");
}

TEST(CameraList, ModelLineDropsOnlyTheMakerWordAndItsBlank)
{
    struct Case
    {
        const char* entry;
        const char* line;
    };
    const Case cases[] = {
        {"Canon EOS 300D / Digital Rebel / Kiss Digital", "EOS 300D / Digital Rebel / Kiss Digital"},
        {"Ricoh GXR, GXR P10", "GXR, GXR P10"},
        {"SVS SVS625CL", "SVS625CL"},
        {"Pentax *ist D", "*ist D"},
        // Every occurrence in any letter case goes, not just the first.
        {"Foo bar foo baz FOO", "bar baz FOO"},
        {"Lone", "Lone"},
    };
    for (const Case& c : cases) EXPECT_EQ(CameraModelLine(c.entry), QLatin1String(c.line)) << c.entry;
}

TEST(CameraList, AllMakersText)
{
    const QStringList cameras = CameraList();
    const QStringList makers = CameraMakers(cameras);
    const QString text = CameraListText(cameras, makers, 0);
    EXPECT_TRUE(text.startsWith(kTitle + VersionLine())) << text.left(300).toStdString();
    EXPECT_FALSE(text.contains("Suchfilter"));
    EXPECT_EQ(Count(text, "<br><center><p><font size=6><u>"), 71);
    EXPECT_EQ(Count(text, "<p>"), 1053 + 2 + 71);   // the models, title and version line, the headings
    EXPECT_EQ(Count(text, "<center><font size=5><p>"), 71);
    EXPECT_FALSE(text.contains("KEY_MODEL_", Qt::CaseInsensitive));
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_FALSE(text.contains('\r'));

    // The first groups as they stand, so maker 1 reads its own count beside makers whose index shares its
    // first digit.
    EXPECT_TRUE(text.contains(Heading("AgfaPhoto", 1) + "<center><font size=5><p>DC-833m</p></font></center>" +
                              Heading("Alcatel", 1) + "<center><font size=5><p>5035D</p></font></center>" +
                              Heading("Apple", 12) + "<center><font size=5><p>iPad Pro</p><p>iPhone SE</p>"));
    EXPECT_EQ(makers[1].toStdString(), "Alcatel");
    EXPECT_EQ(makers[10].toStdString(), "Creative");
    EXPECT_TRUE(text.contains(Heading("Creative", 1) + "<center><font size=5><p>PC-CAM 600</p></font></center>" +
                              Heading("Digital", 2)));
    EXPECT_TRUE(text.endsWith(Heading("Xiaoyi", 1) + "<center><font size=5><p>YIAC3 (YI 4k)</p></font></center>"));
}

TEST(CameraList, OneMakerText)
{
    const QStringList cameras = CameraList();
    const QStringList makers = CameraMakers(cameras);
    const int canon = int(makers.indexOf("Canon"));
    ASSERT_GE(canon, 0);
    const QString text = CameraListText(cameras, makers, canon + 2);
    const QString filter = "<br><center><p><font size=6><i>Suchfilter: Canon</i></font></p></center>";
    EXPECT_TRUE(text.startsWith(kTitle + VersionLine() + filter + Heading("Canon", 140) +
                                "<center><font size=5><p>PowerShot 600</p>"));
    EXPECT_EQ(Count(text, "<u>"), 1);
    EXPECT_EQ(Count(text, "<p>"), 140 + 4);   // the models, title, version line, filter line and heading
    EXPECT_TRUE(text.contains("<p>EOS 300D / Digital Rebel / Kiss Digital</p>"));
    EXPECT_TRUE(text.endsWith("<p>EOS-1D X Mark II</p></font></center>"));

    // The last maker, and one whose word is short: only its own entries.
    const QString last = CameraListText(cameras, makers, 72);
    EXPECT_TRUE(last.contains("Suchfilter: Xiaoyi"));
    EXPECT_TRUE(last.endsWith(Heading("Xiaoyi", 1) + "<center><font size=5><p>YIAC3 (YI 4k)</p></font></center>"));
    const QString yi = CameraListText(cameras, makers, int(makers.indexOf("Yi")) + 2);
    EXPECT_TRUE(yi.endsWith(Heading("Yi", 1) + "<center><font size=5><p>M1</p></font></center>"));
}

TEST(CameraList, IndexWithoutAMakerListsNoGroup)
{
    const QStringList cameras = CameraList();
    const QStringList makers = CameraMakers(cameras);
    for (int index : {1, 73, 1000, -1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(CameraListText(cameras, makers, index), kTitle + VersionLine());
    }
}

TEST(CameraList, TitleCountsTheEntriesHandedIn)
{
    // A small list: the title counts its entries, and grouping goes by the maker word's start, letter case
    // counting, so an entry spelled differently from its maker's first spelling is listed under no heading.
    const QStringList cameras = {"Foo a", "FOO b", "Bar c"};
    const QStringList makers = CameraMakers(cameras);
    const QString text = CameraListText(cameras, makers, 0);
    EXPECT_TRUE(text.startsWith("<center><p><font size=6><b>Rawformat Title (3)</b></font></p></center>"));
    EXPECT_TRUE(text.endsWith(Heading("Foo", 1) + "<center><font size=5><p>a</p></font></center>" +
                              Heading("Bar", 1) + "<center><font size=5><p>c</p></font></center>"));
}

}  // namespace
