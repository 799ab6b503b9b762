// The main window's saving, send-to, family and export slots reach the code that does the work: each is
// called by its slot name, as the actions and docks connect to them, and shows its first dialog.
#include "hdr_main_window.h"

#include "common/animation_export.h"
#include "common/message_answer_hook.h"
#include "common/user_paths.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QSettings>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MainWindowResult, SlotsByNameReachTheirDialogs)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    std::vector<FileDialogRequest> files;
    std::vector<MessageBoxRequest> boxes;
    MessageAnswerHook::ScopedFileHook fileHook([&](const FileDialogRequest& r) {
        files.push_back(r);
        return QStringList();
    });
    MessageAnswerHook::Scoped boxHook([&](const MessageBoxRequest& r) {
        boxes.push_back(r);
        return QMessageBox::NoButton;
    });

    ASSERT_TRUE(QMetaObject::invokeMethod(&window, "saveResultImage"));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.back().caption, QString::fromUtf8("Ergebnisbild speichern"));

    ASSERT_TRUE(QMetaObject::invokeMethod(&window, "exportExposureSeries"));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files.back().caption, QString::fromUtf8("Belichtungsreihe exportieren"));

    ASSERT_TRUE(QMetaObject::invokeMethod(&window, "createExposureSeries"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.back().text, QString::fromUtf8("Belichtungsreihe erzeugen"));
    EXPECT_EQ(files.size(), 2u);   // closed at the first question

    for (const char* slot : {"sendResultImageTo", "sendResultImageToAction", "sendResultImageToNo1",
                             "sendResultImageToNo12Action", "sendResultImageToOndrel"})
        EXPECT_TRUE(QMetaObject::invokeMethod(&window, slot)) << slot;
    EXPECT_TRUE(QMetaObject::invokeMethod(&window, "SelectedOndrelComboBoxChanged", Q_ARG(int, 0)));
    // No editor is configured: each editor send lets the user choose the program, and the choice is
    // cancelled, so nothing is saved; the family target has no entry and does nothing.
    ASSERT_EQ(files.size(), 6u);
    for (std::size_t i = 2; i < 6; ++i) EXPECT_EQ(files[i].caption, QString::fromUtf8("Programm auswählen"));

    // The docks reach the web animation and the hand-back through the main window's services; without an
    // image the animation stops before its dialog, and without a host application nothing is sent.
    MainWindowServices* services = MainWindowServices::instance();
    ASSERT_EQ(services, static_cast<MainWindowServices*>(&window));
    services->exportWebAnimation(SAnimationExport{});
    services->exportToImportApplication();
    EXPECT_EQ(files.size(), 6u);
}

TEST(MainWindowResult, FamilyProductsAreReadAtConstruction)
{
    const QString family = UserPaths::familyFolder();
    QDir().mkpath(family + "bin");
    {
        QFile program(family + "bin/Sister");
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QSettings s(family + "sister.ini", QSettings::IniFormat);
        s.setValue("Path", family + "bin");
        s.setValue("Display_Name", "Sister");
        s.setValue("Version_Family", 1);
        s.setValue("Version_Version", 0);
    }
    {
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        EXPECT_EQ(window.familyProducts().names(), QStringList{"Sister"});
        EXPECT_EQ(window.familyProducts().programPaths(), QStringList{family + "bin/Sister"});
        EXPECT_EQ(window.loadSelectedExternal(), -1);
        window.saveSelectedExternal("Sister");
        EXPECT_EQ(window.loadSelectedExternal(), 0);
    }
    QDir(family).removeRecursively();
    QFile::remove(UserPaths::userFolder() + "selectedexternal.ini");
}

}  // namespace
