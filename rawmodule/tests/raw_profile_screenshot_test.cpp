// The profile row of the RAW adjustment window as it shows on a real (virtual) display: its buttons carry
// their pictures, the label counts the profiles and the list shows the selected profile's name.

#include "raw_module_test_support.h"

#include "common/tests/screenshot_support.h"
#include "common/user_paths.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/push_buttons.h"
#include "rawmodule/dialog/raw_module.h"
#include "rawmodule/dialog/raw_module_image.h"
#include "rawmodule/dialog/raw_module_profile_controls.h"
#include "resources/icon_theme.h"

#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

QRect RectIn(QWidget* panel, QWidget* child) { return QRect(child->mapTo(panel, QPoint(0, 0)), child->size()); }

TEST(RawModuleProfileScreenshot, TheRowShowsItsButtonsAndTheSelectedProfile)
{
    QDir(UserPaths::familyFolder()).removeRecursively();
    Resources::selectIconTheme();
    RecordingRawMainWindow window;
    auto series = MakeRawSeries(1, 600, 500, 60, 50);
    CRawModule dialog(nullptr);
    dialog.CurrentValues() = NeutralValues();
    dialog.EnsurePanels();
    CRawModuleProfileControls* row = dialog.ProfileControls();
    row->LoadProfiles();
    dialog.show();   // selects the camera's own profile
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_EQ(row->m_pProfileList->currentText(), QStringLiteral("Unknown"));
    row->UpdateButtons();

    const QImage shot = SaveGrab(row, QStringLiteral("raw_profile_row"));
    for (QWidget* w : {static_cast<QWidget*>(row->m_pAddButton), static_cast<QWidget*>(row->m_pResetButton),
                       static_cast<QWidget*>(row->m_pResetToProfileButton),
                       static_cast<QWidget*>(row->m_pSaveButton), static_cast<QWidget*>(row->m_pAutoProfileButton),
                       static_cast<QWidget*>(row->m_pLabel), static_cast<QWidget*>(row->m_pProfileList)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(HasDetail(shot, RectIn(row, w)));
    }
    EXPECT_EQ(row->m_pLabel->text(), QStringLiteral("Profile (1):"));
    // The row stands above the preview, across the preview's width.
    EXPECT_LT(row->geometry().bottom(), dialog.Image()->geometry().top());
    QDir(UserPaths::familyFolder()).removeRecursively();
}

}  // namespace
