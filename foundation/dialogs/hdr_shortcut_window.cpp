/*
 * Lays a fixed-size browser above a row of two buttons inside the base class's main layout, with
 * the browser size derived from the primary screen by ShortcutBrowserSize. InitShortcuts builds
 * m_ListText with ShortcutListText and shows it. AddShortcutEntry appends further blocks to the
 * text, but the browser shows them only after another setHtml. browserClicked hands the current
 * text to ExportShortcutList. done and showEvent bypass HDRInfoDialog's overrides, so the main
 * window's information switch is neither read nor written and no centring takes place.
 */
#include "hdr_shortcut_window.h"

#include "foundation/shortcuts/shortcut_list.h"
#include "foundation/shortcuts/shortcut_manager.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Wraps the text as rich text: a heading-sized paragraph followed by an empty one.
QString ToolTip(const QString& text) { return "<H4><p>" + text + "</p></H4><p></p>"; }

}  // namespace

HDRShortcutWindow::HDRShortcutWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Shortcut Window Title"));

    // The browser takes most of the screen's width; the fixed-size layout of the base makes it and the
    // button row the window's size.
    QSize screen;
    // Without a primary screen, an invalid default QSize goes to ShortcutBrowserSize.
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screen = primary->geometry().size();
    const QSize browser = ShortcutBrowserSize(screen);
    m_iBrowserWidth = browser.width();
    m_iBrowserHeight = browser.height();

    auto* column = new QVBoxLayout();
    // Stretch 0 keeps the column at its content's size inside the fixed-size layout.
    mainLayout()->addLayout(column, 0);
    mainLayout()->setAlignment(column, Qt::AlignHCenter | Qt::AlignTop);

    m_pTextBrowser = new QTextBrowser(this);
    column->addWidget(m_pTextBrowser, 0);
    m_pTextBrowser->setReadOnly(true);
    m_pTextBrowser->setFixedSize(m_iBrowserWidth, m_iBrowserHeight);
    m_pTextBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextBrowser->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextBrowser->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);

    auto* row = new QHBoxLayout();
    column->addLayout(row, 0);

    m_pBrowserButton = new QPushButton(tr("im Browser öffnen"), this);
    row->addWidget(m_pBrowserButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    // Both buttons share the same fixed size, so the row looks even.
    m_pBrowserButton->setFixedSize(126, 34);
    m_pBrowserButton->setToolTip(ToolTip(tr("Tooltip im Browser öffnen")));
    connect(m_pBrowserButton, &QPushButton::clicked, this, &HDRShortcutWindow::browserClicked);

    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
    m_pCloseButton->setFixedSize(126, 34);
    m_pCloseButton->setToolTip(ToolTip(tr("Shortcut Window verlassen")));
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRShortcutWindow::confirmClicked);
}

HDRShortcutWindow::~HDRShortcutWindow() = default;

void HDRShortcutWindow::InitShortcuts(const CShortcutManager* manager)
{
    // The text is replaced even for a null manager, while the browser keeps its old content.
    m_ListText = ShortcutListText(manager);
    if (!manager) return;
    m_pTextBrowser->setHtml(m_ListText);
}

void HDRShortcutWindow::AddShortcutEntry(const QString& category, const QString& key, const QString& label,
                                         const CShortcutManager* manager)
{
    // A null manager adds nothing.
    if (manager) m_ListText += ShortcutEntryText(category, key, label, *manager);
}

void HDRShortcutWindow::browserClicked() { ExportShortcutList(m_ListText); }

// Ends the window through the dialog's own close handling, which reaches the done override below.
void HDRShortcutWindow::confirmClicked() { close(); }

// Plain dialog behaviour: no help column to keep in step, and placed where the toolkit places a dialog.
void HDRShortcutWindow::done(int result) { QDialog::done(result); }

// Skips HDRInfoDialog::showEvent: no sync with the information switch and no centring.
void HDRShortcutWindow::showEvent(QShowEvent* event) { QDialog::showEvent(event); }
