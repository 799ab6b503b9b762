#pragma once

// The dock that shows the context help: one read-only HTML browser. The main window registers its
// information dock with SetInstance; docks and tool windows reach it through Instance(), which is null
// while none is registered. GUI thread only.

#include "hdr_dock_widget.h"

class QTextBrowser;

class HDRInfoDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRInfoDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRInfoDockWidget() override;

    // The main information dock; null when none is registered. A registered dock unregisters itself when
    // destroyed. Not owned.
    static HDRInfoDockWidget* Instance();
    static void SetInstance(HDRInfoDockWidget* dock);

    void setText(const QString& html);
    QString getHtml() const;
    QString text() const { return m_sText; }
    void setSizeLocked(bool locked);
    bool isSizeLocked() const { return m_bSizeLocked; }
    void setStartMode(bool on);
    bool isStartMode() const { return m_bStartMode; }
    QTextBrowser* textBrowser() const { return m_pTextBrowser; }

    QSize sizeHint() const override;
    void GetHelpText(QString& text) override;

    // A text other windows park here and read back; the dock itself never touches it.
    QString m_sSavedText;

signals:
    void closeClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ApplyLockedSize();
    void CentreAndHideScrollBars();

    QTextBrowser* m_pTextBrowser = nullptr;
    QString m_sText;
    bool m_bSizeLocked = false;
    bool m_bStartMode = false;
};
