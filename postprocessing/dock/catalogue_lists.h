#pragma once

// The two catalogue lists of the post-processing dock: the tone-mapping list and the filter list, with
// their context menus. The filter list's category actions only emit signals; the dock connects each to the
// click() of its hidden state button, which holds the filter state.

#include <QListWidget>

class QAction;
class QMenu;
class HDRPostProcessingDockWidget;

class HDRTonemappingListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit HDRTonemappingListWidget(QWidget* parent);

    QAction* AddAction() const { return m_pAddAct; }
    // The entry under the cursor at the last context menu (not owned).
    QListWidgetItem* ContextItem() const { return m_pContextItem; }

    // Remembers the entry at pos (viewport coordinates) and builds the menu that opens there; null when no
    // menu opens. The caller owns the menu. The context menu handler runs exactly this.
    virtual QMenu* BuildContextMenu(const QPoint& pos);

signals:
    void contextItemAdd(QListWidgetItem* item);

public slots:
    virtual void contextClick();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

    QAction* m_pAddAct = nullptr;
    QListWidgetItem* m_pContextItem = nullptr;
};

class HDRPostProcessListWidget : public HDRTonemappingListWidget
{
    Q_OBJECT
public:
    explicit HDRPostProcessListWidget(HDRPostProcessingDockWidget* dock);

    QMenu* BuildContextMenu(const QPoint& pos) override;

    // The actions in the order all, enhance, geometry, exposure, colorize, smooth, artistic, mask,
    // panorama, none.
    enum EFilterAction { eAll, eEnhance, eGeometry, eExposure, eColorize, eSmooth, eArtistic, eMask, ePanorama,
                         eNone, eFilterActionCount };
    QAction* FilterAction(int which) const { return m_pActions[which]; }

signals:
    void contextFilterAll();
    void contextFilterEnhance();
    void contextFilterGeometry();
    void contextFilterExposure();
    void contextFilterColorize();
    void contextFilterSmooth();
    void contextFilterArtistic();
    void contextFilterMask();
    void contextFilterPanorama();
    void contextFilterNone();

public slots:
    void contextClick() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    HDRPostProcessingDockWidget* m_pDock = nullptr;
    QAction* m_pActions[eFilterActionCount] = {};
};
