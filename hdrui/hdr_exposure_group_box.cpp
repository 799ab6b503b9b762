/*
 * Builds and drives one exposure panel: two clickable thumbnails, a master mark, a synthetic check
 * box, a delete button, weight and exposure-value sliders, and a spacer. SetExposure either fills
 * these parts from a CExposure and enables them by its active flag, or hides and empties the
 * panel; the thumbnails-only path only redraws the two pixmaps. User actions leave as signals that
 * carry the shown exposure, and some first reset the display toggles through MainWindowServices.
 * The title check box switches the thumbnails, the delete button and both sliders together. Up and
 * down moves ask the dock for the panel's place and swap exposures in the current series.
 */
#include "hdr_exposure_group_box.h"

#include "hdr_exposure_dock.h"
#include "hdr_exposure_label.h"

#include "common/main_window_services.h"
#include "foundation/gui/hdr_slider.h"
#include "foundation/gui/style_sheet.h"
#include "model/exposure.h"
#include "model/exposure_series.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The main window's reset of the display toggles; nothing without a main window.
void ResetDisplayToggles()
{
    if (MainWindowServices* window = MainWindowServices::instance()) window->exposureDockResetDisplayToggle();
}

void ReorderExposures()
{
    // Each swap below is followed by this reorder call; nothing happens without a main window.
    if (MainWindowServices* window = MainWindowServices::instance()) window->reorderExposures(true);
}

}  // namespace

HDRExposureGroupBox::HDRExposureGroupBox(QWidget* parent, HDRExposureDockWidget* dock)
    : QGroupBox(parent), m_pDock(dock)
{
    // QGroupBox emits clicked only while checkable, so this slot acts only after SetExposure has
    // shown an exposure.
    connect(this, &QGroupBox::clicked, this, &HDRExposureGroupBox::activateClicked);
    setMaximumWidth(260);

    auto* column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->setContentsMargins(4, 5, 4, 5);
    column->setSpacing(5);

    auto* thumbnails = new QHBoxLayout();
    thumbnails->setContentsMargins(0, 1, 0, 1);
    thumbnails->setSpacing(2);
    m_pColourLabel = new HDRExposureLabel(this);
    m_pColourLabel->setToolTip(GUI::ToolTipText(tr("tooltip Belichtungsreihenbild")));
    m_pWeightmapLabel = new HDRExposureLabel(this);
    m_pWeightmapLabel->setToolTip(GUI::ToolTipText(tr("tooltip Gewichtungsbild")));
    thumbnails->addWidget(m_pColourLabel);
    thumbnails->addWidget(m_pWeightmapLabel);
    // Both thumbnails share labelClicked, which tells them apart by sender().
    connect(m_pColourLabel, &HDRExposureLabel::clicked, this, &HDRExposureGroupBox::labelClicked);
    connect(m_pWeightmapLabel, &HDRExposureLabel::clicked, this, &HDRExposureGroupBox::labelClicked);
    column->addLayout(thumbnails);

    auto* marks = new QHBoxLayout();
    marks->setContentsMargins(0, 0, 0, 0);
    m_pMasterLabel = new QLabel(tr("Master"), this);
    // Stays hidden until SetExposure shows it for a master exposure.
    m_pMasterLabel->hide();
    m_pSyntheticCheckBox = new QCheckBox(tr("Synthetisch"), this);
    m_pSyntheticCheckBox->setToolTip(GUI::ToolTipText(tr("tooltip Synthetisch checkbox")));
    connect(m_pSyntheticCheckBox, &QCheckBox::clicked, this, &HDRExposureGroupBox::syntheticClicked);
    m_pDeleteButton = new QPushButton(this);
    m_pDeleteButton->setIcon(QIcon::fromTheme(QStringLiteral("ExposureDelete"), QIcon()));
    m_pDeleteButton->setMaximumSize(18, 18);
    m_pDeleteButton->setToolTip(GUI::ToolTipText(tr("Bild entfernen")));
    connect(m_pDeleteButton, &QPushButton::clicked, this, &HDRExposureGroupBox::deleteClicked);
    marks->addWidget(m_pMasterLabel);
    marks->addWidget(m_pSyntheticCheckBox);
    marks->addWidget(m_pDeleteButton, 0, Qt::AlignRight);
    column->addLayout(marks);

    // Range 0 to 100 with default 50; the signals carry the slider's relative position, not this
    // number.
    m_pWeightSlider = new HDRSlider(this, tr("Globales Gewicht"), tr("schwach"), tr("stark"), QStringLiteral("%"), 0,
                                    100, 5, 1, false, QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), false);
    column->addWidget(m_pWeightSlider);
    m_pWeightSlider->setToolTip(GUI::ToolTipText(tr("tooltip Global weight slider")));
    connect(m_pWeightSlider, &HDRSlider::valueUpdated, this, &HDRExposureGroupBox::sliderWeightValueChanged);
    m_pWeightSlider->SetDefaultValue(50);
    m_pWeightSlider->setMinimumWidth(246);

    // Range -100 to 100 with default 0; the signal carries the relative position.
    m_pExposureValueSlider = new HDRSlider(this, tr("Belichtungswert"), tr("dunkel"), tr("hell"), QStringLiteral("%"),
                                           -100, 100, 10, 1, false, QStringLiteral("stop:0 #0f0f0f, stop:1 #efefef"),
                                           false);
    column->addWidget(m_pExposureValueSlider);
    m_pExposureValueSlider->setToolTip(GUI::ToolTipText(tr("tooltip EV slider")));
    m_pExposureValueSlider->SetDefaultValue(0);
    connect(m_pExposureValueSlider, &HDRSlider::valueUpdated, this,
            &HDRExposureGroupBox::sliderSynExposureValueChanged);

    m_pSpacer = new QWidget(this);
    column->addWidget(m_pSpacer);
    m_pSpacer->setFixedHeight(80);

    // The panel starts empty: unchecked, disabled and without a title check box until it is given
    // an exposure.
    m_pSyntheticCheckBox->hide();
    setCheckable(false);
    setChecked(false);
    setEnabled(false);
}

HDRExposureGroupBox::~HDRExposureGroupBox() = default;

void HDRExposureGroupBox::showEvent(QShowEvent* event)
{
    // The style is applied on the first show only; m_bStyled keeps later shows from redoing it and
    // refitting the size.
    if (!m_bStyled) {
        GUI::ApplyResolvedStyleSheet(m_pMasterLabel, QStringLiteral("font-weight: bold; color: #STYLE_TEXTCOLOR+2;"));
        m_pSpacer->setStyleSheet(QStringLiteral("QWidget { background: transparent; }"));
        adjustSize();
        m_bStyled = true;
    }
    QGroupBox::showEvent(event);
}

void HDRExposureGroupBox::setThumbnails(CExposure* exposure)
{
    QPixmap colour, weightmap;
    // The pixmaps are rendered at the labels' size at this moment; the exposure must be non-null,
    // and both callers check this.
    exposure->GetPreviewPixmapFiltered(&colour, m_pColourLabel->width(), m_pColourLabel->height());
    exposure->GetWeightMapPixmap(&weightmap, m_pWeightmapLabel->width(), m_pWeightmapLabel->height());
    m_pColourLabel->setPixmap(colour);
    m_pWeightmapLabel->setPixmap(weightmap);
}

void HDRExposureGroupBox::SetExposure(CExposure* exposure, bool thumbnailsOnly)
{
    if (thumbnailsOnly) {
        // A null exposure on the thumbnails-only path changes nothing.
        if (exposure) setThumbnails(exposure);
        return;
    }

    m_pSyntheticCheckBox->setText(tr("Synthetisch"));
    m_pColourLabel->show();
    m_pWeightmapLabel->show();
    // The new exposure, or null, is stored before any part changes, so later signals carry it.
    m_pExposure = exposure;
    if (exposure) {
        setVisible(true);
        // Checkable comes first because QGroupBox ignores setChecked while it is not checkable.
        setCheckable(true);
        setChecked(exposure->m_bActive);
        setEnabled(true);
        // A group box title reads "&" as a shortcut mark: a file name shows as it is.
        setTitle(QString(exposure->GetFileName()).replace(QLatin1Char('&'), QLatin1String("&&")));
        m_pSyntheticCheckBox->setChecked(exposure->m_bSynthetic);
        // Read back after setChecked, so it equals the exposure's active flag.
        const bool active = isChecked();
        m_pDeleteButton->setEnabled(active);
        m_pColourLabel->setEnabled(active);
        m_pWeightmapLabel->setEnabled(active);
        setThumbnails(exposure);
        m_pWeightSlider->SetEnabledSilent(active);
        m_pExposureValueSlider->SetEnabledSilent(active);
        // A weight of -1 (set by a weight preset) reads as 0 here: the slider clamps relative positions.
        m_pWeightSlider->SetValueRel(exposure->m_fGlobalWeight);
        m_pExposureValueSlider->SetValueRel(exposure->m_fExposureValue);
        m_pMasterLabel->setVisible(exposure->m_bMaster);
        m_pSyntheticCheckBox->hide();
        // A master exposure offers no delete button.
        m_pDeleteButton->setVisible(!exposure->m_bMaster);
    } else {
        setVisible(false);
        setCheckable(false);
        setChecked(false);
        setEnabled(false);
        setTitle(QString());
        m_pSyntheticCheckBox->setChecked(false);
        m_pSyntheticCheckBox->show();
        m_pDeleteButton->setEnabled(true);
        m_pDeleteButton->hide();
        m_pMasterLabel->hide();
        // Clearing drops the previous exposure's pictures from the empty panel.
        m_pColourLabel->clear();
        m_pWeightmapLabel->clear();
    }
    // Both branches end here: the sliders are shown and the spacer is hidden.
    m_pWeightSlider->show();
    m_pExposureValueSlider->show();
    m_pSpacer->hide();
}

void HDRExposureGroupBox::SetLabelHighlights(bool colour, bool weightmap)
{
    m_pColourLabel->setHighlight(colour);
    m_pWeightmapLabel->setHighlight(weightmap);
}

void HDRExposureGroupBox::activateClicked(bool checked)
{
    if (!checked) {
        // The fusion needs one image: the last active one cannot be switched off.
        const CExposureSeries* series = CExposureSeries::GetCurrent();
        // For example, with one active image left, unchecking it re-checks the box and emits
        // nothing.
        if (series && series->CountActive() == 1) {
            // The blocker keeps the re-check from emitting the group box's signals.
            const QSignalBlocker blocker(this);
            setChecked(true);
            return;
        }
    }
    // Emitted before the parts are switched, with the state the user chose.
    emit activateExposure(m_pExposure, checked);
    m_pDeleteButton->setEnabled(checked);
    // A widget disabled by name stays disabled when the group box is checked again: the thumbnails are
    // switched with the rest, so a re-activated image can be displayed at once.
    m_pColourLabel->setEnabled(checked);
    m_pWeightmapLabel->setEnabled(checked);
    m_pWeightSlider->SetEnabledSilent(checked);
    m_pExposureValueSlider->SetEnabledSilent(checked);
}

void HDRExposureGroupBox::setMasterClicked() {}

void HDRExposureGroupBox::syntheticClicked()
{
    // Only an empty panel resets the display toggles first; the signal is emitted in both cases,
    // with null possible.
    if (!m_pExposure) ResetDisplayToggles();
    emit syntheticExposure(m_pExposure);
}

void HDRExposureGroupBox::deleteClicked()
{
    // The toggles are reset before the main window receives the delete request.
    ResetDisplayToggles();
    emit deleteExposure(m_pExposure);
}

void HDRExposureGroupBox::labelClicked()
{
    // Clicks on an empty panel are ignored.
    if (!m_pExposure) return;
    // The label reports the click before it changes its own highlight: its flag still holds the state
    // before the press.
    const QObject* from = sender();
    if (from == m_pColourLabel) {
        ResetDisplayToggles();
        // For example, a plain colour label (highlight false) sets the toggle to true, meaning its
        // picture is now displayed.
        m_bDisplayToggle = !m_pColourLabel->m_bHighlighted;
        emit displayExposureColour(m_pExposure);
    } else if (from == m_pWeightmapLabel) {
        ResetDisplayToggles();
        m_bDisplayToggle = !m_pWeightmapLabel->m_bHighlighted;
        emit displayExposureWeightmap(m_pExposure);
    }
}

void HDRExposureGroupBox::upButtonClicked()
{
    CExposureSeries* series = CExposureSeries::GetCurrent();
    // Without a dock the place is -1, so nothing moves.
    const int i = m_pDock ? m_pDock->GroupBoxIndex(this) : -1;
    if (!series || i <= 0 || i >= series->Count()) return;
    series->SwapExposures(i, i - 1);
    ReorderExposures();
}

void HDRExposureGroupBox::downButtonClicked()
{
    CExposureSeries* series = CExposureSeries::GetCurrent();
    const int i = m_pDock ? m_pDock->GroupBoxIndex(this) : -1;
    // The last place, or a single-image series where 0 >= 0, returns without swapping.
    if (!series || i < 0 || i >= series->Count() - 1) return;
    series->SwapExposures(i, i + 1);
    ReorderExposures();
}

void HDRExposureGroupBox::sliderWeightValueChanged()
{
    // Also called directly by the dock after a preset change, so this emits regardless of sender.
    if (m_pExposure) emit globalWeightChanged(m_pExposure, m_pWeightSlider->GetValueRel());
}

void HDRExposureGroupBox::sliderSynExposureValueChanged()
{
    // Emits only for a change coming from the slider itself; a direct call, which has no sender,
    // emits nothing.
    if (m_pExposure && sender() == m_pExposureValueSlider)
        emit synExposureValueChanged(m_pExposure, m_pExposureValueSlider->GetValueRel());
}
