/*
 * Builds the exposure series dock from three parts: a hidden weight-preset combo box, one
 * HDRExposureGroupBox for the current series' first exposure, and a transparent spacer. Each build
 * step's time goes to the log. The panel's exposure signals are wired by name to the parent's
 * slots of the same names, and only then to the dock's own highlight reset. SetExposureSeries
 * fills or empties the panel and sets the title count and the content height. A preset change
 * recalculates the global weights through CExposureSeries and sends exposure 0's new weight out
 * through the panel's weight slider. Series edits act on the current series first and then ask
 * MainWindowServices to reorder or analyse.
 */
#include "hdr_exposure_dock.h"

#include "hdr_exposure_group_box.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "foundation/gui/style_sheet.h"
#include "model/exposure.h"
#include "model/exposure_series.h"

#include <QGroupBox>
#include <QMetaObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// The value is a combo box index; LoadProject accepts only 0 up to ePresetCount - 1.
const char* const kPresetKey = "ExposureDock/Preset";

// The panel's signals, connected to the receiver's slots of the same names in this order: a display slot of
// the receiver must run before the dock's own highlight reset.
const char* const kReceiverSignatures[] = {
    "activateExposure(CExposure*,bool)", "syntheticExposure(CExposure*)", "deleteExposure(CExposure*)",
    "displayExposureColour(CExposure*)", "displayExposureWeightmap(CExposure*)",
    "globalWeightChanged(CExposure*,float)", "synExposureValueChanged(CExposure*,float)",
};

// May return null, so each caller below checks the pointer before use.
MainWindowServices* Window() { return MainWindowServices::instance(); }

}  // namespace

HDRExposureDockWidget::HDRExposureDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    // Each build block is timed on its own: start is taken again before the next block.
    double start = MP_GetTimestamp();
    QVBoxLayout* layout = ContentLayout();
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(5);
    layout->setContentsMargins(9, 11, 7, 11);

    m_pWeightPresetGroup = new QGroupBox(tr("HDR WeightPresets"));
    layout->addWidget(m_pWeightPresetGroup);
    m_pWeightPresetGroup->setToolTip(GUI::ToolTipText(tr("tooltip HDRWeightPreset Groupbox")));
    auto* presetLayout = new QVBoxLayout(m_pWeightPresetGroup);
    presetLayout->setContentsMargins(4, 1, 4, 5);
    m_pWeightPresetComboBox = new GUI::CComboBox(this, false);
    presetLayout->addWidget(m_pWeightPresetComboBox);
    const QString presetTexts[ePresetCount] = {tr("HDR WeightPreset custom"), tr("HDR WeightPreset equal"),
                                               tr("HDR WeightPreset Luminance"), tr("HDR WeightPreset Congruence"),
                                               tr("HDR WeightPreset LuminanceCongruence")};
    for (const QString& text : presetTexts) m_pWeightPresetComboBox->addItem(QIcon(), text);
    m_pWeightPresetComboBox->setMaxVisibleItems(10);
    // The start value is no choice of the user: it must not recalculate anything.
    m_pWeightPresetComboBox->SetCurrentIndex(ePresetEqual, true);
    // This is connected only after the start index is set, so setting it cannot reach
    // comboBoxIndexChanged.
    connect(m_pWeightPresetComboBox, &QComboBox::currentIndexChanged, this,
            &HDRExposureDockWidget::comboBoxIndexChanged);
    // Hidden or not, the combo box still holds the index that WeightPresetIndex returns.
    m_pWeightPresetGroup->hide();
    LogPrintf(" %d ms - HDRWeightPresets\n", int(MP_GetElapsedMs(start)));
    start = MP_GetTimestamp();

    // The panel gets the dock so it can ask GroupBoxIndex for its place in the series.
    m_pExposureGroupBox = new HDRExposureGroupBox(ContentWidget(), this);
    layout->addWidget(m_pExposureGroupBox);
    // Qt calls the slots of one signal in connection order, so this call stays ahead of the two
    // resetLabelHighlights connections below.
    connectToReceiver(parent);
    connect(m_pExposureGroupBox, &HDRExposureGroupBox::displayExposureColour, this,
            &HDRExposureDockWidget::resetLabelHighlights);
    connect(m_pExposureGroupBox, &HDRExposureGroupBox::displayExposureWeightmap, this,
            &HDRExposureDockWidget::resetLabelHighlights);
    connect(m_pExposureGroupBox, &HDRExposureGroupBox::selectWeightColor, this,
            &HDRExposureDockWidget::selectWeightColor);
    m_pExposureGroupBox->setToolTip(GUI::ToolTipText(tr("tooltip Belichtungsreihenbild an/aus")));
    LogPrintf(" %d ms - HDRGroupBoxes\n", int(MP_GetElapsedMs(start)));
    start = MP_GetTimestamp();

    m_pSpacerWidget = new QWidget(this);
    layout->addWidget(m_pSpacerWidget);
    // Adds 200 pixels of empty, transparent room below the panel.
    m_pSpacerWidget->setFixedHeight(200);
    m_pSpacerWidget->setStyleSheet(QStringLiteral("QWidget { background: transparent; }"));
    LogPrintf(" %d ms - spacerItem\n", int(MP_GetElapsedMs(start)));
}

HDRExposureDockWidget::~HDRExposureDockWidget()
{
    const double start = MP_GetTimestamp();
    // The panel is deleted here and its pointer nulled; deleting it also removes it from its
    // parent's children, so Qt does not delete it a second time.
    delete m_pExposureGroupBox;
    m_pExposureGroupBox = nullptr;
    LogPrintf("~HDRExposureDockWidget: %d ms\n", int(MP_GetElapsedMs(start)));
}

void HDRExposureDockWidget::connectToReceiver(QObject* receiver)
{
    if (!receiver) return;
    const QMetaObject* meta = receiver->metaObject();
    for (const char* signature : kReceiverSignatures) {
        // The normalised spelling is what indexOfSlot and the string form of connect compare
        // against.
        const QByteArray normalised = QMetaObject::normalizedSignature(signature);
        // A receiver without the slot loses that action only; the dock still works.
        if (meta->indexOfSlot(normalised.constData()) < 0) {
            LogPrintf("HDRExposureDockWidget -> slot not available: %s::%s\n", meta->className(),
                      normalised.constData());
            continue;
        }
        // The string form of connect marks a signal with "2" and a slot with "1".
        connect(m_pExposureGroupBox, (QByteArray("2") + normalised).constData(), receiver,
                (QByteArray("1") + normalised).constData());
    }
}

void HDRExposureDockWidget::GetHelpText(QString& text) { text = tr("HDRExposureDockWidget zalmo"); }

void HDRExposureDockWidget::SaveProject(QSettings* settings, const QString& dataFolder)
{
    (void)dataFolder;
    // A null settings object writes nothing.
    if (settings) settings->setValue(QLatin1String(kPresetKey), m_pWeightPresetComboBox->currentIndex());
}

void HDRExposureDockWidget::LoadProject(QSettings* settings, const QString& dataFolder)
{
    (void)dataFolder;
    if (!settings) return;
    // An index outside the list would leave the combo box without a current item, and -1 switches the
    // weight presets off in every calculation: a damaged value counts as the missing key.
    bool number = false;
    // A missing key yields ePresetCustom. A stored "abc" fails toInt and a stored 7 is at or above
    // ePresetCount; both become 0.
    int index = settings->value(QLatin1String(kPresetKey), int(ePresetCustom)).toInt(&number);
    if (!number || index < 0 || index >= ePresetCount) index = ePresetCustom;
    m_pWeightPresetComboBox->SetCurrentIndex(index, true);
}

void HDRExposureDockWidget::showEmptySeries()
{
    // Empties the panel, zeroes the panel count and sets the title without an image count.
    m_pExposureGroupBox->SetExposure(nullptr, false);
    m_iExposureGroupBoxCount = 0;
    SetTitleText(tr("Belichtungsreihe"));
}

void HDRExposureDockWidget::SetExposureSeries(CExposureSeries* series, bool thumbnailsOnly)
{
    // A null series counts as 0, so series is dereferenced only when count is above 0.
    const int count = series ? series->Count() : 0;
    if (thumbnailsOnly) {
        // The main window frees exposures and series between two refreshes: a panel whose exposure is no
        // longer the series' first must not be handed to anyone again.
        CExposure* shown = m_pExposureGroupBox->Exposure();
        // Compares pointers: the panel is refreshed only if the very same exposure is still first.
        if (count > 0 && shown && series->GetExposure(0) == shown)
            m_pExposureGroupBox->SetExposure(shown, true);
        else
            showEmptySeries();
        return;
    }
    if (count < 1) {
        showEmptySeries();
        return;
    }
    // Content height is (panel height + 20) times the panel count; for example, a 300-pixel panel
    // gives 320.
    const int height = m_pExposureGroupBox->height();
    // The count is 0 while the panel is being filled and 1 once it holds the exposure.
    m_iExposureGroupBoxCount = 0;
    m_pExposureGroupBox->SetExposure(series->GetExposure(0), false);
    m_iExposureGroupBoxCount = 1;
    // %n takes the series' image count, so a 4-image series reads as 4 although the panel shows
    // only the first.
    SetTitleText(tr("Belichtungsreihe mit %n Bild(ern)", nullptr, count));
    ContentWidget()->setFixedHeight((height + 20) * m_iExposureGroupBoxCount);
}

void HDRExposureDockWidget::ResetDisplayToggle(CExposureSeries* series)
{
    // A null or empty series leaves the toggle as it is.
    if (series && series->Count() > 0) m_pExposureGroupBox->SetDisplayToggle(false);
}

void HDRExposureDockWidget::ScrollToTop() { ScrollArea()->verticalScrollBar()->setValue(0); }

int HDRExposureDockWidget::WeightPresetIndex() const { return m_pWeightPresetComboBox->currentIndex(); }

int HDRExposureDockWidget::GroupBoxIndex(const HDRExposureGroupBox* groupBox) const
{
    // With one panel, place 0 is the only place; the panel's up move therefore never swaps, and
    // its down move swaps places 0 and 1.
    return groupBox && groupBox == m_pExposureGroupBox ? 0 : -1;
}

// Runs after either display signal and clears both thumbnails' highlights.
void HDRExposureDockWidget::resetLabelHighlights() { m_pExposureGroupBox->SetLabelHighlights(false, false); }

void HDRExposureDockWidget::invertOrder()
{
    CExposureSeries* series = CExposureSeries::GetCurrent();
    if (!series) return;
    const int n = series->Count();
    // Swaps mirrored pairs from the outside in. For n = 5 it swaps (0,4) and (1,3) and leaves 2
    // alone; n of 0 or 1 swaps nothing.
    for (int i = 0; i < n / 2 && i != n - 1 - i; ++i) series->SwapExposures(i, n - 1 - i);
    // The main window is told of the new order only after all the swaps are done.
    if (MainWindowServices* window = Window()) window->reorderExposures(true);
}

void HDRExposureDockWidget::removeUnused()
{
    if (MainWindowServices* window = Window()) window->removeUnusedImages();
}

void HDRExposureDockWidget::resetAnalyseExposureSeries()
{
    CExposureSeries* series = CExposureSeries::GetCurrent();
    if (!series) return;
    // Switches every inactive exposure back on, then asks the main window to reorder as after
    // invertOrder.
    for (CExposure* exposure : series->Exposures())
        if (!exposure->m_bActive) exposure->m_bActive = true;
    if (MainWindowServices* window = Window()) window->reorderExposures(true);
}

void HDRExposureDockWidget::analyseExposureSeries()
{
    if (MainWindowServices* window = Window()) window->analyseExposureSeries();
}

void HDRExposureDockWidget::selectWeightColor() {}

void HDRExposureDockWidget::comboBoxIndexChanged(int index)
{
    // Exposure 0 carries the new weight to the main window: without one there is nothing to weigh.
    CExposureSeries* series = CExposureSeries::GetCurrent();
    if (!series || series->Count() < 1) return;
    // Sets the global weights for the chosen preset; the combo box index passes through unchanged.
    series->CalcGlobalHDRWeights(index);
    CExposure* first = series->GetExposure(0);
    // The slider must read exposure 0's computed weight before the next line overwrites it.
    m_pExposureGroupBox->WeightSlider()->SetValueRel(first->m_fGlobalWeight);
    // -1 tells the main window that a preset set this weight, so it keeps the preset's index.
    first->m_fGlobalWeight = -1.0f;
    // Emits globalWeightChanged with the slider's relative position, so the main window receives
    // the preset's weight for exposure 0.
    m_pExposureGroupBox->sliderWeightValueChanged();
    // The full refresh rebuilds the panel from the series after the weights have changed.
    SetExposureSeries(series, false);
}

void HDRExposureDockWidget::weightPresetButtonClicked() {}

void HDRExposureDockWidget::ResetPresetToIndex(int index) { m_pWeightPresetComboBox->SetCurrentIndex(index, true); }

void HDRExposureDockWidget::SetWeightPresetButtonByComboBoxIndex() {}
