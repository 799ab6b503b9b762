/*
 * Shows the history as an animated carousel: a dialog with a search field, an image/project
 * toggle, a days-back choice and buttons around a fixed-size scroll area whose label shows a frame
 * rendered on each timer tick. On show it loads the valid entries from CHistoryStore, filters them
 * by age and search text, times five frames to choose the tick, and starts the timer that runs
 * calcView. Navigation slots, drags, bar presses and the automatic mode only move a target;
 * calcView eases the shown position toward it and draws up to eleven thumbnails with reflections,
 * hover details and a position bar. The image and project strips keep separate position, target
 * and maximum, chosen by the image button's checked state. Thumbnails pass through a small slot
 * cache filled by a replaceable loader, and a double-click on a hovered entry stores its path and
 * closes the dialog.
 */
#include "history_view.h"

#include "history_store.h"

#include "gui/combo_box.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "dialogs/hdr_message_box.h"
#include "gui/line_edit.h"
#include "mp_state.h"
#include "shortcuts/shortcut_manager.h"
#include "gui/style_sheet.h"

#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// The view constructed last, cleared by its own destructor; lets CHistoryStore::WriteHistoryEntry
// reach an open viewer.
HDRHistoryView* g_current = nullptr;

HDRHistoryView::ThumbnailLoader& ThumbnailLoaderRef()
{
    // Shared by every view; left empty, CachedThumbnail loads the file with QImage.
    static HDRHistoryView::ThumbnailLoader loader;
    return loader;
}

constexpr float Pi = 3.1415927f;
// The most days back each combo item allows, read by filterEntryLists: 0 keeps only today's
// entries. The last one is MissingDayNumber, so "alle" also keeps entries without a day number.
constexpr int DaysBack[6] = {0, 7, 30, 90, 365, CHistoryStore::MissingDayNumber};

// Clamps to [0, maximum]; with an empty list the maximum is -1 and the second test wins, giving
// -1.
float Bound(float value, float maximum)
{
    if (value < 0.0f) value = 0.0f;
    if (value > maximum) value = maximum;
    return value;
}

QColor StyleColor(const char* marker)
{
    // Black when the style does not resolve the marker.
    return GUI::ResolveStyleColor(QString::fromLatin1(marker)).value_or(QColor(0, 0, 0));
}

bool LogOn() { return MP_UI_GetLogOutput() != 0; }

}  // namespace

// ---- View area and frame label ----------------------------------------------------------------------------

historyviewQScrollArea::historyviewQScrollArea(QWidget* parent) : QScrollArea(parent)
{
    // The hover needs every move, also without a button; the moves arrive through the viewport.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

// Remembers the press point and scroll values and marks a drag; the signal lets a press on the
// position bar jump there.
void historyviewQScrollArea::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    m_iPrevMouseX = position.x();
    m_iPrevMouseY = position.y();
    m_iScrollX = horizontalScrollBar()->value();
    m_iScrollY = verticalScrollBar()->value();
    m_bPressed = true;
    emit mousePressed(position.x(), position.y());
    QScrollArea::mousePressEvent(event);
}

void historyviewQScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
    m_bPressed = false;
    QScrollArea::mouseReleaseEvent(event);
}

void historyviewQScrollArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double-click is consumed here and not handed to QScrollArea.
    emit doubleClick();
    event->accept();
}

void historyviewQScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    m_iMouseX = position.x();
    m_iMouseY = position.y();
    if (m_bPressed) {
        // The delta is previous minus current, so moving the cursor left gives a positive x delta,
        // which cursorDrag adds to the target. Re-emitting the press makes a drag along the bar
        // keep jumping.
        emit cursorDrag(m_iPrevMouseX - position.x(), m_iPrevMouseY - position.y());
        emit mousePressed(position.x(), position.y());
    }
    // The last position is stored also without a button, so a drag starting later measures from
    // the right point; calcView reads m_iMouseX/Y for the hover.
    m_iPrevMouseX = position.x();
    m_iPrevMouseY = position.y();
    event->accept();
}

void historyviewQScrollArea::wheelEvent(QWheelEvent* event)
{
    // The wheel belongs to the carousel, never to the scroll bars.
    if (!(event->buttons() & Qt::LeftButton)) emit wheelZoom(event->angleDelta().y());
    event->accept();
}

// Tracks moves without a button, like the scroll area, so the hover follows the cursor over the
// label.
historyviewQLabel::historyviewQLabel(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

// ---- Window -----------------------------------------------------------------------------------------------

HDRHistoryView* HDRHistoryView::current() { return g_current; }

// Replaces the loader for every view, as it is one shared object.
void HDRHistoryView::SetThumbnailLoaderForTest(ThumbnailLoader loader) { ThumbnailLoaderRef() = std::move(loader); }

QSize HDRHistoryView::WindowSize(int sw, int sh)
{
    // The window is a fraction t of the screen width and half that high; t drops by 0.05 until the
    // height is below the screen height, not going much below 0.1. 1920 x 1080 keeps t = 0.9: 1728
    // x 864. 3840 x 1080 ends near t = 0.55: about 2112 x 1056.
    float t = 0.9f;
    auto compute = [&](int* w, int* h) {
        *w = int(double(sw) * double(t));
        *h = int(double(sw) * double(t) * 0.5);
    };
    int w = 0;
    int h = 0;
    compute(&w, &h);
    while (h >= sh && t - 0.05f > 0.05f) {
        t -= 0.05f;
        compute(&w, &h);
    }
    return QSize(w, h);
}

float HDRHistoryView::SnapFrameInterval(float interval)
{
    // The measured frame cost is snapped to a fixed tick: 20 ms gives 33.33 ms, anything from 65
    // ms on gives 100 ms.
    if (interval < 16.0f) return 16.66f;
    if (interval < 32.0f) return 33.33f;
    if (interval < 49.0f) return 50.0f;
    if (interval < 65.0f) return 66.66f;
    return 100.0f;
}

HDRHistoryView::SlotGeometry HDRHistoryView::Slot(int j, float f, int width, int height, int iw, int ih)
{
    // j is the slot's offset from the whole part of the position and f the fraction. Slots lie
    // width/6 apart; s is 1 at the centre, 0 three slots out and negative beyond, shrinking,
    // lifting and fading the outer ones.
    SlotGeometry g;
    const float w = float(width);
    const float h = float(height);
    g.x = w / 2.0f + (float(j) - f) * w / 6.0f;
    const float d = g.x - w / 2.0f;
    g.s = 1.0f - d * d / (w * w / 4.0f);
    g.centerX = g.x + d * g.s / 2.0f;
    g.baseline = h / 2.0f + g.s * h * 0.15f;
    // Thumbnails wider than 4:3 get a factor below 1, clamped to 0.5..1.5. A 273 x 182 thumbnail
    // at the centre of a 1728-wide frame: 0.971 * 2.59 * 1728/3000 is about 1.449, drawn 395 x
    // 263.
    float zoom = std::pow((4.0f / 3.0f) / (float(iw) / float(std::max(1, ih))), 0.25f);
    zoom = std::clamp(zoom, 0.5f, 1.5f) * 2.59f * g.s * w / 3000.0f;
    g.zoom = std::clamp(zoom, 0.001f, 999.0f);
    // Opacity falls from 0.75 at the centre to 0.05 where s is 0; a negative s past that clamps
    // the zoom to 0.001.
    g.opacity = 0.75f - (1.0f - g.s) * 0.7f;
    g.reflectionOpacity = 0.09f - (1.0f - g.s) * 0.085f;
    const int drawnW = int(float(iw) * g.zoom);
    const int drawnH = int(float(ih) * g.zoom);
    g.rect = QRect(int(g.centerX - float(drawnW) / 2.0f), int(g.baseline - float(drawnH)), drawnW, drawnH);
    return g;
}

QString HDRHistoryView::ShortenName(const QString& name, int width)
{
    // Short names stay whole; for a 1728-wide frame the limit is 123 characters and a longer name
    // keeps 59 characters at each end around " ... ".
    if (name.size() <= width / 14) return name;
    const int n = std::max(3, width / 28 - 2);
    return name.left(n) + QStringLiteral(" ... ") + name.right(n);
}

QRect HDRHistoryView::BarDot(int width, int height, float c, int count)
{
    // Under two entries there is no dot, as position c cannot be spread over count - 1.
    if (count < 2) return QRect();
    const int yb = int(float(height) * 0.98f);
    // The dot is 6 x 6 pixels; its x runs from 1 at c = 0 to width - 10 at the last entry, e.g.
    // 1718 for a 1728-wide frame.
    const int x = int(float(width - 11) * c / float(count - 1)) + 1;
    return QRect(QPoint(x, yb - 3), QPoint(x + 5, yb + 2));
}

HDRHistoryView::Details HDRHistoryView::DetailsFor(const QString& entryPath, int index, int count, int width)
{
    Details details;
    QString name = CHistoryStore::GetHistoryProjectPath(entryPath);
    // A project shows its project path; an image set shows its first image, with " (+2)" added for
    // three images.
    if (name.isEmpty()) {
        const QStringList paths = CHistoryStore::GetHistoryImagePaths(entryPath);
        if (!paths.isEmpty()) name = paths.first();
        const int images = CHistoryStore::GetHistoryImageCount(entryPath);
        if (images >= 2) name += QString::asprintf(" (+%d)", images - 1);
    }
    details.name = ShortenName(name, width);
    // The entry number is shown counting from 1.
    details.entry = tr("Eintrag") + QString::asprintf(" %d / %d", index + 1, count);
    const int w = CHistoryStore::GetHistoryWidth(entryPath);
    const int h = CHistoryStore::GetHistoryHeight(entryPath);
    // The resolution line is left out when the width or height is missing or not positive.
    if (w > 0 && h > 0)
        details.resolution = tr("Auflösung") + QString::asprintf(": %d x %d ", w, h) +
                             QString::asprintf(" - %.2f ", double(w) * double(h) / 1000000.0) + tr("Megapixel");
    const QString camera = CHistoryStore::GetHistoryCameraData(entryPath);
    // Camera data containing "unknown" in any case is left out.
    if (!camera.isEmpty() && !camera.contains(QStringLiteral("unknown"), Qt::CaseInsensitive))
        details.camera = tr("Kameradaten") + QStringLiteral(": ") + camera;
    details.added = tr("Hinzugefügt") + QStringLiteral(": ") + CHistoryStore::GetHistoryDateTime(entryPath);
    return details;
}

HDRHistoryView::HDRHistoryView(QWidget* parent) : HDRInfoDialog(parent)
{
    // Becomes the view CHistoryStore reaches, replacing any earlier one.
    g_current = this;
    QSize screenSize(1920, 1080);
    // Without a primary screen the window is sized for 1920 x 1080.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) screenSize = screen->geometry().size();
    const QSize size = WindowSize(screenSize.width(), screenSize.height());
    m_iWidth = size.width();
    m_iHeight = size.height();
    // A bar top of INT_MAX makes mousePressed ignore every press until calcView has drawn the bar
    // and set its bounds.
    m_iBarLeft = INT_MAX;
    m_iBarTop = INT_MAX;

    setWindowTitle(tr("History Viewer"));
    auto* column = new QVBoxLayout();
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->insertLayout(0, column);

    auto* top = new QHBoxLayout();
    m_pSearch = new GUI::CLineEdit(GUI::CLineEdit::eCLEAR_BUTTON, QString(), this);
    m_pSearch->setObjectName(QStringLiteral("LineeditSearch"));
    m_pSearch->setMaxLength(100);
    m_pSearch->setFixedSize(226, 24);
    m_pSearch->setContextMenuPolicy(Qt::NoContextMenu);
    top->addWidget(m_pSearch, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_pImageButton = new QPushButton(tr("Bilder"), this);
    m_pImageButton->setFixedSize(116, 34);
    m_pImageButton->setCheckable(true);
    m_pImageButton->setChecked(true);
    top->addWidget(m_pImageButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_pProjectButton = new QPushButton(tr("Projekte"), this);
    m_pProjectButton->setFixedSize(116, 34);
    m_pProjectButton->setCheckable(true);
    m_pProjectButton->setChecked(false);
    top->addWidget(m_pProjectButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_pDaysBack = new GUI::CComboBox(this, false);
    m_pDaysBack->setFixedSize(130, 34);
    m_pDaysBack->setMaxVisibleItems(20);
    const char* const labels[6] = {QT_TR_NOOP("heute"),  QT_TR_NOOP("1 Woche"), QT_TR_NOOP("1 Monat"),
                                   QT_TR_NOOP("3 Monate"), QT_TR_NOOP("1 Jahr"), QT_TR_NOOP("alle")};
    const char* const icons[6] = {"HistoryDays_1",  "HistoryDays_7",   "HistoryDays_30",
                                  "HistoryDays_90", "HistoryDays_365", "HistoryDays_all"};
    for (int i = 0; i < 6; ++i)
        m_pDaysBack->addItem(QIcon::fromTheme(QString::fromLatin1(icons[i]), QIcon()),
                             QStringLiteral("  ") + tr(labels[i]), DaysBack[i]);
    // "alle" is selected at start, so no entry is filtered out by age.
    m_pDaysBack->setCurrentIndex(5);
    top->addWidget(m_pDaysBack, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(top);

    m_pViewArea = new historyviewQScrollArea(this);
    m_pViewArea->setFrameShape(QFrame::NoFrame);
    m_pViewArea->setAlignment(Qt::AlignCenter);
    m_pViewArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pViewArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The program's drawn open hand (g_CursorOpenHand), which the main window hands out once its cursors
    // are loaded; Qt's own open hand without a main window.
    const MainWindowServices* window = MainWindowServices::instance();
    m_pViewArea->setCursor(window ? window->openHandCursor() : QCursor(Qt::OpenHandCursor));
    // The area and the label share the computed size, the size calcView renders each frame at.
    m_pViewArea->setFixedSize(m_iWidth, m_iHeight);
    m_pViewArea->setMouseTracking(true);
    m_pViewArea->viewport()->setMouseTracking(true);
    m_pFrameLabel = new historyviewQLabel();
    m_pFrameLabel->setFixedSize(m_iWidth, m_iHeight);
    m_pFrameLabel->setScaledContents(true);
    m_pViewArea->setWidget(m_pFrameLabel);
    column->addWidget(m_pViewArea);

    auto* bottom = new QHBoxLayout();
    m_pClearButton = new QPushButton(tr("History löschen"), this);
    m_pAutoButton = new QPushButton(tr("Automatisch"), this);
    m_pAutoButton->setCheckable(true);
    m_pExitButton = new QPushButton(tr("History Exit"), this);
    for (QPushButton* button : {m_pClearButton, m_pAutoButton, m_pExitButton}) button->setFixedSize(106, 34);
    bottom->addWidget(m_pClearButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    bottom->addWidget(m_pAutoButton, 0, Qt::AlignHCenter | Qt::AlignBottom);
    bottom->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addLayout(bottom);

    setTooltip(m_pSearch, QT_TR_NOOP("Tooltip Historyview Suchfilter"));
    setTooltip(m_pImageButton, QT_TR_NOOP("tooltip Histoyview ImageButton"));
    setTooltip(m_pProjectButton, QT_TR_NOOP("tooltip Histoyview ProjectButton"));
    setTooltip(m_pDaysBack, QT_TR_NOOP("Tooltip History Daysback"));
    setTooltip(m_pClearButton, QT_TR_NOOP("tooltip History löschen"));
    setTooltip(m_pAutoButton, QT_TR_NOOP("tooltip History automatisch"));
    setTooltip(m_pExitButton, QT_TR_NOOP("tooltip Historyview verlassen"));

    // Typing filters at once; the image and project buttons switch strips without filtering again.
    connect(m_pSearch, &QLineEdit::textChanged, this, &HDRHistoryView::filterEntryLists);
    connect(m_pDaysBack, &QComboBox::currentIndexChanged, this, &HDRHistoryView::daysBackIndexChanged);
    connect(m_pImageButton, &QPushButton::clicked, this, &HDRHistoryView::imageButtonClicked);
    connect(m_pProjectButton, &QPushButton::clicked, this, &HDRHistoryView::projectButtonClicked);
    connect(m_pClearButton, &QPushButton::clicked, this, &HDRHistoryView::clearClicked);
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRHistoryView::exitClicked);
    connect(m_pViewArea, &historyviewQScrollArea::doubleClick, this, &HDRHistoryView::doubleClick);
    connect(m_pViewArea, &historyviewQScrollArea::wheelZoom, this, &HDRHistoryView::wheelZoom);
    connect(m_pViewArea, &historyviewQScrollArea::cursorDrag, this, &HDRHistoryView::cursorDrag);
    connect(m_pViewArea, &historyviewQScrollArea::mousePressed, this, &HDRHistoryView::mousePressed);
    resetCache();
}

// Only clears the global when it still points here, so a newer view stays reachable.
HDRHistoryView::~HDRHistoryView()
{
    if (g_current == this) g_current = nullptr;
}

void HDRHistoryView::setTooltip(QWidget* widget, const char* key)
{
    // The tooltip text is translated and wrapped in HTML as a heading with an empty paragraph
    // after it.
    widget->setToolTip(QStringLiteral("<H4><p>") + tr(key) + QStringLiteral("</p></H4><p></p>"));
}

void HDRHistoryView::CreateShortcuts(CShortcutManager* manager)
{
    if (!manager) return;
    // The category is set before creating, so every shortcut below falls into "HistoryViewer".
    manager->SetCategory(QStringLiteral("HistoryViewer"));
    const struct
    {
        const char* name;
        void (HDRHistoryView::*slot)();
    } table[] = {{"previousPage", &HDRHistoryView::previousPage}, {"nextPage", &HDRHistoryView::nextPage},
                 {"toStart", &HDRHistoryView::toStart},           {"toEnd", &HDRHistoryView::toEnd},
                 {"toPrev", &HDRHistoryView::toPrev},             {"toNext", &HDRHistoryView::toNext}};
    for (const auto& entry : table) {
        // Each name is both the manager's shortcut key and the object name; a name the manager
        // returns no shortcut for is skipped.
        QShortcut* shortcut = manager->CreateShortcut(this, QString::fromLatin1(entry.name));
        if (!shortcut) continue;
        shortcut->setObjectName(QString::fromLatin1(entry.name));
        connect(shortcut, &QShortcut::activated, this, entry.slot);
    }
}

void HDRHistoryView::MarkNewEntry(bool isProject)
{
    // A negative position is the marker filterEntryLists checks to slide the strip in to its
    // newest entry.
    if (isProject)
        m_fProjectPos = -1.0f;
    else
        m_fImagePos = -1.0f;
}

// Every accessor below follows this state, so switching strips switches position, target and
// maximum together.
bool HDRHistoryView::imagesShown() const { return m_pImageButton->isChecked(); }
float& HDRHistoryView::targetRef() { return imagesShown() ? m_fImageTarget : m_fProjectTarget; }
float& HDRHistoryView::positionRef() { return imagesShown() ? m_fImagePos : m_fProjectPos; }
float HDRHistoryView::target() const { return imagesShown() ? m_fImageTarget : m_fProjectTarget; }
float HDRHistoryView::shownPosition() const { return imagesShown() ? m_fImagePos : m_fProjectPos; }
float HDRHistoryView::maximum() const { return imagesShown() ? m_fImageMax : m_fProjectMax; }
void HDRHistoryView::setTarget(float value) { targetRef() = value; }
void HDRHistoryView::setShownPosition(float value) { positionRef() = value; }

void HDRHistoryView::boundTargets()
{
    // Only the targets are clamped; positions follow them in calcView, which clamps as it moves.
    m_fImageTarget = Bound(m_fImageTarget, m_fImageMax);
    m_fProjectTarget = Bound(m_fProjectTarget, m_fProjectMax);
}

void HDRHistoryView::resetCache()
{
    // Empty paths mark free slots for CachedThumbnail.
    for (QString& path : m_ThumbPaths) path.clear();
    for (QImage& image : m_ThumbImages) image = QImage();
    m_iNextSlot = 0;
}

const QImage* HDRHistoryView::CachedThumbnail(const QString& path)
{
    if (path.isEmpty()) return nullptr;
    // Search runs from the last slot down; a miss takes the first empty slot, and with none left
    // m_iNextSlot replaces slots in turn, wrapping to 0.
    for (int i = CacheSlots - 1; i >= 0; --i)
        if (m_ThumbPaths[size_t(i)] == path) return &m_ThumbImages[size_t(i)];
    int slot = -1;
    for (int i = 0; i < CacheSlots && slot < 0; ++i)
        if (m_ThumbPaths[size_t(i)].isEmpty()) slot = i;
    if (slot < 0) {
        slot = m_iNextSlot;
        m_iNextSlot = m_iNextSlot >= CacheSlots - 1 ? 0 : m_iNextSlot + 1;
    }
    // A failed load stays cached as a null image, so a broken file is not read again on every frame.
    const ThumbnailLoader& loader = ThumbnailLoaderRef();
    m_ThumbImages[size_t(slot)] = loader ? loader(path) : QImage(path);
    m_ThumbPaths[size_t(slot)] = path;
    // The pointer stays valid until this slot is refilled; calcView uses it before the next
    // lookup.
    return &m_ThumbImages[size_t(slot)];
}

// ---- Opening, filtering, closing --------------------------------------------------------------------------

void HDRHistoryView::showEvent(QShowEvent* event)
{
    // Hover, info fade, bar bounds and choice are reset each time the dialog is shown.
    m_sInfoName.clear();
    m_fInfoOpacity = 0.0f;
    m_iBarLeft = INT_MAX;
    m_iBarTop = INT_MAX;
    m_iBarRight = 0;
    m_iBarBottom = 0;
    m_sHoverPath.clear();
    m_sSelectedPath.clear();

    m_AllImageEntries.clear();
    m_AllProjectEntries.clear();
    // The lists are reloaded with a progress window on every show, so entries written since are
    // included.
    CHistoryStore::CreateHistoryLists(&m_AllProjectEntries, &m_AllImageEntries, true, true, true);
    filterEntryLists();
    m_pAutoButton->setChecked(false);
    // The automatic mode starts just past phase 0, where its target is at the newest entry.
    m_fPhase = 0.01f;
    const bool log = LogOn();
    if (log) {
        LogPrintf("History Viewer initialized... \n");
        LogPrintf("Image Entries found: %d\n", int(m_ImageEntries.size()));
        LogPrintf("Project Entries found: %d\n", int(m_ProjectEntries.size()));
    }

    // The tick adapts to what a frame costs on this machine.
    calcView();
    float total = 0.0f;
    // Five timed frames averaged and raised by half: an average of 12 ms gives 18 ms and a 33.33
    // ms tick.
    for (int i = 0; i < 5; ++i) {
        calcView();
        total += m_pFrameLabel->m_fDuration;
    }
    const float measured = total / 5.0f * 1.5f;
    if (log) LogPrintf("Synctime %g\n", double(measured));
    m_fFrameInterval = SnapFrameInterval(measured);
    if (log) LogPrintf(" to %g\n", double(m_fFrameInterval));
    // A timer left from an earlier show is deleted before a new one starts.
    delete m_pTimer;
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &HDRHistoryView::calcView);
    // The tick is the snapped interval truncated, e.g. 33 ms.
    m_pTimer->start(int(m_fFrameInterval));

    m_pExitButton->setFocus();
    QDialog::showEvent(event);
}

void HDRHistoryView::done(int r)
{
    // Stops frame rendering before the dialog closes; a later show creates a new timer.
    delete m_pTimer;
    m_pTimer = nullptr;
    QDialog::done(r);
}

void HDRHistoryView::filterEntryLists()
{
    m_ImageEntries.clear();
    m_ProjectEntries.clear();
    const qint64 today = QDate::currentDate().toJulianDay();
    const qint64 days = m_pDaysBack->currentData().toInt();
    const QString text = m_pSearch->text();
    // An entry passes when it is no more days old than the choice and one of its image paths
    // contains the search text in any case. An entry without image paths never passes, not even
    // with an empty search text.
    auto passes = [&](const QString& entry) {
        if (today - CHistoryStore::GetHistoryDayNumber(entry) > days) return false;
        const QStringList paths = CHistoryStore::GetHistoryImagePaths(entry);
        return std::any_of(paths.begin(), paths.end(),
                           [&](const QString& path) { return path.contains(text, Qt::CaseInsensitive); });
    };
    for (const QString& entry : m_AllImageEntries)
        if (passes(entry)) m_ImageEntries << entry;
    for (const QString& entry : m_AllProjectEntries)
        if (passes(entry)) m_ProjectEntries << entry;

    // Maxima are the last index, -1 for an empty list.
    m_fImageMax = float(m_ImageEntries.size() - 1);
    m_fProjectMax = float(m_ProjectEntries.size() - 1);
    // A strip marked by a new entry slides in from a quarter entry before its newest one.
    if (m_fImagePos < 0.0f) {
        // With 10 entries the strip starts at 8.75 and aims at 9.
        m_fImagePos = m_fImageMax - 0.25f;
        m_fImageTarget = Bound(m_fImageMax, m_fImageMax);
    }
    if (m_fProjectPos < 0.0f) {
        m_fProjectPos = m_fProjectMax - 0.25f;
        m_fProjectTarget = Bound(m_fProjectMax, m_fProjectMax);
    }
    // Positions are clamped after the lists shrink, so a narrower filter never leaves a strip
    // beyond its last entry.
    m_fImagePos = Bound(m_fImagePos, m_fImageMax);
    m_fProjectPos = Bound(m_fProjectPos, m_fProjectMax);
    boundTargets();
    m_pImageButton->setText(tr("Bilder") + QString::asprintf(" (%d)", int(m_ImageEntries.size())));
    m_pProjectButton->setText(tr("Projekte") + QString::asprintf(" (%d)", int(m_ProjectEntries.size())));
}

// ---- Frame ------------------------------------------------------------------------------------------------

void HDRHistoryView::calcView()
{
    const double start = MP_GetTimestamp();
    const int W = m_iWidth;
    const int H = m_iHeight;
    // Four bytes per pixel for the RGB32 frame; without a buffer nothing is drawn, but the
    // position still moves.
    auto* buffer = reinterpret_cast<uchar*>(MP_GetBuffer(std::uint64_t(W) * std::uint64_t(H) * 4u));

    float& target = targetRef();
    float& position = positionRef();
    const float max = maximum();
    if (m_pAutoButton->isChecked()) {
        // The target swings by cosine from the newest entry at phase 0 to the first at 0.5. The
        // phase grows per second by about 0.233 / max whatever the tick, so a full swing over ten
        // entries (max 9) takes about 39 seconds.
        target = (std::cos(2.0f * Pi * m_fPhase) + 1.0f) / 2.0f * max;
        m_fPhase += (m_fFrameInterval / 30.0f * 0.007f) / std::max(1.0f, max);
        if (m_fPhase > 1.0f) m_fPhase -= 1.0f;
    }
    // Each tick closes 0.1 * interval/30 of the remaining distance, so the easing speed per second
    // hardly depends on the tick: at 33.33 ms a distance of 1 drops to about 0.889.
    position = Bound(position - (position - target) * m_fFrameInterval / 30.0f * 0.1f, max);
    const float c = position;
    const QStringList& entries = imagesShown() ? m_ImageEntries : m_ProjectEntries;
    const int count = int(entries.size());
    QString hover;

    if (buffer) {
        // The QImage paints straight into the buffer. The upper half is c1; the lower half blends
        // linearly to c2, e.g. with H = 864 the row y = 648 is halfway.
        QImage frame(buffer, W, H, W * 4, QImage::Format_RGB32);
        const QColor c1 = StyleColor("STYLE_BACKGROUND");
        const QColor c2 = StyleColor("STYLE_BACKGROUND+6");
        const int m = H / 2;
        for (int y = 0; y < H; ++y) {
            QRgb colour = qRgb(c1.red(), c1.green(), c1.blue());
            if (y >= m && m > 0)
                colour = qRgb(c1.red() + (c2.red() - c1.red()) * (y - m) / m,
                              c1.green() + (c2.green() - c1.green()) * (y - m) / m,
                              c1.blue() + (c2.blue() - c1.blue()) * (y - m) / m);
            auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
            std::fill(row, row + W, colour);
        }

        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // The whole part picks the entry at slot 0 and the fraction shifts all slots; j runs over
        // five entries on each side.
        const int base = int(c);
        const float f = c - float(base);
        int hovered = -1;
        for (int j = -5; j <= 5; ++j) {
            const int k = base + j;
            if (k < 0 || k >= count) continue;
            const QImage* thumbnail = CachedThumbnail(CHistoryStore::ThumbnailPath(entries.at(k)));
            // An entry whose thumbnail is missing or unreadable leaves its slot empty but keeps
            // its place in the count.
            if (!thumbnail || thumbnail->isNull()) continue;
            const SlotGeometry g = Slot(j, f, W, H, thumbnail->width(), thumbnail->height());
            const int w = g.rect.width();
            const int h = g.rect.height();
            float opacity = g.opacity;
            const int mx = m_pViewArea->mouseX();
            const int my = m_pViewArea->mouseY();
            // The hover test uses the drawn rectangle's bounds; where thumbnails overlap, the one
            // drawn later, with the higher j, wins.
            if (int(g.centerX - float(w) / 2.0f) <= mx && mx < int(g.centerX + float(w) / 2.0f) &&
                int(g.baseline - float(h)) <= my && my < int(g.baseline)) {
                hovered = k;
                hover = entries.at(k);
                opacity = 1.0f;
            }
            painter.setOpacity(opacity);
            painter.drawImage(g.rect, *thumbnail);
            // The reflection is half as high, flipped vertically and set 40 * s below the
            // baseline.
            if (w > 0 && h / 2 > 0) {
                painter.setOpacity(g.reflectionOpacity);
                const QImage reflection =
                    thumbnail->scaled(w, h / 2, Qt::IgnoreAspectRatio, Qt::FastTransformation).mirrored(false, true);
                painter.drawImage(QPoint(g.rect.left(), int(g.baseline + 40.0f * g.s)), reflection);
            }
        }

        QFont font(QStringLiteral("Arial"));
        font.setStyleStrategy(QFont::NoAntialias);
        const QColor white(255, 255, 255, 240);
        if (hovered >= 0) {
            const Details details = DetailsFor(hover, hovered, count, W);
            // While the same name stays hovered the text fades in by 0.005 per millisecond of the
            // last frame, full after about 200 ms; a new name restarts at 0.
            if (details.name == m_sInfoName) {
                m_fInfoOpacity = std::clamp(m_fInfoOpacity + m_pFrameLabel->m_fDuration * 0.005f, 0.0f, 1.0f);
            } else {
                m_sInfoName = details.name;
                m_fInfoOpacity = 0.0f;
            }
            m_LastDetails = details;
            // The font grows with the frame width: 1728 gives 19 points.
            font.setPointSize(W / 240 + 12);
            painter.setFont(font);
            painter.setPen(white);
            painter.setOpacity(m_fInfoOpacity);
            // Each text line is centred in a band 5% of the height high, placed at fixed fractions
            // of the height.
            const int band = int(float(H) * 0.05f);
            auto line = [&](float top, const QString& text) {
                if (!text.isEmpty())
                    painter.drawText(QRect(0, int(float(H) * top), W, band), Qt::AlignCenter, text);
            };
            line(0.08f, details.name);
            line(0.03f, details.entry);
            line(0.13f, details.resolution);
            line(0.85f, details.camera);
            line(0.9f, details.added);
        } else {
            m_sInfoName.clear();
            m_fInfoOpacity = 0.0f;
            m_LastDetails = Details();
        }

        if (count < 1) {
            font.setPointSize(24);
            painter.setFont(font);
            painter.setPen(white);
            painter.setOpacity(1.0);
            // Source composition writes the text as it is, not blended over the background.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawText(QRect(0, int(float(H) * 0.45f), W, int(float(H) * 0.1f)), Qt::AlignCenter,
                             tr("keine Einträge gefunden"));
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }

        const int yb = int(float(H) * 0.98f);
        painter.setPen(white);
        painter.setBrush(white);
        painter.setOpacity(0.5);
        painter.drawLine(0, yb, W, yb);
        painter.setOpacity(1.0);
        const QRect dot = BarDot(W, H, c, count);
        if (!dot.isNull()) painter.drawEllipse(dot);
        // The bar's press area spans the full width and reaches from 10 pixels above 96% of the
        // height to 10 below the bottom; mousePressed reads these bounds.
        m_iBarLeft = 0;
        m_iBarTop = int(float(H) * 0.96f) - 10;
        m_iBarRight = W;
        m_iBarBottom = H + 10;
        painter.end();

        MainWindowServices* window = MainWindowServices::instance();
        // The main window's thread-safe helper makes the pixmap when a main window exists;
        // otherwise Qt converts the frame directly.
        m_pFrameLabel->setPixmap(window ? window->CreatePixmapThreadSafe(frame) : QPixmap::fromImage(frame));
    } else {
        m_LastDetails = Details();
    }

    // Empty when nothing is hovered; doubleClick takes its choice from here.
    m_sHoverPath = hover;
    // The cost of this frame drives the next frame's fade and showEvent's tick measurement.
    m_pFrameLabel->m_fDuration = float(MP_GetElapsedMs(start));
}

// ---- Navigation and choice --------------------------------------------------------------------------------

void HDRHistoryView::previousPage()
{
    // int() truncates toward zero: a target of 7.3 goes to 4.79 and then 4, while nextPage takes
    // it to 10; from 0.3 the result -0.21 truncates to 0.
    targetRef() = float(int(target() - 2.51f));
    boundTargets();
}

void HDRHistoryView::nextPage()
{
    targetRef() = float(int(target() + 3.0f));
    boundTargets();
}

void HDRHistoryView::toPrev()
{
    // A target on an entry moves to the previous one, 7.0 to 6.49 to 6; 7.3 also goes to 6.
    targetRef() = float(int(target() - 0.51f));
    boundTargets();
}

void HDRHistoryView::toNext()
{
    targetRef() = float(int(target() + 1.0f));
    boundTargets();
}

void HDRHistoryView::toStart() { targetRef() = 0.0f; }

void HDRHistoryView::toEnd() { targetRef() = maximum(); }

void HDRHistoryView::cursorDrag(qint32 iDeltaX, qint32 iDeltaY)
{
    (void)iDeltaY;
    m_pAutoButton->setChecked(false);
    // About 280 pixels of drag move one entry; a drag stops the automatic mode.
    targetRef() += float(iDeltaX) / 350.0f * 1.25f;
    boundTargets();
}

void HDRHistoryView::mousePressed(qint32 iPosX, qint32 iPosY)
{
    // Presses outside the bar's band are ignored, also before the first frame, while the top is
    // INT_MAX.
    if (iPosY < m_iBarTop || iPosY > m_iBarBottom) return;
    m_pAutoButton->setChecked(false);
    const float span = float(m_iBarRight - m_iBarLeft);
    const float relative = span > 0.0f ? std::clamp(float(iPosX - m_iBarLeft) / span, 0.0f, 1.0f) : 0.0f;
    const int count = int((imagesShown() ? m_ImageEntries : m_ProjectEntries).size());
    // The press's share of the bar width picks the entry: x = 864 on a 1728-wide bar with 11
    // entries aims at entry 5.
    targetRef() = relative * float(count - 1);
}

// The wheel is accepted by the area but moves nothing.
void HDRHistoryView::wheelZoom(qint32 iDelta) { (void)iDelta; }

void HDRHistoryView::imageButtonClicked()
{
    // The two buttons are made exclusive here; clamping keeps the shown strip's target in range.
    m_pImageButton->setChecked(true);
    m_pProjectButton->setChecked(false);
    boundTargets();
}

void HDRHistoryView::projectButtonClicked()
{
    m_pProjectButton->setChecked(true);
    m_pImageButton->setChecked(false);
    boundTargets();
}

void HDRHistoryView::daysBackIndexChanged() { filterEntryLists(); }

void HDRHistoryView::doubleClick()
{
    // m_sSelectedPath keeps the hovered entry's path after the dialog closes; with nothing hovered
    // the dialog stays open.
    m_sSelectedPath = m_sHoverPath;
    if (m_sSelectedPath.isEmpty()) return;
    m_pAutoButton->setChecked(false);
    close();
}

void HDRHistoryView::exitClicked() { close(); }

void HDRHistoryView::clearClicked()
{
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    // Without an options window the question is always asked; only the default button goes on to
    // delete.
    if (!options || options->securityQueriesEnabled()) {
        HDRMessageBox box(this, QMessageBox::Question, tr("History löschen?"),
                          tr("Wollen Sie alle History Einträge endgültig löschen?"), tr("Ja"), tr("Nein"));
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        box.selectDefaultButton();
        box.exec();
        if (!box.isDefaultButtonClicked()) return;
    }
    // Deletes every history file; emptying the cache keeps removed thumbnails from being shown
    // again.
    CHistoryStore::ClearHistory();
    resetCache();
    close();
}
