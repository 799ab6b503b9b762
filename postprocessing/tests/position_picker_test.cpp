/*
 * Tests the picker widget with Google Test and Qt Test by building pickers of each type, driving
 * them through their mouse methods, spin boxes, combos and buttons, and reading the results back.
 * Results come back through GetPoint, CopyCurrentTable, CopyDefaultTable and counts of
 * valueUpdated taken with QSignalSpy. The fixture installs RecordingRenderer, so every preview
 * draw lands in the global g_record instead of real drawing, and FakePickerMainWindow supplies the
 * display label, the style sheet and the dialog answers. Tests rely on a live CExposureSeries on
 * the stack being what UpdateRanges and UpdatePreview read. State shared between tests includes
 * g_record, the installed renderer, the override cursor, g_PositionPickerMode and the main-window
 * instance, which is why SetUp and TearDown reset them around each test.
 */
#include "position_picker.h"

#include "common/main_window_services.h"
#include "common/user_paths.h"
#include "curve_presets.h"
#include "engine/core/colour_wheel.h"
#include "model/exposure_series.h"
#include "resources/icon_theme.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

// A main window with a display label, fixed dialog answers and a recording of the pixmaps it made.
class FakePickerMainWindow : public MainWindowServices
{
public:
    // Registers itself as the MainWindowServices instance so picker code that reaches for the main
    // window gets this fake; the destructor clears the registration, so the fake must live as long
    // as the pickers use it.
    FakePickerMainWindow() { setInstance(this); }
    ~FakePickerMainWindow() override { setInstance(nullptr); }
    // Replaces the placeholder with a fixed colour so a test can check that the first page's
    // background really came through this call.
    QString getStyleSheet(const QString& sheet) override { return QString(sheet).replace("#STYLE_BOXCOLOR+1", "#123456"); }
    QRect geometry() const override { return QRect(0, 0, 800, 600); }
    // Null until a test sets it; the picking tests point it at a label whose pixmap is sampled for
    // colours.
    QLabel* previewDisplayLabel() const override { return display; }
    // An empty answer, the default, stands for a cancelled dialog; the file tests expect nothing
    // to be read or written then.
    QString loadCurveFileDialog() override { return loadAnswer; }
    QString saveCurveFileDialog() override { return saveAnswer; }

    QLabel* display = nullptr;
    QString loadAnswer;
    QString saveAnswer;
};

// The arguments of the last renderer call and the number of calls.
struct RendererRecord
{
    // Every call overwrites the fields, so only the last call's arguments survive; calls is the
    // one value that accumulates.
    int calls = 0;
    int sourceWidth = 0, sourceHeight = 0;
    const unsigned short* source = nullptr;
    int width = 0, height = 0;
    std::vector<float> points;
    unsigned short fill[3] = {};
    // flags holds pos, line, tri, curve and colour in that order, as RecordingRenderer packs them.
    int fillOn = 0, showImage = 0, flags[5] = {}, markerKind = 0, curveKind = 0, diagonal = 0;
};
// Global because the renderer is installed as a plain function pointer with no context; SetUp
// resets it before each test.
RendererRecord g_record;

// Has the signature SetCurvePreviewRenderer expects: it records its arguments and fills the output
// with one fixed opaque colour, so a test can tell the shown pixmap came from this renderer.
int RecordingRenderer(int sw, int sh, const unsigned short* src, int w, int h, unsigned int* out, float* points,
                      unsigned short fr, unsigned short fg, unsigned short fb, int fill, int show, int pos, int line,
                      int tri, int curve, int colour, int marker, int curveKind, int diagonal)
{
    ++g_record.calls;
    g_record.sourceWidth = sw;
    g_record.sourceHeight = sh;
    g_record.source = src;
    g_record.width = w;
    g_record.height = h;
    // Copies exactly 256 floats, the size of the picker's point table (128 x,y pairs, as
    // LinearCurve fills it); points must hold at least that many.
    g_record.points.assign(points, points + 256);
    g_record.fill[0] = fr; g_record.fill[1] = fg; g_record.fill[2] = fb;
    g_record.fillOn = fill;
    g_record.showImage = show;
    // The five flag arguments are packed into an array so tests can compare them in one loop.
    const int flags[5] = {pos, line, tri, curve, colour};
    std::memcpy(g_record.flags, flags, sizeof(flags));
    g_record.markerKind = marker;
    g_record.curveKind = curveKind;
    g_record.diagonal = diagonal;
    // Assumes out holds w*h 32-bit pixels, one per label pixel.
    for (int i = 0; i < w * h; ++i) out[i] = 0xFF102030u;
    return 0;
}

class PickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The icon theme is chosen before any widget is built so QIcon::fromTheme resolves the
        // picker's icons.
        Resources::selectIconTheme();
        // Clears the record so call counts start at 0; TableOperations relies on no draw having
        // happened yet.
        g_record = RendererRecord();
        SetCurvePreviewRenderer(&RecordingRenderer);
    }
    void TearDown() override
    {
        // Uninstalls the renderer so no later code writes into g_record, then destroys global
        // state and pops every override cursor a picking test left pushed.
        SetCurvePreviewRenderer(nullptr);
        CGlobalState::Destroy();
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    // Builds a parentless picker with a fixed caption; curveClass chooses the combo: 0 gives a
    // gradation combo, 1 an effect combo.
    static std::unique_ptr<HDRPositionPicker> Make(int type, int curveClass = 0)
    {
        return std::make_unique<HDRPositionPicker>(type, QStringLiteral("Punkt"), nullptr, curveClass);
    }
    // A curve picker holding the linear gradation (0, 0), (0.2, 0.2), ... (1, 1).
    static std::unique_ptr<HDRPositionPicker> LinearCurve()
    {
        // Copies all 128 pairs of the preset, not just its first points, so the whole table
        // matches FillPresetTable(0, 1).
        auto picker = Make(3, 0);
        float table[256];
        CurvePresets::FillPresetTable(0, 1, table);
        for (int k = 0; k < 128; ++k) picker->SetPosition(table[2 * k], table[2 * k + 1], k);
        return picker;
    }
    // Reorders the arguments of GetPoint so a test reads the point index before the outputs.
    static void Point(const HDRPositionPicker& picker, int k, float* x, float* y) { picker.GetPoint(x, y, k); }
};

// Each case gives, for one type, whether a caption exists, whether the control stack is shown and
// on which page (-1: not checked), how many spin boxes are visible and which buttons exist.
TEST_F(PickerTest, ConstructionByType)
{
    struct Case { int type; bool caption, stackShown; int page; int spins; bool position, pipette; bool curveButtons; };
    const Case cases[] = {
        {0, true, true, 0, 2, true, false, false},
        {1, true, false, -1, 0, false, false, false},
        {2, true, false, -1, 0, false, false, false},
        {3, true, true, 1, 0, false, false, true},
        {4, true, true, 0, 3, false, true, false},
        {5, false, false, -1, 0, false, false, false},
    };
    for (const Case& c : cases) {
        auto picker = Make(c.type);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(picker->type(), c.type);
        // A type without a caption also has no preview label and no control area.
        EXPECT_EQ(picker->captionLabel() != nullptr, c.caption);
        if (c.caption) {
            EXPECT_EQ(picker->captionLabel()->styleSheet(), QStringLiteral("font-size: 11px;"));
            EXPECT_EQ(picker->previewLabel()->size(), QSize(233, 233));
            EXPECT_EQ(picker->controlArea()->isHidden(), !c.stackShown);
            if (c.page >= 0) {
                EXPECT_EQ(picker->controlArea()->currentIndex(), c.page);
            }
        } else {
            EXPECT_EQ(picker->previewLabel(), nullptr);
            EXPECT_EQ(picker->controlArea(), nullptr);
        }
        // Counts visible boxes among the three slots; a null slot counts as not shown.
        int shownSpins = 0;
        for (int i = 0; i < 3; ++i)
            if (picker->spinBox(i) && !picker->spinBox(i)->isHidden()) ++shownSpins;
        EXPECT_EQ(shownSpins, c.spins);
        EXPECT_EQ(picker->positionButton() && !picker->positionButton()->isHidden(), c.position);
        EXPECT_EQ(picker->pipetteButton() && !picker->pipetteButton()->isHidden(), c.pipette);
        EXPECT_EQ(picker->toClipboardButton() != nullptr, c.curveButtons);
        if (c.curveButtons) {
            for (QPushButton* b : {picker->toClipboardButton(), picker->fromClipboardButton(), picker->saveButton(),
                                   picker->loadButton()}) {
                EXPECT_EQ(b->size(), QSize(32, 24));
                EXPECT_FALSE(b->isCheckable());
            }
        }
    }
    // Details of the type-0 widgets: axis labels, spin-box width, range and tracking, and a
    // checkable position button.
    auto position = Make(0);
    EXPECT_EQ(position->coordinateLabel(0)->text(), QStringLiteral(" X:"));
    EXPECT_EQ(position->coordinateLabel(1)->text(), QStringLiteral(" Y:"));
    EXPECT_EQ(position->spinBox(0)->width(), 40);
    EXPECT_EQ(position->spinBox(0)->maximum(), 255);
    EXPECT_FALSE(position->spinBox(0)->keyboardTracking());
    EXPECT_EQ(position->positionButton()->size(), QSize(22, 22));
    EXPECT_TRUE(position->positionButton()->isCheckable());
    // Details of the type-4 widgets: the control area's width, the green-bordered second box and
    // the pipette tooltip.
    auto colour = Make(4);
    EXPECT_EQ(colour->coordinateLabel(0)->text(), QStringLiteral(" "));
    EXPECT_EQ(colour->controlArea()->minimumWidth(), 180);
    EXPECT_TRUE(colour->spinBox(1)->styleSheet().contains("border-color: green;"));
    EXPECT_EQ(colour->pipetteButton()->toolTip(), QStringLiteral("<H4><p>Pipette</p></H4><p></p>"));
    // A type above 5 keeps the caption and label only.
    auto other = Make(7);
    EXPECT_EQ(other->type(), 7);
    EXPECT_NE(other->previewLabel(), nullptr);
    EXPECT_EQ(other->spinBox(0), nullptr);
    // The gradation and effect combos.
    auto effect = Make(3, 1);
    EXPECT_EQ(effect->gradationCombo(), nullptr);
    ASSERT_NE(effect->effectCombo(), nullptr);
    EXPECT_EQ(effect->effectCombo()->count(), 12);
    EXPECT_EQ(effect->effectCombo()->itemText(11), QStringLiteral("eSplEffect centered"));
    EXPECT_EQ(effect->effectCombo()->maxVisibleItems(), 12);
    EXPECT_EQ(Make(3, 0)->gradationCombo()->itemText(11), QStringLiteral("eSplGradation inverted"));
}

TEST_F(PickerTest, IconsResolveAndFirstPageTakesBoxColourOnShow)
{
    for (const char* name : {"Pipette", "PositionPicker", "Spline_toClipboard", "Spline_fromClipboard", "Spline_save",
                             "Spline_load"})
        EXPECT_FALSE(QIcon::fromTheme(QString::fromLatin1(name)).isNull()) << name;
    FakePickerMainWindow window;
    auto picker = Make(0);
    // Showing the picker runs the style sheet through the fake window's getStyleSheet, so the
    // window must exist before show().
    picker->show();
    EXPECT_EQ(picker->firstPage()->styleSheet(), QStringLiteral(".QWidget { background-color: #123456; }"));
}

// Points of the linear curve lie 0.2 apart in x, and a point may not come closer than 0.05 to a
// neighbour. Point 2 sits at x 0.4 between 0.2 and 0.6: x 0.24 is 0.04 from 0.2 and is refused, x
// 0.25 is exactly 0.05 away and is kept, and x 0.56 is 0.04 from 0.6 and is refused. The end
// points keep x 0 and 1 while following y.
TEST_F(PickerTest, CurveDragKeepsDistanceFromNeighbours)
{
    struct Case { int point; float x, y; float wantX, wantY; };
    const Case cases[] = {
        {2, 0.24f, 0.4f, 0.4f, 0.4f},   // closer than 0.05 to point 1
        {2, 0.25f, 0.4f, 0.25f, 0.4f},  // exactly 0.05 is accepted
        {2, 0.56f, 0.4f, 0.4f, 0.4f},   // too close to point 3
        {0, 0.3f, 0.7f, 0.0f, 0.7f},    // the end points keep their x
        {5, 0.5f, 0.1f, 1.0f, 0.1f},
    };
    for (const Case& c : cases) {
        auto picker = LinearCurve();
        // A preset is selected first so the test can see the drag return the combo to index 0.
        picker->gradationCombo()->setCurrentIndex(3);
        float px = 0, py = 0;
        Point(*picker, c.point, &px, &py);
        QSignalSpy spy(picker.get(), &HDRPositionPicker::valueUpdated);
        // Points hold y upward, mouse coordinates grow downward, hence 1 - y for move and drag.
        picker->mouseMove(px, 1.0f - py);
        // A drag only moves the point found by the preceding hover, so the hover has to hit first.
        ASSERT_EQ(picker->hoveredPoint(), c.point);
        picker->mouseDrag(c.x, 1.0f - c.y);
        // Dragging alone emits nothing; the release reports the change once.
        EXPECT_EQ(spy.count(), 0);
        float x = 0, y = 0;
        Point(*picker, c.point, &x, &y);
        EXPECT_FLOAT_EQ(x, c.wantX) << c.point << " " << c.x;
        EXPECT_NEAR(y, c.wantY, 1e-6f) << c.point << " " << c.x;
        EXPECT_EQ(picker->gradationCombo()->currentIndex(), 0);
        picker->mouseRelease(c.x, c.y);
        EXPECT_EQ(spy.count(), 1);
    }
}

// The hover tolerance is 6 preview pixels of the 233-pixel label, here 6/233 ≈ 0.0258 in unit
// coordinates: 0.99 of it still hits point 0, 1.01 of it hits nothing.
TEST_F(PickerTest, HoverToleranceAndReleaseWithoutPoint)
{
    auto picker = Make(1);
    picker->SetPosition(0.5f, 0.5f, 0);
    picker->SetPosition(0.5f, 0.5f, 1);   // both on one spot: the first in index order wins
    const float tol = 6.0f / 233.0f;
    picker->mouseMove(0.5f + tol * 0.99f, 0.5f);
    EXPECT_EQ(picker->hoveredPoint(), 0);
    picker->mouseMove(0.5f + tol * 1.01f, 0.5f);
    EXPECT_EQ(picker->hoveredPoint(), -1);
    // With no hovered point, a drag and a release neither move anything nor emit.
    QSignalSpy spy(picker.get(), &HDRPositionPicker::valueUpdated);
    picker->mouseDrag(0.1f, 0.1f);
    picker->mouseRelease(0.1f, 0.1f);
    EXPECT_EQ(spy.count(), 0);
    float x = 0, y = 0;
    picker->GetPoint(&x, &y, 0);
    EXPECT_EQ(x, 0.5f);
    // Only types 0 and 4 move point 0 on a press.
    picker->mousePress(0.9f, 0.9f);
    picker->GetPoint(&x, &y, 0);
    EXPECT_EQ(x, 0.5f);
    auto position = Make(0);
    position->mousePress(0.9f, 0.8f);
    position->GetPoint(&x, &y, 0);
    EXPECT_EQ(x, 0.9f);
    EXPECT_EQ(y, 0.8f);
}

// Points are at (0.1, 0.1), (0.6, 0.5) and (0.3, 0.88), and point 0 is dragged. For type 1, x
// 0.554 lies 0.046 from point 1 and is refused, while 0.54 lies 0.06 away and moves. For type 2, y
// 0.84 lies 0.04 from point 2 and is refused, while y 0.7 moves. A refused drag leaves both
// coordinates as they were.
TEST_F(PickerTest, LineAndThreePointsRefuseCloseMoves)
{
    struct Case { int type; float x, y; bool moves; };
    const Case cases[] = {
        {1, 0.554f, 0.5f, false},  // 0.046 from point 1
        {1, 0.54f, 0.5f, true},    // 0.06 away
        {2, 0.3f, 0.84f, false},   // within 0.05 of point 2
        {2, 0.3f, 0.7f, true},
    };
    for (const Case& c : cases) {
        auto picker = Make(c.type);
        picker->SetPosition(0.1f, 0.1f, 0);
        picker->SetPosition(0.6f, 0.5f, 1);
        picker->SetPosition(0.3f, 0.88f, 2);
        picker->mouseMove(0.1f, 0.1f);
        ASSERT_EQ(picker->hoveredPoint(), 0);
        picker->mouseDrag(c.x, c.y);
        float x = 0, y = 0;
        picker->GetPoint(&x, &y, 0);
        EXPECT_EQ(x, c.moves ? c.x : 0.1f) << c.type << " " << c.x << " " << c.y;
        EXPECT_EQ(y, c.moves ? c.y : 0.1f) << c.type << " " << c.x << " " << c.y;
    }
}

TEST_F(PickerTest, ColourDragStaysOnTheWheel)
{
    struct Case { float x, y, wantX, wantY; };
    const Case cases[] = {
        {0.95f, 0.95f, 0.85355f, 0.85355f},
        {0.6f, 0.5f, 0.6f, 0.5f},
        {1.0f, 0.5f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        auto picker = Make(4);
        picker->mousePress(0.5f, 0.5f);
        EXPECT_EQ(picker->hoveredPoint(), 0);
        picker->mouseDrag(c.x, c.y);
        float x = 0, y = 0;
        picker->GetPoint(&x, &y, 0);
        EXPECT_NEAR(x, c.wantX, 1e-5f);
        EXPECT_NEAR(y, c.wantY, 1e-5f);
    }
}

TEST_F(PickerTest, ColourValuesAndSpinBoxes)
{
    auto picker = Make(4);
    // Channels become box values truncated from value * 255: 0.5 gives 127.5, so 127; 0.25 gives
    // 63.75, so 63.
    picker->SetColour(0.5f, 0.25f, 0.25f);
    EXPECT_EQ(picker->spinBox(0)->value(), 127);
    EXPECT_EQ(picker->spinBox(1)->value(), 63);
    EXPECT_EQ(picker->spinBox(2)->value(), 63);
    float table[256];
    // In a colour table, [0] and [1] are the wheel position and [2..4] the channels as box value /
    // 255, so the stored colour is the truncated one.
    picker->CopyCurrentTable(table);
    EXPECT_EQ(table[2], 127 / 255.0f);
    EXPECT_EQ(table[3], 63 / 255.0f);
    EXPECT_EQ(table[4], 63 / 255.0f);
    float wx = 0, wy = 0;
    // The wheel position is computed from the truncated channels, not from the input floats.
    MP_UI_FindColorWheelPosition(127 / 255.0f, 63 / 255.0f, 63 / 255.0f, &wx, &wy);
    EXPECT_EQ(table[0], wx);
    EXPECT_EQ(table[1], wy);

    // A position takes the wheel colour, truncated; the boxes follow silently.
    QSignalSpy spy(picker.get(), &HDRPositionPicker::valueUpdated);
    // On a colour picker index 9 still moves the wheel point, and the boxes take the colour at
    // (0.5, 0.25) without a signal.
    picker->SetPosition(0.5f, 0.25f, 9);
    EXPECT_EQ(picker->spinBox(0)->value(), 127);
    EXPECT_EQ(picker->spinBox(1)->value(), 63);
    EXPECT_EQ(spy.count(), 0);

    // Typing into a box applies all three, redraws and reports.
    const int before = g_record.calls;
    // Changing one box applies all three channels, redraws once and emits once.
    picker->spinBox(2)->setValue(200);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(g_record.calls, before + 1);
    picker->CopyCurrentTable(table);
    EXPECT_EQ(table[4], 200 / 255.0f);

    // A reset restores the default wheel position and colour.
    picker->SetColourFromFloats(0.2f, 0.4f, 0.6f);
    picker->LoadPoints(false);
    float defaults[256];
    picker->CopyDefaultTable(defaults);
    picker->CopyCurrentTable(table);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(table[i], defaults[i]) << i;
    EXPECT_EQ(table[2], 51 / 255.0f);
    EXPECT_EQ(picker->spinBox(0)->value(), 51);
    EXPECT_EQ(picker->spinBox(1)->value(), 102);
    EXPECT_EQ(picker->spinBox(2)->value(), 153);
}

// Both setters clamp the same way: NaN becomes 0, values above 1 (including infinity) become 255,
// values below 0 become 0, and 0.5 gives 127. The wheel position stays finite in every case.
TEST_F(PickerTest, ColourChannelsOutsideTheRangeOrNotANumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { const char* what; float in[3]; int out[3]; };
    const Case cases[] = {
        {"NaN counts as 0", {nan, 0.5f, nan}, {0, 127, 0}},
        {"beyond the ends", {2.0f, -1.0f, inf}, {255, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto picker = Make(4);
        float table[256];
        picker->SetColour(c.in[0], c.in[1], c.in[2]);
        picker->CopyCurrentTable(table);
        picker->SetColourFromFloats(c.in[0], c.in[1], c.in[2]);
        float defaults[256];
        picker->CopyDefaultTable(defaults);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(picker->spinBox(i)->value(), c.out[i]) << i;
            EXPECT_EQ(table[2 + i], c.out[i] / 255.0f) << i;
            EXPECT_EQ(defaults[2 + i], c.out[i] / 255.0f) << i;
        }
        EXPECT_TRUE(std::isfinite(table[0]) && std::isfinite(table[1]));
    }
}

TEST_F(PickerTest, RangesFollowTheCurrentImage)
{
    auto picker = Make(0);
    // Without a live series the ranges keep their defaults, such as the maximum of 255.
    picker->UpdateRanges();   // without a series nothing changes
    EXPECT_EQ(picker->spinBox(0)->maximum(), 255);
    struct Case { int width, height, labelHeight; };
    // Every wider-than-tall case gets a label height of 174 and every taller one 233, whatever the
    // exact ratio; the width stays 233.
    const Case cases[] = {{1000, 500, 174}, {500, 1000, 233}, {64, 32, 174}, {32, 64, 233}};
    for (const Case& c : cases) {
        // The series lives only for one loop pass; while it exists it is what UpdateRanges reads.
        CExposureSeries series;
        series.m_iWidth = c.width;
        series.m_iHeight = c.height;
        picker->UpdateRanges();
        EXPECT_EQ(picker->spinBox(0)->maximum(), c.width);
        EXPECT_EQ(picker->spinBox(1)->maximum(), c.height);
        EXPECT_EQ(picker->previewLabel()->size(), QSize(233, c.labelHeight)) << c.width << "x" << c.height;
    }
    CExposureSeries series;
    series.m_iWidth = 1000;
    series.m_iHeight = 500;
    picker->UpdateRanges();
    QSignalSpy spy(picker.get(), &HDRPositionPicker::valueUpdated);
    // A box value is in image pixels: 500 out of a width of 1000 gives x 0.5, and the change emits
    // once.
    picker->spinBox(0)->setValue(500);
    EXPECT_EQ(spy.count(), 1);
    float x = 0;
    // GetPoint accepts null for an output it should skip.
    picker->GetPoint(&x, nullptr, 0);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(picker->spinBox(0)->value(), 500);

    // Hiding the spin boxes also hides their coordinate labels.
    picker->SetSpinBoxesVisible(false);
    EXPECT_TRUE(picker->spinBox(0)->isHidden());
    EXPECT_TRUE(picker->coordinateLabel(1)->isHidden());
}

TEST_F(PickerTest, TableOperations)
{
    auto position = Make(0);
    // SetPoint writes the default table; LoadPoints copies the defaults into the current table and
    // draws only when passed true.
    position->SetPoint(0.3f, 0.7f, 0);
    position->LoadPoints(false);
    float table[256];
    position->CopyCurrentTable(table);
    EXPECT_EQ(table[0], 0.3f);
    EXPECT_EQ(table[1], 0.7f);
    EXPECT_EQ(g_record.calls, 0);
    position->LoadPoints(true);
    EXPECT_EQ(g_record.calls, 1);

    // Type 5 has no caption and so no preview label; it is used as a plain store of 32 records of
    // 8 floats, which fills the 256-float table exactly.
    auto store = Make(5);
    for (int record : {0, 31}) {
        const float v[8] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f + record};
        store->SetPoints(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], record);
        float out[8] = {};
        store->GetPointRecord(record, &out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7]);
        EXPECT_EQ(std::memcmp(out, v, sizeof(v)), 0) << record;
    }
    // Records 32 and -1 lie outside 0..31 and are ignored, so no 9 reaches the table.
    store->SetPoints(9, 9, 9, 9, 9, 9, 9, 9, 32);
    store->SetPoints(9, 9, 9, 9, 9, 9, 9, 9, -1);
    store->CopyCurrentTable(table);
    for (float f : table) EXPECT_NE(f, 9.0f);
    float first = -1;
    // Null outputs are skipped; only the eighth value of record 31 is read.
    store->GetPointRecord(31, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &first);
    EXPECT_EQ(first, 31.8f);
    // The count stays at 1, the draw from the earlier LoadPoints(true), because the store has no
    // label to draw into.
    store->UpdatePreview();   // no label: no drawing
    EXPECT_EQ(g_record.calls, 1);
    // A reset of the store restores all 128 points.
    store->SetPoint(0.25f, 0.75f, 127);
    store->LoadPoints(false);
    store->CopyCurrentTable(table);
    EXPECT_EQ(table[254], 0.25f);
    EXPECT_EQ(table[0], 0.0f);
}

TEST_F(PickerTest, PreviewHandsTheRendererItsInputs)
{
    // The preview buffer holds 64 x 32 pixels of three channels, each 1000.
    std::vector<unsigned short> preview(64 * 32 * 3, 1000);
    {
        CExposureSeries series;
        series.m_iWidth = 640;
        series.m_iHeight = 320;
        // The renderer gets the series' preview size, not the full image size of 640 x 320.
        series.m_iPreviewWidth = 64;
        series.m_iPreviewHeight = 32;
        series.m_pPreview = preview.data();
        auto picker = Make(0);
        picker->SetMarkerStyle(2);
        picker->SetCurveColour(5);
        picker->SetPosition(0.25f, 0.5f, 0);
        // UpdateRanges sizes the label from the 2:1 series, so the renderer is asked for 233 x
        // 174.
        picker->UpdateRanges();
        picker->UpdatePreview();
        EXPECT_EQ(g_record.calls, 1);
        EXPECT_EQ(g_record.source, preview.data());
        EXPECT_EQ(g_record.sourceWidth, 64);
        EXPECT_EQ(g_record.sourceHeight, 32);
        EXPECT_EQ(g_record.showImage, 1);
        EXPECT_EQ(g_record.width, 233);
        EXPECT_EQ(g_record.height, 174);
        EXPECT_EQ(g_record.points[0], 0.25f);
        for (unsigned short f : g_record.fill) EXPECT_EQ(f, 0x2E00);
        // A type-0 picker turns on only the first (position) flag.
        const int flags[5] = {1, 0, 0, 0, 0};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(g_record.flags[i], flags[i]) << i;
        EXPECT_EQ(g_record.markerKind, 2);
        EXPECT_EQ(g_record.curveKind, 5);
        EXPECT_EQ(g_record.diagonal, 1);
        const QImage shown = picker->previewLabel()->pixmap().toImage();
        EXPECT_EQ(shown.size(), QSize(233, 174));
        // Any pixel of the shown pixmap carries the colour RecordingRenderer wrote, proving the
        // label shows the renderer's output.
        EXPECT_EQ(shown.pixelColor(100, 100), QColor(0x10, 0x20, 0x30));

        auto colour = Make(4);
        // A colour picker passes no source image, hides the image and turns on the colour flag.
        colour->UpdatePreview();
        EXPECT_EQ(g_record.source, nullptr);
        EXPECT_EQ(g_record.showImage, 0);
        EXPECT_EQ(g_record.flags[4], 1);
        // The buffer belongs to the vector, so the pointer is cleared before the series is
        // destroyed.
        series.m_pPreview = nullptr;
    }
    // With no renderer installed, the picker fills the whole 233 x 233 label with one grey.
    SetCurvePreviewRenderer(nullptr);
    auto plain = Make(1);
    plain->UpdatePreview();
    const QImage image = plain->previewLabel()->pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(233, 233));
    for (QPoint p : {QPoint(0, 0), QPoint(116, 116), QPoint(232, 232)}) EXPECT_EQ(image.pixelColor(p), QColor(46, 46, 46));
}

TEST_F(PickerTest, PresetsLoadAndMatch)
{
    auto picker = LinearCurve();
    QSignalSpy spy(picker.get(), &HDRPositionPicker::valueUpdated);
    const int before = g_record.calls;
    // Index 11 loads the inverted preset: six points, every other float 0, one draw and one
    // signal.
    picker->gradationCombo()->setCurrentIndex(11);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(g_record.calls, before + 1);
    float table[256];
    picker->CopyCurrentTable(table);
    const float inverted[12] = {0, 1, 0.2f, 0.8f, 0.4f, 0.6f, 0.6f, 0.4f, 0.8f, 0.2f, 1, 0};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(table[i], inverted[i]) << i;
    for (int i = 12; i < 256; ++i) EXPECT_EQ(table[i], 0.0f) << i;
    // Going back to index 0 keeps the current points; table[1] is still the inverted curve's first
    // y of 1.
    picker->gradationCombo()->setCurrentIndex(0);
    picker->CopyCurrentTable(table);
    EXPECT_EQ(table[1], 1.0f);

    auto effect = Make(3, 1);
    // SetCurvePreset selects effect index 2, shows control page 1 and makes that preset the
    // default table.
    effect->SetCurvePreset(1, 2);
    EXPECT_EQ(effect->effectCombo()->currentIndex(), 2);
    EXPECT_EQ(effect->controlArea()->currentIndex(), 1);
    float defaults[256], lights[256];
    effect->CopyDefaultTable(defaults);
    CurvePresets::FillPresetTable(1, 2, lights);
    EXPECT_EQ(std::memcmp(defaults, lights, sizeof(lights)), 0);
    // A reset re-selects the stored preset without drawing.
    effect->SetPosition(0.0f, 0.5f, 0);
    const int drawn = g_record.calls;
    effect->LoadPoints(true);
    EXPECT_EQ(g_record.calls, drawn);

    struct Case { int point; int coordinate; float value; int index; };
    // Each case changes one point of preset 2. Point 1's y written as 0.02 + 0.04 still matches
    // preset 2, while 0.02 + 0.06 does not. Point 7's x set to 0.1 breaks the match as well.
    const Case cases[] = {{1, 1, 0.02f + 0.04f, 2}, {1, 1, 0.02f + 0.06f, 0}, {7, 0, 0.1f, 0}};
    for (const Case& c : cases) {
        // Another preset is shown first so a failed match is seen as the combo moving to 0, not as
        // a combo left unchanged.
        effect->effectCombo()->setCurrentIndex(5);   // some other preset shown before
        for (int k = 0; k < 128; ++k) effect->SetPosition(lights[2 * k], lights[2 * k + 1], k);
        float x = 0, y = 0;
        effect->GetPoint(&x, &y, c.point);
        effect->SetPosition(c.coordinate == 0 ? c.value : x, c.coordinate == 1 ? c.value : y, c.point);
        QSignalSpy quiet(effect.get(), &HDRPositionPicker::valueUpdated);
        float beforeSync[256], afterSync[256];
        effect->CopyCurrentTable(beforeSync);
        // SyncFromOperator only picks the combo entry: it emits nothing and leaves the table as it
        // was.
        effect->SyncFromOperator();
        effect->CopyCurrentTable(afterSync);
        EXPECT_EQ(effect->effectCombo()->currentIndex(), c.index) << c.point << " " << c.value;
        EXPECT_EQ(quiet.count(), 0);
        EXPECT_EQ(std::memcmp(beforeSync, afterSync, sizeof(afterSync)), 0);
    }
}

TEST_F(PickerTest, ClipboardAndCurveFiles)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // HOME and XDG_DATA_HOME point into the temporary directory so the user folder, and spline.ini
    // in it, are written there.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", QByteArray(home.path().toLocal8Bit()) + "/.local/share");
    QDir().mkpath(UserPaths::userFolder());
    FakePickerMainWindow window;

    auto first = LinearCurve();
    first->gradationCombo()->setCurrentIndex(2);
    // The clipboard button writes spline.ini into the user folder; the second picker's paste reads
    // it back.
    first->toClipboardButton()->click();
    EXPECT_TRUE(QFile::exists(UserPaths::userFolder() + QStringLiteral("spline.ini")));
    auto second = LinearCurve();
    second->gradationCombo()->setCurrentIndex(11);
    QSignalSpy spy(second.get(), &HDRPositionPicker::valueUpdated);
    second->fromClipboardButton()->click();
    // Pasting emits once and sets the combo to index 0 whatever preset was shown; the first 12
    // floats (six points) then equal the copied curve.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(second->gradationCombo()->currentIndex(), 0);
    float a[256], b[256];
    first->CopyCurrentTable(a);
    second->CopyCurrentTable(b);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(a[i], b[i]) << i;

    // Dialog answers: empty does nothing, a path writes or reads.
    const QString path = home.path() + "/kurve.ini";
    // The save answer is still empty, so nothing is written.
    first->saveButton()->click();
    EXPECT_FALSE(QFile::exists(path));
    window.saveAnswer = path;
    first->saveButton()->click();
    EXPECT_TRUE(QFile::exists(path));
    auto third = LinearCurve();
    QSignalSpy loads(third.get(), &HDRPositionPicker::valueUpdated);
    // An empty load answer reads nothing and emits nothing.
    third->loadButton()->click();
    EXPECT_EQ(loads.count(), 0);
    window.loadAnswer = path;
    third->loadButton()->click();
    EXPECT_EQ(loads.count(), 1);
    third->CopyCurrentTable(b);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(a[i], b[i]) << i;
    // A missing file moves nothing but still returns to custom and reports.
    window.loadAnswer = home.path() + "/fehlt.ini";
    third->gradationCombo()->setCurrentIndex(1);
    third->CopyCurrentTable(a);
    loads.clear();
    third->loadButton()->click();
    third->CopyCurrentTable(b);
    EXPECT_EQ(std::memcmp(a, b, sizeof(a)), 0);
    EXPECT_EQ(third->gradationCombo()->currentIndex(), 0);
    EXPECT_EQ(loads.count(), 1);
    // Restores the environment so later tests use the real user folder.
    qputenv("HOME", oldHome);
    qputenv("XDG_DATA_HOME", QByteArray(oldHome) + "/.local/share");
}

TEST_F(PickerTest, PickingWithClicksThroughTheWindow)
{
    // A person's click reaches the top-level window before the label under the mouse.
    FakePickerMainWindow main;
    QWidget top;
    top.resize(300, 200);
    // The 200 x 100 label shows a 400 x 200 pixmap, so one label pixel covers two pixmap pixels.
    auto* display = new QLabel(&top);
    display->setGeometry(50, 40, 200, 100);
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    picture.setPixelColor(100, 40, QColor(200, 100, 50));
    display->setPixmap(QPixmap::fromImage(picture));
    main.display = display;
    auto* other = new QPushButton(&top);
    other->setGeometry(0, 0, 40, 30);
    top.show();
    top.activateWindow();
    // Mouse events sent to the QWindow only reach the widgets once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    QWindow* window = top.windowHandle();
    ASSERT_NE(window, nullptr);

    struct Case {
        const char* what;
        int type;
        QPoint at;   // in the label
        std::function<QToolButton*(HDRPositionPicker&)> button;
        std::function<void(const HDRPositionPicker&)> check;
    };
    // Label point (50, 75) is (0.25, 0.75) of the 200 x 100 label; label point (50, 20) is pixmap
    // pixel (100, 40), the single pixel set to (200, 100, 50).
    const Case cases[] = {
        {"position", 0, QPoint(50, 75), [](HDRPositionPicker& p) { return p.positionButton(); },
         [](const HDRPositionPicker& p) {
             float x = 0, y = 0;
             p.GetPoint(&x, &y, 0);
             EXPECT_EQ(x, 0.25f);
             EXPECT_EQ(y, 0.75f);
         }},
        {"colour", 4, QPoint(50, 20), [](HDRPositionPicker& p) { return p.pipetteButton(); },
         [](const HDRPositionPicker& p) {
             EXPECT_EQ(p.spinBox(0)->value(), 200);   // pixmap pixel (100, 40)
             EXPECT_EQ(p.spinBox(1)->value(), 100);
             EXPECT_EQ(p.spinBox(2)->value(), 50);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto picker = Make(c.type);
        QToolButton* button = c.button(*picker);
        button->click();
        ASSERT_TRUE(button->isChecked());
        QSignalSpy picked(picker.get(), &HDRPositionPicker::valueUpdated);
        // QTest::mouseClick on a QWindow takes window coordinates, so the label point is mapped
        // into the top-level widget.
        QTest::mouseClick(window, Qt::LeftButton, {}, display->mapTo(&top, c.at));
        EXPECT_EQ(picked.count(), 1);
        c.check(*picker);
        EXPECT_TRUE(button->isChecked());   // picking goes on
        // While picking, the global mode holds the picker's type; -1 means no picking.
        EXPECT_EQ(g_PositionPickerMode, c.type);
        // A click elsewhere in the window ends picking and still reaches its widget.
        QSignalSpy otherClicks(other, &QPushButton::clicked);
        QTest::mouseClick(window, Qt::LeftButton, {}, other->geometry().center());
        EXPECT_EQ(otherClicks.count(), 1);
        EXPECT_FALSE(button->isChecked());
        EXPECT_EQ(g_PositionPickerMode, -1);
        // The click that ended picking did not pick.
        EXPECT_EQ(picked.count(), 1);
    }
}

TEST_F(PickerTest, PickingInTheCentralImage)
{
    FakePickerMainWindow window;
    QLabel display;
    display.resize(200, 100);
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    picture.setPixelColor(100, 40, QColor(200, 100, 50));
    display.setPixmap(QPixmap::fromImage(picture));
    window.display = &display;
    QWidget elsewhere;
    elsewhere.resize(10, 10);

    auto position = Make(0);
    position->positionButton()->click();
    EXPECT_EQ(g_PositionPickerMode, 0);
    // Checking the position button pushes an override cursor.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    // The program's own cross picture, its hot spot on the crossing.
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    EXPECT_EQ(QApplication::overrideCursor()->hotSpot(), QPoint(16, 15));
    QSignalSpy spy(position.get(), &HDRPositionPicker::valueUpdated);
    // The 200 x 100 label shows the 400 x 200 pixmap, so (50, 75) maps to (0.25, 0.75) and (150,
    // 10) maps to x 0.75.
    QTest::mouseClick(&display, Qt::LeftButton, {}, QPoint(50, 75));
    EXPECT_EQ(spy.count(), 1);
    float x = 0, y = 0;
    position->GetPoint(&x, &y, 0);
    EXPECT_EQ(x, 0.25f);
    EXPECT_EQ(y, 0.75f);
    QTest::mouseClick(&display, Qt::LeftButton, {}, QPoint(150, 10));   // picking goes on
    EXPECT_EQ(spy.count(), 2);
    position->GetPoint(&x, &y, 0);
    EXPECT_EQ(x, 0.75f);
    // A key ends picking.
    QTest::keyClick(&elsewhere, Qt::Key_Escape);
    EXPECT_FALSE(position->positionButton()->isChecked());
    EXPECT_EQ(g_PositionPickerMode, -1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // After picking ended, a click on the label emits nothing.
    QTest::mouseClick(&display, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(spy.count(), 2);

    auto colour = Make(4);
    colour->pipetteButton()->click();
    EXPECT_EQ(g_PositionPickerMode, 4);
    QSignalSpy colours(colour.get(), &HDRPositionPicker::valueUpdated);
    // Point (50, 20) picks the one pixel set to (200, 100, 50); the boxes take its channels
    // unscaled.
    QTest::mouseClick(&display, Qt::LeftButton, {}, QPoint(50, 20));   // pixmap pixel (100, 40)
    EXPECT_EQ(colours.count(), 1);
    EXPECT_EQ(colour->spinBox(0)->value(), 200);
    EXPECT_EQ(colour->spinBox(1)->value(), 100);
    EXPECT_EQ(colour->spinBox(2)->value(), 50);
    // A label of another aspect than its pixmap: the point below the pixmap picks nothing, picking goes on.
    display.resize(200, 150);
    QTest::mouseClick(&display, Qt::LeftButton, {}, QPoint(50, 120));
    EXPECT_EQ(colours.count(), 1);
    EXPECT_EQ(colour->spinBox(0)->value(), 200);
    EXPECT_TRUE(colour->pipetteButton()->isChecked());
    // A press elsewhere ends picking and still reaches its widget.
    QPushButton other;
    QSignalSpy otherClicks(&other, &QPushButton::clicked);
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(otherClicks.count(), 1);
    EXPECT_FALSE(colour->pipetteButton()->isChecked());
    EXPECT_EQ(g_PositionPickerMode, -1);

    // Clicking the checked pick button itself (the mouse over it) ends picking and leaves it unchecked.
    colour->pipetteButton()->click();
    ASSERT_TRUE(colour->pipetteButton()->isChecked());
    // The picker only treats the press as a click on its own button when the button is under the
    // mouse, so the attribute is set by hand and cleared afterwards.
    colour->pipetteButton()->setAttribute(Qt::WA_UnderMouse, true);
    QTest::mouseClick(colour->pipetteButton(), Qt::LeftButton);
    EXPECT_FALSE(colour->pipetteButton()->isChecked());
    EXPECT_EQ(g_PositionPickerMode, -1);
    colour->pipetteButton()->setAttribute(Qt::WA_UnderMouse, false);
    // A click on the label after picking ended leaves the colour as picked before.
    QTest::mouseClick(&display, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(colour->spinBox(0)->value(), 200);   // no longer picking
}

}  // namespace
