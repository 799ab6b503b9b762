/*
 * Builds a line edit that, when given a theme icon name or the clear-button option, places a left
 * icon and/or a right clear button over its own area with a horizontal layout. At every show and
 * resize, UpdateLayout sizes both from the current height and pads the text through a style sheet.
 * The clear button tracks the text: it is enabled and visible only while the text is not empty,
 * and it empties the field when clicked. SigEditingFinished comes from Tab in the key handler, and
 * from the base class's editingFinished only while m_bFocusLost is false. The focus handlers set
 * m_bFocusLost before the base handling runs.
 */
#include "gui/line_edit.h"

#include "gui/style_sheet.h"
#include "log.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace GUI {

CLineEdit::CLineEdit(int options, const QString& iconName, QWidget* parent)
    : QLineEdit(parent), m_iOptions(options), m_strIconName(iconName)
{
    // Bit 0 of the options requests the button; other bits are ignored here.
    const bool withClearButton = (m_iOptions & eCLEAR_BUTTON) != 0;
    // With neither an icon nor a button, no layout is created and UpdateLayout later finds both
    // pointers null.
    if (!m_strIconName.isEmpty() || withClearButton) {
        auto* layout = new QHBoxLayout(this);
        // Zero margins put the icon and the button right at the field's edges; UpdateLayout's
        // padding keeps the text clear of them.
        layout->setContentsMargins(0, 0, 0, 0);
        if (!m_strIconName.isEmpty()) {
            m_pIconLabel = new QLabel(this);
            m_pIconLabel->setPixmap(QIcon::fromTheme(m_strIconName).pixmap(QSize(20, 20), QIcon::Normal, QIcon::On));
            layout->addSpacing(4);
            layout->addWidget(m_pIconLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
        }
        if (withClearButton) {
            m_pClearButton = new QToolButton(this);
            m_pClearButton->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
            m_pClearButton->setIcon(QIcon::fromTheme(QStringLiteral("LineeditClear")));
            m_pClearButton->setCursor(Qt::ArrowCursor);
            m_pClearButton->setToolTip(ToolTipText(tr("tooltip LineEdit Clear Button")));
            // The field starts empty, so the button starts hidden and disabled; the textChanged
            // connection below reveals it.
            m_pClearButton->setEnabled(false);
            m_pClearButton->setVisible(false);
            layout->addWidget(m_pClearButton, 0, Qt::AlignRight | Qt::AlignVCenter);
            layout->addSpacing(2);
            connect(m_pClearButton, &QToolButton::clicked, this, &CLineEdit::OnClearBtn);
            // A direct connection updates the button within every text change, including setText()
            // and clear() called from code.
            connect(this, &QLineEdit::textChanged, this, &CLineEdit::OnUpdateClearBtn, Qt::DirectConnection);
        }
    }
    // Every editingFinished goes through OnEditingFinished, which drops the ones caused by a focus
    // loss.
    connect(this, &QLineEdit::editingFinished, this, &CLineEdit::OnEditingFinished, Qt::DirectConnection);
}

bool CLineEdit::event(QEvent* event)
{
    // The base handling runs first, so the key has acted on the field before Tab is reported; its
    // result is returned unchanged.
    const bool result = QLineEdit::event(event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab)
            emit SigEditingFinished();
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            key->accept();   // the dialog around the field must not take it as its default button's press
    }
    return result;
}

// The flag changes before the base handling: the base class signals the end of editing on a focus loss,
// and OnEditingFinished must then find the flag set.
void CLineEdit::focusInEvent(QFocusEvent* event)
{
    m_bFocusLost = false;
    QLineEdit::focusInEvent(event);
}

void CLineEdit::focusOutEvent(QFocusEvent* event)
{
    m_bFocusLost = true;
    QLineEdit::focusOutEvent(event);
}

void CLineEdit::resizeEvent(QResizeEvent* event)
{
    LogPrintf("GUI::CLineEdit::resizeEvent()\n");
    UpdateLayout();
    QLineEdit::resizeEvent(event);
}

void CLineEdit::showEvent(QShowEvent* event)
{
    LogPrintf("GUI::CLineEdit::showEvent()\n");
    UpdateLayout();
    QLineEdit::showEvent(event);
}

void CLineEdit::UpdateLayout()
{
    // Example: a height of 24 gives a 22×22 icon and button, "padding-left: 30px;" and
    // "padding-right: 26px;".
    const int h = height();
    QString left, right;
    if (m_pIconLabel) {
        m_pIconLabel->setFixedSize(h - 2, h - 2);
        left = QStringLiteral("padding-left: %1px;").arg(h + 6);
    }
    if (m_pClearButton) {
        m_pClearButton->setFixedSize(h - 2, h - 2);
        right = QStringLiteral("padding-right: %1px;").arg(h + 2);
    }
    if (!left.isEmpty() || !right.isEmpty())
        ApplyStyleSheet(this, QStringLiteral("QLineEdit {") + left + right + QStringLiteral("}"));
}

void CLineEdit::OnEditingFinished()
{
    // Return and Enter end editing while the focus is kept, so they pass; a focus loss has already
    // set the flag.
    if (!m_bFocusLost)
        emit SigEditingFinished();
}

void CLineEdit::OnClearBtn()
{
    LogPrintf("GUI::CLineEdit::OnClearBtn()\n");
    // Clearing non-empty text emits textChanged, which hides and disables the button through
    // OnUpdateClearBtn.
    clear();
}

void CLineEdit::OnUpdateClearBtn(const QString& rStr)
{
    // Guards against a call when the field was built without the clear button.
    if (!m_pClearButton)
        return;
    m_pClearButton->setEnabled(!rStr.isEmpty());
    m_pClearButton->setVisible(!rStr.isEmpty());
}

}  // namespace GUI
