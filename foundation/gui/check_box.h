#pragma once

// A check box that reports user changes once and, with highlighting on, colours its indicator while its
// state differs from a reference (default) state.

#include <QCheckBox>
#include <QColor>
#include <QString>

namespace GUI {

class CCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CCheckBox(QWidget* parent);

    // Both take effect at the next toggle or SetChecked.
    void SetHighlightEnabled(bool enabled);
    void SetDefaultState(bool checked);
    void SetHighlightColor(const QColor& colour);

    // Sets the state with the box's signals blocked; SigValueChanged() unless silent when the state differs
    // from the last one reported (which is updated either way); then re-applies the style.
    void SetChecked(bool checked, bool silent);
    // Highlighting on and the checked state equal to the default state.
    bool IsDefaultState() const;

signals:
    void SigValueChanged();

private slots:
    void Toggled(bool checked);

private:
    void ApplyStyle();

    bool m_bHighlightEnabled = false;
    bool m_bDefaultState = false;
    bool m_bLastState = false;
    QColor m_HighlightColor = QColor(Qt::red);
    QString m_strBaseStyleSheet;
};

}  // namespace GUI
