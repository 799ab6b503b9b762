/*
 * Extends the standard combo box in four ways. A filter on the list view's viewport swallows
 * right-button releases, so a right click opens a context menu, reported with the entry's row and
 * screen position, instead of choosing the entry. The popup-open flag pairs showPopup with
 * hidePopup so SigListClosed comes once per opened list. Wheel turns without focus are passed on
 * by the shared wheel rule, and with marking on each index change recolours the entries so that
 * only the current one carries the selection colour.
 */
#include "gui/combo_box.h"

#include "gui/focus_wheel.h"
#include "gui/style_sheet.h"
#include "helper/maths.h"
#include "log.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QWheelEvent>

namespace GUI {

CComboBox::CComboBox(QWidget* parent, bool markCurrent) : QComboBox(parent), m_bMarkCurrent(markCurrent)
{
    // Strong, not wheel focus: a wheel turn over the box must not give it the focus.
    setFocusPolicy(Qt::StrongFocus);
    // The list's mouse events arrive at the viewport, so filtering it lets eventFilter see clicks
    // on entries before the view acts on them.
    view()->viewport()->installEventFilter(this);
    view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view's context-menu requests are routed to OnContextMenu, which turns them into
    // SigContextMenu.
    connect(view(), &QAbstractItemView::customContextMenuRequested, this, &CComboBox::OnContextMenu);
    // Only with marking on; without this connection the entries keep the model's own foreground.
    if (m_bMarkCurrent)
        connect(this, &QComboBox::currentIndexChanged, this, &CComboBox::OnCurrentIndexChanged);
}

void CComboBox::SetCurrentIndex(int index, bool silent)
{
    // blockSignals returns the previous state, so a caller that had blocked signals keeps them
    // blocked afterwards; with silent false the signal state is not touched.
    const bool wasBlocked = silent ? blockSignals(true) : signalsBlocked();
    setCurrentIndex(index);
    if (silent)
        blockSignals(wasBlocked);
}

void CComboBox::SelectData(const QVariant& value, bool silent)
{
    // Exact, case-sensitive match on Qt::UserRole, the role addItem stores user data under; a
    // result of -1 leaves the current entry as it is.
    const int index = findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        SetCurrentIndex(index, silent);
}

void CComboBox::SetItemEnabled(int index, bool selectable)
{
    if (!Helper::IsValidIndex(index, count()))
        return;
    auto* standardModel = qobject_cast<QStandardItemModel*>(model());
    if (!standardModel)
        return;
    // The item is addressed in the column and under the root the box displays, not simply row and
    // column 0.
    QStandardItem* item = standardModel->itemFromIndex(standardModel->index(index, modelColumn(), rootModelIndex()));
    // An unchanged state returns without a repaint.
    if (!item || item->isSelectable() == selectable)
        return;
    item->setSelectable(selectable);
    update();
}

int CComboBox::CountSelectable() const
{
    auto* standardModel = qobject_cast<QStandardItemModel*>(model());
    if (!standardModel)
        return 0;
    int selectable = 0;
    // Counts column 0 of the top-level rows; for the default model this is the same column and
    // root that SetItemEnabled addresses.
    for (int row = 0; row < standardModel->rowCount(); ++row) {
        const QStandardItem* item = standardModel->item(row, 0);
        if (item && item->isSelectable())
            ++selectable;
    }
    return selectable;
}

void CComboBox::showPopup()
{
    m_bPopupOpen = true;
    // Listeners of highlighted hear the current row as the list opens, before any hover moves the
    // highlight.
    if (currentIndex() >= 0)
        emit highlighted(currentIndex());
    QComboBox::showPopup();
}

void CComboBox::hidePopup()
{
    // hidePopup can also run without a preceding showPopup; the flag makes SigListClosed come only
    // for a list this box opened, and only once.
    if (m_bPopupOpen)
        emit SigListClosed();
    m_bPopupOpen = false;
    QComboBox::hidePopup();
}

bool CComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        LogPrintf("GUI::CComboBox::eventFilter() -> MouseButtonRelease.\n");
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // A right click asks for the entry's context menu; it must not choose the entry.
            LogPrintf("GUI::CComboBox::eventFilter() -> RightButton.\n");
            // Returning true consumes the release, so the view never selects the entry under a
            // right click.
            return true;
        }
        if (mouse->button() == Qt::LeftButton)
            LogPrintf("GUI::CComboBox::eventFilter() -> LeftButton.\n");
    }
    return QComboBox::eventFilter(watched, event);
}

void CComboBox::wheelEvent(QWheelEvent* event)
{
    // Without focus the wheel event is ignored and travels on to the parent, so the value stays.
    if (IgnoreWheelWithoutFocus(this, event)) {
        LogPrintf("GUI::CComboBox::wheelEvent -> Ignored.\n");
        return;
    }
    LogPrintf("GUI::CComboBox::wheelEvent -> Proceed.\n");
    QComboBox::wheelEvent(event);
}

void CComboBox::OnCurrentIndexChanged(int iIndex)
{
    QAbstractItemModel* listModel = view()->model();
    // Data is set per row through the box, so the view's model must hold exactly the box's rows.
    if (!listModel || listModel->rowCount(rootModelIndex()) != count())
        return;
    // Without a resolvable selection colour the entries keep the colours they have.
    const std::optional<QColor> colour = ResolveStyleColor(QStringLiteral("STYLE_SELECTCOLOR"));
    if (!colour)
        return;
    // Clearing the foreground on every other row removes the mark from the previous entry; an
    // index of -1 clears every mark.
    for (int i = 0; i < count(); ++i)
        setItemData(i, i == iIndex ? QVariant(*colour) : QVariant(), Qt::ForegroundRole);
}

void CComboBox::OnContextMenu(const QPoint& rPos)
{
    const QModelIndex index = view()->indexAt(rPos);
    // A right click on empty space below the entries gives an invalid index and no signal.
    if (!index.isValid())
        return;
    LogPrintf("GUI::CComboBox::OnContextMenu() -> Index: %d\n", index.row());
    // The row is sent with the click position converted to screen coordinates, where a menu can be
    // opened.
    emit SigContextMenu(index.row(), view()->mapToGlobal(rPos));
}

}  // namespace GUI
