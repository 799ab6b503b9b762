// The RAW loading options window: construction, the defaults, the button groups' slots, showing and closing,
// the getters and the value snapshot the loaders take.

#include "raw_development_window.h"

#include "hdr_operator_dock.h"

#include "common/main_window_services.h"
#include "engine/core/mp_state.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>

namespace {

// Holds the most recently constructed window and is read by Instance(). It is atomic, and the
// destructor clears it only while it still points at the dying window, so a newer window's
// registration outlives an older window's destruction.
std::atomic<HDRRAWDevelopmentWindow*> g_pInstance{nullptr};

// Fixed width of every group box, so both columns line up. The white-balance bar is derived from
// it: 300 - 40 gives a 260 px wide label.
constexpr int kGroupWidth = 300;

// The colour spaces of the conversion after the RAW development, in the order the image model indexes them.
const char* const kColorSpaces[] = {
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace sRGB"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace Adobe RGB"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace ProPhoto RGB"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace Apple RGB"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace Best RGB"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace Wide Gamut RGB"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace Colormatch RGB"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace NTSC RGB"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace PAL/SECAM RGB"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace Beta RGB"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace Bruce RGB"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace CIE RGB"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace Don RGB 4"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace ECI RGB"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace Ekta Space PS5"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace SMPTE-C RGB"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace sRGB-D65"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace Adobe RGB-D65"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace Apple RGB-D65"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace Bruce RGB-D65"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace PAL/SECAM RGB-D65"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace SMPTE-C RGB-D65"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace NTSC RGB-C"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Colorspace CIE RGB-E"),
};

// The image types: icon and tooltip key of buttons 1 to 9.
struct SImageType
{
    // Theme icon name handed to QIcon::fromTheme for the button at the same index.
    const char* icon;
    // Translation key marked with QT_TRANSLATE_NOOP under the window's context, so the tr() call
    // in CreateImageTypeGroup finds its translation at run time.
    const char* toolTip;
};
// Indexed with the same i as m_pImageTypeButtons. CreateImageTypeGroup loops up to
// m_pImageTypeButtons.size(), so this table must hold at least that many entries. GetImageType
// reports i + 1, so the order here fixes the type numbers the loaders get.
const SImageType kImageTypes[] = {
    {"ImageType_01_Landschaft", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Landschaft")},
    {"ImageType_02_Architektur", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Architektur")},
    {"ImageType_03_Nachtaufnahme", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Nachtaufnahme")},
    {"ImageType_04_Portrait", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Portrait")},
    {"ImageType_05_Gewoelbe", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType alteGewölbe")},
    {"ImageType_06_Innenraum", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Innenaufnahmen")},
    {"ImageType_07_Botanik", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Botanik")},
    {"ImageType_08_Gewaesser", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Gewaesser")},
    {"ImageType_09_Makroaufnahme", QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Makroaufnahme")},
};

// Builds a check box with caption, tooltip and object name already set. The name is taken as a
// Latin-1 literal, so callers pass plain ASCII member names.
QCheckBox* CheckBox(const QString& text, const QString& toolTip, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setToolTip(toolTip);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The buttons are checkable but share no QButtonGroup. Their exclusivity comes only from
// denoiseQualityClicked and alignQualityClicked, which uncheck every button of the set and then
// re-check the clicked one.
QPushButton* QualityButton(const QString& text, const QString& toolTip, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setToolTip(toolTip);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setFixedHeight(22);
    return button;
}

// With checkable true, Qt disables all children of the group while its title box is unchecked. The
// group's checked state is therefore both an on/off switch for the loaders and the thing that
// greys out its controls.
QGroupBox* Group(const QString& title, const QString& toolTip, const char* name, bool checkable, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    group->setToolTip(toolTip);
    group->setCheckable(checkable);
    group->setFixedWidth(kGroupWidth);
    return group;
}

// A 5 x 5 gap between the rows of the alignment group.
QWidget* Spacer(QWidget* parent)
{
    // The ".QWidget" class selector matches only plain QWidget objects, not subclasses. The
    // transparent background thus stays on the spacer and does not leak into other widgets.
    auto* spacer = new QWidget(parent);
    spacer->setFixedSize(5, 5);
    spacer->setStyleSheet(QStringLiteral(".QWidget { background-color: transparent; }"));
    return spacer;
}

// Every slider of the window: step argument 5, granularity 1, not reporting while dragged.
HDRSlider* Slider(QWidget* parent, const QString& caption, const QString& low, const QString& high,
                  const QString& unit, int minimum, int maximum, const QString& gradient, const char* name)
{
    // Callers supply the value range and captions. The object name is set after construction
    // because the HDRSlider constructor takes none.
    auto* slider = new HDRSlider(parent, caption, low, high, unit, minimum, maximum, 5, 1, false, gradient, false);
    slider->setObjectName(QLatin1String(name));
    return slider;
}

}  // namespace

// Returns null before any window has been built and after the registered one has been destroyed,
// so callers must check the result.
HDRRAWDevelopmentWindow* HDRRAWDevelopmentWindow::Instance() { return g_pInstance.load(); }

// Wraps the text in an H4 paragraph followed by an empty paragraph, so Qt renders the tooltip as
// rich text. For example, "X" becomes "<H4><p>X</p></H4><p></p>".
QString HDRRAWDevelopmentWindow::ToolTip(const QString& text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

HDRRAWDevelopmentWindow::HDRRAWDevelopmentWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    // Starts at -1, meaning automatic, before any widget exists. defaultClicked later sets the
    // same value again through whiteBalanceSelected(0).
    m_fWhiteBalanceTemperature = -1.0f;
    setWindowIcon(QIcon::fromTheme(QStringLiteral("rawdevelopment")));
    setWindowTitle(tr("RAW-Entwicklung zalmo"));
    // SetFixedSize makes the window take its layout's size hint and blocks resizing. Hidden groups
    // take no room, so the window shrinks to the visible ones.
    mainLayout()->setSizeConstraint(QLayout::SetFixedSize);

    auto* content = new QVBoxLayout();
    mainLayout()->addLayout(content);
    auto* topRow = new QHBoxLayout();
    content->addLayout(topRow);
    content->setAlignment(topRow, Qt::AlignLeft);
    auto* columns = new QHBoxLayout();
    content->addLayout(columns);
    content->setAlignment(columns, Qt::AlignBottom | Qt::AlignHCenter);

    // The build order matters. The group pointers must exist before ConnectWhiteBalanceControls
    // connects to the picker, and CreateBottomRow must run before defaultClicked, which sets
    // m_pShowAgainCheckBox.
    CreateImageTypeGroup(topRow);
    QLayout* left = CreateLeftColumn();
    columns->addLayout(left);
    columns->setAlignment(left, Qt::AlignTop);
    QLayout* right = CreateRightColumn();
    columns->addLayout(right);
    columns->setAlignment(right, Qt::AlignTop);
    content->addLayout(CreateBottomRow());
    // Connected before defaultClicked, so the defaults pass through the white-balance slots just
    // as a user's choice would.
    ConnectWhiteBalanceControls();

    // Runs only after every group, the bottom row and all connections exist, because it
    // dereferences a widget of each one.
    defaultClicked();

    adjustSize();
    // Registers the window in two places: in the static pointer read by Instance(), and as the
    // provider whose snapshot() is handed out through RawLoadOptionsProvider.
    g_pInstance.store(this);
    RawLoadOptionsProvider::setInstance(this);
    // Gives the continue button the initial keyboard focus instead of the first input of the first
    // group.
    m_pContinueButton->setFocus(Qt::OtherFocusReason);
    createInfoArea();

    // The stored settings are read last, after the defaults have been applied.
    ReadSettings(QStringLiteral("rawdev"));
}

HDRRAWDevelopmentWindow::~HDRRAWDevelopmentWindow()
{
    // compare_exchange_strong needs an lvalue for the expected value. On failure it overwrites
    // self with the current pointer, which is not used afterwards.
    HDRRAWDevelopmentWindow* self = this;
    // Clears the pointer only if it is still this window, leaving a later window's registration
    // untouched.
    g_pInstance.compare_exchange_strong(self, nullptr);
    // The same rule applies to the provider registration: only the window's own registration is
    // removed.
    if (RawLoadOptionsProvider::instance() == this)
        RawLoadOptionsProvider::setInstance(nullptr);
}

// Builds checkable icon buttons that imageTypeClicked turns into a group of which at most one is
// checked. The whole group ends up hidden, but GetImageType and defaultClicked still read and
// reset its buttons.
void HDRRAWDevelopmentWindow::CreateImageTypeGroup(QLayout* row)
{
    m_pImageTypeGroupBox = new QGroupBox(tr("ImageType"), this);
    m_pImageTypeGroupBox->setObjectName(QStringLiteral("m_pImageTypeGroupBox"));
    m_pImageTypeGroupBox->setToolTip(ToolTip(tr("Tooltip Groupbox ImageType")));
    auto* buttons = new QHBoxLayout(m_pImageTypeGroupBox);
    buttons->setSpacing(3);
    buttons->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    for (size_t i = 0; i < m_pImageTypeButtons.size(); ++i) {
        auto* button = new QPushButton(m_pImageTypeGroupBox);
        // Object names run Typ1Button, Typ2Button and so on, counting from one like GetImageType.
        button->setObjectName(QStringLiteral("Typ%1Button").arg(i + 1));
        button->setIcon(QIcon::fromTheme(QLatin1String(kImageTypes[i].icon)));
        button->setToolTip(ToolTip(tr(kImageTypes[i].toolTip)));
        button->setCheckable(true);
        button->setFixedSize(44, 34);
        connect(button, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::imageTypeClicked);
        buttons->addWidget(button);
        m_pImageTypeButtons[i] = button;
    }
    // The indices are 0-based, so the third, seventh and eighth buttons are hidden, which are
    // image types 3, 7 and 8 as GetImageType numbers them. The buttons stay in
    // m_pImageTypeButtons, so the loops over the array still reach them.
    for (size_t hidden : {2u, 6u, 7u})
        m_pImageTypeButtons[hidden]->setVisible(false);
    row->addWidget(m_pImageTypeGroupBox);
    row->setAlignment(m_pImageTypeGroupBox, Qt::AlignLeft);
    // A hidden widget takes no space in the row, so the top row collapses while the buttons keep
    // their state.
    m_pImageTypeGroupBox->setVisible(false);
}

QLayout* HDRRAWDevelopmentWindow::CreateLeftColumn()
{
    auto* column = new QVBoxLayout();
    CreateScaleGroup();
    CreateColorspaceGroup();
    CreateWhiteBalanceGroup();
    CreateRAWOptionsGroup();
    // The order of this list is the top-to-bottom order of the left column. The groups are built
    // first because the list dereferences their pointers.
    for (QGroupBox* group : {m_pScaleGroupBox, m_pColorspaceGroupBox, m_pWhiteBalanceGroupBox, m_pRAWOptionsGroupBox})
        column->addWidget(group);
    return column;
}

QLayout* HDRRAWDevelopmentWindow::CreateRightColumn()
{
    auto* column = new QVBoxLayout();
    CreateDenoiseGroup();
    CreateOptimizeGroup();
    CreateAlignmentGroup();
    CreateDeGhostGroup();
    // Same pattern for the right column. All four groups here are later hidden, so this column
    // shows nothing while their states still count.
    for (QGroupBox* group : {m_pDenoiseGroupBox, m_pOptimizeGroupBox, m_pAlignmentGroupBox, m_pDeGhostGroupBox})
        column->addWidget(group);
    return column;
}

void HDRRAWDevelopmentWindow::CreateScaleGroup()
{
    // Not checkable, so scaling can't be switched off. snapshot reads its spin box and combo box
    // unconditionally.
    m_pScaleGroupBox = Group(tr("Skalierung"), ToolTip(tr("RAW Skalierung Groupbox")), "m_pScaleGroupBox", false, this);
    auto* row = new QHBoxLayout(m_pScaleGroupBox);

    m_pScaleSpinBox = new QDoubleSpinBox(m_pScaleGroupBox);
    m_pScaleSpinBox->setObjectName(QStringLiteral("m_pScaleSpinBox"));
    m_pScaleSpinBox->setFixedSize(80, 24);
    // Whole percent values from 10 to 900 in steps of 10. Acceleration makes a held arrow key step
    // faster.
    m_pScaleSpinBox->setDecimals(0);
    m_pScaleSpinBox->setRange(10.0, 900.0);
    m_pScaleSpinBox->setSingleStep(10.0);
    m_pScaleSpinBox->setAccelerated(true);
    m_pScaleSpinBox->setSuffix(QStringLiteral(" %"));
    m_pScaleSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScaleSpinBox->setToolTip(ToolTip(tr("RAW Skalierung Spinbox")));
    row->addWidget(m_pScaleSpinBox, 0, Qt::AlignLeft);

    m_pScaleComboBox = new GUI::CComboBox(m_pScaleGroupBox, false);
    m_pScaleComboBox->setObjectName(QStringLiteral("m_pScaleComboBox"));
    m_pScaleComboBox->setFixedSize(175, 24);
    m_pScaleComboBox->setMaxVisibleItems(6);
    // snapshot passes the current index as scaleFilterIndex, so this order is the index order.
    // defaultClicked chooses 4, which is O-Spline.
    m_pScaleComboBox->addItems({tr("1st order BSpline"), tr("bilinear"), tr("cubic bspline"), tr("cubic"),
                                tr("O-Spline"), tr("sinc filter")});
    m_pScaleComboBox->setToolTip(ToolTip(tr("RAW Skalierung Methode")));
    row->addWidget(m_pScaleComboBox, 0, Qt::AlignRight);
}

void HDRRAWDevelopmentWindow::CreateColorspaceGroup()
{
    // Checkable, so unchecking it disables the combo box. snapshot still reports the index next to
    // the group flag.
    m_pColorspaceGroupBox =
        Group(tr("Farbraum"), ToolTip(tr("RAW Farbraum Groupbox")), "m_pColorspaceGroupBox", true, this);
    auto* column = new QVBoxLayout(m_pColorspaceGroupBox);
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pColorspaceComboBox = new GUI::CComboBox(m_pColorspaceGroupBox, false);
    m_pColorspaceComboBox->setObjectName(QStringLiteral("m_pColorspaceComboBox"));
    m_pColorspaceComboBox->setFixedWidth(280);
    // 24 matches the number of entries in kColorSpaces, so the popup shows the whole list without
    // scrolling. The default index 1 is Adobe RGB.
    m_pColorspaceComboBox->setMaxVisibleItems(24);
    for (const char* space : kColorSpaces)
        m_pColorspaceComboBox->addItem(tr(space));
    m_pColorspaceComboBox->setToolTip(ToolTip(tr("RAW Farbraum")));
    column->addWidget(m_pColorspaceComboBox);
}

void HDRRAWDevelopmentWindow::CreateWhiteBalanceGroup()
{
    m_pWhiteBalanceGroupBox =
        Group(tr("Weißabgleich"), ToolTip(tr("RAW WhiteBalance Groupbox")), "m_pWhiteBalanceGroupBox", true, this);
    auto* column = new QVBoxLayout(m_pWhiteBalanceGroupBox);
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // Hands the picker a bar width 40 px narrower than the group, which leaves room for the
    // group's margins.
    CreateWhiteBalancePicker(column, kGroupWidth - 40);
}

void HDRRAWDevelopmentWindow::CreateRAWOptionsGroup()
{
    // Not checkable, so these four RAW options always reach snapshot.
    m_pRAWOptionsGroupBox =
        Group(tr("RAW-Optionen"), ToolTip(tr("RAW Optionen Groupbox")), "m_pRAWOptionsGroupBox", false, this);
    auto* column = new QVBoxLayout(m_pRAWOptionsGroupBox);
    column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The translation keys, trailing spaces included, must match the translation files exactly as
    // written.
    m_pRAWNormalizeCheckBox = CheckBox(tr("automatische Farb-Normalisierung"), ToolTip(tr("tooltip RAW auto-Normalize ")),
                                       "m_pRAWNormalizeCheckBox", m_pRAWOptionsGroupBox);
    m_pRAWjpgprvlumCheckBox = CheckBox(tr("Kameradislay Anpassung"), ToolTip(tr("tooltip RAW ajpgprvlum")),
                                       "m_pRAWjpgprvlumCheckBox", m_pRAWOptionsGroupBox);
    m_pRAWOptimizeCheckBox = CheckBox(tr("automatische Optimieren"), ToolTip(tr("tooltip RAW auto-Optimize ")),
                                      "m_pRAWOptimizeCheckBox", m_pRAWOptionsGroupBox);
    m_pOrientationCheckBox = CheckBox(tr("automatische Drehung"), ToolTip(tr("RAW Exif Orientation Automatic Rotate")),
                                      "m_pOrientationCheckBox", m_pRAWOptionsGroupBox);
    column->addWidget(m_pRAWNormalizeCheckBox);
    column->addSpacing(4);
    column->addWidget(m_pRAWjpgprvlumCheckBox);
    column->addSpacing(4);
    column->addWidget(m_pRAWOptimizeCheckBox);
    column->addSpacing(4);
    column->addWidget(m_pOrientationCheckBox);
}

void HDRRAWDevelopmentWindow::CreateDenoiseGroup()
{
    // The whole group is hidden at the end, yet snapshot reads its flag, quality, slider and
    // boxes.
    m_pDenoiseGroupBox = Group(tr("Entrauschen"), ToolTip(tr("RAW DeNoise Groupbox")), "m_pDenoiseGroupBox", true, this);
    auto* column = new QVBoxLayout(m_pDenoiseGroupBox);
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // The quality buttons take no place in the layout: the group is never shown, only its state counts.
    m_pDenoiseQualityButton1 = QualityButton(tr("Qualität normal"), ToolTip(tr("Tooltip DeNoise Quality normal")),
                                             "m_pDenoiseQualityButton1", m_pDenoiseGroupBox);
    m_pDenoiseQualityButton2 = QualityButton(tr("Qualität hoch"), ToolTip(tr("Tooltip DeNoise Quality hoch")),
                                             "m_pDenoiseQualityButton2", m_pDenoiseGroupBox);
    m_pDenoiseQualityButton3 = QualityButton(tr("Qualität ultra"), ToolTip(tr("Tooltip DeNoise Quality ultra")),
                                             "m_pDenoiseQualityButton3", m_pDenoiseGroupBox);
    // "normal" is the default, which GetDenoiseQuality reports as 0.
    m_pDenoiseQualityButton1->setChecked(true);
    for (QPushButton* button : {m_pDenoiseQualityButton1, m_pDenoiseQualityButton2, m_pDenoiseQualityButton3})
        connect(button, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::denoiseQualityClicked);

    // The slider runs from 1 to 100 % with the sharp end first. snapshot takes its relative value
    // through GetValueRel.
    m_pDenoiseSlider = Slider(m_pDenoiseGroupBox, tr("Schärfe"), tr("scharf"), tr("weich"), QStringLiteral("%"), 1, 100,
                              QStringLiteral(" "), "m_pDenoiseSlider");
    // Gives ResetToDefault, called from defaultClicked, the value 25 to return to.
    m_pDenoiseSlider->SetDefaultValue(25);
    m_pDenoiseSlider->setToolTip(ToolTip(tr("RAW DeNoise Slider Schärfe")));
    column->addWidget(m_pDenoiseSlider);
    m_pDenoiseDarkCheckBox = CheckBox(tr("dunkle Bilder stärker entrauschen"), ToolTip(tr("RAW DeNoise dunklere Bilder")),
                                      "m_pDenoiseDarkCheckBox", m_pDenoiseGroupBox);
    column->addWidget(m_pDenoiseDarkCheckBox);
    m_pDenoiseHotPixelCheckBox = CheckBox(tr("Hotpixel korrigieren"), ToolTip(tr("RAW DeNoise HotPixel")),
                                          "m_pDenoiseHotPixelCheckBox", m_pDenoiseGroupBox);
    column->addWidget(m_pDenoiseHotPixelCheckBox);
    m_pDenoiseGroupBox->setVisible(false);
}

void HDRRAWDevelopmentWindow::CreateOptimizeGroup()
{
    m_pOptimizeGroupBox = Group(tr("Optimierung der Belichtung"), ToolTip(tr("RAW Optimize Groupbox")),
                                "m_pOptimizeGroupBox", true, this);
    auto* column = new QVBoxLayout(m_pOptimizeGroupBox);
    column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_pOptimizeExposureCheckBox = CheckBox(tr("Belichtung optimieren"), ToolTip(tr("RAW Optimize Belichtung optimieren")),
                                           "m_pOptimizeExposureCheckBox", m_pOptimizeGroupBox);
    m_pOptimizeDarkGreyCheckBox = CheckBox(tr("dunkle Bereiche farblich optimieren"), ToolTip(tr("RAW Optimize Darkgrey")),
                                           "m_pOptimizeDarkGreyCheckBox", m_pOptimizeGroupBox);
    m_pOptimizeLightsCheckBox = CheckBox(tr("Details in Lichtern extrahieren"), ToolTip(tr("RAW Optimize Lights")),
                                         "m_pOptimizeLightsCheckBox", m_pOptimizeGroupBox);
    m_pOptimizeUseSensorDataCheckBox =
        CheckBox(tr("original Sensordaten verwenden (RAW)"), ToolTip(tr("RAW Optimize SensorData")),
                 "m_pOptimizeUseSensorDataCheckBox", m_pOptimizeGroupBox);
    for (QCheckBox* box : {m_pOptimizeExposureCheckBox, m_pOptimizeDarkGreyCheckBox, m_pOptimizeLightsCheckBox,
                           m_pOptimizeUseSensorDataCheckBox})
        column->addWidget(box);
    m_pOptimizeGroupBox->setVisible(false);
}

void HDRRAWDevelopmentWindow::CreateAlignmentGroup()
{
    m_pAlignmentGroupBox =
        Group(tr("Ausrichtung"), ToolTip(tr("RAW Alignment Groupbox")), "m_pAlignmentGroupBox", true, this);
    auto* column = new QVBoxLayout(m_pAlignmentGroupBox);
    column->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    // As with denoise, the quality buttons and the two combo boxes hold state without a place in the layout.
    m_pAlignmentQualityButton1 = QualityButton(tr("Qualität schnell"), ToolTip(tr("Tooltip Align Quality low")),
                                               "m_pAlignmentQualityButton1", m_pAlignmentGroupBox);
    m_pAlignmentQualityButton2 = QualityButton(tr("Qualität normal"), ToolTip(tr("Tooltip Align Quality normal")),
                                               "m_pAlignmentQualityButton2", m_pAlignmentGroupBox);
    m_pAlignmentQualityButton3 = QualityButton(tr("Qualität hoch"), ToolTip(tr("Tooltip Align Quality high")),
                                               "m_pAlignmentQualityButton3", m_pAlignmentGroupBox);
    m_pAlignmentQualityButton4 = QualityButton(tr("Qualität ultra"), ToolTip(tr("Tooltip Align Quality Ultra")),
                                               "m_pAlignmentQualityButton4", m_pAlignmentGroupBox);
    m_pAlignmentQualityButton5 = QualityButton(tr("Qualität ultra PLUS"), ToolTip(tr("Tooltip Align Quality Ultra plus")),
                                               "m_pAlignmentQualityButton5", m_pAlignmentGroupBox);
    // Button 2 is the default, which GetAlignQuality reports as 1.
    m_pAlignmentQualityButton2->setChecked(true);
    for (QPushButton* button : {m_pAlignmentQualityButton1, m_pAlignmentQualityButton2, m_pAlignmentQualityButton3,
                                m_pAlignmentQualityButton4, m_pAlignmentQualityButton5})
        connect(button, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::alignQualityClicked);

    // The MTB size combo box is never added to the column. defaultClicked sets index 1, which is
    // "MTB Size 4".
    m_pAlignmentMTBsizeComboBox = new GUI::CComboBox(m_pAlignmentGroupBox, false);
    m_pAlignmentMTBsizeComboBox->setObjectName(QStringLiteral("m_pAlignmentMTBsizeComboBox"));
    m_pAlignmentMTBsizeComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_pAlignmentMTBsizeComboBox->addItems({tr("MTB Size 2"), tr("MTB Size 4"), tr("MTB Size 6")});
    m_pAlignmentMTBsizeComboBox->setToolTip(ToolTip(tr("RAW tooltip Ausrichtung MTBsize")));

    m_pAlignmentAutoCropCheckBox =
        CheckBox(tr("automatischer Beschnitt ausgerichteter Bilder"), ToolTip(tr("RAW automatischer Beschnitt")),
                 "m_pAlignmentAutoCropCheckBox", m_pAlignmentGroupBox);
    column->addWidget(m_pAlignmentAutoCropCheckBox);

    m_pAlignmentReduceArtifactsComboBox = new GUI::CComboBox(m_pAlignmentGroupBox, false);
    m_pAlignmentReduceArtifactsComboBox->setObjectName(QStringLiteral("m_pAlignmentReduceArtifactsComboBox"));
    m_pAlignmentReduceArtifactsComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // The current index goes to snapshot as interpolationIndex, from 0 for none to 6 for the cubic
    // S-curve.
    m_pAlignmentReduceArtifactsComboBox->addItems(
        {tr("Interpolation keine"), tr("Interpolation linear"), tr("Interpolation quadratisch"),
         tr("Interpolation kubisch"), tr("Interpolation S-Kurve"), tr("Interpolation S-Kurve quadratisch"),
         tr("Interpolation S-Kurve kubisch")});
    m_pAlignmentReduceArtifactsComboBox->setToolTip(ToolTip(tr("RAW tooltip Ausrichtungsartefakte reduzieren")));

    column->addWidget(Spacer(m_pAlignmentGroupBox));
    m_pAlignmentDisplacementCheckBox = CheckBox(tr("Verschiebung korrigieren"), ToolTip(tr("RAW Align Verschiebung")),
                                                "m_pAlignmentDisplacementCheckBox", m_pAlignmentGroupBox);
    m_pAlignmentRotateCheckBox = CheckBox(tr("Kamerarotation korrigieren"), ToolTip(tr("RAW Align Rotate")),
                                          "m_pAlignmentRotateCheckBox", m_pAlignmentGroupBox);
    m_pAlignmentZoomCheckBox = CheckBox(tr("Kamerazoom korrigieren"), ToolTip(tr("RAW Align Zoom")),
                                        "m_pAlignmentZoomCheckBox", m_pAlignmentGroupBox);
    m_pAlignmentDetailCheckBox = CheckBox(tr("Bewegung/ Scherung/ Drehung korrigieren"),
                                          ToolTip(tr("RAW Align Ghosting/Details")), "m_pAlignmentDetailCheckBox",
                                          m_pAlignmentGroupBox);
    m_pAlignmentMicroDetailsCheckBox = CheckBox(tr("Mikrodetails korrigieren"), ToolTip(tr("RAW Align Mikrodetails")),
                                                "m_pAlignmentMicroDetailsCheckBox", m_pAlignmentGroupBox);
    // toggled fires only on a real change of state. Each change reruns alignmentAlgorithmSelected,
    // which keeps the genetic box enabled only while at least one correction box is checked.
    for (QCheckBox* box : {m_pAlignmentDisplacementCheckBox, m_pAlignmentRotateCheckBox, m_pAlignmentZoomCheckBox,
                           m_pAlignmentDetailCheckBox, m_pAlignmentMicroDetailsCheckBox}) {
        connect(box, &QCheckBox::toggled, this, &HDRRAWDevelopmentWindow::alignmentAlgorithmSelected);
        column->addWidget(box);
    }

    m_pAlignmentAccuracySlider = Slider(m_pAlignmentGroupBox, tr("Genauigkeit"), tr("gering"), tr("hoch"),
                                        QStringLiteral("%"), 1, 100, QStringLiteral(" "), "m_pAlignmentAccuracySlider");
    // The default is given relative to the range, so it lands halfway whatever the slider's
    // minimum and maximum are.
    m_pAlignmentAccuracySlider->SetDefaultValueRel(0.5f);
    m_pAlignmentAccuracySlider->setToolTip(ToolTip(tr("RAW Align Genauigkeit Slider")));
    column->addWidget(m_pAlignmentAccuracySlider);
    // The search radius starts at 0 px where the other sliders start at 1, so its midpoint default
    // is 50 px.
    m_pAlignmentSearchRadiusSlider = Slider(m_pAlignmentGroupBox, tr("Suchradius"), tr("gering"), tr("hoch"),
                                            QStringLiteral("px"), 0, 100, QStringLiteral(" "),
                                            "m_pAlignmentSearchRadiusSlider");
    m_pAlignmentSearchRadiusSlider->SetDefaultValueRel(0.5f);
    m_pAlignmentSearchRadiusSlider->setToolTip(ToolTip(tr("RAW Align Suchradius Slider")));
    column->addWidget(m_pAlignmentSearchRadiusSlider);

    column->addWidget(Spacer(m_pAlignmentGroupBox));
    m_pAlignmentAlignGeneticCheckBox =
        CheckBox(tr("genetischen Algorithmus verwenden"), ToolTip(tr("RAW genetischer Algorithmus")),
                 "m_pAlignmentAlignGeneticCheckBox", m_pAlignmentGroupBox);
    column->addWidget(m_pAlignmentAlignGeneticCheckBox);
    m_pAlignmentGroupBox->setVisible(false);
}

void HDRRAWDevelopmentWindow::CreateDeGhostGroup()
{
    m_pDeGhostGroupBox =
        Group(tr("Geisterbildkorrektur"), ToolTip(tr("RAW DeGhost Groupbox")), "m_pDeGhostGroupBox", true, this);
    // QGroupBox::clicked comes only from the user's mouse or keyboard, not from setChecked. That
    // is why defaultClicked calls UpdateDeGhostLocalState itself.
    connect(m_pDeGhostGroupBox, &QGroupBox::clicked, this, &HDRRAWDevelopmentWindow::deGhostLocalClicked);
    auto* column = new QVBoxLayout(m_pDeGhostGroupBox);
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* local = new QHBoxLayout();
    m_pDeGhostLocalCheckBox = CheckBox(tr("use local MTB"), ToolTip(tr("tooltip use local MTB")),
                                       "m_pDeGhostLocalCheckBox", m_pDeGhostGroupBox);
    // The same holds for the check box: a programmatic setChecked does not reach
    // deGhostLocalClicked.
    connect(m_pDeGhostLocalCheckBox, &QCheckBox::clicked, this, &HDRRAWDevelopmentWindow::deGhostLocalClicked);
    local->addWidget(m_pDeGhostLocalCheckBox);
    m_pDeGhostLocalComboBox = new GUI::CComboBox(m_pDeGhostGroupBox, false);
    m_pDeGhostLocalComboBox->setObjectName(QStringLiteral("m_pDeGhostLocalComboBox"));
    m_pDeGhostLocalComboBox->setFixedSize(130, 24);
    m_pDeGhostLocalComboBox->setMaxVisibleItems(4);
    m_pDeGhostLocalComboBox->addItems(
        {tr("Landschaft/Himmel"), tr("Straßen/Gebäude"), tr("Menschen/Tiere"), tr("Sportwagen/Feuer")});
    // Index 2 is "Menschen/Tiere", the same value defaultClicked restores.
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    m_pDeGhostLocalComboBox->setToolTip(ToolTip(tr("LocalMTB Method")));
    local->addWidget(m_pDeGhostLocalComboBox, 0, Qt::AlignRight);
    column->addLayout(local);

    // The intensity slider spans 0 to 200 %, and its relative value goes to snapshot as
    // deGhostIntensity.
    m_pDeGhostBlendSlider = Slider(m_pDeGhostGroupBox, tr("Intensität"), tr("schwach"), tr("stark"), QStringLiteral("%"),
                                   0, 200, QString(), "m_pDeGhostBlendSlider");
    m_pDeGhostBlendSlider->SetDefaultValueRel(0.5f);
    m_pDeGhostBlendSlider->setToolTip(ToolTip(tr("RAW DeGhost Slider Intensität")));
    column->addWidget(m_pDeGhostBlendSlider);
    m_pDeGhostSlider = Slider(m_pDeGhostGroupBox, tr("Schärfe"), tr("weich"), tr("scharf"), QStringLiteral("%"), 1, 100,
                              QStringLiteral(" "), "m_pDeGhostSlider");
    m_pDeGhostSlider->SetDefaultValueRel(0.5f);
    m_pDeGhostSlider->setToolTip(ToolTip(tr("RAW DeGhost Slider Schärfe")));
    column->addWidget(m_pDeGhostSlider);
    m_pDeGhostPanoramaCheckBox = CheckBox(tr("panorama checkbox"), ToolTip(tr("tooltip panorama checkbox")),
                                          "m_pDeGhostPanoramaCheckBox", m_pDeGhostGroupBox);
    column->addWidget(m_pDeGhostPanoramaCheckBox);
    m_pDeGhostGroupBox->setVisible(false);
}

QLayout* HDRRAWDevelopmentWindow::CreateBottomRow()
{
    auto* row = new QHBoxLayout();
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setObjectName(QStringLiteral("m_pDefaultButton"));
    m_pDefaultButton->setIcon(QIcon::fromTheme(QStringLiteral("SetDefault")));
    m_pDefaultButton->setFixedSize(34, 34);
    m_pDefaultButton->setToolTip(ToolTip(tr("RAW auf Standardwerte zurücksetzen")));
    // The default button only resets the widgets. Writing them to the settings happens in done, or
    // in ResetToDefaults for callers that need it at once.
    connect(m_pDefaultButton, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::defaultClicked);
    row->addWidget(m_pDefaultButton, 0, Qt::AlignLeft | Qt::AlignBottom);

    m_pShowAgainCheckBox =
        CheckBox(tr("Fenster immer anzeigen"), ToolTip(tr("Tooltip Fenster immer anzeigen")), "m_pShowAgainCheckBox", this);
    row->addWidget(m_pShowAgainCheckBox, 0, Qt::AlignCenter);

    m_pContinueButton = new QPushButton(this);
    m_pContinueButton->setObjectName(QStringLiteral("m_pContinueButton"));
    m_pContinueButton->setIcon(QIcon::fromTheme(QStringLiteral("Continue")));
    m_pContinueButton->setFixedSize(34, 34);
    m_pContinueButton->setToolTip(ToolTip(tr("RAW Bestätigen")));
    // The green style is applied only while the main window services exist. Without them the
    // button keeps the default look.
    if (MainWindowServices* main = MainWindowServices::instance())
        main->setGreenButtonStyle(m_pContinueButton);
    connect(m_pContinueButton, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::confirmClicked);
    row->addWidget(m_pContinueButton, 0, Qt::AlignRight | Qt::AlignBottom);
    return row;
}

// The order matters: the setters are the normal ones, so connected slots run on the way (the genetic
// search's rule on every correction that changes). The panorama box is left alone: the engine's flag sets it.
void HDRRAWDevelopmentWindow::defaultClicked()
{
    m_pScaleSpinBox->setValue(100.0);
    // Index 4 is "O-Spline".
    m_pScaleComboBox->setCurrentIndex(4);
    m_pDeGhostBlendSlider->ResetToDefault();
    m_pShowAgainCheckBox->setChecked(false);
    m_pOrientationCheckBox->setChecked(false);
    m_pRAWjpgprvlumCheckBox->setChecked(true);
    m_pRAWOptimizeCheckBox->setChecked(true);
    m_pRAWNormalizeCheckBox->setChecked(true);
    m_pAlignmentMTBsizeComboBox->setCurrentIndex(1);
    for (QPushButton* button : m_pImageTypeButtons)
        button->setChecked(false);
    // Unchecking the checkable groups also disables their contents until the user checks them
    // again.
    m_pColorspaceGroupBox->setChecked(false);
    m_pColorspaceComboBox->setCurrentIndex(1);
    m_pWhiteBalanceGroupBox->setChecked(false);
    // setCurrentRow emits currentRowChanged only when the row actually changes. On the first run
    // the row moves from -1 and the slot fires, but later, with row 0 already current, it would
    // not.
    m_pWhiteBalanceListWidget->setCurrentRow(0);
    // The direct call makes sure the bar, the temperature -1 and the spin box's automatic style
    // are reset in every case, even if the slot already ran above.
    whiteBalanceSelected(0);
    // setChecked does not emit clicked, so denoiseQualityClicked does not run here. These three
    // lines alone must leave exactly one button checked.
    m_pDenoiseQualityButton1->setChecked(true);
    m_pDenoiseQualityButton2->setChecked(false);
    m_pDenoiseQualityButton3->setChecked(false);
    m_pDenoiseGroupBox->setChecked(false);
    m_pDenoiseSlider->ResetToDefault();
    m_pDenoiseDarkCheckBox->setChecked(true);
    m_pDenoiseHotPixelCheckBox->setChecked(false);
    m_pOptimizeGroupBox->setChecked(false);
    m_pOptimizeExposureCheckBox->setChecked(true);
    m_pOptimizeDarkGreyCheckBox->setChecked(false);
    m_pOptimizeLightsCheckBox->setChecked(false);
    m_pOptimizeUseSensorDataCheckBox->setChecked(true);
    m_pAlignmentGroupBox->setChecked(false);
    m_pAlignmentQualityButton1->setChecked(false);
    m_pAlignmentQualityButton2->setChecked(true);
    m_pAlignmentQualityButton3->setChecked(false);
    m_pAlignmentQualityButton4->setChecked(false);
    m_pAlignmentQualityButton5->setChecked(false);
    // Only boxes that were checked emit toggled. When the last one goes off,
    // alignmentAlgorithmSelected disables the genetic box.
    for (QCheckBox* box : {m_pAlignmentDisplacementCheckBox, m_pAlignmentRotateCheckBox, m_pAlignmentZoomCheckBox,
                           m_pAlignmentDetailCheckBox, m_pAlignmentMicroDetailsCheckBox})
        box->setChecked(false);
    m_pAlignmentAccuracySlider->ResetToDefault();
    m_pAlignmentSearchRadiusSlider->ResetToDefault();
    m_pAlignmentAlignGeneticCheckBox->setChecked(false);
    m_pAlignmentAutoCropCheckBox->setChecked(false);
    m_pAlignmentReduceArtifactsComboBox->setCurrentIndex(0);
    m_pDeGhostGroupBox->setChecked(false);
    m_pDeGhostLocalCheckBox->setChecked(true);
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    m_pDeGhostSlider->ResetToDefault();
    // Needed because the setChecked calls above on the de-ghost group and its local box do not
    // emit clicked.
    UpdateDeGhostLocalState();
}

// When called directly, sender() is null, so every button differs from it and all are unchecked.
void HDRRAWDevelopmentWindow::imageTypeClicked()
{
    // The sender keeps what its click made of it, so clicking the chosen type leaves none chosen.
    for (QPushButton* button : m_pImageTypeButtons)
        if (button != sender())
            button->setChecked(false);
}

// The qobject_cast and the search drop any sender outside the three buttons, including a null one
// from a direct call. A click on the checked button first unchecks it, and the slot then checks it
// again, so one button always stays chosen.
void HDRRAWDevelopmentWindow::denoiseQualityClicked()
{
    auto* clicked = qobject_cast<QPushButton*>(sender());
    const std::array<QPushButton*, 3> buttons = {m_pDenoiseQualityButton1, m_pDenoiseQualityButton2,
                                                 m_pDenoiseQualityButton3};
    if (std::find(buttons.begin(), buttons.end(), clicked) == buttons.end())
        return;
    for (QPushButton* button : buttons)
        button->setChecked(false);
    clicked->setChecked(true);
}

void HDRRAWDevelopmentWindow::alignQualityClicked()
{
    auto* clicked = qobject_cast<QPushButton*>(sender());
    const std::array<QPushButton*, 5> buttons = {m_pAlignmentQualityButton1, m_pAlignmentQualityButton2,
                                                 m_pAlignmentQualityButton3, m_pAlignmentQualityButton4,
                                                 m_pAlignmentQualityButton5};
    if (std::find(buttons.begin(), buttons.end(), clicked) == buttons.end())
        return;
    // Only a click that has just switched "ultra PLUS" on warns; one on the chosen button or a file does not.
    if (clicked == m_pAlignmentQualityButton5 && clicked->isChecked()) {
        // exec() blocks until the box is closed, so the button states are switched only after the
        // warning has been acknowledged.
        HDRMessageBox box(this, QMessageBox::Warning, tr("Achtung: Lange Berechnungszeit"),
                          tr("Alignmentmodus ultra führt zu sehr langen Berechnnungszeiten."), QString(), tr("Ok"));
        // The minimum size keeps the single "Ok" button from shrinking to its text.
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:80px; min-height: 20px}"));
        box.exec();
    }
    for (QPushButton* button : buttons)
        button->setChecked(false);
    clicked->setChecked(true);
}

void HDRRAWDevelopmentWindow::alignmentAlgorithmSelected()
{
    // Disabling the genetic box does not change its check state, so snapshot reads whatever state
    // it had.
    m_pAlignmentAlignGeneticCheckBox->setEnabled(isAnyAlignmentBoxChecked());
}

void HDRRAWDevelopmentWindow::deGhostLocalClicked() { UpdateDeGhostLocalState(); }

void HDRRAWDevelopmentWindow::UpdateDeGhostLocalState()
{
    // The combo box is enabled only when both the group and the local box are checked. For
    // example, group off with the box on leaves it disabled.
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostGroupBox->isChecked() && m_pDeGhostLocalCheckBox->isChecked());
}

void HDRRAWDevelopmentWindow::confirmClicked()
{
    // The engine's panorama flag is written from the box here, so the next showEvent reads back
    // the value that was confirmed.
    MP_UI_SetPanoramaSource(m_pDeGhostPanoramaCheckBox->isChecked() ? 1 : 0);
    // showEvent resets this to false, so after closing it tells a confirmation apart from any
    // other way of closing.
    m_bConfirmed = true;
    if (HDROperatorDockWidget* dock = HDROperatorDockWidget::Instance())
        dock->SyncDeGhostControls();
    close();
}

void HDRRAWDevelopmentWindow::done(int result)
{
    // Puts back the info dock text saved in showEvent.
    if (HDRInfoDockWidget* info = HDRInfoDockWidget::Instance())
        info->setText(info->m_sSavedText);
    HDRInfoDialog::done(result);
    // The settings are written on every close, confirmed or not, before the dock is synced and
    // closed is emitted. Listeners of closed therefore run after the settings are stored.
    WriteSettings(QStringLiteral("rawdev"));
    if (HDROperatorDockWidget* dock = HDROperatorDockWidget::Instance())
        dock->SyncDeGhostControls();
    emit closed();
}

void HDRRAWDevelopmentWindow::showEvent(QShowEvent* event)
{
    // The dock may not exist. The saved text and the help text are handled only when it does.
    HDRInfoDockWidget* info = HDRInfoDockWidget::Instance();
    if (info)
        info->m_sSavedText = info->text();
    m_bConfirmed = false;
    // Four translated pieces are joined with no separator, so any spacing or markup between them
    // must come from the translations.
    const QString help = QString() + tr("HDRRAWDevelopmentWindow zalmo Topic") + tr("HDRRAWDevelopmentWindow zalmo") +
                         tr("HDRRAWDevelopmentWindow AllowScaling") + tr("HDRRAWDevelopmentWindow Exif-Orientation");
    if (info)
        info->setText(help);
    // Re-read on every show from the engine, which is why defaultClicked leaves this box alone.
    m_pDeGhostPanoramaCheckBox->setChecked(MP_UI_GetPanoramaSource() == 1);
    HDRInfoDialog::showEvent(event);
}

// Unlike the default button, this resets, stores the settings and syncs the dock without the
// window being shown.
void HDRRAWDevelopmentWindow::ResetToDefaults()
{
    defaultClicked();
    WriteSettings(QStringLiteral("rawdev"));
    if (HDROperatorDockWidget* dock = HDROperatorDockWidget::Instance())
        dock->SyncDeGhostControls();
}

// Returns the 1-based position of the first checked button, or 0 when none is checked. The fifth
// button checked, for example, gives 5.
int HDRRAWDevelopmentWindow::GetImageType() const
{
    for (size_t i = 0; i < m_pImageTypeButtons.size(); ++i)
        if (m_pImageTypeButtons[i]->isChecked())
            return int(i) + 1;
    return 0;
}

// Later checks override earlier ones. None checked gives 1, and the third button gives 2.
int HDRRAWDevelopmentWindow::GetDenoiseQuality() const
{
    int quality = 1;
    if (m_pDenoiseQualityButton1->isChecked())
        quality = 0;
    if (m_pDenoiseQualityButton2->isChecked())
        quality = 1;
    if (m_pDenoiseQualityButton3->isChecked())
        quality = 2;
    return quality;
}

// The last checked button wins, as index 0 to 4. None checked gives 1, and "ultra PLUS" gives 4.
int HDRRAWDevelopmentWindow::GetAlignQuality() const
{
    int quality = 1;
    const QPushButton* buttons[] = {m_pAlignmentQualityButton1, m_pAlignmentQualityButton2, m_pAlignmentQualityButton3,
                                    m_pAlignmentQualityButton4, m_pAlignmentQualityButton5};
    for (int k = 0; k < 5; ++k)
        if (buttons[k]->isChecked())
            quality = k;
    return quality;
}

// Pairs seven group boxes with the member field that keeps their check state. Save, restore and
// uncheck all walk this one list, so a group added here is covered by all three. The scale group
// is not in it.
std::array<std::pair<QGroupBox*, bool*>, 7> HDRRAWDevelopmentWindow::StoredGroups()
{
    return {{{m_pColorspaceGroupBox, &m_bColorspaceGroupState},
             {m_pRAWOptionsGroupBox, &m_bRAWOptionsGroupState},
             {m_pWhiteBalanceGroupBox, &m_bWhiteBalanceGroupState},
             {m_pDenoiseGroupBox, &m_bDenoiseGroupState},
             {m_pOptimizeGroupBox, &m_bOptimizeGroupState},
             {m_pAlignmentGroupBox, &m_bAlignmentGroupState},
             {m_pDeGhostGroupBox, &m_bDeGhostGroupState}}};
}

void HDRRAWDevelopmentWindow::SaveGroupStates()
{
    // Copies each group's current state into its field, overwriting the previous save.
    for (const auto& [group, state] : StoredGroups())
        *state = group->isChecked();
}

void HDRRAWDevelopmentWindow::RestoreGroupStates()
{
    // setChecked emits toggled but not clicked, so slots connected to a group's clicked signal do
    // not run.
    for (const auto& [group, state] : StoredGroups())
        group->setChecked(*state);
}

void HDRRAWDevelopmentWindow::UncheckGroups()
{
    // Leaves the stored fields untouched, so a later RestoreGroupStates returns to the last save.
    for (const auto& [group, state] : StoredGroups())
        group->setChecked(false);
}

bool HDRRAWDevelopmentWindow::isShowAgainChecked() const { return m_pShowAgainCheckBox->isChecked(); }
bool HDRRAWDevelopmentWindow::isAlignmentGroupChecked() const { return m_pAlignmentGroupBox->isChecked(); }
bool HDRRAWDevelopmentWindow::isOptimizeGroupChecked() const { return m_pOptimizeGroupBox->isChecked(); }
bool HDRRAWDevelopmentWindow::isDeGhostGroupChecked() const { return m_pDeGhostGroupBox->isChecked(); }

bool HDRRAWDevelopmentWindow::isAnyAlignmentBoxChecked() const
{
    // Counts only the five correction boxes, not the genetic or auto-crop boxes.
    return m_pAlignmentDisplacementCheckBox->isChecked() || m_pAlignmentRotateCheckBox->isChecked() ||
           m_pAlignmentZoomCheckBox->isChecked() || m_pAlignmentDetailCheckBox->isChecked() ||
           m_pAlignmentMicroDetailsCheckBox->isChecked();
}

// Reads the widgets at the moment of the call, whether or not the window was confirmed or is
// visible. A group's contents are reported even while its flag is off.
RawLoadOptions HDRRAWDevelopmentWindow::snapshot() const
{
    RawLoadOptions o;
    o.jpgPreviewLuminance = m_pRAWjpgprvlumCheckBox->isChecked();
    o.normalize = m_pRAWNormalizeCheckBox->isChecked();
    o.optimize = m_pRAWOptimizeCheckBox->isChecked();
    o.orientation = m_pOrientationCheckBox->isChecked();
    o.scalePercent = float(m_pScaleSpinBox->value());
    o.scaleFilterIndex = m_pScaleComboBox->currentIndex();

    o.denoiseGroup = m_pDenoiseGroupBox->isChecked();
    o.denoiseQuality = GetDenoiseQuality();
    o.denoiseSlider = m_pDenoiseSlider->GetValueRel();
    o.denoiseDark = m_pDenoiseDarkCheckBox->isChecked();
    o.denoiseHotPixel = m_pDenoiseHotPixelCheckBox->isChecked();

    o.optimizeGroup = m_pOptimizeGroupBox->isChecked();
    o.optimizeExposure = m_pOptimizeExposureCheckBox->isChecked();
    o.optimizeDarkGrey = m_pOptimizeDarkGreyCheckBox->isChecked();

    o.whiteBalanceGroup = m_pWhiteBalanceGroupBox->isChecked();
    // Taken from the member, not from the spin box, so the automatic choice stays exactly -1 and a
    // value from the bar is not cut to whole kelvin.
    o.whiteBalanceTemperature = m_fWhiteBalanceTemperature;

    o.colorspaceGroup = m_pColorspaceGroupBox->isChecked();
    o.colorspaceIndex = m_pColorspaceComboBox->currentIndex();

    o.alignmentGroup = m_pAlignmentGroupBox->isChecked();
    o.alignmentDisplacement = m_pAlignmentDisplacementCheckBox->isChecked();
    o.alignmentRotate = m_pAlignmentRotateCheckBox->isChecked();
    o.alignmentZoom = m_pAlignmentZoomCheckBox->isChecked();
    o.alignmentDetail = m_pAlignmentDetailCheckBox->isChecked();
    o.alignmentMicroDetails = m_pAlignmentMicroDetailsCheckBox->isChecked();
    o.alignmentGenetic = m_pAlignmentAlignGeneticCheckBox->isChecked();
    o.automaticCrop = m_pAlignmentAutoCropCheckBox->isChecked();
    o.interpolationIndex = m_pAlignmentReduceArtifactsComboBox->currentIndex();
    // The qualities come through the getters, so an unexpected state with none or several buttons
    // checked still yields a single index.
    o.alignQuality = GetAlignQuality();
    o.alignSearchRadius = m_pAlignmentSearchRadiusSlider->GetValueRel();
    o.alignAccuracy = m_pAlignmentAccuracySlider->GetValueRel();

    o.deGhostGroup = m_pDeGhostGroupBox->isChecked();
    o.useLocalMTB = m_pDeGhostLocalCheckBox->isChecked();
    // The sliders hand over relative values via GetValueRel, not the percentages shown to the
    // user.
    o.deGhostIntensity = m_pDeGhostBlendSlider->GetValueRel();
    o.deGhostSharpness = m_pDeGhostSlider->GetValueRel();
    return o;
}
