/*
 * Builds the base tool window: a fixed-size horizontal layout that derived windows fill, and an
 * optional help column (a separator, a checkable help button and a text browser) that
 * createInfoArea appends once. Each time the window is shown, the button's state is read from the
 * main window's information switch and the column's text is copied from the registered information
 * dock, which is then hidden. Clicks on the button go to the main window through showInfo, and
 * done writes the button's final state back to the switch. The window is sized and centred on the
 * main window in showEvent, before the base handler runs.
 */
#include "hdr_info_dialog.h"

#include "hdr_info_dock_widget.h"

#include "common/main_window_services.h"

#include "foundation/gui/style_sheet.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

_QTextBrowser::_QTextBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // The scroll bar is its own widget with its own menu, which the contextMenuEvent override
    // below does not cover.
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
}

// Swallowing the event means no menu opens over the text area.
void _QTextBrowser::contextMenuEvent(QContextMenuEvent*) {}

HDRInfoDialog::HDRInfoDialog(QWidget* parent) : QDialog(parent)
{
    // Only a close button in the title bar. The fixed-size hint has no effect on this platform; the fixed
    // layout size below does the work.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_pMainLayout = new QHBoxLayout(this);
    m_pMainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With SetFixedSize the layout's size hint becomes the window size, so adjustSize can shrink
    // or grow the window when the help text is shown or hidden.
    m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);
}

HDRInfoDialog::~HDRInfoDialog() = default;

void HDRInfoDialog::createInfoArea()
{
    // Makes repeated calls harmless; a second pass would add another separator and column.
    if (m_pInfoButton) return;
    auto* separator = new QWidget(this);
    separator->setFixedWidth(2);
    separator->setStyleSheet("border: 2px solid black;");
    m_pMainLayout->addWidget(separator);

    m_pInfoLayout = new QVBoxLayout();
    m_pInfoLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pMainLayout->addLayout(m_pInfoLayout);

    m_pInfoButton = new QPushButton(this);
    m_pInfoButton->setIcon(QIcon::fromTheme("help", QIcon()));
    m_pInfoButton->setFixedSize(34, 34);
    m_pInfoButton->setCheckable(true);
    m_pInfoButton->setToolTip(GUI::ToolTipText(tr("Informationen")));
    m_pInfoLayout->addWidget(m_pInfoButton);

    m_pInfoText = new _QTextBrowser(this);
    m_pInfoText->setFixedWidth(300);
    m_pInfoText->setOpenExternalLinks(true);   // opened by the desktop services
    m_pInfoText->setContextMenuPolicy(Qt::NoContextMenu);
    m_pInfoLayout->addWidget(m_pInfoText);

    connect(m_pInfoButton, &QPushButton::clicked, this, &HDRInfoDialog::infoButtonClicked);
    // The main window is looked up at each emission, so the signal is simply dropped while no main
    // window exists.
    connect(this, &HDRInfoDialog::showInfo, this, [](bool show) {
        if (MainWindowServices* main = MainWindowServices::instance()) main->showInfoClickedExternal(show);
    });
}

void HDRInfoDialog::infoButtonClicked()
{
    const bool checked = m_pInfoButton->isChecked();
    m_pInfoText->setVisible(checked);
    emit showInfo(checked);
    // Resizes the window to fit its content, with or without the 300-pixel text column.
    adjustSize();
}

void HDRInfoDialog::showEvent(QShowEvent* event)
{
    // A window without the help column has nothing to keep in step.
    if (m_pInfoButton) {
        MainWindowServices* main = MainWindowServices::instance();
        // Without a main window the button is unchecked, so the text stays hidden.
        const bool checked = main && main->isInfoActionChecked();
        m_pInfoButton->setChecked(checked);
        HDRInfoDockWidget* dock = HDRInfoDockWidget::Instance();
        // The HTML is copied once per show; later changes to the dock do not reach this window.
        if (dock) m_pInfoText->setHtml(dock->getHtml());
        m_pInfoText->setVisible(checked);
        if (dock) dock->hide();   // the help shows here while the window is open
    }
    CenterOnMainWindow(this, true);
    QDialog::showEvent(event);
}

void HDRInfoDialog::done(int result)
{
    if (m_pInfoButton) {
        // Accept, reject and close all pass through done, so the switch receives the button state
        // however the window ends.
        if (MainWindowServices* main = MainWindowServices::instance())
            main->setInfoActionChecked(m_pInfoButton->isChecked());
    }
    QDialog::done(result);
}

void HDRInfoDialog::CenterOnMainWindow(QWidget* w, bool center)
{
    if (!w) return;
    w->adjustSize();
    if (!center) return;
    w->adjustSize();
    QRect area;
    if (MainWindowServices* main = MainWindowServices::instance())
        area = main->geometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    else
        return;
    QRect frame = w->frameGeometry();
    // The centre is the midpoint of left and right; for example, an area with left 100 and width
    // 1000 has right 1099, which gives x = 599.
    frame.moveCenter(QPoint((area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2));
    w->move(frame.topLeft());
}
