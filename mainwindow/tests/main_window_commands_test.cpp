// The main window's commands: actions, send-to menu, logo button, family combo box, menus and tool bars.

#include "hdr_main_window.h"

#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "foundation/gui/combo_box.h"
#include "options/hdr_options_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QToolBar>
#include <QWidgetAction>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Project services that ignore every message, so the window has a project half that does nothing.
class NoProject : public ProjectServices
{
public:
    void interpretReceivedMessage(const QString&, bool) override {}
};

// A window constructed without a project half, so nothing is loaded.
class MainWindowCommands : public testing::Test
{
protected:
    // Installed before any window of a test is built and cleared afterwards, so a window never
    // sees another test's instance.
    MainWindowCommands() { ProjectServices::setInstance(&m_Project); }
    ~MainWindowCommands() override { ProjectServices::setInstance(nullptr); }
    NoProject m_Project;
};

// Bit flags combined with |; a state of 0 means disabled, not checkable and unchecked.
enum : int { kEnabled = 1, kCheckable = 2, kChecked = 4 };

// member is the name the window's action() lookup takes, slot the signature actionSlot reports for
// it.
struct ActionRow
{
    const char* member;
    const char* icon;
    const char* text;
    int state;
    const char* slot;
};

// Every action in its creation order, with the first state and the slot it reaches. Commands that need a
// project, and those of windows not built into the program, start disabled.
const ActionRow kActions[] = {
    {"newProjectAct", "newProject", "Startseite", kEnabled, "newProjectFromAction()"},
    {"openProjectAct", "openProject", "Projekt öffnen...", kEnabled, "openProjectFromAction()"},
    {"example1Act", "Example1", "Beispiel laden", kEnabled, "exampleProject()"},
    {"example2Act", "Example2", "Beispiel laden", kEnabled, "exampleProject()"},
    {"example3Act", "Example3", "Beispiel laden", kEnabled, "exampleProject()"},
    {"saveProjectAct", "saveProject", "Projekt speichern", 0, "saveProject()"},
    {"saveProjectAsAct", "saveProjectAs", "Projekt speichern unter...", 0, "saveProjectAs()"},
    {"loadImageAct", "loadImage", "zalmo ondrel Einzelbild laden...", kEnabled, "loadImageFromAction()"},
    {"exposureSeriesBrowseAct", "batchbrowser", "Bilddaten-Browser...", kEnabled, "exposureSeriesBrowse()"},
    {"historyShowAct", "History", "History anzeigen...", kEnabled, "historyShow()"},
    {"saveResultImageAct", "saveResultImage", "Ergebnisbild speichern...", 0, "saveResultImage()"},
    {"printResultImageAct", "ErgebnisbildDrucken", "Ergebnisbild drucken...", 0, "printResultImage()"},
    {"clipboardResultImageAct", "Clipboard", "Ergebnisbild in die Zwischenablage...", 0, "clipboardResultImage()"},
    {"sendResultImageToOndrelAct", "sendResultImageToOndrel",
     "<H4><p>Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'ondrel'-Produktfamilie.</p></H4><p></p>", 0,
     "sendResultImageToOndrel()"},
    {"sendResultImageToAct", "sendResultImageTo_menu", "Ergebnisbild extern öffnen", 0, "sendResultImageToAction()"},
    {"createExposureSeriesAct", "BelichtungsreiheErzeugen", "Belichtungsreihe erzeugen...", 0,
     "createExposureSeries()"},
    {"setUndoAct", "UndoSpeichern", "Undopunkt setzen", 0, "setUndo()"},
    {"getUndoAct", "UndoLaden", "Undopunkt holen", 0, "getUndo()"},
    {"timelineWindowAct", "Timeline", "Timeline", kCheckable, "OnTimelineWindowAct()"},
    {"sequencePlayerAct", "SequencePlayer", "Bildsequenz Player", 0, "sequencePlayer()"},
    {"panoramaViewAct", "panorama", "Panorama Viewer", kEnabled, "panoramaView()"},
    {"compareWindowAct", "CompareWindow", "Compare Window", kEnabled | kCheckable, "OnCompareWindowAct()"},
    {"exitAct", "ProgramQuit", "Beenden", kEnabled, "exit()"},
    {"rawModuleAct", "RAWadjust", "Raw Adjust Window", 0, "rawModule()"},
    {"postProcessingAct", "postProcessing", "Tonemapping/Post-Processing", kCheckable, "postProcessing()"},
    {"rawDevelopmentAct", "rawdevelopment", "RAW-Entwicklung zalmo...", kEnabled, "rawDevelopmentActionClicked()"},
    {"restoreDefaultWindowStateAct", "ResetWindowPositions", "Fenster zurücksetzen", kEnabled, "resetWindowState()"},
    {"propertiesAct", "properties", "Einstellungen...", kEnabled, "properties()"},
    {"resetInterfaceSettingsAct", "GlobalReset_Interface", "Interface", kEnabled, "resetInterfaceSettings()"},
    {"resetGfxCalcSettingsAct", "GlobalReset_Calc", "Berechnungseinstellungen", kEnabled, "resetGfxCalcSettings()"},
    {"batchProcessingAct", "batch", "Stapelverarbeitung...", kEnabled, "batchProcessing()"},
    // Disabled: without translations neither page has a web address.
    {"homepageAct", "Web", "Zalmo Ondrel Homepage", 0, "homepage()"},
    {"orderpageAct", "Web", "Bestellen", 0, "orderpage()"},
    {"statisticAct", "Statistic", "Statistik", kEnabled, "statistic()"},
    {"benchmarkAct", "Benchmark", "Benchmark", kEnabled, "benchmark()"},
    {"updateCheckAct", "UpdateCheck", "Updateprüfung", kEnabled, "updateCheckOnMenu()"},
    {"aboutAct", "About", "Über Zalmo Ondrel...", kEnabled, "about()"},
    {"shortcutAct", "ShortCutWindow", "Shortcut Window...", kEnabled, "shortcut()"},
    {"rawformatAct", "RawFormatWindow", "Rawformat Window...", kEnabled, "rawformat()"},
    {"showInfoAct", "help", "Informationsfenster", kCheckable, "showInfoClicked()"},
    {"showExifAct", "showExifInfo", "Exif", kCheckable, "showExifClicked()"},
    {"showHistogramAct", "histogramm", "Histogramm", kCheckable, "showHistogramClicked()"},
    {"showFullscreenAct", "HideInterface", "Interface ein/ausblenden", kCheckable, "showFullscreenClicked()"},
    {"showHistogramMenuAct", "histogramm", "Histogramm", kCheckable, "showHistogramClicked()"},
    {"styleSheet1Act", "StyleSheet1", "StyleSheet 1", kEnabled | kCheckable, "styleSheetActClicked()"},
    {"styleSheet2Act", "StyleSheet2", "StyleSheet 2", kEnabled | kCheckable, "styleSheetActClicked()"},
    {"styleSheet3Act", "StyleSheet3", "StyleSheet 3", kEnabled | kCheckable, "styleSheetActClicked()"},
    {"styleSheet4Act", "StyleSheet4", "StyleSheet 4", kEnabled | kCheckable, "styleSheetActClicked()"},
    {"styleSheet5Act", "StyleSheet5", "StyleSheet 5", kEnabled | kCheckable, "styleSheetActClicked()"},
    {"styleSheet6Act", "StyleSheet6", "StyleSheet 6", kEnabled | kCheckable, "styleSheetActClicked()"},
    {"styleSheet7Act", "StyleSheet7", "StyleSheet 7", kEnabled | kCheckable, "styleSheetActClicked()"},
    {"styleSheetFreeAct", "StyleSheetFree", "StyleSheet free", kEnabled | kCheckable, "styleSheetActClicked()"},
    {"fontSize1Act", "FontSize1", "Fontsize 1", kEnabled | kCheckable, "styleSheetActClicked()"},
    {"fontSize2Act", "FontSize2", "Fontsize 2", kEnabled | kCheckable, "styleSheetActClicked()"},
    {"fontSize3Act", "FontSize3", "Fontsize 3", kEnabled | kCheckable, "styleSheetActClicked()"},
    // Created without text and checked; the default layout toggles it off during construction, so its slot
    // names the grey card before anyone sees the window.
    {"frameColorAct", "FrameColor", "Rahmenfarbe: Graukarte", kCheckable | kChecked, "frameColorClicked(bool)"},
    {"importAddonAct", "AddonImport", "Addon importieren", kEnabled, "importAddonClicked()"},
    {"removeAddonAct", "AddonRemove", "Addon entfernen", kEnabled, "removeAddonClicked()"},
    {"infoAddonAct", "AddonInfo", "Addon Informationen", kEnabled, "infoAddonClicked()"},
};

// Style and font marks depend on the stored style; the rows above give the marks of a machine without
// stylecode.ini only for the actions whose marks the style menus do not set.
bool styleMark(const QString& member) { return member.startsWith("styleSheet") || member.startsWith("fontSize"); }

// A menu's entries: action member names, "sep", or a submenu's title.
QStringList entries(const HDRMainWindow& window, const QMenu* menu)
{
    // Submenus are named by title only when this menu owns them; the send-to menu has no parent,
    // so its entry falls through to the lookup and is named sendResultImageToAct.
    QStringList names;
    for (QAction* entry : menu->actions()) {
        if (entry->isSeparator()) {
            names << QStringLiteral("sep");
        } else if (entry->menu() && entry->menu()->parent() == menu) {
            names << entry->menu()->title();
        } else {
            QString found = QStringLiteral("?");
            // An action registered under no name stays ?, which then fails the list comparison; if
            // several names match, the last one wins.
            for (const QString& name : window.actionNames())
                if (window.action(name) == entry) found = name;
            names << found;
        }
    }
    return names;
}

// Widgets sit in the tool bar inside QWidgetAction entries, so they are named by comparing their
// default widget with the logo button and the combo box.
QStringList toolBarEntries(const HDRMainWindow& window)
{
    QStringList names;
    for (QAction* entry : window.mainToolBar()->actions()) {
        if (entry->isSeparator()) {
            names << QStringLiteral("sep");
            continue;
        }
        if (auto* widget = qobject_cast<QWidgetAction*>(entry)) {
            if (widget->defaultWidget() == window.logoButtonWidget()) names << QStringLiteral("logoButton");
            else if (widget->defaultWidget() == window.familyComboBox()) names << QStringLiteral("selectedOndrelComboBox");
            else names << QStringLiteral("?");
            continue;
        }
        QString found = QStringLiteral("?");
        for (const QString& name : window.actionNames())
            if (window.action(name) == entry) found = name;
        names << found;
    }
    return names;
}

TEST_F(MainWindowCommands, EveryActionWithItsIconTextStateAndSlot)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    for (const ActionRow& row : kActions) {
        SCOPED_TRACE(row.member);
        QAction* action = window.action(QString::fromLatin1(row.member));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->parent(), &window);
        // The icon is checked by its theme name, and the next line makes sure that name resolves
        // to an image.
        EXPECT_EQ(action->icon().name(), QString::fromLatin1(row.icon));
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_EQ(action->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(action->isCheckable(), bool(row.state & kCheckable));
        // The frame colour is created checked; the default layout toggles it off during construction.
        if (QLatin1String(row.member) == QLatin1String("frameColorAct")) {
            EXPECT_FALSE(action->isChecked());
        } else if (!styleMark(QString::fromLatin1(row.member))) {
            EXPECT_EQ(action->isChecked(), bool(row.state & kChecked));
        }
        EXPECT_EQ(window.actionSlot(QString::fromLatin1(row.member)), QByteArray(row.slot));
        // Actions carry no object name and no status tip; they are found only by the member name
        // the window keeps.
        EXPECT_TRUE(action->objectName().isEmpty());
        EXPECT_TRUE(action->statusTip().isEmpty());
        // The layout enables and disables what belongs to a project; the first state is what a window
        // without a project shows.
        EXPECT_EQ(action->isEnabled(), bool(row.state & kEnabled));
    }
    // Both send-to actions stay visible even though they start disabled.
    EXPECT_TRUE(window.action(QStringLiteral("sendResultImageToOndrelAct"))->isVisible());
    EXPECT_TRUE(window.action(QStringLiteral("sendResultImageToAct"))->isVisible());

    // The creation order, with the three widgets and the send-to entries in their places.
    QStringList expected{QStringLiteral("logoButton")};
    // Rows 0 to 13 end with sendResultImageToOndrelAct; the combo box is created next, then row
    // 14, sendResultImageToAct, added by name, which is why the last loop starts at 15.
    for (int i = 0; i < 14; ++i) expected << QString::fromLatin1(kActions[i].member);
    // sendResultImageToMenu is the name under which the window lists the send-to menu itself,
    // followed by its twelve entries.
    expected << QStringLiteral("selectedOndrelComboBox") << QStringLiteral("sendResultImageToAct")
             << QStringLiteral("sendResultImageToMenu");
    for (int n = 1; n <= 12; ++n) expected << QStringLiteral("sendResultImageToNo%1Act").arg(n);
    for (size_t i = 15; i < std::size(kActions); ++i) expected << QString::fromLatin1(kActions[i].member);
    // actionNames must follow creation order exactly, the widgets included.
    EXPECT_EQ(window.actionNames(), expected);
}

TEST_F(MainWindowCommands, AMissingSlotIsLoggedOnce)
{
    // Only the output of construction is captured, since slots are connected there.
    testing::internal::CaptureStdout();
    auto window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Test OS"));
    const QString output = QString::fromStdString(testing::internal::GetCapturedStdout());
    // Which command slots a later part of the window still has to add changes as the window grows, so the
    // window's own meta-object tells which ones are missing: each of those is logged exactly once, however
    // many commands share it, and a slot the window has is connected without a line.
    QSet<QByteArray> commandSlots;
    // Slots shared by several commands collapse in the set, so each is checked for a single line.
    for (const QString& name : window->actionNames())
        if (!window->actionSlot(name).isEmpty()) commandSlots.insert(window->actionSlot(name));
    ASSERT_TRUE(commandSlots.contains("styleSheetActClicked()"));   // shared by eleven commands
    // The slots of the alignment windows, built later, are not logged: their commands are disabled instead.
    const QSet<QByteArray> laterWindows{"alignScrollClicked()", "alignRotateClicked()", "alignZoomClicked()",
                                        "alignDetailClicked()", "alignMikroClicked()"};
    for (const QByteArray& slot : commandSlots) {
        SCOPED_TRACE(slot.constData());
        // The window's meta-object is the judge of which slots exist, so the test does not depend
        // on which ones are written yet.
        const bool present = window->metaObject()->indexOfSlot(slot.constData()) >= 0;
        const QString line = QStringLiteral("slot not available: %1\n").arg(QLatin1String(slot));
        // Expected count: 0 when the slot exists or belongs to the alignment windows, else exactly
        // 1; a missing slot shared by three commands still logs one line.
        EXPECT_EQ(output.count(line), present || laterWindows.contains(slot) ? 0 : 1);
    }
    for (const QByteArray& slot : laterWindows) {
        SCOPED_TRACE(slot.constData());
        // Only missing alignment slots are checked, since a present one is silent anyway.
        if (window->metaObject()->indexOfSlot(slot.constData()) < 0) {
            EXPECT_FALSE(output.contains(QStringLiteral("slot not available: %1").arg(QLatin1String(slot))));
        }
    }
    // Every logged command slot is one the window really lacks.
    static const QRegularExpression logged(QStringLiteral("slot not available: ([^\n]+)\n"));
    // The reverse check: every logged slot must really be missing, so no line is printed for a
    // slot that exists.
    for (auto it = logged.globalMatch(output); it.hasNext();) {
        const QByteArray slot = it.next().captured(1).toLatin1();
        SCOPED_TRACE(slot.constData());
        EXPECT_LT(window->metaObject()->indexOfSlot(slot.constData()), 0);
    }
    // The three examples share one slot, the send-to entries and the logo button have theirs: all connected.
    for (const char* slot : {"exampleProject()", "sendResultImageToNo7Action()", "styleSheetActClicked()",
                             "resetInterfaceSettings()", "veltrixLogo()"}) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(output.contains(QStringLiteral("slot not available: %1\n").arg(QLatin1String(slot))));
    }
}

// These icons are used by the logo button and the menus, not by the rows of kActions, so they are
// checked here.
TEST_F(MainWindowCommands, EveryIconNameOfTheWindowResolves)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    for (const char* name : {"Veltrix", "VeltrixNews", "menuProject", "StyleMenu", "FontMenu", "GlobalReset"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(QIcon::fromTheme(QString::fromLatin1(name)).isNull());
    }
}

TEST_F(MainWindowCommands, SendToMenuFollowsTheExternalProgramNames)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    QMenu* menu = window.sendToMenu();
    ASSERT_NE(menu, nullptr);
    // The menu has no QObject parent, which is why entries() names it through its action rather
    // than by title.
    EXPECT_EQ(menu->parent(), nullptr);
    EXPECT_EQ(window.action(QStringLiteral("sendResultImageToAct"))->menu(), menu);
    // The menu takes the menu style sheet from the window's style service.
    EXPECT_EQ(menu->styleSheet(), window.styleService().getStyleSheet(CStyleService::MenuStyleSheet()));
    const HDROptionsWindow* options = window.optionsWindow();
    ASSERT_EQ(menu->actions().size(), 12);
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        QAction* entry = menu->actions().at(n);
        EXPECT_EQ(entry, window.action(QStringLiteral("sendResultImageToNo%1Act").arg(n + 1)));
        // Entry n shows external program n counted from 0, while the action names count from 1.
        EXPECT_EQ(entry->text(), options->getExternalProgramName(n));
        EXPECT_EQ(window.actionSlot(QStringLiteral("sendResultImageToNo%1Act").arg(n + 1)),
                  QByteArray("sendResultImageToNo") + QByteArray::number(n + 1) + "Action()");
    }

    // Renaming program 4 in the options window changes entry 5 only, without a restart.
    QStringList before;
    for (QAction* entry : menu->actions()) before << entry->text();
    QList<QPushButton*> rename;
    // Rename buttons are found by their icon name prefix, in the options window's child order.
    for (QPushButton* button : window.optionsWindow()->findChildren<QPushButton*>())
        if (button->icon().name().startsWith(QStringLiteral("RenameExternalEditor"))) rename << button;
    ASSERT_EQ(rename.size(), 12);
    // The modal hook fills the input dialog and accepts it without showing anything.
    MessageAnswerHook::ScopedModal answer([](QDialog* dialog) {
        if (auto* input = qobject_cast<QInputDialog*>(dialog)) input->setTextValue(QStringLiteral("Mein Editor"));
        return int(QDialog::Accepted);
    });
    // The fifth button renames program index 4, which is entry 5 in the one-based action names.
    rename.at(4)->click();
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        // Only the renamed entry changes; the other eleven keep the text they had before.
        EXPECT_EQ(menu->actions().at(n)->text(), n == 4 ? QStringLiteral("Mein Editor") : before.at(n));
    }
}

TEST_F(MainWindowCommands, LogoButtonAndFamilyComboBox)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    QPushButton* logo = window.logoButtonWidget();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->icon().name(), QStringLiteral("Veltrix"));
    EXPECT_TRUE(logo->text().isEmpty());
    // Equal minimum and maximum sizes fix the button at 68 by 38.
    EXPECT_EQ(logo->minimumSize(), QSize(68, 38));
    EXPECT_EQ(logo->maximumSize(), QSize(68, 38));
    EXPECT_FALSE(logo->isCheckable());
    EXPECT_TRUE(logo->isEnabled());
    EXPECT_EQ(window.actionSlot(QStringLiteral("logoButton")), QByteArray("veltrixLogo()"));

    // No family product is installed here: the combo box is empty and belongs to nothing.
    GUI::CComboBox* combo = window.familyComboBox();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 0);
    // The combo box has no parent until fillMainToolBar(true) places it in the tool bar.
    EXPECT_EQ(combo->parent(), nullptr);
    EXPECT_EQ(combo->toolTip(), QStringLiteral("<H4><p>Wählen Sie eine Anwendung der 'ondrel'-Produktfamilie für die "
                                               "Übertragung.</p></H4><p></p>"));
    EXPECT_EQ(combo->maxVisibleItems(), 30);
    // Equal minimum and maximum widths keep the width fixed, before and after filling.
    EXPECT_EQ(combo->minimumWidth(), combo->maximumWidth());
    EXPECT_EQ(window.actionSlot(QStringLiteral("selectedOndrelComboBox")),
              QByteArray("SelectedOndrelComboBoxChanged(int)"));

    // Names and paths are parallel lists, one path for each name.
    window.setFamilyProducts({QStringLiteral("Zweites Produkt"), QStringLiteral("A")},
                             {QStringLiteral("/p/2"), QStringLiteral("/p/a")});
    // setFamilyProducts alone does not touch the combo box; filling copies the names in the given
    // order, not sorted, so Zweites Produkt stays before A.
    window.fillFamilyComboBox();
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Zweites Produkt"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("A"));
    EXPECT_EQ(combo->minimumWidth(), combo->maximumWidth());
}

TEST_F(MainWindowCommands, MenusHoldTheirEntriesInOrder)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    QStringList titles;
    QList<QMenu*> menus;
    for (QAction* entry : window.menuBar()->actions()) {
        titles << entry->text();
        menus << entry->menu();
    }
    // Six top-level menus, in this order.
    ASSERT_EQ(titles, QStringList({"Datei", "Bearbeiten", "Ansicht", "Extras", "Addons", "Information"}));

    // Projekte... is the project submenu, named by its title because the file menu owns it.
    EXPECT_EQ(entries(window, menus[0]),
              QStringList({"newProjectAct", "sep", "loadImageAct", "exposureSeriesBrowseAct", "historyShowAct", "sep",
                           "saveResultImageAct", "sendResultImageToAct", "createExposureSeriesAct", "sep",
                           "printResultImageAct", "sep", "clipboardResultImageAct", "sep", "Projekte...", "sep",
                           "exitAct"}));
    EXPECT_EQ(entries(window, menus[1]), QStringList({"rawModuleAct", "postProcessingAct"}));
    const QStringList view = entries(window, menus[2]);
    // The view menu has twelve entries; the style submenu's title carries the current style in
    // parentheses, so only its start is checked.
    ASSERT_EQ(view.size(), 12);
    EXPECT_EQ(view.mid(0, 6), QStringList({"showInfoAct", "showExifAct", "showHistogramMenuAct", "showFullscreenAct",
                                           "sep", "sep"}));
    EXPECT_TRUE(view[6].startsWith(QStringLiteral("Styles...")));
    EXPECT_EQ(view.mid(7), QStringList({"Fontsize...", "sep", "frameColorAct", "sep", "restoreDefaultWindowStateAct"}));
    EXPECT_EQ(entries(window, menus[3]),
              QStringList({"batchProcessingAct", "rawDevelopmentAct", "sep", "benchmarkAct", "sep", "propertiesAct",
                           "Zurücksetzen", "sep", "setUndoAct", "timelineWindowAct"}));
    EXPECT_EQ(entries(window, menus[4]), QStringList({"importAddonAct", "removeAddonAct", "infoAddonAct"}));
    EXPECT_EQ(entries(window, menus[5]), QStringList({"homepageAct", "shortcutAct", "rawformatAct", "sep",
                                                      "updateCheckAct", "aboutAct"}));

    // The submenus with their icons and entries.
    QMenu* project = menus[0]->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->icon().name(), QStringLiteral("menuProject"));
    EXPECT_EQ(entries(window, project), QStringList({"openProjectAct", "saveProjectAct", "saveProjectAsAct"}));
    EXPECT_EQ(entries(window, window.styleMenuWidget()),
              QStringList({"styleSheetFreeAct", "styleSheet1Act", "styleSheet2Act", "styleSheet3Act", "styleSheet4Act",
                           "styleSheet5Act", "styleSheet6Act", "styleSheet7Act"}));
    EXPECT_EQ(entries(window, window.fontMenuWidget()), QStringList({"fontSize1Act", "fontSize2Act", "fontSize3Act"}));
    QMenu* reset = nullptr;
    // The last direct child menu of Extras is taken; its entries show Zurücksetzen as the only
    // submenu.
    for (QMenu* sub : menus[3]->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) reset = sub;
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->icon().name(), QStringLiteral("GlobalReset"));
    EXPECT_EQ(entries(window, reset), QStringList({"resetInterfaceSettingsAct", "resetGfxCalcSettingsAct"}));
}

TEST_F(MainWindowCommands, StyleAndFontMenusShowTheCurrentStyle)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    QMenu* styles = window.styleMenuWidget();
    struct StyleCase
    {
        int code;
        const char* title;
        const char* icon;
        const char* checked;
    };
    // A code without a preset keeps the title and icon of the case before it.
    const StyleCase cases[] = {
        {0, "Styles... (StyleSheet 1)", "StyleSheet1", "styleSheet1Act"},
        {2, "Styles... (StyleSheet 3)", "StyleSheet3", "styleSheet3Act"},
        {99, "Styles... (StyleSheet free)", "StyleSheetFree", "styleSheetFreeAct"},
        {7, "Styles... (StyleSheet free)", "StyleSheetFree", nullptr},
    };
    const QStringList styleActions{"styleSheet1Act", "styleSheet2Act", "styleSheet3Act", "styleSheet4Act",
                                   "styleSheet5Act", "styleSheet6Act", "styleSheet7Act", "styleSheetFreeAct"};
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Only the first and last arguments vary between cases; the others stay fixed.
        window.saveStyleCode(c.code, 0x5F5F5F, false, 1);
        // The menu shows a stored code only after updateStyleMenu is called.
        window.updateStyleMenu();
        EXPECT_EQ(styles->title(), QString::fromLatin1(c.title));
        EXPECT_EQ(styles->icon().name(), QString::fromLatin1(c.icon));
        for (const QString& name : styleActions)
            EXPECT_EQ(window.action(name)->isChecked(), c.checked && name == QLatin1String(c.checked)) << name.toStdString();
    }

    struct FontCase
    {
        int size;
        const char* icon;
        int checked;   // 1..3, 0 none
    };
    // Size 5 has no preset: the icon stays FontSize3 from the case before and no entry is checked.
    const FontCase fonts[] = {{0, "FontSize1", 1}, {1, "FontSize2", 2}, {2, "FontSize3", 3}, {5, "FontSize3", 0}};
    for (const FontCase& c : fonts) {
        SCOPED_TRACE(c.size);
        window.saveStyleCode(2, 0x5F5F5F, false, c.size);
        window.updateFontSizeMenu();
        EXPECT_EQ(window.fontMenuWidget()->icon().name(), QString::fromLatin1(c.icon));
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(window.action(QStringLiteral("fontSize%1Act").arg(n))->isChecked(), n == c.checked) << n;
    }
    // Leaves the stored style at code 2 and font size 1 rather than at the last case's size 5.
    window.saveStyleCode(2, 0x5F5F5F, false, 1);
}

TEST_F(MainWindowCommands, ToolBarsAndTheirTwoStates)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // The window is shown so that visibility and focus can be checked later.
    window.show();
    const std::pair<QToolBar*, const char*> bars[] = {{window.mainToolBar(), "Werkzeugleiste"},
                                                      {window.imageToolBar(), "Bildfunktionen"}};
    const char* names[] = {"toolBar", "toolBarImage"};
    for (int i = 0; i < 2; ++i) {
        QToolBar* bar = bars[i].first;
        SCOPED_TRACE(names[i]);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->objectName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(bar->windowTitle(), QString::fromUtf8(bars[i].second));
        EXPECT_EQ(bar->orientation(), Qt::Horizontal);
        EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_EQ(bar->iconSize(), QSize(38, 38));
        EXPECT_EQ(bar->allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);
        // The toggle-view action is disabled, so neither bar can be hidden from its context menu.
        EXPECT_FALSE(bar->toggleViewAction()->isEnabled());
        EXPECT_EQ(window.toolBarArea(bar), Qt::TopToolBarArea);
    }

    // The bar a window without a project shows, with the logo button first.
    const QStringList withoutProject{"logoButton", "sep", "exposureSeriesBrowseAct", "sep", "historyShowAct", "sep",
                                     "loadImageAct", "openProjectAct", "sep", "batchProcessingAct"};
    EXPECT_EQ(toolBarEntries(window), withoutProject);

    const QStringList head{"newProjectAct", "sep", "historyShowAct", "sep", "saveProjectAct", "sep", "rawModuleAct",
                           "postProcessingAct", "sep", "saveResultImageAct", "printResultImageAct"};
    const QStringList tail{"sep", "sendResultImageToAct", "createExposureSeriesAct", "sep", "setUndoAct",
                           "timelineWindowAct", "sep", "panoramaViewAct", "compareWindowAct", "sep",
                           "showHistogramAct"};
    // Focus is put on the logo button first so the check after the rebuild shows focus moved to
    // the window.
    window.logoButtonWidget()->setFocus();
    // true builds the project layout of the main tool bar.
    window.fillMainToolBar(true);
    EXPECT_EQ(toolBarEntries(window), head + tail);
    EXPECT_EQ(window.focusWidget(), &window);

    // With a family product the transfer entries stand before the separator, once however often it is built.
    window.setFamilyProducts({QStringLiteral("Produkt")}, {QStringLiteral("/p")});
    window.fillFamilyComboBox();
    // Built twice in a row to show the transfer entries are not added twice.
    window.fillMainToolBar(true);
    window.fillMainToolBar(true);
    EXPECT_EQ(toolBarEntries(window),
              head + QStringList({"sendResultImageToOndrelAct", "selectedOndrelComboBox"}) + tail);
    EXPECT_EQ(window.familyComboBox()->parentWidget(), window.mainToolBar());

    // false goes back to the layout without a project.
    window.fillMainToolBar(false);
    // Posted events are run before the visibility and parent checks below.
    QCoreApplication::processEvents();
    EXPECT_EQ(toolBarEntries(window), withoutProject);
    EXPECT_EQ(window.focusWidget(), &window);
    EXPECT_FALSE(window.familyComboBox()->isVisible());
    // The combo box is hidden and detached again, so it belongs to nothing, as after construction.
    EXPECT_EQ(window.familyComboBox()->parent(), nullptr);
    EXPECT_TRUE(window.logoButtonWidget()->isVisible());
}

} // namespace
