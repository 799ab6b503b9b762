// The white-balance picker of the RAW loading options window: its light-source rows, the kelvin spin box
// and the colour bar, each ending in the one chosen temperature that the loaders take.
#include "raw_development_test_support.h"
#include "white_balance_widgets.h"

#include "common/main_window_services.h"
#include "engine/core/view_pictures.h"
#include "engine/core/white_balance.h"

#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Resolves the three markers the picker uses to fixed colours, so resolved style texts can be compared.
class FixedStyle : public MainWindowServices
{
public:
    // Registers this object as the services instance for as long as it lives, so the window
    // resolves its style markers through getStyleSheet below; the destructor clears the
    // registration.
    FixedStyle() { setInstance(this); }
    ~FixedStyle() override { setInstance(nullptr); }
    // Replaces each marker with a fixed colour and keeps all other text, so the picker's sheets
    // turn into the literal texts of the constants below.
    QString getStyleSheet(const QString& sheet) override
    {
        QString s = sheet;
        s.replace(QStringLiteral("#STYLE_TEXTCOLOR"), QStringLiteral("#123456"));
        s.replace(QStringLiteral("#STYLE_BACKGROUND+3"), QStringLiteral("#333333"));
        s.replace(QStringLiteral("#STYLE_BACKGROUND+2"), QStringLiteral("#222222"));
        return s;
    }
    QRect geometry() const override { return QRect(); }
};

// The resolved sheet of the automatic state: the number is drawn transparent, the step buttons
// take no space and the tooltip gets the gradient of the two background markers.
const QString kHiddenNumber = QStringLiteral(
    "QSpinBox { color: transparent; } QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { "
    "width: 0px; height: 0px; } QToolTip { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #333333, "
    "stop: 1 #222222); }");
// The same sheet once a light source is chosen: the number takes the resolved text colour.
const QString kTextColour = QStringLiteral(
    "QSpinBox { color: #123456; } QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { "
    "width: 0px; height: 0px; } QToolTip { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #333333, "
    "stop: 1 #222222); }");
// The sheet after a typed value or focus on the box: a black number and no tooltip part.
const QString kBlack = QStringLiteral(
    "QSpinBox { color: black; } QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; "
    "height: 0px; }");

// The bar as the engine draws it, 100 x 30, with the marker at position (negative: none).
QImage PlainBar(float position)
{
    // Same size as the picture the label holds; the label stretches it to its 260 pixels.
    QImage bar(100, 30, QImage::Format_ARGB32);
    // bytesPerLine() / 4 is the row stride in 32-bit pixels, since ARGB32 uses four bytes per
    // pixel; 1000 and 16500 are the kelvin ends that KelvinAt maps onto.
    MP_UI_DrawWhiteBalanceBar(reinterpret_cast<unsigned int*>(bar.bits()), 100, 30, bar.bytesPerLine() / 4, 1000.0f,
                              16500.0f, position);
    return bar;
}

// The column of the bar picture drawn inverted against the plain bar: the marker; -1 without one.
int MarkerColumn(const QImage& picture)
{
    // The reference is the bar without a marker, and only the middle row, y = 15, is compared.
    const QImage plain = PlainBar(-1.0f);
    int found = -1;
    for (int x = 0; x < plain.width(); ++x) {
        const QRgb p = picture.pixel(x, 15), q = plain.pixel(x, 15);
        // A column counts as marker when each channel of the picture is 255 minus the plain bar's,
        // within 1 for rounding.
        const bool inverted = std::abs(qRed(p) + qRed(q) - 255) <= 1 && std::abs(qGreen(p) + qGreen(q) - 255) <= 1 &&
                              std::abs(qBlue(p) + qBlue(q) - 255) <= 1;
        // A mid-grey pixel is its own inverse within that tolerance, so columns that did not
        // change at all are left out.
        if (inverted && (p & 0xFFFFFF) != (q & 0xFFFFFF)) {
            if (found >= 0) return -2;   // two marker columns: a broken picture
            found = x;
        }
    }
    return found;
}

// Fixture holding one shown options window and the list, spin box and bar looked up by object
// name; each case starts from Reset.
class HDRWhiteBalanceTest : public RawDevelopmentTest
{
public:   // the case tables' actions reach the window through the fixture
    HDRWhiteBalanceTest()
        : list(Find<QListWidget>(window, "m_pWhiteBalanceListWidget")),
          spin(Find<HDRWhiteBalanceSpinBox>(window, "m_pWhiteBalanceSpinBox")),
          bar(Find<HDRWhiteBalanceLabel>(window, "m_pWhiteBalanceLabel"))
    {
        // Hidden widgets take no key or mouse input.
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        Reset();
    }

    // The defaults, with the group switched on: while it is off its controls take no input.
    void Reset()
    {
        // Brings back row 0, the automatic temperature -1 and the hidden number.
        window.defaultClicked();
        Find<QGroupBox>(window, "m_pWhiteBalanceGroupBox")->setChecked(true);
    }

    // Converted so its pixels compare with PlainBar's ARGB32 image.
    QImage BarPicture() const { return bar->pixmap().toImage().convertToFormat(QImage::Format_ARGB32); }
    // Presses at pixel x of the label's middle row; the label's own columns run from 0 to 259.
    void Press(int x) { QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(x, 15)); }
    void DragTo(int x)
    {
        // A move with the left button held, as during a drag, sent straight to the label so no
        // real pointer is needed.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 15), bar->mapToGlobal(QPointF(x, 15)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
    }
    void FocusIn()
    {
        // Sent straight to the box, so its focus handlers run without moving the real focus.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(spin, &in);
    }
    void FocusOut()
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(spin, &out);
    }
    void Type(const char* digits)
    {
        // Selects the old text so the digits replace it; Return then commits the value.
        spin->selectAll();
        QTest::keyClicks(spin, QString::fromLatin1(digits));
        QTest::keyClick(spin, Qt::Key_Return);
    }

    // Declared before the window, so it is built first and destroyed last, and every style lookup
    // the window makes goes through it.
    FixedStyle style;
    HDRRAWDevelopmentWindow window;
    QListWidget* list;
    HDRWhiteBalanceSpinBox* spin;
    HDRWhiteBalanceLabel* bar;
};

}  // namespace

TEST_F(HDRWhiteBalanceTest, TheLightSourcesCarryTheirKelvinAndTheirTint)
{
    // One expected light-source row: the shown text and the kelvin stored under Qt::UserRole.
    struct Row
    {
        const char* text;
        int kelvin;
    };
    // -1 on the automatic row means no fixed temperature; the last row, 0 K, is the hidden row
    // that a typed or picked value selects.
    const Row rows[] = {{"automatisch", -1},
                        {"Kerzenschein", 1500},
                        {"Glühbirne 60 Watt", 2680},
                        {"Glühbirne 100 Watt", 2800},
                        {"Glühbirne 200 Watt", 3000},
                        {"Halogenlampe", 3200},
                        {"Leuchtstofflampe", 4000},
                        {"Morgen-/Abendsonne", 5000},
                        {"Vor-/Nachmittagssonne", 5500},
                        {"Mittagssonne", 5700},
                        {"bedeckter Himmel", 7000},
                        {"Nebel", 8000},
                        {"Blauer Himmel (Schatten)", 9000},
                        {"nördliches Himmelslicht", 15000},
                        {"###invisible###", 0}};
    ASSERT_EQ(list->count(), 15);
    for (int row = 0; row < 15; ++row) {
        SCOPED_TRACE(row);
        const QListWidgetItem* item = list->item(row);
        EXPECT_EQ(item->text(), QString::fromUtf8(rows[row].text));
        EXPECT_EQ(item->data(Qt::UserRole).userType(), QMetaType::Int);
        EXPECT_EQ(item->data(Qt::UserRole).toInt(), rows[row].kelvin);
        EXPECT_EQ(item->isHidden(), row == 14);
        // The automatic row has no tint.
        if (row == 0) {
            EXPECT_EQ(item->background().style(), Qt::NoBrush);
            continue;
        }
        float r = 0, g = 0, b = 0;
        // The tint is the engine's colour for that temperature, at alpha 64.
        MP_KelvinToRGB(float(rows[row].kelvin), &r, &g, &b);
        // Truncated, not rounded; the hidden row's 0 K is black.
        const QColor expected(int(r * 255.0f), int(g * 255.0f), int(b * 255.0f), 64);
        EXPECT_EQ(item->background().color(), expected);
    }
    EXPECT_EQ(list->item(14)->background().color(), QColor(0, 0, 0, 64));
    EXPECT_EQ(list->height(), 250);
    EXPECT_EQ(list->toolTip(), QStringLiteral("<H4><p>RAW WhiteBalance Listbox</p></H4><p></p>"));

    EXPECT_EQ(Find<QLabel>(window, "m_pWhiteBalanceMinLabel")->text(), QStringLiteral("1000K"));
    EXPECT_EQ(Find<QLabel>(window, "m_pWhiteBalanceMaxLabel")->text(), QStringLiteral("16500K"));
    EXPECT_EQ(Find<QLabel>(window, "m_pWhiteBalanceTextLabel")->text(), QStringLiteral("Farbtemperatur"));
    EXPECT_EQ(spin->minimum(), 1000);
    EXPECT_EQ(spin->maximum(), 16500);
    EXPECT_EQ(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_EQ(spin->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(spin->width(), 40);
    // The label is wider than its 100-pixel picture, which scaled contents stretch to fill it.
    EXPECT_EQ(bar->size(), QSize(260, 30));
    EXPECT_TRUE(bar->hasScaledContents());

    // The factory makes a row outside any list.
    std::unique_ptr<QListWidgetItem> item(HDRRAWDevelopmentWindow::CreateWhiteBalanceItem(QStringLiteral("x"), 4321));
    EXPECT_EQ(item->listWidget(), nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("x"));
    EXPECT_EQ(item->data(Qt::UserRole), QVariant(4321));
}

TEST_F(HDRWhiteBalanceTest, ANewWindowIsAutomaticWithAHiddenNumberAndNoMarker)
{
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(window.WhiteBalanceTemperature(), -1.0f);
    // While the temperature is -1 the box keeps its minimum, hidden by the transparent style.
    EXPECT_EQ(spin->value(), 1000);
    EXPECT_EQ(spin->styleSheet(), kHiddenNumber);
    const QImage picture = BarPicture();
    ASSERT_EQ(picture.size(), QSize(100, 30));
    EXPECT_EQ(picture, PlainBar(-1.0f));
    EXPECT_EQ(RawLoadOptions::current().whiteBalanceTemperature, -1.0f);
}

TEST_F(HDRWhiteBalanceTest, LightSourcesAndTypedValuesSetTheTemperatureNumberAndMarker)
{
    struct Case
    {
        const char* what;
        std::function<void(HDRWhiteBalanceTest&)> act;
        float kelvin;
        int shown;
        QString style;
        int row;
        int marker;   // -1: none
    };
    // Marker columns follow (kelvin - 1000) / 15500 * 100, truncated: 2680 K gives 10.8, so 10;
    // 15000 K gives 90.3, so 90; 4321 K gives 21.4, so 21, with the hidden row 14 current.
    const Case cases[] = {
        {"row 2", [](HDRWhiteBalanceTest& t) { t.list->setCurrentRow(2); }, 2680.0f, 2680, kTextColour, 2, 10},
        {"row 13", [](HDRWhiteBalanceTest& t) { t.list->setCurrentRow(13); }, 15000.0f, 15000, kTextColour, 13, 90},
        {"row 0 after row 2",
         [](HDRWhiteBalanceTest& t) {
             // Row 2 first, because row 0 is already current after Reset and setting the current
             // row again changes nothing.
             t.list->setCurrentRow(2);
             t.list->setCurrentRow(0);
         },
         -1.0f, 1000, kHiddenNumber, 0, -1},
        {"4321 typed", [](HDRWhiteBalanceTest& t) { t.Type("4321"); }, 4321.0f, 4321, kBlack, 14, 21},
        {"the box focused after row 0",
         [](HDRWhiteBalanceTest& t) {
             t.list->setCurrentRow(2);
             t.list->setCurrentRow(0);
             // Focus alone turns the number black without choosing a value.
             t.FocusIn();
         },
         -1.0f, 1000, kBlack, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        c.act(*this);
        EXPECT_EQ(window.WhiteBalanceTemperature(), c.kelvin);
        EXPECT_EQ(spin->value(), c.shown);
        EXPECT_EQ(spin->styleSheet(), c.style);
        EXPECT_EQ(list->currentRow(), c.row);
        EXPECT_EQ(MarkerColumn(BarPicture()), c.marker);
    }

    // The loaders take the chosen light source while the group is on.
    Reset();
    list->setCurrentRow(2);
    EXPECT_TRUE(RawLoadOptions::current().whiteBalanceGroup);
    EXPECT_EQ(RawLoadOptions::current().whiteBalanceTemperature, 2680.0f);
}

TEST_F(HDRWhiteBalanceTest, TheHiddenRowAndRowsOutsideTheListChooseNothing)
{
    // Row 2 gives a known state to compare against after each rejected row.
    list->setCurrentRow(2);
    const QImage picture = BarPicture();
    // 14 is the hidden row, while -1 and 15 lie outside the 15 rows; none may change the
    // temperature, box, row or picture.
    for (int row : {14, -1, 15}) {
        SCOPED_TRACE(row);
        window.whiteBalanceSelected(row);
        EXPECT_EQ(window.WhiteBalanceTemperature(), 2680.0f);
        EXPECT_EQ(spin->value(), 2680);
        EXPECT_EQ(spin->styleSheet(), kTextColour);
        EXPECT_EQ(list->currentRow(), 2);
        EXPECT_EQ(BarPicture(), picture);
    }
}

TEST_F(HDRWhiteBalanceTest, TheBarPicksOnPressAndDragAndTheWindowClampsToTheRange)
{
    struct Case
    {
        // emitted is the label's unclamped value; stored is what the window keeps after clamping
        // to 1000..16500.
        const char* what;
        bool drag;
        int x;
        float emitted;
        float stored;
        int marker;
    };
    // The last pixel, 259 of 260: 1000 + 15440.38 = 16440.38 K, just below the top end.
    const float end = 1000.0f + 259.0f / 260.0f * 15500.0f;
    // Middle: 130 / 260 * 15500 + 1000 = 8750 K, marker column 50; a drag to -20 emits about -192
    // K, stored as 1000, and a drag to 300 emits about 18885 K, stored as 16500.
    const Case cases[] = {
        {"press at the left end", false, 0, 1000.0f, 1000.0f, 0},
        {"press in the middle", false, 130, 8750.0f, 8750.0f, 50},
        {"press at the last pixel", false, 259, end, end, 99},
        {"drag past the left end", true, -20, 1000.0f - 20.0f / 260.0f * 15500.0f, 1000.0f, 0},
        {"drag past the right end", true, 300, 1000.0f + 300.0f / 260.0f * 15500.0f, 16500.0f, 99},
    };
    QSignalSpy picked(bar, &HDRWhiteBalanceLabel::valueSelected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        picked.clear();
        if (c.drag) {
            // A drag starts with a press inside the bar; the press's own signal is cleared so only
            // the move's value is checked.
            Press(100);
            picked.clear();
            DragTo(c.x);
        } else {
            Press(c.x);
        }
        ASSERT_EQ(picked.size(), 1);
        EXPECT_FLOAT_EQ(picked[0][0].toFloat(), c.emitted);
        EXPECT_FLOAT_EQ(window.WhiteBalanceTemperature(), c.stored);
        // The box shows the stored temperature truncated to an int.
        EXPECT_EQ(spin->value(), int(c.stored));
        // A bar value selects the hidden row.
        EXPECT_EQ(list->currentRow(), 14);
        EXPECT_EQ(MarkerColumn(BarPicture()), c.marker);
    }
    // The fraction of the last pixel is kept, not the whole number the box shows.
    Press(259);
    // 16440.38 is not a whole number.
    EXPECT_NE(window.WhiteBalanceTemperature(), std::trunc(window.WhiteBalanceTemperature()));

    // The defaults bring "automatisch" back.
    window.defaultClicked();
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(window.WhiteBalanceTemperature(), -1.0f);
    EXPECT_EQ(spin->value(), 1000);
    EXPECT_EQ(spin->styleSheet(), kHiddenNumber);
}

TEST_F(HDRWhiteBalanceTest, LeavingTheBoxTakesOnlyAValueTheUserChanged)
{
    struct Case
    {
        const char* what;
        std::function<void(HDRWhiteBalanceTest&)> act;
        float kelvin;
        int row;
    };
    const float end = 1000.0f + 259.0f / 260.0f * 15500.0f;
    const Case cases[] = {
        {"tabbing through after automatisch",
         [](HDRWhiteBalanceTest& t) {
             // Focus in and out with no edit must leave the automatic -1 rather than take the
             // box's 1000.
             t.FocusIn();
             t.FocusOut();
         },
         -1.0f, 0},
        {"tabbing through after a bar click keeps its fraction",
         [](HDRWhiteBalanceTest& t) {
             t.Press(259);
             // With no edit, leaving must not replace 16440.38 with the box's 16440.
             t.FocusIn();
             t.FocusOut();
         },
         end, 14},
        {"typed and Enter", [](HDRWhiteBalanceTest& t) { t.Type("5000"); }, 5000.0f, 14},
        {"typed, Enter, then left: taken once",
         [](HDRWhiteBalanceTest& t) {
             // Enter takes 5000 and clears the edit mark, so the later focus-out does not bring
             // 5000 back over row 2.
             t.Type("5000");
             t.list->setCurrentRow(2);
             t.FocusOut();
         },
         2680.0f, 2},
        {"stepped up with the key, then left",
         [](HDRWhiteBalanceTest& t) {
             t.Press(130);
             t.FocusIn();
             // The step marks an edit: 8750 becomes 8751, and leaving takes it.
             QTest::keyClick(t.spin, Qt::Key_Up);
             t.FocusOut();
         },
         8751.0f, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        c.act(*this);
        EXPECT_EQ(window.WhiteBalanceTemperature(), c.kelvin);
        EXPECT_EQ(list->currentRow(), c.row);
    }
}

TEST_F(HDRWhiteBalanceTest, ABarWithoutWidthAndANonNumberChangeNothing)
{
    // A label of zero width, outside the window.
    HDRWhiteBalanceLabel collapsed;
    collapsed.setFixedSize(0, 30);
    QSignalSpy picked(&collapsed, &HDRWhiteBalanceLabel::valueSelected);
    // KelvinAt would divide by zero, so no signal is sent.
    QTest::mousePress(&collapsed, Qt::LeftButton, Qt::NoModifier, QPoint(0, 15));
    EXPECT_EQ(picked.size(), 0);

    // Row 5 is 3200 K.
    list->setCurrentRow(5);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // NaN and infinity go through the float overload and are ignored.
        window.whiteBalanceSelected(bad);
        EXPECT_EQ(window.WhiteBalanceTemperature(), 3200.0f);
        EXPECT_EQ(list->currentRow(), 5);
    }
}
