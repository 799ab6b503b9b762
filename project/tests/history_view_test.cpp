/*
 * Tests the history browser against entries written straight into the history folder, each with a
 * plain grey thumbnail: construction, sizing, filtering by days and text, movement of the carousel
 * target, the mouse area's signals, frame drawing, timer calibration, selection, clearing and the
 * thumbnail cache. Most tests open the view with show() and processEvents() rather than a modal
 * loop. The fixture removes and recreates the folder and silences logging; TearDown resets the
 * thumbnail loader hook and the log flag so neither leaks into the next test. Targets and shown
 * positions are float indices into the shown strip, where 0 is the lowest-numbered entry and the
 * maximum the newest.
 */
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "export_test_support.h"
#include "history_store.h"
#include "history_view.h"
#include "mp_state.h"

#include "common/message_answer_hook.h"
#include "gui/combo_box.h"
#include "gui/line_edit.h"
#include "shortcuts/shortcut_manager.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// QSettings merges into an existing file, so this can change single keys of an entry and keep the
// rest.
void WriteKeys(const QString& path, const std::vector<std::pair<QString, QVariant>>& keys)
{
    QSettings settings(path, QSettings::IniFormat);
    for (const auto& [key, value] : keys) settings.setValue(key, value);
    settings.sync();
}

// A grey thumbnail that is clearly brighter than the background.
void WriteThumbnail(int n, int w = 273, int h = 182)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(230, 230, 230));
    // Saved under the "image_" name with nine digits that ThumbnailPath derives from the entry, so
    // the view finds it.
    image.save(CHistoryStore::GetHistoryFolder() + QString::asprintf("image_%09d.png", n));
}

class HistoryViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        QDir(CHistoryStore::GetHistoryFolder()).removeRecursively();
        // The folder is recreated because the thumbnails are saved straight into it.
        QDir().mkpath(CHistoryStore::GetHistoryFolder());
        ASSERT_TRUE(m_Files.isValid());
        m_Log = MP_UI_GetLogOutput();
        MP_UI_SetLogOutput(0);
    }
    void TearDown() override
    {
        // Drops any loader a test installed, so later views load thumbnails normally.
        HDRHistoryView::SetThumbnailLoaderForTest(nullptr);
        MP_UI_SetLogOutput(m_Log);
        QDir(CHistoryStore::GetHistoryFolder()).removeRecursively();
    }

    QString Existing(const QString& name)
    {
        const QString path = m_Files.path() + "/" + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // An empty file; only its existence counts.
        return path;
    }

    // An image entry n of the given day and files (created), with a thumbnail.
    void ImageEntry(int n, const QStringList& names, qint64 day, bool withDay = true)
    {
        std::vector<std::pair<QString, QVariant>> keys = {
            {"IsProject", false}, {"ProductFamily", 2}, {"Images", int(names.size())}, {"Width", 640},
            {"Height", 480}, {"CameraData", "Testkamera TK-1 - ISO 100"}, {"Date", "Montag"}, {"Time", "12:00"}};
        // Without the day key the entry has no NumberOfDay at all.
        if (withDay) keys.push_back({"NumberOfDay", day});
        for (int k = 0; k < names.size(); ++k) keys.push_back({QString::asprintf("ImagePath_%05d", k), Existing(names[k])});
        WriteKeys(CHistoryStore::EntryPath(n), keys);
        WriteThumbnail(n);
        // Raises the index to n, never lowers it, so the view's lists reach every entry written.
        CHistoryStore::SetHistoryIndex(std::max(n, CHistoryStore::GetHistoryIndex()));
    }
    void ProjectEntry(int n, const QString& projectName, const QStringList& names)
    {
        // A project entry dated today, its project file and images created.
        std::vector<std::pair<QString, QVariant>> keys = {{"IsProject", true}, {"ProductFamily", 2},
                                                          {"ProjectPath", Existing(projectName)},
                                                          {"Images", int(names.size())},
                                                          {"NumberOfDay", QDate::currentDate().toJulianDay()}};
        for (int k = 0; k < names.size(); ++k) keys.push_back({QString::asprintf("ImagePath_%05d", k), Existing(names[k])});
        WriteKeys(CHistoryStore::EntryPath(n), keys);
        WriteThumbnail(n);
        CHistoryStore::SetHistoryIndex(std::max(n, CHistoryStore::GetHistoryIndex()));
    }

    // Opens the window without a modal loop and renders its calibration frames.
    void Open(HDRHistoryView& view)
    {
        view.show();
        QCoreApplication::processEvents();
    }

    ExportFakeWindow m_Window;
    // Options the view reads; the clearing test turns safetyQueries off.
    ExportFakeOptions m_Options;
    QTemporaryDir m_Files;
    int m_Log = 0;
};

}  // namespace

TEST_F(HistoryViewTest, WindowSizeFollowsTheScreen)
{
    const struct
    {
        int sw, sh;
        QSize expected;
    } cases[] = {{1920, 1080, {1727, 863}}, {3840, 1080, {2111, 1055}}, {1280, 1024, {1151, 575}}};
    for (const auto& c : cases) EXPECT_EQ(HDRHistoryView::WindowSize(c.sw, c.sh), c.expected) << c.sw << "x" << c.sh;

    HDRHistoryView view(nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize expected = HDRHistoryView::WindowSize(screen.width(), screen.height());
    // The scroll area and the frame label both get exactly that size for the primary screen.
    EXPECT_EQ(view.viewArea()->size(), expected);
    EXPECT_EQ(view.frameLabel()->size(), expected);
}

TEST_F(HistoryViewTest, ConstructionBuildsTheControls)
{
    HDRHistoryView view(nullptr);
    EXPECT_EQ(view.windowTitle(), "History Viewer");
    EXPECT_EQ(view.searchField()->objectName(), "LineeditSearch");
    EXPECT_EQ(view.searchField()->size(), QSize(226, 24));
    EXPECT_EQ(view.searchField()->maxLength(), 100);
    EXPECT_TRUE(view.imageButton()->isChecked());
    EXPECT_FALSE(view.projectButton()->isChecked());
    EXPECT_EQ(view.imageButton()->size(), QSize(116, 34));
    EXPECT_EQ(view.projectButton()->size(), QSize(116, 34));
    EXPECT_EQ(view.daysChoice()->size(), QSize(130, 34));
    const QStringList texts = {"  heute", "  1 Woche", "  1 Monat", "  3 Monate", "  1 Jahr", "  alle"};
    // Each choice stores its span in days as item data; "alle" stores 134217727 and is the
    // default, index 5.
    const int days[] = {0, 7, 30, 90, 365, 134217727};
    ASSERT_EQ(view.daysChoice()->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(view.daysChoice()->itemText(i), texts[i]);
        EXPECT_EQ(view.daysChoice()->itemData(i).toInt(), days[i]);
    }
    EXPECT_EQ(view.daysChoice()->currentIndex(), 5);
    EXPECT_EQ(view.clearButton()->text(), "History löschen");
    EXPECT_EQ(view.automaticButton()->text(), "Automatisch");
    EXPECT_TRUE(view.automaticButton()->isCheckable());
    EXPECT_EQ(view.exitButton()->text(), "History Exit");
    for (QPushButton* b : {view.clearButton(), view.automaticButton(), view.exitButton()})
        EXPECT_EQ(b->size(), QSize(106, 34));
    EXPECT_TRUE(view.viewArea()->hasMouseTracking());
    EXPECT_TRUE(view.frameLabel()->hasMouseTracking());
    // The frame duration starts at 1000.
    EXPECT_EQ(view.frameLabel()->m_fDuration, 1000.0f);
    EXPECT_EQ(view.viewArea()->widget(), view.frameLabel());
    const struct
    {
        QWidget* widget;
        const char* key;
    } tips[] = {{view.searchField(), "Tooltip Historyview Suchfilter"},
                {view.imageButton(), "tooltip Histoyview ImageButton"},
                {view.projectButton(), "tooltip Histoyview ProjectButton"},
                {view.daysChoice(), "Tooltip History Daysback"},
                {view.clearButton(), "tooltip History löschen"},
                {view.automaticButton(), "tooltip History automatisch"},
                {view.exitButton(), "tooltip Historyview verlassen"}};
    // Each tooltip wraps its key in an H4 paragraph followed by an empty paragraph.
    for (const auto& t : tips)
        EXPECT_EQ(t.widget->toolTip(), QString("<H4><p>") + QString::fromUtf8(t.key) + "</p></H4><p></p>");
}

TEST_F(HistoryViewTest, FilteringByDaysAndText)
{
    const qint64 today = QDate::currentDate().toJulianDay();
    ImageEntry(1, {"Urlaub_Strand.jpg"}, today);
    ImageEntry(2, {"berg.jpg", "tal.jpg"}, today - 5);
    ImageEntry(3, {"alt.jpg"}, today - 400);
    // Entry 4 is written without a day number.
    ImageEntry(4, {"ohne_tag.jpg"}, 0, false);
    ProjectEntry(5, "Strand_projekt.proj", {"see.jpg"});
    ProjectEntry(6, "anderes.proj", {"strand2.jpg"});

    HDRHistoryView view(nullptr);
    Open(view);
    const struct
    {
        int days;   // index of the choice
        const char* text;
        QStringList images;
        QStringList projects;
    } cases[] = {
        {5, "", {"1", "2", "3", "4"}, {"5", "6"}},
        {0, "", {"1", "4"}, {"5", "6"}},
        {1, "", {"1", "2", "4"}, {"5", "6"}},
        {5, "STRAND", {"1"}, {"6"}},   // a project matches by its images, never by its project path
        {5, "TAL", {"2"}, {}},
    };
    auto numbers = [](const QStringList& entries) {
        QStringList out;
        for (const QString& e : entries) out << QString::number(CHistoryStore::EntryNumber(e));
        return out;
    };
    for (const auto& c : cases) {
        view.daysChoice()->setCurrentIndex(c.days);
        view.searchField()->setText(QString::fromUtf8(c.text));
        view.filterEntryLists();
        EXPECT_EQ(numbers(view.shownImageEntries()), c.images) << c.days << " " << c.text;
        EXPECT_EQ(numbers(view.shownProjectEntries()), c.projects) << c.days << " " << c.text;
        // Both buttons show the size of their filtered strip.
        EXPECT_EQ(view.imageButton()->text(), QString("Bilder (%1)").arg(c.images.size()));
        EXPECT_EQ(view.projectButton()->text(), QString("Projekte (%1)").arg(c.projects.size()));
    }

    // Targets outside the shown strip are moved back into it.
    view.searchField()->clear();
    view.daysChoice()->setCurrentIndex(5);
    view.filterEntryLists();
    view.setTarget(3.0f);
    // Setting the text refilters at once: only one image entry is left, so target 3 falls back to
    // 0 without a call to filterEntryLists.
    view.searchField()->setText("strand");
    EXPECT_EQ(view.target(), 0.0f);
    view.searchField()->clear();
    view.setTarget(-2.0f);
    // A negative target is moved to 0 when the lists are filtered.
    view.filterEntryLists();
    EXPECT_EQ(view.target(), 0.0f);
    view.close();
}

TEST_F(HistoryViewTest, NavigationMovesTheTarget)
{
    const qint64 today = QDate::currentDate().toJulianDay();
    for (int n = 1; n <= 10; ++n) ImageEntry(n, {QString("b%1.jpg").arg(n)}, today);
    HDRHistoryView view(nullptr);
    Open(view);
    // With ten entries the largest target is 9.
    ASSERT_EQ(view.maximum(), 9.0f);
    const struct
    {
        const char* name;
        float start;
        std::function<void(HDRHistoryView&)> slot;
        float expected;
    } cases[] = {
        {"previousPage", 5.0f, [](HDRHistoryView& v) { v.previousPage(); }, 2.0f},
        {"nextPage", 5.0f, [](HDRHistoryView& v) { v.nextPage(); }, 8.0f},
        {"nextPage bounded", 8.0f, [](HDRHistoryView& v) { v.nextPage(); }, 9.0f},
        {"previousPage bounded", 1.0f, [](HDRHistoryView& v) { v.previousPage(); }, 0.0f},
        {"toPrev", 5.0f, [](HDRHistoryView& v) { v.toPrev(); }, 4.0f},
        {"toNext", 5.0f, [](HDRHistoryView& v) { v.toNext(); }, 6.0f},
        {"toStart", 5.0f, [](HDRHistoryView& v) { v.toStart(); }, 0.0f},
        {"toEnd", 5.0f, [](HDRHistoryView& v) { v.toEnd(); }, 9.0f},
        {"cursorDrag", 5.0f, [](HDRHistoryView& v) { v.cursorDrag(70, 0); }, 5.25f},
        {"wheelZoom", 5.0f, [](HDRHistoryView& v) { v.wheelZoom(120); }, 5.0f},
    };
    for (const auto& c : cases) {
        view.setTarget(c.start);
        // Checked again before each case so each slot's effect on it is seen alone.
        view.automaticButton()->setChecked(true);
        c.slot(view);
        EXPECT_FLOAT_EQ(view.target(), c.expected) << c.name;
        EXPECT_EQ(view.automaticButton()->isChecked(), std::string(c.name) != "cursorDrag") << c.name;
    }

    // The bar band after a frame: a press at its right end goes to the newest entry, above it nothing.
    view.calcView();
    const QRect band = view.barBand();
    // The band starts 10 pixels above the row at 96 % of the label height.
    EXPECT_EQ(band.top(), int(float(view.frameLabel()->height()) * 0.96f) - 10);
    view.setTarget(3.0f);
    view.automaticButton()->setChecked(true);
    // A press at the band's right end jumps to the newest entry, 9, and unchecks the automatic
    // button.
    view.mousePressed(band.right(), band.top() + 5);
    EXPECT_FLOAT_EQ(view.target(), 9.0f);
    EXPECT_FALSE(view.automaticButton()->isChecked());
    view.setTarget(3.0f);
    // One row above the band the press changes nothing.
    view.mousePressed(band.right(), band.top() - 1);
    EXPECT_FLOAT_EQ(view.target(), 3.0f);
    view.close();
}

TEST_F(HistoryViewTest, ViewAreaTurnsMouseEventsIntoSignals)
{
    historyviewQScrollArea area;
    area.resize(400, 300);
    QSignalSpy pressed(&area, &historyviewQScrollArea::mousePressed);
    QSignalSpy dragged(&area, &historyviewQScrollArea::cursorDrag);
    QSignalSpy doubled(&area, &historyviewQScrollArea::doubleClick);
    QSignalSpy wheel(&area, &historyviewQScrollArea::wheelZoom);

    // A move without a button only stores the position and emits no signal.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 60), QPointF(50, 60), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area.viewport(), &move);
    EXPECT_EQ(area.mouseX(), 50);
    EXPECT_EQ(area.mouseY(), 60);
    EXPECT_EQ(dragged.count(), 0);
    EXPECT_EQ(pressed.count(), 0);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A left press sets isPressed and emits mousePressed with the position.
    QApplication::sendEvent(area.viewport(), &press);
    EXPECT_TRUE(area.isPressed());
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0), QVariantList({100, 100}));

    QMouseEvent drag(QEvent::MouseMove, QPointF(90, 104), QPointF(90, 104), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area.viewport(), &drag);
    ASSERT_EQ(dragged.count(), 1);
    // A drag with the left button held emits the previous minus the current position (100 - 90 =
    // 10, 100 - 104 = -4), then mousePressed with the new position, from which the next delta is
    // measured.
    EXPECT_EQ(dragged.at(0), QVariantList({10, -4}));
    ASSERT_EQ(pressed.count(), 2);
    EXPECT_EQ(pressed.at(1), QVariantList({90, 104}));

    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(90, 104), QPointF(90, 104), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // Releasing the button clears isPressed.
    QApplication::sendEvent(area.viewport(), &release);
    EXPECT_FALSE(area.isPressed());

    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(area.viewport(), &dbl);
    EXPECT_EQ(doubled.count(), 1);

    const int scrolled = area.verticalScrollBar()->value();
    QWheelEvent turn(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    // The wheel without a button emits wheelZoom with the vertical delta 120; with the left button
    // held it emits nothing. Neither turn scrolls the area.
    QApplication::sendEvent(area.viewport(), &turn);
    ASSERT_EQ(wheel.count(), 1);
    EXPECT_EQ(wheel.at(0).at(0).toInt(), 120);
    QWheelEvent held(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::LeftButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(area.viewport(), &held);
    EXPECT_EQ(wheel.count(), 1);
    EXPECT_EQ(area.verticalScrollBar()->value(), scrolled);
}

TEST_F(HistoryViewTest, SlotGeometryOfTheCarousel)
{
    // The factors fit 1 - j²/9 (j = 1 gives 8/9, j = 2 gives 5/9) and the opacities 0.75 - 0.7 *
    // (1 - s), e.g. 0.75 - 0.7/9 = 0.6722. For j = 5, s = 1 - 25/9 is negative, and so is the
    // opacity.
    const float factors[] = {5.0f / 9.0f, 8.0f / 9.0f, 1.0f, 8.0f / 9.0f, 5.0f / 9.0f};
    const float opacities[] = {0.4389f, 0.6722f, 0.75f, 0.6722f, 0.4389f};
    for (int j = -2; j <= 2; ++j) {
        const HDRHistoryView::SlotGeometry g = HDRHistoryView::Slot(j, 0.0f, 1727, 863, 273, 182);
        EXPECT_NEAR(g.s, factors[j + 2], 1e-5) << j;
        EXPECT_NEAR(g.opacity, opacities[j + 2], 1e-4) << j;
        EXPECT_NEAR(g.reflectionOpacity, 0.09f - (1.0f - factors[j + 2]) * 0.085f, 1e-5) << j;
    }
    const HDRHistoryView::SlotGeometry middle = HDRHistoryView::Slot(0, 0.0f, 1727, 863, 273, 182);
    // The middle slot draws the 273x182 thumbnail at 395x263.
    EXPECT_EQ(middle.rect.size(), QSize(395, 263));
    EXPECT_FLOAT_EQ(middle.baseline, 863.0f / 2.0f + 863.0f * 0.15f);
    // Far from the middle the factor turns negative and the thumbnail vanishes.
    EXPECT_LT(HDRHistoryView::Slot(5, 0.0f, 1727, 863, 273, 182).opacity, 0.0f);

    EXPECT_EQ(HDRHistoryView::ShortenName("kurz", 1727), "kurz");
    const QString longName(200, QChar('a'));
    // The name keeps its head and tail around " ... ": at width 100 three characters each side, at
    // 1727 fifty-nine each side; short names stay unchanged.
    EXPECT_EQ(HDRHistoryView::ShortenName(longName, 1727).size(), 59 * 2 + 5);
    EXPECT_EQ(HDRHistoryView::ShortenName(QString("0123456789ab"), 100), "012 ... 9ab");

    // A single entry has no dot; at position 0 the dot starts at x = 1, at 1 it ends 4 pixels
    // before the right edge, 6 wide, 3 rows above the 98 % line.
    EXPECT_TRUE(HDRHistoryView::BarDot(1727, 863, 0.0f, 1).isNull());
    EXPECT_EQ(HDRHistoryView::BarDot(1727, 863, 0.0f, 2).left(), 1);
    EXPECT_EQ(HDRHistoryView::BarDot(1727, 863, 1.0f, 2).left(), 1727 - 10);
    EXPECT_EQ(HDRHistoryView::BarDot(1727, 863, 1.0f, 2).top(), int(863 * 0.98f) - 3);
    EXPECT_EQ(HDRHistoryView::BarDot(1727, 863, 1.0f, 2).width(), 6);

    const struct
    {
        float measured, snapped;
    } snaps[] = {{3.0f, 16.66f}, {15.9f, 16.66f}, {16.0f, 33.33f}, {31.9f, 33.33f}, {32.0f, 50.0f},
                 {48.9f, 50.0f}, {49.0f, 66.66f}, {64.9f, 66.66f}, {65.0f, 100.0f}, {400.0f, 100.0f}};
    for (const auto& s : snaps) EXPECT_EQ(HDRHistoryView::SnapFrameInterval(s.measured), s.snapped) << s.measured;
}

// The frame of five entries with the middle one hovered, and the frame of an empty strip.
TEST_F(HistoryViewTest, FrameShowsTheHoveredEntryDetails)
{
    const qint64 today = QDate::currentDate().toJulianDay();
    for (int n = 1; n <= 5; ++n) ImageEntry(n, {QString("bild%1.jpg").arg(n)}, today);
    HDRHistoryView view(nullptr);
    Open(view);
    view.automaticButton()->setChecked(false);
    view.setTarget(2.0f);
    view.setShownPosition(2.0f);
    const int W = view.frameLabel()->width();
    const int H = view.frameLabel()->height();
    // Slot 0 at offset 0 is the carousel's middle, where index 2, entry 3, sits at shown position
    // 2.
    const HDRHistoryView::SlotGeometry middle = HDRHistoryView::Slot(0, 0.0f, W, H, 273, 182);
    view.viewArea()->setMousePosition(middle.rect.center().x(), middle.rect.center().y());
    // The first frame finds the hovered entry; the second, with the full duration, draws its
    // details.
    view.calcView();
    EXPECT_EQ(view.hoverPath(), CHistoryStore::EntryPath(3));
    view.frameLabel()->m_fDuration = 1000.0f;   // the details fade in by the last frame's duration
    view.calcView();
    const HDRHistoryView::Details& d = view.lastDetails();
    // Index 2 of five shows as "3 / 5"; 640 x 480 = 307,200 pixels, shown as 0.31 megapixels.
    EXPECT_EQ(d.entry, "Eintrag 3 / 5");
    EXPECT_EQ(d.resolution, "Auflösung: 640 x 480  - 0.31 Megapixel");
    EXPECT_EQ(d.camera, "Kameradaten: Testkamera TK-1 - ISO 100");
    EXPECT_EQ(d.added, "Hinzugefügt: Montag, 12:00");
    EXPECT_TRUE(d.name.endsWith("bild3.jpg"));

    const QImage frame = view.frameLabel()->pixmap().toImage();
    const QRgb background = frame.pixel(0, 0);
    auto bandHasForeground = [&](float top) {
        // A band 5 % of the height tall from the given fraction counts as drawn when any pixel
        // differs from the first pixel of its row.
        const int y0 = int(float(H) * top);
        for (int y = y0; y < y0 + int(float(H) * 0.05f); ++y)
            for (int x = 0; x < W; ++x)
                if (frame.pixel(x, y) != frame.pixel(0, y)) return true;
        return false;
    };
    for (float top : {0.03f, 0.08f, 0.13f, 0.85f, 0.9f}) EXPECT_TRUE(bandHasForeground(top)) << top;
    EXPECT_EQ(background, qRgb(0x20, 0x20, 0x20));

    // Unknown camera data are left out; moving away clears the hover.
    WriteKeys(CHistoryStore::EntryPath(3), {{"CameraData", "UNKNOWN"}});
    EXPECT_EQ(HDRHistoryView::DetailsFor(CHistoryStore::EntryPath(3), 2, 5, W).camera, QString());
    WriteKeys(CHistoryStore::EntryPath(3), {{"Images", 3}, {"ImagePath_00001", "/x"}, {"ImagePath_00002", "/y"}});
    // Three images show the first name followed by "(+2)" for the others.
    EXPECT_TRUE(HDRHistoryView::DetailsFor(CHistoryStore::EntryPath(3), 2, 5, W).name.endsWith("bild3.jpg (+2)"));
    // With the pointer at the corner no entry is hovered, and the hover path and details become
    // empty.
    view.viewArea()->setMousePosition(0, 0);
    view.calcView();
    EXPECT_EQ(view.hoverPath(), QString());
    EXPECT_EQ(view.lastDetails().entry, QString());
    view.close();
}

TEST_F(HistoryViewTest, EmptyStripShowsItsNotice)
{
    HDRHistoryView view(nullptr);
    Open(view);
    EXPECT_EQ(view.imageButton()->text(), "Bilder (0)");
    view.calcView();
    const QImage frame = view.frameLabel()->pixmap().toImage();
    const int W = frame.width();
    const int H = frame.height();
    bool text = false;
    // The notice is drawn within the middle tenth of the frame.
    for (int y = int(H * 0.45f); y < int(H * 0.55f) && !text; ++y)
        for (int x = 0; x < W; ++x)
            if (frame.pixel(x, y) != frame.pixel(0, y)) text = true;
    EXPECT_TRUE(text);
    // The bar line without a dot: the row above the line is background all along.
    const int yb = int(float(H) * 0.98f);
    // The 98 % row holds the bar line; two rows above it stays background along the whole width,
    // so no dot is drawn.
    EXPECT_NE(frame.pixel(W / 2, yb), frame.pixel(W / 2, yb - 2));
    for (int x = 0; x < W; ++x) ASSERT_EQ(frame.pixel(x, yb - 2), frame.pixel(0, yb - 2)) << x;
    view.close();
}

TEST_F(HistoryViewTest, OpeningCalibratesTheTimerAndClosingDeletesIt)
{
    ImageEntry(1, {"a.jpg"}, QDate::currentDate().toJulianDay());
    HDRHistoryView view(nullptr);
    // Logging is on only while opening, so just the opening's lines are captured.
    MP_UI_SetLogOutput(1);
    testing::internal::CaptureStdout();
    Open(view);
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetLogOutput(0);
    ASSERT_NE(view.frameTimer(), nullptr);
    EXPECT_TRUE(view.frameTimer()->isActive());
    const int interval = view.frameTimer()->interval();
    // The interval is the integer part of one of the snapped frame times.
    EXPECT_TRUE(interval == 16 || interval == 33 || interval == 50 || interval == 66 || interval == 100) << interval;
    EXPECT_NE(out.find("History Viewer initialized... "), std::string::npos) << out;
    EXPECT_NE(out.find("Image Entries found: 1"), std::string::npos);
    EXPECT_NE(out.find("Project Entries found: 0"), std::string::npos);
    EXPECT_NE(out.find("Synctime "), std::string::npos);
    EXPECT_NE(out.find(" to "), std::string::npos);
    // A QPointer becomes null once the timer is deleted.
    QPointer<QTimer> timer = view.frameTimer();
    // Exit hides the view, deletes the timer and selects nothing.
    view.exitButton()->click();
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(timer.isNull());
    EXPECT_EQ(view.getSelectedPath(), QString());
}

TEST_F(HistoryViewTest, NewestImageEntrySlidesIn)
{
    const qint64 today = QDate::currentDate().toJulianDay();
    for (int n = 1; n <= 4; ++n) ImageEntry(n, {QString("b%1.jpg").arg(n)}, today);
    HDRHistoryView view(nullptr);
    Open(view);
    view.close();
    view.setShownPosition(1.0f);
    // Marking a new image entry while closed makes the next opening slide the image strip in.
    view.MarkNewEntry(false);
    const float interval = view.frameInterval();
    Open(view);
    // It starts a quarter entry before the newest; the six calibration frames move it on from there.
    float expected = 3.0f - 0.25f;
    // Each of the six calibration frames moves the position towards 3 by interval / 30 * 0.1 of
    // the remaining distance; at 33 ms that is about 0.11 per frame.
    for (int i = 0; i < 6; ++i) expected = expected - (expected - 3.0f) * interval / 30.0f * 0.1f;
    EXPECT_NEAR(view.imageShownPosition(), expected, 1e-4f);
    EXPECT_FLOAT_EQ(view.target(), 3.0f);
    view.close();
}

TEST_F(HistoryViewTest, DoubleClickChoosesTheHoveredEntry)
{
    ImageEntry(1, {"a.jpg"}, QDate::currentDate().toJulianDay());
    HDRHistoryView view(nullptr);
    Open(view);
    view.setShownPosition(0.0f);
    view.setTarget(0.0f);
    view.viewArea()->setMousePosition(0, 0);
    view.calcView();
    // Nothing is hovered at the corner, so the double click selects nothing and the view stays
    // open.
    view.doubleClick();
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.getSelectedPath(), QString());

    const HDRHistoryView::SlotGeometry middle =
        HDRHistoryView::Slot(0, 0.0f, view.frameLabel()->width(), view.frameLabel()->height(), 273, 182);
    view.viewArea()->setMousePosition(middle.rect.center().x(), middle.rect.center().y());
    view.calcView();
    view.automaticButton()->setChecked(true);
    // A hovered entry is chosen: the view closes, the automatic button is unchecked and the
    // entry's path becomes the selection.
    view.doubleClick();
    EXPECT_FALSE(view.isVisible());
    EXPECT_FALSE(view.automaticButton()->isChecked());
    EXPECT_EQ(view.getSelectedPath(), CHistoryStore::EntryPath(1));
}

TEST_F(HistoryViewTest, ClearingAsksFirstWhenSafetyQueriesAreOn)
{
    ImageEntry(1, {"a.jpg"}, QDate::currentDate().toJulianDay());
    HDRHistoryView view(nullptr);
    std::vector<MessageBoxRequest> asked;
    QMessageBox::StandardButton answer = QMessageBox::No;
    // Every message box is answered with the current value of answer, and each request is
    // recorded.
    MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
        asked.push_back(r);
        return answer;
    });

    Open(view);
    // Answered No: the view stays open and the entry stays on disk.
    view.clearClicked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "History löschen?");
    EXPECT_EQ(asked[0].text, "Wollen Sie alle History Einträge endgültig löschen?");
    EXPECT_EQ(asked[0].acceptText, "Ja");
    EXPECT_EQ(asked[0].rejectText, "Nein");
    EXPECT_EQ(asked[0].icon, QMessageBox::Question);
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(QFileInfo::exists(CHistoryStore::EntryPath(1)));

    answer = QMessageBox::Yes;
    // Answered Yes: the folder is emptied, the view closes and the thumbnail cache is emptied too.
    view.clearClicked();
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(QDir(CHistoryStore::GetHistoryFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(view.cachedPath(0), QString());

    // Without safety queries nothing is asked; the next opening shows empty strips.
    ImageEntry(1, {"a.jpg"}, QDate::currentDate().toJulianDay());
    m_Options.safetyQueries = false;
    Open(view);
    // With safety queries off nothing is asked, so the count stays at 2, and the history is
    // cleared at once.
    view.clearClicked();
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(view.isVisible());
    Open(view);
    EXPECT_TRUE(view.shownImageEntries().isEmpty());
    EXPECT_EQ(view.imageButton()->text(), "Bilder (0)");
    view.close();
}

TEST_F(HistoryViewTest, ThumbnailCacheReadsEachFileOnce)
{
    QStringList loads;
    // The loader records each path it is asked for and returns a null image for "kaputt.png".
    HDRHistoryView::SetThumbnailLoaderForTest([&](const QString& path) {
        loads << path;
        return path.endsWith("kaputt.png") ? QImage() : QImage(4, 4, QImage::Format_RGB32);
    });
    HDRHistoryView view(nullptr);
    const QImage* first = view.CachedThumbnail("/t/a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isNull());
    // A second request returns the same cached image without loading again.
    EXPECT_EQ(view.CachedThumbnail("/t/a.png"), first);
    EXPECT_TRUE(view.CachedThumbnail("/t/kaputt.png")->isNull());
    EXPECT_TRUE(view.CachedThumbnail("/t/kaputt.png")->isNull());
    // A null result is cached too, so each path was loaded once.
    EXPECT_EQ(loads, QStringList({"/t/a.png", "/t/kaputt.png"}));

    // Together with the first two this fills 500 slots; the next new path then replaces slot 0 and
    // the slots after it follow in turn.
    for (int i = 2; i < 500; ++i) view.CachedThumbnail(QString("/t/%1.png").arg(i));
    EXPECT_EQ(view.nextReplacedSlot(), 0);
    view.CachedThumbnail("/t/neu.png");
    EXPECT_EQ(view.cachedPath(0), "/t/neu.png");
    EXPECT_EQ(view.nextReplacedSlot(), 1);
    EXPECT_EQ(view.cachedPath(1), "/t/kaputt.png");
}

TEST_F(HistoryViewTest, ShortcutsFromTheShippedFile)
{
    const qint64 today = QDate::currentDate().toJulianDay();
    for (int n = 1; n <= 10; ++n) ImageEntry(n, {QString("b%1.jpg").arg(n)}, today);
    HDRHistoryView view(nullptr);
    // The shortcuts file shipped in the settings folder next to the executable.
    CShortcutManager manager(QCoreApplication::applicationDirPath() + "/settings/shortcuts.ini");
    view.CreateShortcuts(&manager);
    const QStringList names = {"previousPage", "nextPage", "toStart", "toEnd", "toPrev", "toNext"};
    for (const QString& name : names) {
        auto* shortcut = view.findChild<QShortcut*>(name);
        ASSERT_NE(shortcut, nullptr) << name.toStdString();
        EXPECT_FALSE(shortcut->key().isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(manager.GetUsedKeySequence("HistoryViewer", "nextPage", 0), QKeySequence(Qt::Key_PageDown));

    Open(view);
    view.activateWindow();
    // Key clicks reach the shortcuts only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.setTarget(5.0f);
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_FLOAT_EQ(view.target(), 8.0f);
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_FLOAT_EQ(view.target(), 0.0f);
    view.close();

    // A key missing from the file creates no shortcut.
    QTemporaryDir dir;
    QFile file(dir.path() + "/shortcuts.ini");
    file.open(QIODevice::WriteOnly);
    // A file with only nextPage yields exactly one shortcut.
    file.write("[HistoryViewer]\nnextPage=PgDown\n");
    file.close();
    HDRHistoryView other(nullptr);
    CShortcutManager partial(file.fileName());
    other.CreateShortcuts(&partial);
    EXPECT_EQ(other.findChildren<QShortcut*>().size(), 1);
}
