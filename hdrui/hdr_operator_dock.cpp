// The HDR operator dock's construction: the fusion methods of the operator list resource, the groups and
// their controls, the curve picture of the compression slider, and the styles the main window hands out.

#include "hdr_operator_dock.h"

#include "hdr_fusion_presets.h"
#include "operator_list_widget.h"

#include "common/gui_pixmap.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "engine/core/dynamics_curve.h"
#include "foundation/dialogs/hdr_histogram_dock_widget.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Atomic so that Instance() can be read from other threads; it is published at the end of the
// constructor and cleared by the destructor.
std::atomic<HDROperatorDockWidget*> g_pInstance{nullptr};

// A function-local static that starts empty; an empty string makes ResourcePath fall back to the
// built-in resource.
QString& ResourcePathOverride()
{
    static QString path;
    return path;
}

// Shared by every dock; an unset hook tests false, and the constructor then skips it.
HDROperatorDockWidget::ConstructionHook& Hook()
{
    static HDROperatorDockWidget::ConstructionHook hook;
    return hook;
}

// The compression curve picture, in pixels.
constexpr int kCurveWidth = 236;
// Sizes both the drawing buffer and the curve label, so the pixmap fills the label one to one; 236
// × 150 pixels at 4 bytes each is 141600 bytes.
constexpr int kCurveHeight = 150;

QString ResourceText(const QString& text)
{
    // Names from the operator resource are looked up under the translation context
    // "HDROperators.xml"; Qt gives the key back unchanged when no translation exists.
    return QCoreApplication::translate("HDROperators.xml", text.toUtf8().constData());
}

// The operator list to build from: an unreadable file gives none, silently; a broken one none, with one line.
SHDROperatorList LoadOperatorList()
{
    QFile file(HDROperatorDockWidget::ResourcePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The list is returned as read whether or not sError is set; the error only adds one log line.
    SHDROperatorList list = ReadHDROperatorList(file.readAll());
    if (!list.sError.isEmpty())
        LogPrintf("%s\n", list.sError.toUtf8().constData());
    return list;
}

// The icon is looked up by theme name, and the fixed size keeps the buttons in one row the same
// size whatever their icon is.
QPushButton* CheckableButton(QWidget* parent, const char* icon, const QString& toolTip, int width, int height,
                             bool checked)
{
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    button->setToolTip(toolTip);
    button->setFixedSize(width, height);
    button->setCheckable(true);
    button->setChecked(checked);
    return button;
}

}  // namespace

QString HDROperatorDockWidget::ToolTipForm(const QString& text)
{
    // The markup makes Qt show the tooltip as rich text, with the empty paragraph after the
    // heading.
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

HDROperatorDockWidget* HDROperatorDockWidget::Instance() { return g_pInstance.load(); }

void HDROperatorDockWidget::SetResourcePath(const QString& path) { ResourcePathOverride() = path; }

void HDROperatorDockWidget::SetConstructionHook(ConstructionHook hook) { Hook() = std::move(hook); }

QString HDROperatorDockWidget::ResourcePath()
{
    const QString& path = ResourcePathOverride();
    // Example: after SetResourcePath(""), the built-in ":/operators/HDROperators.xml" is read
    // again.
    return path.isEmpty() ? QStringLiteral(":/operators/HDROperators.xml") : path;
}

HDROperatorDockWidget::HDROperatorDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    // The hook runs before anything is read or built, so a hook that calls SetResourcePath changes
    // which file this construction loads.
    if (Hook())
        Hook()(*this);
    // The same list feeds ListOperators and BuildParameterPages, so that list row r and parameter
    // page r describe the same operator.
    const SHDROperatorList list = LoadOperatorList();

    QVBoxLayout* layout = ContentLayout();
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(5);
    layout->setContentsMargins(9, 11, 7, 11);

    // Widgets go into the content layout in call order. ListOperators must come before
    // CreatePresetGroup, which compares preset rows with m_iOperatorCount. It must also come
    // before BuildParameterPages, which writes into the slider table that ListOperators sizes.
    CreateExportButtons();
    CreateMethodGroup();
    CreateFusionSumsGroup();
    ListOperators(list.operators);
    CreatePresetGroup();
    // The list is added after the preset group, so it sits below the presets even though it was
    // built earlier.
    layout->addWidget(m_pOperatorList);
    CreateSmoothingGroup();
    CreateParameterGroup();

    // The page follows the row before operatorSelected runs, so the slot sees the new page.
    connect(m_pOperatorList, &QListWidget::currentRowChanged, m_pParameterStack, &QStackedWidget::setCurrentIndex);
    // Connected after ListOperators already made row 0 current, so that first selection does not
    // reach operatorSelected.
    connect(m_pOperatorList, &QListWidget::currentRowChanged, this, &HDROperatorDockWidget::operatorSelected);
    connect(m_pOperatorList, &QListWidget::itemDoubleClicked, this, &HDROperatorDockWidget::itemDoubleClicked);
    // Resetting through the context menu goes to the same slot as a double-click.
    connect(m_pOperatorList, &_QListWidgetWithContextMenu::itemContextResetClicked, this,
            &HDROperatorDockWidget::itemDoubleClicked);
    // Without mouse tracking, QListWidget reports itemEntered only while a button is held.
    m_pOperatorList->setMouseTracking(true);
    connect(m_pOperatorList, &QListWidget::itemEntered, this, &HDROperatorDockWidget::listItemEntered);

    // Pages are added in record order, so stack index r is list row r, and the row-to-page
    // connection above relies on this.
    BuildParameterPages(list.operators);
    // Needs m_pParameterStack from CreateParameterGroup and returns early without it.
    ApplyToolTipStyle();

    CreateDeGhostGroup();
    CreateDepthmapGroup();
    CreateDynamicsGroup();
    // Needs the slider and the curve label from CreateDynamicsGroup, and stores the starting
    // compression value that the readers on other threads get.
    UpdateSigmoidCurve();
    m_pDynamicsLabel->hide();
    m_pDynamicsGroupBox->hide();

    // Uses the dock's width as it stands at this point, 40 pixels less.
    m_pPresetComboBox->setFixedWidth(width() - 40);
    m_pOperatorList->hide();
    m_pSmoothingGroupBox->hide();
    m_pParameterGroupBox->hide();
    // The height is fixed after the groups are hidden, so the dock does not grow or shrink as they
    // are shown later.
    setFixedHeight(kDockHeight);
    m_pDynamicsGroupBox->hide();

    {
        // The dock's own slots still run and settle the start state; only the recalculation requests are held.
        const QSignalBlocker quiet(this);
        // ResetOperators runs with the dock's own signals blocked; the block ends when the scope
        // closes.
        ResetOperators();
    }

    // Published only after every control exists, so Instance() never hands out a dock that is only
    // half built.
    g_pInstance.store(this);
    ContentWidget()->adjustSize();
}

HDROperatorDockWidget::~HDROperatorDockWidget()
{
    // Readers on other threads must not reach a dock that is going.
    HDROperatorDockWidget* self = this;
    // Clears the pointer only if it still points to this dock; if another dock has been published
    // since, that one stays.
    g_pInstance.compare_exchange_strong(self, nullptr);
    // From here on ParameterSlider returns nullptr for every row, because the sliders go with
    // their pages when the base destructor deletes the children.
    m_pParameterSliders.clear();
}

void HDROperatorDockWidget::GetHelpText(QString& text) { text = tr("HDROperatorDockWidget zalmo"); }

// Example: row -1, row m_iOperatorCount or slot kHDRParameterSlots all give nullptr. A slot the
// operator has no slider for keeps the value-initialized entry from ListOperators, so callers
// check the result even inside the range.
HDRSlider* HDROperatorDockWidget::ParameterSlider(int row, int slot) const
{
    if (row < 0 || row >= int(m_pParameterSliders.size()) || slot < 0 || slot >= kHDRParameterSlots)
        return nullptr;
    return m_pParameterSliders[size_t(row)][size_t(slot)];
}

void HDROperatorDockWidget::CreateExportButtons()
{
    // Each button is added to the content layout as it is created, which puts them at the top, and
    // each starts hidden.
    auto exportButton = [this](const QString& text, const char* icon, const QString& toolTip, int height) {
        auto* button = new QPushButton(QStringLiteral("  ") + text, ContentWidget());
        button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
        button->setToolTip(ToolTipForm(toolTip));
        button->setFlat(true);
        button->setFixedHeight(height);
        ContentLayout()->addWidget(button);
        button->hide();
        return button;
    };
    m_pExportLRButton = exportButton(tr("Export -> Lightroom"), "PluginSendTo",
                                     tr("tooltip Abschließen and Export to LR"), 46);
    m_pExportPSButton = exportButton(tr("Export -> Photoshop"), "PluginSendTo",
                                     tr("tooltip Abschließen and Export to Photoshop"), 46);
    m_pExportPSEButton = exportButton(tr("Export -> Photoshop Elements"), "PluginSendTo",
                                      tr("tooltip Abschließen and Export to Photoshop Elements"), 46);
    m_pExportCancelButton = exportButton(tr("Abbrechen"), "PluginCancel", tr("tooltip Export Abbrechen"), 36);
    // Runs once all four buttons exist; without the main window's services they keep the default
    // look.
    ApplyButtonStyles();
    connect(m_pExportLRButton, &QPushButton::clicked, this, &HDROperatorDockWidget::exportLRButtonClicked);
    connect(m_pExportPSButton, &QPushButton::clicked, this, &HDROperatorDockWidget::exportPSButtonClicked);
    connect(m_pExportPSEButton, &QPushButton::clicked, this, &HDROperatorDockWidget::exportPSEButtonClicked);
    connect(m_pExportCancelButton, &QPushButton::clicked, this, &HDROperatorDockWidget::exportCancelButtonClicked);
}

void HDROperatorDockWidget::CreateMethodGroup()
{
    m_pMethodGroupBox = new QGroupBox(tr("HDR Methode"), ContentWidget());
    m_pMethodGroupBox->setToolTip(ToolTipForm(tr("tooltip HDRFusion Groupbox")));
    auto* column = new QVBoxLayout(m_pMethodGroupBox);
    column->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* buttons = new QHBoxLayout();
    // Mode 2 starts checked and mode 1 does not; both feed one slot, which tells them apart.
    m_pHDRMode1Button = CheckableButton(m_pMethodGroupBox, "HDRMode1", ToolTipForm(tr("tooltip 32-Bit HDR")), 115, 32,
                                        false);
    m_pHDRMode2Button = CheckableButton(m_pMethodGroupBox, "HDRMode2", ToolTipForm(tr("tooltip 64-Bit ultra HDR")),
                                        115, 32, true);
    buttons->addWidget(m_pHDRMode1Button);
    buttons->addWidget(m_pHDRMode2Button);
    column->addLayout(buttons);
    connect(m_pHDRMode1Button, &QPushButton::clicked, this, &HDROperatorDockWidget::hdrFusionButtonClicked);
    connect(m_pHDRMode2Button, &QPushButton::clicked, this, &HDROperatorDockWidget::hdrFusionButtonClicked);

    auto* scenario = new QHBoxLayout();
    m_pScenarioLabel = new _QLabel(tr("Szenario"), m_pMethodGroupBox);
    m_pScenarioLabel->setFixedWidth(80);
    m_pScenarioLabel->hide();
    m_pFusionMetricComboBox = new GUI::CComboBox(m_pMethodGroupBox, false);
    // The index order here is what fusionMetricComboBoxIndexChanged receives, from 0 for the first
    // entry to 6 for the last.
    m_pFusionMetricComboBox->addItems({tr("Metrik: Tageslicht"), tr("Metrik: Landschaft"), tr("Metrik: blaue Stunde"),
                                       tr("Metrik: Architektur"), tr("Metrik: Innenraum"), tr("Metrik: Nachtaufnahme"),
                                       tr("Metrik: Innen & Außen")});
    m_pFusionMetricComboBox->setToolTip(ToolTipForm(tr("tooltip HDRFusion Metric Combobox")));
    m_pFusionMetricComboBox->setMaxVisibleItems(20);
    m_pFusionMetricComboBox->hide();
    scenario->addWidget(m_pScenarioLabel);
    scenario->addWidget(m_pFusionMetricComboBox);
    column->addLayout(scenario);
    // Connected after addItems, so the change to index 0 that the first item causes in an empty
    // combo does not reach the slot.
    connect(m_pFusionMetricComboBox, &QComboBox::currentIndexChanged, this,
            &HDROperatorDockWidget::fusionMetricComboBoxIndexChanged);

    m_pFusionComboBox = new GUI::CComboBox(m_pMethodGroupBox, false);
    m_pFusionComboBox->addItems({tr("Diskrete Fusion (standard)"), tr("Integrale Fusion (Ultra HDR)")});
    m_pFusionComboBox->setMinimumWidth(245);
    // Set before the connection, so this start index reaches no slot.
    m_pFusionComboBox->setCurrentIndex(0);
    m_pFusionComboBox->setToolTip(ToolTipForm(tr("tooltip HDRFusion Combobox")));
    m_pFusionComboBox->setMaxVisibleItems(10);
    m_pFusionComboBox->hide();
    column->addWidget(m_pFusionComboBox);
    connect(m_pFusionComboBox, &QComboBox::currentIndexChanged, this,
            &HDROperatorDockWidget::fusionComboBoxIndexChanged);

    ContentLayout()->addWidget(m_pMethodGroupBox);
    m_pMethodGroupBox->hide();
}

void HDROperatorDockWidget::CreateFusionSumsGroup()
{
    m_pFusionSumsGroupBox = new QGroupBox(tr("Fusion Sums Groupbox"), ContentWidget());
    m_pFusionSumsGroupBox->setToolTip(ToolTipForm(tr("tooltip Fusion Sums Groupbox")));
    auto* column = new QVBoxLayout(m_pFusionSumsGroupBox);
    column->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* row = new QHBoxLayout();
    m_pFusionSumButton1 = CheckableButton(m_pFusionSumsGroupBox, "FusionSum",
                                          ToolTipForm(tr("tooltip Fusion Sums Focus Squared")), 54, 36, false);
    m_pFusionSumButton2 = CheckableButton(m_pFusionSumsGroupBox, "FusionSum2",
                                          ToolTipForm(tr("tooltip Fusion Sums Focus Cubed")), 54, 36, false);
    m_pFusionSumButton3 = CheckableButton(m_pFusionSumsGroupBox, "FusionSum3",
                                          ToolTipForm(tr("tooltip Fusion Sums Focus Infinity")), 54, 36, false);
    m_pFusionSharpButton = CheckableButton(m_pFusionSumsGroupBox, "FusionSharp",
                                           ToolTipForm(tr("tooltip Fusion Razor Sharp")), 36, 36, false);
    row->addWidget(m_pFusionSumButton1);
    row->addWidget(m_pFusionSumButton2);
    row->addWidget(m_pFusionSumButton3);
    row->addSpacing(20);
    row->addWidget(m_pFusionSharpButton);
    column->addLayout(row);
    // All four buttons share one slot, which has to find out for itself which of them was clicked.
    for (QPushButton* button : {m_pFusionSumButton1, m_pFusionSumButton2, m_pFusionSumButton3, m_pFusionSharpButton})
        connect(button, &QPushButton::clicked, this, &HDROperatorDockWidget::hdrFusionSumButtonClicked);
    ContentLayout()->addWidget(m_pFusionSumsGroupBox);
    m_pFusionSumsGroupBox->hide();
}

void HDROperatorDockWidget::ListOperators(const std::vector<SHDROperatorRecord>& operators)
{
    m_pOperatorList = new _QListWidgetWithContextMenu(ContentWidget());
    for (const SHDROperatorRecord& op : operators) {
        // Counts the records as items are made; only the first item becomes current.
        ++m_iOperatorCount;
        auto* item = new QListWidgetItem(ResourceText(op.sName), m_pOperatorList);
        item->setData(Qt::UserRole, op.sKernel);
        // An alpha outside 0..255 would make an invalid colour.
        item->setBackground(QColor(255, 255, 255, std::clamp(op.iWhiteOpacity, 0, 255)));
        if (m_iOperatorCount == 1)
            m_pOperatorList->setCurrentItem(item);
    }
    // Every entry shows without scrolling, with one empty row below.
    const int rowHeight = std::max(8, m_pOperatorList->sizeHintForRow(0));
    // Example: 5 operators with 20-pixel rows give (5 + 1) × 20 = 120 pixels.
    m_pOperatorList->setFixedHeight(int(m_iOperatorCount + 1) * rowHeight);
    // One value-initialized slot set per listed operator; BuildParameterPages fills in the slots
    // that have sliders.
    m_pParameterSliders.assign(m_iOperatorCount, {});
}

void HDROperatorDockWidget::CreatePresetGroup()
{
    m_pPresetGroupBox = new QGroupBox(tr("HDR Presets"), ContentWidget());
    m_pPresetGroupBox->setFixedHeight(50);
    m_pPresetGroupBox->setToolTip(ToolTipForm(tr("tooltip HDRPreset Groupbox")));
    auto* column = new QVBoxLayout(m_pPresetGroupBox);
    column->setContentsMargins(4, 1, 4, 5);
    m_pPresetComboBox = new GUI::CComboBox(m_pPresetGroupBox, false);
    // Index i must show entry i + 1, so the filling stops at the first preset whose operator is not listed.
    for (int index = 0; index + 1 < kHDRFusionPresetEntries; ++index) {
        const SHDRFusionPreset& preset = HDRFusionPresetForIndex(index);
        if (preset.iOperatorRow >= int(m_iOperatorCount))
            break;
        // tr() looks the key up in this class's context, which is the context the preset table
        // names.
        m_pPresetComboBox->addItem(tr(preset.pName));
    }
    m_pPresetComboBox->setMaxVisibleItems(41);
    m_pPresetComboBox->setMinimumWidth(245);
    // Set before the connection: this start index is only compared with, never applied.
    m_pPresetComboBox->setCurrentIndex(3);
    connect(m_pPresetComboBox, &QComboBox::currentIndexChanged, this, &HDROperatorDockWidget::comboBoxIndexChanged);
    column->addWidget(m_pPresetComboBox);
    ContentLayout()->addWidget(m_pPresetGroupBox);
}

void HDROperatorDockWidget::CreateSmoothingGroup()
{
    m_pSmoothingGroupBox = new QGroupBox(ContentWidget());
    m_pSmoothingGroupBox->setFixedHeight(50);
    m_pSmoothingGroupBox->setToolTip(ToolTipForm(tr("tooltip HDRSmoothing Groupbox")));
    auto* column = new QVBoxLayout(m_pSmoothingGroupBox);
    column->setContentsMargins(4, 1, 4, 5);
    m_pSmoothingComboBox = new GUI::CComboBox(m_pSmoothingGroupBox, false);
    m_pSmoothingComboBox->setMinimumWidth(245);
    column->addWidget(m_pSmoothingComboBox);
    // Connected while the combo is still empty, so an item added later that makes index 0 current
    // already reaches smoothingSelected.
    connect(m_pSmoothingComboBox, &QComboBox::currentIndexChanged, this, &HDROperatorDockWidget::smoothingSelected);
    ContentLayout()->addWidget(m_pSmoothingGroupBox);
}

void HDROperatorDockWidget::CreateParameterGroup()
{
    m_pParameterGroupBox = new QGroupBox(ContentWidget());
    auto* column = new QVBoxLayout(m_pParameterGroupBox);
    column->setContentsMargins(0, 0, 0, 0);
    // Page index equals operator row; the connection made in the constructor switches pages by
    // row.
    m_pParameterStack = new QStackedWidget(m_pParameterGroupBox);
    column->addWidget(m_pParameterStack);
    ContentLayout()->addWidget(m_pParameterGroupBox);
}

void HDROperatorDockWidget::BuildParameterPages(const std::vector<SHDROperatorRecord>& operators)
{
    for (size_t row = 0; row < operators.size(); ++row) {
        const SHDROperatorRecord& op = operators[row];
        // Created with the dock as parent; addWidget then places it in the stack.
        auto* page = new QWidget(this);
        m_pParameterStack->addWidget(page);
        auto* column = new QVBoxLayout(page);
        column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Only the slots that SliderSlots returns get a slider, and the parameter record is taken
        // at that same slot index.
        for (const int slot : op.SliderSlots()) {
            const SHDRParameterRecord& p = op.parameters[size_t(slot)];
            auto* slider = new HDRSlider(page, ResourceText(p.sName), ResourceText(p.sLow), ResourceText(p.sHigh),
                                         p.sUnit, p.iMin, p.iMax, 5, p.iGrating, false, ResourceText(p.sStyle), false);
            m_pParameterSliders[row][size_t(slot)] = slider;
            column->addWidget(slider);
            slider->setToolTip(ToolTipForm(ResourceText(p.sTooltip)));
            // The value and the default come from the same relative value, so resetting a slider
            // returns it to its starting position.
            slider->SetValueRel(p.fDefault);
            slider->SetDefaultValueRel(p.fDefault);
            // Every parameter slider of every page shares one slot.
            connect(slider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::parameterSliderValueChanged);
        }
    }
}

void HDROperatorDockWidget::CreateDeGhostGroup()
{
    m_pDeGhostGroupBox = new QGroupBox(tr("Geisterbildkorrektur"), ContentWidget());
    m_pDeGhostGroupBox->setCheckable(true);
    // De-ghosting starts off, as a project without de-ghost keys and the RAW loading options have it.
    m_pDeGhostGroupBox->setChecked(false);
    m_pDeGhostGroupBox->setToolTip(ToolTipForm(tr("RAW DeGhost Groupbox")));
    auto* column = new QVBoxLayout(m_pDeGhostGroupBox);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    connect(m_pDeGhostGroupBox, &QGroupBox::clicked, this, &HDROperatorDockWidget::deGhostGroupBoxClicked);

    auto* local = new QHBoxLayout();
    m_pDeGhostLocalCheckBox = new QCheckBox(tr("use local MTB"), m_pDeGhostGroupBox);
    // Checked from the start, but the method combo stays disabled until the group is checked too;
    // see UpdateDeGhostLocalState.
    m_pDeGhostLocalCheckBox->setChecked(true);
    m_pDeGhostLocalCheckBox->setToolTip(ToolTipForm(tr("tooltip use local MTB")));
    m_pDeGhostLocalCheckBox->hide();
    connect(m_pDeGhostLocalCheckBox, &QCheckBox::clicked, this, &HDROperatorDockWidget::deGhostLocalCheckBoxClicked);
    local->addWidget(m_pDeGhostLocalCheckBox);
    m_pDeGhostLocalComboBox = new GUI::CComboBox(m_pDeGhostGroupBox, false);
    m_pDeGhostLocalComboBox->setFixedSize(130, 24);
    m_pDeGhostLocalComboBox->setToolTip(ToolTipForm(tr("LocalMTB Method")));
    m_pDeGhostLocalComboBox->addItems(
        {tr("Landschaft/Himmel"), tr("Straßen/Gebäude"), tr("Menschen/Tiere"), tr("Sportwagen/Feuer")});
    m_pDeGhostLocalComboBox->setMaxVisibleItems(4);
    // Set before the connection, so this start index reaches no slot.
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    m_pDeGhostLocalComboBox->setEnabled(false);
    m_pDeGhostLocalComboBox->hide();
    connect(m_pDeGhostLocalComboBox, &QComboBox::currentIndexChanged, this,
            &HDROperatorDockWidget::deGhostLocalComboBoxIndexChanged);
    local->addWidget(m_pDeGhostLocalComboBox, 0, Qt::AlignRight);
    column->addLayout(local);

    m_pDeGhostBlendSlider = new HDRSlider(m_pDeGhostGroupBox, tr("Intensität"), tr("schwach"), tr("stark"),
                                          QStringLiteral("%"), 0, 200, 5, 1, false,
                                          QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), false);
    // Only the default is set here; unlike the sharpness slider below, the shown value is not
    // moved to it.
    m_pDeGhostBlendSlider->SetDefaultValueRel(0.5f);
    m_pDeGhostBlendSlider->setToolTip(ToolTipForm(tr("RAW DeGhost Slider Intensität")));
    m_pDeGhostBlendSlider->hide();
    connect(m_pDeGhostBlendSlider, &HDRSlider::valueUpdated, this,
            &HDROperatorDockWidget::deGhostBlendSliderValueChanged);
    column->addWidget(m_pDeGhostBlendSlider);

    m_pDeGhostSlider = new HDRSlider(
        m_pDeGhostGroupBox, tr("Schärfe"), tr("weich"), tr("scharf"), QStringLiteral("%"), 1, 100, 5, 1, false,
        QStringLiteral("stop:0 #3f3f3f, stop:0.17 #ffffff, stop:0.32 #3f3f3f, stop:0.44 #ffffff, stop:0.55 #3f3f3f, "
                       "stop:0.65 #ffffff, stop:0.74 #3f3f3f, stop:0.82 #ffffff, stop:0.89 #3f3f3f, stop:0.95 #ffffff, "
                       "stop:1.00 #3f3f3f"),
        false);
    m_pDeGhostSlider->SetDefaultValueRel(0.5f);
    // Moves the value to the 0.5 default just set.
    m_pDeGhostSlider->ResetToDefault();
    m_pDeGhostSlider->setToolTip(ToolTipForm(tr("RAW DeGhost Slider Schärfe")));
    m_pDeGhostSlider->hide();
    connect(m_pDeGhostSlider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::deGhostSliderValueChanged);
    column->addWidget(m_pDeGhostSlider);

    m_pDeGhostPanoramaCheckBox = new QCheckBox(tr("panorama checkbox"), m_pDeGhostGroupBox);
    m_pDeGhostPanoramaCheckBox->setToolTip(ToolTipForm(tr("tooltip panorama checkbox")));
    m_pDeGhostPanoramaCheckBox->hide();
    connect(m_pDeGhostPanoramaCheckBox, &QCheckBox::clicked, this,
            &HDROperatorDockWidget::deGhostPanoramaCheckBoxClicked);
    column->addWidget(m_pDeGhostPanoramaCheckBox);

    ContentLayout()->addWidget(m_pDeGhostGroupBox);
    m_pDeGhostGroupBox->hide();
}

void HDROperatorDockWidget::CreateDepthmapGroup()
{
    m_pDepthmapGroupBox = new QGroupBox(tr("Tiefenkarte"), ContentWidget());
    auto* column = new QVBoxLayout(m_pDepthmapGroupBox);
    column->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_pDepthmapInvertButton = new QPushButton(QStringLiteral("  ") + tr("Tiefenkarte invertieren"), m_pDepthmapGroupBox);
    m_pDepthmapInvertButton->setIcon(QIcon::fromTheme(QStringLiteral("ExposureSeriesInvertOrder")));
    m_pDepthmapInvertButton->setToolTip(ToolTipForm(tr("tooltip Tiefenkarte invertieren checkbox")));
    m_pDepthmapInvertButton->setFixedHeight(28);
    m_pDepthmapInvertButton->setCheckable(true);
    m_pDepthmapInvertButton->setChecked(false);
    connect(m_pDepthmapInvertButton, &QPushButton::clicked, this, &HDROperatorDockWidget::depthmapInvertButtonClicked);
    column->addWidget(m_pDepthmapInvertButton);

    m_pDepthmapSmoothSlider = new HDRSlider(m_pDepthmapGroupBox, tr("Depthmap Glättung"), tr("-"), tr("+"),
                                            QStringLiteral("%"), 0, 100, 10, 1, false, QStringLiteral(" "), false);
    // The placeholder " " passed at construction is replaced by this gradient.
    m_pDepthmapSmoothSlider->SetGradient(QStringLiteral(
        "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, stop:0.26 #3f3f3f, stop:0.35 #afafaf, "
        "stop:0.45 #4f4f4f, stop:0.56 #9f9f9f, stop:0.68 #5f5f5f, stop:0.82 #8f8f8f, stop:1 #6f6f6f"));
    m_pDepthmapSmoothSlider->setToolTip(ToolTipForm(tr("Tooltip Depthmap Smooth Slider")));
    m_pDepthmapSmoothSlider->SetValueRel(0.5f);
    m_pDepthmapSmoothSlider->SetDefaultValueRel(0.5f);
    connect(m_pDepthmapSmoothSlider, &HDRSlider::valueUpdated, this,
            &HDROperatorDockWidget::depthmapSmoothSliderValueChanged);
    column->addWidget(m_pDepthmapSmoothSlider);

    m_pDepthmapErodeSlider = new HDRSlider(m_pDepthmapGroupBox, tr("Depthmap Erode"), tr("-"), tr("+"),
                                           QStringLiteral("%"), 0, 100, 10, 1, false, QStringLiteral(" "), false);
    m_pDepthmapErodeSlider->SetGradient(QStringLiteral(
        "stop:0 #5f5f5f, stop:0.18 #9f9f9f, stop:0.32 #5f5f5f, stop:0.44 #9f9f9f, stop:0.55 #5f5f5f, stop:0.65 #9f9f9f, "
        "stop:0.74 #5f5f5f, stop:0.82 #9f9f9f, stop:0.89 #5f5f5f, stop:0.95 #9f9f9f, stop:1 #5f5f5f"));
    m_pDepthmapErodeSlider->setToolTip(ToolTipForm(tr("Tooltip Depthmap Erode Slider")));
    // Erode starts at zero and resets to zero, while smoothing starts and resets at half.
    m_pDepthmapErodeSlider->SetValueRel(0.0f);
    m_pDepthmapErodeSlider->SetDefaultValueRel(0.0f);
    connect(m_pDepthmapErodeSlider, &HDRSlider::valueUpdated, this,
            &HDROperatorDockWidget::depthmapErodeSliderValueChanged);
    column->addWidget(m_pDepthmapErodeSlider);

    m_pDepthmapSaveButton = new QPushButton(tr("Tiefenkarte speichern"), m_pDepthmapGroupBox);
    m_pDepthmapSaveButton->setIcon(QIcon::fromTheme(QStringLiteral("TiefenkarteSpeichern")));
    m_pDepthmapSaveButton->setToolTip(ToolTipForm(tr("tooltip Tiefenkarte speichern button")));
    m_pDepthmapSaveButton->setFixedHeight(30);
    connect(m_pDepthmapSaveButton, &QPushButton::clicked, this, &HDROperatorDockWidget::depthmapSaveButtonClicked);
    column->addWidget(m_pDepthmapSaveButton);

    ContentLayout()->addWidget(m_pDepthmapGroupBox);
    m_pDepthmapGroupBox->hide();
}

void HDROperatorDockWidget::CreateDynamicsGroup()
{
    m_pDynamicsGroupBox = new QGroupBox(tr("HDR-Dynamik"), ContentWidget());
    auto* column = new QVBoxLayout(m_pDynamicsGroupBox);
    column->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_pSigmoidSlider = new HDRSlider(m_pDynamicsGroupBox, tr("Kompression"), tr("-"), tr("+"), QStringLiteral("%"),
                                     -100, 100, 10, 1, false, QStringLiteral(" "), false);
    m_pSigmoidSlider->setToolTip(ToolTipForm(tr("HDR Dynamik Slider Tooltip")));
    // Starts at half of the -100 to 100 range; UpdateSigmoidCurve in the constructor draws this
    // starting value.
    m_pSigmoidSlider->SetValueRel(0.5f);
    m_pSigmoidSlider->SetDefaultValueRel(0.5f);
    connect(m_pSigmoidSlider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::sigmoidSliderValueChanged);
    column->addWidget(m_pSigmoidSlider);

    auto* buttons = new QHBoxLayout();
    auto dynamicsButton = [this](const QString& text, const QString& toolTip) {
        auto* button = new QPushButton(text, m_pDynamicsGroupBox);
        button->setFixedSize(75, 20);
        button->setToolTip(ToolTipForm(toolTip));
        return button;
    };
    m_pSigmoidDarkButton = dynamicsButton(tr("Hochkontrast"), tr("Tooltip Sigmoid Hochkontrast Button"));
    m_pSigmoidOptimalButton = dynamicsButton(tr("Optimal"), tr("Tooltip Sigmoid Optimal Button"));
    m_pSigmoidBrightButton = dynamicsButton(tr("Komprimiert"), tr("Tooltip Sigmoid Komprimiert Button"));
    buttons->addWidget(m_pSigmoidDarkButton, 0, Qt::AlignLeft);
    buttons->addWidget(m_pSigmoidOptimalButton, 0, Qt::AlignHCenter);
    buttons->addWidget(m_pSigmoidBrightButton, 0, Qt::AlignRight);
    column->addLayout(buttons);
    connect(m_pSigmoidDarkButton, &QPushButton::clicked, this, &HDROperatorDockWidget::sigmoidDarkButtonClicked);
    connect(m_pSigmoidOptimalButton, &QPushButton::clicked, this, &HDROperatorDockWidget::sigmoidOptimalButtonClicked);
    connect(m_pSigmoidBrightButton, &QPushButton::clicked, this, &HDROperatorDockWidget::sigmoidBrightButtonClicked);

    // Fixed to the curve size, so UpdateSigmoidCurve's pixmap fills it without scaling.
    m_pSigmoidCurveLabel = new _QLabel(m_pDynamicsGroupBox);
    m_pSigmoidCurveLabel->setFixedSize(kCurveWidth, kCurveHeight);
    m_pSigmoidCurveLabel->setToolTip(ToolTipForm(tr("tooltip HDR Dynamik Label Tooltip")));
    column->addWidget(m_pSigmoidCurveLabel);

    m_pDynamicsLabel = new QLabel(m_pDynamicsGroupBox);
    m_pDynamicsLabel->setFixedSize(236, 20);
    m_pDynamicsLabel->setToolTip(ToolTipForm(tr("tooltip HDR Dynamik anzeige")));
    column->addWidget(m_pDynamicsLabel);

    ContentLayout()->addWidget(m_pDynamicsGroupBox);
}

void HDROperatorDockWidget::ApplyToolTipStyle()
{
    // Guards against being called before CreateParameterGroup has made the stack.
    if (!m_pParameterStack)
        return;
    // Unresolved markers are no style sheet: without the main window the pages keep the style they have.
    MainWindowServices* main = MainWindowServices::instance();
    if (!main)
        return;
    // The main window resolves the STYLE_ markers; the sheet on the stack reaches every page and
    // every slider in them.
    m_pParameterStack->setStyleSheet(main->getStyleSheet(QStringLiteral(
        "QWidget { background-color: transparent; } QToolTip { background: qlineargradient(x1: 0, y1: 0, x2: 0, "
        "y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); color: #STYLE_TEXTCOLOR+1; font: 11px; "
        "font-family: \"Arial\"; border-style: outset; border: 1px solid; border-color: #STYLE_MAINCOLOR+1; "
        "border-radius: STYLE_BORDERRADIUS; }")));
}

void HDROperatorDockWidget::ApplyButtonStyles()
{
    MainWindowServices* main = MainWindowServices::instance();
    // Without the main window the four export buttons keep Qt's default look.
    if (!main)
        return;
    main->setGreenButtonStyle(m_pExportLRButton);
    main->setGreenButtonStyle(m_pExportPSButton);
    main->setGreenButtonStyle(m_pExportPSEButton);
    main->setRedButtonStyle(m_pExportCancelButton);
}

void HDROperatorDockWidget::UpdateSigmoidCurve()
{
    // Read once, so the picture and the stored value come from the same slider position.
    const float rel = m_pSigmoidSlider->GetValueRel();
    // The allocation does not throw; if it fails, the old picture stays but the value below is
    // still stored.
    std::unique_ptr<unsigned int[]> buffer(new (std::nothrow) unsigned int[size_t(kCurveWidth) * kCurveHeight]);
    if (buffer) {
        MP_UI_DrawSigmoidCurve(buffer.get(), kCurveWidth, kCurveHeight, kCurveWidth, rel);
        // The QImage uses the buffer without copying it, with 236 × 4 = 944 bytes per line.
        const QImage image(reinterpret_cast<const uchar*>(buffer.get()), kCurveWidth, kCurveHeight,
                           kCurveWidth * 4, QImage::Format_ARGB32);
        // The pixmap holds its own copy, so the buffer may go when this returns.
        m_pSigmoidCurveLabel->setPixmap(CreatePixmapOnGuiThread(image));
    }
    // Stored atomically so that DynamicsValueRel and CompressionValueRel can be read off the GUI
    // thread.
    m_fCompressionRel.store(rel);
}

// Gives the same stored value as CompressionValueRel, as last written by UpdateSigmoidCurve, not
// read live from the slider.
float HDROperatorDockWidget::DynamicsValueRel() const { return m_fCompressionRel.load(); }

float HDROperatorDockWidget::CompressionValueRel() const { return m_fCompressionRel.load(); }

// Moves the slider and then redraws the curve and stores the new value, so the picture and the
// readers follow it at once.
void HDROperatorDockWidget::SetDynamicsValueRel(float value)
{
    m_pSigmoidSlider->SetValueRel(value);
    UpdateSigmoidCurve();
}

void HDROperatorDockWidget::UpdateDeGhostLocalState()
{
    // Example: with the group unchecked, the combo stays disabled even while the checkbox is
    // checked.
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostLocalCheckBox->isChecked() && m_pDeGhostGroupBox->isChecked());
}

// No control is connected to these two; they can only be invoked by name.
void HDROperatorDockWidget::deghostOptimizeButtonClicked() {}
// Emits the forced operator update and does nothing else.
void HDROperatorDockWidget::bwCheckBoxChanged() { emit operatorUpdatedForced(); }
