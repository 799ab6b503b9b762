/*
 * Holds the context-help dock: one read-only browser inside the base class's content widget, with
 * a file-scope pointer that registers one dock as the program-wide instance. Start mode centres
 * the page and hides the scroll bars on every show and resize. Size lock pins the width or the
 * height, depending on whether the dock floats or which area it sits in. resizeEvent derives the
 * sizes of the content widget and the browser from the dock's own size, using fixed margins that
 * differ between the two modes.
 */
#include "hdr_info_dock_widget.h"

#include <QMainWindow>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// The registered dock. The destructor clears it only while it still points to that dock, so after
// re-registration, destroying the old dock leaves the new one in place.
HDRInfoDockWidget* g_infoDock = nullptr;
// The fixed width in the left and right areas, and the minimum width while floating.
constexpr int kDockWidth = 282;
}  // namespace

HDRInfoDockWidget::HDRInfoDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_pTextBrowser = new QTextBrowser(ContentWidget());
    m_pTextBrowser->setReadOnly(true);
    m_pTextBrowser->setOpenExternalLinks(true);
    m_pTextBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    ContentLayout()->addWidget(m_pTextBrowser);
}

HDRInfoDockWidget::~HDRInfoDockWidget()
{
    if (g_infoDock == this) g_infoDock = nullptr;
}

HDRInfoDockWidget* HDRInfoDockWidget::Instance() { return g_infoDock; }

void HDRInfoDockWidget::SetInstance(HDRInfoDockWidget* dock) { g_infoDock = dock; }

void HDRInfoDockWidget::setText(const QString& html)
{
    m_sText = html;
    m_pTextBrowser->setHtml(html);
}

QString HDRInfoDockWidget::getHtml() const { return m_pTextBrowser->toHtml(); }

void HDRInfoDockWidget::setSizeLocked(bool locked)
{
    m_bSizeLocked = locked;
    if (locked) {
        ApplyLockedSize();
        return;
    }
    // Lifts the limits ApplyLockedSize set; the minimum is 1 rather than 0.
    setMinimumSize(1, 1);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void HDRInfoDockWidget::setStartMode(bool on) { m_bStartMode = on; }

// A 1×1 hint makes the dock ask for no space of its own; the main window's layout or the size lock
// decides its size.
QSize HDRInfoDockWidget::sizeHint() const { return QSize(1, 1); }

void HDRInfoDockWidget::GetHelpText(QString&) {}

void HDRInfoDockWidget::CentreAndHideScrollBars()
{
    // The start page sits centred, without scroll bars.
    for (QScrollBar* bar : {m_pTextBrowser->horizontalScrollBar(), m_pTextBrowser->verticalScrollBar()}) {
        // Half the maximum centres the view; for example, a maximum of 400 gives 200.
        bar->setValue(bar->maximum() / 2);
        bar->hide();
    }
}

void HDRInfoDockWidget::ApplyLockedSize()
{
    // A hidden dock is left alone; showEvent applies the lock again once the dock is shown.
    if (!isVisible()) return;
    if (isFloating()) {
        setMinimumWidth(kDockWidth);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setMinimumHeight(200);
        setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    const auto* main = qobject_cast<QMainWindow*>(parentWidget());
    // A parent that is not a QMainWindow gives NoDockWidgetArea, which takes the side-area branch
    // below.
    const Qt::DockWidgetArea area = main ? main->dockWidgetArea(const_cast<HDRInfoDockWidget*>(this))
                                         : Qt::NoDockWidgetArea;
    // Top and bottom areas: free width and a fixed height of 188. Every other area: a fixed width
    // of 282 and a minimum height of 200.
    if (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea) {
        setMinimumWidth(1);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setFixedHeight(188);
    } else {
        setFixedWidth(kDockWidth);
        setMinimumHeight(200);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void HDRInfoDockWidget::resizeEvent(QResizeEvent* event)
{
    // For a 300×400 dock, start mode gives a content widget of 290×390 and a browser of 290×392;
    // otherwise the content is 290×370 and the browser 280×370.
    const int contentWidth = width() - 10;
    ContentWidget()->setFixedWidth(contentWidth);
    if (m_bStartMode) {
        const int contentHeight = height() - 10;
        ContentWidget()->setFixedHeight(contentHeight);
        m_pTextBrowser->setFixedSize(contentWidth, contentHeight + 2);
        CentreAndHideScrollBars();
    } else {
        const int contentHeight = height() - 30;
        ContentWidget()->setFixedHeight(contentHeight);
        m_pTextBrowser->setFixedSize(contentWidth - 10, contentHeight);
    }
    QWidget::resizeEvent(event);
}

void HDRInfoDockWidget::closeEvent(QCloseEvent* event)
{
    // Emitted before the base handler runs, so listeners hear of the close even if the event is
    // later ignored.
    emit closeClicked();
    QDockWidget::closeEvent(event);
}

void HDRInfoDockWidget::showEvent(QShowEvent* event)
{
    // The scroll range can change while the dock is hidden, so the page is centred again on each
    // show.
    if (m_bStartMode) CentreAndHideScrollBars();
    if (m_bSizeLocked) ApplyLockedSize();
    QWidget::showEvent(event);
}
