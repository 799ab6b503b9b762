// The shortcut manager: the three value forms with their Shift and Ctrl variants, the register of handed-out
// sequences, the shortcuts it creates, a missing file, and the shipped shortcuts.ini.
#include "shortcuts/shortcut_manager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QShortcut>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The fixture covers each value form the manager reads: a Qt key name (moveLeft), key text
// (Ctrl+D, F5), a QKeySequence standard key (zoomIn). It also holds a name the manager treats as
// unknown (x), a standard key it refuses (helpAct) and an empty value (newProjectAct), and it
// repeats deleteSelected under GeometryPainter and StencilPainter so the sections must be kept
// apart.
const char kFixture[] = "[GeometryPainter]\n"
                        "moveLeft=Qt::Key_Left\n"
                        "deleteSelected=Ctrl+D\n"
                        "[Other]\n"
                        "zoomIn=QKeySequence::ZoomIn\n"
                        "realtimeMode=Qt::Key_Space\n"
                        "x=Qt::Key_Nothing\n"
                        "[Menu]\n"
                        "saveProjectAct=F5\n"
                        "exitAct=Ctrl+Q\n"
                        "helpAct=QKeySequence::FullScreen\n"
                        "newProjectAct=\n"
                        "[StencilPainter]\n"
                        "deleteSelected=Del\n";

// Writes the given text to shortcuts.ini inside a temporary folder that is removed when the object
// dies, so each test gets its own file.
class ShortcutFile
{
public:
    // m_dir is declared before m_path, so it is constructed first and m_dir.path() is already
    // valid when m_path is built here.
    explicit ShortcutFile(const char* text = kFixture) : m_path(m_dir.path() + "/shortcuts.ini")
    {
        QFile f(m_path);
        // If opening fails, no file is written and the manager later sees a missing file, which
        // yields empty sequences rather than an error.
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// PortableText gives the same English spelling ("Ctrl+Left") on every platform, so expected
// strings can be written literally.
QString Portable(const QKeySequence& s) { return s.toString(QKeySequence::PortableText); }

// Reads the register entry by entry, from index 0 to count - 1, as portable strings so a whole
// list can be compared with one EXPECT_EQ.
std::vector<QString> Registered(const CShortcutManager& m, const QString& category, const QString& key)
{
    std::vector<QString> out;
    for (int i = 0; i < m.GetUsedKeySequenceCount(category, key); ++i)
        out.push_back(Portable(m.GetUsedKeySequence(category, key, i)));
    return out;
}

// One row of the table: the key is requested under the category once per value in modifiers, in
// order. handedOut[i] is what request i must return, and registered is the list the register holds
// afterwards.
struct Lookup
{
    const char* what;
    const char* category;
    const char* key;
    std::vector<int> modifiers;
    std::vector<QString> handedOut;   // portable text per request
    std::vector<QString> registered;
};

TEST(ShortcutManager, ValueFormsVariantsAndRegister)
{
    // The platform's own ZoomIn binding is used instead of a literal because it differs between
    // platforms; it must not be empty, or the zoomIn row would pass trivially.
    const QString zoomIn = Portable(QKeySequence(QKeySequence::ZoomIn));
    ASSERT_FALSE(zoomIn.isEmpty());
    // The Shift modifier with no key, which is what the manager hands out for the unknown name x
    // when Shift is asked for.
    const QString shiftOnly = Portable(QKeySequence(QKeyCombination::fromCombined(Qt::ShiftModifier)));
    // All rows run in order against one manager, so the registration order checked at the end
    // follows this table. Repeats are registered once: zoomIn is handed out three times but
    // registered once. Out-of-range variants 7 and -1 both give the plain Ctrl+D.
    const Lookup cases[] = {
        {"key name with every variant", "GeometryPainter", "moveLeft", {eMODIFIER_NONE, eMODIFIER_SHIFT, eMODIFIER_CTRL},
         {"Left", "Shift+Left", "Ctrl+Left"}, {"Left", "Shift+Left", "Ctrl+Left"}},
        {"standard key ignores the variant", "Other", "zoomIn", {eMODIFIER_NONE, eMODIFIER_SHIFT, eMODIFIER_CTRL},
         {zoomIn, zoomIn, zoomIn}, {zoomIn}},
        {"key text with Ctrl", "Menu", "saveProjectAct", {eMODIFIER_CTRL}, {"Ctrl+F5"}, {"Ctrl+F5"}},
        {"key text with Shift", "Menu", "exitAct", {eMODIFIER_NONE, eMODIFIER_SHIFT}, {"Ctrl+Q", "Ctrl+Shift+Q"},
         {"Ctrl+Q", "Ctrl+Shift+Q"}},
        {"space key", "Other", "realtimeMode", {eMODIFIER_NONE}, {"Space"}, {"Space"}},
        {"unknown key name: nothing plain, the modifier alone with Shift", "Other", "x",
         {eMODIFIER_NONE, eMODIFIER_SHIFT}, {"", shiftOnly}, {shiftOnly}},
        {"later standard keys are not accepted", "Menu", "helpAct", {eMODIFIER_NONE}, {""}, {}},
        {"empty value", "Menu", "newProjectAct", {eMODIFIER_NONE}, {""}, {}},
        {"missing key", "Menu", "loadImageAct", {eMODIFIER_NONE}, {""}, {}},
        {"variant out of range acts as none", "GeometryPainter", "deleteSelected", {7, -1}, {"Ctrl+D", "Ctrl+D"},
         {"Ctrl+D"}},
        {"same key in another section", "StencilPainter", "deleteSelected", {eMODIFIER_NONE}, {"Del"}, {"Del"}},
    };
    ShortcutFile file;
    CShortcutManager manager(file.path());
    for (const Lookup& c : cases) {
        SCOPED_TRACE(c.what);
        // GetKeySequence takes no category; it uses whichever category was set last, so each row
        // sets its own first.
        manager.SetCategory(c.category);
        // Guards the index below: a row with fewer expectations than modifiers would otherwise
        // read past handedOut.
        ASSERT_EQ(c.modifiers.size(), c.handedOut.size());
        for (std::size_t i = 0; i < c.modifiers.size(); ++i)
            EXPECT_EQ(Portable(manager.GetKeySequence(c.key, c.modifiers[i])), c.handedOut[i]) << i;
    }
    // Every pair keeps its own list, also where the key repeats under another category.
    for (const Lookup& c : cases) {
        SCOPED_TRACE(c.what);
        // StencilPainter/deleteSelected must list only "Del", although
        // GeometryPainter/deleteSelected registered "Ctrl+D" earlier.
        EXPECT_EQ(Registered(manager, c.category, c.key), c.registered);
    }
    // Categories and entries in the order of their first hand-out; pairs without a sequence are absent.
    std::vector<std::string> order;
    // UsedCategories yields categories, each with a name and its entries; only pairs that produced
    // a non-empty sequence appear.
    for (const auto& category : manager.UsedCategories())
        for (const auto& entry : category->entries)
            order.push_back((category->name + "/" + entry->name).toStdString());
    // GeometryPainter/deleteSelected comes second, not after Other/x: it was handed out late, but
    // its category was created first by moveLeft, and entries stay grouped under their category.
    // helpAct, newProjectAct and loadImageAct produced nothing, so Menu holds just two entries.
    EXPECT_EQ(order, (std::vector<std::string>{"GeometryPainter/moveLeft", "GeometryPainter/deleteSelected",
                                               "Other/zoomIn", "Other/realtimeMode", "Other/x", "Menu/saveProjectAct",
                                               "Menu/exitAct", "StencilPainter/deleteSelected"}));
}

// Key texts the manager cannot read yield an empty sequence for every variant. Each request writes
// exactly one line to stdout naming the key, nothing is registered and no shortcut is created.
TEST(ShortcutManager, UnreadableKeyTextsBindNothingAndAreLoggedOnce)
{
    ShortcutFile file("[Menu]\n"
                      "exitAct=Ctrl+Bogus\n"
                      "aboutAct=\xC3\x9C+\xC3\x84\n"
                      "printResultImageAct=Shift+Nichts\n"
                      "saveProjectAct=F5\n");
    CShortcutManager manager(file.path());
    manager.SetCategory(QStringLiteral("Menu"));
    for (const char* key : {"exitAct", "aboutAct", "printResultImageAct"}) {
        SCOPED_TRACE(key);
        for (int modifier : {int(eMODIFIER_NONE), int(eMODIFIER_SHIFT), int(eMODIFIER_CTRL)}) {
            // Capturing around a single request makes the line count below a count per request,
            // not per key.
            testing::internal::CaptureStdout();
            const QKeySequence sequence = manager.GetKeySequence(QString::fromLatin1(key), modifier);
            const std::string log = testing::internal::GetCapturedStdout();
            EXPECT_TRUE(sequence.isEmpty()) << Portable(sequence).toStdString();
            // One line even when Shift or Ctrl is asked for, so the variant does not add a second
            // message.
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
            EXPECT_NE(log.find(key), std::string::npos) << log;
        }
        // Nine failed requests leave the pair out of the register entirely.
        EXPECT_EQ(manager.GetUsedKeySequenceCount(QStringLiteral("Menu"), QString::fromLatin1(key)), 0);
        // A fresh window per key, destroyed at the end of the loop body, so a wrongly created
        // shortcut cannot outlive it.
        QWidget window;
        EXPECT_EQ(manager.CreateShortcut(&window, QString::fromLatin1(key), eMODIFIER_NONE), nullptr);
    }
    // A readable line beside them still binds.
    EXPECT_EQ(Portable(manager.GetKeySequence(QStringLiteral("saveProjectAct"), eMODIFIER_NONE)), QStringLiteral("F5"));
}

// Until a category is set, no key is found in any section; setting an empty category after "Menu"
// returns to that state. Nothing handed out means the register stays empty.
TEST(ShortcutManager, NoCategoryFindsNothing)
{
    ShortcutFile file;
    CShortcutManager manager(file.path());
    for (const char* key : {"moveLeft", "zoomIn", "exitAct"}) {
        EXPECT_TRUE(manager.GetKeySequence(key).isEmpty()) << key;
        EXPECT_TRUE(manager.GetKeySequence(key, eMODIFIER_CTRL).isEmpty()) << key;
    }
    manager.SetCategory("Menu");
    manager.SetCategory("");
    EXPECT_TRUE(manager.GetKeySequence("exitAct").isEmpty());
    EXPECT_TRUE(manager.UsedCategories().empty());
}

// Lookups that miss the register answer with an empty sequence or a count of 0 and do not fail.
// For exitAct the count is 1, so index 1 already misses.
TEST(ShortcutManager, RegisterQueriesOutsideTheRegister)
{
    ShortcutFile file;
    CShortcutManager manager(file.path());
    manager.SetCategory("Menu");
    manager.GetKeySequence("exitAct");
    ASSERT_EQ(manager.GetUsedKeySequenceCount("Menu", "exitAct"), 1);
    EXPECT_EQ(Portable(manager.GetUsedKeySequence("Menu", "exitAct", 0)), "Ctrl+Q");
    EXPECT_TRUE(manager.GetUsedKeySequence("Menu", "exitAct", 1).isEmpty());    // index == count
    EXPECT_TRUE(manager.GetUsedKeySequence("Menu", "exitAct", -1).isEmpty());
    EXPECT_TRUE(manager.GetUsedKeySequence("Menu", "openProjectAct", 0).isEmpty());
    EXPECT_TRUE(manager.GetUsedKeySequence("Other", "exitAct", 0).isEmpty());
    EXPECT_TRUE(manager.GetUsedKeySequence("menu", "exitAct", 0).isEmpty());     // names are case-sensitive
    EXPECT_EQ(manager.GetUsedKeySequenceCount("Menu", "openProjectAct"), 0);
    EXPECT_EQ(manager.GetUsedKeySequenceCount("CropWindow", "exitAct"), 0);
    EXPECT_EQ(manager.GetUsedKeySequenceCount("Menu", "exitact"), 0);
}

// CreateShortcut parents the shortcut to the given window. The QPointer would turn null if the
// shortcut were deleted, which shows the manager's destruction leaves it alone.
TEST(ShortcutManager, CreatedShortcutsBelongToTheirWindow)
{
    ShortcutFile file;
    QWidget window;
    QPointer<QShortcut> shortcut;
    {
        CShortcutManager manager(file.path());
        manager.SetCategory("GeometryPainter");
        shortcut = manager.CreateShortcut(&window, "moveLeft", eMODIFIER_CTRL);
        ASSERT_FALSE(shortcut.isNull());
        // Creating a shortcut also hands out its sequence, so it enters the register like a
        // GetKeySequence call.
        EXPECT_EQ(manager.GetUsedKeySequenceCount("GeometryPainter", "moveLeft"), 1);   // registered as well

        manager.SetCategory("Menu");
        // An empty value and a refused standard key both give nullptr instead of a shortcut with
        // no key.
        EXPECT_EQ(manager.CreateShortcut(&window, "newProjectAct"), nullptr);
        EXPECT_EQ(manager.CreateShortcut(&window, "helpAct"), nullptr);
    }
    // The manager is gone; the shortcut lives on with its parent.
    ASSERT_FALSE(shortcut.isNull());
    EXPECT_EQ(shortcut->parent(), &window);
    EXPECT_EQ(Portable(shortcut->key()), "Ctrl+Left");
    EXPECT_EQ(shortcut->context(), Qt::WindowShortcut);
    // disconnect with a null receiver returns false when no connection exists, so the caller must
    // connect activated itself.
    EXPECT_FALSE(QObject::disconnect(shortcut, &QShortcut::activated, nullptr, nullptr));   // nothing connected
    // Only one child: the two failed CreateShortcut calls above added none.
    EXPECT_EQ(window.findChildren<QShortcut*>().size(), 1);
}

// A missing file and a path that names a folder both act as an empty file: nothing is found, no
// shortcut is created and nothing is printed.
TEST(ShortcutManager, MissingOrUnreadableFileGivesNothingQuietly)
{
    QTemporaryDir dir;
    const QString paths[] = {dir.path() + "/missing.ini", dir.path()};   // the second is a folder
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // Both streams are captured across the manager's whole lifetime, destructor included, so
        // any message at teardown would show too.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        {
            CShortcutManager manager(path);
            QWidget window;
            for (const char* category : {"Menu", "GeometryPainter", "Other"}) {
                manager.SetCategory(category);
                for (int modifier : {eMODIFIER_NONE, eMODIFIER_SHIFT, eMODIFIER_CTRL}) {
                    EXPECT_TRUE(manager.GetKeySequence("moveLeft", modifier).isEmpty());
                    EXPECT_EQ(manager.CreateShortcut(&window, "exitAct", modifier), nullptr);
                }
            }
            EXPECT_TRUE(manager.UsedCategories().empty());
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    // Looking up keys in a missing file does not create it.
    EXPECT_FALSE(QFile::exists(dir.path() + "/missing.ini"));   // reading creates no file
}

// Creating shortcuts and destroying the manager leave the file's bytes and its modification time
// as they were, so nothing writes back.
TEST(ShortcutManager, TheFileIsOnlyRead)
{
    ShortcutFile file;
    QFile before(file.path());
    ASSERT_TRUE(before.open(QIODevice::ReadWrite));
    const QByteArray bytes = before.readAll();
    // An old fixed time is stamped on the file, so any write, even one with identical bytes, would
    // move it.
    ASSERT_TRUE(before.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000), QFileDevice::FileModificationTime));
    before.close();
    {
        CShortcutManager manager(file.path());
        QWidget window;
        for (const char* category : {"GeometryPainter", "Other", "Menu", "StencilPainter"}) {
            manager.SetCategory(category);
            // Return values are ignored; the keys include ones absent from some sections and one
            // absent everywhere, so failing lookups are exercised as well.
            for (const char* key : {"moveLeft", "deleteSelected", "zoomIn", "exitAct", "x", "unknown"})
                manager.CreateShortcut(&window, key, eMODIFIER_SHIFT);
        }
    }
    QFile after(file.path());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    EXPECT_EQ(QFileInfo(file.path()).lastModified().toSecsSinceEpoch(), 1000000000);
}

// What the windows ask of the shipped file: every key with the variants its window asks for.
struct WindowKeys
{
    const char* window;   // windows sharing one name share one set of shortcuts
    const char* category;
    std::vector<const char*> keys;
    std::vector<int> modifiers;
};

// The table is built once, on the first call; none, all and moves are copied into it, so their
// lifetime ends harmlessly with that call.
const std::vector<WindowKeys>& ShippedKeys()
{
    const std::vector<int> none = {eMODIFIER_NONE};
    const std::vector<int> all = {eMODIFIER_NONE, eMODIFIER_SHIFT, eMODIFIER_CTRL};
    const std::vector<const char*> moves = {"moveLeft", "moveRight", "moveUp", "moveDown"};
    static const std::vector<WindowKeys> keys = {
        {"main window", "Menu",
         {"newProjectAct", "openProjectAct", "saveProjectAct", "saveProjectAsAct", "loadImageAct",
          "saveResultImageAct", "sendResultImageToAct", "createExposureSeriesAct", "setUndoAct",
          "timelineWindowAct", "printResultImageAct", "clipboardResultImageAct", "exitAct", "rawModuleAct",
          "postProcessingAct", "rawDevelopmentAct", "restoreDefaultWindowStateAct", "propertiesAct",
          "batchProcessingAct", "homepageAct", "aboutAct", "showInfoAct", "showExifAct", "showHistogramMenuAct",
          "showFullscreenAct", "frameColorAct"},
         none},
        {"main window", "Other",
         {"zoomIn", "zoomOut", "zoomFitToScreen", "zoomActualSize", "realtimeMode", "magnifierLock"}, none},
        {"geometry painter", "GeometryPainter", moves, all},
        {"geometry painter", "GeometryPainter",
         {"deleteSelected", "selectPrevious", "selectNext", "displayNone", "displaySelected", "displayAll"}, none},
        {"stencil painter", "StencilPainter",
         {"zoomIn", "zoomOut", "enableStencils", "newStencil", "deleteSelected", "sizePlus", "sizeMinus",
          "selectPrevious", "selectNext"},
         none},
        {"stencil painter", "StencilPainter", moves, all},
        {"history viewer", "HistoryViewer", {"previousPage", "nextPage", "toStart", "toEnd", "toPrev", "toNext"},
         none},
        {"RAW module", "RawModule", {"zoomIn", "zoomOut"}, none},
        {"selective painter", "SelectivePainter", {"toggleMaskOpacity"}, {eMODIFIER_NONE, eMODIFIER_SHIFT}},
        {"selective painter", "SelectivePainter",
         {"zoomIn", "zoomOut", "zoom1To1", "paintModeAdd", "paintModeAddClip", "paintModeSubtract",
          "paintModeSubtractClip", "paintModeSmooth", "paintModePick", "paintModeFill", "brushModeFill",
          "brushModeRaycast", "brushSizePlusA", "brushSizeMinusA", "brushSizePlusB", "brushSizeMinusB",
          "brushOpacityPlus", "brushOpacityMinus", "brushEdgeDetectPlus", "brushEdgeDetectMinus",
          "brushSoftnessPlus", "brushSoftnessMinus", "undo"},
         none},
        {"algorithm browser", "HDRAlgorithmBrowser",
         {"zoomIn", "zoomOut", "moveLeft", "moveRight", "moveUp", "moveDown", "toStart", "toCenter", "select",
          "delete", "compress", "reset"},
         none},
        {"crop window", "CropWindow", moves, all},
        {"super-resolution compare window", "SRCompareWindow", {"toggleZoom"}, none},
    };
    return keys;
}

// Every key each window asks for, with each requested variant, must bind to a non-empty sequence
// in the shipped file. Within one window name no sequence may be used twice; the same sequence may
// recur in different windows.
TEST(ShortcutManager, ShippedFileBindsEveryKeyWithoutClashesInAWindow)
{
    const QString path = QCoreApplication::applicationDirPath() + "/settings/shortcuts.ini";
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    CShortcutManager manager(path);
    QWidget parent;
    // Rows with the same window name, such as the two geometry painter rows, share one inner map
    // and so are checked against each other.
    std::map<std::string, std::map<QString, std::string>> used;   // window -> sequence -> first user
    for (const WindowKeys& w : ShippedKeys()) {
        manager.SetCategory(w.category);
        // Variants form the outer loop; the order only decides which request is reported as the
        // first user of a clashing sequence.
        for (int modifier : w.modifiers) {
            for (const char* key : w.keys) {
                const std::string who = std::string(w.category) + "/" + key + " variant " + std::to_string(modifier);
                const QKeySequence s = manager.GetKeySequence(key, modifier);
                EXPECT_FALSE(s.isEmpty()) << who;
                if (s.isEmpty())
                    continue;
                // emplace keeps an existing entry, so fresh is false on a clash and it->second
                // names the request that took the sequence first.
                const auto [it, fresh] = used[w.window].emplace(Portable(s), who);
                EXPECT_TRUE(fresh) << who << " repeats " << Portable(s).toStdString() << " of " << it->second;
            }
        }
    }
}

}  // namespace
