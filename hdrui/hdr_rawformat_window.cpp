#include "hdr_rawformat_window.h"

#include "camera_list.h"

#include "common/log.h"
#include "common/user_paths.h"
#include "foundation/gui/combo_box.h"
#include "foundation/shortcuts/html_page.h"
#include "foundation/shortcuts/shortcut_list.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const char* const kExportFile = "rawformat.html";

QString ToolTip(const QString& text) { return "<H4><p>" + text + "</p></H4><p></p>"; }

// The primary screen's size; without one (no display yet) that of a common desktop, so the browser still
// gets a usable size.
QSize ScreenSize()
{
    if (QScreen* primary = QGuiApplication::primaryScreen())
        return primary->geometry().size();
    return QSize(1920, 1080);
}

}  // namespace

HDRRawformatWindow::HDRRawformatWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Rawformat Window Title"));

    // The browser takes most of the screen's width; the fixed-size layout of the base makes it, the maker row
    // and the button row the window's size.
    const QSize browser = ShortcutBrowserSize(ScreenSize());
    m_iBrowserWidth = browser.width();
    m_iBrowserHeight = browser.height();

    InitCameraList();

    auto* column = new QVBoxLayout();
    mainLayout()->addLayout(column, 0);
    mainLayout()->setAlignment(column, Qt::AlignTop | Qt::AlignHCenter);

    auto* makerRow = new QHBoxLayout();
    column->addLayout(makerRow, 0);
    column->setAlignment(makerRow, Qt::AlignCenter);

    m_pMakerLabel = new QLabel(tr("Hersteller:"));
    makerRow->addWidget(m_pMakerLabel, 0);
    m_pMakerComboBox = new GUI::CComboBox(nullptr, false);
    makerRow->addWidget(m_pMakerComboBox, 0);
    m_pMakerComboBox->setFixedWidth(200);
    m_pMakerComboBox->setToolTip(ToolTip(tr("Tooltip Hersteller wählen")));
    m_pMakerComboBox->addItem(tr("alle Hersteller"));
    m_pMakerComboBox->insertSeparator(1);
    m_pMakerComboBox->addItems(m_MakerList);
    m_pMakerComboBox->setMaxVisibleItems(30);
    // Connected only now: filling the box must not build the list text.
    connect(m_pMakerComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRRawformatWindow::producerSelected);

    m_pListBrowser = new QTextBrowser(this);
    column->addWidget(m_pListBrowser, 0);
    m_pListBrowser->setReadOnly(true);
    m_pListBrowser->setFixedSize(m_iBrowserWidth, m_iBrowserHeight);
    m_pListBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pListBrowser->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pListBrowser->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);

    auto* buttonRow = new QHBoxLayout();
    column->addLayout(buttonRow, 0);

    m_pBrowserButton = new QPushButton(tr("im Browser öffnen"), this);
    buttonRow->addWidget(m_pBrowserButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_pBrowserButton->setFixedSize(126, 34);
    m_pBrowserButton->setToolTip(ToolTip(tr("Tooltip Rawformat im Browser öffnen")));
    connect(m_pBrowserButton, &QPushButton::clicked, this, &HDRRawformatWindow::browserClicked);

    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    buttonRow->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
    m_pCloseButton->setFixedSize(126, 34);
    m_pCloseButton->setToolTip(ToolTip(tr("Rawformat Window verlassen")));
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRRawformatWindow::confirmClicked);
}

HDRRawformatWindow::~HDRRawformatWindow() = default;

void HDRRawformatWindow::InitCameraList()
{
    m_CameraList = CameraList();
    m_MakerList = CameraMakers(m_CameraList);
}

void HDRRawformatWindow::UpdateCameraText()
{
    m_ListText = CameraListText(m_CameraList, m_MakerList, m_pMakerComboBox->currentIndex());
    m_pListBrowser->setText(m_ListText);
}

void HDRRawformatWindow::browserClicked()
{
    // On a first run the per-user folder may not exist yet.
    UserPaths::ensureUserFolder();
    if (!ExportHtmlPage(QString::fromLatin1(kExportFile), m_ListText))
        LogPrintf("%s could not be written: %s\n", kExportFile,
                  qPrintable(UserPaths::userFolder() + QString::fromLatin1(kExportFile)));
}

void HDRRawformatWindow::confirmClicked() { close(); }

// The box's current index decides what is listed, whoever calls.
void HDRRawformatWindow::producerSelected(int) { UpdateCameraText(); }

// Plain dialog behaviour: no help column to keep in step, and placed where the toolkit places a dialog.
void HDRRawformatWindow::done(int result) { QDialog::done(result); }

void HDRRawformatWindow::showEvent(QShowEvent* event)
{
    UpdateCameraText();
    QDialog::showEvent(event);
}
