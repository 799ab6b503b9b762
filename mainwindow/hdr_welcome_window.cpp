/*
 * Shows the start page's HTML in a link browser, together with a "show always" switch and a close
 * button. The switch's first state comes from welcome.ini in the data folder. Every click on it,
 * and every reset, writes the state back at once, so the file holds the last state chosen.
 */
#include "hdr_welcome_window.h"

#include "outside_link_browser.h"

#include "common/log.h"
#include "foundation/gui/style_sheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

HDRWelcomeWindow::HDRWelcomeWindow(QString startText, QString dataFolder, QWidget* parent)
    : HDRInfoDialog(parent), m_sStartText(std::move(startText)), m_sDataFolder(std::move(dataFolder))
{
    setWindowTitle(tr("Willkommen"));

    auto* layout = new QVBoxLayout();
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->addLayout(layout);

    m_pBrowser = new OutsideLinkBrowser(this);
    m_pBrowser->setFixedSize(640, 670);
    m_pBrowser->setHtml(m_sStartText);
    layout->addWidget(m_pBrowser);

    auto* row = new QHBoxLayout();
    layout->addLayout(row);
    m_pShowAlways = new QCheckBox(tr("Fenster immer anzeigen"), this);
    m_pShowAlways->setToolTip(GUI::ToolTipText(tr("tooltip Checkbox immer anzeigen")));
    row->addWidget(m_pShowAlways);

    // A missing or unreadable file leaves the switch on: the first start shows the window.
    const QSettings settings(WelcomeFile(), QSettings::IniFormat);
    // The value is logged only when the key exists; a missing key counts as a first start and
    // checks the switch.
    if (settings.contains(QStringLiteral("ShowAlways"))) {
        const bool showAlways = settings.value(QStringLiteral("ShowAlways")).toBool();
        LogPrintf("WelcomeShowAlways %d\n", showAlways ? 1 : 0);
        m_pShowAlways->setChecked(showAlways);
    } else {
        m_pShowAlways->setChecked(true);
    }
    connect(m_pShowAlways, &QCheckBox::clicked, this, &HDRWelcomeWindow::showAlwaysClicked);

    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(76, 34);
    m_pCloseButton->setToolTip(GUI::ToolTipText(tr("Welcome verlassen")));
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRWelcomeWindow::confirmClicked);
}

HDRWelcomeWindow::~HDRWelcomeWindow() = default;

// Plain concatenation with no separator added: "/home/u/data/" gives "/home/u/data/welcome.ini",
// while a folder without the trailing slash would give a file beside it with a joined name.
QString HDRWelcomeWindow::WelcomeFile() const { return m_sDataFolder + QStringLiteral("welcome.ini"); }

bool HDRWelcomeWindow::isShowAlwaysChecked() const { return m_pShowAlways->isChecked(); }

void HDRWelcomeWindow::reset()
{
    m_pShowAlways->setChecked(true);
    // setChecked emits no clicked signal, so the slot is called directly to write the new state.
    showAlwaysClicked();
}

void HDRWelcomeWindow::showAlwaysClicked()
{
    // A fresh QSettings is made for each click; it writes the value out when it is destroyed at
    // the end of the slot.
    QSettings settings(WelcomeFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("ShowAlways"), m_pShowAlways->isChecked());
}

void HDRWelcomeWindow::confirmClicked() { close(); }

// Forwards straight to QDialog, past any done handling in HDRInfoDialog.
void HDRWelcomeWindow::done(int result) { QDialog::done(result); }

void HDRWelcomeWindow::showEvent(QShowEvent* event) { QDialog::showEvent(event); }
