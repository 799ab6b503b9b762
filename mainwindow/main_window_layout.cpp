// The main window's layout: the default arrangement of tool bars and docks, the user's layout in
// window.ini, the interface reset, the docks of each step of the work, the histogram display and the
// keyboard shortcuts.
//
// Docks and windows of later parts of the program are reached by their object names and their own
// operations by name, so this file needs none of their headers; each is skipped while it does not exist.

#include "hdr_main_window.h"

#include "common/selective_painter_ops.h"

#include "common/log.h"
#include "common/message_answer_hook.h"
#include "foundation/dialogs/hdr_dock_widget.h"
#include "work_dock_interfaces.h"
#include "common/tool_window_interfaces.h"
#include "foundation/dialogs/hdr_histogram_dock_widget.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "foundation/dialogs/hdr_shortcut_window.h"
#include "foundation/gui/cursors.h"
#include "foundation/shortcuts/shortcut_manager.h"
#include "model/exif_dock/hdr_exif_dock_widget.h"
#include "model/exposure.h"
#include "options/hdr_options_window.h"
#include "options/hdr_statistic.h"
#include "postprocessing/chain/post_processing.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "postprocessing/presets/hdr_algorithm_browser.h"
#include "postprocessing/presets/hdr_presets_dock_widget.h"
#include "project/history/history_view.h"
#include "views/compare/compare_dock.h"
#include "views/crop/crop_window.h"
#include "views/geometry/geometry_painter.h"
#include "localadjust/stencil/stencil_painter.h"
#include "views/preview/image_preview.h"
#include "views/srcompare/sr_compare_window.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QToolBar>

#include <array>
#include <vector>

namespace {
// Calls method(bool) or method() of target when target has it as a slot or invokable; the docks of later
// parts of the program bring these operations with them.
void invokeIfPresent(QObject* target, const char* method, const bool* argument = nullptr)
{
    // Does nothing for a null target, and nothing when the target lacks the exact overload: with
    // an argument the looked-up signature is, for example, "AdjustFloatingSize(bool)", so a dock
    // that only offers "AdjustFloatingSize()" is skipped rather than called with the wrong
    // arguments.
    if (!target) return;
    const QByteArray signature = QByteArray(method) + (argument ? "(bool)" : "()");
    // indexOfMethod returns -1 for a name that is no signal, slot or invokable of the target, so
    // an absent operation is skipped without trying the call.
    if (target->metaObject()->indexOfMethod(signature.constData()) < 0) return;
    // Direct connection: the method runs in the calling thread before this returns, so callers see
    // its effect on the next line.
    if (argument)
        QMetaObject::invokeMethod(target, method, Qt::DirectConnection, Q_ARG(bool, *argument));
    else
        QMetaObject::invokeMethod(target, method, Qt::DirectConnection);
}

// A stored size pair: applied only when both values are numbers above 0, so a damaged file cannot shrink a
// dock to nothing.
bool storedSize(const QSettings& store, const QString& widthKey, const QString& heightKey, QSize* size)
{
    // Both keys must be present; a file holding only a width leaves the dock's size alone.
    if (!store.contains(widthKey) || !store.contains(heightKey)) return false;
    bool widthOk = false, heightOk = false;
    // toUInt fails on text and on negative numbers, so "-5" or "wide" sets the flag to false and
    // the pair is rejected.
    const uint width = store.value(widthKey).toUInt(&widthOk);
    const uint height = store.value(heightKey).toUInt(&heightOk);
    // The upper bound keeps the later conversion to int in range: a stored 4294967295 is refused
    // instead of turning negative.
    if (!widthOk || !heightOk || width == 0 || height == 0 || width > uint(QWIDGETSIZE_MAX) ||
        height > uint(QWIDGETSIZE_MAX))
        return false;
    *size = QSize(int(width), int(height));
    // size is written only on success, so on false the caller's QSize keeps whatever it held
    // before.
    return true;
}
} // namespace

// 80% of each side, truncated: a 1920x1080 screen gives 1536x864.
QSize HDRMainWindow::DefaultWindowSize(const QSize& screen)
{
    return QSize(int(screen.width() * 0.8), int(screen.height() * 0.8));
}

// Centres the outer frame, not the client area, on the available area and returns the frame's
// top-left, which is what move() takes. Example: window 1536x864 with margins 1,30,1,1 gives an
// outer 1538x895; on an available 1920x1040 from the origin the centre is (959,519), so the result
// is (191,72).
QPoint HDRMainWindow::DefaultWindowPosition(const QSize& window, const QMargins& frame, const QRect& available)
{
    QRect outer(QPoint(0, 0), window.grownBy(frame));
    outer.moveCenter(available.center());
    return outer.topLeft();
}

// The dock's right edge sits 40 pixels in from the window's right side, 120 below its top: window
// at (191,72), width 1536, dock width 300 gives (1387,192).
QPoint HDRMainWindow::DefaultExifDockPosition(const QPoint& window, int windowWidth, int dockWidth)
{
    return QPoint(window.x() + windowWidth - dockWidth - 40, window.y() + 120);
}

// Same x as the EXIF dock, so the two stack in one column; with no EXIF dock, exifHeight is 0 and
// the histogram starts 170 below the window's top.
QPoint HDRMainWindow::DefaultHistogramDockPosition(const QPoint& window, int windowWidth, int dockWidth, int exifHeight)
{
    // 50 pixels below the bottom of the EXIF dock.
    return QPoint(window.x() + windowWidth - dockWidth - 40, window.y() + exifHeight + 170);
}

// Mirrors the EXIF dock on the left side: 40 in from the left edge, 120 down; the timeline uses
// the same spot.
QPoint HDRMainWindow::DefaultCompareDockPosition(const QPoint& window) { return window + QPoint(40, 120); }

// Only direct children are searched, so a dock with another parent or another object name yields
// null and every caller skips it.
QDockWidget* HDRMainWindow::findDock(const char* objectName) const
{
    return findChild<QDockWidget*>(QString::fromLatin1(objectName), Qt::FindDirectChildrenOnly);
}


// Only stores the pointers; updateDockWidgets treats the HDR step as built only when both are
// non-null.
void HDRMainWindow::setWorkDocks(HDRDockWidget* exposureSeries, HDRDockWidget* hdrOperator)
{
    m_pExposureSeriesDock = exposureSeries;
    m_pHDROperatorDock = hdrOperator;
}

QCursor HDRMainWindow::openHandCursor() const { return g_CursorOpenHand; }

void HDRMainWindow::restoreDefaultWindowState()
{
    // Counts each reset in the usage statistics, also when it comes from resetInterfaceSettings.
    if (m_pHDRStatistic) m_pHDRStatistic->Add(QStringLiteral("m_iWindowsResetted"), 1);

    // Adding a tool bar that is already in the window moves it back to the top area; toolBar is
    // also made visible again, toolBarImage keeps its visibility.
    if (toolBar) {
        toolBar->show();
        addToolBar(Qt::TopToolBarArea, toolBar);
    }
    if (toolBarImage) addToolBar(Qt::TopToolBarArea, toolBarImage);

    // setFloating(false) comes before addDockWidget so a floating dock is docked again instead of
    // staying a separate window; null docks are skipped.
    auto dock = [this](QDockWidget* widget, Qt::DockWidgetArea area) {
        if (!widget) return;
        widget->setFloating(false);
        addDockWidget(area, widget);
    };
    // Docks added to one area in this order are placed one after another in it.
    dock(m_pHDROperatorDock, Qt::LeftDockWidgetArea);
    dock(m_pExposureSeriesDock, Qt::LeftDockWidgetArea);
    dock(m_pPresetsDockWidget, Qt::LeftDockWidgetArea);
    dock(m_pPostProcessingDockWidget, Qt::RightDockWidgetArea);

    // A floating dock returns to the area it was last added to.
    auto floatHome = [this](QDockWidget* widget, bool shown) {
        // The area is set while still docked, then the dock floats; without this order the
        // floating dock would return to wherever it last was.
        addDockWidget(Qt::LeftDockWidgetArea, widget);
        widget->setFloating(true);
        widget->setVisible(shown);
    };
    if (m_pExifDock) {
        floatHome(m_pExifDock, showExifAct && showExifAct->isChecked());
        // Shrinks the EXIF dock down to the least size its limits allow, so it starts compact.
        m_pExifDock->resize(0, 0);
    }
    if (m_pHistogramDock) floatHome(m_pHistogramDock, showHistogramAct && showHistogramAct->isChecked());

    // Unchecked first, so the info dock below is always hidden after a reset.
    if (showInfoAct) showInfoAct->setChecked(false);
    if (m_pInfoDockWidget) {
        dock(m_pInfoDockWidget, Qt::BottomDockWidgetArea);
        m_pInfoDockWidget->setVisible(showInfoAct && showInfoAct->isChecked());
        // The info dock's size is locked only while an exposure series is loaded.
        m_pInfoDockWidget->setSizeLocked(m_pExposureSeries != nullptr);
    }
    if (m_pInfoDockWidgetStart) {
        dock(m_pInfoDockWidgetStart, Qt::TopDockWidgetArea);
        // The start page shows while the info action exists but is disabled, the same rule
        // readWriteWindowSettings applies.
        m_pInfoDockWidgetStart->setVisible(showInfoAct && !showInfoAct->isEnabled());
    }
    // Toggled, not set: the slots on its toggled(bool) take the default frame colour.
    if (frameColorAct && frameColorAct->isChecked()) frameColorAct->toggle();
    // The preview's additional button is unchecked as part of the default layout.
    if (HDRImagePreview* preview = imagePreview())
        if (QPushButton* additional = preview->additionalButton()) additional->setChecked(false);

    // Without a primary screen the window keeps its current size and place; the docks below are
    // still placed relative to it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(DefaultWindowSize(screen->geometry().size()));
        const QRect frame = frameGeometry(), inner = geometry();
        const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                               frame.bottom() - inner.bottom());
        move(DefaultWindowPosition(size(), margins, screen->availableGeometry()));
    }
    // Read after the move, so the docks are placed against the window's new corner and new width.
    const QPoint corner = pos();
    const int windowWidth = width();
    if (m_pExifDock) m_pExifDock->move(DefaultExifDockPosition(corner, windowWidth, m_pExifDock->width()));
    if (m_pHistogramDock)
        m_pHistogramDock->move(DefaultHistogramDockPosition(corner, windowWidth, m_pHistogramDock->width(),
                                                            m_pExifDock ? m_pExifDock->height() : 0));

    // A named constant because invokeIfPresent takes the argument by pointer.
    const bool adjust = true;
    if (m_pCompareDock) {
        floatHome(m_pCompareDock, compareWindowAct && compareWindowAct->isChecked());
        m_pCompareDock->move(DefaultCompareDockPosition(corner));
        m_pCompareDock->SetDefaultSize(true);
    }
    // The timeline is found by object name and skipped while it does not exist.
    if (QDockWidget* timeline = findDock("timeline_window")) {
        dock(timeline, Qt::BottomDockWidgetArea);
        timeline->setVisible(timelineWindowAct && timelineWindowAct->isChecked());
        timeline->move(DefaultCompareDockPosition(corner));
        invokeIfPresent(timeline, "AdjustFloatingSize", &adjust);
        // Stacks the timeline as a tab with the info dock so both share the bottom area; without
        // an info dock it is just docked there.
        if (m_pInfoDockWidget) tabifyDockWidget(m_pInfoDockWidget, timeline);
    }
}

void HDRMainWindow::readWriteWindowSettings(bool write)
{
    // The data folder is joined without a separator, so it must end with one: "/data/" gives
    // "/data/window.ini".
    QSettings store(m_sDataFolder + QStringLiteral("window.ini"), QSettings::IniFormat);
    // A missing action is stored as unchecked.
    auto checked = [](const QAction* action) { return action && action->isChecked(); };
    HDRImagePreview* preview = imagePreview();
    QPushButton* additional = preview ? preview->additionalButton() : nullptr;

    if (write) {
        store.setValue(QStringLiteral("window/geometry"), saveGeometry());
        // Version 0 here must match the 0 passed to restoreState below, which refuses state saved
        // under another version.
        store.setValue(QStringLiteral("window/state"), saveState(0));
        if (m_pPresetsDockWidget) {
            // Stored unsigned; storedSize reads them back with toUInt and rejects 0, so a
            // collapsed dock is not restored collapsed.
            store.setValue(QStringLiteral("presetsdock/width"), uint(m_pPresetsDockWidget->width()));
            store.setValue(QStringLiteral("presetsdock/height"), uint(m_pPresetsDockWidget->height()));
        }
        store.setValue(QStringLiteral("infoact/checked"), checked(showInfoAct));
        if (m_pInfoDockWidget) {
            store.setValue(QStringLiteral("infodock/width"), uint(m_pInfoDockWidget->width()));
            store.setValue(QStringLiteral("infodock/height"), uint(m_pInfoDockWidget->height()));
        }
        store.setValue(QStringLiteral("exifact/checked"), checked(showExifAct));
        store.setValue(QStringLiteral("histogramact/checked"), checked(showHistogramAct));
        store.setValue(QStringLiteral("framecoloract/checked"), checked(frameColorAct));
        // Written only while the preview and its button exist; on reading, an absent key leaves
        // the button as it is.
        if (additional) store.setValue(QStringLiteral("imagepreview/additional/checked"), additional->isChecked());
        store.setValue(QStringLiteral("comparewindowact/checked"), checked(compareWindowAct));
        store.setValue(QStringLiteral("timelinewindowact/checked"), checked(timelineWindowAct));
        return;
    }

    auto has = [&store](const char* key) { return store.contains(QString::fromLatin1(key)); };
    auto flag = [&store](const char* key) { return store.value(QString::fromLatin1(key)).toBool(); };
    // Geometry before state, so the dock layout is restored into the window's restored size; each
    // step is skipped when its key is absent.
    if (has("window/geometry")) restoreGeometry(store.value(QStringLiteral("window/geometry")).toByteArray());
    if (has("window/state")) restoreState(store.value(QStringLiteral("window/state")).toByteArray(), 0);
    // One QSize serves both docks; a dock is resized only when its own pair was read successfully.
    QSize size;
    if (m_pPresetsDockWidget &&
        storedSize(store, QStringLiteral("presetsdock/width"), QStringLiteral("presetsdock/height"), &size))
        m_pPresetsDockWidget->resize(size);
    // setChecked runs the action's toggled slots, so the info dock follows the stored choice as if
    // the user made it.
    if (showInfoAct && has("infoact/checked")) showInfoAct->setChecked(flag("infoact/checked"));
    if (m_pInfoDockWidget &&
        storedSize(store, QStringLiteral("infodock/width"), QStringLiteral("infodock/height"), &size))
        m_pInfoDockWidget->resize(size);
    if (showExifAct && has("exifact/checked")) showExifAct->setChecked(flag("exifact/checked"));
    // One stored value sets both the tool-bar and the menu action, keeping the two in step.
    if (has("histogramact/checked")) {
        const bool histogram = flag("histogramact/checked");
        if (showHistogramAct) showHistogramAct->setChecked(histogram);
        if (showHistogramMenuAct) showHistogramMenuAct->setChecked(histogram);
    }
    // Toggled only when the stored value differs, for the same reason as in
    // restoreDefaultWindowState: the slots on toggled(bool) apply the colour.
    if (frameColorAct && has("framecoloract/checked") && flag("framecoloract/checked") != frameColorAct->isChecked())
        frameColorAct->toggle();
    if (additional && has("imagepreview/additional/checked"))
        additional->setChecked(flag("imagepreview/additional/checked"));

    // The start page and the information dock take turns: the start page while no project is shown.
    const bool infoEnabled = showInfoAct && showInfoAct->isEnabled();
    // Decided after the stored flags are applied: the info dock only when its action is enabled
    // and checked, the start page only when the action exists but is disabled; with no action,
    // neither shows.
    if (m_pInfoDockWidget) m_pInfoDockWidget->setVisible(infoEnabled && showInfoAct->isChecked());
    if (m_pInfoDockWidgetStart) m_pInfoDockWidgetStart->setVisible(showInfoAct && !infoEnabled);

    if (compareWindowAct && has("comparewindowact/checked"))
        compareWindowAct->setChecked(flag("comparewindowact/checked"));
    if (timelineWindowAct && has("timelinewindowact/checked"))
        timelineWindowAct->setChecked(flag("timelinewindowact/checked"));
    // Runs after the timeline action has its stored state.
    syncTimelineAction();
}

void HDRMainWindow::resetInterfaceSettings()
{
    // Asks only when the options window exists and has security queries on; otherwise the reset
    // runs at once.
    if (m_pOptionsWindow && m_pOptionsWindow->securityQueriesEnabled()) {
        MessageBoxRequest request;
        request.parent = this;
        request.icon = QMessageBox::Question;
        request.title = tr("Interface zurücksetzen");
        request.text = tr("Sollen alle Interfaceeinstellungen auf Standardwerte zurückgesetzt werden?");
        request.acceptText = tr("Ja");
        request.rejectText = tr("Nein");
        request.acceptIsDefault = false;
        // Any answer other than Yes, closing the box included, leaves the interface untouched.
        if (MessageAnswerHook::ask(request) != QMessageBox::Yes) return;
    }
    // As if the user chose them, so their slots run as for a choice of the user.
    for (QAction* action : {styleSheet3Act, fontSize2Act, restoreDefaultWindowStateAct})
        if (action) action->trigger();
}

void HDRMainWindow::hideAllSubWindows()
{
    if (m_pExposureSeriesDock) {
        m_pExposureSeriesDock->raise();
        m_pExposureSeriesDock->hide();
    }
    if (m_pHDROperatorDock) {
        m_pHDROperatorDock->hide();
        // Blocks the operator dock's signals while ResetOperators runs, so the reset emits nothing
        // through it; the blocker lifts when this block ends.
        const QSignalBlocker quiet(m_pHDROperatorDock);
        invokeIfPresent(m_pHDROperatorDock, "ResetOperators");
    }
    if (m_pPresetsDockWidget) {
        m_pPresetsDockWidget->raise();
        m_pPresetsDockWidget->hide();
    }
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->hide();
    // Cleared here, getPreviewImage returns no image until a post-processing chain is set again.
    m_pPostProcessing = nullptr;
    if (m_pExifDock) m_pExifDock->hide();
    if (m_pHistogramDock) m_pHistogramDock->hide();
    if (HDRImagePreview* preview = imagePreview()) preview->hide();
    if (toolBarImage) toolBarImage->hide();
    if (m_pCompareDock) m_pCompareDock->hide();
    if (QDockWidget* timeline = findDock("timeline_window")) timeline->hide();
}

void HDRMainWindow::updateDockWidgets(int mode)
{
    // Both post-processing docks are required; before they exist no mode changes anything.
    if (!m_pPresetsDockWidget || !m_pPostProcessingDockWidget) return;
    // Until the exposure series and HDR operator docks are built, the post-processing step is the only step
    // the window has: their modes show it, so an open image is always in a step and postProcessingAct tells
    // which.
    const bool hdrStepBuilt = m_pExposureSeriesDock && m_pHDROperatorDock;
    // Example: mode 2 without HDR docks becomes 3, so the presets dock is shown, highlighted and
    // raised and postProcessingAct is checked.
    if (!hdrStepBuilt && (mode == 1 || mode == 2)) mode = 3;
    std::vector<HDRDockWidget*> docks = {m_pPresetsDockWidget, m_pPostProcessingDockWidget};
    if (hdrStepBuilt) docks.insert(docks.end(), {m_pExposureSeriesDock, m_pHDROperatorDock});
    // Showing and hiding here must not look like the user opening a dock.
    for (HDRDockWidget* dock : docks) dock->blockSignals(true);

    // Modes 1 and 2 are the series step, 3 and 4 the post-processing step; any other value hides
    // every dock of the list.
    const bool seriesStep = mode == 1 || mode == 2;
    const bool presetsStep = mode == 3 || mode == 4;
    if (hdrStepBuilt) {
        m_pExposureSeriesDock->setVisible(seriesStep);
        m_pHDROperatorDock->setVisible(seriesStep);
    }
    m_pPresetsDockWidget->setVisible(presetsStep);
    m_pPostProcessingDockWidget->setVisible(presetsStep);
    // Reached with mode 2 only when the HDR docks exist, because mode 2 was remapped to 3
    // otherwise.
    if (mode == 2) m_pHDROperatorDock->raise();

    // Only the dock of the exact mode is highlighted; the other is cleared.
    m_pPresetsDockWidget->SetHighlighted(mode == 3);
    if (mode == 3) m_pPresetsDockWidget->raise();
    m_pPostProcessingDockWidget->SetHighlighted(mode == 4);
    if (mode == 4) m_pPostProcessingDockWidget->raise();
    // postProcessingAct is not in the blocked list, so its own toggled signal still fires.
    if (postProcessingAct) postProcessingAct->setChecked(presetsStep);

    // Signals emitted while blocked are dropped, not delivered later.
    for (HDRDockWidget* dock : docks) dock->blockSignals(false);
    // Updated after unblocking, so the label reflects the final visibility.
    if (IHdrOperatorDock* dock = hdrOperatorDock()) dock->UpdateDynamicsLabel();
}

void HDRMainWindow::renderHistogram(CExposure* exposure, bool postProcessingResult, int width, int height, bool toDock)
{
    QPixmap picture, icon;
    auto switches = [this] {
        // Without a histogram dock the first four switches are on and the fifth off.
        return m_pHistogramDock ? m_pHistogramDock->CheckStates() : std::array<bool, 5>{true, true, true, true, false};
    };
    // An exposure takes precedence over the post-processing result; with neither, both pixmaps
    // stay null.
    if (exposure) {
        std::array<bool, 5> s = switches();
        exposure->GetHistogramPixmap(&picture, width, height, s[0], s[1], s[2], s[3], s[4]);
        // The switches are read again for the 32x28 tool-bar icon.
        s = switches();
        exposure->GetHistogramPixmap(&icon, 32, 28, s[0], s[1], s[2], s[3], s[4]);
    } else if (postProcessingResult) {
        std::array<bool, 5> s = switches();
        picture = CPostProcessing::RenderResult(width, height, s[0], s[1], s[2], s[3], s[4]);
        s = switches();
        icon = CPostProcessing::RenderResult(32, 28, s[0], s[1], s[2], s[3], s[4]);
    }
    // A null picture leaves the dock or preview showing what it had.
    if (!picture.isNull()) {
        if (toDock) {
            if (m_pHistogramDock) m_pHistogramDock->SetPixmap(picture);
        } else if (HDRImagePreview* preview = imagePreview()) {
            preview->setImage(picture);
        }
    }
    // The histogram action's icon is updated whenever an icon was rendered, whichever target the
    // picture went to.
    if (!icon.isNull() && showHistogramAct) showHistogramAct->setIcon(QIcon(icon));
}

void HDRMainWindow::applyShortcut(QAction* action, const QString& name)
{
    // Does nothing before loadShortcuts has created the manager, or for a null action.
    if (!action || !m_pShortcutManager) return;
    const QKeySequence sequence = m_pShortcutManager->GetKeySequence(name);
    // An empty sequence keeps the action's existing shortcut instead of clearing it.
    if (!sequence.isEmpty()) action->setShortcut(sequence);
}

void HDRMainWindow::loadShortcuts()
{
    // The manager exists only for the length of this call; it is deleted at the end.
    m_pShortcutManager = new CShortcutManager(QDir::currentPath() + QStringLiteral("/settings/") +
                                              QStringLiteral("shortcuts.ini"));
    // Each SetCategory call comes before the group of names it selects.
    m_pShortcutManager->SetCategory(QStringLiteral("Menu"));
    static const char* const kMenuKeys[] = {
        "newProjectAct", "openProjectAct", "saveProjectAct", "saveProjectAsAct", "loadImageAct",
        "saveResultImageAct", "sendResultImageToAct", "createExposureSeriesAct", "setUndoAct", "timelineWindowAct",
        "printResultImageAct", "clipboardResultImageAct", "exitAct", "rawModuleAct", "postProcessingAct",
        "rawDevelopmentAct", "restoreDefaultWindowStateAct", "propertiesAct", "batchProcessingAct", "homepageAct",
        "aboutAct", "showInfoAct", "showExifAct", "showHistogramMenuAct", "showFullscreenAct", "frameColorAct"};
    // Each name is both the action's object name and its entry in the file; applyShortcut skips it
    // when action() yields null.
    for (const char* key : kMenuKeys) applyShortcut(action(QString::fromLatin1(key)), QString::fromLatin1(key));

    m_pShortcutManager->SetCategory(QStringLiteral("Other"));
    HDRImagePreview* preview = imagePreview();
    struct SOther
    {
        QShortcut** member;
        const char* key;
        const char* slot;
    };
    // String-based connections are checked only when made, so each slot name must match a slot of
    // the preview exactly.
    const SOther others[] = {{&zoomInShortcut, "zoomIn", SLOT(zoomInClicked())},
                             {&zoomOutShortcut, "zoomOut", SLOT(zoomOutClicked())},
                             {&zoomFitToScreenShortcut, "zoomFitToScreen", SLOT(fitToScreenClicked())},
                             {&zoomActualSizeShortcut, "zoomActualSize", SLOT(actualSizeClicked())},
                             {&realtimeModeShortcut, "realtimeMode", SLOT(realTimeModeClicked())}};
    for (const SOther& other : others) {
        *other.member = m_pShortcutManager->CreateShortcut(this, QString::fromLatin1(other.key));
        // A shortcut is connected only when it was created and the preview exists; otherwise it
        // triggers nothing.
        if (*other.member && preview) connect(*other.member, SIGNAL(activated()), preview, other.slot);
    }
    magnifierLockShortcut = m_pShortcutManager->CreateShortcut(this, QStringLiteral("magnifierLock"));
    // The magnifier lock goes to the post-processing dock, not the preview, and only while that
    // dock exists.
    if (magnifierLockShortcut && m_pPostProcessingDockWidget)
        connect(magnifierLockShortcut, &QShortcut::activated, m_pPostProcessingDockWidget,
                &HDRPostProcessingDockWidget::OnRadarLock);

    // Each tool window selects its own section of the same file; the order matters for the reference
    // window, which lists what the others registered.
    if (m_pGeometryPainter) m_pGeometryPainter->CreateShortcuts(m_pShortcutManager);
    // Tool windows that do not exist yet are skipped and register no shortcuts.
    if (m_pStencilPainter) m_pStencilPainter->InitShortcuts(m_pShortcutManager);
    if (m_pHistoryView) m_pHistoryView->CreateShortcuts(m_pShortcutManager);
    if (m_pRawModule) m_pRawModule->InitShortcuts(m_pShortcutManager);
    if (m_pSelectivePainter) m_pSelectivePainter->InitShortcuts(m_pShortcutManager);
    if (auto* browser = findChild<HDRAlgorithmBrowser*>(QStringLiteral("HDRalgorithmbrowser")))
        browser->SetupShortcuts(m_pShortcutManager);
    if (auto* crop = findChild<CCropWindow*>(QStringLiteral("crop_window"))) crop->InitShortcuts(m_pShortcutManager);
    if (m_pSRCompareWindow) m_pSRCompareWindow->InitShortcuts(m_pShortcutManager);
    if (m_pShortcutWindow) m_pShortcutWindow->InitShortcuts(m_pShortcutManager);

    // Deleted and reset to null, so applyShortcut does nothing after this call.
    delete m_pShortcutManager;
    m_pShortcutManager = nullptr;
}

// Lists only the shortcuts that were created, in a fixed order, magnifier lock last.
QList<QShortcut*> HDRMainWindow::otherShortcuts() const
{
    QList<QShortcut*> shortcuts;
    for (QShortcut* shortcut : {zoomInShortcut, zoomOutShortcut, zoomFitToScreenShortcut, zoomActualSizeShortcut,
                                realtimeModeShortcut, magnifierLockShortcut})
        if (shortcut) shortcuts << shortcut;
    return shortcuts;
}

// Does nothing while the dock or the magnifier-lock shortcut is null; PortableText gives a
// sequence such as "Ctrl+L" rather than a platform-specific form.
void HDRMainWindow::applyRadarToolTip()
{
    if (m_pPostProcessingDockWidget && magnifierLockShortcut)
        m_pPostProcessingDockWidget->SetRadarToolTip(
            magnifierLockShortcut->key().toString(QKeySequence::PortableText));
}
