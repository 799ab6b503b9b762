// The main window's history, clipboard, movie and saving members forward to the project area; the browser
// exists from construction on.

#include "hdr_main_window.h"

#include "common/desktop_services.h"
#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "engine/core/mp_state.h"
#include "model/exposure.h"
#include "model/exposure_series.h"
#include "project/history/history_store.h"
#include "project/history/history_view.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Project services whose message handler ignores every message, so the window's project calls have
// a receiver that does nothing.
class NoProject : public ProjectServices
{
public:
    void interpretReceivedMessage(const QString&, bool) override {}
};

// Stands in for the parts of the window that later areas build (the central preview, the result images).
class FakeWindowParts : public MainWindowServices
{
public:
    // The style sheet comes back unchanged and the geometry is an empty rectangle.
    QString getStyleSheet(const QString& s) override { return s; }
    QRect geometry() const override { return QRect(); }
    // Every call reports 32 x 24 and hands out the same buffer; getResultImage returns exactly
    // this too.
    unsigned short* getDisplayImage(int* width, int* height) override
    {
        *width = 32;
        *height = 24;
        return image.data();
    }
    unsigned short* getResultImage(int* width, int* height) override { return getDisplayImage(width, height); }
    QPixmap previewLabelPixmap() const override { return pixmap; }

    // Three channels per pixel: 32 * 24 * 3 = 2304 values, all 20000.
    std::vector<unsigned short> image = std::vector<unsigned short>(32 * 24 * 3, 20000);
    QPixmap pixmap;
};

}  // namespace

TEST(MainWindowExports, BrowserExistsAndTheMembersForward)
{
    NoProject project;
    // Installed before the window is built and cleared at the end, so the global instance never
    // outlives this local object.
    ProjectServices::setInstance(&project);
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    auto* browser = window.findChild<HDRHistoryView*>(QStringLiteral("history_window"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(window.historyView(), browser);
    EXPECT_EQ(browser->parent(), &window);
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(window.dialogParent(), &window);

    // The window answers its own project path to the history store.
    QDir(window.GetHistoryFolder()).removeRecursively();
    // Batch mode off and project mode on; the entry written next is then checked as a project
    // entry.
    MP_UI_SetBatchMode(0);
    MP_UI_SetIsProject(1);
    testing::internal::CaptureStdout();
    window.WriteHistoryEntry(true);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(window.GetHistoryIndex(), 1);
    EXPECT_TRUE(window.IsHistoryProject(1));
    // The window's folder equals the store's static folder, so the cleanup at the end removes what
    // this test wrote.
    EXPECT_EQ(window.GetHistoryFolder(), CHistoryStore::GetHistoryFolder());

    // With the later parts of the window faked behind the seam: clipboard and movie.
    FakeWindowParts parts;
    // From here the seam's global instance is the parts object, so the clipboard copy takes its 16
    // x 12 green pixmap; the window is put back before the test ends.
    MainWindowServices::setInstance(&parts);
    parts.pixmap = QPixmap(16, 12);
    parts.pixmap.fill(Qt::green);
    window.clipboardResultImage();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(16, 12));

    CExposureSeries series;
    auto* exposure = new CExposure;
    exposure->m_iWidth = 32;
    exposure->m_iHeight = 24;
    series.AddBatchExposure(exposure);
    QTemporaryDir folder;
    QList<QUrl> opened;
    {
        // Both hooks live only inside this block. The file dialog answers a path without
        // extension, and the export must write that path plus ".mov" and open exactly that one
        // file.
        MessageAnswerHook::ScopedFileHook files(
            [&](const FileDialogRequest&) { return QStringList({folder.path() + "/film"}); });
        DesktopServices::ScopedUrlOpener opener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        testing::internal::CaptureStdout();
        window.exportVideo(SAnimationExport());
        testing::internal::GetCapturedStdout();
    }
    EXPECT_TRUE(QFileInfo::exists(folder.path() + "/film.mov"));
    EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(folder.path() + "/film.mov")}));
    MainWindowServices::setInstance(&window);
    ProjectServices::setInstance(nullptr);
    QDir(CHistoryStore::GetHistoryFolder()).removeRecursively();
}

TEST(MainWindowExports, MaskSavingThroughTheSeamAsksForTheMaskFile)
{
    NoProject project;
    ProjectServices::setInstance(&project);
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    MainWindowServices* seam = &window;
    QStringList captions;
    {
        // Cancelled: the request is all this checks.
        MessageAnswerHook::ScopedFileHook files([&](const FileDialogRequest& r) {
            captions << r.caption;
            return QStringList();
        });
        // A 3 x 2 mask, six values alternating 0 and 65535; the empty answer cancels, so only the
        // dialog caption is checked.
        const quint16 mask[6] = {0, 65535, 0, 65535, 0, 65535};
        seam->saveMaskImage(3, 2, mask);
    }
    EXPECT_EQ(captions, QStringList({"Maske speichern"}));
    ProjectServices::setInstance(nullptr);
}
