// The "Informations-Assistent": one row per finishing function that currently changes the image, each with a
// button that leads to the finishing mode and a button that resets the function through its own reset
// control. The rows are evaluated only when RecalcExpertInfoArea runs.

#include "post_processing_dock.h"

#include "post_processing.h"
#include "stack_list_widget.h"

#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Wraps an already translated text in an H4 paragraph followed by an empty paragraph, so every
// tooltip of this group renders as rich text with the same heading size.
QString InfoTip(const QString& translated)
{
    return QStringLiteral("<H4><p>") + translated + QStringLiteral("</p></H4><p></p>");
}

// Untranslated texts of one info row: theme icon names for its two buttons, and translation source
// strings that go through tr() only when the row is built.
struct SInfoRowText
{
    const char* icon;
    const char* iconTip;
    const char* label;
    const char* clearIcon;
    const char* clearTip;
};

// Indexed like m_InfoRows, the active array in RecalcExpertInfoArea and the resets array in
// infoAreaClearButtonClicked, so a position here ties a row's texts to its test and to its reset
// control; all four must keep the same order. QT_TRANSLATE_NOOP only marks the strings for
// extraction under the dock's context, which is why tr() finds them later.
const SInfoRowText kInfoRowTexts[HDRPostProcessingDockWidget::kInfoRows] = {
    {"InfoArea_FarbSpektrum", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea Farbspektrum Button"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Farbempfindlichkeit aktiv"), "InfoArea_Default",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea ColorSpektrum Clear Button")},
    {"InfoArea_Farbfilter", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea ColorFilter Button"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Farbfilter aktiv"), "InfoArea_Default",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea ColorFilter Clear Button")},
    {"InfoArea_Fotofilm", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea FilmType Button"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Fotofilm aktiv"), "InfoArea_Default",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea FilmType Clear Button")},
    {"InfoArea_Optimizer", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea Optimizer Button"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungs-Assistent aktiv"), "InfoArea_Clear",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea Optimizer Clear Button")},
    {"InfoArea_HSLBlend", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea HSLBlend Button"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "X Color aktiv"), "InfoArea_Default",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea HSLBlend Clear Button")},
    {"InfoArea_Farbtonung", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea ColorTone Button"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Farbtonung aktiv"), "InfoArea_Default",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea ColorTone Clear Button")},
    {"InfoArea_Grain", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea GrainAnalog Button"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Natürliches Korn aktiv"), "InfoArea_Default",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea GrainAnalog Clear Button")},
    {"InfoArea_GrainFraktal", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea GrainFraktal Button"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Fraktales Korn aktiv"), "InfoArea_Default",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip InfoArea GrainFraktal Clear Button")},
};

// A missing theme icon falls back to an empty QIcon, which leaves a blank 20x20 button that still
// reacts to clicks.
QPushButton* InfoButton(QWidget* parent, const char* icon, const QString& tip)
{
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setCheckable(false);
    button->setFixedSize(20, 20);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon), QIcon()));
    button->setToolTip(InfoTip(tip));
    return button;
}

}  // namespace

// Builds the group once, at a fixed width of 254 (minimum equals maximum). It adds the failure
// line first, then one row per kInfoRowTexts entry, then the nothing label; which of these show is
// decided later by RecalcExpertInfoArea.
void HDRPostProcessingDockWidget::CreateInfoGroup()
{
    m_pInfoGroupBox = new QGroupBox(tr("Informations-Assistent"), this);
    m_pInfoGroupBox->setObjectName(QStringLiteral("m_pInfoGroupBox"));
    m_pInfoGroupBox->setMinimumWidth(254);
    m_pInfoGroupBox->setMaximumWidth(254);
    m_pInfoGroupBox->setToolTip(InfoTip(tr("tooltip Informations-Assistent")));
    auto* column = new QVBoxLayout(m_pInfoGroupBox);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);

    // First, since it tells of something that did not happen: the operators the last run left out.
    auto* failureRow = new QHBoxLayout;
    m_pInfoFailureIcon = new QLabel(this);
    m_pInfoFailureIcon->setFixedSize(20, 20);
    m_pInfoFailureIcon->setAlignment(Qt::AlignCenter);
    m_pInfoFailureIcon->setPixmap(QIcon::fromTheme(QStringLiteral("InfoArea_Failed")).pixmap(16, 16));
    m_pInfoFailureLabel = new QLabel(this);
    m_pInfoFailureLabel->setObjectName(QStringLiteral("m_pInfoFailureLabel"));
    m_pInfoFailureLabel->setWordWrap(true);
    // Plain text, so operator names and kernel keys taken from the stack or the definitions appear
    // literally and are never read as markup.
    m_pInfoFailureLabel->setTextFormat(Qt::PlainText);
    failureRow->addWidget(m_pInfoFailureIcon, 0, Qt::AlignTop);
    failureRow->addWidget(m_pInfoFailureLabel, 1);
    column->addLayout(failureRow);
    // Hidden until UpdateOperatorFailureLine finds an operator whose last run was not applied.
    m_pInfoFailureIcon->hide();
    m_pInfoFailureLabel->hide();

    for (int i = 0; i < kInfoRows; ++i) {
        const SInfoRowText& text = kInfoRowTexts[i];
        auto* row = new QHBoxLayout;
        SInfoRow& r = m_InfoRows[i];
        // All icon buttons share finishModeButtonClicked and all clear buttons share
        // infoAreaClearButtonClicked, which tells the rows apart by sender().
        r.pIcon = InfoButton(this, text.icon, tr(text.iconTip));
        connect(r.pIcon, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::finishModeButtonClicked);
        r.pLabel = new QLabel(tr(text.label), this);
        r.pClear = InfoButton(this, text.clearIcon, tr(text.clearTip));
        connect(r.pClear, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::infoAreaClearButtonClicked);
        row->addWidget(r.pIcon);
        row->addWidget(r.pLabel);
        row->addWidget(r.pClear);
        column->addLayout(row);
    }
    auto* last = new QHBoxLayout;
    m_pInfoNothingLabel = new QLabel(tr("keine Sonderfunktionen aktiv"), this);
    last->addWidget(m_pInfoNothingLabel);
    column->addLayout(last);
    // Until RecalcExpertInfoArea first runs, every row and the nothing label are visible together.
    ContentLayout()->addWidget(m_pInfoGroupBox);
}

void HDRPostProcessingDockWidget::RecalcExpertInfoArea()
{
    // Returns early when CreateInfoGroup has not built the group yet; the code below uses the row
    // widgets without null checks.
    if (!m_pInfoGroupBox)
        return;
    // The toning row counts as active when any tone button is checked; null entries are skipped.
    bool anyTone = false;
    for (QPushButton* button : m_pColorTonesButtons)
        anyTone = anyTone || (button && button->isChecked());
    // Order must match kInfoRowTexts. A null control makes its row inactive. The slider tests need
    // a relative value of at least 0.001, so a slider at 0.0005 counts as off.
    const bool active[kInfoRows] = {
        m_pColorSpectrumResetButton && m_pColorSpectrumResetButton->isEnabled(),
        m_pGreyScaleIntensitySlider && m_pGreyScaleIntensitySlider->GetValueRel() >= 0.001f,
        CurrentFilmType() != 0,   // the film itself, not the row: a separator row holds no film
        m_pOptimizeAllActiveButton && m_pOptimizeAllActiveButton->isChecked(),
        m_pHSLBlendSlider && m_pHSLBlendSlider->GetValueRel() >= 0.001f,
        anyTone,
        m_pGrainAnalogResetButton && m_pGrainAnalogResetButton->isEnabled(),
        m_pGrainFraktalResetButton && m_pGrainFraktalResetButton->isEnabled(),
    };
    bool any = false;
    for (int i = 0; i < kInfoRows; ++i) {
        m_InfoRows[i].pIcon->setVisible(active[i]);
        m_InfoRows[i].pLabel->setVisible(active[i]);
        m_InfoRows[i].pClear->setVisible(active[i]);
        any = any || active[i];
    }
    // Shown only when no row is active, so the area never appears empty.
    m_pInfoNothingLabel->setVisible(!any);
    // The failure line is refreshed on every recalculation, alongside the rows.
    UpdateOperatorFailureLine();
}

// Any code other than the two named ones, unknown codes included, gets the generic reason.
QString HDRPostProcessingDockWidget::OperatorFailureReason(int failure)
{
    switch (failure) {
    case ePPTextureMissing: return tr("Textur fehlt");
    case ePPOutOfMemory: return tr("nicht genug Speicher");
    default: return tr("konnte nicht berechnet werden");
    }
}

// Lists every operator whose iLastFailure differs from ePPApplied. For example, two failures give
// "Nicht angewendet: A (Textur fehlt), B (nicht genug Speicher)". Without m_pPostProcessing the
// list stays empty and the line is hidden.
void HDRPostProcessingDockWidget::UpdateOperatorFailureLine()
{
    if (!m_pInfoFailureLabel)
        return;
    QStringList failed;
    if (m_pPostProcessing) {
        const std::vector<SPPOperator>& ops = m_pPostProcessing->Operators();
        for (int i = 0; i < int(ops.size()); ++i) {
            if (ops[size_t(i)].iLastFailure == ePPApplied)
                continue;
            // The name the stack shows, translated; the key for an operator the catalogue does not hold.
            QListWidgetItem* row = m_pStackList && i < m_pStackList->count() ? m_pStackList->item(i) : nullptr;
            const QString name = row ? row->text() : ops[size_t(i)].sKernel;
            failed << QStringLiteral("%1 (%2)").arg(name, OperatorFailureReason(ops[size_t(i)].iLastFailure));
        }
    }
    // An empty list clears the text and hides both the label and the icon.
    m_pInfoFailureLabel->setText(failed.isEmpty() ? QString() : tr("Nicht angewendet: %1").arg(failed.join(QStringLiteral(", "))));
    m_pInfoFailureLabel->setVisible(!failed.isEmpty());
    m_pInfoFailureIcon->setVisible(!failed.isEmpty());
}

void HDRPostProcessingDockWidget::ShowOperatorFailures(const CPostProcessing* chain)
{
    // Ignores null chains and reports from any chain other than the one the dock holds, so results
    // from another chain never reach the line.
    if (!chain || chain != m_pPostProcessing)
        return;
    // Stack item states are refreshed first; both updates read the same iLastFailure values.
    UpdateStackItemStates();
    UpdateOperatorFailureLine();
}

void HDRPostProcessingDockWidget::infoAreaClearButtonClicked()
{
    // Reset controls in row order. The optimizer row resets through m_pOptimizeAllInActiveButton,
    // which is not the button its active test reads.
    QPushButton* const resets[kInfoRows] = {
        m_pColorSpectrumResetButton, m_pColorFilterResetButton, m_pFilmTypResetButton,
        m_pOptimizeAllInActiveButton, m_pHSLBlendResetButton, m_pColorTonesResetButton,
        m_pGrainAnalogResetButton, m_pGrainFraktalResetButton,
    };
    // sender() identifies which row's clear button fired. When the slot is called directly,
    // sender() is null, no reset runs, and the area is still recalculated.
    QObject* from = sender();
    for (int i = 0; i < kInfoRows; ++i)
        if (from == m_InfoRows[i].pClear && resets[i])
            resets[i]->click();
    // Recalculated at once so the rows reflect the state the reset left behind.
    RecalcExpertInfoArea();
}
