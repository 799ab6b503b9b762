#pragma once

// A group box that folds to its title: a click on the header hides the registered widgets and squeezes the
// registered layouts; an arrow shows the state, in a marked variant while the group's values differ from
// their defaults. GUI thread only.

#include <QGroupBox>
#include <QMargins>
#include <QVarLengthArray>

class QLabel;
class QLayout;
class QVBoxLayout;

// The clickable title row of HDRCollapsible.
class HDRCollapsibleHeader : public QWidget
{
    Q_OBJECT
public:
    explicit HDRCollapsibleHeader(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class HDRCollapsible : public QGroupBox
{
    Q_OBJECT
public:
    explicit HDRCollapsible(QWidget* parent = nullptr);
    ~HDRCollapsible() override;

    void SetTitle(const QString& title);
    // Shows the box's tool tip over the title only.
    void MoveToolTip();
    void AddWidget(QWidget* widget, bool addToLayout, bool hideWhenFolded);
    void AddHiddenWidget(QWidget* widget);
    void AddLayout(QLayout* layout, bool squeeze);
    // A fixed vertical gap of the given height.
    void CreateContentWidget(int height, bool addToLayout, bool hideWhenFolded);

    void SetExpanded(bool expanded);
    bool IsExpanded() const { return m_bExpanded; }
    void EnableCollapsing(bool collapsible);
    bool IsCollapsingEnabled() const { return m_bCollapsible; }
    void SetChangedMarker(bool changed);
    bool ChangedMarker() const { return m_bChanged; }
    void UpdateArrow();

    QVBoxLayout* MainLayout() const { return m_pMainLayout; }
    HDRCollapsibleHeader* Header() const { return m_pHeader; }
    QLabel* TitleLabel() const { return m_pTitleLabel; }
    QLabel* ArrowLabel() const { return m_pArrowLabel; }

signals:
    void collapse();

public slots:
    void collapseClicked();

private:
    void ApplyTitleStyle(bool collapsible);

    QVBoxLayout* m_pMainLayout = nullptr;
    HDRCollapsibleHeader* m_pHeader = nullptr;
    QLabel* m_pTitleLabel = nullptr;
    QLabel* m_pArrowLabel = nullptr;
    bool m_bExpanded = true;
    bool m_bChanged = false;
    bool m_bCollapsible = true;
    bool m_bRememberedExpanded = true;   // the state to return to when collapsing is switched on again
    QVarLengthArray<QWidget*, 256> m_HiddenWidgets;
    QVarLengthArray<QLayout*, 256> m_SqueezedLayouts;
    QVarLengthArray<QMargins, 256> m_SavedMargins;   // the i-th squeezed layout's margins when it was added
};
