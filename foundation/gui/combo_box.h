#pragma once

// A combo box that leaves its value alone when the mouse wheel passes over it without focus, tells its
// owner when the list it opened closes, reports right clicks on list entries, and can mark the current
// entry and disable single entries.

#include <QComboBox>
#include <QPoint>
#include <QVariant>

namespace GUI {

class CComboBox : public QComboBox
{
    Q_OBJECT
public:
    // markCurrent: the current entry is drawn in the interface's selection colour.
    CComboBox(QWidget* parent, bool markCurrent);

    void SetCurrentIndex(int index, bool silent);
    // Makes the first entry whose user data equals value current; nothing changes when none does.
    void SelectData(const QVariant& value, bool silent);
    // Only for a standard item model (the default one); other models and invalid indices are ignored.
    void SetItemEnabled(int index, bool selectable);
    // The entries that can be chosen; 0 for models other than a standard item model.
    int CountSelectable() const;

    void showPopup() override;
    void hidePopup() override;

signals:
    void SigListClosed();
    void SigContextMenu(int index, QPoint globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private slots:
    void OnCurrentIndexChanged(int iIndex);
    void OnContextMenu(const QPoint& rPos);

private:
    bool m_bMarkCurrent = false;
    bool m_bPopupOpen = false;
};

}  // namespace GUI
