/*
 * Checks CGeometryLabel, which keeps 32 geometry slots over a captured image, together with its
 * CGeometry sets and their handles. FakeWindow supplies a uniform 400 x 300 display image through
 * MainWindowServices, and FakeOwner answers the display mode, overlay strength and pointer-inside
 * queries while counting update and selection callbacks. Pixel positions exist only once Render
 * has laid out the image rectangle, so most tests call UseSets or Render before reading them.
 * Mouse tests send synthetic events through Qt so the label's own handlers run, and the fixture
 * re-renders on each SigUpdate so handle positions follow a drag.
 */
#include "geometry_label.h"

#include "engine_test_support.h"
#include "main_window_services.h"
#include "mp_state.h"
#include "position_picker.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Display-image source for the label; an empty pixel vector means no image, which returns nullptr
// and leaves the size outputs untouched.
class FakeWindow : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(0, 0, 1920, 1080); }
    unsigned short* getDisplayImage(int* width, int* height) override
    {
        if (pixels.empty())
            return nullptr;
        *width = imageWidth;
        *height = imageHeight;
        return pixels.data();
    }
    void SetImage(int w, int h, unsigned short value)
    {
        imageWidth = w;
        imageHeight = h;
        // Three unsigned shorts per pixel, each channel set to value.
        pixels.assign(size_t(w) * size_t(h) * 3, value);
    }
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<unsigned short> pixels;
};

// mode and inside decide which sets the overlay covers (see OverlayRowFollowsTheDisplayMode); the
// counters record OnUpdateGeometry and OnSelectionChanged calls.
class FakeOwner : public IGeometryLabelOwner
{
public:
    int DisplayMode() const override { return mode; }
    float OverlayStrength() const override { return 0.5f; }
    bool IsMouseInside() const override { return inside; }
    void OnUpdateGeometry() override { ++updates; }
    void OnSelectionChanged() override { ++selections; }
    // Mode 2 with the pointer inside writes every used set into the overlay row.
    int mode = 2;
    bool inside = true;
    int updates = 0;
    int selections = 0;
};

class GeometryLabelTest : public testing::Test
{
public:
    void SetUp() override
    {
        EnsureEngineInitialised();
        window.SetImage(400, 300, 0x9090);
        // The image is registered before any render. TearDown clears the instance so no pointer to
        // the destroyed window remains.
        MainWindowServices::setInstance(&window);
        // With a 411 x 311 label and a 400 x 300 capture the tests expect an image rectangle from
        // (6, 6) to (404, 304) and a 399 x 299 pixmap.
        label.resize(411, 311);
        label.SetCapturedSize(400, 300);
        // As in the dialog: every mouse event over the label re-renders it, which places the handles anew.
        QObject::connect(&label, &CGeometryLabel::SigUpdate, &label, [this] { label.Render(); });
    }
    void TearDown() override { MainWindowServices::setInstance(nullptr); }

    // Sets the first n slots to default positive sets and renders so the geometry is known.
    void UseSets(int n)
    {
        for (int i = 0; i < n; ++i)
            label.Geometry(i)->SetDefaults(true);
        label.Render();
    }
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // Gives both the local point and its global mapping, so handlers see matching values
        // whichever they read.
        QMouseEvent event(type, QPointF(p), label.mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&label, &event);
    }
    void Move(QPoint p, Qt::MouseButtons buttons = Qt::NoButton) { Send(QEvent::MouseMove, p, Qt::NoButton, buttons); }
    void Press(QPoint p) { Send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void Release(QPoint p) { Send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }

    FakeWindow window;
    FakeOwner owner;
    // Declared after window and owner, so it is built after them and destroyed before them.
    CGeometryLabel label{&owner, nullptr};
};

TEST_F(GeometryLabelTest, RectanglesAndSetGeometryInLabelPixels)
{
    UseSets(1);
    ASSERT_TRUE(label.HasValidPixmap());
    EXPECT_EQ(label.pixmap().size(), QSize(399, 299));
    // The image rectangle is inset 6 pixels inside the label; its ends are 404 - 6 = 398 and 304 -
    // 6 = 298 apart, the denominators used below.
    EXPECT_EQ(label.ImageRect().ToRect(), QRect(QPoint(6, 6), QPoint(404, 304)));
    EXPECT_EQ(label.PixmapArea().ToRect(), QRect(QPoint(0, 0), QPoint(410, 310)));

    CGeometry* g = label.Geometry(0);
    // A default set has centre 0.5 and half sizes 0.25: 6 + 0.5 * 398 = 205, 0.25 * 398 = 99.5
    // rounds to 100, and 0.25 * 298 = 74.5 rounds to 75.
    EXPECT_EQ(g->GetCentre(), QPoint(205, 155));
    EXPECT_EQ(g->GetHalfSize(), QPoint(100, 75));
    EXPECT_EQ(g->GetRect(), QRect(QPoint(105, 80), QPoint(305, 230)));

    g->SetCentre(QPoint(305, 155));
    // Setting the centre maps back to (305 - 6) / 398.
    EXPECT_NEAR(g->data.Get(SGeometryData::CentreX), 299.0f / 398.0f, 1e-6);
    EXPECT_NEAR(g->data.Get(SGeometryData::CentreX), 0.75126f, 1e-5);
    g->SetHalfSize(11, 11);
    // Half sizes are stored as pixels over the same spans.
    EXPECT_FLOAT_EQ(g->data.Get(SGeometryData::HalfWidth), 11.0f / 398.0f);
    EXPECT_FLOAT_EQ(g->data.Get(SGeometryData::HalfHeight), 11.0f / 298.0f);

    // Points beyond the image clamp the centre to the rectangle's ends.
    g->SetCentre(QPoint(-50, 1000));
    EXPECT_EQ(g->GetCentre(), QPoint(6, 304));
}

TEST_F(GeometryLabelTest, GeometryDoesNothingWithoutAnImageRectangle)
{
    CGeometry* g = label.Geometry(0);   // never rendered: the image rectangle is empty
    g->SetDefaults(true);
    EXPECT_EQ(g->GetCentre(), QPoint());
    EXPECT_EQ(g->GetHalfSize(), QPoint());
    g->SetCentre(QPoint(300, 10));
    g->SetHalfSize(50, 50);
    // With no rectangle the setters leave the stored 0.5 and 0.25 as they were.
    EXPECT_FLOAT_EQ(g->data.Get(SGeometryData::CentreX), 0.5f);
    EXPECT_FLOAT_EQ(g->data.Get(SGeometryData::HalfWidth), 0.25f);
}

TEST_F(GeometryLabelTest, LoadFromRoundsTheTypeAndClampsValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float type;
        int expected;
    };
    // The type is rounded to the nearest whole number, 1.5 going up to 2; results outside 0..2 and
    // NaN become 0, the unused type.
    const Case types[] = {{0.6f, 1}, {1.5f, 2}, {2.4f, 2}, {3.0f, 0}, {-0.4f, 0}, {nan, 0}, {1.0f, 1}};
    HDRPositionPicker picker(HDRPositionPicker::GeometryStore, QStringLiteral("Geometrie"), nullptr, 0);
    for (const Case& c : types) {
        SCOPED_TRACE(c.type);
        // Values 1.7, -0.2, NaN, 0.3, infinity, 0.6, 0.7 for slot 5. The expected list shows
        // clamping to 0..1, with NaN and infinity both read as 0.
        picker.SetPoints(c.type, 1.7f, -0.2f, nan, 0.3f, std::numeric_limits<float>::infinity(), 0.6f, 0.7f, 5);
        CGeometry* g = label.Geometry(5);
        // Stale interaction state, which loading must reset to Idle with no drag offset and no
        // hover.
        g->state = CGeometry::Moving;
        g->dragOffset = QPoint(3, 4);
        g->Handle(0)->hovered = true;
        label.LoadFrom(&picker);
        EXPECT_EQ(g->data.type, c.expected);
        const float expected[7] = {1.0f, 0.0f, 0.0f, 0.3f, 0.0f, 0.6f, 0.7f};
        for (int k = 0; k < 7; ++k) {
            EXPECT_FLOAT_EQ(g->data.Get(k), expected[k]) << k;
            EXPECT_FALSE(std::isnan(g->data.Get(k)));
        }
        EXPECT_EQ(g->state, CGeometry::Idle);
        EXPECT_EQ(g->dragOffset, QPoint());
        EXPECT_FALSE(g->Handle(0)->hovered);
    }
}

TEST_F(GeometryLabelTest, WriteToHandsEverySetToThePicker)
{
    HDRPositionPicker picker(HDRPositionPicker::GeometryStore, QStringLiteral("Geometrie"), nullptr, 0);
    // A stale value in an unused slot must not survive: every set is written, unused ones as zeros.
    picker.SetPoints(1.0f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 9);
    label.Geometry(0)->SetDefaults(true);
    label.Geometry(1)->SetDefaults(false);
    label.Geometry(1)->data.Set(SGeometryData::Intensity, 0.25f);
    label.WriteTo(&picker);
    // Eight floats per slot, 256 in all, with the intensity at index 5, as the 0.25 in the second
    // set shows.
    const float* table = picker.currentTable();
    const float first[8] = {1.0f, 0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f};
    // SetDefaults(false) differs from the first set only in type 2.
    const float second[8] = {2.0f, 0.25f, 0.25f, 0.5f, 0.5f, 0.25f, 0.5f, 0.5f};
    for (int k = 0; k < 8; ++k) {
        EXPECT_FLOAT_EQ(table[k], first[k]) << k;
        EXPECT_FLOAT_EQ(table[8 + k], second[k]) << k;
    }
    for (int k = 16; k < 256; ++k)
        ASSERT_FLOAT_EQ(table[k], 0.0f) << k;

    // And back again.
    CGeometryLabel other(&owner, nullptr);
    other.LoadFrom(&picker);
    // Loading counts the two slots with a non-zero type as used.
    EXPECT_EQ(other.UsedCount(), 2);
    EXPECT_EQ(other.Geometry(1)->data.type, 2);
    EXPECT_FLOAT_EQ(other.Geometry(1)->data.Get(SGeometryData::Intensity), 0.25f);
    // Without a picker nothing happens.
    label.WriteTo(nullptr);
    label.LoadFrom(nullptr);
    EXPECT_EQ(label.UsedCount(), 2);
}

TEST_F(GeometryLabelTest, SetOperations)
{
    struct Case {
        const char* name;
        int used;       // default sets before
        int selected;   // -1 none
        void (*act)(CGeometryLabel&);
        int usedAfter;
        int selectedAfter;
        int selectionSignals;
    };
    // Adding or duplicating selects the new last set and signals once, and at 32 sets neither acts
    // nor signals. Deleting keeps the index, so the next set becomes selected, and deleting the
    // only set leaves none and sends no signal. SelectOther wraps both ways and, with nothing
    // selected, starts at the first or last set.
    const Case cases[] = {
        {"add to empty", 0, -1, [](CGeometryLabel& l) { l.AddGeometry(true); }, 1, 0, 1},
        {"add after three", 3, 1, [](CGeometryLabel& l) { l.AddGeometry(false); }, 4, 3, 1},
        {"33rd add", 32, 4, [](CGeometryLabel& l) { l.AddGeometry(true); }, 32, 4, 0},
        {"duplicate", 3, 1, [](CGeometryLabel& l) { l.DuplicateSelected(); }, 4, 3, 1},
        {"duplicate with 32 used", 32, 4, [](CGeometryLabel& l) { l.DuplicateSelected(); }, 32, 4, 0},
        {"duplicate without selection", 3, -1, [](CGeometryLabel& l) { l.DuplicateSelected(); }, 3, -1, 0},
        {"delete set 3 of 5", 5, 3, [](CGeometryLabel& l) { l.DeleteSelected(); }, 4, 3, 1},
        {"delete the only set", 1, 0, [](CGeometryLabel& l) { l.DeleteSelected(); }, 0, -1, 0},
        {"delete without selection", 5, -1, [](CGeometryLabel& l) { l.DeleteSelected(); }, 5, -1, 0},
        {"next from last wraps", 5, 4, [](CGeometryLabel& l) { l.SelectOther(true); }, 5, 0, 1},
        {"previous from 0 wraps", 5, 0, [](CGeometryLabel& l) { l.SelectOther(false); }, 5, 4, 1},
        {"next without selection", 5, -1, [](CGeometryLabel& l) { l.SelectOther(true); }, 5, 0, 1},
        {"previous without selection", 5, -1, [](CGeometryLabel& l) { l.SelectOther(false); }, 5, 4, 1},
        {"next in the middle", 5, 2, [](CGeometryLabel& l) { l.SelectOther(true); }, 5, 3, 1},
        {"select with no set", 0, -1, [](CGeometryLabel& l) { l.SelectOther(true); }, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeOwner localOwner;
        CGeometryLabel l(&localOwner, nullptr);
        for (int i = 0; i < c.used; ++i) {
            l.Geometry(i)->SetDefaults(true);
            // Different intensities tell the sets apart after they are shifted or copied.
            l.Geometry(i)->data.Set(SGeometryData::Intensity, 0.01f * float(i));   // marks the set
            l.Geometry(i)->data.Set(SGeometryData::CentreX, 0.2f);
        }
        // Selection is set through state directly, without a signal, so the counter sees only the
        // action's signals.
        if (c.selected >= 0)
            l.Geometry(c.selected)->state = CGeometry::Selected;
        c.act(l);
        EXPECT_EQ(l.UsedCount(), c.usedAfter);
        EXPECT_EQ(l.SelectedIndex(), c.selectedAfter);
        EXPECT_EQ(localOwner.selections, c.selectionSignals);
        int selectedCount = 0;
        for (int i = 0; i < 32; ++i)
            selectedCount += l.Geometry(i)->IsSelected() ? 1 : 0;
        EXPECT_LE(selectedCount, 1);
        // Used sets stay packed at the front.
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(l.Geometry(i)->IsUsed(), i < c.usedAfter) << i;
    }
}

TEST_F(GeometryLabelTest, DeleteMovesLaterSetsDownAndDuplicateCentres)
{
    for (int i = 0; i < 5; ++i) {
        // Types alternate 1, 2, 1, 2, 1.
        label.Geometry(i)->SetDefaults(i % 2 == 0);
        label.Geometry(i)->data.Set(SGeometryData::Intensity, 0.1f * float(i + 1));
        label.Geometry(i)->data.Set(SGeometryData::CentreX, 0.2f);
    }
    label.Geometry(3)->state = CGeometry::Selected;
    label.DeleteSelected();
    // Deleting slot 3 shifts slot 4 down and clears the last slot to type 0 and zero intensity.
    EXPECT_FLOAT_EQ(label.Geometry(3)->data.Get(SGeometryData::Intensity), 0.5f);   // the old set 4
    EXPECT_EQ(label.Geometry(3)->data.type, 1);
    EXPECT_EQ(label.Geometry(4)->data.type, 0);
    EXPECT_FLOAT_EQ(label.Geometry(4)->data.Get(SGeometryData::Intensity), 0.0f);
    EXPECT_FLOAT_EQ(label.Geometry(2)->data.Get(SGeometryData::Intensity), 0.3f);

    label.DuplicateSelected();   // copies the old set 4 into slot 4 with a centred position
    EXPECT_EQ(label.SelectedIndex(), 4);
    // The copy takes the selection away from its source.
    EXPECT_EQ(label.Geometry(3)->state, CGeometry::Idle);
    EXPECT_FLOAT_EQ(label.Geometry(4)->data.Get(SGeometryData::Intensity), 0.5f);
    // Only the copy's centre moves to 0.5.
    EXPECT_FLOAT_EQ(label.Geometry(4)->data.Get(SGeometryData::CentreX), 0.5f);
    EXPECT_FLOAT_EQ(label.Geometry(3)->data.Get(SGeometryData::CentreX), 0.2f);
}

TEST_F(GeometryLabelTest, InvertAndCandidateOfTypeZero)
{
    label.Geometry(0)->SetDefaults(true);
    label.Geometry(1)->SetDefaults(false);
    // Inverting swaps types 1 and 2.
    label.InvertGeometry(0);
    EXPECT_EQ(label.Geometry(0)->data.type, 2);
    label.InvertGeometry(5);   // unused: stays unused
    EXPECT_EQ(label.Geometry(5)->data.type, 0);
    // Each used set is inverted, so both sets, now type 2, become 1.
    label.InvertAll();
    EXPECT_EQ(label.Geometry(0)->data.type, 1);
    EXPECT_EQ(label.Geometry(1)->data.type, 1);

    // A gap (only reachable from outside) stops the selection walk at an unused candidate.
    label.Geometry(3)->SetDefaults(true);
    label.Geometry(1)->state = CGeometry::Selected;
    label.SelectOther(true);
    // Slot 2 is unused, so the walk from 1 stops there: the selection stays and no signal is sent.
    EXPECT_EQ(label.SelectedIndex(), 1);
    EXPECT_EQ(owner.selections, 0);
}

TEST_F(GeometryLabelTest, MoveSelectedOnlyInTheSelectedState)
{
    UseSets(1);
    CGeometry* g = label.Geometry(0);
    // MoveSelected shifts the centre in label pixels only in the Selected state; Idle and Moving
    // ignore it.
    label.MoveSelected(10, 0);
    EXPECT_EQ(g->GetCentre(), QPoint(205, 155));   // not selected
    g->state = CGeometry::Moving;
    label.MoveSelected(10, 0);
    EXPECT_EQ(g->GetCentre(), QPoint(205, 155));
    g->state = CGeometry::Selected;
    label.MoveSelected(10, -5);
    EXPECT_EQ(g->GetCentre(), QPoint(215, 150));
}

TEST_F(GeometryLabelTest, HandlePositionsVisibilityAndHitRadius)
{
    UseSets(1);
    CGeometry* g = label.Geometry(0);
    // Masks combine the edge bits 1 left, 2 top, 4 right and 8 bottom, so 12 is the bottom-right
    // corner at (305, 230).
    CGeometryHandle* left = g->HandleWithMask(1);
    EXPECT_EQ(left->position, QPoint(105, 155));
    EXPECT_TRUE(left->visible);
    // Spacing is the smaller of the half width (distance to the centre) and the half height
    // (distance to the corners above and below), here min(100, 75) = 75. The expected radii fit
    // min(30, spacing / 2 - 1): 75 is capped at 30, 50 gives 24 and 30 gives 14.
    EXPECT_EQ(left->Spacing(1), 75);
    EXPECT_EQ(left->HitRadius(), 30);
    EXPECT_EQ(g->HandleWithMask(12)->position, QPoint(305, 230));
    EXPECT_EQ(g->HandleWithMask(2)->position, QPoint(205, 80));

    struct Case {
        const char* name;
        float centreX, halfWidth, halfHeight;
        bool leftVisible;
    };
    // Centre x 0.05 puts the centre at 6 + 20 = 26 (20 pixels from the left border), 0.06 at 30 (24).
    const Case cases[] = {
        {"touching the border, 20 pixels", 0.05f, 0.3f, 0.25f, false},
        {"touching the border, 24 pixels", 0.06f, 0.3f, 0.25f, true},
        {"inside, 10 pixels", 0.5f, 10.0f / 398.0f, 0.25f, true},
        {"inside, 9 pixels", 0.5f, 9.0f / 398.0f, 0.25f, false},
        {"43 pixels above and below", 0.5f, 0.25f, 43.0f / 298.0f, true},
        {"42 pixels above and below", 0.5f, 0.25f, 42.0f / 298.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->data.Set(SGeometryData::CentreX, c.centreX);
        g->data.Set(SGeometryData::HalfWidth, c.halfWidth);
        g->data.Set(SGeometryData::HalfHeight, c.halfHeight);
        // Render places the handles again and works out their visibility.
        label.Render();
        EXPECT_EQ(left->visible, c.leftVisible);
    }
}

TEST_F(GeometryLabelTest, SmallSetsHaveASmallerButBoundedHitRadius)
{
    UseSets(1);
    CGeometry* g = label.Geometry(0);
    // Half size 50 x 50: the left handle is 50 from the centre and 50 from the corners above and below.
    g->SetHalfSize(50, 50);
    label.Render();
    EXPECT_EQ(g->HandleWithMask(1)->Spacing(1), 50);
    EXPECT_EQ(g->HandleWithMask(1)->HitRadius(), 24);
    // Half size 30 x 45: the left handle stays (45 ≥ 43), the corners 45 away, its own distance 30.
    g->SetHalfSize(30, 45);
    label.Render();
    EXPECT_EQ(g->HandleWithMask(1)->Spacing(1), 30);
    EXPECT_EQ(g->HandleWithMask(1)->HitRadius(), 14);
    // The radius counts inclusively: 205 - 30 - 14 = 161 hits and 160 misses.
    EXPECT_TRUE(g->HandleWithMask(1)->HitTest(QPoint(205 - 30 - 14, 155)));
    EXPECT_FALSE(g->HandleWithMask(1)->HitTest(QPoint(205 - 30 - 15, 155)));
    // Corners take no distance to the centre, only to their row and column neighbours: the top-left
    // corner is 45 above the left handle and 60 left of the top-right corner (the top handle is hidden).
    EXPECT_FALSE(g->HandleWithMask(2)->visible);
    EXPECT_EQ(g->HandleWithMask(3)->Spacing(3), 45);
}

TEST_F(GeometryLabelTest, HandleShapes)
{
    UseSets(1);
    CGeometry* g = label.Geometry(0);
    // Corner handles are 11-point polygons and edge handles 8-point bars, both placed around the
    // handle's position. The probed vertices show the corners mirrored in x and y.
    const QPolygon topLeft = g->HandleWithMask(3)->Shape();
    ASSERT_EQ(topLeft.size(), 11);
    EXPECT_EQ(topLeft[0], QPoint(105 - 1, 80 - 3));
    EXPECT_EQ(topLeft[6], QPoint(105 + 3, 80 + 7));
    const QPolygon bottomRight = g->HandleWithMask(12)->Shape();
    ASSERT_EQ(bottomRight.size(), 11);
    EXPECT_EQ(bottomRight[1], QPoint(305 - 7, 230 + 3));
    const QPolygon topRight = g->HandleWithMask(6)->Shape();
    EXPECT_EQ(topRight[1], QPoint(305 - 7, 80 - 3));
    const QPolygon bottomLeft = g->HandleWithMask(9)->Shape();
    EXPECT_EQ(bottomLeft[1], QPoint(105 + 7, 230 + 3));
    const QPolygon leftBar = g->HandleWithMask(1)->Shape();
    ASSERT_EQ(leftBar.size(), 8);
    EXPECT_EQ(leftBar[1], QPoint(105 - 1, 155 - 9));
    const QPolygon topBar = g->HandleWithMask(2)->Shape();
    ASSERT_EQ(topBar.size(), 8);
    EXPECT_EQ(topBar[0], QPoint(205 - 9, 80 - 1));
}

TEST_F(GeometryLabelTest, HoverSelectMoveRelease)
{
    UseSets(1);
    CGeometry* g = label.Geometry(0);
    QSignalSpy updates(&label, &CGeometryLabel::SigUpdate);

    // The centre hit radius is 30, so 31 pixels away stays Idle and 30 hovers.
    Move(QPoint(205 + 31, 155));
    EXPECT_EQ(g->state, CGeometry::Idle);
    Move(QPoint(205 + 30, 155));
    EXPECT_EQ(g->state, CGeometry::Hovered);
    Move(QPoint(205 + 21, 155 + 21));   // truncated distance 29.7 → 29
    EXPECT_EQ(g->state, CGeometry::Hovered);

    // Pressing a hovered set starts Moving, keeps the pointer minus the centre as dragOffset (5,
    // 5) and reports the selection once.
    Press(QPoint(210, 160));
    EXPECT_EQ(g->state, CGeometry::Moving);
    EXPECT_EQ(g->dragOffset, QPoint(5, 5));
    EXPECT_EQ(owner.selections, 1);
    // The centre follows the pointer minus the offset: (260, 170) - (5, 5) = (255, 165).
    Move(QPoint(260, 170), Qt::LeftButton);
    EXPECT_EQ(g->GetCentre(), QPoint(255, 165));
    EXPECT_EQ(owner.updates, 0);   // moving only changes the label's copy
    // Release ends in Selected, clears the offset and calls OnUpdateGeometry once.
    Release(QPoint(260, 170));
    EXPECT_EQ(g->state, CGeometry::Selected);
    EXPECT_EQ(g->dragOffset, QPoint());
    EXPECT_EQ(owner.updates, 1);
    // One SigUpdate for each of the six mouse events so far.
    EXPECT_EQ(updates.count(), 6);

    // A selected set stays selected while the pointer moves away.
    Move(QPoint(20, 20));
    EXPECT_EQ(g->state, CGeometry::Selected);
    // A press inside its rectangle moves it again, a press elsewhere deselects without a signal.
    Press(QPoint(300, 200));
    EXPECT_EQ(g->state, CGeometry::Moving);
    Release(QPoint(300, 200));
    EXPECT_EQ(owner.updates, 2);
    // A press away from the selected set deselects it and changes neither counter.
    Press(QPoint(20, 20));
    EXPECT_EQ(g->state, CGeometry::Idle);
    Release(QPoint(20, 20));
    EXPECT_EQ(owner.updates, 2);
    EXPECT_EQ(owner.selections, 1);
}

TEST_F(GeometryLabelTest, PressOnOverlappingCentresSelectsTheLowerIndex)
{
    UseSets(2);
    // 6 + 0.52 * 398 is about 213, 8 pixels right of the first centre.
    label.Geometry(1)->data.Set(SGeometryData::CentreX, 0.52f);   // 8 pixels to the right
    label.Geometry(1)->state = CGeometry::Selected;
    label.Render();
    label.Geometry(1)->state = CGeometry::Idle;
    // (209, 155) is 4 pixels from both centres, within both hit radii.
    Move(QPoint(209, 155));
    ASSERT_EQ(label.Geometry(0)->state, CGeometry::Hovered);
    ASSERT_EQ(label.Geometry(1)->state, CGeometry::Hovered);
    // Of the two hovered sets the press takes index 0 and leaves set 1 Idle.
    Press(QPoint(209, 155));
    EXPECT_EQ(label.Geometry(0)->state, CGeometry::Moving);
    EXPECT_EQ(label.Geometry(1)->state, CGeometry::Idle);
    EXPECT_EQ(label.SelectedIndex(), 0);
}

TEST_F(GeometryLabelTest, ResizingByHandlesStopsAtElevenPixels)
{
    UseSets(1);
    CGeometry* g = label.Geometry(0);
    g->state = CGeometry::Selected;
    label.Render();
    // Hover the right edge handle at (305, 155), press, drag 20 pixels further right.
    Move(QPoint(306, 156));
    ASSERT_TRUE(g->HandleWithMask(4)->hovered);
    Press(QPoint(306, 156));
    EXPECT_EQ(g->state, CGeometry::Resizing);
    // The handle's drag offset is the pointer minus the handle position.
    EXPECT_EQ(g->HandleWithMask(4)->dragOffset, QPoint(1, 1));
    Move(QPoint(326, 156), Qt::LeftButton);
    // The half width grows by the 20 pixels dragged, from 100 to 120, while the half height stays
    // 75.
    EXPECT_EQ(g->GetHalfSize(), QPoint(120, 75));
    Release(QPoint(326, 156));
    EXPECT_EQ(g->state, CGeometry::Selected);
    EXPECT_EQ(owner.updates, 1);
    EXPECT_FALSE(g->HandleWithMask(4)->dragging);

    // Drag the bottom-right corner far past the centre: both half sizes stay at 11.
    label.Render();
    const QPoint corner = g->HandleWithMask(12)->position;
    Move(corner);
    ASSERT_TRUE(g->HandleWithMask(12)->hovered);
    Press(corner);
    ASSERT_EQ(g->state, CGeometry::Resizing);
    // Dragged past the centre, both half sizes stop at the 11-pixel minimum.
    Move(QPoint(40, 40), Qt::LeftButton);
    EXPECT_EQ(g->GetHalfSize(), QPoint(11, 11));
    Release(QPoint(40, 40));
    // Each finished resize calls OnUpdateGeometry once.
    EXPECT_EQ(owner.updates, 2);
}

TEST_F(GeometryLabelTest, LeavingClearsHoverFlags)
{
    UseSets(1);
    CGeometry* g = label.Geometry(0);
    g->state = CGeometry::Selected;
    label.Render();
    Move(QPoint(105, 155));
    ASSERT_TRUE(g->HandleWithMask(1)->hovered);
    QSignalSpy updates(&label, &CGeometryLabel::SigUpdate);
    // A Leave event clears every handle's hover flag and emits a single SigUpdate.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    for (int k = 0; k < CGeometry::kHandleCount; ++k)
        EXPECT_FALSE(g->Handle(k)->hovered);
    EXPECT_EQ(updates.count(), 1);
}

TEST_F(GeometryLabelTest, AdvancePhaseWrapsAndNeedsAPicture)
{
    // With no rendered picture the phase does not advance.
    label.AdvancePhase(500.0f);
    EXPECT_EQ(label.Phase(), 0.0f);   // no picture yet
    UseSets(1);
    // Each row is start, step and result, and the phase wraps modulo 2000: 1500 + 700 gives 200,
    // and 1999 + 4002 = 6001 gives 1.
    const float cases[][3] = {{1500, 700, 200}, {1500, 500, 0}, {0, 2000, 0}, {100, 250, 350}, {1999, 4002, 1}};
    for (const auto& c : cases) {
        label.SetPhase(c[0]);
        label.AdvancePhase(c[1]);
        EXPECT_FLOAT_EQ(label.Phase(), c[2]) << c[0] << " + " << c[1];
    }
}

TEST_F(GeometryLabelTest, OverlayRowFollowsTheDisplayMode)
{
    UseSets(3);
    label.Geometry(1)->state = CGeometry::Selected;
    label.Geometry(2)->state = CGeometry::Hovered;
    struct Case {
        int mode;
        bool inside;
        int length;
        bool written[3];
    };
    // Mode 2 writes all three sets and mode 1 only the selected and hovered ones; mode 0, or the
    // pointer outside, writes no row and shows the plain image.
    const Case cases[] = {
        {2, true, 256, {true, true, true}},
        {1, true, 256, {false, true, true}},
        {0, true, 0, {false, false, false}},
        {2, false, 0, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        owner.mode = c.mode;
        owner.inside = c.inside;
        label.Render();
        EXPECT_EQ(label.OverlayRowLength(), c.length);
        if (c.length == 0) {
            // The plain image at full brightness: 0x9090 >> 8.
            EXPECT_EQ(label.pixmap().toImage().pixel(10, 10), 0xFF909090u);
            continue;
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(label.OverlayRow()[8 * i] == 1.0f, c.written[i]) << i;
        // Outside every set the veil darkens the picture to (128 * 0x9090) >> 17 = 36 = 0x24.
        EXPECT_EQ(label.pixmap().toImage().pixel(2, 2), 0xFF242424u);   // outside every set
    }
}

TEST_F(GeometryLabelTest, RenderKeepsTheLastPicture)
{
    UseSets(1);
    ASSERT_TRUE(label.HasValidPixmap());
    // The cache key identifies the pixmap, so an unchanged key means Render left the last picture
    // in place.
    const qint64 key = label.pixmap().cacheKey();
    struct Case {
        const char* name;
        void (*arrange)(GeometryLabelTest&);
    };
    const Case cases[] = {
        {"missing image", [](GeometryLabelTest& t) { t.window.pixels.clear(); }},
        {"other size", [](GeometryLabelTest& t) { t.window.SetImage(401, 300, 0x9090); }},
        {"nothing captured", [](GeometryLabelTest& t) { t.label.SetCapturedSize(0, 0); }},
        {"label too small", [](GeometryLabelTest& t) { t.label.resize(12, 300); }},
        {"calculation running", [](GeometryLabelTest&) { MP_UI_SetCalculationRunning(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Valid inputs are restored before each case, so only the arranged condition stops the
        // render.
        window.SetImage(400, 300, 0x9090);
        label.resize(411, 311);
        label.SetCapturedSize(400, 300);
        c.arrange(*this);
        label.Render();
        // Cleared right after rendering so the flag does not leak into later cases or tests.
        MP_UI_SetCalculationRunning(0);
        EXPECT_EQ(label.pixmap().cacheKey(), key);
    }
}

}  // namespace
