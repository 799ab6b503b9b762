/*
 * Builds a dialog with a fixed 600-by-600 read-only browser above a right-aligned exit button.
 * Each show fills the browser with a freshly built report from the installed statistics service.
 */
#include "hdr_statistic_window.h"

#include "common/statistics_services.h"
#include "foundation/gui/style_sheet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

HDRStatisticWindow::HDRStatisticWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Statistic Window Title"));
    auto* column = new QVBoxLayout();
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->addLayout(column);

    m_pBrowser = new _QTextBrowser(this);
    m_pBrowser->setReadOnly(true);
    m_pBrowser->setFixedSize(600, 600);
    m_pBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    // Links in the report open outside the program rather than inside this browser.
    m_pBrowser->setOpenExternalLinks(true);
    column->addWidget(m_pBrowser);

    auto* row = new QHBoxLayout();
    row->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pExitButton = new QPushButton(tr("Statistic Exit"), this);
    m_pExitButton->setFixedSize(76, 34);
    m_pExitButton->setToolTip(GUI::ToolTipText(tr("tooltip StatistikWindow verlassen")));
    row->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(row);
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRStatisticWindow::exitClicked);
}

HDRStatisticWindow::~HDRStatisticWindow() = default;

// Closes through the dialog's usual path, the same way as the window's own close control.
void HDRStatisticWindow::exitClicked() { close(); }

void HDRStatisticWindow::done(int result) { HDRInfoDialog::done(result); }

void HDRStatisticWindow::showEvent(QShowEvent* event)
{
    const StatisticsServices* statistics = StatisticsServices::instance();
    // With no statistics installed, the browser is emptied rather than keeping an earlier report.
    m_pBrowser->setHtml(statistics ? statistics->GetReport() : QString());
    // The plain dialog show: this window has no help column to keep in step.
    QDialog::showEvent(event);
}
