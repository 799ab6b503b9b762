/*
 * Builds a five-page options dialog, keeps its widgets in step with an INI file in the user folder
 * and passes the chosen values to the engine through its MP_UI_ setters. The constructor builds
 * every page, resets each one to its defaults, writes the file once if it is missing, then reads
 * it with LoadSettings and rewrites it with applyClicked. Most widget signals lead to
 * anythingChanged, which cleans the export name fields, warns about some user changes and enables
 * Apply; the compression and undo-saving controls also reach the engine at once. Apply rewrites
 * the whole file from the widgets, Cancel re-reads it, and the accessors answer other code from
 * the widgets' current state.
 */
#include "hdr_options_window.h"

#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/user_paths.h"
#include "engine/core/colour_wheel.h"
#include "engine/core/mp_math.h"
#include "engine/core/mp_state.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "foundation/dialogs/hdr_input_dialog.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "foundation/gui/line_edit.h"
#include "foundation/gui/style_sheet.h"
#include "foundation/runtime/runtime_state.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

// Set by the constructor and cleared by the destructor only while it still points at that window.
HDROptionsWindow* g_pOptionsWindow = nullptr;

namespace {

// Entry i is the rate of sample-rate button i. LoadSettings checks the button whose rate is within
// 0.01 of the stored one, and applyClicked writes the checked button's rate. Buttons 4 and 5 are
// hidden but can still be matched from the file.
constexpr float kSampleRates[HDROptionsWindow::SampleRateCount] = {0.45f, 0.65f, 1.0f, 1.7f, 2.5f, 3.9f};
// Row i of the maximum-undo combo maps to entry i through getUndoAmount; the combo's last row
// takes the last value.
constexpr int kUndoAmounts[6] = {1, 5, 10, 20, 50, 134217727};

// Key i stores the text of path row i, in the same order as the five rows BuildProgramPage
// creates.
const char* const kFolderKeys[HDROptionsWindow::FolderCount] = {"paths/projects", "paths/series", "paths/single",
                                                               "paths/results", "paths/presets"};
// Parallel to kEditorNameKeys: entry i of each belongs to editor row i, one holding the program
// path, the other the name shown on that row's checkbox.
const char* const kEditorKeys[HDROptionsWindow::EditorCount] = {
    "external/editor",  "external/editor_cs6", "external/editor_lr4", "external/editor_ele11",
    "external/editor5", "external/editor6",    "external/editor7",    "external/editor8",
    "external/editor9", "external/editor10",   "external/editor11",   "external/editor12"};
// The names stored under these keys are kept in m_EditorNames and copied onto the checkboxes by
// CopyEditorNames.
const char* const kEditorNameKeys[HDROptionsWindow::EditorCount] = {
    "external/editorname",  "external/editorname_cs6", "external/editorname_lr4", "external/editorname_ele11",
    "external/editorname5", "external/editorname6",    "external/editorname7",    "external/editorname8",
    "external/editorname9", "external/editorname10",   "external/editorname11",   "external/editorname12"};

// The only characters anythingChanged leaves in the export prefix and suffix; every other
// character becomes '_'.
const char* const kFileNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-+()_ #";

// Style sheet for the three 101 x 101 preview labels on the calculation page, applied through
// GUI::ApplyResolvedStyleSheet.
const char* const kPreviewLabelSheet =
    "border-style: inset; border-width: 2px; border-color: #STYLE_BORDERCOLOR; background: rgb(46,46,46);";

// A float as the double with the same shortest decimal text, so the file reads "0.65" and not
// "0.649999976158142". Reading it back as float gives the same float.
double FloatForFile(float f)
{
    // Room enough for the shortest decimal text of any float.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), f);
    // to_chars writes no terminating zero, so the length is taken from result.ptr.
    return QString::fromLatin1(text, static_cast<int>(result.ptr - text)).toDouble();
}

// Translates key in the HDROptionsWindow context before GUI::ToolTipText formats it; the keys are
// marked with QT_TR_NOOP where they are given, so they reach the translation files.
QString ToolTip(const char* key) { return GUI::ToolTipText(QCoreApplication::translate("HDROptionsWindow", key)); }

// Every group gets a QVBoxLayout; AddRow casts group->layout() to that type, so it only works for
// groups made here.
QGroupBox* MakeGroup(const QString& title, QWidget* parent, QVBoxLayout* page)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(12, 4, 12, 4);
    page->addWidget(group);
    return group;
}

QHBoxLayout* AddRow(QGroupBox* group)
{
    auto* row = new QHBoxLayout();
    row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    static_cast<QVBoxLayout*>(group->layout())->addLayout(row);
    return row;
}

// A label that keeps its column's width, and grows where its text (a translation, a larger font) needs more:
// a fixed width cut such texts off.
QLabel* FixedLabel(const QString& text, int width, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setMinimumWidth(width);
    return label;
}

// A combo box that keeps its column's width and grows to its longest entry where a translation needs more.
void KeepWidthOrGrow(QComboBox* combo, int width)
{
    combo->setMinimumWidth(width);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setSizePolicy(QSizePolicy::Fixed, combo->sizePolicy().verticalPolicy());
}

// Sets a combo index read from the file; an index outside the entries keeps the current one.
void SetIndexFromFile(QComboBox* combo, const QVariant& value)
{
    const int index = value.toInt();
    if (index >= 0 && index < combo->count()) combo->setCurrentIndex(index);
}

// The number under key, or nothing when it is not a finite number ("nan", "inf", text): such a value reads
// as the setting's default, never as whatever a widget makes of a NaN (a spin box takes its maximum).
std::optional<double> FiniteFromFile(const QSettings& s, const char* key)
{
    bool ok = false;
    const double v = s.value(key).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A relative slider position from the file; a value that is no finite number gives the slider its default.
void SetRelFromFile(HDRSlider* slider, const QSettings& s, const char* key)
{
    if (const std::optional<double> v = FiniteFromFile(s, key))
        slider->SetValueRel(static_cast<float>(*v));
    else
        slider->ResetToDefault();
}

// Used when a stored value is not a finite number, and by SetDefaults where it resets the same
// widgets.
constexpr double kDefaultGamma = 2.2;
constexpr float kDefaultCompression = 0.2f;
constexpr double kDefaultPreviewSize = 1.0;
// Row 1 is also where LoadSettings falls back when stored weights are unusable, and the row
// SetDefaults selects.
constexpr int kDefaultLuminancePreset = 1;   // "Linear", the combo's row 1

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction

HDROptionsWindow::HDROptionsWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    setObjectName("options_window");
    setWindowTitle(tr("Einstellungen"));
    setWindowIcon(QIcon::fromTheme("properties"));
    // Read once: force mode 0 at construction makes the OpenCL checkbox enabled and its group
    // visible for the dialog's whole life.
    m_bOpenCLAvailable = MP_UI_GetCalcForceMode() == 0;
    // The drive size is asked of the per-user folder, which must exist for that; options.ini goes there too.
    UserPaths::ensureUserFolder();

    auto* column = new QVBoxLayout();
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->addLayout(column);

    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName("options_programm_tab");
    // Page i is tab i; defaultClicked relies on that order when it passes the tab index to
    // SetDefaults.
    m_pPage[0] = BuildProgramPage();
    m_pPage[1] = BuildExportPage();
    m_pPage[2] = BuildCalculationPage();
    m_pPage[3] = BuildFileFormatPage();
    m_pPage[4] = BuildAutomaticsPage();
    m_pTabWidget->addTab(m_pPage[0], tr("Programm"));
    m_pTabWidget->addTab(m_pPage[1], tr("Export"));
    m_pTabWidget->addTab(m_pPage[2], tr("Berechnung"));
    m_pTabWidget->addTab(m_pPage[3], tr("Speicherformate"));
    m_pTabWidget->addTab(m_pPage[4], tr("Automatiken"));
    // Must run after all five pages exist, because it measures every page's size hint.
    FitGroupsToWidestPage();
    column->addWidget(m_pTabWidget);
    // Connected after the tabs are added, so adding them does not call tabChanged.
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &HDROptionsWindow::tabChanged);
    BuildButtonRow(column);

    // Both registrations are made before the defaults and the file are read below.
    g_pOptionsWindow = this;
    OptionsWindowServices::setInstance(this);

    // Each call resets one page; together the five calls give the same result as one call with
    // every flag set.
    SetDefaults(true, false, false, false, false);
    SetDefaults(false, true, false, false, false);
    SetDefaults(false, false, true, false, false);
    SetDefaults(false, false, false, true, false);
    SetDefaults(false, false, false, false, true);
    // Without a file, applying first writes the defaults, so LoadSettings below reads a file
    // holding every key.
    if (!QFileInfo::exists(SettingsFilePath())) applyClicked();
    LoadSettings();
    // After LoadSettings has filled the widgets, this pushes every value to the engine and
    // rewrites the file with the current set of keys.
    applyClicked();
    m_pOkButton->setFocus();
    createInfoArea();
}

HDROptionsWindow::~HDROptionsWindow()
{
    // Clears only a registration that still names this window, so one made by another window is
    // kept.
    if (OptionsWindowServices::instance() == this) OptionsWindowServices::setInstance(nullptr);
    if (g_pOptionsWindow == this) g_pOptionsWindow = nullptr;
}

QString HDROptionsWindow::SettingsFilePath()
{
    // The file name is appended to userFolder's text as it is, with no separator added here.
    return UserPaths::userFolder() + QStringLiteral("options.ini");
}

// Places the default button at the left and OK, Cancel and Apply at the right, with a stretch
// between them.
void HDROptionsWindow::BuildButtonRow(QVBoxLayout* column)
{
    auto* row = new QHBoxLayout();
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setIcon(QIcon::fromTheme("SetDefault"));
    m_pDefaultButton->setFixedSize(34, 34);
    m_pDefaultButton->setToolTip(ToolTip(QT_TR_NOOP("Einstellungen auf Standardwerte zurücksetzen")));
    row->addWidget(m_pDefaultButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    row->addStretch(1);
    m_pOkButton = new QPushButton(tr("OK"), this);
    m_pOkButton->setToolTip(ToolTip(QT_TR_NOOP("Einstellungen Bestätigen")));
    m_pCancelButton = new QPushButton(tr("Abbrechen"), this);
    m_pCancelButton->setToolTip(ToolTip(QT_TR_NOOP("Einstellungen Abbrechen")));
    m_pApplyButton = new QPushButton(tr("Übernehmen"), this);
    m_pApplyButton->setToolTip(ToolTip(QT_TR_NOOP("Einstellungen Übernehmen")));
    for (QPushButton* b : {m_pOkButton, m_pCancelButton, m_pApplyButton}) {
        b->setFixedSize(76, 34);
        // With autoDefault off, none of the buttons becomes the dialog's default button when it
        // has focus.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    m_pDefaultButton->setAutoDefault(false);
    // The colour styles are only set when a main window service is registered.
    if (MainWindowServices* main = MainWindowServices::instance()) {
        main->setRedButtonStyle(m_pCancelButton);
        main->setGreenButtonStyle(m_pApplyButton);
    }
    column->addLayout(row);
    // Default resets the current page, OK applies and closes, Cancel re-reads the file and closes,
    // Apply writes the file.
    connect(m_pDefaultButton, &QPushButton::clicked, this, &HDROptionsWindow::defaultClicked);
    connect(m_pOkButton, &QPushButton::clicked, this, &HDROptionsWindow::confirmClicked);
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDROptionsWindow::cancelClicked);
    connect(m_pApplyButton, &QPushButton::clicked, this, &HDROptionsWindow::applyClicked);
}

void HDROptionsWindow::FitGroupsToWidestPage()
{
    // The tab pane is as wide as the widest page; a page whose own rows are narrower (the calculation page's,
    // or any page in a language with shorter texts) would otherwise end its groups short of the pane's edge.
    int width = 0;
    // Width of the widest page, which the tab pane takes on.
    for (QWidget* page : m_pPage) width = std::max(width, page->sizeHint().width());
    for (QWidget* page : m_pPage) {
        const QMargins margins = page->layout()->contentsMargins();
        // Only groups directly under a page are widened. Each takes the widest width minus this
        // page's left and right margins, so with a widest page of 700 and margins of 1 a group
        // becomes 698 wide.
        for (QGroupBox* group : page->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
            group->setFixedWidth(width - margins.left() - margins.right());
    }
}

QWidget* HDROptionsWindow::BuildProgramPage()
{
    auto* page = new QWidget(this);
    page->setObjectName("properties_program");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(1, 1, 1, 1);
    // SetFixedSize makes the page exactly its size hint, the value FitGroupsToWidestPage measures.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Standard folders.
    m_pPathGroup = MakeGroup(tr("Standardpfade"), page, layout);
    const char* labels[FolderCount] = {QT_TR_NOOP("Projekte"), QT_TR_NOOP("Belichtungsreihen"),
                                       QT_TR_NOOP("Einzelbilder"), QT_TR_NOOP("Ergebnisbilder"),
                                       QT_TR_NOOP("Voreinstellungen")};
    // Tool tip keys for the five rows, in the order of kFolderKeys.
    const char* keys[FolderCount] = {"PATH_PROJECTS", "PATH_SERIES", "PATH_SINGLE", "PATH_RESULTS", "PATH_PRESETS"};
    for (int i = 0; i < FolderCount; ++i) {
        m_pPathRow[i] = new QWidget(m_pPathGroup);
        auto* row = new QHBoxLayout(m_pPathRow[i]);
        row->setSpacing(10);
        row->setContentsMargins(0, 0, 0, 0);
        row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->addWidget(FixedLabel(tr(labels[i]), 160, m_pPathRow[i]));
        m_pPathEdit[i] = new GUI::CLineEdit(0, QString(), m_pPathRow[i]);
        m_pPathEdit[i]->setFixedSize(400, 24);
        m_pPathEdit[i]->setContextMenuPolicy(Qt::NoContextMenu);
        m_pPathEdit[i]->setToolTip(ToolTip(keys[i]));
        row->addWidget(m_pPathEdit[i]);
        m_pPathButton[i] = new QPushButton("...", m_pPathRow[i]);
        m_pPathButton[i]->setFixedSize(64, 24);
        m_pPathButton[i]->setToolTip(ToolTip(QT_TR_NOOP("Pfad auswählen")));
        m_pPathButton[i]->setAutoDefault(false);
        row->addWidget(m_pPathButton[i], 0, Qt::AlignRight);
        m_pPathGroup->layout()->addWidget(m_pPathRow[i]);
        // Typing in a path field counts as a change that enables Apply.
        connect(m_pPathEdit[i], &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
        // All five buttons share one slot, which finds its row by comparing sender() with
        // m_pPathButton.
        connect(m_pPathButton[i], &QPushButton::clicked, this, &HDROptionsWindow::selectPathClicked);
    }
    // The second row is hidden but still read, saved and answered by DefaultPath(1).
    m_pPathRow[1]->hide();
    static_cast<QVBoxLayout*>(m_pPathGroup->layout())->addSpacing(25);

    // Gamma (kept, not shown).
    m_pGammaGroup = MakeGroup(tr("Gamma Optionen"), page, layout);
    {
        QHBoxLayout* row = AddRow(m_pGammaGroup);
        row->addWidget(FixedLabel(tr("HDR Gamma-Wert"), 160, m_pGammaGroup));
        m_pGammaSpinBox = new QDoubleSpinBox(m_pGammaGroup);
        m_pGammaSpinBox->setFixedSize(50, 24);
        m_pGammaSpinBox->setDecimals(1);
        m_pGammaSpinBox->setRange(0.1, 9.9);
        m_pGammaSpinBox->setSingleStep(0.1);
        m_pGammaSpinBox->setAccelerated(true);
        m_pGammaSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
        m_pGammaSpinBox->setToolTip(ToolTip(QT_TR_NOOP("Tooltip HDR Gamma Wert")));
        row->addWidget(m_pGammaSpinBox);
        row->addSpacing(110);
        row->addWidget(new QLabel(tr("Wird nur bei Fließkomma-Bildformaten genutzt."), m_pGammaGroup));
        m_pGammaViewCheckBox = new QCheckBox(tr("HDR-Gamma in der Bildanzeige"), m_pGammaGroup);
        m_pGammaViewCheckBox->setToolTip(ToolTip(QT_TR_NOOP("Tooltip HDR Gamma View")));
        // The checkbox is hidden but still read, saved and returned by viewGammaOption.
        m_pGammaViewCheckBox->hide();
        row->addWidget(m_pGammaViewCheckBox);
        connect(m_pGammaSpinBox, &QDoubleSpinBox::valueChanged, this, &HDROptionsWindow::anythingChanged);
        connect(m_pGammaViewCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
    }
    // The whole group is hidden; its value is still read from the file, passed to MP_UI_SetGamma
    // and saved.
    m_pGammaGroup->hide();

    // Language.
    m_pLanguageGroup = MakeGroup(tr("Sprache"), page, layout);
    {
        QHBoxLayout* row = AddRow(m_pLanguageGroup);
        row->addWidget(FixedLabel(tr("Anzeigesprache"), 160, m_pLanguageGroup));
        m_pLanguageComboBox = new GUI::CComboBox(m_pLanguageGroup, false);
        KeepWidthOrGrow(m_pLanguageComboBox, 150);
        row->addWidget(m_pLanguageComboBox);
        row->addSpacing(10);
        row->addWidget(new QLabel(tr("Erfordert einen Neustart des Programms."), m_pLanguageGroup));
        struct Language { const char* locale; const char* name; };
        // Only locales for which the runtime state reports a translation are offered. The item
        // data holds the locale string that SelectCurrentLanguage looks up and applyClicked saves.
        static const Language languages[] = {
            {"de_DE", QT_TR_NOOP("Deutsch")}, {"en_GB", QT_TR_NOOP("English GB")},
            {"en_US", QT_TR_NOOP("English US")}, {"fr_FR", QT_TR_NOOP("French")},
            {"it_IT", QT_TR_NOOP("Italian")}, {"es_ES", QT_TR_NOOP("Espanol")},
            {"jp_JP", QT_TR_NOOP("Japanese")}, {"ru_RU", QT_TR_NOOP("Russian")},
        };
        const CRuntimeState* state = CRuntimeState::GetInstance();
        for (const Language& l : languages)
            if (state && state->HasTranslation(QLatin1String(l.locale)))
                m_pLanguageComboBox->addItem(tr(l.name), QString::fromLatin1(l.locale));
        // Without any translation, or without a runtime state, the combo still offers one entry,
        // so currentData is never empty when applied.
        if (m_pLanguageComboBox->count() == 0) m_pLanguageComboBox->addItem(tr("English GB"), QStringLiteral("en_GB"));
        // The current language is selected before the signal is connected, so building the page
        // shows no restart warning.
        SelectCurrentLanguage();
        connect(m_pLanguageComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
    }

    // GPU.
    m_pOpenCLGroup = MakeGroup(tr("GPU Beschleunigung"), page, layout);
    m_pOpenCLCheckBox = new QCheckBox(tr("OpenCL verwenden"), m_pOpenCLGroup);
    m_pOpenCLCheckBox->setToolTip(ToolTip(QT_TR_NOOP("OpenCL aktivieren/deaktivieren")));
    AddRow(m_pOpenCLGroup)->addWidget(m_pOpenCLCheckBox);
    // The checkbox is only usable when OpenCL was available at construction; otherwise the group
    // is hidden and its title gets a note.
    m_pOpenCLCheckBox->setEnabled(m_bOpenCLAvailable);
    if (!m_bOpenCLAvailable) {
        m_pOpenCLGroup->setTitle(m_pOpenCLGroup->title() + " (" + tr("OpenCL nicht verfügbar") + ")");
        m_pOpenCLGroup->hide();
    }
    connect(m_pOpenCLCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);

    // Tool tips.
    QGroupBox* toolTips = MakeGroup(tr("Groupbox ToolTips"), page, layout);
    m_pToolTipsCheckBox = new QCheckBox(tr("ToolTips Aktivieren"), toolTips);
    m_pToolTipsCheckBox->setChecked(true);
    m_pToolTipsCheckBox->setToolTip(ToolTip(QT_TR_NOOP("ToolTips aktivieren/deaktivieren")));
    AddRow(toolTips)->addWidget(m_pToolTipsCheckBox);
    connect(m_pToolTipsCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);

    // Progress display.
    QGroupBox* progress = MakeGroup(tr("Fortschrittsanzeige"), page, layout);
    {
        QHBoxLayout* row = AddRow(progress);
        row->addWidget(FixedLabel(tr("Fortschrittsbalken:"), 160, progress));
        m_pProgressBarComboBox = new GUI::CComboBox(progress, false);
        KeepWidthOrGrow(m_pProgressBarComboBox, 250);
        m_pProgressBarComboBox->setToolTip(ToolTip(QT_TR_NOOP("tooltip ProgressBar ComboBox")));
        m_pProgressBarComboBox->addItems({tr("ProgressBar Nie"), tr("ProgressBar nach 1/2 Sekunden"),
                                          tr("ProgressBar nach 1 Sekunden"), tr("ProgressBar Immer")});
        row->addWidget(m_pProgressBarComboBox);
        // Set before the connections below, and SetProgressIndex blocks signals besides, so
        // building the page does not enable Apply.
        SetProgressIndex(3);
        // Keeps the atomic copy in step with choices the user makes; SetProgressIndex updates it
        // for choices the code makes.
        connect(m_pProgressBarComboBox, &QComboBox::currentIndexChanged, this, [this](int index) {
            m_iProgressBarIndex.store(index, std::memory_order_relaxed);
        });
        connect(m_pProgressBarComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
    }

    // Projects.
    QGroupBox* projects = MakeGroup(tr("Projekte"), page, layout);
    {
        QHBoxLayout* row = AddRow(projects);
        row->addWidget(FixedLabel(tr("Kompression"), 160, projects));
        m_pCompressionSlider = new HDRSlider(projects, tr("Stufe"), tr("aus"), tr("hoch"), " ", 0, 5, 1, 1, false,
                                             "stop:0 #2f2f2f, stop:0.5 #7f7f7f, stop:1 #dfdfdf", false);
        // SetDefaults does not use this default: it sets the relative position kDefaultCompression
        // instead.
        m_pCompressionSlider->SetDefaultValue(2);
        m_pCompressionSlider->setFixedWidth(220);
        m_pCompressionSlider->setToolTip(ToolTip(QT_TR_NOOP("Tooltip Projektkompression")));
        row->addWidget(m_pCompressionSlider);
        row->addWidget(FixedLabel(QString(), 40, projects));
        m_pMultithreadCompressionCheckBox = new QCheckBox(tr("alle Prozessorkerne nutzen"), projects);
        m_pMultithreadCompressionCheckBox->setToolTip(ToolTip(QT_TR_NOOP("Tooltip MultithreadCompressionCheckBox")));
        row->addWidget(m_pMultithreadCompressionCheckBox);
        row->addSpacing(110);
        // CompressionLevelChanged passes the level to the engine at once, before any Apply.
        connect(m_pCompressionSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::CompressionLevelChanged);
        // clicked is sent only for user clicks, so the setChecked calls in LoadSettings and
        // SetDefaults do not run anythingChanged from here.
        connect(m_pMultithreadCompressionCheckBox, &QCheckBox::clicked, this, &HDROptionsWindow::anythingChanged);
    }

    // Undo.
    QGroupBox* undo = MakeGroup(tr("Undo"), page, layout);
    {
        QHBoxLayout* first = AddRow(undo);
        first->addWidget(FixedLabel(tr("Undo-Speicherung"), 160, undo));
        m_pUndoSaveCheckBox = new QCheckBox(tr("Undo Stufen in Projekten speichern"), undo);
        m_pUndoSaveCheckBox->setChecked(true);
        m_pUndoSaveCheckBox->setToolTip(ToolTip(QT_TR_NOOP("Tooltip Undo in Projekten speichern")));
        first->addWidget(m_pUndoSaveCheckBox);
        first->addSpacing(110);
        QHBoxLayout* second = AddRow(undo);
        second->addWidget(FixedLabel(QString(), 160, undo));
        second->addWidget(FixedLabel(tr("maximale Undo-Stufen"), 140, undo));
        m_pUndoMaxAmount = new GUI::CComboBox(undo, false);
        m_pUndoMaxAmount->setFixedWidth(100);
        // Row i maps to kUndoAmounts[i] through getUndoAmount.
        m_pUndoMaxAmount->addItems({tr("1"), tr("5"), tr("10"), tr("20"), tr("50"), tr("beliebig")});
        m_pUndoMaxAmount->setToolTip(ToolTip(QT_TR_NOOP("tooltip m_pUndoMaxAmount")));
        second->addWidget(m_pUndoMaxAmount);
        second->addWidget(FixedLabel(QString(), 20, undo));
        second->addWidget(FixedLabel(tr("minimal freier Speicherplatz"), 147, undo));
        m_pUndoSafetyMemSpinBox = new QDoubleSpinBox(undo);
        m_pUndoSafetyMemSpinBox->setFixedSize(60, 24);
        m_pUndoSafetyMemSpinBox->setDecimals(0);
        m_pUndoSafetyMemSpinBox->setSingleStep(1);
        m_pUndoSafetyMemSpinBox->setAccelerated(true);
        m_pUndoSafetyMemSpinBox->setSuffix(tr(" GB"));
        m_pUndoSafetyMemSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
        m_pUndoSafetyMemSpinBox->setToolTip(ToolTip(QT_TR_NOOP("Tooltip UndoSafetySpeicherplatz")));
        double total = -1.0, free = -1.0;
        MP_UI_GetDiskSpace(UserPaths::userFolder().toUtf8().constData(), &total, &free);
        const double gib = total > 0.0 ? total / 1024.0 : -1.0;   // the engine reports units of 2^20 bytes
        // With total 512000 the drive holds 500 GiB, so the range is 1 to 500; an unknown or zero
        // size gives the range 1 to 1.
        const double top = gib > 0.0 ? std::trunc(gib) : 1.0;
        m_pUndoSafetyMemSpinBox->setRange(1.0, top < 1.0 ? 1.0 : top);
        second->addWidget(m_pUndoSafetyMemSpinBox);
        // UndoSaveChanged passes the new state to the engine at once.
        connect(m_pUndoSaveCheckBox, &QCheckBox::clicked, this, &HDROptionsWindow::UndoSaveChanged);
        connect(m_pUndoMaxAmount, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
        connect(m_pUndoSafetyMemSpinBox, &QDoubleSpinBox::valueChanged, this, &HDROptionsWindow::anythingChanged);
    }

    // Preview size.
    QGroupBox* preview = MakeGroup(tr("Groupbox Previewgröße"), page, layout);
    {
        QHBoxLayout* row = AddRow(preview);
        row->addWidget(FixedLabel(tr("Previewgröße"), 160, preview));
        m_pPreviewSizeOriginalButton = new QPushButton(tr("1:1 Pixel"), preview);
        m_pPreviewSizeOriginalButton->setToolTip(ToolTip(QT_TR_NOOP("Tooltip 1:1 Pixel")));
        m_pPreviewSizeFastButton = new QPushButton(tr("schnell"), preview);
        m_pPreviewSizeFastButton->setToolTip(ToolTip(QT_TR_NOOP("Tooltip Schnell")));
        // Both checkable buttons share previewSizeClicked, which keeps at most one of them
        // checked.
        for (QPushButton* b : {m_pPreviewSizeOriginalButton, m_pPreviewSizeFastButton}) {
            b->setCheckable(true);
            b->setFixedSize(120, 18);
            b->setAutoDefault(false);
            row->addWidget(b);
            connect(b, &QPushButton::clicked, this, &HDROptionsWindow::previewSizeClicked);
        }
        row->addSpacing(30);
        row->addWidget(new QLabel(preview));
        m_pPreviewSizeSpinBox = new QDoubleSpinBox(preview);
        m_pPreviewSizeSpinBox->setFixedSize(150, 24);
        m_pPreviewSizeSpinBox->setDecimals(2);
        // A value outside 0.3 to 2.5, from the file or from the defaults, is clamped by the spin
        // box to this range.
        m_pPreviewSizeSpinBox->setRange(0.3, 2.5);
        m_pPreviewSizeSpinBox->setSingleStep(0.1);
        m_pPreviewSizeSpinBox->setAccelerated(true);
        m_pPreviewSizeSpinBox->setSuffix(" " + tr("Megapixel"));
        m_pPreviewSizeSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
        m_pPreviewSizeSpinBox->setToolTip(ToolTip(QT_TR_NOOP("Tooltip HDR Preview Size")));
        row->addWidget(m_pPreviewSizeSpinBox);
        connect(m_pPreviewSizeSpinBox, &QDoubleSpinBox::valueChanged, this, &HDROptionsWindow::anythingChanged);
    }
    return page;
}

QWidget* HDROptionsWindow::BuildExportPage()
{
    auto* page = new QWidget(this);
    page->setObjectName("properties_program");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QGroupBox* group = MakeGroup(tr("Externe Programme"), page, layout);
    auto* groupLayout = static_cast<QVBoxLayout*>(group->layout());

    QHBoxLayout* formatRow = AddRow(group);
    formatRow->addWidget(FixedLabel(tr("Exportformat:"), 164, group));
    m_pExportFormatComboBox = new GUI::CComboBox(group, false);
    KeepWidthOrGrow(m_pExportFormatComboBox, 130);
    // The item order matches the extension table in anythingChanged, which builds the example file
    // name from the current index.
    m_pExportFormatComboBox->addItem(tr("TIF 8-Bit (*.tif)"), QStringLiteral(".tif"));
    m_pExportFormatComboBox->addItem(tr("Jpeg 8-Bit (*.jpg)"), QStringLiteral(".jpg"));
    m_pExportFormatComboBox->addItem(tr("TIFF 16-Bit (*.tiff)"), QStringLiteral(".tiff"));
    m_pExportFormatComboBox->setCurrentIndex(2);
    m_pExportFormatComboBox->setToolTip(ToolTip(QT_TR_NOOP("tooltip Exportformat")));
    formatRow->addWidget(m_pExportFormatComboBox);
    formatRow->addStretch(1);
    m_pUseOriginalPathCheckBox = new QCheckBox(tr("Exportdateien im Originalpfad speichern"), group);
    m_pUseOriginalPathCheckBox->setToolTip(ToolTip(QT_TR_NOOP("Tooltip im Originalpfad speichern")));
    formatRow->addWidget(m_pUseOriginalPathCheckBox);
    connect(m_pExportFormatComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
    connect(m_pUseOriginalPathCheckBox, &QCheckBox::clicked, this, &HDROptionsWindow::anythingChanged);

    groupLayout->addSpacing(10);
    QHBoxLayout* nameRow = AddRow(group);
    m_pPrefixLabel = FixedLabel(tr("Datei-Prefix:"), 70, group);
    m_pPrefixEdit = new GUI::CLineEdit(0, QString(), group);
    // SetDefaults, which the constructor runs, replaces this text.
    m_pPrefixEdit->setText("Export");
    m_pPrefixEdit->setToolTip(ToolTip(QT_TR_NOOP("Prefix eingeben")));
    m_pSuffixLabel = FixedLabel(tr("Datei-Suffix:"), 70, group);
    m_pSuffixEdit = new GUI::CLineEdit(0, QString(), group);
    m_pSuffixEdit->setToolTip(ToolTip(QT_TR_NOOP("Suffix eingeben")));
    for (GUI::CLineEdit* e : {m_pPrefixEdit, m_pSuffixEdit}) {
        e->setFixedSize(110, 24);
        e->setContextMenuPolicy(Qt::NoContextMenu);
    }
    // The example text is filled in by anythingChanged.
    m_pExampleLabel = FixedLabel(QString(), 210, group);
    m_pExampleLabel->setToolTip(ToolTip(QT_TR_NOOP("Suffix Extend on FileExist")));
    nameRow->addWidget(m_pPrefixLabel);
    nameRow->addWidget(m_pPrefixEdit);
    nameRow->addSpacing(20);
    nameRow->addWidget(m_pSuffixLabel);
    nameRow->addWidget(m_pSuffixEdit);
    nameRow->addSpacing(20);
    nameRow->addWidget(m_pExampleLabel);
    connect(m_pPrefixEdit, &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
    connect(m_pSuffixEdit, &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);

    groupLayout->addSpacing(10);
    for (int i = 0; i < EditorCount; ++i) {
        auto* row = new QHBoxLayout();
        row->setSpacing(10);
        row->setContentsMargins(0, 0, 0, 0);
        row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_pEditorCheckBox[i] = new QCheckBox(group);
        m_pEditorCheckBox[i]->setFixedWidth(160);
        m_pEditorRenameButton[i] = new QPushButton(group);
        m_pEditorRenameButton[i]->setFixedSize(24, 24);
        m_pEditorRenameButton[i]->setAutoDefault(false);
        // Rows 1 to 3 keep fixed names: their rename buttons are disabled and show a different
        // icon.
        const bool fixedName = i >= 1 && i <= 3;
        m_pEditorRenameButton[i]->setIcon(QIcon::fromTheme(fixedName ? "RenameExternalEditorNo" : "RenameExternalEditor"));
        m_pEditorRenameButton[i]->setToolTip(
            fixedName ? ToolTip(QT_TR_NOOP("tooltip Externe Anwendung kann nicht umbenannt werden"))
                      : ToolTip(QT_TR_NOOP("tooltip Externe Anwendung umbenennen")));
        m_pEditorRenameButton[i]->setEnabled(!fixedName);
        m_pEditorPathEdit[i] = new GUI::CLineEdit(0, QString(), group);
        m_pEditorPathEdit[i]->setFixedSize(376, 24);
        m_pEditorPathEdit[i]->setContextMenuPolicy(Qt::NoContextMenu);
        // Only row 0's path field has a tool tip.
        if (i == 0) m_pEditorPathEdit[i]->setToolTip(ToolTip("EXTERNAL_EDITOR"));
        m_pEditorSelectButton[i] = new QPushButton("...", group);
        m_pEditorSelectButton[i]->setFixedSize(64, 24);
        m_pEditorSelectButton[i]->setAutoDefault(false);
        m_pEditorSelectButton[i]->setToolTip(ToolTip(QT_TR_NOOP("Programm auswählen")));
        row->addWidget(m_pEditorCheckBox[i]);
        row->addWidget(m_pEditorRenameButton[i], 0, Qt::AlignLeft);
        row->addWidget(m_pEditorPathEdit[i]);
        row->addWidget(m_pEditorSelectButton[i], 0, Qt::AlignRight);
        groupLayout->addLayout(row);
        // clicked is only sent for user clicks, so CheckSendToBox's setChecked calls do not run
        // selectExternalCheckboxClicked.
        connect(m_pEditorCheckBox[i], &QCheckBox::clicked, this, &HDROptionsWindow::selectExternalCheckboxClicked);
        connect(m_pEditorRenameButton[i], &QPushButton::clicked, this, &HDROptionsWindow::selectRenameExternalClicked);
        connect(m_pEditorPathEdit[i], &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
        connect(m_pEditorSelectButton[i], &QPushButton::clicked, this, &HDROptionsWindow::selectExternalClicked);
    }
    groupLayout->addSpacing(25);
    return page;
}

QWidget* HDROptionsWindow::BuildCalculationPage()
{
    auto* page = new QWidget(this);
    page->setObjectName("properties_calc");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each preview label is fixed at 101 x 101; qualityChanged and luminanceUpdated size their
    // images from the label's width and height.
    auto previewLabel = [this](QWidget* parent, const char* key) {
        auto* label = new QLabel(parent);
        label->setFixedSize(101, 101);
        label->setAlignment(Qt::AlignCenter);
        label->setScaledContents(false);
        label->setToolTip(ToolTip(key));
        GUI::ApplyResolvedStyleSheet(label, kPreviewLabelSheet);
        (void)this;
        return label;
    };

    m_pQualityGroup = MakeGroup(tr("Qualität"), page, layout);
    {
        auto* groupLayout = static_cast<QVBoxLayout*>(m_pQualityGroup->layout());
        groupLayout->addWidget(new QLabel(tr("Warnung CalcOptions"), m_pQualityGroup), 0, Qt::AlignLeft);
        auto* blank = new QLabel(m_pQualityGroup);
        blank->setFixedSize(10, 6);
        groupLayout->addWidget(blank);
        QHBoxLayout* row = AddRow(m_pQualityGroup);
        auto* sliders = new QVBoxLayout();
        m_pQualitySlider = new HDRSlider(m_pQualityGroup, tr("Berechnungsqualität"), tr("minimal"), tr("maximal"), "%",
                                         1, 200, 5, 1, false, "stop:0 #3f3f3f, stop:1 #bfbfbf", false);
        m_pQualitySlider->SetDefaultValue(100);
        m_pQualitySlider->setToolTip(ToolTip("m_pQualitySlider"));
        m_pSuperquadricSlider = new HDRSlider(m_pQualityGroup, tr("Superquadrik"), tr("klein"), tr("groß"), "%", 1,
                                              100, 5, 1, false, "stop:0 #3f3f3f, stop:1 #bfbfbf", false);
        m_pSuperquadricSlider->SetDefaultValue(50);
        m_pSuperquadricSlider->setToolTip(ToolTip("m_pSuperquadricSlider"));
        for (HDRSlider* s : {m_pQualitySlider, m_pSuperquadricSlider}) {
            s->setFixedWidth(320);
            sliders->addWidget(s);
            // Moving either slider redraws the quality preview through qualityChanged, which also
            // enables Apply.
            connect(s, &HDRSlider::valueUpdated, this, &HDROptionsWindow::qualityChanged);
        }
        row->addLayout(sliders);
        row->addSpacing(10);
        m_pQualityLabel = previewLabel(m_pQualityGroup, "m_pQualityLabel");
        row->addWidget(m_pQualityLabel);
        row->addSpacing(10);
        auto* rates = new QVBoxLayout();
        rates->setSpacing(1);
        auto* rateLabel = new QLabel(tr("Abtastrate"), m_pQualityGroup);
        rateLabel->setFixedSize(160, 18);
        rateLabel->setAlignment(Qt::AlignTop);
        rates->addWidget(rateLabel);
        const char* names[SampleRateCount] = {QT_TR_NOOP("niedrig"), QT_TR_NOOP("normal"), QT_TR_NOOP("hoch"),
                                              QT_TR_NOOP("ultra"), QT_TR_NOOP("extrem"), QT_TR_NOOP("ultimativ")};
        for (int i = 0; i < SampleRateCount; ++i) {
            m_pSampleRateButton[i] = new QPushButton(tr(names[i]), m_pQualityGroup);
            m_pSampleRateButton[i]->setCheckable(true);
            m_pSampleRateButton[i]->setFixedSize(160, 18);
            m_pSampleRateButton[i]->setAutoDefault(false);
            m_pSampleRateButton[i]->setToolTip(ToolTip(QT_TR_NOOP("Tooltip Abtastrate low")));
            rates->addWidget(m_pSampleRateButton[i]);
            connect(m_pSampleRateButton[i], &QPushButton::clicked, this, &HDROptionsWindow::sampleRateClicked);
            // Buttons 4 and 5 are hidden; their rates stay in kSampleRates, so a stored rate can
            // still check them.
            if (i >= 4) {
                m_pSampleRateButton[i]->setFlat(true);
                m_pSampleRateButton[i]->hide();
            }
        }
        row->addLayout(rates);
        groupLayout->addSpacing(56);
    }

    m_pLuminanceGroup = MakeGroup(tr("Luminanzkonvertierung"), page, layout);
    {
        QHBoxLayout* presetRow = AddRow(m_pLuminanceGroup);
        presetRow->addWidget(FixedLabel(tr("Voreinstellungen"), 160, m_pLuminanceGroup));
        m_pLuminancePresetsComboBox = new GUI::CComboBox(m_pLuminanceGroup, false);
        KeepWidthOrGrow(m_pLuminancePresetsComboBox, 150);
        m_pLuminancePresetsComboBox->setToolTip(ToolTip("m_pLuminancePresetsComboBox"));
        // The item data is the preset id passed to MP_GetLuminancePreset. Row 0 holds -1 and means
        // weights the user set, which luminancePresetSelected ignores. Row order differs from the
        // ids: row 2 gives 3 and row 3 gives 2.
        m_pLuminancePresetsComboBox->addItem(tr("Benutzer"), -1);
        m_pLuminancePresetsComboBox->addItem(tr("Linear"), 1);
        m_pLuminancePresetsComboBox->addItem(tr("SDTV"), 3);
        m_pLuminancePresetsComboBox->addItem(tr("HDTV"), 2);
        presetRow->addWidget(m_pLuminancePresetsComboBox);
        QHBoxLayout* row = AddRow(m_pLuminanceGroup);
        auto* sliders = new QVBoxLayout();
        // slider points at the member that the loop below fills with the new slider.
        struct Weight { HDRSlider** slider; const char* caption; const char* stops; const char* key; };
        const Weight weights[] = {
            {&m_pLuminanceRSlider, QT_TR_NOOP("Rot"), "stop:0 #080000, stop:1 #f80000", "m_pLuminanceRSlider"},
            {&m_pLuminanceGSlider, QT_TR_NOOP("Grün"), "stop:0 #000800, stop:1 #00f800", "m_pLuminanceGSlider"},
            {&m_pLuminanceBSlider, QT_TR_NOOP("Blau"), "stop:0 #000008, stop:1 #0000f8", "m_pLuminanceBSlider"},
        };
        for (const Weight& w : weights) {
            *w.slider = new HDRSlider(m_pLuminanceGroup, tr(w.caption), QString(), QString(), "%", 0, 100, 5, 1, false,
                                      w.stops, false);
            (*w.slider)->SetDefaultValue(50);
            (*w.slider)->setFixedWidth(320);
            (*w.slider)->setToolTip(ToolTip(w.key));
            sliders->addWidget(*w.slider);
            // luminanceSliderUpdated rebalances the other two weights whenever one slider moves.
            connect(*w.slider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::luminanceSliderUpdated);
        }
        row->addLayout(sliders);
        row->addSpacing(10);
        m_pLuminanceColorLabel = previewLabel(m_pLuminanceGroup, "m_pLuminanceColorLabel");
        row->addWidget(m_pLuminanceColorLabel);
        row->addSpacing(10);
        auto* arrow = new QLabel(m_pLuminanceGroup);
        arrow->setFixedSize(34, 101);
        arrow->setAlignment(Qt::AlignCenter);
        arrow->setPixmap(QIcon::fromTheme("PfeilRechts").pixmap(32, 16));
        row->addWidget(arrow);
        row->addSpacing(10);
        m_pLuminanceGrayLabel = previewLabel(m_pLuminanceGroup, "m_pLuminanceGrayLabel");
        row->addWidget(m_pLuminanceGrayLabel);
        // The preset combo is connected last, after all three sliders exist, since its slot sets
        // them.
        connect(m_pLuminancePresetsComboBox, &QComboBox::currentIndexChanged, this,
                &HDROptionsWindow::luminancePresetSelected);
    }
    return page;
}

QWidget* HDROptionsWindow::BuildFileFormatPage()
{
    auto* page = new QWidget(this);
    page->setObjectName("properties_fileformat");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_pFileFormatGroup[0] = MakeGroup(tr("Jpeg"), page, layout);
    {
        QHBoxLayout* row = AddRow(m_pFileFormatGroup[0]);
        m_pFFjpgQualitySlider = new HDRSlider(m_pFileFormatGroup[0], tr("Qualität"), tr("kleine Datei"), tr("hoch"), "%",
                                              10, 100, 1, 1, false, "stop:0 #bf3f3f, stop:1 #3fbf3f", false);
        m_pFFjpgQualitySlider->SetDefaultValue(95);
        m_pFFjpgQualitySlider->setFixedWidth(250);
        m_pFFjpgQualitySlider->setToolTip(ToolTip(QT_TR_NOOP("Tooltip jpg qualität")));
        row->addWidget(m_pFFjpgQualitySlider);
        row->addSpacerItem(new QSpacerItem(10, 1, QSizePolicy::Expanding));
        m_pFFjpgOptimizeCheckBox = new QCheckBox(tr("Optimiertes Jpeg"), m_pFileFormatGroup[0]);
        m_pFFjpgOptimizeCheckBox->setToolTip(ToolTip(QT_TR_NOOP("Tooltip Jpeg optimize")));
        row->addWidget(m_pFFjpgOptimizeCheckBox);
        row->addSpacerItem(new QSpacerItem(10, 1, QSizePolicy::Expanding));
        m_pFFjpgProgressiveCheckBox = new QCheckBox(tr("Progressive Jpeg speichern"), m_pFileFormatGroup[0]);
        m_pFFjpgProgressiveCheckBox->setToolTip(ToolTip(QT_TR_NOOP("Tooltip Jpeg progressive")));
        row->addWidget(m_pFFjpgProgressiveCheckBox);
        row->addSpacerItem(new QSpacerItem(10, 1, QSizePolicy::Expanding));
        connect(m_pFFjpgQualitySlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::anythingChanged);
        connect(m_pFFjpgOptimizeCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
        connect(m_pFFjpgProgressiveCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
    }
    m_pFileFormatGroup[1] = MakeGroup(tr("Tiff"), page, layout);
    {
        QHBoxLayout* row = AddRow(m_pFileFormatGroup[1]);
        row->addWidget(FixedLabel(tr("Kompression"), 120, m_pFileFormatGroup[1]));
        m_pFFtifCompressionComboBox = new GUI::CComboBox(m_pFileFormatGroup[1], false);
        KeepWidthOrGrow(m_pFFtifCompressionComboBox, 200);
        m_pFFtifCompressionComboBox->setToolTip(ToolTip(QT_TR_NOOP("Tooltip Fileformat Tif Compression Type")));
        m_pFFtifCompressionComboBox->addItems({tr("nicht komprimiert"), tr("Packbits"), tr("Deflate"), tr("LZW")});
        row->addWidget(m_pFFtifCompressionComboBox);
        connect(m_pFFtifCompressionComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
    }
    m_pFileFormatGroup[2] = MakeGroup(tr("Png"), page, layout);
    {
        QHBoxLayout* row = AddRow(m_pFileFormatGroup[2]);
        row->addWidget(FixedLabel(tr("Kompression"), 120, m_pFileFormatGroup[2]));
        m_pFFpngCompressionComboBox = new GUI::CComboBox(m_pFileFormatGroup[2], false);
        KeepWidthOrGrow(m_pFFpngCompressionComboBox, 200);
        m_pFFpngCompressionComboBox->setToolTip(ToolTip(QT_TR_NOOP("Tooltip Fileformat Png Compression Type")));
        m_pFFpngCompressionComboBox->addItems({tr("nicht komprimiert"), tr("png compress schnell"),
                                               tr("png compress normal"), tr("png compress maximal")});
        row->addWidget(m_pFFpngCompressionComboBox);
        row->addSpacerItem(new QSpacerItem(10, 1, QSizePolicy::Expanding));
        m_pFFpngInterlaceCheckBox = new QCheckBox(tr("Interlaced"), m_pFileFormatGroup[2]);
        m_pFFpngInterlaceCheckBox->setToolTip(ToolTip(QT_TR_NOOP("Tooltip png interlace")));
        row->addWidget(m_pFFpngInterlaceCheckBox);
        row->addSpacerItem(new QSpacerItem(10, 1, QSizePolicy::Expanding));
        connect(m_pFFpngCompressionComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
        connect(m_pFFpngInterlaceCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
    }
    // FitGroupsToWidestPage, run once every page is built, sets these groups' widths again to the
    // pane's width.
    for (QGroupBox* g : m_pFileFormatGroup) g->setFixedWidth(689);
    return page;
}

QWidget* HDROptionsWindow::BuildAutomaticsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName("properties_automatics");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_pFirstImageGroup = MakeGroup(tr("Primäre Anzeige"), page, layout);
    {
        QHBoxLayout* row = AddRow(m_pFirstImageGroup);
        row->addWidget(FixedLabel(tr("Erste Bildanzeige:"), 150, m_pFirstImageGroup));
        m_pAutoFirstImageComboBox = new GUI::CComboBox(m_pFirstImageGroup, false);
        KeepWidthOrGrow(m_pAutoFirstImageComboBox, 200);
        m_pAutoFirstImageComboBox->addItems({tr("HDR-Bild"), tr("Tonemapping/Post-Processing")});
        m_pAutoFirstImageComboBox->setToolTip(ToolTip(QT_TR_NOOP("Tooltip AutoFirstImage ComboBox")));
        row->addWidget(m_pAutoFirstImageComboBox);
        connect(m_pAutoFirstImageComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
    }
    m_pFirstImageGroup->setFixedWidth(689);
    // The group is hidden; its combo is still read, saved and reset.
    m_pFirstImageGroup->hide();

    struct Box { QCheckBox** box; const char* text; const char* key; };
    // Makes one group with one checkbox per row; every box's toggled signal enables Apply. Groups
    // with two or more boxes get row spacing 12, others 6.
    auto addGroup = [&](const QString& title, std::initializer_list<Box> boxes) {
        QGroupBox* group = MakeGroup(title, page, layout);
        group->setFixedWidth(689);
        static_cast<QVBoxLayout*>(group->layout())->setSpacing(boxes.size() >= 2 ? 12 : 6);
        for (const Box& b : boxes) {
            *b.box = new QCheckBox(tr(b.text), group);
            (*b.box)->setToolTip(ToolTip(b.key));
            AddRow(group)->addWidget(*b.box);
            connect(*b.box, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
        }
    };
    addGroup(tr("Post-Processing Automatik Groupbox"),
             {{&m_pResetGrainEngineCheckBox, QT_TR_NOOP("Körnungs-Engine auf Standardwerte zurücksetzen"),
               QT_TR_NOOP("tooltip Körnungs-Engine zurücksetzen")}});
    addGroup(tr("Sicherheitsabfragen"),
             {{&m_pAutoSafeBoxCheckBox, QT_TR_NOOP("Sicherheitsabfragen immer anzeigen"),
               QT_TR_NOOP("Tooltip Sicherheitsabfragen CheckBox")},
              {&m_pAutoInfoBoxCheckBox, QT_TR_NOOP("Informationsdialoge immer anzeigen"),
               QT_TR_NOOP("Tooltip Informationsdialoge CheckBox")}});
    addGroup(tr("automatische Undo-Punkte"),
             {{&m_pAutoUndoRAWCheckBox, QT_TR_NOOP("automatischen Undo-Punkt vor der RAW-Entwicklung"),
               QT_TR_NOOP("Tooltip AutoUndoRAW CheckBox")},
              {&m_pAutoUndoHDRpaintCheckBox, QT_TR_NOOP("automatischen Undo-Punkt vor dem HDR-Painter"),
               QT_TR_NOOP("Tooltip AutoUndoHDRpaint CheckBox")},
              {&m_pAutoUndoStencilCheckBox, QT_TR_NOOP("automatischen Undo-Punkt vor der Sensorfehlerkorrektur"),
               QT_TR_NOOP("Tooltip AutoUndoStencil CheckBox")},
              {&m_pAutoUndoSelectivePaintCheckBox, QT_TR_NOOP("automatischen Undo-Punkt vor dem selektiven Zeichnen"),
               QT_TR_NOOP("Tooltip AutoUndoSelectivePaint CheckBox")},
              {&m_pAutoUndoColorModuleCheckBox, QT_TR_NOOP("automatischen Undo-Punkt vor dem Farbmodul"),
               QT_TR_NOOP("Tooltip AutoUndoColorModule CheckBox")}});
    addGroup(tr("Bildvorbereitung"),
             {{&m_pAutoRawDevOnImportCheckBox, QT_TR_NOOP("Bildvorbereitung bei Import anzeigen"),
               QT_TR_NOOP("Tooltip BildvorbereitungImport CheckBox")}});
    addGroup(tr("Bildspeicherung"),
             {{&m_pAutoSaveImagePreviewModeCheckBox, QT_TR_NOOP("Beim Speichern PreviewMode Frage stellen"),
               QT_TR_NOOP("Tooltip AutoSaveImagePreviewModeCheckBox CheckBox")},
              {&m_pAutoSaveImageCropWindowCheckBox, QT_TR_NOOP("Beim Speichern CropWindow anzeigen"),
               QT_TR_NOOP("Tooltip AutoSaveImageCropWindowCheckBox CheckBox")}});
    addGroup(tr("Point of Interest"),
             {{&m_pAutoPOIFullsizeCheckBox, QT_TR_NOOP("bei Aktivierung automatisch volle Auflösung aktivieren"),
               QT_TR_NOOP("Tooltip AutoPOIFullsize CheckBox")}});
    addGroup(tr("Bilddatenbrowser / Stapelverarbeitung"),
             {{&m_pBatchAutoLoadCheckBox,
               QT_TR_NOOP("den Bilddatenbrowser automatisch mit dem zuletzt genutzten Verzeichnis starten"),
               QT_TR_NOOP("Tooltip BatchAutoLoad CheckBox")},
              {&m_pBatchRecsursiveCheckBox,
               QT_TR_NOOP("im Bilddatenbrowser / Stapelverarbeitung 'Unterordner einbeziehen'' aktivieren"),
               QT_TR_NOOP("Tooltip BatchRecursive CheckBox")},
              {&m_pBatchAutoAddExtensionCheckBox, QT_TR_NOOP("automatisch die Datenextension hinzufügen"),
               QT_TR_NOOP("Tooltip AutoAddExtension CheckBox")}});
    // These two boxes are hidden but still read, saved and reset.
    m_pAutoUndoHDRpaintCheckBox->hide();
    m_pAutoUndoColorModuleCheckBox->hide();
    return page;
}

// ---------------------------------------------------------------------------------------------------------
// The store

void HDROptionsWindow::SetProgressIndex(int index)
{
    // blockSignals returns the previous state, which is restored afterwards so an outer block
    // stays in place; while blocked neither the atomic-store lambda nor anythingChanged runs.
    const bool blocked = m_pProgressBarComboBox->blockSignals(true);
    m_pProgressBarComboBox->setCurrentIndex(index);
    m_pProgressBarComboBox->blockSignals(blocked);
    // The atomic copy takes the combo's index as it stands after the call.
    m_iProgressBarIndex.store(m_pProgressBarComboBox->currentIndex(), std::memory_order_relaxed);
}

void HDROptionsWindow::CheckSendToBox(int index)
{
    // An index outside 0 to 11 leaves every box unchecked.
    for (int i = 0; i < EditorCount; ++i) m_pEditorCheckBox[i]->setChecked(i == index);
}

void HDROptionsWindow::CopyEditorNames()
{
    for (int i = 0; i < EditorCount; ++i) m_pEditorCheckBox[i]->setText(m_EditorNames[i]);
}

void HDROptionsWindow::SelectCurrentLanguage()
{
    const CRuntimeState* state = CRuntimeState::GetInstance();
    if (!state) return;
    // Looks up the runtime state's locale in the item data; a locale without an entry leaves the
    // selection as it is.
    const int index = m_pLanguageComboBox->findData(state->m_Locale);
    if (index >= 0) m_pLanguageComboBox->setCurrentIndex(index);
}

void HDROptionsWindow::LoadSettings()
{
    // While this is set, anythingChanged shows none of its warnings about user changes.
    m_bLoading = true;
    QSettings s(SettingsFilePath(), QSettings::IniFormat);

    // Read even when missing, so a missing key empties that path row.
    for (int i = 0; i < FolderCount; ++i) m_pPathEdit[i]->setText(s.value(kFolderKeys[i]).toString());
    if (s.contains("external/useoriginalpath")) m_pUseOriginalPathCheckBox->setChecked(s.value("external/useoriginalpath").toBool());
    if (s.contains("external/saveformat")) SetIndexFromFile(m_pExportFormatComboBox, s.value("external/saveformat"));

    m_iSendToIndex = 0;
    // Row 0 is always read; the other rows only when their key exists, so they keep their current
    // text otherwise.
    m_pEditorPathEdit[0]->setText(s.value(kEditorKeys[0]).toString());
    for (int i = 1; i < EditorCount; ++i)
        if (s.contains(kEditorKeys[i])) m_pEditorPathEdit[i]->setText(s.value(kEditorKeys[i]).toString());
    for (int i = 0; i < EditorCount; ++i)
        if (s.contains(kEditorNameKeys[i])) m_EditorNames[i] = s.value(kEditorNameKeys[i]).toString();
    // A stored index outside 0 to 11, such as 12, falls back to row 0.
    if (s.contains("external/index")) {
        const int index = s.value("external/index").toInt();
        m_iSendToIndex = index >= 0 && index < EditorCount ? index : 0;
    }
    CheckSendToBox(m_iSendToIndex);

    if (s.contains("external/exportprefix")) m_pPrefixEdit->setText(s.value("external/exportprefix").toString());
    if (s.contains("external/exportsuffix")) m_pSuffixEdit->setText(s.value("external/exportsuffix").toString());
    // A missing key keeps the current value; a value that is no finite number gives 2.2.
    if (s.contains("gamma/value")) m_pGammaSpinBox->setValue(FiniteFromFile(s, "gamma/value").value_or(kDefaultGamma));
    m_pGammaViewCheckBox->setChecked(s.value("gamma/view", false).toBool());

    SelectCurrentLanguage();

    // The file's value counts only while the box is enabled; applyClicked stores 2 or 0, and any
    // nonzero value checks the box.
    if (m_pOpenCLCheckBox->isEnabled())
        m_pOpenCLCheckBox->setChecked(s.value("OpenCL/activated", 0).toInt() != 0);
    else
        m_pOpenCLCheckBox->setChecked(false);
    // Whenever the engine's force mode is 0, the box ends checked, whatever the file holds.
    if (MP_UI_GetCalcForceMode() == 0) m_pOpenCLCheckBox->setChecked(true);

    // The level passed on is the relative position times 5, truncated: 0.6 gives 3 and the default
    // 0.2 gives 1.
    if (s.contains("compression/level")) {
        m_pCompressionSlider->SetValueRel(
            static_cast<float>(FiniteFromFile(s, "compression/level").value_or(kDefaultCompression)));
        MP_UI_SetCompressionLevel(static_cast<int>(m_pCompressionSlider->GetValueRel() * 5.0f));
        // Enables Apply; no warning appears because m_bLoading is set.
        anythingChanged();
    }
    if (s.contains("compression/multithreadcompression"))
        m_pMultithreadCompressionCheckBox->setChecked(s.value("compression/multithreadcompression").toBool());
    // Undo saving is passed to the engine as 1 or 0 along with the checkbox state.
    if (s.contains("compression/undosave")) {
        m_pUndoSaveCheckBox->setChecked(s.value("compression/undosave").toBool());
        MP_UI_SetUndoSave(m_pUndoSaveCheckBox->isChecked() ? 1 : 0);
        anythingChanged();
    }
    if (s.contains("compression/undoamountindex")) SetIndexFromFile(m_pUndoMaxAmount, s.value("compression/undoamountindex"));
    // The safety memory's default follows the drive's size: an unusable value keeps the one shown.
    if (const std::optional<double> memory = FiniteFromFile(s, "compression/undosafetymem"))
        m_pUndoSafetyMemSpinBox->setValue(*memory);
    if (s.contains("previewsize/value"))
        m_pPreviewSizeSpinBox->setValue(FiniteFromFile(s, "previewsize/value").value_or(kDefaultPreviewSize));

    // Modes 1 and 2 check their button and disable the spin box; any other stored value leaves
    // both buttons off and the spin box enabled, and is still passed to the engine unchanged.
    if (s.contains("previewsize/mode")) {
        const int mode = s.value("previewsize/mode").toInt();
        m_pPreviewSizeSpinBox->setEnabled(true);
        m_pPreviewSizeOriginalButton->setChecked(false);
        m_pPreviewSizeFastButton->setChecked(false);
        if (mode == 1) {
            m_pPreviewSizeOriginalButton->setChecked(true);
            m_pPreviewSizeSpinBox->setEnabled(false);
        } else if (mode == 2) {
            m_pPreviewSizeFastButton->setChecked(true);
            m_pPreviewSizeSpinBox->setEnabled(false);
        }
        MP_UI_SetPreviewSizeMode(mode);
    }

    if (s.contains("ToolTips/enabled")) m_pToolTipsCheckBox->setChecked(s.value("ToolTips/enabled").toInt() != 0);
    {
        // A missing or out-of-range index gives 3, the combo's last row.
        int index = s.value("ProgressBar/m_pProgressBarComboBox", 3).toInt();
        if (index < 0 || index >= m_pProgressBarComboBox->count()) index = 3;
        SetProgressIndex(index);
    }

    if (s.contains("quality/quality")) SetRelFromFile(m_pQualitySlider, s, "quality/quality");
    if (s.contains("quality/kernelexp")) SetRelFromFile(m_pSuperquadricSlider, s, "quality/kernelexp");
    // Without this key the buttons keep their state. With it, each button is checked only when
    // within 0.01 of the stored rate, so 0.65 checks button 1; a rate matching no button also
    // checks button 1.
    if (s.contains("quality/samplerate")) {
        const float stored = s.value("quality/samplerate").toFloat();
        bool any = false;
        for (int i = 0; i < SampleRateCount; ++i) {
            const bool match = std::fabs(stored - kSampleRates[i]) < 0.01f;
            m_pSampleRateButton[i]->setChecked(match);
            any = any || match;
        }
        if (!any) m_pSampleRateButton[1]->setChecked(true);
    }
    // Always redraws the quality preview for whatever slider positions were loaded.
    qualityChanged();

    if (s.contains("luminance/preset")) {
        // Setting the row sends currentIndexChanged, and luminancePresetSelected loads that
        // preset's weights; the stored weights read below come afterwards and take their place.
        SetIndexFromFile(m_pLuminancePresetsComboBox, s.value("luminance/preset"));
        // Weights that are no numbers, negative, or that add up to nothing (after the sliders' steps) would
        // give every image the luminance 0 (black previews) and be written back at every apply: the three
        // then read as the default weights.
        bool usable = true;
        const std::pair<const char*, HDRSlider*> weights[] = {
            {"luminance/r", m_pLuminanceRSlider}, {"luminance/g", m_pLuminanceGSlider}, {"luminance/b", m_pLuminanceBSlider}};
        for (const auto& [key, slider] : weights) {
            // A weight missing from the file keeps its slider's current position and does not make
            // the set unusable.
            if (!s.contains(key)) continue;
            const std::optional<double> w = FiniteFromFile(s, key);
            if (w && *w >= 0.0)
                slider->SetValueRel(static_cast<float>(*w));
            else
                usable = false;
        }
        if (!usable || m_pLuminanceRSlider->GetValue() + m_pLuminanceGSlider->GetValue() + m_pLuminanceBSlider->GetValue() <= 0) {
            // The blocker keeps luminancePresetSelected from running for this row change; the
            // preset's weights are instead fetched directly for row 1's id and set on the sliders.
            const QSignalBlocker block(m_pLuminancePresetsComboBox);
            m_pLuminancePresetsComboBox->setCurrentIndex(kDefaultLuminancePreset);
            float r = 0.0f, g = 0.0f, b = 0.0f;
            MP_GetLuminancePreset(m_pLuminancePresetsComboBox->itemData(kDefaultLuminancePreset).toInt(), &r, &g, &b);
            m_pLuminanceRSlider->SetValueRel(r);
            m_pLuminanceGSlider->SetValueRel(g);
            m_pLuminanceBSlider->SetValueRel(b);
        }
    }
    // Always redraws the colour and grey previews for the loaded weights.
    luminanceUpdated();

    if (s.contains("fileformat/m_pFFjpgQualitySlider"))
        SetRelFromFile(m_pFFjpgQualitySlider, s, "fileformat/m_pFFjpgQualitySlider");
    if (s.contains("fileformat/m_pFFjpgProgressiveCheckBox"))
        m_pFFjpgProgressiveCheckBox->setChecked(s.value("fileformat/m_pFFjpgProgressiveCheckBox").toBool());
    if (s.contains("fileformat/m_pFFjpgOptimizeCheckBox"))
        m_pFFjpgOptimizeCheckBox->setChecked(s.value("fileformat/m_pFFjpgOptimizeCheckBox").toBool());
    if (s.contains("fileformat/m_pFFtifCompressionComboBox"))
        SetIndexFromFile(m_pFFtifCompressionComboBox, s.value("fileformat/m_pFFtifCompressionComboBox"));
    if (s.contains("fileformat/m_pFFpngCompressionComboBox"))
        SetIndexFromFile(m_pFFpngCompressionComboBox, s.value("fileformat/m_pFFpngCompressionComboBox"));
    if (s.contains("fileformat/m_pFFpngInterlaceCheckBox"))
        m_pFFpngInterlaceCheckBox->setChecked(s.value("fileformat/m_pFFpngInterlaceCheckBox").toBool());

    if (s.contains("automatics/m_pAutoFirstImageComboBox"))
        SetIndexFromFile(m_pAutoFirstImageComboBox, s.value("automatics/m_pAutoFirstImageComboBox"));
    const std::pair<const char*, QCheckBox*> automatics[] = {
        {"automatics/m_pResetGrainEngineCheckBox", m_pResetGrainEngineCheckBox},
        {"automatics/m_pAutoSafeBoxCheckBox", m_pAutoSafeBoxCheckBox},
        {"automatics/m_pAutoInfoBoxCheckBox", m_pAutoInfoBoxCheckBox},
        {"automatics/m_pAutoUndoRAWCheckBox", m_pAutoUndoRAWCheckBox},
        {"automatics/m_pAutoUndoHDRpaintCheckBox", m_pAutoUndoHDRpaintCheckBox},
        {"automatics/m_pAutoUndoStencilCheckBox", m_pAutoUndoStencilCheckBox},
        {"automatics/m_pAutoUndoSelectivePaintCheckBox", m_pAutoUndoSelectivePaintCheckBox},
        {"automatics/m_pAutoUndoColorModuleCheckBox", m_pAutoUndoColorModuleCheckBox},
        {"automatics/m_pAutoRawDevOnImportCheckBox", m_pAutoRawDevOnImportCheckBox},
        {"automatics/m_pAutoSaveImagePreviewModeCheckBox", m_pAutoSaveImagePreviewModeCheckBox},
        {"automatics/m_pAutoSaveImageCropWindowCheckBox", m_pAutoSaveImageCropWindowCheckBox},
        {"automatics/m_pAutoPOIFullsizeCheckBox", m_pAutoPOIFullsizeCheckBox},
        {"automatics/m_pBatchRecsursiveCheckBox", m_pBatchRecsursiveCheckBox},
        {"automatics/m_pBatchAutoLoadCheckBox", m_pBatchAutoLoadCheckBox},
        {"automatics/m_pBatchAutoAddExtensionCheckBox", m_pBatchAutoAddExtensionCheckBox},
    };
    for (const auto& [key, box] : automatics) {
        // A missing info-box key gives checked; for every other box a missing key keeps the
        // current state.
        if (box == m_pAutoInfoBoxCheckBox)
            box->setChecked(s.value(key, true).toBool());
        else if (s.contains(key))
            box->setChecked(s.value(key).toBool());
    }
    m_bLoading = false;
}

void HDROptionsWindow::applyClicked()
{
    // Marks that Apply ran; showEvent clears the flag each time the dialog opens.
    m_bApplied = true;
    QSettings s(SettingsFilePath(), QSettings::IniFormat);
    // clear drops every key first, so afterwards the file holds exactly the keys written below.
    s.clear();

    for (int i = 0; i < FolderCount; ++i) s.setValue(kFolderKeys[i], m_pPathEdit[i]->text());
    s.setValue("external/useoriginalpath", m_pUseOriginalPathCheckBox->isChecked());
    s.setValue("external/saveformat", m_pExportFormatComboBox->currentIndex());
    for (int i = 0; i < EditorCount; ++i) s.setValue(kEditorKeys[i], m_pEditorPathEdit[i]->text());
    for (int i = 0; i < EditorCount; ++i) s.setValue(kEditorNameKeys[i], m_EditorNames[i]);
    // Shows the stored names on the editor checkboxes.
    CopyEditorNames();
    s.setValue("external/index", m_iSendToIndex);
    s.setValue("external/exportprefix", m_pPrefixEdit->text());
    s.setValue("external/exportsuffix", m_pSuffixEdit->text());

    s.setValue("gamma/value", m_pGammaSpinBox->value());
    MP_UI_SetGamma(static_cast<float>(m_pGammaSpinBox->value()));
    s.setValue("gamma/view", m_pGammaViewCheckBox->isChecked());

    // The selected locale is saved through the runtime state, not in this file.
    if (CRuntimeState* state = CRuntimeState::GetInstance())
        state->SaveLocale(m_pLanguageComboBox->currentData().toString());

    // A checked box gives force mode 0 and an unchecked one mode 1; the file stores 2 or 0.
    MP_UI_SetCalcForceMode(m_pOpenCLCheckBox->isChecked() ? 0 : 1);
    s.setValue("OpenCL/activated", m_pOpenCLCheckBox->isChecked() ? 2 : 0);

    const float compression = m_pCompressionSlider->GetValueRel();
    // The level is the relative position times 5, truncated: 0.4 gives 2.
    MP_UI_SetCompressionLevel(static_cast<int>(compression * 5.0f));
    s.setValue("compression/level", FloatForFile(compression));

    s.setValue("compression/multithreadcompression", m_pMultithreadCompressionCheckBox->isChecked());
    s.setValue("compression/undosave", m_pUndoSaveCheckBox->isChecked());
    MP_UI_SetUndoSave(m_pUndoSaveCheckBox->isChecked() ? 1 : 0);
    // This re-enables Apply; the disable at the end of this method must stay after it and after
    // the slider updates below.
    anythingChanged();
    s.setValue("compression/undoamountindex", m_pUndoMaxAmount->currentIndex());
    s.setValue("compression/undosafetymem", m_pUndoSafetyMemSpinBox->value());

    s.setValue("previewsize/value", m_pPreviewSizeSpinBox->value());
    MP_UI_SetPreviewSize(static_cast<float>(m_pPreviewSizeSpinBox->value()));
    int mode = 0;
    if (m_pPreviewSizeOriginalButton->isChecked()) mode = 1;
    // If both buttons were checked, the fast one would win, since its test comes last.
    if (m_pPreviewSizeFastButton->isChecked()) mode = 2;
    s.setValue("previewsize/mode", mode);
    MP_UI_SetPreviewSizeMode(mode);

    s.setValue("ToolTips/enabled", m_pToolTipsCheckBox->isChecked() ? 2 : 0);
    s.setValue("ProgressBar/m_pProgressBarComboBox", m_pProgressBarComboBox->currentIndex());

    const float quality = m_pQualitySlider->GetValueRel();
    // The multiplier is (q * 0.75 + 0.25)^1.464: q = 1 gives 1, q = 0.5 gives 0.625^1.464, about
    // 0.50, and q = 0 gives 0.25^1.464, about 0.13.
    MP_UI_SetUnitKernelMultiplier(MP_pow(quality * 0.75f + 0.25f, 1.464f));
    s.setValue("quality/quality", FloatForFile(quality));
    const float superquadric = m_pSuperquadricSlider->GetValueRel();
    // A relative position of 0 gives exponent 7, 0.5 gives 3.5 and 1 gives 0.
    MP_UI_SetKernelExponent((1.0f - superquadric) * 7.0f);
    s.setValue("quality/kernelexp", FloatForFile(superquadric));

    float rate = 0.65f;
    // With no button checked the rate stays 0.65; with several checked, the last one wins.
    for (int i = 0; i < SampleRateCount; ++i)
        if (m_pSampleRateButton[i]->isChecked()) rate = kSampleRates[i];
    MP_UI_SetLoopstepMultiplier(rate);
    s.setValue("quality/samplerate", FloatForFile(rate));

    s.setValue("luminance/preset", m_pLuminancePresetsComboBox->currentIndex());
    // The weights go to the engine and are then read back and shown, so the sliders and the file
    // hold the values the engine keeps rather than the sliders' input.
    MP_UI_SetLuminanceWeights(m_pLuminanceRSlider->GetValueRel(), m_pLuminanceGSlider->GetValueRel(),
                              m_pLuminanceBSlider->GetValueRel());
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    m_pLuminanceRSlider->SetValueRel(r);
    m_pLuminanceGSlider->SetValueRel(g);
    m_pLuminanceBSlider->SetValueRel(b);
    s.setValue("luminance/r", FloatForFile(r));
    s.setValue("luminance/g", FloatForFile(g));
    s.setValue("luminance/b", FloatForFile(b));

    s.setValue("fileformat/m_pFFjpgQualitySlider", FloatForFile(m_pFFjpgQualitySlider->GetValueRel()));
    s.setValue("fileformat/m_pFFjpgProgressiveCheckBox", m_pFFjpgProgressiveCheckBox->isChecked());
    s.setValue("fileformat/m_pFFjpgOptimizeCheckBox", m_pFFjpgOptimizeCheckBox->isChecked());
    s.setValue("fileformat/m_pFFtifCompressionComboBox", m_pFFtifCompressionComboBox->currentIndex());
    s.setValue("fileformat/m_pFFpngCompressionComboBox", m_pFFpngCompressionComboBox->currentIndex());
    s.setValue("fileformat/m_pFFpngInterlaceCheckBox", m_pFFpngInterlaceCheckBox->isChecked());

    s.setValue("automatics/m_pAutoFirstImageComboBox", m_pAutoFirstImageComboBox->currentIndex());
    s.setValue("automatics/m_pResetGrainEngineCheckBox", m_pResetGrainEngineCheckBox->isChecked());
    s.setValue("automatics/m_pAutoSafeBoxCheckBox", m_pAutoSafeBoxCheckBox->isChecked());
    s.setValue("automatics/m_pAutoInfoBoxCheckBox", m_pAutoInfoBoxCheckBox->isChecked());
    s.setValue("automatics/m_pAutoUndoRAWCheckBox", m_pAutoUndoRAWCheckBox->isChecked());
    s.setValue("automatics/m_pAutoUndoHDRpaintCheckBox", m_pAutoUndoHDRpaintCheckBox->isChecked());
    s.setValue("automatics/m_pAutoUndoStencilCheckBox", m_pAutoUndoStencilCheckBox->isChecked());
    s.setValue("automatics/m_pAutoUndoSelectivePaintCheckBox", m_pAutoUndoSelectivePaintCheckBox->isChecked());
    s.setValue("automatics/m_pAutoUndoColorModuleCheckBox", m_pAutoUndoColorModuleCheckBox->isChecked());
    s.setValue("automatics/m_pAutoRawDevOnImportCheckBox", m_pAutoRawDevOnImportCheckBox->isChecked());
    s.setValue("automatics/m_pAutoSaveImagePreviewModeCheckBox", m_pAutoSaveImagePreviewModeCheckBox->isChecked());
    s.setValue("automatics/m_pAutoSaveImageCropWindowCheckBox", m_pAutoSaveImageCropWindowCheckBox->isChecked());
    s.setValue("automatics/m_pAutoPOIFullsizeCheckBox", m_pAutoPOIFullsizeCheckBox->isChecked());
    s.setValue("automatics/m_pBatchRecsursiveCheckBox", m_pBatchRecsursiveCheckBox->isChecked());
    s.setValue("automatics/m_pBatchAutoLoadCheckBox", m_pBatchAutoLoadCheckBox->isChecked());
    s.setValue("automatics/m_pBatchAutoAddExtensionCheckBox", m_pBatchAutoAddExtensionCheckBox->isChecked());
    // Apply is disabled last, after every call above that can enable it again.
    m_pApplyButton->setEnabled(false);
    // sync writes the file now rather than when s is destroyed.
    s.sync();
}

// Each flag resets one page's widgets only. Nothing reaches the engine or the file until
// applyClicked, but the setters send their widgets' signals, so connected slots run.
void HDROptionsWindow::SetDefaults(bool program, bool exportPage, bool calculation, bool fileFormats, bool automatics)
{
    if (program) {
        for (GUI::CLineEdit* e : m_pPathEdit) e->setText(QString());
        // OpenCL defaults to on exactly when it is available.
        m_pOpenCLCheckBox->setChecked(m_pOpenCLCheckBox->isEnabled());
        m_pGammaSpinBox->setValue(kDefaultGamma);
        m_pGammaViewCheckBox->setChecked(false);
        m_pCompressionSlider->SetValueRel(kDefaultCompression);
        m_pMultithreadCompressionCheckBox->setChecked(true);
        m_pUndoSaveCheckBox->setChecked(true);
        double total = -1.0, free = -1.0;
        MP_UI_GetDiskSpace(UserPaths::userFolder().toUtf8().constData(), &total, &free);
        // The default is a tenth of the drive in GiB, truncated: total 512000 gives 500 GiB and so
        // 50. An unknown size keeps the current value, and a result below 1 is raised to the spin
        // box's minimum of 1.
        if (total > 0.0) m_pUndoSafetyMemSpinBox->setValue(std::trunc(total / 1024.0 / 10.0));
        // Row 5 is the combo's last row.
        m_pUndoMaxAmount->setCurrentIndex(5);
        m_pPreviewSizeSpinBox->setValue(kDefaultPreviewSize);
        m_pPreviewSizeSpinBox->setEnabled(true);
        m_pPreviewSizeOriginalButton->setChecked(false);
        m_pPreviewSizeFastButton->setChecked(false);
        m_pToolTipsCheckBox->setChecked(true);
        SetProgressIndex(3);
    }
    if (exportPage) {
        m_pExportFormatComboBox->setCurrentIndex(2);
        m_pUseOriginalPathCheckBox->setChecked(true);
        for (GUI::CLineEdit* e : m_pEditorPathEdit) e->setText(QString());
        // One name for each of the twelve editor rows; rows 4 to 11 start as "---".
        m_EditorNames = {tr("Bildbearbeiter"), tr("Bildbearbeiter CS6"), tr("Bildbearbeiter LR4"),
                         tr("Bildbearbeiter ELE11"), "---", "---", "---", "---", "---", "---", "---", "---"};
        CopyEditorNames();
        m_iSendToIndex = 0;
        // Picks the first row with a path, or row 0 when none has one.
        for (int i = 0; i < EditorCount; ++i) {
            if (!m_pEditorPathEdit[i]->text().isEmpty()) {
                m_iSendToIndex = i;
                break;
            }
        }
        CheckSendToBox(m_iSendToIndex);
        m_pPrefixEdit->setText(QString());
        m_pSuffixEdit->setText(QStringLiteral("Tessaro"));
        // The prefix, suffix and example widgets follow the use-original-path box, which has just
        // been checked.
        const bool shown = m_pUseOriginalPathCheckBox->isChecked();
        for (QWidget* w : std::initializer_list<QWidget*>{m_pPrefixLabel, m_pPrefixEdit, m_pSuffixLabel, m_pSuffixEdit,
                                                          m_pExampleLabel})
            w->setVisible(shown);
    }
    if (calculation) {
        m_pQualitySlider->ResetToDefault();
        m_pSuperquadricSlider->ResetToDefault();
        // Button 1, rate 0.65, is the default.
        for (int i = 0; i < SampleRateCount; ++i) m_pSampleRateButton[i]->setChecked(i == 1);
        // Redraws the quality preview for the reset sliders.
        qualityChanged();
        // A change of row reaches luminancePresetSelected, which loads that preset's weights.
        m_pLuminancePresetsComboBox->setCurrentIndex(kDefaultLuminancePreset);
    }
    if (fileFormats) {
        m_pFFjpgQualitySlider->ResetToDefault();
        m_pFFjpgOptimizeCheckBox->setChecked(false);
        m_pFFjpgProgressiveCheckBox->setChecked(false);
        // Defaults: tiff row 3 and png row 2.
        m_pFFtifCompressionComboBox->setCurrentIndex(3);
        m_pFFpngCompressionComboBox->setCurrentIndex(2);
        m_pFFpngInterlaceCheckBox->setChecked(false);
    }
    if (automatics) {
        m_pAutoFirstImageComboBox->setCurrentIndex(1);
        for (QCheckBox* box : {m_pResetGrainEngineCheckBox, m_pAutoSafeBoxCheckBox, m_pAutoInfoBoxCheckBox,
                               m_pAutoRawDevOnImportCheckBox, m_pAutoSaveImagePreviewModeCheckBox,
                               m_pAutoSaveImageCropWindowCheckBox, m_pBatchAutoAddExtensionCheckBox})
            box->setChecked(true);
        for (QCheckBox* box : {m_pAutoUndoRAWCheckBox, m_pAutoUndoHDRpaintCheckBox, m_pAutoUndoStencilCheckBox,
                               m_pAutoUndoSelectivePaintCheckBox, m_pAutoUndoColorModuleCheckBox,
                               m_pAutoPOIFullsizeCheckBox, m_pBatchRecsursiveCheckBox, m_pBatchAutoLoadCheckBox})
            box->setChecked(false);
    }
}

void HDROptionsWindow::SetCalculationSettings(bool program, bool exportPage, bool calculation, bool fileFormats,
                                              bool automatics)
{
    // Resets the chosen pages and applies at once, so the engine and the file take the defaults
    // together.
    SetDefaults(program, exportPage, calculation, fileFormats, automatics);
    applyClicked();
}

// ---------------------------------------------------------------------------------------------------------
// Accessors

QString HDROptionsWindow::DefaultPath(int n) const
{
    // An out-of-range index or an empty field gives an empty string. An existing directory is
    // returned as written; any other text, such as a folder since deleted, gives the process's
    // current directory.
    if (n < 0 || n >= FolderCount) return QString();
    const QString text = m_pPathEdit[n]->text();
    if (text.isEmpty()) return text;
    return QFileInfo(text).isDir() ? text : QDir::currentPath();
}

QString HDROptionsWindow::EditorPath(int n) const
{
    if (n < 0 || n >= EditorCount) return QString();
    const QString text = m_pEditorPathEdit[n]->text();
    if (text.isEmpty()) return QString();
    // A program here is any existing regular file the user may execute, whatever its name ends in.
    const QFileInfo info(text);
    // An empty field, a missing file, a directory or a non-executable file all give an empty
    // string.
    return info.exists() && info.isFile() && info.isExecutable() ? text : QString();
}

void HDROptionsWindow::SetSendToIndex(unsigned n)
{
    // The parameter is unsigned, so a caller's -1 arrives as a large value and is rejected here
    // with the rest.
    if (n >= static_cast<unsigned>(EditorCount)) return;
    CheckSendToBox(static_cast<int>(n));
    m_iSendToIndex = static_cast<int>(n);
}

// Sends the sliders' relative weights to the engine without writing the file.
void HDROptionsWindow::ApplyLuminanceWeights()
{
    MP_UI_SetLuminanceWeights(m_pLuminanceRSlider->GetValueRel(), m_pLuminanceGSlider->GetValueRel(),
                              m_pLuminanceBSlider->GetValueRel());
}

// Sets the sliders and the engine together; the file changes only at the next Apply.
void HDROptionsWindow::SetLuminanceWeights(float r, float g, float b)
{
    m_pLuminanceRSlider->SetValueRel(r);
    m_pLuminanceGSlider->SetValueRel(g);
    m_pLuminanceBSlider->SetValueRel(b);
    ApplyLuminanceWeights();
}

QString HDROptionsWindow::getExportPrefix() const { return m_pPrefixEdit->text(); }
QString HDROptionsWindow::getExportSuffix() const { return m_pSuffixEdit->text(); }

bool HDROptionsWindow::autoSaveImageCropWindow() const { return m_pAutoSaveImageCropWindowCheckBox->isChecked(); }

bool HDROptionsWindow::autoSaveImagePreviewMode() const { return m_pAutoSaveImagePreviewModeCheckBox->isChecked(); }

int HDROptionsWindow::exportFormatIndex() const { return m_pExportFormatComboBox->currentIndex(); }

bool HDROptionsWindow::useOriginalPath() const { return m_pUseOriginalPathCheckBox->isChecked(); }

int HDROptionsWindow::getUndoAmount() const
{
    const int index = m_pUndoMaxAmount->currentIndex();
    // Without a current row (index -1) the amount is 1.
    return index >= 0 && index < 6 ? kUndoAmounts[index] : 1;
}

QString HDROptionsWindow::getExternalProgramName(int n) const
{
    // An index outside the twelve editor rows gives an empty name.
    return n >= 0 && n < EditorCount ? m_EditorNames[n] : QString();
}

bool HDROptionsWindow::viewGammaOption() const { return m_pGammaViewCheckBox->isChecked(); }
int HDROptionsWindow::tiffCompressionIndex() const { return m_pFFtifCompressionComboBox->currentIndex(); }
int HDROptionsWindow::pngCompressionIndex() const { return m_pFFpngCompressionComboBox->currentIndex(); }
bool HDROptionsWindow::pngInterlaced() const { return m_pFFpngInterlaceCheckBox->isChecked(); }
float HDROptionsWindow::jpegQualityPosition() const { return m_pFFjpgQualitySlider->GetValueRel(); }
bool HDROptionsWindow::jpegOptimize() const { return m_pFFjpgOptimizeCheckBox->isChecked(); }
bool HDROptionsWindow::jpegProgressive() const { return m_pFFjpgProgressiveCheckBox->isChecked(); }
bool HDROptionsWindow::securityQueriesEnabled() const { return m_pAutoSafeBoxCheckBox->isChecked(); }
bool HDROptionsWindow::autoPoiFullsize() const { return m_pAutoPOIFullsizeCheckBox->isChecked(); }
bool HDROptionsWindow::autoUndoStencil() const { return m_pAutoUndoStencilCheckBox->isChecked(); }
bool HDROptionsWindow::autoUndoSelectivePaint() const
{
    return m_pAutoUndoSelectivePaintCheckBox->isChecked();
}

bool HDROptionsWindow::resetGrainEngineOnReset() const { return m_pResetGrainEngineCheckBox->isChecked(); }
double HDROptionsWindow::minimumFreeSpaceGiB() const { return m_pUndoSafetyMemSpinBox->value(); }
bool HDROptionsWindow::autoRawDevOnImport() const { return m_pAutoRawDevOnImportCheckBox->isChecked(); }
bool HDROptionsWindow::batchAutoAddExtension() const { return m_pBatchAutoAddExtensionCheckBox->isChecked(); }
bool HDROptionsWindow::batchRecursive() const { return m_pBatchRecsursiveCheckBox->isChecked(); }
bool HDROptionsWindow::batchAutoLoad() const { return m_pBatchAutoLoadCheckBox->isChecked(); }
bool HDROptionsWindow::MultithreadCompression() const { return m_pMultithreadCompressionCheckBox->isChecked(); }

// ---------------------------------------------------------------------------------------------------------
// Frame and slots

void HDROptionsWindow::showEvent(QShowEvent* event)
{
    // Saves the info dock's text so done can put it back when the dialog closes.
    m_bApplied = false;
    if (HDRInfoDockWidget* dock = HDRInfoDockWidget::Instance()) dock->m_sSavedText = dock->text();
    // setCurrentIndex sends currentChanged, which calls tabChanged; when tab 0 is already current
    // no signal comes, so tabChanged is called directly.
    if (m_pTabWidget->currentIndex() != 0)
        m_pTabWidget->setCurrentIndex(0);
    else
        tabChanged(0);
    // Disabled after the tab switch, so the dialog opens with nothing to apply.
    m_pApplyButton->setEnabled(false);
    HDRInfoDialog::showEvent(event);
}

void HDROptionsWindow::done(int result)
{
    // Restores the dock text saved in showEvent, whichever button closed the dialog through done.
    if (HDRInfoDockWidget* dock = HDRInfoDockWidget::Instance()) dock->setText(dock->m_sSavedText);
    HDRInfoDialog::done(result);
}

void HDROptionsWindow::tabChanged(int index)
{
    QString help;
    // Tabs 0 and 1 show the same help; any other index returns without touching the dock.
    switch (index) {
    case 0:
    case 1:
        help = tr("HDROptionsWindow Programm zalmo") + tr("HDROptionsWindow ToolTips") +
               tr("HDROptionsWindow Compression") + tr("HDROptionsWindow Undo") + tr("HDROptionsWindow Previewsize");
        break;
    case 2: help = tr("HDROptionsWindow Berechnung zalmo"); break;
    case 3: help = tr("HDROptionsWindow Fileformat"); break;
    case 4: help = tr("HDROptionsWindow Automatics"); break;
    default: return;
    }
    HDRInfoDockWidget* dock = HDRInfoDockWidget::Instance();
    if (dock) dock->setText(help);
    // The info area gets the dock's HTML, or nothing when there is no dock.
    if (infoText()) infoText()->setHtml(dock ? dock->getHtml() : QString());
}

void HDROptionsWindow::ShowWarning(const QString& text)
{
    HDRMessageBox box(this, QMessageBox::Warning, QString(), text, QString(), tr("Ok"));
    box.exec();
}

void HDROptionsWindow::anythingChanged()
{
    QObject* from = sender();
    // The two warnings concern the user's own changes, not a re-read of the file.
    if (!m_bLoading) {
        // Only changes of language, made while not loading, show this warning.
        if (from && from == m_pLanguageComboBox) ShowWarning(tr("Messagebox Erfordert einen Neustart des Programms."));
        // Warns only when the user unchecks the safety box while the dialog is visible.
        if (from && from == m_pAutoSafeBoxCheckBox && !m_pAutoSafeBoxCheckBox->isChecked() && isVisible())
            ShowWarning(tr("Das Abschalten der Sicherheitsabfragen ist gefährlich."));
    }

    // Prefix, suffix and example are only shown while exports go to the original path.
    const bool shown = m_pUseOriginalPathCheckBox->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_pPrefixLabel, m_pPrefixEdit, m_pSuffixLabel, m_pSuffixEdit,
                                                      m_pExampleLabel})
        w->setVisible(shown);

    const QString allowed = QString::fromLatin1(kFileNameCharacters);
    // Bad characters become '_', so "my/file" turns into "my_file"; the setText below starts a
    // nested call that finds only allowed characters and so sets nothing.
    for (GUI::CLineEdit* field : {m_pPrefixEdit, m_pSuffixEdit}) {
        QString text = field->text();
        for (QChar& c : text)
            if (!allowed.contains(c)) c = QLatin1Char('_');
        if (text != field->text()) field->setText(text);   // runs this pass again
    }

    // Same order as the export format combo's rows.
    static const char* const extensions[] = {".tif", ".jpg", ".tiff"};
    const int format = m_pExportFormatComboBox->currentIndex();
    QString example = QStringLiteral("-> <b>");
    if (!m_pPrefixEdit->text().isEmpty()) example += m_pPrefixEdit->text() + "_";
    example += tr("Dateiname");
    if (!m_pSuffixEdit->text().isEmpty()) example += "_" + m_pSuffixEdit->text();
    // With prefix "Export", no suffix and format 2 the label reads "-> <b>Export_" plus the
    // translated file-name word plus ".tiff</b>"; an empty prefix or suffix leaves out its
    // underscore.
    if (format >= 0 && format < 3) example += QLatin1String(extensions[format]);
    example += QStringLiteral("</b>");
    m_pExampleLabel->setText(example);

    CopyEditorNames();

    // Any editor path that contains this program's own path, compared ignoring case and with
    // backslashes turned into slashes, is cleared and a warning is shown.
    QString self = QCoreApplication::applicationFilePath();
    self.replace('\\', '/');
    bool cleared = false;
    for (GUI::CLineEdit* field : m_pEditorPathEdit) {
        QString text = field->text();
        text.replace('\\', '/');
        if (!self.isEmpty() && text.contains(self, Qt::CaseInsensitive)) {
            // Clearing sends textChanged and so a nested pass of this method, which finds the
            // field empty and clears nothing.
            field->setText(QString());
            cleared = true;
        }
    }
    if (cleared) ShowWarning(tr("Unzulässiger Export exe Pfad gefunden"));

    // Any change reported here enables Apply.
    m_pApplyButton->setEnabled(true);
}

void HDROptionsWindow::selectPathClicked()
{
    int row = 0;
    // A sender that is no path button leaves row 0.
    for (int i = 0; i < FolderCount; ++i)
        if (sender() == m_pPathButton[i]) row = i;
    FileDialogRequest request;
    request.kind = FileDialogRequest::ExistingDirectory;
    request.parent = this;
    request.caption = tr("Pfad auswählen");
    request.startPath = m_pPathEdit[row]->text();
    const QStringList answer = MessageAnswerHook::askFiles(request);
    // An empty answer, or an empty first entry, leaves the field as it was.
    if (!answer.isEmpty() && !answer.first().isEmpty()) m_pPathEdit[row]->setText(answer.first());
}

void HDROptionsWindow::selectExternalCheckboxClicked()
{
    int index = 0;
    // A sender that is no editor checkbox leaves index 0.
    for (int i = 0; i < EditorCount; ++i)
        if (sender() == m_pEditorCheckBox[i]) index = i;
    // The editor checkboxes act as one group: every other box is unchecked.
    for (int i = 0; i < EditorCount; ++i)
        if (i != index) m_pEditorCheckBox[i]->setChecked(false);
    m_iSendToIndex = index;
    // Unchecking the only checked box falls back to row 0.
    if (!m_pEditorCheckBox[index]->isChecked()) {
        m_pEditorCheckBox[0]->setChecked(true);
        m_iSendToIndex = 0;
    }
    anythingChanged();
}

void HDROptionsWindow::selectRenameExternalClicked()
{
    int index = -1;
    // Index -1 when the sender is no rename button, which returns below.
    for (int i = 0; i < EditorCount; ++i)
        if (sender() == m_pEditorRenameButton[i]) index = i;
    if (index < 0) return;
    // The prompt starts with the name currently shown on that row.
    HDRInputDialog prompt(this, tr("Exportfeld umbenennen"), tr("Vergeben Sie einen Namen:"),
                          m_pEditorCheckBox[index]->text(), tr("OK"), tr("Abbrechen"));
    prompt.setStyleSheet("QPushButton{min-width:80px; min-height: 25px}");
    if (prompt.exec() != QDialog::Accepted) return;
    // The name is stored here, shown through anythingChanged's CopyEditorNames, and then pushed to
    // the main window's labels.
    m_EditorNames[index] = prompt.textValue();
    anythingChanged();
    if (MainWindowServices* main = MainWindowServices::instance()) main->updateEditorLabels();
}

void HDROptionsWindow::selectExternalClicked()
{
    int index = -1;
    // sender() is tested, so a direct call with no sender falls to the checked-row search below.
    for (int i = 0; i < EditorCount; ++i)
        if (sender() && sender() == m_pEditorSelectButton[i]) index = i;
    if (index < 0) {
        index = 0;
        // The loop runs downwards, so the lowest checked row wins; with none checked, row 0 is
        // used.
        for (int i = EditorCount - 1; i >= 0; --i)
            if (m_pEditorCheckBox[i]->isChecked()) index = i;
    }
    FileDialogRequest request;
    request.kind = FileDialogRequest::OpenFileName;
    request.parent = this;
    request.caption = tr("Programm auswählen");
    request.startPath = m_pEditorPathEdit[index]->text();
    const QStringList answer = MessageAnswerHook::askFiles(request);
    // The chosen path is stored with the platform's native separators.
    if (!answer.isEmpty() && !answer.first().isEmpty())
        m_pEditorPathEdit[index]->setText(QDir::toNativeSeparators(answer.first()));
}

void HDROptionsWindow::defaultClicked()
{
    const int page = m_pTabWidget->currentIndex();
    // Only the current tab's page is reset; tab i matches the i-th flag of SetDefaults, and
    // nothing is written until Apply.
    SetDefaults(page == 0, page == 1, page == 2, page == 3, page == 4);
}

void HDROptionsWindow::confirmClicked()
{
    // The settings are written before the dialog closes.
    applyClicked();
    close();
}

void HDROptionsWindow::cancelClicked()
{
    // Re-reading the file drops unapplied edits; for keys present in the file, LoadSettings also
    // gives the engine back the stored compression level and undo saving, which the sliders and
    // boxes had changed at once.
    LoadSettings();
    if (MainWindowServices* main = MainWindowServices::instance()) main->updateEditorLabels();
    close();
}

void HDROptionsWindow::CompressionLevelChanged()
{
    // Relative position times 5, truncated: 0.2 gives 1.
    MP_UI_SetCompressionLevel(static_cast<int>(m_pCompressionSlider->GetValueRel() * 5.0f));
    anythingChanged();
}

void HDROptionsWindow::UndoSaveChanged()
{
    MP_UI_SetUndoSave(m_pUndoSaveCheckBox->isChecked() ? 1 : 0);
    anythingChanged();
}

void HDROptionsWindow::previewSizeClicked()
{
    // The two buttons exclude each other, but both may be off, which leaves mode 0.
    if (sender() == m_pPreviewSizeOriginalButton) m_pPreviewSizeFastButton->setChecked(false);
    if (sender() == m_pPreviewSizeFastButton) m_pPreviewSizeOriginalButton->setChecked(false);
    // The spin box only applies while neither fixed mode is chosen.
    m_pPreviewSizeSpinBox->setEnabled(!m_pPreviewSizeOriginalButton->isChecked() && !m_pPreviewSizeFastButton->isChecked());
    anythingChanged();
}

void HDROptionsWindow::sampleRateClicked()
{
    // The clicked button ends up checked even when it was checked before, because this runs after
    // the click has toggled it.
    for (QPushButton* b : m_pSampleRateButton) b->setChecked(b == sender());
    anythingChanged();
}

void HDROptionsWindow::qualityChanged()
{
    // The quality preview takes 0.4 to 0.95 of the label: relative position 0 gives 101 * 0.4 = 40
    // pixels and 1 gives 95.
    const float f = m_pQualitySlider->GetValueRel() * 0.55f + 0.4f;
    const float e = (1.0f - m_pSuperquadricSlider->GetValueRel()) * 7.0f;
    const int w = m_pQualityLabel->width();
    const int h = m_pQualityLabel->height();
    // The lower bound min(5, w) keeps at least 5 pixels without going past a label narrower than
    // that.
    const int wq = std::clamp(static_cast<int>(static_cast<float>(w) * f), std::min(5, w), w);
    const int hq = std::clamp(static_cast<int>(static_cast<float>(h) * f), std::min(5, h), h);
    if (wq > 0 && hq > 0) {
        QImage image(wq, hq, QImage::Format_ARGB32);
        // The stride is passed in 32-bit pixels, bytesPerLine divided by 4.
        MP_UI_DrawQualityBar(reinterpret_cast<unsigned int*>(image.bits()), wq, hq,
                             static_cast<int>(image.bytesPerLine() / 4), e);
        m_pQualityLabel->setPixmap(QPixmap::fromImage(image));
    }
    // A redraw also enables Apply, including the one LoadSettings requests.
    anythingChanged();
}

void HDROptionsWindow::luminancePresetSelected()
{
    const int index = m_pLuminancePresetsComboBox->currentIndex();
    // Row 0 (user weights) and no selection (-1) keep the sliders as they are.
    if (index <= 0) return;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    // The row's data is the preset id, not the row number.
    MP_GetLuminancePreset(m_pLuminancePresetsComboBox->itemData(index).toInt(), &r, &g, &b);
    m_pLuminanceRSlider->SetValueRel(r);
    m_pLuminanceGSlider->SetValueRel(g);
    m_pLuminanceBSlider->SetValueRel(b);
    luminanceUpdated();
}

void HDROptionsWindow::luminanceSliderUpdated()
{
    // A sender that is no HDRSlider gives null, which matches no branch and returns.
    auto* moved = qobject_cast<HDRSlider*>(sender());
    HDRSlider* a = nullptr;
    HDRSlider* b = nullptr;
    if (moved == m_pLuminanceRSlider) {
        a = m_pLuminanceGSlider;
        b = m_pLuminanceBSlider;
    } else if (moved == m_pLuminanceGSlider) {
        a = m_pLuminanceRSlider;
        b = m_pLuminanceBSlider;
    } else if (moved == m_pLuminanceBSlider) {
        a = m_pLuminanceRSlider;
        b = m_pLuminanceGSlider;
    } else {
        return;
    }
    // Row 0 marks user-set weights; luminancePresetSelected returns at once for it.
    m_pLuminancePresetsComboBox->setCurrentIndex(0);
    // The moved slider keeps its value and the other two share what is left in their current
    // ratio: R moved to 0.5 with G 0.3 and B 0.1 gives shares 0.75 and 0.25, so G becomes 0.375
    // and B 0.125.
    const float keep = 1.0f - moved->GetValueRel();
    const float sum = a->GetValueRel() + b->GetValueRel();
    float shareA = 0.5f, shareB = 0.5f;
    // When the other two add up to 0.01 or less, they split the rest evenly.
    if (sum > 0.01f) {
        shareA = a->GetValueRel() / sum;
        shareB = b->GetValueRel() / sum;
    }
    a->SetValueRel(shareA * keep);
    b->SetValueRel(shareB * keep);
    // a and b are read back after being set, so the moved slider takes exactly what they leave and
    // the three add up to 1.
    moved->SetValueRel(1.0f - (a->GetValueRel() + b->GetValueRel()));
    luminanceUpdated();
}

void HDROptionsWindow::luminanceUpdated()
{
    const float r = m_pLuminanceRSlider->GetValueRel();
    const float g = m_pLuminanceGSlider->GetValueRel();
    const float b = m_pLuminanceBSlider->GetValueRel();
    const int w = m_pLuminanceColorLabel->width();
    const int h = m_pLuminanceColorLabel->height();
    if (w > 0 && h > 0) {
        // The colour wheel is drawn once and kept in m_ColorWheelImage; the label's fixed 101 x
        // 101 size keeps the cached image the right size.
        if (m_ColorWheelImage.empty()) {
            m_ColorWheelImage.assign(static_cast<size_t>(w) * h, 0u);
            MP_UI_DrawColorWheelImage(m_ColorWheelImage.data(), w, h, w);
            // The QImage only wraps the buffer; QPixmap::fromImage copies the pixels into the
            // pixmap.
            const QImage wheel(reinterpret_cast<const uchar*>(m_ColorWheelImage.data()), w, h, w * 4,
                               QImage::Format_ARGB32);
            m_pLuminanceColorLabel->setPixmap(QPixmap::fromImage(wheel));
        }
        std::vector<unsigned int> grey(static_cast<size_t>(w) * h);
        // Draws the wheel as grey values under the current r, g and b weights, with a stride of w
        // pixels.
        MP_UI_DrawColorWheelLuminance(grey.data(), w, h, w, r, g, b);
        const QImage image(reinterpret_cast<const uchar*>(grey.data()), w, h, w * 4, QImage::Format_ARGB32);
        m_pLuminanceGrayLabel->setPixmap(QPixmap::fromImage(image));
    }
    // Every redraw also enables Apply.
    anythingChanged();
}
