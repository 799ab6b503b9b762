/*
 * Gives the two catalogue lists their right-click menus and turns the choices into signals. On
 * each context menu event the list records the item under the cursor, builds a temporary menu,
 * runs it modally and deletes it. A triggered action reaches contextClick, which reads the
 * recorded item, so building the menu must come before the click. The tone-mapping list opens a
 * menu only over an item, offering the add action alone. The filter list always opens one: the add
 * action over an item, then all and none, seven category actions and panorama, with icons
 * refreshed from the dock's state buttons on every build.
 */
#include "catalogue_lists.h"

#include "post_processing_dock.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QPushButton>

#include <memory>

HDRTonemappingListWidget::HDRTonemappingListWidget(QWidget* parent)
    : QListWidget(parent)
{
    m_pAddAct = new QAction(QIcon::fromTheme(QStringLiteral("KontextMenuTMadd")),
                            QCoreApplication::translate("HDRTonemappingListWidget", "hinzufügen"), this);
    // The slot is virtual and connected through a member pointer, so on the filter list the add
    // action runs the derived contextClick, which calls this base version first.
    connect(m_pAddAct, &QAction::triggered, this, &HDRTonemappingListWidget::contextClick);
}

QMenu* HDRTonemappingListWidget::BuildContextMenu(const QPoint& pos)
{
    // Stored even when null, so right-clicking empty space clears an item remembered from an
    // earlier menu.
    m_pContextItem = itemAt(pos);
    if (!m_pContextItem)
        return nullptr;
    auto* menu = new QMenu(this);
    menu->addAction(m_pAddAct);
    return menu;
}

void HDRTonemappingListWidget::contextClick()
{
    // sender() is set only while a signal is delivered; a direct call emits nothing.
    if (sender() == m_pAddAct)
        emit contextItemAdd(m_pContextItem);
}

void HDRTonemappingListWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // exec blocks until the menu closes, so the chosen action's slot has already run before the
    // unique_ptr deletes the menu.
    std::unique_ptr<QMenu> menu(BuildContextMenu(event->pos()));
    if (menu)
        menu->exec(event->globalPos());
    QListWidget::contextMenuEvent(event);
}

namespace {

struct SActionSpec
{
    const char* text;
    const char* iconBase;   // state icons "<base>Active" / "<base>InActive"; null for all and none
    int type;               // category (operator type), 0 for none of them
};

// Indexed by EFilterAction, so the rows must stay in the enum's order. Panorama has an icon base
// but type 0, because its state comes from the dock's panorama button rather than a category
// button.
const SActionSpec kActionSpecs[HDRPostProcessListWidget::eFilterActionCount] = {
    {QT_TRANSLATE_NOOP("HDRPostProcessListWidget", "m_pFilterAllAct"), nullptr, 0},
    {QT_TRANSLATE_NOOP("HDRPostProcessListWidget", "m_pFilterEnhanceAct"), "FilterListEnhance", eOpEnhance},
    {QT_TRANSLATE_NOOP("HDRPostProcessListWidget", "m_pFilterGeometryAct"), "FilterListGeometry", eOpGeometry},
    {QT_TRANSLATE_NOOP("HDRPostProcessListWidget", "m_pFilterExposureAct"), "FilterListLuminance", eOpExposure},
    {QT_TRANSLATE_NOOP("HDRPostProcessListWidget", "m_pFilterColorizeAct"), "FilterListColor", eOpColor},
    {QT_TRANSLATE_NOOP("HDRPostProcessListWidget", "m_pFilterSmoothAct"), "FilterListSmooth", eOpSmooth},
    {QT_TRANSLATE_NOOP("HDRPostProcessListWidget", "m_pFilterArtisticAct"), "FilterListArtistic", eOpArtwork},
    {QT_TRANSLATE_NOOP("HDRPostProcessListWidget", "m_pFilterMaskAct"), "FilterListMask", eOpMask},
    {QT_TRANSLATE_NOOP("HDRPostProcessListWidget", "m_pFilterPanoramaAct"), "FilterListPanorama", 0},
    {QT_TRANSLATE_NOOP("HDRPostProcessListWidget", "m_pFilterNoneAct"), nullptr, 0},
};

}  // namespace

HDRPostProcessListWidget::HDRPostProcessListWidget(HDRPostProcessingDockWidget* dock)
    : HDRTonemappingListWidget(dock)
    , m_pDock(dock)
{
    for (int i = 0; i < eFilterActionCount; ++i) {
        auto* act = new QAction(QCoreApplication::translate("HDRPostProcessListWidget", kActionSpecs[i].text), this);
        // All and none get fixed icons here; the other eight get theirs each time the menu is
        // built.
        if (i == eAll)
            act->setIcon(QIcon::fromTheme(QStringLiteral("FilterListAllActive")));
        else if (i == eNone)
            act->setIcon(QIcon::fromTheme(QStringLiteral("FilterListAllInActive")));
        connect(act, &QAction::triggered, this, &HDRPostProcessListWidget::contextClick);
        m_pActions[i] = act;
    }
}

QMenu* HDRPostProcessListWidget::BuildContextMenu(const QPoint& pos)
{
    m_pContextItem = itemAt(pos);
    auto* menu = new QMenu(this);
    // Unlike the tone-mapping list, a menu opens over empty space too; only the add action needs
    // an item.
    if (m_pContextItem) {
        menu->addAction(m_pAddAct);
        menu->addSeparator();
    }
    menu->addAction(m_pActions[eAll]);
    menu->addAction(m_pActions[eNone]);
    menu->addSeparator();
    // Picks the icon from the state button, e.g. enhance with its button checked gives
    // FilterListEnhanceActive. A missing dock or button counts as unchecked. It is called only for
    // rows with a non-null icon base.
    auto stateIcon = [this](int which, const QPushButton* button) {
        const bool shown = button && button->isChecked();
        m_pActions[which]->setIcon(QIcon::fromTheme(QString::fromLatin1(kActionSpecs[which].iconBase) +
                                                    (shown ? QStringLiteral("Active") : QStringLiteral("InActive"))));
        return m_pActions[which];
    };
    for (int which : {eMask, eEnhance, eGeometry, eExposure, eColorize, eSmooth, eArtistic})
        menu->addAction(stateIcon(which, m_pDock ? m_pDock->CategoryButton(kActionSpecs[which].type) : nullptr));
    menu->addSeparator();
    menu->addAction(stateIcon(ePanorama, m_pDock ? m_pDock->PanoramaButton() : nullptr));
    return menu;
}

void HDRPostProcessListWidget::contextClick()
{
    // Runs the base first so the add action still emits contextItemAdd; that action matches none
    // of the branches below.
    HDRTonemappingListWidget::contextClick();
    QObject* from = sender();
    if (from == m_pActions[eAll]) emit contextFilterAll();
    else if (from == m_pActions[eEnhance]) emit contextFilterEnhance();
    else if (from == m_pActions[eGeometry]) emit contextFilterGeometry();
    else if (from == m_pActions[eExposure]) emit contextFilterExposure();
    else if (from == m_pActions[eColorize]) emit contextFilterColorize();
    else if (from == m_pActions[eSmooth]) emit contextFilterSmooth();
    else if (from == m_pActions[eArtistic]) emit contextFilterArtistic();
    else if (from == m_pActions[eMask]) emit contextFilterMask();
    else if (from == m_pActions[ePanorama]) emit contextFilterPanorama();
    else if (from == m_pActions[eNone]) emit contextFilterNone();
}

void HDRPostProcessListWidget::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu(BuildContextMenu(event->pos()));
    if (menu)
        menu->exec(event->globalPos());
    QListWidget::contextMenuEvent(event);
}
