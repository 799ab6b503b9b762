// The dock's luminance blending, web animation and the export buttons of a hand-over from another
// application.

#include "post_processing_dock.h"

#include "common/animation_export.h"
#include "common/main_window_services.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "foundation/gui/line_edit.h"
#include "foundation/gui/style_sheet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Builds and drives three parts of the post-processing dock: the export buttons shown when the
// image was handed over from another application, the luminance blending controls and the web
// animation export. The Create methods build the widgets once, place them in the dock's layouts
// and connect their signals to the slots here. Those slots record a usage entry, advance the
// assistant, or pass the request to the MainWindowServices singleton. Every use of that singleton
// first checks that it exists, and AddUsage does nothing without it. The export buttons start
// hidden, and only SetImportApplication makes any of them visible.
void AddUsage(const char* id)
{
    if (MainWindowServices* main = MainWindowServices::instance())
        main->AddUsage(QString::fromLatin1(id));
}

// Creates one flat, fixed-height button for the hand-over export row, prefixed with two spaces
// after the icon; it starts hidden so nothing shows until SetImportApplication decides which
// buttons apply.
QPushButton* MakeExportButton(QWidget* parent, const QString& icon, const QString& text, const QString& tip, int height)
{
    auto* button = new QPushButton(QStringLiteral("  ") + text, parent);
    button->setIcon(QIcon::fromTheme(icon));
    button->setFlat(true);
    button->setFixedHeight(height);
    button->setToolTip(GUI::ToolTipText(tip));
    button->hide();
    return button;
}

}  // namespace

// ---- Export buttons -----------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::CreatePluginExportGroup()
{
    QWidget* titleBar = titleBarWidget();
    QVBoxLayout* layout = SpareLayout();
    // The three send buttons are 46 pixels high and the cancel button 36; all four come hidden
    // from the factory.
    m_pExportLRButton = MakeExportButton(titleBar, QStringLiteral("PluginSendTo"), tr("Export -> Lightroom"),
                                         tr("tooltip Abschließen and Export to LR"), 46);
    m_pExportPSButton = MakeExportButton(titleBar, QStringLiteral("PluginSendTo"), tr("Export -> Photoshop"),
                                         tr("tooltip Abschließen and Export to Photoshop"), 46);
    m_pExportPSEButton = MakeExportButton(titleBar, QStringLiteral("PluginSendTo"), tr("Export -> Photoshop Elements"),
                                          tr("tooltip Abschließen and Export to Photoshop Elements"), 46);
    m_pExportCancelButton = MakeExportButton(titleBar, QStringLiteral("PluginCancel"), tr("Abbrechen"),
                                             tr("tooltip Export Abbrechen"), 36);
    // The order of adding fixes the order on screen: Lightroom, Photoshop, Photoshop Elements,
    // then cancel.
    for (QPushButton* button : {m_pExportLRButton, m_pExportPSButton, m_pExportPSEButton, m_pExportCancelButton})
        layout->addWidget(button);
    // All three send slots end in the same export call, so the three connections differ only in
    // which button is wired.
    connect(m_pExportLRButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::exportLRButtonClicked);
    connect(m_pExportPSButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::exportPSButtonClicked);
    connect(m_pExportPSEButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::exportPSEButtonClicked);
    connect(m_pExportCancelButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::exportCancelButtonClicked);
}

// Exact, case-sensitive matches pick the send buttons: the three names differ, so at most one send
// button is visible, and an unknown or empty name hides all three. The cancel button depends only
// on the plugin type being FILTER, so it can show next to a send button or alone.
void HDRPostProcessingDockWidget::SetImportApplication(const QString& application, const QString& pluginType)
{
    m_pExportLRButton->setVisible(application == QLatin1String("Lightroom"));
    m_pExportPSButton->setVisible(application == QLatin1String("Photoshop"));
    m_pExportPSEButton->setVisible(application == QLatin1String("Photoshop Elements"));
    m_pExportCancelButton->setVisible(pluginType == QLatin1String("FILTER"));
}

// Green for the three send buttons and red for cancel; without a main window service all four keep
// their default look.
void HDRPostProcessingDockWidget::ApplyButtonStyles()
{
    MainWindowServices* main = MainWindowServices::instance();
    if (!main)
        return;
    for (QPushButton* button : {m_pExportLRButton, m_pExportPSButton, m_pExportPSEButton})
        main->setGreenButtonStyle(button);
    main->setRedButtonStyle(m_pExportCancelButton);
}

// The dynamic style refresh of this part of the dock only re-applies the export button colours.
void HDRPostProcessingDockWidget::SetDynamicStyleSheets()
{
    ApplyButtonStyles();
}

void HDRPostProcessingDockWidget::ExportToImportApplication()
{
    // Which button was pressed does not matter: only the stored application's button is shown, and the main
    // window sends the result to that application.
    if (MainWindowServices* main = MainWindowServices::instance())
        main->exportToImportApplication();
}

void HDRPostProcessingDockWidget::exportLRButtonClicked() { ExportToImportApplication(); }
void HDRPostProcessingDockWidget::exportPSButtonClicked() { ExportToImportApplication(); }
void HDRPostProcessingDockWidget::exportPSEButtonClicked() { ExportToImportApplication(); }

void HDRPostProcessingDockWidget::exportCancelButtonClicked()
{
    // Quitting without a result must not ask whether to save the project.
    MP_UI_SetSavePrompt(0);
    if (MainWindowServices* main = MainWindowServices::instance())
        main->exitApplication();
}

// ---- Luminance blending -------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::CreateLuminanceBlendGroup()
{
    // Fixed at 254 pixels like the other groups built here, so the groups line up in the content
    // column.
    m_pLuminanceBlendGroup = new QGroupBox(tr("Luminanz-Blending"), ContentWidget());
    m_pLuminanceBlendGroup->setFixedWidth(254);
    m_pLuminanceBlendGroup->setToolTip(GUI::ToolTipText(tr("tooltip Luminanz-Blending")));
    ContentLayout()->addWidget(m_pLuminanceBlendGroup);
    auto* layout = new QVBoxLayout(m_pLuminanceBlendGroup);
    auto* row = new QHBoxLayout();
    layout->addLayout(row);

    // Starts disabled because the combo box and slider start at their defaults;
    // UpdateLuminanceBlendResetButton enables it once either leaves them.
    m_pHSLBlendResetButton = new QPushButton(m_pLuminanceBlendGroup);
    m_pHSLBlendResetButton->setIcon(QIcon::fromTheme(QStringLiteral("ResetHSLBlend")));
    m_pHSLBlendResetButton->setFixedSize(22, 22);
    m_pHSLBlendResetButton->setEnabled(false);
    m_pHSLBlendResetButton->setToolTip(GUI::ToolTipText(tr("Tooltip Luminanz-Blending Reset")));
    row->addWidget(m_pHSLBlendResetButton);
    connect(m_pHSLBlendResetButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::hslblendResetButtonClicked);

    m_pHSLBlendComboBox = new GUI::CComboBox(m_pLuminanceBlendGroup, false);
    // Index 0 is the default that UpdateLuminanceBlendResetButton checks for; the other four
    // entries are the non-default choices.
    m_pHSLBlendComboBox->addItems({tr("HSL Blend: HSL Belichtung"), tr("HSL Blend: RGB gleichmäßig"),
                                   tr("HSL Blend: RGB gewichtet"), tr("HSL Blend: RGB quadratisch"),
                                   tr("HSL Blend: RGB Länge")});
    m_pHSLBlendComboBox->setCurrentIndex(0);
    m_pHSLBlendComboBox->setMaxVisibleItems(10);
    m_pHSLBlendComboBox->setToolTip(GUI::ToolTipText(tr("Tooltip Luminanz-Blending Combobox")));
    row->addWidget(m_pHSLBlendComboBox);
    connect(m_pHSLBlendComboBox, &QComboBox::currentIndexChanged, this,
            &HDRPostProcessingDockWidget::hslblendComboBoxChanged);

    // Range 0 to 100 percent with a relative default of 0, so a fresh or reset slider sits at the
    // low end.
    m_pHSLBlendSlider = new HDRSlider(m_pLuminanceBlendGroup, tr("Intensität"), tr("schwach"), tr("stark"),
                                      QStringLiteral("%"), 0, 100, 10, 1, false,
                                      QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), false);
    m_pHSLBlendSlider->SetKeyRepeatInterval(400.0);
    m_pHSLBlendSlider->SetDefaultValueRel(0.0f);
    m_pHSLBlendSlider->ResetToDefault();
    m_pHSLBlendSlider->setToolTip(GUI::ToolTipText(tr("tooltip HSL Blend Slider")));
    layout->addWidget(m_pHSLBlendSlider);
    connect(m_pHSLBlendSlider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::hslblendSliderChanged);
}

// Default means combo index 0 and a slider within 0.001 of its relative default. For example,
// index 0 with the slider at 0.0005 counts as default and disables the button, while index 2, or a
// slider at 0.01, enables it.
void HDRPostProcessingDockWidget::UpdateLuminanceBlendResetButton()
{
    const bool atDefault = m_pHSLBlendComboBox->currentIndex() == 0 &&
                           std::fabs(m_pHSLBlendSlider->GetValueRel() - m_pHSLBlendSlider->GetDefaultValueRel()) <= 0.001f;
    m_pHSLBlendResetButton->setEnabled(!atDefault);
}

// Both change slots do the same three steps in the same order: record their own usage entry,
// advance the assistant, then refresh the reset button's enabled state.
void HDRPostProcessingDockWidget::hslblendComboBoxChanged(int index)
{
    (void)index;   // read from the combo box at every run
    AddUsage("0418_XColorTypeChanged");
    AssistantChangeStep();
    UpdateLuminanceBlendResetButton();
}

void HDRPostProcessingDockWidget::hslblendSliderChanged()
{
    AddUsage("0419_XColorIntensity");
    AssistantChangeStep();
    UpdateLuminanceBlendResetButton();
}

// Resets both controls, then advances the assistant once and lets the shared check disable the
// reset button.
void HDRPostProcessingDockWidget::hslblendResetButtonClicked()
{
    AddUsage("0420_XColorReset");
    {
        // The blocker stops setCurrentIndex from firing hslblendComboBoxChanged, which would log a
        // type change and run an extra assistant step during a reset. Its scope ends right after,
        // so later user changes reach the slot again.
        const QSignalBlocker block(m_pHSLBlendComboBox);
        m_pHSLBlendComboBox->setCurrentIndex(0);
    }
    m_pHSLBlendSlider->ResetToDefault();
    AssistantChangeStep();
    UpdateLuminanceBlendResetButton();
}

// ---- Web animation ------------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::CreateWebAnimationGroup()
{
    m_pWebAnimationGroup = new QGroupBox(tr("Web-Animationen"), ContentWidget());
    m_pWebAnimationGroup->setFixedWidth(254);
    m_pWebAnimationGroup->setToolTip(GUI::ToolTipText(tr("tooltip Web-Animationen")));
    ContentLayout()->addWidget(m_pWebAnimationGroup);
    auto* layout = new QVBoxLayout(m_pWebAnimationGroup);

    // Builds one row of a 50-pixel caption and an edit with a clear button, appends it to the
    // group layout and returns the edit so the caller can keep it; rows appear in call order,
    // title above author.
    auto addRow = [this, layout](const QString& caption, const QString& tip) {
        auto* row = new QHBoxLayout();
        auto* label = new QLabel(caption, m_pWebAnimationGroup);
        label->setFixedWidth(50);
        row->addWidget(label);
        auto* edit = new GUI::CLineEdit(GUI::CLineEdit::eCLEAR_BUTTON, QString(), m_pWebAnimationGroup);
        edit->setFixedHeight(22);
        edit->setToolTip(GUI::ToolTipText(tip));
        row->addWidget(edit);
        layout->addLayout(row);
        return edit;
    };
    m_pWebTitleEdit = addRow(tr("Titel:"), tr("Tooltip WebAnim Title"));
    m_pWebAuthorEdit = addRow(tr("Autor:"), tr("Tooltip WebAnim Autor"));

    // A one-pixel-high widget with a border style serves as the separator between the text rows
    // and the quality slider.
    auto* line = new QWidget(m_pWebAnimationGroup);
    line->setFixedHeight(1);
    GUI::ApplyResolvedStyleSheet(line, QStringLiteral("border: 1px solid #STYLE_BORDERCOLOR+1;"));
    layout->addWidget(line);

    // Quality runs from 10 to 100 percent; the relative default of 0.778 is what
    // webAnimSaveButtonClicked turns into quality 80.
    m_pWebJpgQualitySlider = new HDRSlider(
        m_pWebAnimationGroup, tr("Jpg-Qualität"), tr("gering"), tr("hoch"), QStringLiteral("%"), 10, 100, 10, 1, false,
        QStringLiteral("stop:0 #af3f3f, stop:0.25 #af3f3f, stop:0.35 #afaf3f, stop:0.65 #afaf3f, stop:0.75 #3faf3f, "
                       "stop:1 #3faf3f"),
        false);
    m_pWebJpgQualitySlider->SetDefaultValueRel(0.778f);
    m_pWebJpgQualitySlider->SetValueRel(0.778f);
    m_pWebJpgQualitySlider->setToolTip(GUI::ToolTipText(tr("tooltip Jpg-Qualität")));
    layout->addWidget(m_pWebJpgQualitySlider);

    m_pWebAnimSaveButton = new QPushButton(tr("Web-Animation speichern"), m_pWebAnimationGroup);
    m_pWebAnimSaveButton->setIcon(QIcon::fromTheme(QStringLiteral("AnimWeb")));
    m_pWebAnimSaveButton->setFixedHeight(40);
    m_pWebAnimSaveButton->setToolTip(GUI::ToolTipText(tr("tooltip Web-Animation speichern")));
    layout->addWidget(m_pWebAnimSaveButton);
    connect(m_pWebAnimSaveButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::webAnimSaveButtonClicked);

    // The whole group starts hidden, like the export buttons.
    m_pWebAnimationGroup->hide();
}

void HDRPostProcessingDockWidget::webAnimSaveButtonClicked()
{
    AddUsage("0460_WebAnimAsHtml");
    SAnimationExport request;
    request.bUseSourcePath = false;
    request.iMode = 1;
    // Maps the relative slider value onto 10 to 100: 0.0 gives 10, 1.0 gives 100, and the default
    // 0.778 gives 80.02, which the int cast truncates to 80. The clamp to 1 to 100 bounds any
    // relative value outside 0 to 1.
    request.iJpgQuality = static_cast<int>(std::clamp(m_pWebJpgQualitySlider->GetValueRel() * 90.0f + 10.0f, 1.0f, 100.0f));
    // Empty title or author fields are passed on as empty strings.
    request.sAuthor = m_pWebAuthorEdit->text();
    request.sTitle = m_pWebTitleEdit->text();
    if (MainWindowServices* main = MainWindowServices::instance())
        main->exportWebAnimation(request);
}
