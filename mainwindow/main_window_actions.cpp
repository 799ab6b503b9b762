// The main window's commands: every action with its icon, text, first state and slot, the logo button, the
// family product combo box, the send-to menu, the six menus and the two tool bars.
//
// Actions reach their slots by name: most slots belong to later parts of the window, and a slot that is not
// there yet is skipped with one log line until it exists. The string form of connect also keeps sender()
// for the slots that serve several actions.

#include "hdr_main_window.h"
#include "common/tool_window_interfaces.h"
#include "work_dock_interfaces.h"

#include "common/log.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "foundation/gui/combo_box.h"
#include "options/hdr_options_window.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QWidgetAction>

#include <algorithm>

namespace {
// Bit flags combined with |. eENABLED is 0, so passing it alone sets nothing and leaves the action
// enabled and not checkable. Example: eCHECKABLE | eUNCHECKED | eDISABLED is 1 | 4 | 8 = 13.
enum EActionState : int {
    eENABLED = 0,
    eCHECKABLE = 1,
    eCHECKED = 2,
    eUNCHECKED = 4,
    eDISABLED = 8,
};
// The number of send-to entries. Their arrays are indexed 0 to 11, while their member and slot
// names count 1 to 12.
constexpr int kExternalPrograms = 12;
// The style and font-size entries' names, one marked text each so the translation files hold them.
const char* const kStyleSheetNames[7] = {
    QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 1"), QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 2"),
    QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 3"), QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 4"),
    QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 5"), QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 6"),
    QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 7")};
const char* const kFontSizeNames[3] = {QT_TRANSLATE_NOOP("HDRMainWindow", "Fontsize 1"),
                                       QT_TRANSLATE_NOOP("HDRMainWindow", "Fontsize 2"),
                                       QT_TRANSLATE_NOOP("HDRMainWindow", "Fontsize 3")};
} // namespace

// Creates the action, applies the flags, records the action under memberName in m_Actions and, in
// creation order, in m_ActionNames, and connects triggered() when a slot is given. Callers that
// need another signal, such as frameColorAct with toggled(bool), pass a null slot and call wire
// themselves. member is assigned through the reference, so the window's own field holds the
// action.
QAction* HDRMainWindow::makeAction(QAction*& member, const char* memberName, const char* icon, const QString& text,
                                   const char* slot, int flags)
{
    member = new QAction(QIcon::fromTheme(QString::fromLatin1(icon)), text, this);
    // The states in the order checkable, check mark, enabled: a checked action made checkable afterwards
    // would lose its mark.
    if (flags & eCHECKABLE) member->setCheckable(true);
    if (flags & eCHECKED) member->setChecked(true);
    // Applied after eCHECKED, so passing both flags leaves the action unchecked.
    if (flags & eUNCHECKED) member->setChecked(false);
    if (flags & eDISABLED) member->setEnabled(false);
    const QString name = QString::fromLatin1(memberName);
    m_Actions.insert(name, member);
    m_ActionNames << name;
    if (slot) wire(name, member, SIGNAL(triggered()), slot);
    return member;
}

void HDRMainWindow::wire(const QString& memberName, QObject* sender, const char* signal, const char* slot)
{
    // Normalised so spacing differences do not matter. The search just below scans the slots
    // already recorded for other commands. So when example1Act, example2Act and example3Act share
    // a missing "exampleProject()", only the first logs.
    const QByteArray normalised = QMetaObject::normalizedSignature(slot);
    // Several commands share a slot: a missing one is logged once per window, not once per command.
    const bool seen = std::find(m_ActionSlots.cbegin(), m_ActionSlots.cend(), normalised) != m_ActionSlots.cend();
    // Recorded after the search, otherwise every slot would find itself; recorded even when
    // missing, so later commands sharing it stay quiet.
    m_ActionSlots.insert(memberName, normalised);
    // The window's meta object also lists inherited slots, so a slot declared in a base class
    // counts as present.
    if (metaObject()->indexOfSlot(normalised.constData()) < 0) {
        // Slots of the known later windows disable their command without a log line. Only actions
        // are disabled; the logo button or combo box would stay enabled.
        if (isSlotOfLaterWindow(normalised)) {
            if (auto* command = qobject_cast<QAction*>(sender)) command->setEnabled(false);
            return;
        }
        if (!seen) LogPrintf("slot not available: %s\n", normalised.constData());
        return;
    }
    connectByName(sender, signal, slot);
}

bool HDRMainWindow::isSlotOfLaterWindow(const QByteArray& normalisedSlot)
{
    // Exact matches on normalised names; any other missing slot is logged by wire instead.
    static const char* const kSlots[] = {"alignScrollClicked()", "alignRotateClicked()", "alignZoomClicked()",
                                         "alignDetailClicked()", "alignMikroClicked()"};
    for (const char* slot : kSlots)
        if (normalisedSlot == slot) return true;
    return false;
}

void HDRMainWindow::updateCommandsWithoutWindow()
{
    // Every tool window behind a command is built with the main window now: no command waits for its window.
}

void HDRMainWindow::createActions()
{
    // The logo button is not a QAction. It goes into m_ActionNames, and into m_ActionSlots through
    // wire, but never into m_Actions.
    logoButton = new QPushButton(QIcon::fromTheme(QStringLiteral("Veltrix")), QString(), this);
    logoButton->setCheckable(false);
    logoButton->setEnabled(true);
    logoButton->setFixedSize(68, 38);
    m_ActionNames << QStringLiteral("logoButton");
    wire(QStringLiteral("logoButton"), logoButton, SIGNAL(clicked()), "veltrixLogo()");

    makeAction(newProjectAct, "newProjectAct", "newProject", tr("Startseite"), "newProjectFromAction()", eENABLED);
    makeAction(openProjectAct, "openProjectAct", "openProject", tr("Projekt öffnen..."), "openProjectFromAction()",
               eENABLED);
    // Three actions with one text and one slot; they differ only in member name and icon.
    makeAction(example1Act, "example1Act", "Example1", tr("Beispiel laden"), "exampleProject()", eENABLED);
    makeAction(example2Act, "example2Act", "Example2", tr("Beispiel laden"), "exampleProject()", eENABLED);
    makeAction(example3Act, "example3Act", "Example3", tr("Beispiel laden"), "exampleProject()", eENABLED);
    makeAction(saveProjectAct, "saveProjectAct", "saveProject", tr("Projekt speichern"), "saveProject()", eDISABLED);
    makeAction(saveProjectAsAct, "saveProjectAsAct", "saveProjectAs", tr("Projekt speichern unter..."),
               "saveProjectAs()", eDISABLED);
    makeAction(loadImageAct, "loadImageAct", "loadImage", tr("zalmo ondrel Einzelbild laden..."),
               "loadImageFromAction()", eENABLED);
    makeAction(exposureSeriesBrowseAct, "exposureSeriesBrowseAct", "batchbrowser", tr("Bilddaten-Browser..."),
               "exposureSeriesBrowse()", eENABLED);
    makeAction(historyShowAct, "historyShowAct", "History", tr("History anzeigen..."), "historyShow()", eENABLED);
    makeAction(saveResultImageAct, "saveResultImageAct", "saveResultImage", tr("Ergebnisbild speichern..."),
               "saveResultImage()", eDISABLED);
    makeAction(printResultImageAct, "printResultImageAct", "ErgebnisbildDrucken", tr("Ergebnisbild drucken..."),
               "printResultImage()", eDISABLED);
    makeAction(clipboardResultImageAct, "clipboardResultImageAct", "Clipboard",
               tr("Ergebnisbild in die Zwischenablage..."), "clipboardResultImage()", eDISABLED);
    // Rich text: it is the tool tip of the tool bar button that shows the action.
    makeAction(sendResultImageToOndrelAct, "sendResultImageToOndrelAct", "sendResultImageToOndrel",
               QStringLiteral("<H4><p>") +
                   tr("Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'ondrel'-Produktfamilie.") +
                   QStringLiteral("</p></H4><p></p>"),
               "sendResultImageToOndrel()", eDISABLED);
    sendResultImageToOndrelAct->setVisible(true);

    // Created without a parent; fillMainToolBar later places it in the tool bar through a widget
    // action.
    selectedOndrelComboBox = new GUI::CComboBox(nullptr, false);
    m_ActionNames << QStringLiteral("selectedOndrelComboBox");
    fillFamilyComboBox();
    // Connected only now, so restoring the stored choice does not store it again.
    wire(QStringLiteral("selectedOndrelComboBox"), selectedOndrelComboBox, SIGNAL(currentIndexChanged(int)),
         "SelectedOndrelComboBoxChanged(int)");

    makeAction(sendResultImageToAct, "sendResultImageToAct", "sendResultImageTo_menu",
               tr("Ergebnisbild extern öffnen"), "sendResultImageToAction()", eDISABLED);
    sendResultImageToAct->setVisible(true);
    // Without a parent the menu takes no style sheet from the window; it gets the menu style below.
    sendResultImageToMenu = new QMenu();
    m_ActionNames << QStringLiteral("sendResultImageToMenu");
    // This may still be null at this point. Then every send-to entry starts with an empty text
    // until updateSendToActionTexts runs.
    const HDROptionsWindow* options = m_pOptionsWindow;
    for (int n = 0; n < kExternalPrograms; ++n) {
        // n = 0 gives the member "sendResultImageToNo1Act"; the matching slot built in the second
        // loop is "sendResultImageToNo1Action()".
        const QByteArray member = "sendResultImageToNo" + QByteArray::number(n + 1) + "Act";
        QAction* entry = nullptr;
        // Null slot: each entry is connected in the second loop to its own numbered slot.
        makeAction(entry, member.constData(), "sendResultImageTo_menu",
                   options ? options->getExternalProgramName(n) : QString(), nullptr, eENABLED);
        sendResultImageToNoAct[n] = entry;
    }
    // Menu order follows the numbering 1 to 12.
    for (int n = 0; n < kExternalPrograms; ++n) {
        sendResultImageToMenu->addAction(sendResultImageToNoAct[n]);
        const QByteArray slot = "sendResultImageToNo" + QByteArray::number(n + 1) + "Action()";
        wire(QStringLiteral("sendResultImageToNo%1Act").arg(n + 1), sendResultImageToNoAct[n], SIGNAL(triggered()),
             slot.constData());
    }
    m_Style.applyMenuStyle(sendResultImageToMenu);
    // The submenu hangs off the action, so the file menu and the tool bar button open the same
    // twelve entries.
    sendResultImageToAct->setMenu(sendResultImageToMenu);

    makeAction(createExposureSeriesAct, "createExposureSeriesAct", "BelichtungsreiheErzeugen",
               tr("Belichtungsreihe erzeugen..."), "createExposureSeries()", eDISABLED);
    makeAction(setUndoAct, "setUndoAct", "UndoSpeichern", tr("Undopunkt setzen"), "setUndo()", eDISABLED);
    makeAction(getUndoAct, "getUndoAct", "UndoLaden", tr("Undopunkt holen"), "getUndo()", eDISABLED);
    // Checkable, unchecked and disabled: 1 | 4 | 8.
    makeAction(timelineWindowAct, "timelineWindowAct", "Timeline", tr("Timeline"), "OnTimelineWindowAct()",
               eCHECKABLE | eUNCHECKED | eDISABLED);
    makeAction(sequencePlayerAct, "sequencePlayerAct", "SequencePlayer", tr("Bildsequenz Player"), "sequencePlayer()",
               eDISABLED);
    makeAction(panoramaViewAct, "panoramaViewAct", "panorama", tr("Panorama Viewer"), "panoramaView()", eENABLED);
    makeAction(compareWindowAct, "compareWindowAct", "CompareWindow", tr("Compare Window"), "OnCompareWindowAct()",
               eCHECKABLE | eUNCHECKED);
    makeAction(exitAct, "exitAct", "ProgramQuit", tr("Beenden"), "exit()", eENABLED);
    makeAction(rawModuleAct, "rawModuleAct", "RAWadjust", tr("Raw Adjust Window"), "rawModule()", eDISABLED);
    // Its check mark is what isPostProcessingWorkspace reads.
    makeAction(postProcessingAct, "postProcessingAct", "postProcessing", tr("Tonemapping/Post-Processing"),
               "postProcessing()", eCHECKABLE | eDISABLED);
    makeAction(rawDevelopmentAct, "rawDevelopmentAct", "rawdevelopment", tr("RAW-Entwicklung zalmo..."),
               "rawDevelopmentActionClicked()", eENABLED);
    makeAction(restoreDefaultWindowStateAct, "restoreDefaultWindowStateAct", "ResetWindowPositions",
               tr("Fenster zurücksetzen"), "resetWindowState()", eENABLED);
    makeAction(propertiesAct, "propertiesAct", "properties", tr("Einstellungen..."), "properties()", eENABLED);
    makeAction(resetInterfaceSettingsAct, "resetInterfaceSettingsAct", "GlobalReset_Interface", tr("Interface"),
               "resetInterfaceSettings()", eENABLED);
    makeAction(resetGfxCalcSettingsAct, "resetGfxCalcSettingsAct", "GlobalReset_Calc",
               tr("Berechnungseinstellungen"), "resetGfxCalcSettings()", eENABLED);
    makeAction(batchProcessingAct, "batchProcessingAct", "batch", tr("Stapelverarbeitung..."), "batchProcessing()",
               eENABLED);
    makeAction(homepageAct, "homepageAct", "Web", tr("Zalmo Ondrel Homepage"), "homepage()", eENABLED);
    makeAction(orderpageAct, "orderpageAct", "Web", tr("Bestellen"), "orderpage()", eENABLED);
    updateWebPageActions();
    makeAction(statisticAct, "statisticAct", "Statistic", tr("Statistik"), "statistic()", eENABLED);
    makeAction(benchmarkAct, "benchmarkAct", "Benchmark", tr("Benchmark"), "benchmark()", eENABLED);
    makeAction(updateCheckAct, "updateCheckAct", "UpdateCheck", tr("Updateprüfung"), "updateCheckOnMenu()",
               eENABLED);
    makeAction(aboutAct, "aboutAct", "About", tr("Über Zalmo Ondrel..."), "about()", eENABLED);
    makeAction(shortcutAct, "shortcutAct", "ShortCutWindow", tr("Shortcut Window..."), "shortcut()", eENABLED);
    makeAction(rawformatAct, "rawformatAct", "RawFormatWindow", tr("Rawformat Window..."), "rawformat()", eENABLED);
    makeAction(showInfoAct, "showInfoAct", "help", tr("Informationsfenster"), "showInfoClicked()",
               eCHECKABLE | eDISABLED);
    makeAction(showExifAct, "showExifAct", "showExifInfo", tr("Exif"), "showExifClicked()",
               eCHECKABLE | eUNCHECKED | eDISABLED);
    makeAction(showHistogramAct, "showHistogramAct", "histogramm", tr("Histogramm"), "showHistogramClicked()",
               eCHECKABLE | eUNCHECKED | eDISABLED);
    makeAction(showFullscreenAct, "showFullscreenAct", "HideInterface", tr("Interface ein/ausblenden"),
               "showFullscreenClicked()", eCHECKABLE | eUNCHECKED | eDISABLED);
    // A second histogram action for the view menu, while showHistogramAct sits on the tool bar.
    // Both reach showHistogramClicked(), so a missing slot is logged only once.
    makeAction(showHistogramMenuAct, "showHistogramMenuAct", "histogramm", tr("Histogramm"), "showHistogramClicked()",
               eCHECKABLE | eUNCHECKED | eDISABLED);

    // The style and font-size entries form no exclusive group: the style slot and the style menus set
    // their marks.
    QAction** styles[] = {&styleSheet1Act, &styleSheet2Act, &styleSheet3Act, &styleSheet4Act,
                          &styleSheet5Act, &styleSheet6Act, &styleSheet7Act};
    // Pointers to the member pointers let makeAction fill styleSheet1Act to styleSheet7Act in a
    // loop; n = 0 gives member "styleSheet1Act" and icon "StyleSheet1".
    for (int n = 0; n < 7; ++n) {
        const QByteArray member = "styleSheet" + QByteArray::number(n + 1) + "Act";
        const QByteArray icon = "StyleSheet" + QByteArray::number(n + 1);
        // tr translates at run time the texts marked in kStyleSheetNames; the marks alone only
        // collect them for the translation files.
        makeAction(*styles[n], member.constData(), icon.constData(),
                   tr(kStyleSheetNames[n]), "styleSheetActClicked()",
                   eCHECKABLE);
    }
    makeAction(styleSheetFreeAct, "styleSheetFreeAct", "StyleSheetFree", tr("StyleSheet free"),
               "styleSheetActClicked()", eCHECKABLE);
    QAction** fonts[] = {&fontSize1Act, &fontSize2Act, &fontSize3Act};
    // The same scheme for the three font sizes, for example "fontSize1Act" with icon "FontSize1".
    // All eleven style and font entries share styleSheetActClicked().
    for (int n = 0; n < 3; ++n) {
        const QByteArray member = "fontSize" + QByteArray::number(n + 1) + "Act";
        const QByteArray icon = "FontSize" + QByteArray::number(n + 1);
        makeAction(*fonts[n], member.constData(), icon.constData(),
                   tr(kFontSizeNames[n]), "styleSheetActClicked()",
                   eCHECKABLE);
    }
    // Checked before it is connected, so creating it runs no slot; its text comes from its slot.
    makeAction(frameColorAct, "frameColorAct", "FrameColor", QString(), nullptr, eCHECKABLE | eCHECKED | eDISABLED);
    // Connected through toggled(bool), so the slot gets the new state, also when the state is
    // changed from code later.
    wire(QStringLiteral("frameColorAct"), frameColorAct, SIGNAL(toggled(bool)), "frameColorClicked(bool)");

    makeAction(importAddonAct, "importAddonAct", "AddonImport", tr("Addon importieren"), "importAddonClicked()",
               eUNCHECKED);
    makeAction(removeAddonAct, "removeAddonAct", "AddonRemove", tr("Addon entfernen"), "removeAddonClicked()",
               eUNCHECKED);
    makeAction(infoAddonAct, "infoAddonAct", "AddonInfo", tr("Addon Informationen"), "infoAddonClicked()",
               eUNCHECKED);
    // Made with eUNCHECKED, then made non-checkable explicitly, so they behave as plain commands.
    for (QAction* addon : {importAddonAct, removeAddonAct, infoAddonAct}) addon->setCheckable(false);
}

void HDRMainWindow::setFamilyProducts(const QStringList& names, const QStringList& programs)
{
    // Only stores the lists; the combo box and the tool bar show them on the next
    // fillFamilyComboBox or fillMainToolBar.
    m_FamilyProducts.setProducts(names, programs);
}

void HDRMainWindow::fillFamilyComboBox()
{
    // Null until createActions has made the combo box.
    if (!selectedOndrelComboBox) return;
    // Blocks currentIndexChanged during clearing, refilling and restoring, so
    // SelectedOndrelComboBoxChanged does not run here.
    const QSignalBlocker quiet(selectedOndrelComboBox);
    selectedOndrelComboBox->clear();
    for (const QString& name : m_FamilyProducts.names()) selectedOndrelComboBox->addItem(name);
    selectedOndrelComboBox->setToolTip(
        QStringLiteral("<H4><p>") + tr("Wählen Sie eine Anwendung der 'ondrel'-Produktfamilie für die Übertragung.") +
        QStringLiteral("</p></H4><p></p>"));
    // The limits are released and the size recomputed so the fixed width fits the current longest
    // name; otherwise a previous fill's fixed width would stay.
    selectedOndrelComboBox->setMinimumWidth(0);
    selectedOndrelComboBox->setMaximumWidth(QWIDGETSIZE_MAX);
    selectedOndrelComboBox->adjustSize();
    selectedOndrelComboBox->setFixedWidth(selectedOndrelComboBox->width());
    selectedOndrelComboBox->setMaxVisibleItems(30);
    // A negative stored index keeps whatever current index the refill left.
    const int selected = loadSelectedExternal();
    if (selected >= 0) selectedOndrelComboBox->setCurrentIndex(selected);
}

void HDRMainWindow::updateSendToActionTexts()
{
    if (!m_pOptionsWindow) return;
    // Each entry is checked, since this can run before all entries exist.
    for (int n = 0; n < kExternalPrograms; ++n)
        if (sendResultImageToNoAct[n]) sendResultImageToNoAct[n]->setText(m_pOptionsWindow->getExternalProgramName(n));
}

void HDRMainWindow::updateLogoButtonIcon()
{
    // The icon switches to "VeltrixNews" whenever m_sNewsText holds any text.
    if (logoButton)
        logoButton->setIcon(QIcon::fromTheme(m_sNewsText.isEmpty() ? QStringLiteral("Veltrix")
                                                                   : QStringLiteral("VeltrixNews")));
}

void HDRMainWindow::createMenus()
{
    fileMenu = new QMenu(tr("Datei"), this);
    fileMenu->addAction(newProjectAct);
    fileMenu->addSeparator();
    fileMenu->addAction(loadImageAct);
    fileMenu->addAction(exposureSeriesBrowseAct);
    fileMenu->addAction(historyShowAct);
    fileMenu->addSeparator();
    fileMenu->addAction(saveResultImageAct);
    fileMenu->addAction(sendResultImageToAct);
    fileMenu->addAction(createExposureSeriesAct);
    fileMenu->addSeparator();
    fileMenu->addAction(printResultImageAct);
    fileMenu->addSeparator();
    fileMenu->addAction(clipboardResultImageAct);
    fileMenu->addSeparator();
    // addMenu creates the submenu owned by fileMenu and returns it, so the three project actions
    // are added to that submenu.
    projectMenu = fileMenu->addMenu(QIcon::fromTheme(QStringLiteral("menuProject")), tr("Projekte..."));
    projectMenu->addAction(openProjectAct);
    projectMenu->addAction(saveProjectAct);
    projectMenu->addAction(saveProjectAsAct);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAct);

    editMenu = new QMenu(tr("Bearbeiten"), this);
    editMenu->addAction(rawModuleAct);
    editMenu->addAction(postProcessingAct);

    viewMenu = new QMenu(tr("Ansicht"), this);
    viewMenu->addAction(showInfoAct);
    viewMenu->addAction(showExifAct);
    viewMenu->addAction(showHistogramMenuAct);
    viewMenu->addAction(showFullscreenAct);
    viewMenu->addSeparator();
    viewMenu->addSeparator();
    styleMenu = viewMenu->addMenu(QIcon::fromTheme(QStringLiteral("StyleMenu")), tr("Styles..."));
    for (QAction* style : {styleSheetFreeAct, styleSheet1Act, styleSheet2Act, styleSheet3Act, styleSheet4Act,
                           styleSheet5Act, styleSheet6Act, styleSheet7Act})
        styleMenu->addAction(style);
    // Called only after styleMenu exists, since updateStyleMenu returns early while it is null;
    // the same holds for updateFontSizeMenu below.
    updateStyleMenu();
    fontMenu = viewMenu->addMenu(QIcon::fromTheme(QStringLiteral("FontMenu")), tr("Fontsize..."));
    for (QAction* size : {fontSize1Act, fontSize2Act, fontSize3Act}) fontMenu->addAction(size);
    updateFontSizeMenu();
    viewMenu->addSeparator();
    viewMenu->addAction(frameColorAct);
    viewMenu->addSeparator();
    viewMenu->addAction(restoreDefaultWindowStateAct);

    extrasMenu = new QMenu(tr("Extras"), this);
    extrasMenu->addAction(batchProcessingAct);
    extrasMenu->addAction(rawDevelopmentAct);
    extrasMenu->addSeparator();
    extrasMenu->addAction(benchmarkAct);
    extrasMenu->addSeparator();
    extrasMenu->addAction(propertiesAct);
    globalResetMenu = extrasMenu->addMenu(QIcon::fromTheme(QStringLiteral("GlobalReset")), tr("Zurücksetzen"));
    globalResetMenu->addAction(resetInterfaceSettingsAct);
    globalResetMenu->addAction(resetGfxCalcSettingsAct);
    extrasMenu->addSeparator();
    extrasMenu->addAction(setUndoAct);
    extrasMenu->addAction(timelineWindowAct);

    informationMenu = new QMenu(tr("Information"), this);
    informationMenu->addAction(homepageAct);
    informationMenu->addAction(shortcutAct);
    informationMenu->addAction(rawformatAct);
    informationMenu->addSeparator();
    informationMenu->addAction(updateCheckAct);
    informationMenu->addAction(aboutAct);

    addonMenu = new QMenu(tr("Addons"), this);
    addonMenu->addAction(importAddonAct);
    addonMenu->addAction(removeAddonAct);
    addonMenu->addAction(infoAddonAct);

    // This loop alone sets the menu bar order: file, edit, view, extras, addons, information.
    for (QMenu* menu : {fileMenu, editMenu, viewMenu, extrasMenu, addonMenu, informationMenu})
        menuBar()->addMenu(menu);
}

void HDRMainWindow::updateStyleMenu()
{
    // Null until createMenus has built the style menu.
    if (!styleMenu) return;
    const int code = m_Style.m_iStyleCode;
    QAction* const numbered[] = {styleSheet1Act, styleSheet2Act, styleSheet3Act, styleSheet4Act,
                                 styleSheet5Act, styleSheet6Act, styleSheet7Act};
    // Codes 0 to 6 name the numbered styles and 99 names the free one. Example: code 2 gives the
    // title "Styles... (" plus the translated "StyleSheet 3" plus ")", and the icon "StyleSheet3".
    // Any other code leaves the title and icon as they were.
    if (code >= 0 && code < 7) {
        const QByteArray number = QByteArray::number(code + 1);
        styleMenu->setTitle(tr("Styles...") + QStringLiteral(" (") + tr(kStyleSheetNames[code]) + QStringLiteral(")"));
        styleMenu->setIcon(QIcon::fromTheme(QString::fromLatin1("StyleSheet" + number)));
    } else if (code == 99) {
        styleMenu->setTitle(tr("Styles...") + QStringLiteral(" (") + tr("StyleSheet free") + QStringLiteral(")"));
        styleMenu->setIcon(QIcon::fromTheme(QStringLiteral("StyleSheetFree")));
    }
    // Marks are set for every code, so the non-exclusive entries show at most one mark, and an
    // unknown code leaves all eight unchecked.
    for (int n = 0; n < 7; ++n)
        if (numbered[n]) numbered[n]->setChecked(code == n);
    if (styleSheetFreeAct) styleSheetFreeAct->setChecked(code == 99);
}

void HDRMainWindow::updateFontSizeMenu()
{
    if (!fontMenu) return;
    const int size = m_Style.m_iStyleFontSize;
    // Example: size 1 gives the icon "FontSize2" and checks fontSize2Act. A size outside 0 to 2
    // keeps the icon and clears all three marks.
    if (size >= 0 && size < 3)
        fontMenu->setIcon(QIcon::fromTheme(QString::fromLatin1("FontSize" + QByteArray::number(size + 1))));
    QAction* const sizes[] = {fontSize1Act, fontSize2Act, fontSize3Act};
    for (int n = 0; n < 3; ++n)
        if (sizes[n]) sizes[n]->setChecked(size == n);
}

void HDRMainWindow::createToolBars()
{
    // Both bars share these settings: icons only at 38 by 38, horizontal, and allowed only at the
    // top or bottom.
    auto makeToolBar = [this](const char* objectName, const QString& title) {
        auto* bar = new QToolBar(this);
        bar->setObjectName(QString::fromLatin1(objectName));
        bar->setOrientation(Qt::Horizontal);
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setIconSize(QSize(38, 38));
        // The tool bars cannot be hidden through the tool bar area's context menu.
        bar->toggleViewAction()->setEnabled(false);
        bar->setWindowTitle(title);
        bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
        return bar;
    };
    toolBar = makeToolBar("toolBar", tr("Werkzeugleiste"));
    toolBarImage = makeToolBar("toolBarImage", tr("Bildfunktionen"));
    // Starts with the layout for no open project.
    fillMainToolBar(false);
}

// Rebuilds the main tool bar: the start layout when projectOpen is false and the project layout
// when it is true. It can run any number of times, because the widget actions are made once and
// reused.
void HDRMainWindow::fillMainToolBar(bool projectOpen)
{
    if (!toolBar) return;
    // The two widget entries sit in widget actions of their own that live as long as the window, so that
    // emptying the tool bar only takes the widgets out (hidden, without parent) and never destroys them.
    if (!m_pLogoButtonAction && logoButton) {
        // Made only once, and only when the widget exists.
        m_pLogoButtonAction = new QWidgetAction(this);
        m_pLogoButtonAction->setDefaultWidget(logoButton);
    }
    if (!m_pFamilyComboAction && selectedOndrelComboBox) {
        m_pFamilyComboAction = new QWidgetAction(this);
        m_pFamilyComboAction->setDefaultWidget(selectedOndrelComboBox);
    }
    toolBar->clear();

    if (!projectOpen) {
        if (m_pLogoButtonAction) {
            // Shown again here because emptying the bar hid it.
            logoButton->setVisible(true);
            toolBar->addAction(m_pLogoButtonAction);
        }
        toolBar->addSeparator();
        toolBar->addAction(exposureSeriesBrowseAct);
        toolBar->addSeparator();
        toolBar->addAction(historyShowAct);
        toolBar->addSeparator();
        toolBar->addAction(loadImageAct);
        toolBar->addAction(openProjectAct);
        toolBar->addSeparator();
        toolBar->addAction(batchProcessingAct);
    } else {
        toolBar->addAction(newProjectAct);
        toolBar->addSeparator();
        toolBar->addAction(historyShowAct);
        toolBar->addSeparator();
        toolBar->addAction(saveProjectAct);
        toolBar->addSeparator();
        toolBar->addAction(rawModuleAct);
        toolBar->addAction(postProcessingAct);
        toolBar->addSeparator();
        toolBar->addAction(saveResultImageAct);
        toolBar->addAction(printResultImageAct);
        // The send button and the product combo box appear only when family products are known.
        if (!m_FamilyProducts.names().isEmpty()) {
            toolBar->addAction(sendResultImageToOndrelAct);
            if (m_pFamilyComboAction) {
                selectedOndrelComboBox->setVisible(true);
                // The width is recomputed on each rebuild, since the product names may have
                // changed since the last fill.
                selectedOndrelComboBox->setMinimumWidth(0);
                selectedOndrelComboBox->setMaximumWidth(QWIDGETSIZE_MAX);
                selectedOndrelComboBox->adjustSize();
                selectedOndrelComboBox->setFixedWidth(selectedOndrelComboBox->width());
                toolBar->addAction(m_pFamilyComboAction);
            }
        }
        toolBar->addSeparator();
        toolBar->addAction(sendResultImageToAct);
        toolBar->addAction(createExposureSeriesAct);
        toolBar->addSeparator();
        toolBar->addAction(setUndoAct);
        toolBar->addAction(timelineWindowAct);
        toolBar->addSeparator();
        toolBar->addAction(panoramaViewAct);
        toolBar->addAction(compareWindowAct);
        toolBar->addSeparator();
        toolBar->addAction(showHistogramAct);
    }
    // Focus returns to the main window after the rebuild.
    setFocus();
}

// False while the action does not exist yet, instead of dereferencing null.
bool HDRMainWindow::isInfoActionChecked() const { return showInfoAct && showInfoAct->isChecked(); }

bool HDRMainWindow::isInfoActionEnabled() const { return showInfoAct && showInfoAct->isEnabled(); }

void HDRMainWindow::setInfoActionChecked(bool checked)
{
    if (!showInfoAct) return;
    {
        // Blocked so that setting the mark does not run showInfoClicked().
        const QSignalBlocker quiet(showInfoAct);
        showInfoAct->setChecked(checked);
    }
    // The dock follows enabled and checked together: an action that is checked but disabled keeps
    // the dock hidden.
    if (m_pInfoDockWidget) m_pInfoDockWidget->setVisible(showInfoAct->isEnabled() && showInfoAct->isChecked());
}

// The workspace is read from the post-processing action's check mark, and is false before that
// action exists.
bool HDRMainWindow::isPostProcessingWorkspace() const { return postProcessingAct && postProcessingAct->isChecked(); }
