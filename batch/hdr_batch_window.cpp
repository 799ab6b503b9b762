/*
 * Implements the batch window: folder, filter, processing and list controls, and a scrollable list
 * of one HDRBatchExposureWidget per image. Any change of source folder, recursion, file type or
 * text filter goes through Rescan, which stops loading and previews, deletes every entry and scans
 * again. A scan lists, sorts and filters the folder, then creates one load thread per path, tagged
 * with the scan generation and its index, and each thread's finish is reported to
 * loadThreadFinished. Removing an entry hides it and deletes its series but keeps its slot, so
 * list indexes stay stable; opening one as a project stores its file list and closes the window.
 */
#include "hdr_batch_window.h"

#include "batch_scan.h"
#include "batch_shared_state.h"
#include "batch_threads.h"
#include "hdr_batch_exposure_widget.h"

#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/line_edit.h"
#include "foundation/gui/style_sheet.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Default fixed width of FieldLabel's captions.
constexpr int kLabelWidth = 100;
// Capacity reserved up front for m_SeriesWidgets in the constructor.
constexpr qsizetype kReservedSeries = 4096;
// Up to this many series the content widget is resized to its contents at every addition; beyond it the
// scroll area's own resizing suffices and the extra layout pass would cost time on large folders.
constexpr int kResizeSeriesLimit = 10;
// Delay before the window closes after an entry was chosen to be opened as a project.
constexpr int kOpenProjectDelayMs = 5;

// The key is translated first and then wrapped by GUI::ToolTipText.
QString Tip(const char* key) { return GUI::ToolTipText(HDRBatchWindow::tr(key)); }

QLabel* FieldLabel(const QString& text, QWidget* parent, int width = kLabelWidth)
{
    auto* label = new QLabel(text, parent);
    label->setFixedWidth(width);
    return label;
}

QPushButton* Button(const QString& text, const char* tip, QSize size, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setToolTip(Tip(tip));
    button->setFixedSize(size);
    return button;
}

// Every check box made here starts unchecked.
QCheckBox* CheckBox(const QString& text, const char* tip, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setToolTip(Tip(tip));
    box->setChecked(false);
    return box;
}

// Empty when no options service exists.
QString FolderSetting1()
{
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    return options ? options->GetFolderSetting1() : QString();
}

}  // namespace

// ---- Construction ---------------------------------------------------------------------------------------

HDRBatchWindow::HDRBatchWindow(QWidget* parent, HDRPresetsDockWidget* presetsDock,
                               HDRPostProcessingDockWidget* postProcessingDock, HDRInfoDockWidget* infoDock,
                               QDialog* rawOptionsWindow)
    : HDRInfoDialog(parent), m_pPresetsDock(presetsDock), m_pPostProcessingDock(postProcessingDock),
      m_pInfoDock(infoDock), m_pRawOptionsWindow(rawOptionsWindow)
{
    setObjectName(QStringLiteral("batch_window"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("batch"), QIcon()));
    setWindowTitle(tr("Stapelverarbeitung"));
    setMouseTracking(true);
    m_strSeriesTitle = tr("Bilder");
    // The first 4096 entries are appended without reallocation.
    m_SeriesWidgets.reserve(kReservedSeries);

    BuildControls();
    ConnectModeControls();
    // The shared hover label exists before any entry can ask for it, and it is deleted last in the
    // destructor.
    BatchSharedState::CreateHoverPreviewLabel();
    createInfoArea();
    // filterTextChanged rescans only when the text differs from this remembered value.
    m_strLastTextFilter = m_pTextFilterLineEdit->text();
}

HDRBatchWindow::~HDRBatchWindow()
{
    // Loading and previews are stopped before ClearSeries deletes the entries and their series.
    StopLoading();
    StopPreviews();
    ClearSeries();
    // Pending deferred deletions may never run once the window is gone: delete what is left now. Their
    // queued signals were addressed to this window and die with it.
    for (QThread* thread : findChildren<QThread*>(Qt::FindDirectChildrenOnly)) delete thread;
    // Deleted after ClearSeries has already hidden it.
    BatchSharedState::DeleteHoverPreviewLabel();
}

// Builds caption, field and button into one row and hands the field and button back through the
// two pointers.
QHBoxLayout* HDRBatchWindow::FolderRow(const QString& label, const char* buttonTip, QWidget* group,
                                       GUI::CLineEdit** field, QPushButton** button)
{
    auto* row = new QHBoxLayout();
    row->addWidget(FieldLabel(label, group));
    *field = new GUI::CLineEdit(0, QString(), group);
    (*field)->setFixedSize(200, 24);
    // Both fields report here: typing a target while the source is invalid empties the list as well.
    connect(*field, &QLineEdit::textChanged, this, &HDRBatchWindow::pathChanged);
    row->addWidget(*field);
    *button = Button(tr("..."), buttonTip, QSize(64, 24), group);
    row->addWidget(*button);
    return row;
}

void HDRBatchWindow::BuildControls()
{
    auto* content = new QVBoxLayout();
    // Inserted at index 0, so these controls come before anything the main layout already holds.
    mainLayout()->insertLayout(0, content);

    // Source and output side by side.
    auto* topRow = new QHBoxLayout();
    content->addLayout(topRow);

    m_pSourceGroup = new QGroupBox(tr("Quelldaten"), this);
    auto* sourceLayout = new QVBoxLayout(m_pSourceGroup);
    sourceLayout->addLayout(
        FolderRow(tr("Quellordner:"), "Tooltip Quellpfad auswählen", m_pSourceGroup, &m_pSourceLineEdit, &m_pSourceButton));
    connect(m_pSourceButton, &QPushButton::clicked, this, &HDRBatchWindow::selectSource);
    m_pRecursiveCheckBox = CheckBox(tr("Unterverzeichnisse einbeziehen"), "Checkbox rekursiv", m_pSourceGroup);
    connect(m_pRecursiveCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::recursiveClicked);
    sourceLayout->addWidget(m_pRecursiveCheckBox);
    topRow->addWidget(m_pSourceGroup);

    m_pOutputGroup = new QGroupBox(tr("Ausgabedaten"), this);
    auto* outputLayout = new QVBoxLayout(m_pOutputGroup);
    outputLayout->addLayout(FolderRow(tr("Zielordner:"), "Tooltip Ausgabepfad auswählen", m_pOutputGroup,
                                      &m_pTargetLineEdit, &m_pTargetButton));
    auto* formatRow = new QHBoxLayout();
    formatRow->addWidget(FieldLabel(tr("Zielformat:"), m_pOutputGroup));
    m_pFormatComboBox = new GUI::CComboBox(m_pOutputGroup, false);
    m_pFormatComboBox->setToolTip(Tip("Speicherformat wählen"));
    m_pFormatComboBox->setFixedWidth(200);
    formatRow->addWidget(m_pFormatComboBox);
    formatRow->addStretch();
    outputLayout->addLayout(formatRow);
    topRow->addWidget(m_pOutputGroup);

    // File type and text filter.
    m_pFilterGroup = new QGroupBox(tr("Dateifilter"), this);
    auto* filterRow = new QHBoxLayout(m_pFilterGroup);
    filterRow->addWidget(FieldLabel(tr("Dateityp:"), m_pFilterGroup));
    m_pExtensionComboBox = new GUI::CComboBox(m_pFilterGroup, false);
    m_pExtensionComboBox->setToolTip(Tip("tooltip Dateiextension Filter wählen"));
    m_pExtensionComboBox->setFixedSize(200, 22);
    // Each item carries its filter as data; ScanSourceFolder reads it through currentData.
    m_pExtensionComboBox->addItem(tr("alle Bilder"), int(eBatchAllImages));
    m_pExtensionComboBox->addItem(tr("Kamera RAW"), int(eBatchCameraRaw));
    m_pExtensionComboBox->addItem(tr("Jpeg"), int(eBatchJpeg));
    m_pExtensionComboBox->addItem(tr("Tif"), int(eBatchTiff));
    m_pExtensionComboBox->addItem(tr("Png"), int(eBatchPng));
    m_pExtensionComboBox->addItem(tr("HDR-Formate"), int(eBatchHdr));
    m_pExtensionComboBox->setCurrentIndex(0);
    // Any new file type rescans the folder from scratch.
    connect(m_pExtensionComboBox, &QComboBox::currentIndexChanged, this, &HDRBatchWindow::extensionSelected);
    filterRow->addWidget(m_pExtensionComboBox);
    // An empty caption 97 px wide, used only as a spacer.
    filterRow->addWidget(FieldLabel(QString(), m_pFilterGroup, 97));
    filterRow->addWidget(FieldLabel(tr("Textfilter:"), m_pFilterGroup));
    m_pTextFilterLineEdit = new GUI::CLineEdit(0, QString(), m_pFilterGroup);
    m_pTextFilterLineEdit->setToolTip(Tip("tooltip Textfilter eingeben"));
    m_pTextFilterLineEdit->setFixedSize(200, 22);
    m_pTextFilterLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    // editingFinished rather than textChanged, so a scan starts only on Enter or loss of focus,
    // and not for unchanged text.
    connect(m_pTextFilterLineEdit, &QLineEdit::editingFinished, this, &HDRBatchWindow::filterTextChanged);
    filterRow->addWidget(m_pTextFilterLineEdit);
    filterRow->addStretch();
    content->addWidget(m_pFilterGroup);

    // Processing: RAW preparation, panorama and preset in the first row, the optimizer in the second.
    m_pProcessingGroup = new QGroupBox(tr("Verarbeitung"), this);
    auto* processingLayout = new QVBoxLayout(m_pProcessingGroup);
    auto* processingRow = new QHBoxLayout();
    processingRow->addWidget(FieldLabel(tr("HDR Vorbereitung zalmo:"), m_pProcessingGroup));
    m_pRawButton = Button(QString(), "Tooltip HDR Vorbereiten zalmo", QSize(64, 24), m_pProcessingGroup);
    m_pRawButton->setIcon(QIcon::fromTheme(QStringLiteral("rawdevelopmentSmall"), QIcon()));
    processingRow->addWidget(m_pRawButton);
    processingRow->addSpacing(10);
    m_pPanoramaCheckBox = CheckBox(tr("360 Grad Panorama mode"), "tooltip 360 Grad Panorama mode", m_pProcessingGroup);
    processingRow->addWidget(m_pPanoramaCheckBox);
    processingRow->addSpacing(10);
    m_pPresetLabel = FieldLabel(tr("PP Voreinstellung Color/Zalmo:"), m_pProcessingGroup);
    m_pPresetLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    processingRow->addWidget(m_pPresetLabel);
    m_pPresetComboBox = new GUI::CComboBox(m_pProcessingGroup, false);
    m_pPresetComboBox->setToolTip(Tip("Batch PostProcessing Preset"));
    m_pPresetComboBox->setFixedWidth(200);
    m_pPresetComboBox->setMaxVisibleItems(15);
    processingRow->addWidget(m_pPresetComboBox);
    processingRow->addStretch();
    processingLayout->addLayout(processingRow);
    m_pOptimizerCheckBox =
        CheckBox(tr("automatische Bildoptimierung"), "tooltip automatische Bildoptimierung", m_pProcessingGroup);
    processingLayout->addWidget(m_pOptimizerCheckBox);
    content->addWidget(m_pProcessingGroup);

    // The list: bottom to top, so the series added last stands at the top. The stretch, added first, stays
    // below every series and keeps a short list at the top of the area.
    m_pSeriesGroupBox = new QGroupBox(m_strSeriesTitle, this);
    auto* seriesLayout = new QVBoxLayout(m_pSeriesGroupBox);
    m_pScrollArea = new QScrollArea(m_pSeriesGroupBox);
    m_pScrollArea->setToolTip(Tip("Batch Einzelbildbereich"));
    m_pScrollArea->setMinimumWidth(802);
    m_pScrollArea->setFixedHeight(405);
    m_pScrollArea->setWidgetResizable(true);
    m_pSeriesContent = new QWidget();
    m_pSeriesLayout = new QVBoxLayout(m_pSeriesContent);
    m_pSeriesLayout->setDirection(QBoxLayout::BottomToTop);
    m_pSeriesLayout->addStretch();
    m_pScrollArea->setWidget(m_pSeriesContent);
    seriesLayout->addWidget(m_pScrollArea);
    content->addWidget(m_pSeriesGroupBox);

    m_pStatusLabel = new QLabel(this);
    content->addWidget(m_pStatusLabel);
    m_pProgressBar = new QProgressBar(this);
    // Disabled until ScanSourceFolder has actually started load threads.
    m_pProgressBar->setRange(0, 100);
    m_pProgressBar->setValue(0);
    m_pProgressBar->setTextVisible(true);
    m_pProgressBar->setEnabled(false);
    content->addWidget(m_pProgressBar);

    // Reset at the left, the browser's exit at the right.
    auto* buttonRow = new QHBoxLayout();
    m_pDefaultButton =
        Button(QString(), "Stapelverarbeitung auf Standardwerte zurücksetzen", QSize(34, 34), this);
    m_pDefaultButton->setIcon(QIcon::fromTheme(QStringLiteral("SetDefault"), QIcon()));
    buttonRow->addWidget(m_pDefaultButton);
    buttonRow->addStretch();
    m_pCancelButton = Button(tr("Abbrechen"), "Stapelverarbeitung Abbrechen", QSize(76, 34), this);
    m_pStartButton = Button(QString(), "Stapelverarbeitung starten", QSize(76, 34), this);
    // The buttons keep their default style when no main window service exists.
    if (MainWindowServices* main = MainWindowServices::instance()) {
        main->setRedButtonStyle(m_pCancelButton);
        main->setGreenButtonStyle(m_pStartButton);
    }
    buttonRow->addWidget(m_pCancelButton);
    buttonRow->addWidget(m_pStartButton);
    m_pExitButton = Button(tr("Batchbutton Beenden"), "Browser beenden", QSize(76, 34), this);
    m_pExitButton->hide();
    buttonRow->addWidget(m_pExitButton);
    content->addLayout(buttonRow);
}

// ---- Source folder --------------------------------------------------------------------------------------

void HDRBatchWindow::selectSource() { ChooseFolder(m_pSourceLineEdit, FolderSetting1(), tr("Quellpfad auswählen")); }

void HDRBatchWindow::pathChanged(const QString& /*text*/)
{
    // Both fields report here; only the source decides.
    const QString source = m_pSourceLineEdit->text();
    // A relative path or a missing folder stops and clears everything. The current path is
    // forgotten too, so returning to the same folder later scans it again.
    if (QDir::isRelativePath(source) || !QFileInfo(source).isDir()) {
        StopLoading();
        StopPreviews();
        m_strCurrentSourcePath.clear();
        ClearSeries();
        m_pStatusLabel->setText(tr("Bitte gültigen Quell & Zielordner wählen..."));
        return;
    }
    // An edit of the target field, or a source that is unchanged, does not rescan.
    if (source == m_strCurrentSourcePath) return;
    m_strCurrentSourcePath = source;
    // Another folder replaces the list: series of the old one must not stay next to the new ones.
    Rescan();
}

void HDRBatchWindow::Rescan()
{
    // Order matters: nothing may still load or preview while ClearSeries deletes the entries, and
    // the scan starts on an empty list.
    StopLoading();
    StopPreviews();
    ClearSeries();
    ScanSourceFolder();
}

void HDRBatchWindow::recursiveClicked() { Rescan(); }

void HDRBatchWindow::extensionSelected(int /*index*/) { Rescan(); }

void HDRBatchWindow::filterTextChanged()
{
    const QString filter = m_pTextFilterLineEdit->text();
    // Leaving the field with unchanged text does not rescan.
    if (filter == m_strLastTextFilter) return;
    m_strLastTextFilter = filter;
    Rescan();
}

void HDRBatchWindow::ScanSourceFolder()
{
    // Stops any running load itself, whoever the caller is.
    StopLoading();
    m_pStatusLabel->setText(tr("Der Quellordner wird nach Dateien durchsucht."));
    // The status text is painted before the blocking folder listing. User input is held back
    // meanwhile, so no click runs during the scan.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QStringList paths = ListBatchFolder(m_strCurrentSourcePath, m_pRecursiveCheckBox->isChecked());
    SortBatchPaths(paths);
    // The extensions come from the file type chosen in the combo box; FilterBatchPaths also
    // applies the text filter.
    const QStringList extensions = BatchExtensions(m_pExtensionComboBox->currentData().toInt());
    paths = FilterBatchPaths(paths, extensions, m_pTextFilterLineEdit->text());
    if (paths.isEmpty()) {
        m_pStatusLabel->setText(tr("Der Quellordner enthält keine Bilddateien."));
        return;
    }
    // Long lists switch the area to its compact height; in the batch window that is 120 px.
    if (paths.size() >= PreviewLimit) {
        UpdateSeriesAreaHeight(true);
        repaint();
    }

    const RawLoadOptions options = RawLoadOptions::current();
    // Captured once, so every thread of this scan and its finish callback carry the same
    // generation with their own index.
    const quint64 generation = m_uiScanGeneration;
    // One slot per path, so the loop below does not reallocate.
    m_LoadThreads.reserve(std::size_t(paths.size()));
    for (int i = 0; i < int(paths.size()); ++i) {
        auto* thread = new HDRBatchLoadThread(paths[i], generation, i, options);
        thread->setParent(this);   // so the destructor finds it should its deferred deletion never run
        // The identity travels with the queued call, not with the sender: see loadThreadFinished.
        connect(thread, &QThread::finished, this, [this, generation, i] { loadThreadFinished(generation, i); });
        m_LoadThreads.push_back(thread);
    }
    m_pStatusLabel->setText(tr("Order wird nach Bildmaterial durchsucht..."));
    // The progress bar is reset and enabled only when StartLoadThreads reports success.
    m_bLoadingActive = StartLoadThreads();
    if (m_bLoadingActive) {
        m_pProgressBar->setValue(0);
        m_pProgressBar->setEnabled(true);
    }
}

// ---- The list -------------------------------------------------------------------------------------------

HDRBatchExposureWidget* HDRBatchWindow::AddSeriesWidget(CExposureBatch* exposure)
{
    HDRBatchExposureWidget* widget = CreateSeriesWidget();
    // Added after the stretch in a bottom-to-top layout, so the new entry appears at the top of
    // the list.
    m_pSeriesLayout->addWidget(widget);
    m_SeriesWidgets.append(widget);   // grows by doubling past the reserve
    // A fresh series always takes its first image; should it not, the image would otherwise be lost.
    if (!widget->AddExposure(exposure)) delete exposure;
    // Counts every entry added so far, hidden ones included, while disableBatchExposure counts
    // only visible ones.
    SetTitleCount(int(m_SeriesWidgets.size()));
    // From the eleventh entry on, the content widget is no longer resized here.
    if (m_SeriesWidgets.size() <= kResizeSeriesLimit) m_pSeriesContent->adjustSize();
    BatchSharedState::HideHoverPreview();
    return widget;
}

int HDRBatchWindow::VisibleSeriesCount() const
{
    // Hidden means removed by the user: the window itself may not be shown yet.
    return int(std::count_if(m_SeriesWidgets.begin(), m_SeriesWidgets.end(),
                             [](const HDRBatchExposureWidget* w) { return !w->isHidden(); }));
}

void HDRBatchWindow::SetTitleCount(int count)
{
    // The base title is followed by the count, for example ": 3".
    m_pSeriesGroupBox->setTitle(m_strSeriesTitle + QStringLiteral(": %1").arg(count));
}

void HDRBatchWindow::disableBatchExposure(quint32 index)
{
    BatchSharedState::HideHoverPreview();
    // The hover enlargement is hidden even when the index is out of range and nothing else
    // happens.
    if (index >= quint32(m_SeriesWidgets.size())) return;
    HDRBatchExposureWidget* widget = m_SeriesWidgets[qsizetype(index)];
    // Unchecked and hidden, but kept in m_SeriesWidgets, so the indexes of the other entries stay
    // valid. Only its series is deleted, and only after any running preview job has finished.
    widget->setChecked(false);
    widget->hide();
    WaitForPreviewJob();   // the series may be the one whose preview is being computed
    widget->DeleteSeries();
    SetTitleCount(VisibleSeriesCount());
}

void HDRBatchWindow::contextMenuRemoveSeries()
{
    // indexOf only compares pointers, so a sender that is not in the list gives -1 and is ignored.
    const qsizetype index = m_SeriesWidgets.indexOf(static_cast<HDRBatchExposureWidget*>(sender()));
    if (index >= 0) disableBatchExposure(quint32(index));
}

void HDRBatchWindow::contextMenuOpenSeriesAsProject()
{
    const qsizetype index = m_SeriesWidgets.indexOf(static_cast<HDRBatchExposureWidget*>(sender()));
    if (index >= 0) {
        HDRBatchExposureWidget* widget = m_SeriesWidgets[index];
        // The file list is built from the entry's current series and copied into m_ChosenSeries.
        // When the sender is not found, m_ChosenSeries keeps its earlier value.
        widget->BuildFileList();
        m_ChosenSeries = widget->GetSeriesList();
    }
    // Deferred so this slot returns before the window closes; it closes even when no entry was
    // found.
    QTimer::singleShot(kOpenProjectDelayMs, this, &QWidget::close);
}

void HDRBatchWindow::ClearSeries()
{
    // A new list starts without a pending cancel.
    m_bCancel = false;
    // Deleted from the last entry to the first, each removed from the layout before it is deleted.
    for (qsizetype i = m_SeriesWidgets.size() - 1; i >= 0; --i) {
        HDRBatchExposureWidget* widget = m_SeriesWidgets[i];
        m_pSeriesLayout->removeWidget(widget);
        delete widget;
    }
    m_SeriesWidgets.resize(0);   // the storage stays for the next folder
    // The title goes back to the base text without a count.
    m_pSeriesGroupBox->setTitle(m_strSeriesTitle);
    BatchSharedState::HideHoverPreview();
}

void HDRBatchWindow::UpdateSeriesAreaHeight(bool compact)
{
    const MainWindowServices* main = MainWindowServices::instance();
    // Without a main window the height is taken as 0, so the minimums below apply.
    const int mainHeight = main ? main->geometry().height() : 0;
    int height = 0;
    // Browser: max(main - 370, 265), e.g. 530 for a 900-px main window. Batch window: 120 when
    // compact, otherwise max(main - 490, 120), e.g. 410 for 900 px.
    if (m_iBrowserMode != 0)
        height = std::max(mainHeight - 370, 265);
    else
        height = compact ? 120 : std::max(mainHeight - 490, 120);
    m_pScrollArea->setFixedHeight(height);
}
