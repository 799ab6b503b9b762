#pragma once

// The scrolling column of the RAW adjustment window that holds one control per development value. It also
// owns the default values the dialog and the profile controls compare against.

#include "rawmodule/values/raw_module_data.h"

#include <QColor>
#include <QWidget>

class CRawModuleControls : public QWidget
{
    Q_OBJECT
public:
    explicit CRawModuleControls(QWidget* parent);

    // Back to the state of a fresh opening.
    void Reset();
    // Refreshes the panel; with bReloadValues every control takes the dialog's current values.
    void UpdateControls(bool bReloadValues);
    // Sets every control to its default value.
    void SetControlDefaults();

    // The module's default values, built from the dialog's value descriptors.
    SRawModuleData m_DefaultData;
    // The next reload opens the groups whose values differ from the defaults.
    bool m_bOpenModifiedGroups = false;

signals:
    void SigUpdate(quint32 uiUpdateFlags);
    void SigPickColor(bool bState);
    void SigSetColor(QColor color);
    void SigPickRotate(bool bState);
    void SigSetRotate(int iAngle);

public slots:
    void OnPickColor(bool bState);
    void OnSetColor(QColor color);
    void OnPickRotate(bool bState);
    void OnSetRotate(int iAngle);
    void OnGroupSelected(int iGroup);
};
