/*
 * Builds the preset picker: 56 picture buttons laid out eight to a row, then a row with the close
 * button. A preset click records that button's position and closes; showing the window clears the
 * choice first.
 */
#include "hdr_gradient_window.h"

#include "foundation/gui/style_sheet.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

HDRGradientWindow::HDRGradientWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Select a Gradient Preset"));
    auto* column = new QVBoxLayout();
    mainLayout()->addLayout(column);
    mainLayout()->setAlignment(column, Qt::AlignHCenter | Qt::AlignTop);

    const QString tip = GUI::ToolTipText(tr("Tooltip GradientButtonPreset auswählen"));
    QHBoxLayout* row = nullptr;
    // A new row starts at i = 1, 9, …, 49, giving seven rows of eight.
    for (int i = 1; i <= kPresetCount; ++i) {
        if ((i - 1) % 8 == 0) {
            row = new QHBoxLayout();
            column->addLayout(row);
        }
        auto* button = new QPushButton(this);
        button->setFixedSize(72, 72);
        button->setToolTip(tip);
        // Theme icon names run from Gradient01 to Gradient56; a missing icon leaves an empty
        // button.
        button->setIcon(QIcon::fromTheme(QString::asprintf("Gradient%02d", i), QIcon()));
        button->setIconSize(QSize(64, 64));
        row->addWidget(button, 0, Qt::AlignRight | Qt::AlignBottom);
        connect(button, &QPushButton::clicked, this, &HDRGradientWindow::gradientButtonClicked);
        m_PresetButtons.append(button);
    }

    auto* lastRow = new QHBoxLayout();
    column->addLayout(lastRow);
    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(106, 34);
    m_pCloseButton->setToolTip(GUI::ToolTipText(tr("Fenster schließen")));
    lastRow->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRGradientWindow::confirmClicked);
}

HDRGradientWindow::~HDRGradientWindow() = default;

void HDRGradientWindow::gradientButtonClicked()
{
    // The position in m_PresetButtons is zero-based, so the Gradient01 button gives 0; a sender
    // that is not a preset button gives -1 and changes nothing.
    const int index = int(m_PresetButtons.indexOf(qobject_cast<QPushButton*>(sender())));
    if (index < 0) return;
    m_iSelectedIndex = index;
    close();
}

void HDRGradientWindow::confirmClicked() { close(); }

void HDRGradientWindow::done(int result) { QDialog::done(result); }

void HDRGradientWindow::showEvent(QShowEvent* event)
{
    // Cleared on every show, so closing without a pick reports -1 even after a pick in an earlier
    // showing.
    m_iSelectedIndex = -1;
    QDialog::showEvent(event);
}
