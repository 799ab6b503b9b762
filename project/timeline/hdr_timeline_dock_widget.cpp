/*
 * Shows the undo history as a horizontal, scrolling row of entries, each a framed thumbnail with
 * load, note and delete buttons, backed by numbered undo folders under the user folder. Seven
 * lists (labels, notes, the three button lists, frames, tool tips) are kept index-aligned with
 * each other and with the folder numbers: AddEntry appends to all of them, and RemoveEntry renames
 * the later folders down and drops the same index from every list. m_iLastLevel holds the highest
 * level and drives the disk-size sums, the pruning of old entries and the title. Buttons and
 * labels find their entry by looking up the signal's sender in the matching list; loading an entry
 * goes through the project controller.
 */
#include "hdr_timeline_dock_widget.h"

#include "project_controller.h"
#include "remove_dir.h"
#include "undo_thumbnail.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/user_paths.h"
#include "engine/core/display_conversion.h"
#include "engine/core/mp_alloc.h"
#include "engine/core/mp_state.h"
#include "engine/core/progress.h"
#include "foundation/dialogs/hdr_input_dialog.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "hdrui/hdr_exposure_label.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// Holds the injected disk-space query. It is empty unless a test sets one, in which case the
// engine is asked instead.
HDRTimelineDockWidget::DiskSpaceFunction& DiskSpace()
{
    static HDRTimelineDockWidget::DiskSpaceFunction function;
    return function;
}

constexpr double BytesPerGiB = 1024.0 * 1024.0 * 1024.0;
// Starting capacity of each entry list; the lists still grow beyond it.
constexpr int ReservedEntries = 100;

// Translates the key when called and wraps it in heading and paragraph markup followed by an empty
// paragraph.
QString ButtonToolTip(const char* key)
{
    return QStringLiteral("<H4><p>") + QCoreApplication::translate("HDRTimelineDockWidget", key) +
           QStringLiteral("</p></H4><p></p>");
}

}  // namespace

// The dock stays at the bottom edge with a fixed height, and entries are laid out left to right
// inside a scroll area whose horizontal bar is always shown. The title is set last, so an empty
// history shows only the base title.
HDRTimelineDockWidget::HDRTimelineDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags), m_sBaseTitle(title)
{
    setAllowedAreas(Qt::BottomDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setContentsMargins(0, 0, 0, 0);
    setMinimumWidth(640);
    setFixedHeight(188);

    m_pContainer = new QWidget(this);
    m_pRowLayout = new QHBoxLayout(m_pContainer);
    m_pRowLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setWidget(m_pContainer);
    setWidget(m_pScrollArea);

    m_Labels.reserve(ReservedEntries);
    m_Notes.reserve(ReservedEntries);
    m_LoadButtons.reserve(ReservedEntries);
    m_NoteButtons.reserve(ReservedEntries);
    m_DeleteButtons.reserve(ReservedEntries);
    m_Frames.reserve(ReservedEntries);
    m_ToolTips.reserve(ReservedEntries);
    UpdateTitle();
}

HDRTimelineDockWidget::~HDRTimelineDockWidget() = default;

// An empty function brings back the engine's disk query.
void HDRTimelineDockWidget::SetDiskSpaceFunctionForTest(DiskSpaceFunction function)
{
    DiskSpace() = std::move(function);
}

// Returns free space in GiB, or -1 when unknown. An injected query's free value is passed through
// unchanged.
double HDRTimelineDockWidget::FreeSpaceGiB()
{
    double total = -1.0, free = -1.0;
    if (DiskSpace()) {
        DiskSpace()(&total, &free);
        return free;
    }
    MP_UI_GetDiskSpace(QFile::encodeName(UserPaths::userFolder()).constData(), &total, &free);
    // The engine answers in units of 2^20 bytes.
    return free < 0.0 ? -1.0 : free / 1024.0;
}

// The user folder is joined without a separator, so it must end in one: level 3 gives "<user
// folder>temp3".
QString HDRTimelineDockWidget::UndoFolder(int level) const
{
    return UserPaths::userFolder() + QStringLiteral("temp%1").arg(level);
}

void HDRTimelineDockWidget::AdjustFloatingSize(bool adjust)
{
    if (adjust && isFloating()) adjustSize();
}

// Recursively sums the sizes of all files in levels 0 to m_iLastLevel, hidden and system ones
// included and links skipped. The sum starts at -1, so an empty history or no levels gives a
// negative size, which callers read as nothing to prune.
double HDRTimelineDockWidget::GetUndoSize() const
{
    double bytes = -1.0;
    for (int level = 0; level <= m_iLastLevel; ++level) {
        QDirIterator it(UndoFolder(level), QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            bytes += double(it.fileInfo().size());
        }
    }
    return bytes / BytesPerGiB;
}

// Returns how many of the oldest entries to drop, or -1 if none. It takes the larger of the count
// above maxCount and the space shortfall divided by the average entry size, truncated. Example: 6
// entries (last 5), maxCount 4, 3 GiB used, 1 GiB free, 2 GiB wanted: over = 2 and shortfall =
// int(1 / 0.5) = 2, giving 2.
int HDRTimelineDockWidget::GetEntriesToRemove(int maxCount, double minFreeGiB) const
{
    const double total = GetUndoSize();
    const double free = FreeSpaceGiB();
    const int last = m_iLastLevel;
    const int count = last + 1;
    // At least two entries, known positive sizes, and either too little space or too many entries.
    if (!(total > 0.0 && free > 0.0 && last >= 1 && (free < minFreeGiB || last >= maxCount))) return -1;
    const int over = last >= maxCount ? count - maxCount : 0;
    const int shortfall = free < minFreeGiB ? int((minFreeGiB - free) / (total / count)) : 0;
    return std::max(over, shortfall);
}

// Notes over 25 characters become their first 22 plus "...", which is again 25; a note of exactly
// 25 stays whole.
QString HDRTimelineDockWidget::FrameTitle(const QString& note)
{
    return note.size() > 25 ? note.left(22) + QStringLiteral("...") : note;
}

// Uses undo.png when it exists and undo.jpg otherwise, whether or not that file exists.
QString HDRTimelineDockWidget::BuildToolTip(int level, const QString& text) const
{
    const QString folder = UndoFolder(level) + QLatin1Char('/');
    QString path = folder + QStringLiteral("undo.png");
    if (!QFileInfo::exists(path)) path = folder + QStringLiteral("undo.jpg");
    // Notes and folder names are the user's own text: escaped, they can neither break the markup nor the
    // image's address.
    return QStringLiteral("<H3>") + text.toHtmlEscaped() + QStringLiteral("<br/>") + QStringLiteral("</H3>") +
           QStringLiteral("<img src = '") + path.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;")) +
           QStringLiteral("'") + QStringLiteral(">");
}

// Rebuilds each tool tip from its current index, so after renumbering each one points at the right
// folder. Entries made without a thumbnail keep an empty tool tip.
void HDRTimelineDockWidget::UpdateToolTips()
{
    for (int i = 0; i < m_ToolTips.size(); ++i)
        if (!m_ToolTips[i].isEmpty()) m_ToolTips[i] = BuildToolTip(i, m_Notes.value(i));
}

// Converts the 48-bit RGB thumbnail into a temporary 32-bit ARGB buffer. A QImage built on outside
// memory does not own it, so a copy is taken before the buffer is freed. Only entries with a
// thumbnail get a tool tip and hover connections. The new entry is then selected and scrolled into
// view.
void HDRTimelineDockWidget::AddEntry(const unsigned short* thumbnail, int width, int height, int level,
                                     const QString& text, bool updateTitle)
{
    auto* frame = new QGroupBox(FrameTitle(text), this);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    m_pRowLayout->addWidget(frame);
    m_Frames.append(frame);

    auto* label = new HDRExposureLabel(frame);
    frameLayout->addWidget(label);
    label->setFixedSize(UndoThumbWidth, UndoThumbHeight);
    label->setHighlight(false);

    QString toolTip;
    auto* display = static_cast<unsigned int*>(
        width > 0 && height > 0 ? MP_Malloc(std::size_t(width) * height * 4) : nullptr);
    if (display && thumbnail) {
        MP_MT_ConvertRGB48toARGB8888(width, height, thumbnail, display);
        const QImage image(reinterpret_cast<const uchar*>(display), width, height, width * 4, QImage::Format_ARGB32);
        MainWindowServices* window = MainWindowServices::instance();
        const QImage copy = image.copy();
        // Goes through the main window's thread-safe pixmap creation when one is registered.
        label->setPixmap(window ? window->CreatePixmapThreadSafe(copy) : QPixmap::fromImage(copy));
        label->setScaledContents(true);
        label->m_iBorderWidth = 2;
        label->m_bKeepHighlight = true;
        label->m_bClickLocked = true;
        toolTip = BuildToolTip(level, text);
        connect(label, &HDRExposureLabel::entered, this, &HDRTimelineDockWidget::labelEntered);
        connect(label, &HDRExposureLabel::left, this, &HDRTimelineDockWidget::labelLeft);
    }
    MP_Free(display);

    // Runs before the new entry is appended, so only the existing tool tips are refreshed.
    UpdateToolTips();
    m_Labels.append(label);
    m_Notes.append(text);
    m_ToolTips.append(toolTip);

    auto* column = new QVBoxLayout();
    frameLayout->addLayout(column);
    // One row per button: its slot is connected, and the button is appended to its list, so the
    // button's index in that list matches the entry's index.
    struct ButtonSpec {
        const char* icon;
        const char* tip;
        Qt::Alignment alignment;
        void (HDRTimelineDockWidget::*slot)();
        QList<QPushButton*>* list;
    };
    const ButtonSpec specs[] = {
        {"TimelineLoad", QT_TRANSLATE_NOOP("HDRTimelineDockWidget", "tooltip Timeline-Punkt einladen"),
         Qt::AlignTop | Qt::AlignHCenter, &HDRTimelineDockWidget::loadButtonClicked, &m_LoadButtons},
        {"TimelineEdit", QT_TRANSLATE_NOOP("HDRTimelineDockWidget", "tooltip Timeline-Notiz editieren"),
         Qt::AlignCenter, &HDRTimelineDockWidget::noteButtonClicked, &m_NoteButtons},
        {"TimelineDelete", QT_TRANSLATE_NOOP("HDRTimelineDockWidget", "tooltip Timeline-Punkt löschen"),
         Qt::AlignBottom | Qt::AlignHCenter, &HDRTimelineDockWidget::deleteButtonClicked, &m_DeleteButtons},
    };
    for (const ButtonSpec& spec : specs) {
        auto* button = new QPushButton(frame);
        button->setCheckable(false);
        button->setFixedSize(26, 26);
        button->setIcon(QIcon::fromTheme(QLatin1String(spec.icon)));
        // QT_TRANSLATE_NOOP only marks the text; ButtonToolTip translates it.
        button->setToolTip(ButtonToolTip(spec.tip));
        column->addWidget(button, 0, spec.alignment);
        connect(button, &QPushButton::clicked, this, spec.slot);
        spec.list->append(button);
    }

    DeselectAll();
    SelectEntry(int(m_Labels.size()) - 1);
    m_pContainer->adjustSize();
    // Lets the layout take in the new frame, so the scroll bar's maximum covers it before
    // scrolling to the end.
    QCoreApplication::processEvents();
    m_pScrollArea->horizontalScrollBar()->setValue(m_pScrollArea->horizontalScrollBar()->maximum());
    // Assumes entries are added in level order; the last one added sets the highest level.
    m_iLastLevel = level;
    if (updateTitle) UpdateTitle();
}

// Deletes the widgets only; callers must then remove the index from every list. Label and buttons
// are children of the frame. Deleting them first takes them out of it, so deleting the frame does
// not reach them again.
void HDRTimelineDockWidget::DeleteEntryWidgets(int index)
{
    delete m_Labels[index];
    delete m_LoadButtons[index];
    delete m_NoteButtons[index];
    delete m_DeleteButtons[index];
    delete m_Frames[index];
}

// If folder n cannot be removed, nothing changes. Otherwise the later folders are renamed one
// number down and the lists drop index n. After a failed rename, the entries that no longer match
// their folders are trimmed too.
void HDRTimelineDockWidget::RemoveEntry(int n)
{
    if (n < 0 || n >= m_Labels.size()) return;
    if (!removeDir(UndoFolder(n))) {
        LogPrintf("Timeline: undo folder %d could not be removed\n", n);
        return;
    }
    // Example: 5 entries, remove n = 1, and renaming 3 to 2 fails at c = 2, so keep = 2. The 4
    // remaining entries are trimmed to 2, removed = 4 - 1 = 3, and m_iLastLevel becomes 1.
    int keep = int(m_Labels.size()) - 1;   // entries that still match their folders after the renumbering
    for (int c = n; c < m_iLastLevel; ++c) {
        if (!QDir().rename(UndoFolder(c + 1), UndoFolder(c))) {
            LogPrintf("Timeline: undo folder %d could not be renamed to %d\n", c + 1, c);
            keep = c;
            break;
        }
    }
    DeleteEntryWidgets(n);
    m_Labels.removeAt(n);
    m_Notes.removeAt(n);
    m_LoadButtons.removeAt(n);
    m_NoteButtons.removeAt(n);
    m_DeleteButtons.removeAt(n);
    m_Frames.removeAt(n);
    m_ToolTips.removeAt(n);
    // After a failed rename the entries from that number on no longer match their folders: they go, and the
    // folders left over go with the next clean-up of the undo folders.
    while (m_Labels.size() > keep) {
        const int last = int(m_Labels.size()) - 1;
        DeleteEntryWidgets(last);
        m_Labels.removeAt(last);
        m_Notes.removeAt(last);
        m_LoadButtons.removeAt(last);
        m_NoteButtons.removeAt(last);
        m_DeleteButtons.removeAt(last);
        m_Frames.removeAt(last);
        m_ToolTips.removeAt(last);
    }
    const int removed = m_iLastLevel - (int(m_Labels.size()) - 1);
    // Keeps the controller's undo level in step with the entries that went.
    if (m_pController)
        m_pController->setUndoLevel(m_pController->undoLevel() - removed);
    m_iLastLevel -= removed;
    UpdateTitle();
    if (MainWindowServices* window = MainWindowServices::instance()) window->syncTimelineAction();
    UpdateToolTips();
}

// Removes entry 0 until the conditions of GetEntriesToRemove no longer hold, measuring size and
// free space again after each removal. expected only scales the progress: with 2 expected, the
// first removal reports 0.5. Step 17 always ends at 1.0.
void HDRTimelineDockWidget::RemoveOldestEntries(int maxCount, double minFreeGiB, int expected)
{
    if (expected <= 0) return;
    int removed = 0;
    for (;;) {
        const double total = GetUndoSize();
        const double free = FreeSpaceGiB();
        const int last = m_iLastLevel;
        if (total <= 0.0 || free <= 0.0 || (free >= minFreeGiB && last < maxCount) || last < 1) break;
        const int before = GetCount();
        RemoveEntry(0);
        if (GetCount() == before) break;   // the folder could not go: trying again would not end
        ++removed;
        HDRProgressThread::SetStepProgress(17, float(removed) / float(expected));
    }
    HDRProgressThread::SetStepProgress(17, 1.0f);
}

void HDRTimelineDockWidget::Clear()
{
    // While an undo is loading, the widgets and lists stay; only the level and the flag are reset,
    // so the flag lasts for one call.
    if (!m_bLoadingUndo) {
        for (int i = 0; i < m_Labels.size(); ++i) DeleteEntryWidgets(i);
        m_Labels.clear();
        m_Notes.clear();
        m_LoadButtons.clear();
        m_NoteButtons.clear();
        m_DeleteButtons.clear();
        m_Frames.clear();
        m_ToolTips.clear();
    }
    m_iLastLevel = -1;
    m_bLoadingUndo = false;
    UpdateTitle();
}

void HDRTimelineDockWidget::UpdateTitle()
{
    QString title = m_sBaseTitle;
    const int n = GetCount();
    if (n > 0) {
        title += QStringLiteral(" - %1 ").arg(n) +
                 (n == 1 ? tr("Undo-Eintrag") : tr("Undo-Einträge"));
        const double size = GetUndoSize();
        if (size > 0.0) title += QString::asprintf(" - %.2f GB ", size);
        const double free = FreeSpaceGiB();
        if (free >= 0.0) title += QString::asprintf("(%.2f GB ", free) + tr("verfügbar") + QStringLiteral(")");
    }
    setWindowTitle(title);
}

void HDRTimelineDockWidget::DeselectAll()
{
    for (HDRExposureLabel* label : std::as_const(m_Labels)) label->setHighlight(false);
}

void HDRTimelineDockWidget::SelectEntry(int index)
{
    // value() yields null for an index out of range, so -1 selects nothing.
    if (HDRExposureLabel* label = m_Labels.value(index)) label->setHighlight(true);
}

// Saves an undo point first when the controller counts more changes than the threshold, even if
// the index is invalid. The button passes 3 and a double click passes 2. The loading flag is set
// before loading.
void HDRTimelineDockWidget::LoadEntry(int index, int threshold)
{
    if (m_pController && m_pController->undoChangeCount() > threshold) m_pController->saveUndoPoint();
    if (index < 0 || !m_pController) return;
    m_bLoadingUndo = true;
    m_pController->LoadUndo(index);
    DeselectAll();
    SelectEntry(index);
}

void HDRTimelineDockWidget::loadButtonClicked()
{
    LoadEntry(int(m_LoadButtons.indexOf(qobject_cast<QPushButton*>(sender()))), 3);
}

void HDRTimelineDockWidget::labelDoubleClicked()
{
    auto* label = qobject_cast<HDRExposureLabel*>(sender());
    if (label) label->setHighlight(true);
    LoadEntry(int(m_Labels.indexOf(label)), 2);
}

void HDRTimelineDockWidget::labelClicked()
{
    auto* label = qobject_cast<HDRExposureLabel*>(sender());
    DeselectAll();
    if (label) label->setHighlight(true);
}

// On OK, the note is saved under the key "datetime" in the entry folder's datetime.ini, and the
// frame title, the stored note and the tool tips follow. On cancel, nothing changes.
void HDRTimelineDockWidget::noteButtonClicked()
{
    const int index = int(m_NoteButtons.indexOf(qobject_cast<QPushButton*>(sender())));
    if (index < 0 || !m_Frames.value(index)) return;
    HDRInputDialog dialog(this, tr("Notiz eintragen"), tr("Geben Sie eine Notiz ein:"), m_Notes[index], tr("OK"),
                          tr("Abbrechen"));
    dialog.setStyleSheet(QStringLiteral("QPushButton{min-width:80px; min-height: 25px}"));
    dialog.setModal(true);
    if (dialog.exec() != QDialog::Accepted) return;
    const QString text = dialog.textValue();
    QSettings dateFile(UndoFolder(index) + QStringLiteral("/datetime.ini"), QSettings::IniFormat);
    dateFile.setValue(QStringLiteral("datetime"), text);
    m_Frames[index]->setTitle(FrameTitle(text));
    m_Notes[index] = text;
    UpdateToolTips();
}

// Asks for confirmation when security queries are on or no options window is registered; only the
// default button goes on to delete.
void HDRTimelineDockWidget::deleteButtonClicked()
{
    const int index = int(m_DeleteButtons.indexOf(qobject_cast<QPushButton*>(sender())));
    if (index < 0) return;
    OptionsWindowServices* options = OptionsWindowServices::instance();
    if (!options || options->securityQueriesEnabled()) {
        HDRMessageBox box(this, QMessageBox::Question, tr("Löschen eines Undo-Punktes"),
                          tr("Soll dieser Undo-Punkt wirklich gelöscht werden?"), tr("Ja"), tr("Nein"));
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        box.exec();
        if (!box.isDefaultButtonClicked()) return;
    }
    RemoveEntry(index);
}

// Shows the stored tool tip at a position worked out from the screen width and the main window's
// geometry, which is an empty rectangle without a window.
void HDRTimelineDockWidget::labelEntered()
{
    const int index = int(m_Labels.indexOf(qobject_cast<HDRExposureLabel*>(sender())));
    if (index < 0) return;
    MainWindowServices* window = MainWindowServices::instance();
    const QRect geometry = window ? window->geometry() : QRect();
    QToolTip::showText(TimelineTooltipPosition(CProjectController::ScreenWidth(), geometry), m_ToolTips[index]);
}

void HDRTimelineDockWidget::labelLeft() {}

// Emits SigClosed before the default close handling.
void HDRTimelineDockWidget::closeEvent(QCloseEvent* event)
{
    emit SigClosed();
    QDockWidget::closeEvent(event);
}
