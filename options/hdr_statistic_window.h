#pragma once

// The window that shows the usage report: a read-only browser and an exit button. Every show asks the
// installed statistics (StatisticsServices) for a fresh report. GUI thread only.

#include "foundation/dialogs/hdr_info_dialog.h"

class QPushButton;
class QTextBrowser;

class HDRStatisticWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRStatisticWindow(QWidget* parent = nullptr);
    ~HDRStatisticWindow() override;

    QTextBrowser* browser() const { return m_pBrowser; }
    QPushButton* exitButton() const { return m_pExitButton; }

public slots:
    void exitClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTextBrowser* m_pBrowser = nullptr;
    QPushButton* m_pExitButton = nullptr;
};
