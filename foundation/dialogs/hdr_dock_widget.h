#pragma once

// Base of the program's docks: one width, a vertically scrolling content area and a help text that each
// dock supplies. A dock marked as the active workspace shows its title between ">> " and " <<" and its
// help in the main information dock. GUI thread only.

#include <QDockWidget>

class QScrollArea;
class QVBoxLayout;

class HDRDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    HDRDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRDockWidget() override;

    void SetHighlighted(bool on);
    // Assigns the dock's help text: the translation of its class name followed by " zalmo", possibly with
    // further paragraphs. Docks without help leave text unchanged.
    virtual void GetHelpText(QString& text) = 0;

    QString Title() const { return m_sTitle; }
    // Replaces the title text that SetHighlighted shows (plain or marked); the window title follows at the
    // next SetHighlighted.
    void SetTitleText(const QString& title) { m_sTitle = title; }
    QWidget* ContentWidget() const { return m_pContentWidget; }
    QScrollArea* ScrollArea() const { return m_pScrollArea; }
    QVBoxLayout* ContentLayout() const { return m_pContentLayout; }
    // Offered to derived docks for their own grouping (for example a title bar widget); parentless until a
    // dock places it.
    QVBoxLayout* SpareLayout() const { return m_pSpareLayout; }

private:
    QString m_sTitle;
    QWidget* m_pContentWidget = nullptr;
    QScrollArea* m_pScrollArea = nullptr;
    QVBoxLayout* m_pContentLayout = nullptr;
    QVBoxLayout* m_pSpareLayout = nullptr;
};
