/*
 * Offers five tone-mapping looks as picture buttons in rows of three, each under its name. A click
 * is matched back to its button through sender(), stored as the chosen index, and closes the
 * window. showEvent clears the choice, so each showing starts with none, and the caller reads
 * chosenStyle() after the window closes.
 */
#include "hdr_tmstyle_window.h"

#include "foundation/gui/style_sheet.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HDRTMStyleWindow::HDRTMStyleWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Select a TMStyle Preset"));
    m_iChosenStyle = -1;

    auto* layout = new QVBoxLayout();
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->addLayout(layout);

    m_pHeading = new QLabel(tr("Welchen HDR-Stil bevorzugen Sie?"), this);
    m_pHeading->setStyleSheet(QStringLiteral("QLabel { font: bold 16px; }"));
    m_pHeading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    layout->addWidget(m_pHeading);
    layout->addSpacing(10);

    // tr() needs the texts literally, so the translation tools find them.
    const QString names[5] = {tr("TMStyle 1 Name"), tr("TMStyle 2 Name"), tr("TMStyle 3 Name"),
                              tr("TMStyle 4 Name"), tr("TMStyle 5 Name")};
    QHBoxLayout* row = nullptr;
    for (int i = 0; i < 5; ++i) {
        // A new row starts at indices 0 and 3, so the first row holds buttons 0 to 2 and the
        // second holds 3 and 4.
        if (i % 3 == 0) {
            row = new QHBoxLayout();
            row->setAlignment(Qt::AlignHCenter);
            layout->addLayout(row);
        }
        auto* column = new QVBoxLayout();
        row->addLayout(column);

        auto* name = new QLabel(names[i], this);
        name->setStyleSheet(QStringLiteral("QLabel { font: bold 14px; }"));
        name->setAlignment(Qt::AlignHCenter);
        column->addWidget(name);

        auto* button = new QPushButton(this);
        button->setFixedSize(370, 250);
        button->setIconSize(QSize(360, 240));
        button->setToolTip(GUI::ToolTipText(tr("Tooltip TMStyleButtonPreset auswählen")));
        // The theme icon names count from one: index 0 gives "TMStyle01" and index 4 gives
        // "TMStyle05".
        button->setIcon(QIcon::fromTheme(QString::asprintf("TMStyle%02d", i + 1)));
        column->addWidget(button, 0, Qt::AlignRight | Qt::AlignBottom);
        connect(button, &QPushButton::clicked, this, &HDRTMStyleWindow::tmstyleButtonClicked);

        m_NameLabels[size_t(i)] = name;
        m_Buttons[size_t(i)] = button;
    }
}

HDRTMStyleWindow::~HDRTMStyleWindow() = default;

void HDRTMStyleWindow::tmstyleButtonClicked()
{
    // A call that does not come from one of the five buttons leaves the choice unchanged but still
    // closes the window.
    const QObject* clicked = sender();
    for (int i = 0; i < 5; ++i) {
        if (clicked == m_Buttons[size_t(i)]) {
            m_iChosenStyle = i;
            break;
        }
    }
    close();
}

void HDRTMStyleWindow::confirmClicked() { close(); }

// Calls QDialog's version directly, so any handling of done in HDRInfoDialog is skipped.
void HDRTMStyleWindow::done(int result) { QDialog::done(result); }

void HDRTMStyleWindow::showEvent(QShowEvent* event)
{
    // Cleared before the base show, so a result read later reflects only clicks made during this
    // showing.
    m_iChosenStyle = -1;
    QDialog::showEvent(event);
}
