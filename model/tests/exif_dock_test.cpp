// The metadata dock: sections per metadata model, their sizes, the GPS button and the map link.
#include "exif_dock/hdr_exif_dock_widget.h"

#include "exif_jpeg_writer.h"
#include "exposure_series.h"
#include "model_test_fixture.h"
#include "series_test_support.h"

#include "common/desktop_services.h"
#include "common/tests/test_doubles.h"
#include "engine_test_support.h"
#include "foundation/gui/hdr_collapsible.h"
#include "mp_state.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// "fixture.jpg": a JPEG whose metadata hold the main and the advanced EXIF model only.
QString WriteFixtureJpeg()
{
    // EXPECT rather than ASSERT is needed here because gtest's ASSERT macros can only be used in
    // functions returning void.
    FIBITMAP* b = MakeBitmap24(8, 8, [](int, int) { return 0x404040u; });
    ExifBlock block;
    block.ifd0 = {ExifAscii(0x010F, "NIKON CORPORATION"), ExifAscii(0x0110, "NIKON D800")};
    block.exif = {ExifRational(0x829A, 1, 3), ExifShort(0x8827, 100)};
    const QString path = NonAsciiDir() + "fixture.jpg";
    EXPECT_TRUE(WriteJpegWithExif(b, path, block));
    FreeImage_Unload(b);
    return path;
}

// Builds a table of n rows, each opened by `tag`. For example, Rows(2, "<tr>") gives
// "<table><tr><td>v</td></tr><tr><td>v</td></tr></table>".
QString Rows(int n, const char* tag)
{
    QString html = "<table>";
    for (int i = 0; i < n; ++i) html += QString(tag) + "<td>v</td></tr>";
    return html + "</table>";
}

// A record without a file whose metadata maps the test sets itself.
std::unique_ptr<CExposure> MetadataOnly(const QMap<int, QString>& titles, const QMap<int, QString>& tables)
{
    auto e = std::make_unique<CExposure>();
    e->GetExif();   // reads the (missing) file once, leaving empty maps
    // The maps are keyed by model number. Model k is shown in section k-1, and model 0 is not
    // shown.
    e->m_MetadataTitles = titles;
    e->m_MetadataTables = tables;
    return e;
}

class ExifDockTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureEngineInitialised(); }
};

// A series whose master carries the given GPS texts (empty latitude: no position).
struct SeriesWithMaster
{
    // The exposure goes into the series before UpdateMaster, so it is the series' only candidate
    // for master.
    explicit SeriesWithMaster(const QString& latRef, const QString& lonRef, const QString& lat, const QString& lon)
    {
        CExposure* e = MakeFlatExposure(60, 50, 6, 5, 20000);
        e->SetGps(latRef, lonRef, lat, lon);
        series.AddBatchExposure(e);
        series.UpdateMaster();
    }
    CExposureSeries series;
};

}  // namespace

TEST_F(ExifDockTest, ConstructionBuildsEightSectionsAndTheGpsButton)
{
    HDRExifDockwidget dock("Exif-Informationen");
    EXPECT_EQ(dock.windowTitle(), "Exif-Informationen");
    EXPECT_EQ(dock.features(), QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                                   QDockWidget::DockWidgetFloatable);
    // The dock may be no smaller than 282×282.
    EXPECT_EQ(dock.minimumSize(), QSize(282, 282));
    for (int i = 0; i < HDRExifDockwidget::SectionCount; ++i) {
        SCOPED_TRACE(i);
        HDRCollapsible* section = dock.Section(i);
        EXPECT_EQ(section->parentWidget(), dock.ContentWidget());
        EXPECT_EQ(section->styleSheet(), "padding-top: 0px;");
        // Only sections 0 and 1 start unfolded.
        EXPECT_EQ(section->IsExpanded(), i < 2);
        QTextBrowser* browser = dock.Table(i);
        EXPECT_EQ(browser->parentWidget(), section);
        EXPECT_EQ(browser->styleSheet(), "padding-top: 6px;");
        EXPECT_EQ(browser->contextMenuPolicy(), Qt::NoContextMenu);
        EXPECT_EQ(browser->horizontalScrollBar()->contextMenuPolicy(), Qt::NoContextMenu);
        EXPECT_EQ(browser->verticalScrollBar()->contextMenuPolicy(), Qt::NoContextMenu);
        // Folded sections hide their table.
        EXPECT_EQ(browser->isHidden(), i >= 2);
    }
    QPushButton* gps = dock.GpsButton();
    EXPECT_EQ(gps->text(), "GPS auf Google Maps öffnen");
    EXPECT_EQ(gps->toolTip(), "<H4><p>tooltip GPS auf Google Maps öffnen</p></H4><p></p>");
    EXPECT_EQ(gps->minimumHeight(), 30);
    EXPECT_EQ(gps->maximumHeight(), 30);
    // Sections, then the gap, then the button, in the content layout.
    EXPECT_EQ(dock.ContentLayout()->indexOf(gps), HDRExifDockwidget::SectionCount + 1);
    EXPECT_TRUE(QUrl(HDRExifDockwidget::MapServiceAddress).scheme() == "https");
}

TEST_F(ExifDockTest, ShowExposureOfAFileWithTwoModelsShowsTwoSections)
{
    CExposure e;
    e.SetFilePath(WriteFixtureJpeg());
    HDRExifDockwidget dock("Exif-Informationen");
    dock.ShowExposure(&e);
    // Showing a file appends its name to the base title.
    EXPECT_EQ(dock.windowTitle(), "Exif-Informationen: fixture.jpg");
    EXPECT_EQ(dock.Section(0)->TitleLabel()->text(), "Exif - main info");
    EXPECT_EQ(dock.Section(1)->TitleLabel()->text(), "Exif - advanced info");
    EXPECT_TRUE(dock.Table(0)->toPlainText().contains("NIKON CORPORATION"));
    EXPECT_FALSE(dock.Section(0)->isHidden());
    EXPECT_FALSE(dock.Section(1)->isHidden());
    for (int i = 2; i < HDRExifDockwidget::SectionCount; ++i) EXPECT_TRUE(dock.Section(i)->isHidden()) << i;

    // A comments model (0) is never shown; a model the record lacks leaves its section hidden.
    auto other = MetadataOnly({{0, "Comments"}, {3, "GPS"}}, {{0, Rows(1, "<tr>")}, {3, Rows(2, "<tr>")}});
    dock.ShowExposure(other.get());
    EXPECT_TRUE(dock.Section(0)->isHidden());
    EXPECT_TRUE(dock.Section(1)->isHidden());
    EXPECT_FALSE(dock.Section(2)->isHidden());
    EXPECT_EQ(dock.Section(2)->TitleLabel()->text(), "GPS");

    // Passing no exposure restores the base title and hides every section.
    dock.ShowExposure(nullptr);
    EXPECT_EQ(dock.windowTitle(), "Exif-Informationen");
    for (int i = 0; i < HDRExifDockwidget::SectionCount; ++i) EXPECT_TRUE(dock.Section(i)->isHidden()) << i;
}

TEST_F(ExifDockTest, SectionHeightsFollowTheTableRowsAndTheFoldState)
{
    // Ten row tags in mixed letter case; section 2 is folded from the start.
    QString mixed = Rows(6, "<TR>") + Rows(4, "<tr>");
    auto e = MetadataOnly({{1, "Main"}, {2, "Advanced"}, {3, "GPS"}},
                          {{1, mixed}, {2, Rows(3, "<Tr>")}, {3, Rows(5, "<tr>")}});
    HDRExifDockwidget dock("Exif-Informationen");
    dock.ShowExposure(e.get());
    // Rows are counted whatever the letter case of `<tr>`, so the six "<TR>" and four "<tr>" give
    // 10 rows.
    EXPECT_EQ(dock.Section(0)->size(), QSize(580, 237));   // 17 x 10 + 67
    EXPECT_EQ(dock.Section(1)->size(), QSize(580, 118));   // 17 x 3 + 67
    // A folded section is 50 high, whatever its row count.
    EXPECT_EQ(dock.Section(2)->size(), QSize(580, 50));
    // The content height is the sum of the section heights plus 50.
    EXPECT_EQ(dock.ContentWidget()->size(), QSize(600, 237 + 118 + 50 + 50));
    EXPECT_EQ(dock.maximumWidth(), 620);

    // A click on the header folds section 0 and re-sizes at once.
    QTest::mouseClick(dock.Section(0)->Header(), Qt::LeftButton);
    EXPECT_FALSE(dock.Section(0)->IsExpanded());
    EXPECT_EQ(dock.Section(0)->height(), 50);
    EXPECT_EQ(dock.ContentWidget()->height(), 50 + 118 + 50 + 50);

    // Resetting unfolds the first two and folds the rest, silently and without a re-size.
    QSignalSpy spy(dock.Section(0), &HDRCollapsible::collapse);
    // Section 2 is unfolded first and the spy is cleared, so only signals from ResetSections are
    // counted.
    dock.Section(2)->SetExpanded(true);
    spy.clear();
    dock.ResetSections();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(dock.Section(0)->IsExpanded());
    EXPECT_TRUE(dock.Section(1)->IsExpanded());
    for (int i = 2; i < HDRExifDockwidget::SectionCount; ++i) EXPECT_FALSE(dock.Section(i)->IsExpanded()) << i;
    EXPECT_EQ(dock.Section(0)->height(), 50);   // not re-sized until the next resizeContent
    dock.resizeContent();
    EXPECT_EQ(dock.Section(0)->height(), 237);
    EXPECT_EQ(dock.ContentWidget()->height(), 237 + 118 + 50 + 50);
}

TEST_F(ExifDockTest, SizingSurvivesTheDeletionOfTheShownExposure)
{
    HDRExifDockwidget dock("Exif-Informationen");
    {
        // The series lives only inside this block, so it and its master are destroyed before the
        // clicks below.
        SeriesWithMaster s("N", "E", "48:8:30.25", "8:8:30.25");
        CExposure* master = s.series.GetMaster();
        ASSERT_NE(master, nullptr);
        master->m_MetadataTitles = {{1, "Main"}};
        master->m_MetadataTables = {{1, Rows(4, "<tr>")}};
        dock.ShowExposure(master);
    }
    // The series and its exposures are gone; folding and showing read the dock's own copy.
    QTest::mouseClick(dock.Section(0)->Header(), Qt::LeftButton);
    EXPECT_EQ(dock.Section(0)->height(), 50);
    QTest::mouseClick(dock.Section(0)->Header(), Qt::LeftButton);
    // Unfolding again restores 17 × 4 + 67 = 135 from the dock's own copy of the table.
    EXPECT_EQ(dock.Section(0)->height(), 17 * 4 + 67);
    dock.show();
    EXPECT_TRUE(dock.GpsButton()->isHidden());   // no series any more
    EXPECT_TRUE(dock.Table(0)->toPlainText().contains("v"));
}

TEST_F(ExifDockTest, GpsButtonNeedsAMasterWithAPosition)
{
    struct Case
    {
        const char* name;
        bool series;
        bool master;
        const char* latitude;
        bool shown;
    };
    const Case cases[] = {
        {"no series", false, false, "", false},
        {"series without master", true, false, "", false},
        {"master without GPS", true, true, "", false},
        {"master with GPS", true, true, "48:8:30.25", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CExposureSeries> bare;
        std::unique_ptr<SeriesWithMaster> withMaster;
        // No series is handed to the dock. The cases differ only in which objects exist while the
        // dock is shown.
        if (c.series && !c.master) bare = std::make_unique<CExposureSeries>();
        // The same text is used as both latitude and longitude. An empty text means the master has
        // no position.
        if (c.master) withMaster = std::make_unique<SeriesWithMaster>("N", "E", c.latitude, c.latitude);
        HDRExifDockwidget dock("Exif-Informationen");
        dock.show();
        EXPECT_EQ(!dock.GpsButton()->isHidden(), c.shown);
    }
}

TEST_F(ExifDockTest, ShownFloatingOrDockedTakesItsWidth)
{
    auto e = MetadataOnly({{1, "Main"}}, {{1, Rows(2, "<tr>")}});
    {
        HDRExifDockwidget dock("Exif-Informationen");
        dock.setFloating(true);
        dock.ShowExposure(e.get());
        dock.show();
        // Floating, the width may range from 282 to 620. Docked in a main window, it is pinned at
        // 282.
        EXPECT_EQ(dock.minimumWidth(), 282);
        EXPECT_EQ(dock.maximumWidth(), 620);
    }
    {
        QMainWindow window;
        // The main window owns the dock, so it is destroyed with the window at the end of the
        // block.
        auto* dock = new HDRExifDockwidget("Exif-Informationen", &window);
        window.addDockWidget(Qt::RightDockWidgetArea, dock);
        dock->ShowExposure(e.get());
        window.show();
        EXPECT_FALSE(dock->isFloating());
        EXPECT_EQ(dock->minimumWidth(), 282);
        EXPECT_EQ(dock->maximumWidth(), 282);
    }
}

TEST_F(ExifDockTest, MapLinkPutsTheSignsOfSouthAndWest)
{
    struct Case
    {
        const char* latRef;
        const char* lonRef;
        const char* fragment;
    };
    const Case cases[] = {
        {"S", "W", "#map=17/-48.14173889/-8.14173603"},
        {"N", "E", "#map=17/48.14173889/8.14173603"},
        {"S", "E", "#map=17/-48.14173889/8.14173603"},
        {"N", "W", "#map=17/48.14173889/-8.14173603"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.latRef) + c.lonRef);
        SeriesWithMaster s(c.latRef, c.lonRef, "48:8:30.25", "8:8:30.25");
        QStringList opened;
        // For this scope, URLs are collected into `opened` instead of being opened.
        DesktopServices::ScopedUrlOpener opener([&opened](const QUrl& url) {
            opened << url.toString();
            return true;
        });
        HDRExifDockwidget dock("Exif-Informationen");
        dock.gpsButtonClicked();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0], QString(HDRExifDockwidget::MapServiceAddress) + c.fragment);
        EXPECT_TRUE(opened[0].startsWith("https://"));
    }
}

TEST_F(ExifDockTest, MapLinkLogsOnlyWithLogOutputAndNeedsAMaster)
{
    QStringList opened;
    DesktopServices::ScopedUrlOpener opener([&opened](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    HDRExifDockwidget dock("Exif-Informationen");
    {
        // Without a series, and with a series without a master, the click opens nothing.
        dock.gpsButtonClicked();
        // This bare series exists only inside the block. With it present, a click still opens
        // nothing.
        CExposureSeries bare;
        dock.gpsButtonClicked();
        EXPECT_TRUE(opened.isEmpty());
    }
    SeriesWithMaster s("N", "E", "48:8:30.25", "8:8:30.25");
    // The log setting is saved here and restored after both passes.
    const int before = MP_UI_GetLogOutput();
    for (int log : {1, 0}) {
        SCOPED_TRACE(log);
        opened.clear();
        MP_UI_SetLogOutput(log);
        StdoutCapture out;
        dock.gpsButtonClicked();
        const std::string text = out.text();
        ASSERT_EQ(opened.size(), 1);
        // With logging on, exactly one line "OpenURL: " plus the URL is printed. With logging off,
        // nothing is printed.
        if (log)
            EXPECT_EQ(text, "OpenURL: " + opened[0].toStdString() + "\n");
        else
            EXPECT_EQ(text, "");
    }
    MP_UI_SetLogOutput(before);
}

TEST_F(ExifDockTest, CloseEmitsCloseClickedOnce)
{
    HDRExifDockwidget dock("Exif-Informationen");
    dock.show();
    QSignalSpy spy(&dock, &HDRExifDockwidget::closeClicked);
    dock.close();
    // A single close must emit closeClicked exactly once.
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(ExifDockTest, SectionTitlesFromFilesAreShownAsPlainText)
{
    auto e = MetadataOnly({{4, "<b>X</b> Makernote"}}, {{4, Rows(1, "<tr>")}});
    HDRExifDockwidget dock("Exif-Informationen");
    dock.ShowExposure(e.get());
    // Model 4 is shown in section 3.
    QLabel* title = dock.Section(3)->TitleLabel();
    EXPECT_EQ(title->text(), "<b>X</b> Makernote");
    // The markup in the title is shown literally, because the label is set to plain text.
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
}
