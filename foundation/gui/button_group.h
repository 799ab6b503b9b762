#pragma once

// An exclusive group of checkable buttons identified by integer ids, which may allow no button to be
// checked. Buttons are checked and unchecked silently: only the group's own signal reports a change.

#include <QAbstractButton>
#include <QObject>
#include <QPointer>

#include <vector>

namespace GUI {

class CButtonGroup : public QObject
{
    Q_OBJECT
public:
    // allowNone: clicking the checked button unchecks it, leaving the group without a checked button.
    CButtonGroup(bool allowNone, QObject* parent);

    // Ignored for a null button, a negative id, a button already in the group or an id already used.
    void AddButton(QAbstractButton* button, int id);
    // Checks the button with that id and unchecks the others; an unknown id (also -1) unchecks all.
    // SigButtonPressed(id) unless silent.
    void SetChecked(int id, bool silent);
    void SetEnabled(bool enabled);

signals:
    // The id of the button now checked, -1 when none is.
    void SigButtonPressed(int iButtonId);

private slots:
    void OnButtonClicked();

private:
    void CheckOnly(int id);

    struct SEntry
    {
        QPointer<QAbstractButton> button;   // not owned; null once the button is gone
        int id;
    };
    bool m_bAllowNone = false;
    std::vector<SEntry> m_Entries;
};

}  // namespace GUI
