#pragma once

// A line edit with an optional icon on the left and an optional clear button on the right. It reports the
// end of editing once, and only when the user really finished: Return, Enter or Tab, not a lost focus.

#include <QLineEdit>
#include <QString>

class QLabel;
class QToolButton;

namespace GUI {

class CLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    enum EOption { eCLEAR_BUTTON = 0x1 };

    // options: bit 0 adds the clear button; iconName: a theme icon shown on the left (empty: none).
    // Without either the line edit has no layout and never touches its style sheet.
    CLineEdit(int options, const QString& iconName, QWidget* parent);

signals:
    void SigEditingFinished();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void OnEditingFinished();
    void OnClearBtn();
    void OnUpdateClearBtn(const QString& rStr);

private:
    void UpdateLayout();

    bool m_bFocusLost = false;
    int m_iOptions = 0;
    QString m_strIconName;
    QToolButton* m_pClearButton = nullptr;
    QLabel* m_pIconLabel = nullptr;
};

}  // namespace GUI
