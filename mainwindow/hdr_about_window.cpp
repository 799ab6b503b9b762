/*
 * Builds the about dialog from three fixed-width group boxes, each holding an OutsideLinkBrowser
 * filled with translated HTML, plus an OK button that closes the window. The version HTML is
 * assembled once in the constructor and kept, so versionText() returns exactly what the version
 * browser shows.
 */
#include "hdr_about_window.h"

#include "hdr_main_window.h"
#include "outside_link_browser.h"

#include "common/program_version.h"
#include "foundation/gui/style_sheet.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The group belongs to parent, and the browser is returned so the constructor can keep it for the
// accessors.
OutsideLinkBrowser* AddTextGroup(QVBoxLayout* layout, QWidget* parent, const QString& title, const QString& html,
                                 int height)
{
    auto* group = new QGroupBox(title, parent);
    group->setFixedWidth(680);
    auto* groupLayout = new QVBoxLayout(group);
    auto* browser = new OutsideLinkBrowser(group);
    browser->setFixedHeight(height);
    browser->setHtml(html);
    groupLayout->addWidget(browser);
    layout->addWidget(group);
    return browser;
}

}  // namespace

HDRAboutWindow::HDRAboutWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    setWindowIcon(QIcon::fromTheme(QStringLiteral("About"), QIcon()));
    setWindowTitle(tr("Über Zalmo Ondrel"));

    auto* layout = new QVBoxLayout();
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->addLayout(layout);

    // One pass of arg(), so that a "%" inside a translation is not taken for a marker.
    m_sVersionText = QStringLiteral("<H4>%1 %2 -%3 %4%5 - ")
                         .arg(QCoreApplication::translate("Program", "VERSION_NAME ZALMO"),
                              QCoreApplication::translate("Program", "ZALMO VERSION_PRO"), QString(),
                              ProgramVersionText(), QString());
    QString legal = tr("About Legal Notice");
    // Without a main window the placeholder is replaced by an empty string.
    legal.replace(QStringLiteral("CODE_HOMEPAGEURL"), g_pMainWindow ? g_pMainWindow->GetCaptionText() : QString());
    m_sVersionText += legal;

    m_pVersionText = AddTextGroup(layout, this, tr("About Groupbox Version"), m_sVersionText, 110);
    m_pCreditsText = AddTextGroup(layout, this, tr("About Groupbox Credits"), tr("About credits Liste"), 150);
    m_pLicenseText = AddTextGroup(layout, this, tr("About Groupbox License"), tr("About License Liste"), 110);

    auto* buttons = new QHBoxLayout();
    m_pOkButton = new QPushButton(QStringLiteral("OK"), this);
    m_pOkButton->setFixedSize(76, 34);
    m_pOkButton->setToolTip(GUI::ToolTipText(tr("About verlassen")));
    buttons->addWidget(m_pOkButton, 0, Qt::AlignRight | Qt::AlignBottom);
    layout->addLayout(buttons);
    connect(m_pOkButton, &QPushButton::clicked, this, &HDRAboutWindow::confirmClicked);
}

HDRAboutWindow::~HDRAboutWindow() = default;

void HDRAboutWindow::confirmClicked() { close(); }

// Calls QDialog's version directly, so any handling HDRInfoDialog adds to done() is skipped.
void HDRAboutWindow::done(int result) { QDialog::done(result); }

// Likewise skips HDRInfoDialog's show handling.
void HDRAboutWindow::showEvent(QShowEvent* event) { QDialog::showEvent(event); }
