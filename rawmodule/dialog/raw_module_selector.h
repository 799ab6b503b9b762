#pragma once

// The value-group selector of the RAW adjustment window: one button per group and one for all groups.

#include <QWidget>

class CRawModuleSelector : public QWidget
{
    Q_OBJECT
public:
    explicit CRawModuleSelector(QWidget* parent);

    // Selects the entry for all groups.
    void SelectAll();
    // Marks the buttons of the groups whose values differ from their defaults.
    void UpdateMarks();

signals:
    void SigGroupSelected(int iGroup);
};
