/*
 * Tests a counter store kept in an INI file in a temporary folder. They check that construction
 * writes six header keys and every counter, and that existing values are read back clamped to the
 * int range. They check that Add sums most counters, keeps the maximum for some, and rewrites the
 * file on every call. They also cover the exact HTML report, concurrent adds, access through the
 * StatisticsServices seam, and the window that shows the report. Tests that install an instance
 * with setInstance set it back to null before they end, so no later test reaches an object that no
 * longer exists.
 */
#include "options/hdr_statistic.h"
#include "options/hdr_statistic_window.h"
#include "options_test_support.h"

#include "common/program_version.h"

#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <climits>
#include <thread>

namespace {

// Each test gets a fresh, empty QTemporaryDir, which is deleted with the fixture, so no counter
// file carries over between tests.
class StatisticTest : public testing::Test
{
protected:
    QString folder() const { return m_dir.path() + "/"; }
    // The path every test expects the statistic to use; the first test checks that filePath()
    // returns exactly this.
    QString file() const { return folder() + "statistic.ini"; }
    // The value of key as the file holds it now (read directly: the settings class caches files it has seen).
    QVariant stored(const QString& key) const
    {
        QFile f(file());
        // A missing or unreadable file gives an invalid QVariant, which reads as 0 through toInt
        // and as an empty string through toString.
        if (!f.open(QIODevice::ReadOnly)) return QVariant();
        // Only the first line that starts with the key followed by '=' counts, and the rest of
        // that line is returned as text. For example, the line "m_iHelpOpened=1" gives "1".
        // Because the '=' is part of the match, a key that is a prefix of a longer counter name
        // never matches that longer line.
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith(key.toUtf8() + "=")) return QString::fromUtf8(line.mid(key.toUtf8().size() + 1));
        return QVariant();
    }

    QTemporaryDir m_dir;
};

// The key count must be exactly the six header keys plus one per counter, so any extra key written
// at construction fails the size check.
TEST_F(StatisticTest, FirstConstructionWritesHeaderAndEveryCounter)
{
    HDRStatistic statistic(folder());
    EXPECT_EQ(statistic.filePath(), file());
    ASSERT_TRUE(QFile::exists(file()));
    QSettings s(file(), QSettings::IniFormat);
    // The header values are fixed; only VERSION_MAJOR is taken from ProgramVersion here.
    EXPECT_EQ(s.value("Title").toString(), QString("This values are generated for support and debug purposes."));
    EXPECT_EQ(s.value("VERSION_FAMILY").toString(), QString("Zalmo ondrel"));
    EXPECT_EQ(s.value("VERSION").toInt(), 300);
    EXPECT_EQ(s.value("VERSION_MAJOR").toInt(), ProgramVersion::Major);
    EXPECT_EQ(s.value("VERSION_MINOR").toInt(), 63);
    EXPECT_EQ(s.value("VERSION_BUILD").toInt(), 3376);
    const QStringList keys = s.allKeys();
    EXPECT_EQ(keys.size(), 6 + HDRStatistic::CounterCount);
    for (const char* name : HDRStatistic::CounterNames()) {
        ASSERT_TRUE(s.contains(name)) << name;
        EXPECT_EQ(s.value(name).toInt(), 0) << name;
    }
    // Spellings callers rely on.
    for (const char* name : {"m_iSCPZoom100", "m_iWindowsResetted", "m_iAlignMikroDetailClicked", "m_iRawDevMotiv0",
                             "m_iRawDevMotiv9", "m_iSequencePlayerOpened", "m_iProgramStarted"})
        EXPECT_TRUE(s.contains(name)) << name;
}

// The file is prepared with a numeric counter, a non-numeric counter and two header keys. The
// number is taken as it stands, the text "abc" reads as 0, and the header keys are overwritten
// with the program's own values instead of being read.
TEST_F(StatisticTest, ExistingValuesAreReadBackAndHeadersAreNot)
{
    {
        // The braces end the QSettings object, so its values are on disk before HDRStatistic reads
        // the file.
        QSettings s(file(), QSettings::IniFormat);
        s.setValue("m_iProjectsLoaded", 12);
        s.setValue("m_iUndoSaved", "abc");
        s.setValue("VERSION", 1);
        s.setValue("VERSION_BUILD", 5);
    }
    HDRStatistic statistic(folder());
    EXPECT_EQ(statistic.Counter("m_iProjectsLoaded"), 12);
    EXPECT_EQ(statistic.Counter("m_iUndoSaved"), 0);
    EXPECT_EQ(stored("VERSION").toInt(), 300);   // rewritten, never taken
    EXPECT_EQ(stored("VERSION_BUILD").toInt(), ProgramVersion::Build);
}

TEST_F(StatisticTest, CountersBeyondTheIntRangeSaturateAndNonNumbersReadAsZero)
{
    struct Case { const char* name; const char* text; int expected; };
    // Each case is a raw file text and the int it must read as. Texts above INT_MAX, including
    // ones beyond 64 bits and the exponent form 1e12, give INT_MAX; texts below INT_MIN give
    // INT_MIN. nan, inf and -inf give 0, and surrounding spaces are accepted.
    const Case cases[] = {
        {"m_iProgramStarted", "4294967297", INT_MAX},   // 2^32 + 1 would wrap to 1
        {"m_iImagesSaved", "2147483648", INT_MAX},
        {"m_iProjectsSaved", "99999999999999999999", INT_MAX},   // beyond 64 bits too
        {"m_iPresetDeleted", "-4294967297", INT_MIN},
        {"m_iHelpOpened", "1e12", INT_MAX},
        {"m_iAboutOpened", "2147483647", INT_MAX},
        {"m_iOptionsOpened", "nan", 0},
        {"m_iExifViewed", "inf", 0},
        {"m_iHistogramViewed", "-inf", 0},
        {"m_iUndoLoaded", " 42 ", 42},
    };
    {
        // The file is written as raw bytes rather than through QSettings, so each text stands in
        // the file exactly as the case lists it.
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray text = "[General]\n";
        for (const Case& c : cases) text += QByteArray(c.name) + "=" + c.text + "\n";
        f.write(text);
    }
    HDRStatistic statistic(folder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(statistic.Counter(c.name), c.expected);
        // Construction also writes the clamped value back, so the file holds the decimal form of
        // the expected int.
        EXPECT_EQ(stored(c.name).toString(), QString::number(c.expected));
    }
    statistic.Add("m_iProgramStarted", 1);   // a saturated counter stays where it is
    EXPECT_EQ(statistic.Counter("m_iProgramStarted"), INT_MAX);
}

// The first three counters keep a maximum: a smaller later value leaves them unchanged, so 3 and
// then -1 keeps 3. The others add up, so 5 and then -1 gives 4. Sums stay within the int range:
// INT_MAX plus 5 stays INT_MAX, -5 plus INT_MIN stays INT_MIN, and a single qint64 above INT_MAX
// stores INT_MAX.
TEST_F(StatisticTest, AddCountsMaximaAndIgnoresUnknownNames)
{
    struct Case { const char* name; std::vector<qint64> calls; int expected; };
    const Case cases[] = {
        {"m_iLargestImageLoaded", {24000000, 12000000}, 24000000},
        {"m_iHighestPPCalcTime", {1234, 1000}, 1234},
        {"m_iSeriesHighestImageAmount", {3, -1}, 3},
        {"m_iExposureSeriesImagesLoaded", {3, 3}, 6},
        {"m_iPresetCreated", {5, -1}, 4},
        {"m_iProgramStarted", {INT_MAX, 5}, INT_MAX},   // held at the int range
        {"m_iPresetDeleted", {-5, INT_MIN}, INT_MIN},
        {"m_iAddonImported", {qint64(INT_MAX) + 10}, INT_MAX},
    };
    HDRStatistic statistic(folder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls for one case run back to back on the same statistic, and every case checks both
        // the in-memory value and the file.
        for (qint64 v : c.calls) statistic.Add(c.name, v);
        EXPECT_EQ(statistic.Counter(c.name), c.expected);
        EXPECT_EQ(stored(c.name).toInt(), c.expected);
    }

    // Other letter case and unknown names change nothing but still write the file.
    const int before = statistic.Counter("m_iPresetCreated");
    // The file is removed before each call, so its reappearance shows the call wrote it even
    // though the name matched no counter; the upper-case spelling counts as unknown.
    ASSERT_TRUE(QFile::remove(file()));
    statistic.Add("M_IPRESETCREATED", 1);
    EXPECT_TRUE(QFile::exists(file()));
    ASSERT_TRUE(QFile::remove(file()));
    statistic.Add("nope", 1);
    EXPECT_TRUE(QFile::exists(file()));
    EXPECT_EQ(statistic.Counter("m_iPresetCreated"), before);
    EXPECT_EQ(stored("m_iPresetCreated").toInt(), before);
}

// Both counters are set only through the file. Adding to a different counter rewrites the file but
// must keep their values of 7.
TEST_F(StatisticTest, CountersNothingCountsKeepTheirFileValues)
{
    {
        QSettings s(file(), QSettings::IniFormat);
        s.setValue("m_iSCPZoom100", 7);
        s.setValue("m_iVrmlCreated", 7);
    }
    HDRStatistic statistic(folder());
    statistic.Add("m_iHelpOpened", 1);
    EXPECT_EQ(stored("m_iSCPZoom100").toInt(), 7);
    EXPECT_EQ(stored("m_iVrmlCreated").toInt(), 7);
    EXPECT_EQ(stored("m_iHelpOpened").toInt(), 1);
}

// The report is German HTML and lists only named counters, so m_iVrmlCreated never appears. The
// largest image is shown in megapixels with two decimals (24000000 gives 24.00), and the highest
// calculation time in seconds (1234 gives 1.23). Every counter not added shows 0.
TEST_F(StatisticTest, ReportWithoutTranslator)
{
    HDRStatistic statistic(folder());
    statistic.Add("m_iLargestImageLoaded", 24000000);
    statistic.Add("m_iHighestPPCalcTime", 1234);
    statistic.Add("m_iProgramStarted", 3);
    statistic.Add("m_iHMirrorClicked", 2);
    statistic.Add("m_iVrmlCreated", 99);   // named nowhere in the report

    // Helpers that build the expected HTML for one counter row and one bold section title.
    auto row = [](const char* label, int v) { return QString("%1: %2<br/>").arg(QString::fromUtf8(label)).arg(v); };
    auto section = [](const char* title) { return QString("<b>%1</b><br/><br/>").arg(QString::fromUtf8(title)); };
    const QString gap = "<br/>";
    QString expected = "<center><font size=\"5\">VERSION_NAME ZALMO ZALMO VERSION_PRO - " + ProgramVersionText() +
                       " - Statistik<br/><br/></font><font size=\"4\">";
    expected += row("Programmstarts", 3) + gap + section("Laden & Speichern") + row("Einzelbilder eingeladen", 0) +
                row("Ergebnisbilder gespeichert", 0) + gap + row("Bestehende Projekte eingeladen", 0) +
                row("Neue Projekte angelegt", 0) + gap +
                QString::fromUtf8("Größte geladene Bilddatei (in Megapixel):  24.00<br/>") + gap +
                row("An Externe Programme übertragene Bilddateien", 0) + row("Vom Plugin importierte Bilddateien", 0) +
                gap + row("Gesicherte Wiederherstellungspunkte", 0) + row("Geladene Wiederherstellungspunkte", 0) +
                gap + row("Einzelbilder per Drag & Drop geladen", 0) + row("Projekte per Drag & Drop geladen", 0) +
                row("Ordner per Drag & Drop geladen", 0) + gap + row("Addons importiert", 0) +
                row("Addons entfernt", 0) + gap + gap + section("Post-Processing & Voreinstellungen") +
                "Aufwendigste Berechnung (in Sekunden): 1.23<br/>" + row("Echtzeit Animationsmodus", 0) + gap +
                row("Voreinstellungen erzeugt", 0) + row("Voreinstellungen gelöscht", 0) +
                row("Voreinstellungen importiert", 0) + row("Voreinstellungen exportiert", 0) +
                row("Voreinstellungen umbenannt", 0) + gap + row("Preset-Combiner", 0) +
                row("Preset-Gallery erstellt", 0) + gap + gap + section("Modulnutzung") +
                row("Bilddaten-Browser geöffnet", 0) + row("Stapelverarbeitung geöffnet", 0) +
                row("Panoramaviewer geöffnet", 0) + row("EXIF-Informationen geöffnet", 0) +
                row("Histogramm geöffnet", 0) + row("Vergleichsfenster geöffnet", 0) +
                row("RAW-Entwicklung geöffnet", 0) + row("Kratzer & Sensorfehlerkorrektur geöffnet", 0) +
                row("lokale Anpassungen geöffnet", 0) + row("Verlaufs-Browser geöffnet", 0) + gap +
                row("Grenzpixelanzeige angesehen", 0) + gap + row("Einstellungen geöffnet", 0) +
                row("Benchmark geöffnet", 0) + row("Hilfe geöffnet", 0) + row("Homepage aufgerufen", 0) +
                row("About Fenster angezeigt", 0) + gap + row("Fenster zurückgesetzt", 0) + gap + gap +
                section("Zusatzfunktionen") + row("Eingangsbilddaten zugeschnitten", 0) + gap +
                row("Belichtungsreihe horizontal gespiegelt", 2) + row("Belichtungsreihe vertikal gespiegelt", 0) +
                row("Belichtungsreihe nach links rotiert", 0) + row("Belichtungsreihe nach rechts rotiert", 0) +
                "</font></center>";
    EXPECT_EQ(statistic.GetReport().toStdString(), expected.toStdString());
}

// Two threads each add 1 five hundred times. The result must be exactly 1000, both in memory and
// in the file, so no increment may be lost between threads.
TEST_F(StatisticTest, TwoThreadsCountEveryCall)
{
    HDRStatistic statistic(folder());
    auto count = [&statistic] {
        for (int i = 0; i < 500; ++i) statistic.Add("m_iProgramStarted", 1);
    };
    std::thread first(count), second(count);
    first.join();
    second.join();
    EXPECT_EQ(statistic.Counter("m_iProgramStarted"), 1000);
    EXPECT_EQ(stored("m_iProgramStarted").toInt(), 1000);
}

// The global instance is set to this statistic, so calls through instance() reach the same object,
// and the report read either way is identical.
TEST_F(StatisticTest, ReachedThroughTheSeam)
{
    HDRStatistic statistic(folder());
    StatisticsServices::setInstance(&statistic);
    StatisticsServices::instance()->Add("m_iOptionsOpened", 2);
    EXPECT_EQ(statistic.Counter("m_iOptionsOpened"), 2);
    EXPECT_EQ(StatisticsServices::instance()->GetReport(), statistic.GetReport());
    EXPECT_TRUE(statistic.GetReport().contains("Einstellungen geöffnet: 2<br/>"));
    StatisticsServices::setInstance(nullptr);
}

// A sandbox dock carrying help text stays visible while the window is shown. The window has fixed
// sizes, texts and tooltip, builds its report when shown, and hides when its exit button is
// clicked.
TEST_F(StatisticTest, WindowShowsTheCurrentReportOnEveryShow)
{
    OptionsSandbox sandbox;
    HDRStatistic statistic(folder());
    StatisticsServices::setInstance(&statistic);
    sandbox.dock->setText("Hilfe vorher");
    sandbox.dock->show();
    {
        // The window sits in its own scope, so its destructor runs before the dock text is
        // checked.
        HDRStatisticWindow window;
        EXPECT_EQ(window.windowTitle(), QString("Statistic Window Title"));
        EXPECT_TRUE(window.browser()->isReadOnly());
        EXPECT_EQ(window.browser()->size(), QSize(600, 600));
        EXPECT_EQ(window.browser()->minimumSize(), QSize(600, 600));
        EXPECT_EQ(window.browser()->contextMenuPolicy(), Qt::NoContextMenu);
        EXPECT_EQ(window.exitButton()->text(), QString("Statistic Exit"));
        EXPECT_EQ(window.exitButton()->size(), QSize(76, 34));
        EXPECT_EQ(window.exitButton()->toolTip(), QString("<H4><p>tooltip StatistikWindow verlassen</p></H4><p></p>"));

        window.show();
        EXPECT_TRUE(window.browser()->toPlainText().contains("Programmstarts: 0"));
        EXPECT_TRUE(sandbox.dock->isVisible());   // a window with a help column would hide it
        QTest::mouseClick(window.exitButton(), Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());

        // The count changes while the window is hidden, so the second show must rebuild the report
        // rather than keep the earlier text.
        statistic.Add("m_iProgramStarted", 4);
        window.show();
        EXPECT_TRUE(window.browser()->toPlainText().contains("Programmstarts: 4"));
        window.close();
    }
    // The window, once destroyed, leaves the dock's text as it found it.
    EXPECT_EQ(sandbox.dock->text(), QString("Hilfe vorher"));
    StatisticsServices::setInstance(nullptr);
}

}  // namespace
