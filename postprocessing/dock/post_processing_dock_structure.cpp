// The dock's structure assistant: a content type with four category strengths and a smoothing amount, handed
// to the chain of every preset tile.

#include "post_processing_dock.h"

#include "common/main_window_services.h"
#include "foundation/gui/hdr_slider.h"
#include "foundation/gui/style_sheet.h"
#include "post_processing.h"
#include "presets_dock_services.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One slider's label and colouring within a structure type; UpdateStructureButtons passes caption
// through tr() and builds the slider groove as a gradient from #3f3f3f to groove.
struct SStructureCategory
{
    const char* caption;   // translation key
    const char* groove;    // end colour of the groove gradient; null leaves the groove as it is
};

// Everything the assistant needs for one type: four slider categories, four detection colours that
// are copied into m_iStructureColours and pushed to the presets, and whether the fourth slider is
// shown once the type is chosen (the first three are always shown for a chosen type).
struct SStructureType
{
    SStructureCategory categories[4];
    qint32 colours[4];     // detection colours, 0xRRGGBB
    bool fourthShown;
};

// Indexed by type id 0..10, the same index as m_pStructureTypeButtons. Captions that repeat an
// earlier key are not wrapped in QT_TRANSLATE_NOOP, but tr() in the same context still finds them
// through the earlier marked entry.
const SStructureType kStructureTypes[11] = {
    {{{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "leer"), nullptr}, {"leer", nullptr}, {"leer", nullptr},
      {"leer", nullptr}},
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, false},
    {{{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "organisch"), "#7fdf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "blauer Himmel"), "#7f7fdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Wolken/Nebel"), "#dfdfdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere"), "#df7fdf"}},
     {0x1FDF1F, 0x1F1FDF, 0xDFDFDF, 0xDF1FDF}, true},
    {{{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Himmel"), "#7f7fdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Holz/Steine"), "#dfaf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Beton/Wolken"), "#dfdfdf"}, {"andere", "#df7fdf"}},
     {0x1F1FDF, 0xDFAF1F, 0xDFDFDF, 0xDF1FDF}, true},
    {{{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Sand"), "#dfbf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Wasser/Himmel"), "#7f7fdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Wolken/Gischt"), "#dfdfdf"}, {"andere", "#df7fdf"}},
     {0xDFBF1F, 0x1F1FDF, 0xDFDFDF, 0xDF1FDF}, true},
    {{{"Himmel", "#7f7fdf"}, {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blüten"), "#df7f7f"},
      {"organisch", "#7fdf7f"}, {"andere", "#df7fdf"}},
     {0x1F1FDF, 0xDF1F1F, 0x1FDF1F, 0xDF1FDF}, true},
    {{{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "grünes Laub"), "#7fdf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Herbstlaub"), "#df9f7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Himmel/Wolken"), "#7f7fdf"}, {"andere", "#df7fdf"}},
     {0x1FDF1F, 0xDF5F1F, 0x1F1FDF, 0xDF1FDF}, true},
    {{{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Sand/Steine"), "#dfaf7f"}, {"organisch", "#7fdf7f"},
      {"Himmel/Wolken", "#7f7fdf"}, {"andere", "#df7fdf"}},
     {0xDF8F1F, 0x1FDF1F, 0x1F1FDF, 0xDF1FDF}, true},
    {{{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Schnee/Wolken"), "#dfdfdf"}, {"blauer Himmel", "#7f7fdf"},
      {"organisch", "#7fdf7f"}, {"andere", "#df7fdf"}},
     {0xDFDFDF, 0x1F1FDF, 0x1FDF1F, 0xDF1FDF}, true},
    {{{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hohe Schärfe"), "#df7f7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "mittlere Schärfe"), "#7fdf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "geringe Schärfe"), "#7f7fdf"}, {"leer", "#dfdfdf"}},
     {0xDF1F1F, 0x1FDF1F, 0x1F1FDF, 0x0F0F0F}, false},
    {{{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Lichter"), "#dfdf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Mitteltöne"), "#bfbfbf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Schatten"), "#7f7fdf"}, {"leer", "#dfdfdf"}},
     {0xDFDF7F, 0xBFBFBF, 0x1F1F7F, 0x0F0F0F}, false},
    {{{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "kräftige Farbe"), "#df7f7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "normale Farbe"), "#afaf5f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "gringe Farbe"), "#afafaf"}, {"leer", "#dfdfdf"}},
     {0xDF1F1F, 0xDFDF7F, 0xAFAFAF, 0x0F0F0F}, false},
};

// Theme icon names per type; entry 0 is null because the "none" button shows the text "-" instead,
// and CreateStructureGroup never reads that entry.
const char* const kTypeIcons[11] = {nullptr, "StrukturTyp_01_Wiese", "StrukturTyp_02_Altstadt", "StrukturTyp_03_Strand",
                                    "StrukturTyp_04_Blume", "StrukturTyp_05_Wald", "StrukturTyp_06_Wuste",
                                    "StrukturTyp_07_Schneeberg", "StrukturTyp_08_Sharpness", "StrukturTyp_09_Luminanz",
                                    "StrukturTyp_10_Saturation"};

// Tooltip translation keys per type, indexed like the buttons.
const char* const kTypeTips[11] = {
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ keiner"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Landschaft"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Altstadt"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Strand"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Blumen"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Wald"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Wüste"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Schneeberge"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Schärfe"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Helligkeit"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Farbe")};

// Alternating dark and light stops whose spacing widens to the right: the gaps run 0.05, 0.06,
// 0.07 and so on up to 0.14, with a final 0.18.
const char* const kSmoothingGroove =
    "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, stop:0.26 #3f3f3f, stop:0.35 #bfbfbf, "
    "stop:0.45 #3f3f3f, stop:0.56 #bfbfbf, stop:0.68 #3f3f3f, stop:0.82 #bfbfbf, stop:1 #3f3f3f";

// Every structure slider runs from 0 to 100 and shows "%"; the rest of the file reads and writes
// it only in relative terms through GetValueRel and SetValueRel.
HDRSlider* MakeStructureSlider(QWidget* parent, const QString& caption, const QString& gradient)
{
    auto* slider = new HDRSlider(parent, caption, QStringLiteral("0%"), QStringLiteral("100%"), QStringLiteral("%"), 0,
                                 100, 10, 1, false, gradient, false);
    slider->SetKeyRepeatInterval(400.0);
    return slider;
}

// An empty icon name skips setIcon; the "none" type button relies on this and shows text instead.
QPushButton* MakeButton(QWidget* parent, const QString& icon, const QString& tip, int width, int height)
{
    auto* button = new QPushButton(parent);
    if (!icon.isEmpty())
        button->setIcon(QIcon::fromTheme(icon));
    button->setFixedSize(width, height);
    button->setToolTip(GUI::ToolTipText(tip));
    return button;
}

}  // namespace

// Builds the whole assistant hidden. Row 1 holds type buttons 0..5 followed by show-detection; row
// 2 holds the zero button, types 6..10 and the full button. Below them come a separator, the four
// category sliders, a second separator and the smoothing slider. Separators and sliders stay
// hidden, and zero, full and show-detection stay disabled, until UpdateStructureButtons shows them
// for a chosen type.
void HDRPostProcessingDockWidget::CreateStructureGroup()
{
    m_pStructureGroup = new QGroupBox(tr("Struktur-Assistent"), ContentWidget());
    m_pStructureGroup->setFixedWidth(254);
    m_pStructureGroup->setToolTip(GUI::ToolTipText(tr("tooltip Struktur-Assistent")));
    ContentLayout()->addWidget(m_pStructureGroup);
    auto* layout = new QVBoxLayout(m_pStructureGroup);

    auto* row1 = new QHBoxLayout();
    row1->setSpacing(5);
    row1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* row2 = new QHBoxLayout();
    row2->setSpacing(5);
    row2->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    layout->addLayout(row1);
    layout->addLayout(row2);

    // Only button 0 starts checked, so StructureType() reports 0 at first. The buttons are
    // checkable but not grouped; exclusivity comes from UpdateStructureButtons, which unchecks
    // every button before checking one.
    for (int type = 0; type <= 10; ++type) {
        QPushButton* button = type == 0 ? MakeButton(m_pStructureGroup, QString(), tr(kTypeTips[0]), 20, 22)
                                        : MakeButton(m_pStructureGroup, QString::fromLatin1(kTypeIcons[type]),
                                                     tr(kTypeTips[type]), 32, 22);
        // Type 0 has no icon, so it gets the text "-" and a narrower 20-pixel width.
        if (type == 0)
            button->setText(QStringLiteral("-"));
        button->setCheckable(true);
        button->setChecked(type == 0);
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::structureTypButtonClicked);
        m_pStructureTypeButtons[type] = button;
    }
    // Shares structureTypButtonClicked with the type buttons; that slot does not find it among
    // them and only pushes the settings.
    m_pStructureShowDetectionButton = MakeButton(m_pStructureGroup, QStringLiteral("StructureShowDetection"),
                                                 tr("tooltip Struktur anzeigen"), 20, 22);
    m_pStructureShowDetectionButton->setCheckable(true);
    m_pStructureShowDetectionButton->setEnabled(false);
    connect(m_pStructureShowDetectionButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::structureTypButtonClicked);
    m_pStructureZeroButton = MakeButton(m_pStructureGroup, QStringLiteral("StrukturSetValue"),
                                        tr("tooltip Struktur Typ Zero"), 20, 18);
    m_pStructureZeroButton->setEnabled(false);
    connect(m_pStructureZeroButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::structureTypToZeroButtonClicked);
    m_pStructureFullButton = MakeButton(m_pStructureGroup, QStringLiteral("StrukturSetValue"),
                                        tr("tooltip Struktur Typ Full"), 20, 18);
    m_pStructureFullButton->setEnabled(false);
    connect(m_pStructureFullButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::structureTypToFullButtonClicked);

    for (int type = 0; type <= 5; ++type)
        row1->addWidget(m_pStructureTypeButtons[type]);
    row1->addWidget(m_pStructureShowDetectionButton);
    row2->addWidget(m_pStructureZeroButton);
    for (int type = 6; type <= 10; ++type)
        row2->addWidget(m_pStructureTypeButtons[type]);
    row2->addWidget(m_pStructureFullButton);

    // Two-pixel lines coloured by the resolved style-sheet border colour, hidden until a type is
    // chosen.
    auto makeSeparator = [this, layout] {
        auto* line = new QWidget(m_pStructureGroup);
        line->setFixedHeight(2);
        GUI::ApplyResolvedStyleSheet(line, QStringLiteral("border: 1px solid #STYLE_BORDERCOLOR+1;"));
        line->hide();
        layout->addWidget(line);
        return line;
    };
    m_pStructureSeparators[0] = makeSeparator();
    // Each category slider starts at full (1.0) with a default of 0.5. UpdateStructureButtons
    // replaces the blank caption and the grey gradient with the chosen type's category.
    for (HDRSlider*& slider : m_pStructureSliders) {
        slider = MakeStructureSlider(m_pStructureGroup, QStringLiteral(" "), QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
        slider->SetDefaultValueRel(0.5f);
        slider->SetValueRel(1.0f);
        slider->setToolTip(GUI::ToolTipText(tr("tooltip Struktur Slider")));
        slider->hide();
        layout->addWidget(slider);
        // Moving a category slider stores its value in the current type's row of m_StructureTypes
        // and pushes the settings to the presets.
        connect(slider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::structureSliderChanged);
    }
    m_pStructureSeparators[1] = makeSeparator();
    // Smoothing is not kept in m_StructureTypes, so one value is shared by all types; switching
    // type never saves or restores it.
    m_pStructureSmoothingSlider =
        MakeStructureSlider(m_pStructureGroup, tr("Glättung"), QString::fromLatin1(kSmoothingGroove));
    m_pStructureSmoothingSlider->SetDefaultValueRel(0.25f);
    m_pStructureSmoothingSlider->SetValueRel(0.25f);
    m_pStructureSmoothingSlider->setToolTip(GUI::ToolTipText(tr("tooltip Struktur Glättung Slider")));
    m_pStructureSmoothingSlider->hide();
    layout->addWidget(m_pStructureSmoothingSlider);
    connect(m_pStructureSmoothingSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::structureSliderChanged);

    m_pStructureGroup->hide();
}

// Applies a type to the widgets: it checks the type's button, enables or disables the controls,
// and loads captions, grooves and colours. Type 0 hides all sliders and separators, unchecks
// show-detection and disables zero, full and show-detection.
void HDRPostProcessingDockWidget::UpdateStructureButtons(int type)
{
    for (QPushButton* button : m_pStructureTypeButtons)
        button->setChecked(false);
    // An out-of-range type returns here with every button unchecked, so StructureType() then
    // reports 0 while the sliders and colours keep their old state.
    if (type < 0 || type > 10)
        return;
    const SStructureType& entry = kStructureTypes[type];
    const bool chosen = type > 0;
    // Leaving detection display on without a type would keep the tiles in detection mode with no
    // button to turn it off.
    if (!chosen)
        m_pStructureShowDetectionButton->setChecked(false);
    m_pStructureShowDetectionButton->setEnabled(chosen);
    m_pStructureZeroButton->setEnabled(chosen);
    m_pStructureFullButton->setEnabled(chosen);
    m_pStructureTypeButtons[type]->setChecked(true);
    for (QWidget* line : m_pStructureSeparators)
        line->setVisible(chosen);
    for (int i = 0; i < 4; ++i) {
        HDRSlider* slider = m_pStructureSliders[i];
        // Example: type 8 has fourthShown false, so sliders 0..2 are shown and slider 3 is hidden.
        slider->setVisible(chosen && (i < 3 || entry.fourthShown));
        slider->SetText(tr(entry.categories[i].caption));
        // A null groove passes an empty gradient string to SetGradient.
        slider->SetGradient(entry.categories[i].groove
                                ? QStringLiteral("stop:0 #3f3f3f, stop:1 ") + QString::fromLatin1(entry.categories[i].groove)
                                : QString());
        // Colours are copied even for a hidden fourth slider; for type 8, 0x0F0F0F still reaches
        // m_iStructureColours[3] and is pushed.
        m_iStructureColours[i] = entry.colours[i];
    }
    m_pStructureSmoothingSlider->setVisible(chosen);
}

// Returns the highest checked type button, or 0 when none is checked; scanning from 10 down
// decides which type wins if two are briefly checked during a click.
int HDRPostProcessingDockWidget::StructureType() const
{
    for (int type = 10; type >= 0; --type)
        if (m_pStructureTypeButtons[type]->isChecked())
            return type;
    return 0;
}

// Each slider's signals are blocked so that valueUpdated does not reach structureSliderChanged,
// which would overwrite the current type's row and push once per slider. Callers push themselves
// when needed; values must hold four entries.
void HDRPostProcessingDockWidget::SetStructureSlidersSilently(const float values[4])
{
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker block(m_pStructureSliders[i]);
        m_pStructureSliders[i]->SetValueRel(values[i]);
    }
}

// Loads stored values without signals, without pushing and without touching m_StructureTypes; the
// values reach the type's row at the next slider move or type switch.
void HDRPostProcessingDockWidget::SetStructureValues(float smoothing, float value1, float value2, float value3,
                                                     float value4)
{
    {
        const QSignalBlocker block(m_pStructureSmoothingSlider);
        m_pStructureSmoothingSlider->SetValueRel(smoothing);
    }
    const float values[4] = {value1, value2, value3, value4};
    SetStructureSlidersSilently(values);
}

// Sends the type, the smoothing, the four relative values, the show-detection state and the four
// colours to every preset, then calls ChainChanged(true). With previews, the running preview
// calculation is stopped before the chain change and the selected previews are recalculated after
// it. Without a presets dock, only ChainChanged runs.
void HDRPostProcessingDockWidget::PushStructure(bool withPreviews)
{
    PresetsDockServices* presets = PresetsDockServices::instance();
    if (presets)
        presets->SetAllPresetsStructure(StructureType(), m_pStructureSmoothingSlider->GetValueRel(),
                                        m_pStructureSliders[0]->GetValueRel(), m_pStructureSliders[1]->GetValueRel(),
                                        m_pStructureSliders[2]->GetValueRel(), m_pStructureSliders[3]->GetValueRel(),
                                        m_pStructureShowDetectionButton->isChecked(), m_iStructureColours[0],
                                        m_iStructureColours[1], m_iStructureColours[2], m_iStructureColours[3]);
    if (withPreviews && presets)
        presets->StopPreviewCalculation();
    ChainChanged(true);
    // instance() is read again rather than reusing presets, so the recalculation goes to whichever
    // dock is installed once ChainChanged returns.
    if (withPreviews && (presets = PresetsDockServices::instance()))
        presets->RecalculatePresets(true);
}

// Handles the type buttons and show-detection. For a type button, the previous type is the highest
// checked button other than the one clicked. Example: type 3 is chosen and the user clicks 5; Qt
// has already checked 5, the loop finds 3, the slider values are saved into row 3, row 5 is loaded
// silently and UpdateStructureButtons(5) unchecks 3.
void HDRPostProcessingDockWidget::structureTypButtonClicked()
{
    QObject* from = sender();
    const auto* begin = std::begin(m_pStructureTypeButtons);
    const auto* end = std::end(m_pStructureTypeButtons);
    const auto* hit = std::find(begin, end, from);
    if (hit != end) {
        const int index = int(hit - begin);
        int current = StructureType();
        int previous = current;
        for (int type = 10; type >= 0; --type)
            if (type != index && m_pStructureTypeButtons[type]->isChecked()) {
                previous = type;
                break;
            }
        // Clicking the chosen type unchecks it first, so no type is checked and the values go to type 0's row.
        for (int i = 0; i < 4; ++i)
            m_StructureTypes[previous][i] = m_pStructureSliders[i]->GetValueRel();
        // Re-clicking the chosen type still ends with it checked again, and its sliders are
        // reloaded from its own row.
        current = index;
        SetStructureSlidersSilently(m_StructureTypes[current]);
        UpdateStructureButtons(current);
    } else if (from != m_pStructureShowDetectionButton) {
        return;
    }
    // While detection display is on, the tiles get the settings but previews are neither stopped
    // nor recalculated.
    PushStructure(!m_pStructureShowDetectionButton->isChecked());
}

// Sets all four category sliders, including a hidden fourth, to 0 and pushes once; when all are
// already 0, nothing is pushed. The current type's row picks up the zeros at the next type switch.
void HDRPostProcessingDockWidget::structureTypToZeroButtonClicked()
{
    const bool allZero = std::all_of(std::begin(m_pStructureSliders), std::end(m_pStructureSliders),
                                     [](const HDRSlider* s) { return s->GetValueRel() == 0.0f; });
    if (allZero)
        return;
    const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    SetStructureSlidersSilently(zero);
    PushStructure(true);
}

// Sets all four sliders to 1.0 and pushes once; it returns early when none is below 1.0.
void HDRPostProcessingDockWidget::structureTypToFullButtonClicked()
{
    const bool anyBelow = std::any_of(std::begin(m_pStructureSliders), std::end(m_pStructureSliders),
                                      [](const HDRSlider* s) { return s->GetValueRel() < 1.0f; });
    if (!anyBelow)
        return;
    const float full[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    SetStructureSlidersSilently(full);
    PushStructure(true);
}

// Reached from the four category sliders and the smoothing slider. It copies only the four
// category values into the current type's row, then pushes with previews.
void HDRPostProcessingDockWidget::structureSliderChanged()
{
    const int type = StructureType();
    for (int i = 0; i < 4; ++i)
        m_StructureTypes[type][i] = m_pStructureSliders[i]->GetValueRel();
    PushStructure(true);
}
