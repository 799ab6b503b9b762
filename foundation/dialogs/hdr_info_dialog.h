#pragma once

// Base of the program's tool windows: fixed window flags and layout, and an optional help column at the
// right that shows the main window's context help while the window is open and keeps the main window's
// information switch in step with its own button. GUI thread only.

#include <QDialog>
#include <QTextBrowser>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// A help text without a context menu.
class _QTextBrowser : public QTextBrowser
{
public:
    explicit _QTextBrowser(QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

class HDRInfoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HDRInfoDialog(QWidget* parent = nullptr);
    ~HDRInfoDialog() override;

    // Appends the separator and the help column; derived windows call it after building their content.
    void createInfoArea();
    bool hasInfoArea() const { return m_pInfoButton != nullptr; }

    QHBoxLayout* mainLayout() const { return m_pMainLayout; }
    QVBoxLayout* infoColumn() const { return m_pInfoLayout; }
    QPushButton* infoButton() const { return m_pInfoButton; }
    _QTextBrowser* infoText() const { return m_pInfoText; }

    // Sizes w to its content; with center, also puts the centre of its frame on the centre of the main window
    // (of the primary screen's available area without a main window).
    static void CenterOnMainWindow(QWidget* w, bool center);

signals:
    void showInfo(bool show);

public slots:
    void done(int result) override;

protected slots:
    void infoButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QHBoxLayout* m_pMainLayout = nullptr;
    QVBoxLayout* m_pInfoLayout = nullptr;
    QPushButton* m_pInfoButton = nullptr;
    _QTextBrowser* m_pInfoText = nullptr;
};
