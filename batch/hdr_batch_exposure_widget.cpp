/*
 * Implements one entry of the batch list: a group box that owns one exposure series and shows its
 * thumbnails, a larger preview and a context menu. AddExposure passes images to the series and
 * redraws the labels and title. The preview runs as BeginPreview, ComputePreview and
 * FinishPreview, with m_Preview carrying the chain, a dock snapshot and the result flags from one
 * step to the next. The run thread's full-size work first replaces the series from m_FileList in
 * LoadFullSizeSeries, then either post-processes it or fuses it into a float bitmap, while
 * FullSizeScope keeps the preview flag cleared. Menu actions, double clicks and hovering reach the
 * window through signals and the shared hover label in BatchSharedState.
 */
#include "hdr_batch_exposure_widget.h"

#include "batch_labels.h"
#include "batch_shared_state.h"
#include "dynamics_curve.h"
#include "fusion_record.h"
#include "post_processing.h"
#include "progress.h"

#include "common/options_window_services.h"
#include "common/runtime_state.h"
#include "foundation/gui/style_sheet.h"
#include "postprocessing/presets/hdr_preset_group_box.h"
#include "postprocessing/presets/hdr_presets_dock_widget.h"

#include <QAction>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>

#include <atomic>
#include <memory>
#include <utility>

namespace {

// The first argument of every progress message this file posts; kInformation and kWarning below
// are the level arguments.
constexpr int kProgressStep = 11;
constexpr int kInformation = 0;
constexpr int kWarning = 1;
constexpr int kFusionProgressStep = 4;
constexpr float kBatchDynamics = 0.5f;

// Incremented at the top of each BeginPreview call, before any early return, so UpdatePreview
// calls for hidden or empty entries are counted as well.
std::atomic<int> g_updatePreviewCalls{0};

// A function-local static, so one runner is shared by every widget; while it is empty,
// contextMenuEvent falls back to the menu's own exec.
HDRBatchExposureWidget::MenuRunner& MenuRunnerSlot()
{
    static HDRBatchExposureWidget::MenuRunner runner;
    return runner;
}

// Clears the preview flag for the full-size computations and puts the previous state back on every way out.
class FullSizeScope
{
public:
    // The flag is read before it is cleared, so the destructor restores whatever the caller had.
    // If preview mode was on, ProcessFullSize runs with it off and turns it back on even when it
    // returns null early.
    FullSizeScope() : m_previous(RuntimeState::IsPreviewMode()) { RuntimeState::SetPreviewMode(false); }
    ~FullSizeScope() { RuntimeState::SetPreviewMode(m_previous); }
    // Without copies there is only one destructor, so the previous state is restored exactly once.
    FullSizeScope(const FullSizeScope&) = delete;
    FullSizeScope& operator=(const FullSizeScope&) = delete;

private:
    bool m_previous;
};

// A sheet that does not resolve leaves the widget's current sheet as it is.
void ApplyResolved(QWidget* widget, const QString& sheet)
{
    if (const std::optional<QString> resolved = GUI::ResolveStyleSheet(sheet)) widget->setStyleSheet(*resolved);
}

}  // namespace

// Walks the series in order, skipping null and inactive entries. For active A, inactive master B
// and active C the result is C, because B is skipped and no active master is found.
const CExposure* BatchFusionReference(const CExposureSeries& series)
{
    const CExposure* lastActive = nullptr;
    for (const CExposure* e : series.Exposures()) {
        if (!e || !e->m_bActive) continue;
        if (e->m_bMaster) return e;
        lastActive = e;
    }
    return lastActive;
}

// ---- Construction ---------------------------------------------------------------------------------------

HDRBatchExposureWidget::HDRBatchExposureWidget(int browserMode) : QGroupBox(nullptr), m_iBrowserMode(browserMode)
{
    // Only batch-window entries get a check box, and they start checked.
    setCheckable(browserMode == 0);
    setChecked(true);
    setToolTip(GUI::ToolTipText(browserMode == 0 ? tr("gefundene Belichtungsreihe zalmo")
                                                 : tr("gefundene Belichtungsreihe zalmo Browser")));

    auto* mainLayout = new QHBoxLayout(this);
    mainLayout->setContentsMargins(4, 2, 4, 4);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    mainLayout->addLayout(column);
    mainLayout->addSpacing(57);

    auto* row = new QHBoxLayout;
    row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->setSpacing(0);
    column->addLayout(row);
    // All ThumbnailCount labels are created here, and RefreshLabels fills them later. Each one
    // reports enter and leave to the same two slots, which find the label through SendingLabel.
    for (int i = 0; i < ThumbnailCount; ++i) {
        auto* label = new HDRBatchThumbnailLabel(this);
        label->setFixedSize(44, 34);
        label->setLineWidth(0);
        label->m_bHighlightable = false;
        connect(label, &HDRExposureLabel::entered, this, &HDRBatchExposureWidget::labelEntered);
        connect(label, &HDRExposureLabel::left, this, &HDRBatchExposureWidget::labelLeft);
        row->addWidget(label);
        m_Labels.append(label);
    }

    m_pPreviewLabel = new HDRPreviewLabel(this);
    m_pPreviewLabel->setFixedSize(84, 68);
    m_pPreviewLabel->m_bHighlightable = false;
    ApplyResolved(m_pPreviewLabel,
                  QStringLiteral("QLabel { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; "
                                 "background: #STYLE_BACKGROUND; } QLabel:hover { border-color: #STYLE_MAINCOLOR+1; "
                                 "background: #STYLE_MAINCOLOR-2; }"));
    connect(m_pPreviewLabel, &HDRExposureLabel::entered, this, &HDRBatchExposureWidget::labelEntered);
    connect(m_pPreviewLabel, &HDRExposureLabel::left, this, &HDRBatchExposureWidget::labelLeft);
    // OnPreviewDoubleClicked emits openSeriesAsProject only while m_bInteractive is set.
    connect(m_pPreviewLabel, &HDRPreviewLabel::SigDoubleClicked, this, &HDRBatchExposureWidget::OnPreviewDoubleClicked);
    mainLayout->addWidget(m_pPreviewLabel);

    // All three actions go to contextMenuClicked, which tells them apart by sender(). Their parent
    // is this widget, so they are deleted with it.
    auto makeAction = [this](const QString& text, const char* iconName) {
        auto* action = new QAction(QIcon::fromTheme(QLatin1String(iconName), QIcon()), text, this);
        connect(action, &QAction::triggered, this, &HDRBatchExposureWidget::contextMenuClicked);
        return action;
    };
    m_pOpenAction = makeAction(tr("Als Projekt öffnen"), "BatchSeriesLoad");
    m_pDeactivateAction = makeAction(tr("Bild deaktivieren"), "BatchSeriesDeactivate");
    m_pRemoveAction = makeAction(tr("Bild entfernen"), "BatchSeriesDelete");

    // The widget owns this series: the destructor, DeleteSeries and LoadFullSizeSeries each delete
    // the current one.
    m_pSeries = new CExposureSeries(CExposureSeries::Role::BatchEntry);
}

HDRBatchExposureWidget::~HDRBatchExposureWidget()
{
    // An enlargement of one of our labels must not outlive them on screen.
    QLabel* hovered = BatchSharedState::HoveredLabel();
    // The enlargement is hidden only when the hovered label is a child of this entry, so another
    // entry's enlargement stays. This happens before the series is deleted.
    if (hovered && hovered->parent() == this) BatchSharedState::HideHoverPreview();
    delete m_pSeries;
}

// Replaces the runner for every widget in the process; an empty function restores exec.
void HDRBatchExposureWidget::SetMenuRunnerForTest(MenuRunner runner) { MenuRunnerSlot() = std::move(runner); }

// ---- Exposures and labels -------------------------------------------------------------------------------

bool HDRBatchExposureWidget::AddExposure(CExposureBatch* exposure)
{
    // When this returns false, ownership of the exposure stays with the caller.
    if (!m_pSeries || !exposure) return false;
    const int before = m_pSeries->Count();
    m_pSeries->AddBatchExposure(exposure);
    // Acceptance is detected by growth of the count. If the count stays at 3, the result is false
    // and the labels are left as they were.
    if (m_pSeries->Count() <= before) return false;
    RefreshLabels();
    return true;
}

void HDRBatchExposureWidget::RefreshLabels()
{
    // Labels 1 and 2 are reset before the redraw: cleared, with no border, and only label 1
    // visible. The loop below shows and refills any of them that the series covers.
    for (int i : {1, 2}) {
        HDRBatchThumbnailLabel* label = m_Labels[i];
        // Setting a sheet re-polishes the label even when nothing changes; a new widget's labels have none.
        if (!label->styleSheet().isEmpty()) label->setStyleSheet(QString());
        label->clear();
        label->setLineWidth(0);
        label->setVisible(i == 1);
    }
    // Built once for every thumbnail, with a fixed background of rgb(46, 46, 46); the STYLE_
    // placeholders are resolved by ApplyResolved.
    const QString sheet = QString::asprintf(
        "QLabel { border: 2px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; background: rgb(%i, %i, "
        "%i); } QLabel:hover { border-color: #STYLE_MAINCOLOR+1;  background: #STYLE_MAINCOLOR-2; } "
        "QLabel:disabled { border-color: #STYLE_BORDERCOLOR+3; }",
        46, 46, 46);
    const std::vector<CExposure*>& exposures = m_pSeries->Exposures();
    QPixmap lastPixmap;   // the last exposure's thumbnail, drawn once for both labels
    // Bounded by both sizes, so a series of 20 exposures fills only the 15 labels.
    for (int i = 0; i < int(exposures.size()) && i < m_Labels.size(); ++i) {
        CExposure* e = exposures[std::size_t(i)];
        QPixmap pixmap;
        e->GetPreviewPixmapFiltered(&pixmap, e->m_iPreviewWidth, e->m_iPreviewHeight);
        HDRBatchThumbnailLabel* label = m_Labels[i];
        ApplyResolved(label, sheet);
        label->setPixmap(pixmap);
        label->setLineWidth(2);
        label->setVisible(true);
        if (std::size_t(i) + 1 == exposures.size()) lastPixmap = pixmap;
    }
    // An empty series leaves the preview and title alone; UpdateTitle would otherwise read
    // exposure 0 of an empty series.
    if (exposures.empty()) return;
    // Covers a series longer than the labels and a null thumbnail. With 20 exposures the loop
    // stops at index 14, so the 20th is drawn here.
    if (lastPixmap.isNull()) {
        CExposure* last = exposures.back();
        last->GetPreviewPixmapFiltered(&lastPixmap, last->m_iPreviewWidth, last->m_iPreviewHeight);
    }
    // A null pixmap keeps the previous preview on screen.
    if (!lastPixmap.isNull()) m_pPreviewLabel->setPixmap(lastPixmap);
    UpdateTitle();
}

void HDRBatchExposureWidget::UpdateTitle()
{
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    // Named by exposure 0, so a series must hold at least one exposure. The extension is appended
    // only when the options service exists and has the option set.
    setTitle(BatchSeriesTitle(m_pSeries->GetExposure(0)->GetFileName(), options && options->batchAutoAddExtension()));
}

// ---- Preview ------------------------------------------------------------------------------------------

CPostProcessing* HDRBatchExposureWidget::BatchChain()
{
    // The tile is picked by the shared batch preset index; null when the dock or the tile is
    // missing.
    const HDRPresetGroupBox* tile = g_pPresetsDock ? g_pPresetsDock->GetPresetBox(BatchSharedState::BatchPresetIndex())
                                                   : nullptr;
    return tile ? tile->GetPostProcessing() : nullptr;
}

bool HDRBatchExposureWidget::PostProcessSeries() { return PostProcessSeries(BatchChain()); }

bool HDRBatchExposureWidget::PostProcessSeries(CPostProcessing* chain)
{
    // Size and buffer follow the process-wide flag. Under a FullSizeScope the flag is false, so
    // m_iWidth, m_iHeight and m_pImage are used.
    const bool preview = RuntimeState::IsPreviewMode();
    const int width = preview ? m_pSeries->m_iPreviewWidth : m_pSeries->m_iWidth;
    const int height = preview ? m_pSeries->m_iPreviewHeight : m_pSeries->m_iHeight;
    const unsigned short* source = preview ? m_pSeries->m_pPreview : m_pSeries->m_pImage;
    // Returns before touching the chain when anything is missing, so no stencil source is set in
    // that case.
    if (!chain || !source || width <= 0 || height <= 0) return false;
    chain->SetStencilSource(m_pSeries);
    // The same size is passed twice, so the chain works at the source's own size. If preparation
    // fails, Process is never called.
    if (!CPostProcessing::PrepareSource(source, QSize(width, height), QSize(width, height), preview)) return false;
    chain->Process(width, height, preview);
    return true;
}

int HDRBatchExposureWidget::UpdatePreviewCallsForTest() { return g_updatePreviewCalls.load(); }

void HDRBatchExposureWidget::UpdatePreview(bool withFusion)
{
    // When BeginPreview declines, neither later step runs.
    if (!BeginPreview(withFusion)) return;
    ComputePreview();
    FinishPreview();
}

bool HDRBatchExposureWidget::BeginPreview(bool withFusion)
{
    ++g_updatePreviewCalls;
    // Reset first, so a false return leaves computed false and a later FinishPreview shows
    // nothing.
    m_Preview = SPendingPreview();
    // A hidden entry computes nothing, although the counter above has already counted the call.
    if (!m_pSeries || m_pSeries->Count() == 0 || !isVisible()) return false;
    m_Preview.fusion = withFusion;
    // The main window's fusion settings are written into the series here on the GUI thread;
    // ComputePreview only reads them when it fuses.
    if (withFusion) SBatchFusionSettings::FromMainWindow().ApplyTo(*m_pSeries);
    // The fusion and the chain read the options' weights from the engine; elsewhere than here they could
    // only ask the GUI thread for them.
    CExposureSeries::ApplyLuminanceWeightsForFusion();
    m_Preview.chain = BatchChain();
    // Without a dock service dockValues stays empty, and ComputePreview then installs no snapshot.
    if (const PostProcessingDockServices* dock = PostProcessingDockServices::instance())
        m_Preview.dockValues = dock->Values();
    return true;
}

void HDRBatchExposureWidget::ComputePreview()
{
    if (!m_pSeries) return;
    // Fusion must finish before the chain reads the series image.
    if (m_Preview.fusion) m_pSeries->CalcHDR(false);
    CPostProcessing* chain = m_Preview.chain;
    if (!chain) return;
    // The chain reads the dock through these on another thread; on the GUI thread it reads the dock itself,
    // which holds the same values.
    if (m_Preview.dockValues) chain->SetDockValuesSnapshot(*m_Preview.dockValues);
    // This flag and the dock snapshot are set only around the PostProcessSeries call and undone
    // right after, so the chain is left as it was found for other callers.
    chain->SetLuminanceWeightsApplied(true);
    // Records the flag as it is at computation time, so FinishPreview asks for the result of the
    // matching size.
    m_Preview.thumbnail = RuntimeState::IsPreviewMode();
    m_Preview.computed = PostProcessSeries(chain);
    chain->SetLuminanceWeightsApplied(false);
    if (m_Preview.dockValues) chain->ClearDockValuesSnapshot();
}

void HDRBatchExposureWidget::FinishPreview()
{
    // The pending state is taken out and emptied, so a second FinishPreview shows nothing.
    const SPendingPreview preview = std::exchange(m_Preview, SPendingPreview());
    // Nothing is shown when no result was computed or the series has been deleted since;
    // DeleteSeries also resets m_Preview.
    if (!preview.computed || !m_pSeries) return;
    m_pPreviewLabel->setPixmap(CPostProcessing::GetResultPixmap(false, preview.thumbnail));
}

// ---- Full-size results ----------------------------------------------------------------------------------

bool HDRBatchExposureWidget::LoadFullSizeSeries()
{
    delete m_pSeries;   // normally gone already: the run deletes every series before it starts
    m_pSeries = new CExposureSeries(CExposureSeries::Role::BatchEntry);
    // These are the settings handed over through SetRunFusionSettings, not those read from the
    // main window.
    m_RunFusion.ApplyTo(*m_pSeries);
    HDRProgressThread::PostMessage(kProgressStep, tr("Bildvorbereitung") + QStringLiteral(": ") + RunTitle(),
                                   kInformation);
    VecSExp list = m_FileList;   // loading fills the entries' bitmap handles; ours stay empty
    m_pSeries->LoadImages(list);
    // At least one loaded image counts as success. Otherwise a warning is posted and the empty
    // series stays in m_pSeries.
    if (m_pSeries->Count() > 0) return true;
    HDRProgressThread::PostMessage(kProgressStep, tr("Belichtungsreihe konnte nicht geladen werden."), kWarning);
    return false;
}

unsigned short* HDRBatchExposureWidget::ProcessFullSize()
{
    // Declared before loading, so every return, including the null ones, restores the preview
    // flag.
    const FullSizeScope scope;
    if (!LoadFullSizeSeries()) return nullptr;
    HDRProgressThread::PostMessage(kProgressStep, tr("Post Processing") + QStringLiteral(": ") + RunTitle(),
                                   kInformation);
    // Runs the batch preset's chain, found through BatchChain; false when there is no chain or no
    // source buffer.
    if (!PostProcessSeries()) return nullptr;
    return CPostProcessing::GetResultBuffer();
}

FIBITMAP* HDRBatchExposureWidget::CreateHDRBitmap()
{
    const FullSizeScope scope;
    if (!LoadFullSizeSeries()) return nullptr;
    // No message of its own on failure: the caller reports the lack of memory.
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGBF, m_pSeries->m_iWidth, m_pSeries->m_iHeight, 96);
    if (!bitmap) return nullptr;
    // The record is freed on return, while the bitmap it filled goes to the caller.
    auto record = std::make_unique<MP_ExposureRecord>();
    // The reference comes from BatchFusionReference and is null when no exposure is active.
    FillFusionRecord(record.get(), *m_pSeries, false, BatchFusionReference(*m_pSeries), kBatchDynamics, bitmap);
    // Applies the output curve to every row, 0 up to record->height.
    MP_ApplyOutputCurve(record.get(), 0, record->height, kFusionProgressStep);
    return bitmap;
}

// An empty run title falls back to the group box's own title.
QString HDRBatchExposureWidget::RunTitle() const { return m_strRunTitle.isEmpty() ? title() : m_strRunTitle; }

QSize HDRBatchExposureWidget::FullSize() const
{
    // Without a series the result is an empty QSize.
    return m_pSeries ? QSize(m_pSeries->m_iWidth, m_pSeries->m_iHeight) : QSize();
}

QString HDRBatchExposureWidget::MasterFilePath() const
{
    const CExposure* master = m_pSeries ? m_pSeries->GetMaster() : nullptr;
    // A series without a master uses its first exposure; an empty series gives an empty path.
    if (!master && m_pSeries && m_pSeries->Count() > 0) master = m_pSeries->GetExposure(0);
    return master ? master->GetFilePath() : QString();
}

// ---- File list and series -------------------------------------------------------------------------------

void HDRBatchExposureWidget::BuildFileList()
{
    // Cleared first, so repeated calls do not add up. Without a series the list stays empty.
    m_FileList.clear();
    if (!m_pSeries) return;
    for (const CExposure* e : m_pSeries->Exposures()) {
        SExp entry;
        // Only the file name field is filled, with the exposure's full path.
        entry.m_strFileName = e->GetFilePath();
        m_FileList.push_back(entry);
    }
}

void HDRBatchExposureWidget::DeleteSeries()
{
    m_Preview = SPendingPreview();   // a computed preview of the series is not shown any more
    // Set to null, so FullSize, MasterFilePath and SendingLabel then see no series.
    delete m_pSeries;
    m_pSeries = nullptr;
}

// ---- Menu, double click and hover -----------------------------------------------------------------------

void HDRBatchExposureWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu-open flag makes labelEntered and labelLeft ignore the hover events the menu causes.
    BatchSharedState::HideHoverPreview();
    BatchSharedState::SetSeriesMenuOpen(true);
    setChecked(true);   // a right click activates the series

    QMenu menu(this);
    // Interactive batch entry: open, separator, deactivate, remove. Interactive browser entry:
    // open only. Non-interactive batch entry: deactivate only. Non-interactive browser entry: an
    // empty menu, which is not executed.
    if (m_bInteractive) {
        menu.addAction(m_pOpenAction);
        if (m_iBrowserMode == 0) {
            menu.addSeparator();
            menu.addAction(m_pDeactivateAction);
            menu.addAction(m_pRemoveAction);
        }
    } else if (m_iBrowserMode == 0) {
        menu.addAction(m_pDeactivateAction);
    }
    // An installed runner gets the menu even when it is empty.
    if (const MenuRunner& runner = MenuRunnerSlot())
        runner(menu, event->globalPos());
    else if (!menu.isEmpty())
        menu.exec(event->globalPos());

    // Cleared only after the runner or exec has returned.
    BatchSharedState::SetSeriesMenuOpen(false);
    QGroupBox::contextMenuEvent(event);
}

void HDRBatchExposureWidget::contextMenuClicked()
{
    const QObject* action = sender();
    // Deactivate just unchecks the box. Open and remove are left to the window through signals.
    if (action == m_pOpenAction)
        emit openSeriesAsProject();
    else if (action == m_pDeactivateAction)
        setChecked(false);
    else if (action == m_pRemoveAction)
        emit removeSeries();
}

void HDRBatchExposureWidget::OnPreviewDoubleClicked()
{
    if (m_bInteractive) emit openSeriesAsProject();
}

HDRBatchThumbnailLabel* HDRBatchExposureWidget::SendingLabel() const
{
    // Null when the slot is called directly rather than through a signal.
    const QObject* from = sender();
    if (!from) return nullptr;
    if (from == m_pPreviewLabel) return m_pPreviewLabel;
    // Only thumbnails that hold an exposure count: with 3 exposures, labels 3 to 14 give null.
    const int count = m_pSeries ? std::min(m_pSeries->Count(), int(m_Labels.size())) : 0;
    for (int i = 0; i < count; ++i)
        if (m_Labels[i] == from) return m_Labels[i];
    return nullptr;
}

void HDRBatchExposureWidget::labelEntered()
{
    // Does nothing while the batch window is still loading or a series menu is open.
    if (!m_bInteractive || BatchSharedState::IsSeriesMenuOpen()) return;
    HDRBatchThumbnailLabel* label = SendingLabel();
    QPointer<QLabel>& hovered = BatchSharedState::HoveredLabel();
    // Entering the label that is already enlarged again does nothing.
    if (!label || hovered == label) return;
    const QPixmap pixmap = label->pixmap();
    if (pixmap.isNull()) return;
    QLabel* hover = BatchSharedState::HoverPreviewLabel();
    hover->setPixmap(pixmap);
    // The enlargement takes the pixmap's size and is centered 10 px above the label. For a 44-px
    // label at global (100, 200) and a 160x120 pixmap, it moves to x = 100 + 22 - 80 = 42 and y =
    // 200 - 120 - 10 = 70.
    hover->setFixedSize(pixmap.size());
    hover->show();
    const QPoint corner = label->mapToGlobal(QPoint(0, 0));
    hover->move(corner.x() + label->width() / 2 - hover->width() / 2, corner.y() - hover->height() - 10);
    // Remembered so that labelLeft hides the enlargement only for this label.
    hovered = label;
}

void HDRBatchExposureWidget::labelLeft()
{
    if (!m_bInteractive || BatchSharedState::IsSeriesMenuOpen()) return;
    HDRBatchThumbnailLabel* label = SendingLabel();
    // Leaving a label that is not the enlarged one leaves the enlargement in place.
    if (label && BatchSharedState::HoveredLabel() == label) BatchSharedState::HideHoverPreview();
}
