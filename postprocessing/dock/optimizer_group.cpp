// The "Optimierungs-Assistent" group: five automatic finishing corrections. The pipeline measures an
// automatic value for each active correction and hands it over through the trend setters; the user's slider
// moves set a trend on top of it. At every result save the trends of the active corrections are appended to
// optimizer.ini, and a correction switched on later starts from the age-weighted mean of its recorded trends.

#include "post_processing_dock.h"
#include "presets_dock_services.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/user_paths.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"

#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

// Indexed in correction order, the same order as kCorrections and m_Optimizers. Each name is both
// the group key in optimizer.ini and the suffix of the button and slider object names built in
// CreateOptimizerGroup.
const char* const kOptimizerNames[kOptimizerCorrectionCount] = {"DeNoise", "Gamma", "Contrast", "Color", "Sharpen"};

namespace {

// ReadOptimizerTrend averages at most this many of a correction's most recent entries. Older
// entries stay in the file but no longer count.
constexpr int kReadEntries = 30;

// Every read and save opens this path afresh through QSettings in IniFormat, so no handle is kept
// between calls.
QString OptimizerFile()
{
    return UserPaths::userFolder() + QStringLiteral("optimizer.ini");
}

// Records a usage id through the main window's counter. Without a main window instance the call
// does nothing.
void AddUsage(const char* id)
{
    if (MainWindowServices* main = MainWindowServices::instance())
        main->AddUsage(QString::fromLatin1(id));
}

// The number of entries recorded for a correction. A value that is no number, negative or so large that one
// more entry would not fit counts as none.
qint64 StoredAmount(const QSettings& settings, const QString& name)
{
    bool ok = false;
    const qint64 amount = settings.value(name + QStringLiteral("/amount"), 0).toLongLong(&ok);
    // The upper cap keeps the later n + 1, which is written back as an int, inside int range. For
    // example, INT_MAX - 1 passes and becomes INT_MAX, while a stored INT_MAX counts as none, so
    // the next save writes entry 0 again.
    if (!ok || amount < 0 || amount > qint64(INT_MAX) - 1)
        return 0;
    return amount;
}

// A trend in whole hundredths, truncated toward zero; 0 for a trend that is not a finite number.
int TrendHundredths(float trend)
{
    const float hundredths = trend * 100.0f;
    if (!std::isfinite(hundredths))
        return 0;
    // Both clamps come before the cast, because converting a float outside int range to int is
    // undefined. For example, 0.237 gives 23.7 and then 23, and -0.237 gives -23.
    if (hundredths >= float(INT_MAX))
        return INT_MAX;
    if (hundredths <= float(INT_MIN))
        return INT_MIN;
    return static_cast<int>(hundredths);
}

// One correction's user-facing texts. Only text, low and high are marked for translation here; the
// two tooltip keys are translated when they are used, through the tip lambda in
// CreateOptimizerGroup.
struct SCorrectionText {
    const char* text;
    const char* icon;
    const char* buttonTip;
    const char* low;
    const char* high;
    const char* sliderTip;
};

// Row i must describe the same correction as kOptimizerNames[i], because CreateOptimizerGroup
// pairs them by index.
constexpr SCorrectionText kCorrections[kOptimizerCorrectionCount] = {
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Entrauschung"), "OptimizerEntrauschen",
     "tooltip Entrauschen Optimal", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "schwächer"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "stärker"), "tooltip Entrauschen Slider"},
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimaler Tonwert"), "OptimizerTonwert", "tooltip Gamma Optimal",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "dunkel"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hell"),
     "tooltip Gamma Slider"},
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Klarheit"), "OptimizerKlarheity",
     "tooltip Klarheit Optimal", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "schwach"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "stark"), "tooltip Klarheit Slider"},
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Dynamik"), "OptimizerColor",
     "tooltip Farbdynamik Optimal", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "gering"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hoch"), "tooltip Farbdynamik Slider"},
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Schärfe"), "OptimizerScharf",
     "tooltip Schärfen Optimal", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "gering"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hoch"), "tooltip Schärfen Slider"},
};

// The combo is filled in this order. The handler ignores the index it receives and only reports a
// chain change.
constexpr const char* kOptimizationTypes[12] = {
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: natürlich"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: natürlich kühl"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: natürlich warm"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: weich"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: fein"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: brillant"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: intensiv"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: gedeckte Farben"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: Farbenfroh"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: High Key"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: Low Key"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: Low Key Farbenfroh"),
};

}  // namespace

// Walks backwards from the newest recorded index, so entries[0] is the newest. Each trend is
// weighted by exp(-age/span), where span is newest minus oldest in the window read. For example,
// timestamps 1000, 950 and 900 with trends 0.10, 0.20 and 0.30 give weights 1, 0.607 and 0.368.
// That yields 0.3317 / 1.975, about 0.168.
float ReadOptimizerTrend(const QString& name)
{
    QSettings settings(OptimizerFile(), QSettings::IniFormat);
    bool ok = false;
    const qint64 amount = settings.value(name + QStringLiteral("/amount"), 0).toLongLong(&ok);
    // Returning here for a missing, unreadable or zero amount also guarantees count is at least 1
    // below, so entries[count - 1] is always a filled slot.
    if (!ok || amount < 1)
        return 0.0f;

    struct SEntry {
        double trend;
        std::int64_t time;
    };
    SEntry entries[kReadEntries];
    int count = 0;
    // Reads at most kReadEntries entries, which matches the array size. With amount 45 it reads
    // indices 44 down to 15.
    for (qint64 i = amount - 1; i >= 0 && i >= amount - kReadEntries; --i) {
        const QString prefix = name + QLatin1Char('/') + QString::number(i) + QLatin1Char('/');
        entries[count].trend = settings.value(prefix + QStringLiteral("trend"), 0).toInt() * 0.01;
        // A missing key reads as 0. A trend of 0 still counts, but a timestamp of 0 makes the loop
        // below skip the entry.
        entries[count].time = settings.value(prefix + QStringLiteral("timestamp"), 0).toUInt();
        ++count;
    }

    // Differences in 64 bits; an entry later than the newest (the clock went back between two saves) weighs 1,
    // so no weight can grow past 1 and the mean stays finite.
    const std::int64_t newest = entries[0].time;
    const std::int64_t oldest = entries[count - 1].time;
    // The floor of 1 keeps the division finite when all entries read share one timestamp. Every
    // age is then 0 and every weight 1, which gives the plain mean.
    const double span = static_cast<double>(std::max<std::int64_t>(newest - oldest, 1));
    double sum = 0.0;
    double weights = 0.0;
    for (int i = 0; i < count; ++i) {
        // Entries without a timestamp add neither trend nor weight.
        if (entries[i].time == 0)
            continue;
        const double age = static_cast<double>(std::max<std::int64_t>(newest - entries[i].time, 0));
        const double w = std::exp(-age / span);
        sum += w * entries[i].trend;
        weights += w;
    }
    // If no entry had a timestamp, weights stays 0 and the result is 0 rather than a division by
    // zero.
    return weights > 0.0 ? static_cast<float>(sum / weights) : 0.0f;
}

// Builds the gradient stop list for a correction slider. A band runs between a (the automatic
// value) and c (the current value) with edges 0.001 wide, and the base colour lies outside it.
// When c lies below a, the band gets a different colour. Callers clamp both to 0.01..0.99, so
// every stop stays inside 0..1 and the stops ascend. For example, a = 0.5 and c = 0.7 give stops
// at 0, 0.499, 0.5, 0.7, 0.701 and 1.
QString OptimizerMarkerStops(float a, float c)
{
    QString stops = QStringLiteral("stop:0 #5f5f5f");
    // When the setting equals the automatic value, a one-point highlight marks just that position.
    if (c == a) {
        stops += QString::asprintf(", stop:%f #5f5f5f", a - 0.001f);
        stops += QString::asprintf(", stop:%f #bfbfbf", a);
        stops += QString::asprintf(", stop:%f #5f5f5f", c + 0.001f);
    } else if (c > a) {
        stops += QString::asprintf(", stop:%f #5f5f5f", a - 0.001f);
        stops += QString::asprintf(", stop:%f #bfbfbf", a);
        stops += QString::asprintf(", stop:%f #bfbfbf", c);
        stops += QString::asprintf(", stop:%f #5f5f5f", c + 0.001f);
    } else {
        stops += QString::asprintf(", stop:%f #5f5f5f", c - 0.001f);
        stops += QString::asprintf(", stop:%f #9f9f9f", c);
        stops += QString::asprintf(", stop:%f #9f9f9f", a);
        stops += QString::asprintf(", stop:%f #5f5f5f", a + 0.001f);
    }
    return stops + QStringLiteral(", stop:1 #5f5f5f");
}

// Adds the group to the dock's content layout in four parts: the type row, the reset and
// all-buttons row, the shared opacity slider, then a button with its slider for each correction.
// Every slider starts hidden; UpdateOptimizerControls shows those whose button is checked. The
// state, update and handler methods below dereference pButton, pSlider and the group's buttons, so
// this must run before any of them.
void HDRPostProcessingDockWidget::CreateOptimizerGroup()
{
    // Wraps a tooltip key, translated in the dock's context, in the same heading markup the other
    // dock tooltips use.
    auto tip = [this](const char* key) {
        return QStringLiteral("<H4><p>") + tr(key) + QStringLiteral("</p></H4><p></p>");
    };
    m_pOptimizerGroupBox = new QGroupBox(tr("Optimierungs-Assistent"), this);
    m_pOptimizerGroupBox->setObjectName(QStringLiteral("m_pOptimizerGroupBox"));
    m_pOptimizerGroupBox->setMinimumWidth(254);
    m_pOptimizerGroupBox->setMaximumWidth(254);
    m_pOptimizerGroupBox->setToolTip(tip("tooltip Optimierungs-Assistent"));
    ContentLayout()->addWidget(m_pOptimizerGroupBox);
    auto* column = new QVBoxLayout(m_pOptimizerGroupBox);

    // Row 1: browser and type. The browser's slot belongs to the variant browsers.
    auto* typeRow = new QHBoxLayout();
    m_pOptimizeTypBrowserButton = MakeAssistantButton(QStringLiteral("m_pOptimizeTypBrowserButton"),
                                                      QStringLiteral("HDRBrowser"),
                                                      QStringLiteral("Tooltip OptimizerVarianten Browser Button"), 32,
                                                      26, false);
    m_pOptimizeTypBrowserButton->setFlat(false);
    connect(m_pOptimizeTypBrowserButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeTypBrowserButtonClicked);
    m_pOptimizeTypComboBox = new GUI::CComboBox(this, false);
    m_pOptimizeTypComboBox->setObjectName(QStringLiteral("m_pOptimizeTypComboBox"));
    m_pOptimizeTypComboBox->setToolTip(tip("Tooltip OptimizeType Combobox"));
    for (const char* type : kOptimizationTypes)
        m_pOptimizeTypComboBox->addItem(tr(type));
    m_pOptimizeTypComboBox->setFixedHeight(26);
    m_pOptimizeTypComboBox->setCurrentIndex(0);
    m_pOptimizeTypComboBox->setMaxVisibleItems(20);
    connect(m_pOptimizeTypComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRPostProcessingDockWidget::optimizeTypComboBoxChanged);
    typeRow->addWidget(m_pOptimizeTypBrowserButton);
    typeRow->addWidget(m_pOptimizeTypComboBox);
    column->addLayout(typeRow);
    column->addSpacing(10);

    // Row 2: reset and the two all-buttons.
    auto* allRow = new QHBoxLayout();
    m_pOptimizeResetButton = MakeAssistantButton(QStringLiteral("m_pOptimizeResetButton"),
                                                 QStringLiteral("ResetOptimizer"),
                                                 QStringLiteral("Tooltip Optimizer Reset"), 18, 18, false);
    m_pOptimizeResetButton->setFlat(true);
    // Stays disabled until UpdateOptimizerResetButton finds a learned trend or a moved opacity
    // slider.
    m_pOptimizeResetButton->setEnabled(false);
    connect(m_pOptimizeResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeResetButtonClicked);
    m_pOptimizeAllActiveButton = MakeAssistantButton(QStringLiteral("m_pOptimizeAllActiveButton"), QString(),
                                                     QStringLiteral("tooltip Optimize Alle aktivieren"), 0, 20, true);
    m_pOptimizeAllActiveButton->setText(tr("Alle aktivieren"));
    m_pOptimizeAllActiveButton->setFlat(true);
    connect(m_pOptimizeAllActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeAllActiveButtonClicked);
    m_pOptimizeAllInActiveButton = MakeAssistantButton(QStringLiteral("m_pOptimizeAllInActiveButton"), QString(),
                                                       QStringLiteral("tooltip Optimize Alles abschalten"), 0, 20, true);
    m_pOptimizeAllInActiveButton->setText(tr("Alle abschalten"));
    m_pOptimizeAllInActiveButton->setFlat(true);
    connect(m_pOptimizeAllInActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeAllInActiveButtonClicked);
    allRow->addWidget(m_pOptimizeResetButton);
    allRow->addWidget(m_pOptimizeAllActiveButton);
    allRow->addWidget(m_pOptimizeAllInActiveButton);
    column->addLayout(allRow);
    column->addSpacing(5);

    // Row 3: the opacity of all corrections.
    m_pOptimizeOpacitySlider = MakeAssistantSlider(QStringLiteral("m_pOptimizeOpacitySlider"), tr("Deckkraft"),
                                                   QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("%"), 0, 100,
                                                   QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"),
                                                   QStringLiteral("tooltip OptimizerOpacity Slider"));
    // Full opacity is both the default and the start value. UpdateOptimizerResetButton counts any
    // value more than 0.001 away from 1 as something the reset can undo.
    m_pOptimizeOpacitySlider->SetDefaultValueRel(1.0f);
    m_pOptimizeOpacitySlider->SetValueRel(1.0f);
    m_pOptimizeOpacitySlider->hide();
    connect(m_pOptimizeOpacitySlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::optimizeOpacitySliderChanged);
    column->addWidget(m_pOptimizeOpacitySlider);
    column->addSpacing(5);

    // Rows 4 to 13: each correction's button and slider.
    void (HDRPostProcessingDockWidget::*buttonSlots[kOptimizerCorrectionCount])() = {
        &HDRPostProcessingDockWidget::optimizeDenoiseButtonClicked,
        &HDRPostProcessingDockWidget::optimizeGammaButtonClicked,
        &HDRPostProcessingDockWidget::optimizeContrastButtonClicked,
        &HDRPostProcessingDockWidget::optimizeColorButtonClicked,
        &HDRPostProcessingDockWidget::optimizeSharpenButtonClicked};
    void (HDRPostProcessingDockWidget::*sliderSlots[kOptimizerCorrectionCount])() = {
        &HDRPostProcessingDockWidget::optimizeDenoiseSliderChanged,
        &HDRPostProcessingDockWidget::optimizeGammaSliderChanged,
        &HDRPostProcessingDockWidget::optimizeContrastSliderChanged,
        &HDRPostProcessingDockWidget::optimizeColorSliderChanged,
        &HDRPostProcessingDockWidget::optimizeSharpenSliderChanged};
    for (int i = 0; i < kOptimizerCorrectionCount; ++i) {
        const SCorrectionText& text = kCorrections[i];
        SOptimizerEntry& entry = m_Optimizers[i];
        entry.pButton = MakeAssistantButton(QStringLiteral("m_pOptimize%1Button").arg(kOptimizerNames[i]),
                                            QString::fromLatin1(text.icon), QString::fromUtf8(text.buttonTip), 0, 32,
                                            true);
        entry.pButton->setText(tr(text.text));
        connect(entry.pButton, &QPushButton::clicked, this, buttonSlots[i]);
        column->addWidget(entry.pButton);
        entry.pSlider = new HDRSlider(this, tr(text.low), tr(text.high));
        entry.pSlider->setObjectName(QStringLiteral("m_pOptimize%1Slider").arg(kOptimizerNames[i]));
        entry.pSlider->setToolTip(tip(text.sliderTip));
        entry.pSlider->SetGradient(QStringLiteral("stop:0 #5f5f5f, stop:1 #5f5f5f"));
        // Starts at the centre. The first SetOptimizerTrend then moves both the value and the
        // default to the measured automatic value.
        entry.pSlider->SetDefaultValueRel(0.5f);
        entry.pSlider->SetValueRel(0.5f);
        entry.pSlider->hide();
        connect(entry.pSlider, &HDRSlider::valueUpdated, this, sliderSlots[i]);
        column->addWidget(entry.pSlider);
    }
    // Colour dynamics has no control of its own: "Alle aktivieren", the batch and a project switch it.
    m_Optimizers[eOptColor].pButton->hide();

    // With no correction checked yet, this unchecks "Alle aktivieren" and checks "Alle
    // abschalten".
    UpdateOptimizerAllButtons();
}

// Refreshes only fStoredTrend. The stored mean takes effect when a correction is switched on
// through OptimizerButtonClicked or ActivateAllOptimizers, which copy it into fTrend.
void HDRPostProcessingDockWidget::LoadOptimizerTrends()
{
    for (int i = 0; i < kOptimizerCorrectionCount; ++i)
        m_Optimizers[i].fStoredTrend = ReadOptimizerTrend(QString::fromLatin1(kOptimizerNames[i]));
}

void HDRPostProcessingDockWidget::SaveOptimizerTrends()
{
    // Stored as unsigned 32-bit seconds, which ReadOptimizerTrend reads back with toUInt.
    const quint32 now = static_cast<quint32>(QDateTime::currentSecsSinceEpoch());
    {
        QSettings settings(OptimizerFile(), QSettings::IniFormat);
        for (int i = 0; i < kOptimizerCorrectionCount; ++i) {
            const SOptimizerEntry& entry = m_Optimizers[i];
            if (!entry.pButton || !entry.pButton->isChecked())
                continue;
            const QString name = QString::fromLatin1(kOptimizerNames[i]);
            const qint64 n = StoredAmount(settings, name);
            const QString prefix = name + QLatin1Char('/') + QString::number(n) + QLatin1Char('/');
            settings.setValue(name + QStringLiteral("/amount"), static_cast<int>(n + 1));
            settings.setValue(prefix + QStringLiteral("trend"), TrendHundredths(entry.fTrend));
            settings.setValue(prefix + QStringLiteral("timestamp"), now);
        }
        settings.sync();
    }
    // Recomputes every stored mean so it includes the entries just written. The current fTrend
    // values are not touched.
    LoadOptimizerTrends();
}

// Deletes the recorded trends and zeroes both current and stored trends. It then puts every slider
// back on its automatic value and resets the opacity. In the post-processing workspace, the preset
// preview calculation is stopped before the chain change and the presets are recalculated after
// it.
void HDRPostProcessingDockWidget::ResetOptimizerTrends()
{
    const QString path = OptimizerFile();
    if (QFile::exists(path))
        QFile::remove(path);
    for (SOptimizerEntry& entry : m_Optimizers) {
        entry.fTrend = 0.0f;
        entry.fStoredTrend = 0.0f;
    }
    for (int i = 0; i < kOptimizerCorrectionCount; ++i)
        SetOptimizerTrend(i, m_Optimizers[i].fAutomatic);
    m_pOptimizeOpacitySlider->ResetToDefault();
    UpdateOptimizerResetButton();
    MainWindowServices* main = MainWindowServices::instance();
    if (main && main->isPostProcessingWorkspace()) {
        if (PresetsDockServices* presets = PresetsDockServices::instance())
            presets->StopPreviewCalculation();
        ChainChanged(true);
        if (PresetsDockServices* presets = PresetsDockServices::instance())
            presets->RecalculatePresets(true);
    }
}

// Entry point for the pipeline's measured value. It records the automatic value, places the slider
// at the automatic value plus the user's trend clamped to 0..1, makes the automatic value the
// slider's default and redraws the band. For example, automatic 0.6 with trend 0.5 puts the slider
// at 1.0 and draws the band from 0.6 to 0.99. Before the group is built it returns early, and
// fAutomatic is then not recorded either. The correction index must lie in
// 0..kOptimizerCorrectionCount-1.
void HDRPostProcessingDockWidget::SetOptimizerTrend(int correction, float automatic)
{
    SOptimizerEntry& entry = m_Optimizers[correction];
    if (!entry.pSlider)
        return;
    entry.fAutomatic = automatic;
    // Silent: the setters run inside a recalculation, which a reported change would start again.
    entry.pSlider->SetValueRel(std::clamp(automatic + entry.fTrend, 0.0f, 1.0f));
    entry.pSlider->SetDefaultValueRel(automatic);
    // Clamped to 0.01..0.99 so the ±0.001 edges from OptimizerMarkerStops stay within 0..1.
    entry.pSlider->SetGradient(OptimizerMarkerStops(std::clamp(automatic, 0.01f, 0.99f),
                                                    std::clamp(entry.pSlider->GetValueRel(), 0.01f, 0.99f)));
    UpdateOptimizerResetButton();
}

void HDRPostProcessingDockWidget::SetOptimizerDenoiseTrend(float automatic)
{
    SetOptimizerTrend(eOptDeNoise, automatic);
}

void HDRPostProcessingDockWidget::SetOptimizerGammaTrend(float automatic)
{
    SetOptimizerTrend(eOptGamma, automatic);
}

void HDRPostProcessingDockWidget::SetOptimizerContrastTrend(float automatic)
{
    SetOptimizerTrend(eOptContrast, automatic);
}

void HDRPostProcessingDockWidget::SetOptimizerColorTrend(float automatic)
{
    SetOptimizerTrend(eOptColor, automatic);
}

void HDRPostProcessingDockWidget::SetOptimizerSharpenTrend(float automatic)
{
    SetOptimizerTrend(eOptSharpen, automatic);
}

// Denoise is asked for on its own; IsOptimizerActive covers only the other four corrections.
bool HDRPostProcessingDockWidget::IsOptimizerDenoiseActive() const
{
    return m_Optimizers[eOptDeNoise].pButton && m_Optimizers[eOptDeNoise].pButton->isChecked();
}

// Colour dynamics counts here even though its button is hidden.
bool HDRPostProcessingDockWidget::IsOptimizerActive() const
{
    for (int i : {eOptGamma, eOptContrast, eOptColor, eOptSharpen})
        if (m_Optimizers[i].pButton && m_Optimizers[i].pButton->isChecked())
            return true;
    return false;
}

// Takes a snapshot of each correction's on state, trend and stored trend. fAutomatic is not saved,
// because the pipeline sets it again.
void HDRPostProcessingDockWidget::StoreOptimizerState()
{
    for (SOptimizerEntry& entry : m_Optimizers) {
        entry.bSavedOn = entry.pButton->isChecked();
        entry.fSavedTrend = entry.fTrend;
        entry.fSavedStoredTrend = entry.fStoredTrend;
    }
}

// setChecked does not emit clicked, so OptimizerButtonClicked and its ChainChanged do not run
// here. The slider positions follow the restored trends only at the next SetOptimizerTrend.
void HDRPostProcessingDockWidget::RestoreOptimizerState()
{
    for (SOptimizerEntry& entry : m_Optimizers) {
        entry.pButton->setChecked(entry.bSavedOn);
        entry.fTrend = entry.fSavedTrend;
        entry.fStoredTrend = entry.fSavedStoredTrend;
    }
    UpdateOptimizerControls();
    UpdateOptimizerAllButtons();
}

// Switches on every correction, including the hidden colour one. Each starts from its stored mean,
// which replaces any current trend.
void HDRPostProcessingDockWidget::ActivateAllOptimizers()
{
    for (SOptimizerEntry& entry : m_Optimizers) {
        entry.pButton->setChecked(true);
        entry.fTrend = entry.fStoredTrend;
    }
    UpdateOptimizerControls();
    UpdateOptimizerAllButtons();
}

// The trends are kept, but switching a correction back on replaces its trend with the stored mean.
void HDRPostProcessingDockWidget::DeactivateAllOptimizers()
{
    for (SOptimizerEntry& entry : m_Optimizers)
        entry.pButton->setChecked(false);
    UpdateOptimizerControls();
    UpdateOptimizerAllButtons();
}

// The colour slider always stays hidden. The opacity slider is shown only if some other correction
// is on, so with colour alone switched on it stays hidden.
void HDRPostProcessingDockWidget::UpdateOptimizerControls()
{
    bool anyVisible = false;
    for (int i = 0; i < kOptimizerCorrectionCount; ++i) {
        const bool on = m_Optimizers[i].pButton->isChecked();
        if (i == eOptColor) {
            m_Optimizers[i].pSlider->hide();
            continue;
        }
        m_Optimizers[i].pSlider->setVisible(on);
        anyVisible = anyVisible || on;
    }
    m_pOptimizeOpacitySlider->setVisible(anyVisible);
    UpdateOptimizerResetButton();
}

// The two all-buttons act as a pair: exactly one of them is checked, depending on whether any
// correction, colour included, is on.
void HDRPostProcessingDockWidget::UpdateOptimizerAllButtons()
{
    bool any = false;
    for (const SOptimizerEntry& entry : m_Optimizers)
        any = any || (entry.pButton && entry.pButton->isChecked());
    m_pOptimizeAllActiveButton->setChecked(any);
    m_pOptimizeAllInActiveButton->setChecked(!any);
}

// Enables reset when any current or stored trend is at least 0.01 in magnitude, which is one
// stored hundredth, or when the opacity has moved. The null check covers calls that arrive before
// the group is built.
void HDRPostProcessingDockWidget::UpdateOptimizerResetButton()
{
    if (!m_pOptimizeResetButton)
        return;
    bool learned = false;
    for (const SOptimizerEntry& entry : m_Optimizers)
        learned = learned || std::fabs(entry.fTrend) >= 0.01f || std::fabs(entry.fStoredTrend) >= 0.01f;
    const bool opacityMoved = std::fabs(m_pOptimizeOpacitySlider->GetValueRel() - 1.0f) > 0.001f;
    m_pOptimizeResetButton->setEnabled(learned || opacityMoved);
}

// Switching a correction on starts it from its stored mean; switching it off keeps its trend. The
// slider itself is repositioned only by SetOptimizerTrend.
void HDRPostProcessingDockWidget::OptimizerButtonClicked(int correction)
{
    SOptimizerEntry& entry = m_Optimizers[correction];
    if (entry.pButton->isChecked())
        entry.fTrend = entry.fStoredTrend;
    UpdateOptimizerControls();
    UpdateOptimizerAllButtons();
    ChainChanged(true);
}

// The trend is the slider's offset from the automatic value. For example, automatic 0.40 and
// slider 0.55 give a trend of 0.15, which a save records as 15.
void HDRPostProcessingDockWidget::OptimizerSliderChanged(int correction)
{
    SOptimizerEntry& entry = m_Optimizers[correction];
    entry.fTrend = entry.pSlider->GetValueRel() - entry.fAutomatic;
    ChainChanged(true);
}

// Each of these one-line slots forwards to the shared handler with the index of its correction.
void HDRPostProcessingDockWidget::optimizeDenoiseButtonClicked() { OptimizerButtonClicked(eOptDeNoise); }
void HDRPostProcessingDockWidget::optimizeGammaButtonClicked() { OptimizerButtonClicked(eOptGamma); }
void HDRPostProcessingDockWidget::optimizeContrastButtonClicked() { OptimizerButtonClicked(eOptContrast); }
void HDRPostProcessingDockWidget::optimizeColorButtonClicked() { OptimizerButtonClicked(eOptColor); }
void HDRPostProcessingDockWidget::optimizeSharpenButtonClicked() { OptimizerButtonClicked(eOptSharpen); }
void HDRPostProcessingDockWidget::optimizeDenoiseSliderChanged() { OptimizerSliderChanged(eOptDeNoise); }
void HDRPostProcessingDockWidget::optimizeGammaSliderChanged() { OptimizerSliderChanged(eOptGamma); }
void HDRPostProcessingDockWidget::optimizeContrastSliderChanged() { OptimizerSliderChanged(eOptContrast); }
void HDRPostProcessingDockWidget::optimizeColorSliderChanged() { OptimizerSliderChanged(eOptColor); }
void HDRPostProcessingDockWidget::optimizeSharpenSliderChanged() { OptimizerSliderChanged(eOptSharpen); }

// The opacity value is not copied anywhere here; the handler only records usage and reports a
// chain change.
void HDRPostProcessingDockWidget::optimizeOpacitySliderChanged()
{
    AddUsage("0455_OptimizerOpacity");
    ChainChanged(true);
}

// The new index is not used; only the usage record, the log line and the chain change follow.
void HDRPostProcessingDockWidget::optimizeTypComboBoxChanged(int index)
{
    (void)index;
    AddUsage("0451_OptimizerTypeChanged");
    LogPrintf("HDRPostProcessingDockWidget::optimizeTypComboBoxChanged()\n");
    ChainChanged(true);
}

// Asks for confirmation when there is no options service or when security queries are on. Only the
// default-button answer goes on to the reset.
void HDRPostProcessingDockWidget::optimizeResetButtonClicked()
{
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    if (!options || options->securityQueriesEnabled()) {
        HDRMessageBox box(this, QMessageBox::Question, tr("Alle Trends löschen?"), tr("Sollen alle Trends gelöscht werden?"),
                          tr("Ja"), tr("Nein"));
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        box.exec();
        if (!box.isDefaultButtonClicked())
            return;
    }
    AddUsage("0454_OptimizerReset");
    ResetOptimizerTrends();
}

// Switches every correction on from its stored mean. If the group is visible, it is resized to fit
// the sliders that are now shown, and then the chain is recalculated.
void HDRPostProcessingDockWidget::optimizeAllActiveButtonClicked()
{
    AddUsage("0452_OptimizerOn");
    ActivateAllOptimizers();
    UpdateOptimizerAllButtons();
    if (m_pOptimizerGroupBox->isVisible())
        m_pOptimizerGroupBox->adjustSize();
    ChainChanged(true);
}

// Does the same as DeactivateAllOptimizers, adding the usage record, the resize and the chain
// change.
void HDRPostProcessingDockWidget::optimizeAllInActiveButtonClicked()
{
    AddUsage("0453_OptimizerOff");
    for (SOptimizerEntry& entry : m_Optimizers)
        entry.pButton->setChecked(false);
    UpdateOptimizerControls();
    UpdateOptimizerAllButtons();
    if (m_pOptimizerGroupBox->isVisible())
        m_pOptimizerGroupBox->adjustSize();
    ChainChanged(true);
}
