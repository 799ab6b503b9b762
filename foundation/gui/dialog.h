#pragma once

// The base of the large modal tool windows. Show() runs the window modally (through the program's one
// modal hook) and says how it ended, including a close by the program itself (CloseControlled), for
// instance when a new project is started while the window is open.

#include <QDialog>

namespace GUI {

class CDialog : public QDialog
{
    Q_OBJECT
public:
    enum EResult { eACCEPTED = 0, eREJECTED = 1, eCONTROLLED_CLOSED = 2 };

    explicit CDialog(QWidget* parent);

    // eCONTROLLED_CLOSED after CloseControlled, or when the modal loop returned a code other than
    // accepted and rejected.
    EResult Show();
    // A visible window is rejected through the virtual reject(), so a derived window's own handling
    // runs; a hidden one is left alone.
    void CloseControlled();

private:
    bool m_bClosedControlled = false;
};

}  // namespace GUI
