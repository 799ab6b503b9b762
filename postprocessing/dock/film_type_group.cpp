// The "Filmtyp" group: a film look from the film-type file with its intensity and graining, and whether it
// applies before or after tone mapping.

#include "film_types.h"
#include "post_processing_dock.h"
#include "presets_dock_services.h"

#include "engine/core/mp_state.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "post_processing.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

void HDRPostProcessingDockWidget::CreateFilmTypeGroup()
{
    m_pFilmTypGroupBox = new QGroupBox(tr("Filmtyp"), this);
    m_pFilmTypGroupBox->setObjectName(QStringLiteral("m_pFilmTypGroupBox"));
    m_pFilmTypGroupBox->setMinimumWidth(254);
    m_pFilmTypGroupBox->setMaximumWidth(254);
    ContentLayout()->addWidget(m_pFilmTypGroupBox);
    auto* column = new QVBoxLayout(m_pFilmTypGroupBox);
    column->setContentsMargins(11, 5, 11, 11);

    m_pFilmTypResetButton = MakeAssistantButton(QStringLiteral("m_pFilmTypResetButton"),
                                                QStringLiteral("FilmTypeToDefault"),
                                                QStringLiteral("Tooltip Filmtyp ResetButton"), 17, 20, false);
    // Stays disabled while no film type is chosen. handleFilmTypIndexChanged enables it for any id
    // other than 0.
    m_pFilmTypResetButton->setEnabled(false);
    connect(m_pFilmTypResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::filmTypResetButtonClicked);

    // The browser's slot renders the image once per film type; it belongs to the variant browsers.
    m_pFilmTypBrowserButton = MakeAssistantButton(QStringLiteral("m_pFilmTypBrowserButton"),
                                                  QStringLiteral("HDRBrowser"),
                                                  QStringLiteral("Tooltip FilmType Browser Button"), 32, 26, false);
    m_pFilmTypBrowserButton->setFlat(false);
    connect(m_pFilmTypBrowserButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::filmTypeTypBrowserButtonClicked);

    // The item data is the film-type id, not the combo index. Separators also take index
    // positions, so the two can differ.
    m_pFilmTypComboBox = new GUI::CComboBox(this, false);
    m_pFilmTypComboBox->setObjectName(QStringLiteral("m_pFilmTypComboBox"));
    m_pFilmTypComboBox->setToolTip(QStringLiteral("<H4><p>") + tr("Tooltip Filmtyp") +
                                   QStringLiteral("</p></H4><p></p>"));

    // The table the pipeline reads is the one the combo box shows, read once here.
    const SFilmTypeFile file = ReadFilmTypes(FilmTypeFilePath());
    *m_pFilmTypes = file.table;
    // The rows go in file order, and each separator is appended at the current end. Items carry
    // row.iId, which CurrentFilmType reads back.
    for (const SFilmTypeRow& row : file.rows) {
        if (row.bSeparator)
            m_pFilmTypComboBox->insertSeparator(m_pFilmTypComboBox->count());
        else
            m_pFilmTypComboBox->addItem(QIcon(), row.sName, row.iId);
    }
    m_pFilmTypComboBox->setMaxVisibleItems(70);
    m_pFilmTypComboBox->setFixedHeight(26);
    // A change of index runs filmTypIndexChanged. That call updates the sliders, the presets and
    // the chain, then starts an assistant step.
    connect(m_pFilmTypComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRPostProcessingDockWidget::filmTypIndexChanged);

    auto* row = new QHBoxLayout();
    row->addWidget(m_pFilmTypBrowserButton);
    row->addWidget(m_pFilmTypResetButton);
    row->addWidget(m_pFilmTypComboBox);

    m_pFilmTypPreButton = MakeAssistantButton(QStringLiteral("m_pFilmTypPreButton"), QStringLiteral("FilmTypPre"),
                                              QStringLiteral("Tooltip Filmtyp PreButton"), 17, 20, true);
    // The stored position is 0 for before tone mapping and 1 for after. The two buttons start as
    // opposites of each other.
    m_pFilmTypPreButton->setChecked(MP_UI_GetFilmTypePrePost() == 0);
    connect(m_pFilmTypPreButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::filmTypPreButtonClicked);
    m_pFilmTypPostButton = MakeAssistantButton(QStringLiteral("m_pFilmTypPostButton"),
                                               QStringLiteral("FilmTypPost"),
                                               QStringLiteral("Tooltip Filmtyp PostButton"), 17, 20, true);
    m_pFilmTypPostButton->setChecked(MP_UI_GetFilmTypePrePost() == 1);
    connect(m_pFilmTypPostButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::filmTypPostButtonClicked);
    row->addWidget(m_pFilmTypPreButton);
    row->addWidget(m_pFilmTypPostButton);
    // The before button alone switches the position: checked is before tone mapping, unchecked after.
    m_pFilmTypPostButton->hide();
    column->addLayout(row);

    m_pFilmTypIntensitySlider = MakeAssistantSlider(
        QStringLiteral("m_pFilmTypIntensitySlider"), tr("Intensität"), tr("schwach"), tr("stark"), QStringLiteral("%"),
        0, 100, QStringLiteral("stop:0 #1f1f1f, stop:1 #dfdfdf"), QStringLiteral("tooltip Filmtype Intensity Slider"));
    column->addWidget(m_pFilmTypIntensitySlider);
    // Setting the default and then resetting puts the slider at full intensity. It stays hidden
    // until a film type other than 0 is chosen.
    m_pFilmTypIntensitySlider->SetDefaultValueRel(1.0f);
    m_pFilmTypIntensitySlider->ResetToDefault();
    m_pFilmTypIntensitySlider->hide();
    connect(m_pFilmTypIntensitySlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::filmTypIntensitySliderChanged);

    m_pFilmTypGrainingSlider = MakeAssistantSlider(
        QStringLiteral("m_pFilmTypGrainingSlider"), tr("Körnung"), tr("gering"), tr("hoch"), QStringLiteral("%"), 0, 100,
        QStringLiteral("stop:0 #6f6f6f, stop:0.1 #8f8f8f, stop:0.2 #5f5f5f, stop:0.3 #9f9f9f, stop:0.4 #5f5f5f, "
                       "stop:0.5 #afafaf, stop:0.6 #4f4f4f, stop:0.7 #bfbfbf, stop:0.8 #3f3f3f, stop:0.9 #cfcfcf, "
                       "stop:1 #2f2f2f"),
        QStringLiteral("tooltip Filmtype Graining Slider"));
    column->addWidget(m_pFilmTypGrainingSlider);
    // A default of 0.2 matches fFilmGraining in a freshly built SPostProcessingDockValues.
    // handleFilmTypIndexChanged replaces it with the chosen film's grainstrength.
    m_pFilmTypGrainingSlider->SetDefaultValueRel(0.2f);
    m_pFilmTypGrainingSlider->ResetToDefault();
    m_pFilmTypGrainingSlider->hide();
    connect(m_pFilmTypGrainingSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::filmTypGrainingSliderChanged);
}

// Returns 0 in three cases: the combo box is not built yet, nothing is selected (index -1), or the
// current item has no data, such as a separator.
int HDRPostProcessingDockWidget::CurrentFilmType() const
{
    if (!m_pFilmTypComboBox || m_pFilmTypComboBox->currentIndex() < 0)
        return 0;
    const QVariant data = m_pFilmTypComboBox->currentData();
    return data.isValid() ? data.toInt() : 0;
}

// The order matters. The graining default must change before ResetToDefault so that the slider
// jumps to the new film's grainstrength. Intensity goes back to 1.0 on every change, including a
// change to id 0.
void HDRPostProcessingDockWidget::handleFilmTypIndexChanged()
{
    const int id = CurrentFilmType();
    m_pFilmTypIntensitySlider->setVisible(id != 0);
    m_pFilmTypGrainingSlider->setVisible(id != 0);
    m_pFilmTypResetButton->setEnabled(id != 0);
    m_pFilmTypIntensitySlider->SetValueRel(1.0f);
    // An id outside the table (no entry was read for it) leaves the graining default where it is.
    if (id >= 0 && id < m_pFilmTypes->iCount)
        m_pFilmTypGrainingSlider->SetDefaultValueRel(m_pFilmTypes->entries[id].grainstrength);
    m_pFilmTypGrainingSlider->ResetToDefault();
    // Every preset is told the new id, and the chain gets it through SetFlags. Both steps are
    // skipped when the service or the chain is absent.
    if (PresetsDockServices* presets = PresetsDockServices::instance())
        presets->SetAllPresetsFilmType(id);
    if (m_pPostProcessing)
        m_pPostProcessing->SetFlags(id);
}

// The refresh comes first, so the assistant step sees the updated slider values.
void HDRPostProcessingDockWidget::filmTypIndexChanged()
{
    handleFilmTypIndexChanged();
    AssistantChangeStep();
}

void HDRPostProcessingDockWidget::filmTypResetButtonClicked()
{
    // Moving to index 0 emits currentIndexChanged only if the index actually changes. In that case
    // filmTypIndexChanged handles the rest.
    m_pFilmTypComboBox->setCurrentIndex(0);
}

void HDRPostProcessingDockWidget::filmTypIntensitySliderChanged()
{
    AssistantChangeStep();
}

void HDRPostProcessingDockWidget::filmTypGrainingSliderChanged()
{
    AssistantChangeStep();
}

void HDRPostProcessingDockWidget::filmTypPreButtonClicked()
{
    // Sets the hidden after button to the opposite state, so the two always disagree.
    m_pFilmTypPostButton->setChecked(!m_pFilmTypPreButton->isChecked());
    SetFilmTypPrePost();
}

void HDRPostProcessingDockWidget::filmTypPostButtonClicked()
{
    m_pFilmTypPreButton->setChecked(!m_pFilmTypPostButton->isChecked());
    SetFilmTypPrePost();
}

void HDRPostProcessingDockWidget::SetFilmTypPrePost()
{
    // A checked before button stores 0, otherwise 1. An assistant step follows only when a film
    // type other than 0 is selected.
    MP_UI_SetFilmTypePrePost(m_pFilmTypPreButton->isChecked() ? 0 : 1);
    if (CurrentFilmType() > 0)
        AssistantChangeStep();
}
