/*
 * Builds the presets dock: a filter panel of category buttons, tool buttons and a search row above
 * a scroll area holding one tile per preset file. The constructor makes tiles from the shipped
 * settings folder, then from active add-ons, then from the user folder, and calls the exit
 * function when no shipped preset exists. Category buttons, the search text and the tag combo box
 * set each tile's m_bVisible in setAllVisibleStates, and LayoutPresetGroupBoxes places the visible
 * tiles in the grid. A repeating timer computes tile previews tick by tick, the checked category
 * first, and updatePostProcessing signals hand a tile's chain to the parent window to apply.
 */
#include "hdr_presets_dock_widget.h"

#include "hdr_preset_group_box.h"
#include "preset_browser_actions.h"
#include "post_processing.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/statistics_services.h"
#include "common/user_paths.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/line_edit.h"
#include "foundation/gui/style_sheet.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

// Set only at the end of the constructor, once every tile exists, and cleared by the destructor.
HDRPresetsDockWidget* g_pPresetsDock = nullptr;

namespace {

constexpr int kPreviewInterval = 20;   // ms between two preview ticks
// Fixed width of a docked dock and the minimum width of a floating one.
constexpr int kDockWidth = 282;

// A function-local static, so the exit function exists on first use; it defaults to std::exit and
// is replaced through SetExitFunction.
HDRPresetsDockWidget::ExitFunction& ExitCall()
{
    static HDRPresetsDockWidget::ExitFunction exitFunction = [](int code) { std::exit(code); };
    return exitFunction;
}

// The category filter buttons: key, label (translation key), fixed height (0: the style's).
struct SFilterButton
{
    const char* key;
    const char* label;
    int height;
};

// The order gives the indices used throughout: 0 is the all button, 1 the user category and the
// last entry the favourites button. CreateFilterPanel pairs entries two by two and adds the last
// one alone, which relies on an odd count: with 13 entries, 0 to 11 fill six rows and 12 gets its
// own row.
const SFilterButton kFilterButtons[] = {
    {"", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Alle"), 20},
    {"user", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Benutzer"), 20},
    {"natural", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Natürlich"), 0},
    {"surreal", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Surreal"), 0},
    {"landscape", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Landschaft"), 0},
    {"architecture", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Architektur"), 0},
    {"portrait", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Portrait"), 0},
    {"artistic", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Künstlerisch"), 0},
    {"tone", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Tonung"), 0},
    {"fx", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "FX"), 0},
    {"lightfx", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Lichteffekt"), 0},
    {"street", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Street-Fotografie"), 0},
    {"favourites", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Favouriten"), 18},
};

QString Tr(const char* text)
{
    return HDRPresetsDockWidget::tr(text);
}

QString Tip(const char* key)
{
    return GUI::ToolTipText(Tr(key));
}

QIcon ThemeIcon(const char* name)
{
    return QIcon::fromTheme(QString::fromLatin1(name), QIcon());
}

// Either icon or text may be null; the tip is always set and the size is fixed.
QPushButton* MakeToolButton(QWidget* parent, QHBoxLayout* row, const char* icon, const char* text, const char* tip,
                            int width, int height)
{
    auto* button = new QPushButton(parent);
    if (icon)
        button->setIcon(ThemeIcon(icon));
    if (text)
        button->setText(Tr(text));
    button->setToolTip(Tip(tip));
    button->setFixedSize(width, height);
    row->addWidget(button);
    return button;
}

// " <n> ms - <text>": whole milliseconds since the step began; the step clock starts again.
void LogStep(double& stamp, const QString& text)
{
    LogPrintf(" %d ms - %s\n", int(MP_GetElapsedMs(stamp)), text.toUtf8().constData());
    stamp = MP_GetTimestamp();
}

// Files of folder matching filter, in plain (case-sensitive, code-unit) name order, as absolute paths. The
// filter matches letter case exactly, as numbering, import and project files do: "ZALMOPP_VU_1.INI" is no
// preset of ours, and a tile for it could be neither renamed nor deleted.
QStringList PresetFiles(const QString& folder, const QString& filter)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    // NoSort then std::sort orders by plain QString comparison, so "b_10" comes before "b_2" and
    // upper case before lower case.
    QStringList names = dir.entryList({filter}, QDir::Files | QDir::CaseSensitive, QDir::NoSort);
    std::sort(names.begin(), names.end());
    QStringList paths;
    const QString base = dir.absolutePath() + QLatin1Char('/');
    for (const QString& name : names)
        paths.append(base + name);
    return paths;
}

// The same case-insensitive match as IsFavourite, but against a list read once, instead of reading
// the file again for each tile.
bool ContainsIgnoringCase(const QStringList& lines, const QString& key)
{
    for (const QString& line : lines)
        if (line.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

// Keeps the untranslated category key for matching next to the translated label used for the text.
_QPushButton::_QPushButton(QWidget* parent, const QString& label, const QString& key)
    : QPushButton(label, parent), m_sKey(key), m_sLabel(label)
{
}

void HDRPresetsDockWidget::SetExitFunction(ExitFunction exitFunction)
{
    // A null function restores the std::exit default rather than leaving an empty callable.
    ExitCall() = exitFunction ? std::move(exitFunction) : [](int code) { std::exit(code); };
}

HDRPresetsDockWidget::HDRPresetsDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    // Repeating; createOnePreview also restarts it after each preview it computes.
    m_PreviewTimer.setSingleShot(false);
    m_PreviewTimer.setInterval(kPreviewInterval);

    QVBoxLayout* content = ContentLayout();
    content->setSizeConstraint(QLayout::SetFixedSize);
    content->setContentsMargins(5, 11, 5, 11);
    // The outer scroll area never scrolls; only the inner preset scroll area does, and only
    // vertically.
    ScrollArea()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GUI::ApplyResolvedStyleSheet(ScrollArea(), QStringLiteral("QScrollArea { background-color: transparent; "
                                                              "border: 0px solid #STYLE_MAINCOLOR-2; }"));
    setMinimumHeight(300);

    m_pFilterPanel = CreateFilterPanel();
    content->addWidget(m_pFilterPanel);

    m_pPresetScrollArea = new QScrollArea(ContentWidget());
    m_pPresetScrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pPresetScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pPresetScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pPresetScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    auto* grid = new QWidget();
    m_pPresetGridLayout = new QGridLayout(grid);
    m_pPresetGridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pPresetGridLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pPresetGridLayout->setContentsMargins(2, 2, 2, 2);
    m_pPresetGridLayout->setSpacing(5);
    // The grid widget belongs to the inner scroll area from here on.
    m_pPresetScrollArea->setWidget(grid);
    content->addWidget(m_pPresetScrollArea);

    // Step clock for the log lines that time each loading stage.
    double stamp = MP_GetTimestamp();
    // Shipped presets come from the settings folder below the current working directory, with a
    // name pattern built from the version argument.
    const QStringList system =
        PresetFiles(QDir::currentPath() + QStringLiteral("/settings"), QStringLiteral("zalmopp_v%1_*.ini").arg(3));
    LogStep(stamp, QStringLiteral("System getPresetsFromFolder"));
    // With no shipped preset the user is told and the exit function runs; an exit function that
    // returns lets construction go on with no shipped tiles.
    if (system.isEmpty()) {
        MessageBoxRequest request;
        request.parent = nullptr;
        request.icon = QMessageBox::Critical;
        request.title = Tr("Critical error");
        request.text = Tr("No post-processing presets found! Please reinstall...");
        request.buttons = QMessageBox::Ok;
        MessageAnswerHook::ask(request);
        ExitCall()(-1);
    }
    // Shipped tiles are not editable, so they never get save, rename, delete or tag buttons.
    for (const QString& path : system)
        CreatePresetGroupBox(path, false);
    LogStep(stamp, QStringLiteral("System CreatePresetGroupBoxes"));

    if (MainWindowServices* main = MainWindowServices::instance()) {
        const QString folder = UserPaths::userFolder() + QStringLiteral("Addons/") + QStringLiteral("settings/");
        QStringList seen;
        // Up to 128 add-on slots; an inactive slot or one with an empty prefix adds nothing and
        // logs no step.
        for (int i = 0; i < 128; ++i) {
            const QString prefix = main->getAddonPresetPrefix(i);
            if (!main->isAddonActive(i) || prefix.isEmpty())
                continue;
            // Each prefix is matched case-sensitively within the one shared add-on settings
            // folder.
            for (const QString& path : PresetFiles(folder, prefix + QStringLiteral("*.ini"))) {
                if (seen.contains(path))
                    continue;   // two add-ons whose prefixes match one file make one tile
                seen.append(path);
                CreatePresetGroupBox(path, true);
            }
            LogStep(stamp, QStringLiteral("Addon ") + main->getAddonOperatorList(i) + QStringLiteral(" CreatePresetGroupBoxes"));
        }
    }

    // User presets come last, so their tiles follow the shipped and add-on tiles in the list and
    // the grid.
    const QStringList user = PresetFiles(UserPaths::userFolder(), QStringLiteral("zalmopp_vu_*.ini"));
    LogStep(stamp, QStringLiteral("User getPresetsFromFolder"));
    for (const QString& path : user)
        CreatePresetGroupBox(path, true);
    LogStep(stamp, QStringLiteral("User CreatePresetGroupBoxes"));

    if (parent) {
        // The main window implements both slots; a parent without them (tests, other hosts) gets no link.
        const QMetaObject* meta = parent->metaObject();
        // indexOfSlot needs the normalized signature, without spaces, exactly as written here.
        if (meta->indexOfSlot("updatePostProcessing(CPostProcessing*,HDRPresetGroupBox*)") >= 0)
            connect(this, SIGNAL(updatePostProcessing(CPostProcessing*,HDRPresetGroupBox*)), parent,
                    SLOT(updatePostProcessing(CPostProcessing*,HDRPresetGroupBox*)));
        if (meta->indexOfSlot("updatePostProcessing(CPostProcessing*,HDRPresetGroupBox*,bool)") >= 0)
            connect(this, SIGNAL(updatePostProcessing(CPostProcessing*,HDRPresetGroupBox*,bool)), parent,
                    SLOT(updatePostProcessing(CPostProcessing*,HDRPresetGroupBox*,bool)));
    }
    connect(&m_PreviewTimer, &QTimer::timeout, this, &HDRPresetsDockWidget::createOnePreview);
    LogStep(stamp, QStringLiteral("Connect"));

    // The tag combo box is filled from every tile's search tag before the dock is published.
    FillFilterTagComboBoxFromPresets();
    LogStep(stamp, QStringLiteral("FillFilterTagComboBoxFromPresets"));
    // Published only after every tile exists, so code reaching the dock through either pointer
    // sees the complete list.
    g_pPresetsDock = this;
    PresetsDockServices::setInstance(this);

    resetLabelHighlights();
    LogStep(stamp, QStringLiteral("resetLabelHighlights"));
    EnableFilterButtons();
    LogStep(stamp, QStringLiteral("EnableFilterButtons"));
    // This first call only sets visibility: m_bFirstVisibleStates skips the layout until the first
    // resize gives the dock a width.
    setAllVisibleStates();
    LogStep(stamp, QStringLiteral("ActivateFirstPresetInCategory"));
}

HDRPresetsDockWidget::~HDRPresetsDockWidget()
{
    const double stamp = MP_GetTimestamp();
    // Stopped first, so no tick runs on tiles being deleted.
    m_PreviewTimer.stop();
    // Nobody may reach a dock that is going away (the post-processing dock, the main window's teardown).
    if (g_pPresetsDock == this)
        g_pPresetsDock = nullptr;
    if (PresetsDockServices::instance() == this)
        PresetsDockServices::setInstance(nullptr);
    // Tiles are deleted here explicitly, newest first, before the shared work buffers are freed.
    for (auto it = m_PresetGroupBoxes.rbegin(); it != m_PresetGroupBoxes.rend(); ++it)
        delete *it;
    m_PresetGroupBoxes.clear();
    // Static buffers shared by every chain; freed only after the last chain is gone.
    CPostProcessing::FreeWorkBuffers();
    LogPrintf("~HDRPresetsDockWidget: %d ms\n", int(MP_GetElapsedMs(stamp)));
}

void HDRPresetsDockWidget::GetHelpText(QString& text)
{
    // m_sHelpText is rebuilt on every call from three translation keys and a line break, then
    // copied out.
    m_sHelpText = tr("HDRPresetsDockWidget zalmo");
    m_sHelpText += tr("HDRPresetsDockWidget PresetCombiner");
    m_sHelpText += tr("HDRPresetsDockWidget PresetImportExport");
    m_sHelpText += QStringLiteral("</br>");
    text = m_sHelpText;
}

QWidget* HDRPresetsDockWidget::CreateFilterPanel()
{
    auto* panel = new QWidget(ContentWidget());
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Each row is appended to the panel's column when it is made, so rows appear in creation
    // order.
    auto newRow = [layout](bool leftAligned) {
        auto* row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        if (leftAligned)
            row->setAlignment(Qt::AlignLeft);
        layout->addLayout(row);
        return row;
    };

    const int buttonCount = int(std::size(kFilterButtons));
    // Pairs entries (i, i+1) for i = 0, 2, … while i+1 is below the count; the last entry is never
    // reached here.
    for (int i = 0; i + 1 < buttonCount; i += 2) {
        QHBoxLayout* row = newRow(false);
        for (int k = i; k < i + 2; ++k)
            row->addWidget(CreateFilterButton(panel, Tr(kFilterButtons[k].label),
                                              QString::fromLatin1(kFilterButtons[k].key), kFilterButtons[k].height));
    }
    {
        const SFilterButton& favourites = kFilterButtons[buttonCount - 1];
        _QPushButton* button =
            CreateFilterButton(panel, Tr(favourites.label), QString::fromLatin1(favourites.key), favourites.height);
        // 254 pixels is two 126-pixel filter buttons plus the 2-pixel row spacing, so the
        // favourites button spans the panel.
        button->setFixedSize(254, 18);
        button->setIcon(ThemeIcon("PresetFavourite"));
        newRow(false)->addWidget(button);
        // The favourites button was appended last, so its index is the last filter index.
        m_iFavouritesButton = int(m_FilterButtons.size()) - 1;
    }

    QHBoxLayout* tools = newRow(true);
    m_pGalleryButton = MakeToolButton(panel, tools, "Gallery", nullptr, "tooltip Galerie erstellen", 109, 26);
    m_pPresetBrowserButton =
        MakeToolButton(panel, tools, "HDRBrowser", nullptr, "tooltip PresetBrowser erstellen", 32, 26);
    m_pCombineButton =
        MakeToolButton(panel, tools, "PresetCombiner", nullptr, "tooltip Votreinstellungen kombinieren", 109, 26);
    connect(m_pCombineButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::combineButtonClicked);
    connect(m_pGalleryButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::galleryButtonClicked);
    connect(m_pPresetBrowserButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::presetBrowserButtonClicked);

    QHBoxLayout* files = newRow(true);
    m_pImportButton = MakeToolButton(panel, files, nullptr, "Preset Import", "Tooltip Preset Import", 109, 28);
    m_pShopButton = MakeToolButton(panel, files, "ShopPage", nullptr, "Tooltip Shop", 32, 32);
    connect(m_pShopButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::shopButtonClicked);
    m_pExportButton = MakeToolButton(panel, files, nullptr, "Preset Export", "Tooltip Preset Export", 109, 28);
    connect(m_pImportButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::importButtonClicked);
    connect(m_pExportButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::exportButtonClicked);

    QHBoxLayout* search = newRow(false);
    m_pSearchLineEdit = new GUI::CLineEdit(1, QStringLiteral("LineeditSearch"), panel);
    m_pSearchLineEdit->setToolTip(Tip("Tooltip PP Preset Suchfilter"));
    m_pSearchLineEdit->setMaxLength(100);
    m_pSearchLineEdit->setFixedSize(126, 24);
    m_pSearchLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_pSearchLineEdit, &QLineEdit::textChanged, this, &HDRPresetsDockWidget::updateSearchFilterList);
    search->addWidget(m_pSearchLineEdit);
    m_pSearchTagComboBox = new GUI::CComboBox(panel, false);
    m_pSearchTagComboBox->setToolTip(Tip("Tooltip PP Preset SearchTag Combobox"));
    m_pSearchTagComboBox->setMaxVisibleItems(20);
    m_pSearchTagComboBox->setFixedSize(126, 24);
    // Choosing a tag writes it into the search line, whose textChanged signal then does the
    // filtering.
    connect(m_pSearchTagComboBox, &QComboBox::currentIndexChanged, this,
            &HDRPresetsDockWidget::filterTagComboBoxIndexChanged);
    search->addWidget(m_pSearchTagComboBox);
    return panel;
}

_QPushButton* HDRPresetsDockWidget::CreateFilterButton(QWidget* parent, const QString& label, const QString& key,
                                                       int height)
{
    auto* button = new _QPushButton(parent, label, key);
    button->setFixedWidth(126);
    button->setCheckable(true);
    // Only the first button made, the all button, starts checked.
    button->setChecked(m_FilterButtons.isEmpty());
    if (MP_UI_GetLogOutput())
        LogPrintf(" Create Preset Category: %s\n", label.toUtf8().constData());
    if (height > 0)
        button->setFixedHeight(height);
    connect(button, &QPushButton::clicked, this, &HDRPresetsDockWidget::filterButtonClicked);
    // Labels and buttons are appended together, so index i of m_FilterLabels is the bare label of
    // button i; UpdateFilterButtonCounts builds the text from this stored label rather than from
    // the current text.
    m_FilterLabels.append(label);
    m_FilterButtons.append(button);
    return button;
}

HDRPresetGroupBox* HDRPresetsDockWidget::CreatePresetGroupBox(const QString& path, bool editable)
{
    // The layout reparents the tile to the grid widget when LayoutPresetGroupBoxes adds it.
    auto* tile = new HDRPresetGroupBox(m_pPresetScrollArea, editable);
    tile->setToolTip(Tip("tooltip Preset Groupbox"));
    tile->LoadPreset(path);
    // Two slots on one signal run in connection order: labelClicked emits updatePostProcessing
    // first, then resetLabelHighlights clears every highlight, so a tile that wants to stay marked
    // highlights itself after emitting.
    connect(tile, qOverload<HDRPresetGroupBox*>(&HDRPresetGroupBox::labelClicked), this,
            &HDRPresetsDockWidget::labelClicked);
    connect(tile, qOverload<HDRPresetGroupBox*>(&HDRPresetGroupBox::labelClicked), this,
            &HDRPresetsDockWidget::resetLabelHighlights);
    connect(tile, &HDRPresetGroupBox::favouritePresetClicked, this, &HDRPresetsDockWidget::favouritePresetClicked);
    connect(tile, &HDRPresetGroupBox::copyPresetClicked, this, &HDRPresetsDockWidget::copyPresetClicked);
    connect(tile, &HDRPresetGroupBox::deletePresetClicked, this, &HDRPresetsDockWidget::deletePresetClicked);
    if (tile->layout())
        tile->layout()->activate();   // the tile takes its fixed size now, not at its first show
    // Every later tile copies the first tile's size, so all grid cells match even when a title or
    // button column would size a tile differently.
    if (!m_PresetGroupBoxes.empty())
        tile->setFixedSize(m_PresetGroupBoxes.front()->size());
    m_PresetGroupBoxes.push_back(tile);
    return tile;
}

HDRPresetGroupBox* HDRPresetsDockWidget::GetSelectedPresetBox() const
{
    // The first highlighted tile in list order, or null.
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes)
        if (tile->IsHighlighted())
            return tile;
    return nullptr;
}

HDRPresetGroupBox* HDRPresetsDockWidget::GetPresetBox(int index) const
{
    // Null for any index outside 0 to count-1.
    if (index < 0 || index >= int(m_PresetGroupBoxes.size()))
        return nullptr;
    return m_PresetGroupBoxes[size_t(index)];
}

void HDRPresetsDockWidget::DisableAllPresets()
{
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        // Reloads every chain from its file, discarding changes not in it, and refreshes the
        // load-failure flags that filtering and counts read.
        tile->m_bLoadFailed = !tile->m_pPostProcessing->Load();
        tile->SetResetEnabled(false);
    }
}

void HDRPresetsDockWidget::resetLabelHighlights()
{
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes)
        tile->SetHighlighted(false);
}

void HDRPresetsDockWidget::resetCalculatedStates()
{
    // m_bApplied marks the tile RecalculatePresets highlights; with every mark cleared, a later
    // recalculation falls back to the first visible tile.
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes)
        tile->m_bApplied = false;
}

void HDRPresetsDockWidget::labelClicked(HDRPresetGroupBox* tile)
{
    if (!tile)
        return;
    emit updatePostProcessing(tile->m_pPostProcessing, tile);
}

void HDRPresetsDockWidget::favouritePresetClicked(HDRPresetGroupBox* tile)
{
    (void)tile;
    // Two checks in order: if the last favourite is gone while favourites was shown, the view
    // switches to all; if favourites is still shown, unchecking it and clicking it runs
    // filterButtonClicked again, which re-checks it and filters with the new list.
    EnableFilterButtons();
    _QPushButton* favourites = m_FilterButtons[m_iFavouritesButton];
    if (!favourites->isEnabled() && favourites->isChecked())
        m_FilterButtons[0]->click();
    if (favourites->isChecked() && favourites->isEnabled()) {
        // Filter the favourites view again at once.
        favourites->setChecked(false);
        favourites->click();
    }
}

void HDRPresetsDockWidget::combineButtonClicked()
{
    if (StatisticsServices* statistics = StatisticsServices::instance())
        statistics->Add(QStringLiteral("m_iPresetCombinerOpened"), 1);
    if (MainWindowServices* main = MainWindowServices::instance())
        main->AddUsage(QStringLiteral("0405_PresetCombiner"));
    emit combineClicked();
}

void HDRPresetsDockWidget::shopButtonClicked()
{
    if (MainWindowServices* main = MainWindowServices::instance())
        main->OpenHomepage();
}

void HDRPresetsDockWidget::EnableFilterButtons()
{
    // Category buttons from index 1, except favourites, are enabled when at least one loaded tile
    // has that category; the all button at index 0 is never disabled. Favourites is enabled when a
    // loaded tile's path is in the list.
    for (int i = 1; i < int(m_FilterButtons.size()); ++i) {
        if (i == m_iFavouritesButton)
            continue;
        bool any = false;
        for (const HDRPresetGroupBox* tile : m_PresetGroupBoxes)
            any = any || (!tile->m_bLoadFailed && tile->m_pPostProcessing->GetCategory() == m_FilterButtons[i]->m_sKey);
        m_FilterButtons[i]->setEnabled(any);
    }
    if (m_iFavouritesButton >= 0) {
        const QStringList favourites = HDRPresetGroupBox::Favourites();
        bool any = false;
        for (const HDRPresetGroupBox* tile : m_PresetGroupBoxes)
            any = any || (!tile->m_bLoadFailed && ContainsIgnoringCase(favourites, tile->m_pPostProcessing->GetFilePath()));
        m_FilterButtons[m_iFavouritesButton]->setEnabled(any);
    }
    UpdateFilterButtonCounts();
}

void HDRPresetsDockWidget::UpdateFilterButtonCounts()
{
    const QStringList favourites = HDRPresetGroupBox::Favourites();
    // Tiles whose load failed are never counted. Example: with 40 loaded tiles, 3 of them in the
    // fx category, the buttons read the label plus ": 40" and ": 3"; a count of 0 shows the bare
    // label.
    for (int i = 0; i < int(m_FilterButtons.size()); ++i) {
        int count = 0;
        for (const HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
            if (tile->m_bLoadFailed)
                continue;
            if (i == 0)
                ++count;
            else if (i == m_iFavouritesButton)
                count += ContainsIgnoringCase(favourites, tile->m_pPostProcessing->GetFilePath()) ? 1 : 0;
            else
                count += tile->m_pPostProcessing->GetCategory() == m_FilterButtons[i]->m_sKey ? 1 : 0;
        }
        const QString& label = m_FilterLabels[i];
        m_FilterButtons[i]->setText(count > 0 ? label + QStringLiteral(": %1").arg(count) : label);
    }
}

void HDRPresetsDockWidget::FillFilterTagComboBoxFromPresets()
{
    // The blocker keeps the rebuild from writing into the search line through
    // filterTagComboBoxIndexChanged.
    const QSignalBlocker blocker(m_pSearchTagComboBox);
    m_SearchTags.clear();
    // Entries 0 and 1 are fixed and hold empty strings in m_SearchTags, so the list and the combo
    // box share indices.
    m_SearchTags << QString() << QString();
    m_pSearchTagComboBox->clear();
    m_pSearchTagComboBox->addItem(QIcon(), tr("SearchTag Benutzer"));
    m_pSearchTagComboBox->addItem(QIcon(), tr("SearchTag leer"));
    // Unicode properties: letters such as "ü" are word characters, so "Kühl-Töne" splits into "Kühl", "Töne".
    static const QRegularExpression nonWord(QStringLiteral("\\W+"), QRegularExpression::UseUnicodePropertiesOption);
    const QIcon tagIcon = ThemeIcon("AddonItem");
    const QIcon partIcon = ThemeIcon("AddonItemPart");
    for (const HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        const QString tag = tile->m_pPostProcessing->GetSearchTagText();
        if (tag.isEmpty())
            continue;
        if (!m_SearchTags.contains(tag)) {
            m_SearchTags.append(tag);
            m_pSearchTagComboBox->addItem(tagIcon, tag);
        }
        // Example: tags "Kühl-Töne" then "Kühl" add "Kühl-Töne", "Kühl" and "Töne"; the second
        // tile's "Kühl" is already present and adds nothing.
        for (const QString& part : tag.split(nonWord, Qt::SkipEmptyParts)) {
            if (m_SearchTags.contains(part))
                continue;
            m_SearchTags.append(part);
            m_pSearchTagComboBox->addItem(partIcon, part);
        }
    }
    m_pSearchTagComboBox->setCurrentIndex(1);
}

void HDRPresetsDockWidget::setAllVisibleStates()
{
    // Every tile is hidden first; LayoutPresetGroupBoxes shows again only those whose m_bVisible
    // is set.
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes)
        tile->hide();

    const bool all = m_FilterButtons[0]->isChecked();
    const bool favouritesChecked = m_iFavouritesButton >= 0 && m_FilterButtons[m_iFavouritesButton]->isChecked();
    const QStringList favourites = favouritesChecked ? HDRPresetGroupBox::Favourites() : QStringList();
    QStringList checkedKeys;
    // Keys of every checked button from index 1 on; a category tile is visible when its category
    // is any of them.
    for (int i = 1; i < int(m_FilterButtons.size()); ++i)
        if (m_FilterButtons[i]->isChecked())
            checkedKeys.append(m_FilterButtons[i]->m_sKey);
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        const CPostProcessing* chain = tile->m_pPostProcessing;
        if (all)
            tile->m_bVisible = !tile->m_bLoadFailed;
        else if (!favouritesChecked)
            tile->m_bVisible = !tile->m_bLoadFailed && checkedKeys.contains(chain->GetCategory());
        else
            tile->m_bVisible = !tile->m_bLoadFailed && ContainsIgnoringCase(favourites, chain->GetFilePath());
    }

    const QString text = m_pSearchLineEdit->text();
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        const CPostProcessing* chain = tile->m_pPostProcessing;
        // An empty search text is contained in every string, so it hides nothing.
        if (!chain->GetCategoryAndName().contains(text, Qt::CaseInsensitive) &&
            !chain->GetSearchTagText().contains(text, Qt::CaseInsensitive))
            tile->m_bVisible = false;
    }

    if (m_bFirstVisibleStates) {
        m_bFirstVisibleStates = false;   // before the dock has a geometry: the first resize lays out
        return;
    }
    LayoutPresetGroupBoxes();
}

void HDRPresetsDockWidget::filterButtonClicked()
{
    // A sender that is no filter button counts as a direct call. A click by a filter button leaves
    // exactly that button checked, so clicking the checked one keeps it checked, and any button
    // but all clears the search first.
    auto* button = qobject_cast<_QPushButton*>(sender());
    if (button && !m_FilterButtons.contains(button))
        button = nullptr;
    if (button) {
        if (button != m_FilterButtons[0])
            ResetSearchFilter();
        for (_QPushButton* other : m_FilterButtons)
            other->setChecked(other == button);
    }
    setAllVisibleStates();
    if (!button)
        return;   // a direct call only refilters
    // After a click the selected tile stays if it is still visible and is scrolled into view;
    // otherwise the first visible tile is applied.
    HDRPresetGroupBox* selected = GetSelectedPresetBox();
    if (selected && selected->m_bVisible) {
        EnsureSelectedVisible();
        return;
    }
    ActivateFirstPresetInCategory();
}

void HDRPresetsDockWidget::ActivateFirstPresetInCategory()
{
    // Callers clear m_bActivateFirstOnFilter to switch category without applying, and set it back
    // right after.
    if (!m_bActivateFirstOnFilter)
        return;
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        if (!tile->m_bVisible)
            continue;
        // Clears every applied and highlight mark, highlights the first visible tile and only then
        // emits, so the chosen tile ends up the only one marked.
        resetCalculatedStates();
        resetLabelHighlights();
        tile->SetHighlighted(true);
        emit updatePostProcessing(tile->m_pPostProcessing, tile);
        EnsureSelectedVisible();
        return;
    }
}

void HDRPresetsDockWidget::updateSearchFilterList()
{
    const QString text = m_pSearchLineEdit->text();
    // Typing switches to all without applying a preset, so the search covers every category.
    if (!m_FilterButtons[0]->isChecked() && !text.isEmpty()) {
        // Search in every category, without applying a preset for the switch.
        m_bActivateFirstOnFilter = false;
        m_FilterButtons[0]->click();
        m_bActivateFirstOnFilter = true;
    }
    {
        const QSignalBlocker blocker(m_pSearchTagComboBox);
        // Index 1 for an empty text, the tag's own index for an exact match from index 2 on,
        // otherwise index 0; for example "Töne" at entry 4 selects 4. The blocker keeps the combo
        // from writing back into the line edit.
        int index = 1;
        if (!text.isEmpty()) {
            index = 0;
            for (int i = 2; i < m_SearchTags.size(); ++i)
                if (m_SearchTags[i] == text) {
                    index = i;
                    break;
                }
        }
        m_pSearchTagComboBox->setCurrentIndex(index);
    }
    setAllVisibleStates();
}

void HDRPresetsDockWidget::filterTagComboBoxIndexChanged(int index)
{
    // Entries 0 and 1 hold empty strings, so choosing either clears the search line.
    if (index < 0 || index >= m_SearchTags.size())
        return;
    m_pSearchLineEdit->setText(m_SearchTags[index]);
}

void HDRPresetsDockWidget::ResetSearchFilter()
{
    {
        // Both blockers keep the clear from re-running the search slots; filterButtonClicked
        // refilters right afterwards itself.
        const QSignalBlocker blocker(m_pSearchLineEdit);
        m_pSearchLineEdit->clear();
    }
    const QSignalBlocker blocker(m_pSearchTagComboBox);
    m_pSearchTagComboBox->setCurrentIndex(1);
}

QString HDRPresetsDockWidget::GetFilterCategoryName() const
{
    QString name;
    // The last checked button's bare label, without the count; empty when no button is checked.
    for (int i = 0; i < int(m_FilterButtons.size()); ++i)
        if (m_FilterButtons[i]->isChecked())
            name = m_FilterLabels[i];
    return name;
}

void HDRPresetsDockWidget::EnsureSelectedVisible()
{
    if (m_PresetGroupBoxes.empty())
        return;
    // Falls back to the first tile when no visible tile is highlighted; the 50-pixel margins keep
    // part of the neighbours in view.
    HDRPresetGroupBox* target = m_PresetGroupBoxes.front();
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes)
        if (tile->m_bVisible && tile->IsHighlighted()) {
            target = tile;
            break;
        }
    m_pPresetScrollArea->ensureWidgetVisible(target, 50, 50);
}

void HDRPresetsDockWidget::ScrollToEnd()
{
    QScrollBar* vertical = m_pPresetScrollArea->verticalScrollBar();
    QScrollBar* horizontal = m_pPresetScrollArea->horizontalScrollBar();
    vertical->setValue(vertical->maximum());
    horizontal->setValue(horizontal->maximum());
}

void HDRPresetsDockWidget::LayoutPresetGroupBoxes()
{
    if (m_PresetGroupBoxes.empty())
        return;
    const int dockWidth = width();
    // A cell is the tile width plus 8 pixels of spacing and margin.
    const int cellWidth = m_PresetGroupBoxes.front()->width() + 8;
    // Every tile leaves the grid and only visible ones return, each shown again.
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes)
        m_pPresetGridLayout->removeWidget(tile);

    if (isFloating()) {
        // A floating dock narrower than one cell still shows one column.
        const int columns = std::max(1, dockWidth / cellWidth);
        int index = 0;
        for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
            if (!tile->m_bVisible)
                continue;
            tile->show();
            m_pPresetGridLayout->addWidget(tile, index / columns, index % columns);
            ++index;
        }
    } else {
        int row = 0;
        for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
            if (!tile->m_bVisible)
                continue;
            tile->show();
            m_pPresetGridLayout->addWidget(tile, row++, 0);
        }
    }

    // The scroll area is 12 pixels narrower than the dock and as tall as the dock less the filter
    // panel and 30 (floating) or 55 (docked) pixels; sizes that are not positive, as before the
    // first real geometry, are skipped.
    if (dockWidth - 12 > 0)
        m_pPresetScrollArea->setFixedWidth(dockWidth - 12);
    const int areaHeight = height() - m_pFilterPanel->height() - (isFloating() ? 30 : 55);
    if (areaHeight > 0)
        m_pPresetScrollArea->setFixedHeight(areaHeight);
}

void HDRPresetsDockWidget::resizeEvent(QResizeEvent* event)
{
    HDRDockWidget::resizeEvent(event);
    // Each resize lays the grid out again, which also gives the first real layout that the
    // constructor skipped.
    LayoutPresetGroupBoxes();
}

void HDRPresetsDockWidget::showEvent(QShowEvent* event)
{
    // A docked dock is fixed at 282 pixels; a floating one may grow up to Qt's largest widget
    // size.
    if (isFloating()) {
        setMinimumWidth(kDockWidth);
        setMaximumWidth(16777215);
    } else {
        setFixedWidth(kDockWidth);
    }
    ContentWidget()->adjustSize();
    HDRDockWidget::showEvent(event);
}

// ---- Previews and application ----

void HDRPresetsDockWidget::createOnePreview()
{
    // m_iPreviewBusy counts ticks in progress on the stack; only the outermost one (count 1)
    // clears a stop mark left from earlier.
    ++m_iPreviewBusy;
    // A hidden dock computes nothing; the repeating timer keeps firing until it is stopped.
    if (!isVisible()) {
        --m_iPreviewBusy;
        return;
    }
    if (m_iPreviewBusy == 1)
        m_bPreviewStopped = false;

    // Key of the first checked button from index 1; empty when only all is checked, and then the
    // first pass already takes any tile.
    QString key;
    for (int i = 1; i < int(m_FilterButtons.size()); ++i)
        if (m_FilterButtons[i]->isChecked()) {
            key = m_FilterButtons[i]->m_sKey;
            break;
        }
    // The checked category first, then any tile.
    for (const QString& passKey : {key, QString()}) {
        if (m_bPreviewStopped)
            break;   // stopped from inside this tick: the caller changes what the previews show
        // Each pass computes at most one tile and ends, so a tick computes up to two previews.
        for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
            if (tile->m_bPreviewCalculated)
                continue;
            if (!passKey.isEmpty() && tile->m_pPostProcessing->GetCategory() != passKey)
                continue;
            tile->CalculatePreview();
            tile->m_bPreviewCalculated = true;
            // Restarting counts the 20 ms from now, so the next tick follows the end of the
            // preview just computed.
            if (!m_bPreviewStopped)
                m_PreviewTimer.start(kPreviewInterval);
            break;
        }
    }
    --m_iPreviewBusy;
}

void HDRPresetsDockWidget::StopPreviewCalculation()
{
    m_PreviewTimer.stop();
    // A tick below us on the stack cannot finish while we wait for it: mark it instead, so that it
    // computes nothing more and leaves the timer stopped.
    if (m_iPreviewBusy > 0)
        m_bPreviewStopped = true;
}

void HDRPresetsDockWidget::RecalculatePresets(bool onlySelected)
{
    (void)onlySelected;   // every caller passes true; false behaves alike
    StopPreviewCalculation();

    // Tiles marked applied are highlighted, walking from the last; with none marked, the first
    // visible tile is highlighted instead.
    bool anyApplied = false;
    for (auto it = m_PresetGroupBoxes.rbegin(); it != m_PresetGroupBoxes.rend(); ++it)
        if ((*it)->m_bApplied) {
            (*it)->SetHighlighted(true);
            anyApplied = true;
        }
    if (!anyApplied)
        for (HDRPresetGroupBox* tile : m_PresetGroupBoxes)
            if (tile->m_bVisible) {
                tile->SetHighlighted(true);
                break;
            }

    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes)
        tile->m_bPreviewCalculated = false;

    // The last highlighted tile in list order is applied, falling back to the first tile.
    HDRPresetGroupBox* selected = nullptr;
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes)
        if (tile->IsHighlighted())
            selected = tile;
    if (!selected && !m_PresetGroupBoxes.empty())
        selected = m_PresetGroupBoxes.front();

    if (selected) {
        // The selected chain is sent twice, with true then false as the third argument, and is
        // marked computed in between so the timer skips it.
        emit updatePostProcessing(selected->m_pPostProcessing, selected, true);
        selected->m_bPreviewCalculated = true;
        emit updatePostProcessing(selected->m_pPostProcessing, selected, false);
    }
    // The timer then computes the previews of the remaining tiles.
    m_PreviewTimer.start(kPreviewInterval);

    // Scroll positions left by LoadProject are applied once; -1 means none is pending.
    if (m_iRestoreScrollVer >= 0) {
        m_pPresetScrollArea->verticalScrollBar()->setValue(m_iRestoreScrollVer);
        m_iRestoreScrollVer = -1;
    }
    if (m_iRestoreScrollHor >= 0) {
        m_pPresetScrollArea->horizontalScrollBar()->setValue(m_iRestoreScrollHor);
        m_iRestoreScrollHor = -1;
    }
    if (MainWindowServices* main = MainWindowServices::instance())
        main->clearProjectResetFlag();
}

void HDRPresetsDockWidget::ClearPreviews()
{
    m_PreviewTimer.stop();
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes)
        tile->ClearPreview();
}

void HDRPresetsDockWidget::PausePreviewTimer()
{
    m_PreviewTimer.stop();
}

void HDRPresetsDockWidget::ResumePreviewTimer()
{
    m_PreviewTimer.start(kPreviewInterval);
}

void HDRPresetsDockWidget::SetAllPresetsGreyScale(float a, float b)
{
    // Sets the same values in every chain, newest tile first; nothing here recomputes a preview or
    // applies a chain.
    for (auto it = m_PresetGroupBoxes.rbegin(); it != m_PresetGroupBoxes.rend(); ++it) {
        (*it)->m_pPostProcessing->SetFactorA(a);
        (*it)->m_pPostProcessing->SetFactorB(b);
    }
}

void HDRPresetsDockWidget::SetAllPresetsFilmType(int filmType)
{
    for (auto it = m_PresetGroupBoxes.rbegin(); it != m_PresetGroupBoxes.rend(); ++it)
        (*it)->m_pPostProcessing->SetFlags(filmType);
}

void HDRPresetsDockWidget::SetAllPresetsStructure(qint32 type, float smoothing, float v1, float v2, float v3,
                                                  float v4, bool showStructure, qint32 c1, qint32 c2, qint32 c3,
                                                  qint32 c4)
{
    for (auto it = m_PresetGroupBoxes.rbegin(); it != m_PresetGroupBoxes.rend(); ++it)
        (*it)->m_pPostProcessing->SetStructure(type, smoothing, v1, v2, v3, v4, showStructure, c1, c2, c3, c4);
}

namespace {

// The dock as the preset browser window and the gallery see it.
class DockActionHost : public IPresetActionHost
{
public:
    explicit DockActionHost(HDRPresetsDockWidget* dock) : m_pDock(dock) {}
    QWidget* actionParent() override { return m_pDock; }
    int tileCount() const override { return m_pDock->GetPresetCount(); }
    // GetPresetBox returns null outside the range and these members use it unchecked, so every
    // index must be below tileCount().
    bool isTileShown(int tile) const override { return m_pDock->GetPresetBox(tile)->m_bVisible; }
    bool isTileHighlighted(int tile) const override { return m_pDock->GetPresetBox(tile)->IsHighlighted(); }
    QString tileCategoryAndName(int tile) const override
    {
        return m_pDock->GetPresetBox(tile)->m_pPostProcessing->GetCategoryAndName();
    }
    void applyTile(int index) override
    {
        // Clears all highlights, applies the tile and then highlights it, so it ends up the only
        // tile marked.
        HDRPresetGroupBox* tile = m_pDock->GetPresetBox(index);
        m_pDock->resetLabelHighlights();
        emit m_pDock->updatePostProcessing(tile->m_pPostProcessing, tile);
        tile->SetHighlighted(true);
        m_pDock->EnsureSelectedVisible();
    }
    void StopPreviewCalculation() override { m_pDock->StopPreviewCalculation(); }
    void RecalculatePresets(bool force) override { m_pDock->RecalculatePresets(force); }
    QString GetFilterCategoryName() const override { return m_pDock->GetFilterCategoryName(); }
    bool isDockVisible() const override { return m_pDock->isVisible(); }

private:
    HDRPresetsDockWidget* m_pDock;
};

}  // namespace

void HDRPresetsDockWidget::presetBrowserButtonClicked()
{
    // The host lives only on this stack frame, for the length of the call.
    DockActionHost host(this);
    RunPresetBrowser(host);
}

void HDRPresetsDockWidget::galleryButtonClicked()
{
    DockActionHost host(this);
    RunPresetGallery(host);
}
