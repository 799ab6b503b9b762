// The before/after web animation: frame size, the wipe, the page and the whole export into a folder.
#include <gtest/gtest.h>

#include "export/web_animation.h"
#include "export_clock.h"
#include "progress.h"
#include "saver_test_support.h"
#include "common/animation_export.h"
#include "common/desktop_services.h"
#include "common/message_answer_hook.h"

#include <FreeImage.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <vector>

namespace {

// Builds a QString from UTF-8 bytes, so expected texts with umlauts compare equal to what the code
// produces.
QString U(const char* text) { return QString::fromUtf8(text); }

TEST(WebAnimation, FrameSize)
{
    // w and h are the source size, fw and fh the expected frame size. The cases cap landscape and
    // square images at 1280 wide and portrait images at 1024 high, scaling the other side by the
    // same ratio and rounding. For example, 1024 x 1025 is portrait, and 1024 * 1024 / 1025 =
    // 1022.99 gives 1023.
    const struct
    {
        int w, h, fw, fh;
    } cases[] = {{4000, 3000, 1280, 960}, {3000, 4000, 768, 1024}, {1000, 800, 1000, 800},
                 {1024, 1025, 1023, 1024}, {1281, 1281, 1280, 1280}, {1280, 1280, 1280, 1280}};
    for (const auto& c : cases) {
        int fw = 0, fh = 0;
        CWebAnimation::FrameSize(c.w, c.h, &fw, &fh);
        EXPECT_EQ(fw, c.fw) << c.w << " x " << c.h;
        EXPECT_EQ(fh, c.fh) << c.w << " x " << c.h;
    }
}

// A 7-pixel-wide, 2-row image: before holds 1, after holds 2 in every sample.
TEST(WebAnimation, WipeInAndBack)
{
    const int w = 7, h = 2;
    const std::vector<unsigned short> before(w * h * 3, 1), after(w * h * 3, 2);
    // The expected split column for each of the 14 frames of a 7-pixel row. Frames 1 to 4 wipe in
    // and frames 10 to 13 wipe back. The zeros belong to frames that show one whole image, where
    // the split is not used. The table must be as long as kFrameCount.
    const int splits[] = {0, 1, 2, 4, 5, 0, 0, 0, 0, 0, 1, 2, 4, 5};
    for (int k = 0; k < CWebAnimation::kFrameCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(CWebAnimation::SplitColumn(k, w), splits[k]);
        std::vector<unsigned short> frame(w * h * 3, 0);
        CWebAnimation::ComposeFrame(before.data(), after.data(), frame.data(), w, h, k);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned short expected;
                // Frame 0 is the before image and frames 5 to 9 are the after image. In frames 1
                // to 4, columns left of the split show the after image; in frames 10 to 13, they
                // show the before image again. For example, at k = 3 the split is 4, so x = 0..3
                // read 2 and x = 4..6 read 1.
                if (k == 0) expected = 1;
                else if (k <= 4) expected = x < splits[k] ? 2 : 1;
                else if (k <= 9) expected = 2;
                else expected = x < splits[k] ? 1 : 2;
                // Samples are interleaved RGB, three per pixel, so every channel of every pixel is
                // checked.
                for (int c = 0; c < 3; ++c) ASSERT_EQ(frame[(y * w + x) * 3 + c], expected) << x << "," << y;
            }
    }
    // The same image before and after (the exposure dock shown): every frame is that image.
    for (int k = 0; k < CWebAnimation::kFrameCount; ++k) {
        std::vector<unsigned short> frame(w * h * 3, 0);
        CWebAnimation::ComposeFrame(after.data(), after.data(), frame.data(), w, h, k);
        EXPECT_EQ(frame, after);
    }
}

// Fixes every page text except title and author, so the page tests can look for exact strings.
CWebAnimation::PageTexts Texts(const QString& title, const QString& author)
{
    CWebAnimation::PageTexts t;
    t.displayName = "Prog";
    t.editionName = "Pro";
    t.versionText = "V6.63.03376";
    t.title = title;
    t.author = author;
    t.dateText = "Mi. März 4 2026";
    t.timeText = "05:06:07";
    t.createdWith = U("Erstellt mit");
    t.homepage = "www.example.org";
    return t;
}

TEST(WebAnimation, PageHoldsTheScriptTheFramesAndTheFooter)
{
    const QString page = CWebAnimation::PageHtml(Texts("Berg", "Anna"));
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\""));
    EXPECT_TRUE(page.contains("<html xmlns=\"http://www.w3.org/1999/xhtml\">"));
    // The title joins display name and edition with a space, then " - " and the version.
    EXPECT_TRUE(page.contains("<title>Prog Pro - V6.63.03376</title>"));
    EXPECT_TRUE(page.contains("var DelayMs = 1000;"));
    EXPECT_TRUE(page.contains("AnimationArr[0] = new Array(\"Animation\", 14, 0, null);"));
    for (const char* f : {"function StartAnimation()", "function ShowImage(idx)", "function Next(idx)",
                          "function NextImage(idx)"})
        EXPECT_TRUE(page.contains(f)) << f;
    EXPECT_TRUE(page.contains("<img id=\"Animation\" src=\"ImageSequence/0000.jpg\""));
    EXPECT_TRUE(page.contains("<div id=\"LoadAllImages\">"));
    EXPECT_TRUE(page.contains("#LoadAllImages { display: none; }"));
    // The preloaded frames, in order.
    qsizetype at = page.indexOf("<div id=\"LoadAllImages\">");
    for (int k = 0; k < 14; ++k) {
        // Zero-pads the file number to four digits: k = 7 gives "0007.jpg" with id FP7.
        const QString img = QString("<img src=\"ImageSequence/%1.jpg\" id=\"FP%2\"").arg(k, 4, 10, QChar('0')).arg(k);
        const qsizetype next = page.indexOf(img);
        ASSERT_GT(next, at) << k;
        at = next;
    }
    EXPECT_TRUE(page.contains("<body bgcolor=\"#272727\">"));
    EXPECT_TRUE(page.contains("<font size=\"6\" color=\"#cfcfcf\">Berg - Anna</font><br />"));
    EXPECT_TRUE(page.contains(U("Mi. März 4 2026, 05:06:07")));
    EXPECT_TRUE(page.contains(U("Erstellt mit <a href=\"http://www.example.org\">Prog Pro - V6.63.03376</a>")));
    EXPECT_TRUE(page.contains("window.onload = function() { StartAnimation(); };"));
    // The onload hook must come after the closing body tag.
    EXPECT_GT(page.indexOf("StartAnimation(); };"), page.indexOf("</body>"));
    EXPECT_TRUE(page.endsWith("</html>\n"));
    // Lines end in "\n" only.
    EXPECT_FALSE(page.contains("\r"));
}

TEST(WebAnimation, HeadingLineAndEscaping)
{
    const struct
    {
        const char* title;
        const char* author;
        const char* heading;   // empty: no heading line
    } cases[] = {{"", "", ""},
                 {"Berg", "", "Berg"},
                 {"", "Anna", "Anna"},
                 {"A<B", "C&D", "A&lt;B - C&amp;D"},
                 {"<script>x</script>", "", "&lt;script&gt;x&lt;/script&gt;"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const QString page = CWebAnimation::PageHtml(Texts(U(c.title), U(c.author)));
        // An empty expected heading means the page has no size-6 font line at all.
        if (*c.heading) {
            EXPECT_TRUE(page.contains("<font size=\"6\" color=\"#cfcfcf\">" + U(c.heading) + "</font><br />"));
        } else {
            EXPECT_FALSE(page.contains("<font size=\"6\""));
        }
        // No case may leave the script tag unescaped.
        EXPECT_FALSE(page.contains("<script>x"));
    }
    // The link text and address are escaped too.
    CWebAnimation::PageTexts t = Texts("", "");
    t.displayName = "P<r>";
    t.homepage = "a\"b";
    const QString page = CWebAnimation::PageHtml(t);
    EXPECT_TRUE(page.contains("<title>P&lt;r&gt; Pro - V6.63.03376</title>"));
    EXPECT_TRUE(page.contains("href=\"http://a&quot;b\""));
}

// Shared setup for the export tests. It uses a 40 x 20 image whose result samples are all 10000
// and whose display samples are all 50000. Fakes record calls, the URL opener records pages
// instead of launching them, and a fixed clock makes the folder's time-stamp suffix predictable.
class WebExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        window.imageWidth = 40;
        window.imageHeight = 20;
        window.resultImage.assign(40 * 20 * 3, 10000);
        window.displayImage.assign(40 * 20 * 3, 50000);
        window.captionText = "www.example.org";
        request.iJpgQuality = 90;
        request.sTitle = "Berg";
    }
    QTemporaryDir dir;
    CallLog log;
    SaverFakeWindow window{log};
    SaverFakeOptions options{log};
    SaverFakeStatistics statistics;
    std::vector<QUrl> opened;
    // Reports success without opening anything, so each test can check which page would have been
    // shown.
    DesktopServices::ScopedUrlOpener opener{[this](const QUrl& url) {
        opened.push_back(url);
        return true;
    }};
    ExportClock::Scoped clock{[] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); }};
    SAnimationExport request;
};

TEST_F(WebExportTest, WritesFramesAndPageIntoANewFolderAndOpensThePage)
{
    std::vector<FileDialogRequest> requests;
    // Answers the folder dialog with the out folder and keeps the request, so its kind and caption
    // can be checked.
    MessageAnswerHook::ScopedFileHook hook([&](const FileDialogRequest& r) {
        requests.push_back(r);
        return QStringList{dir.path() + "/out"};
    });
    // The chosen folder must exist; the export creates its own subfolder inside it.
    QDir().mkpath(dir.path() + "/out");
    HDRProgressTestSink sink;
    CWebAnimation::exportWebAnimation(request);

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, FileDialogRequest::ExistingDirectory);
    EXPECT_EQ(requests[0].caption, U("Speicherpfad auswählen"));
    const QStringList made = QDir(dir.path() + "/out").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(made.size(), 1);
    // The new folder's name ends in "_html_" followed by the fixed clock's date and time digits.
    EXPECT_TRUE(made[0].endsWith("_html_20260304_050607")) << made[0].toStdString();
    const QString folder = dir.path() + "/out/" + made[0];
    EXPECT_TRUE(QFileInfo::exists(folder + "/Web.html"));
    // Frame 0 is the before image, frame 7 the after image, at the frame size (40 x 20 stays).
    for (int k = 0; k < 14; ++k) {
        const QString frame = folder + QString("/ImageSequence/%1.jpg").arg(k, 4, 10, QChar('0'));
        FIBITMAP* b = FreeImage_Load(FIF_JPEG, frame.toLocal8Bit().constData(), 0);
        ASSERT_NE(b, nullptr) << k;
        EXPECT_EQ(FreeImage_GetWidth(b), 40u);
        EXPECT_EQ(FreeImage_GetHeight(b), 20u);
        RGBQUAD px;
        // Samples the rightmost column, mid-height. It is untouched by the wipe in frame 0 and
        // fully covered in frame 7.
        FreeImage_GetPixelColor(b, 39, 10, &px);
        if (k == 0) {
            // A 16-bit sample is cut to 8 bits by the shift: 10000 >> 8 = 39, and 50000 >> 8 =
            // 195. JPEG is allowed an error of 3.
            EXPECT_NEAR(px.rgbRed, 10000 >> 8, 3);
        }
        if (k == 7) {
            EXPECT_NEAR(px.rgbRed, 50000 >> 8, 3);
        }
        FreeImage_Unload(b);
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(folder + "/Web.html"));
    EXPECT_EQ(statistics.counts.value("m_iWebAnimCreated"), 1);
    std::vector<float> progress;
    for (const auto& r : sink.records())
        if (r.message.step == 14) progress.push_back(r.message.progress);
    // Step 14 reports once per frame at (k + 1) / 14 * 0.995 (the seventh frame gives 0.4975),
    // then once more at exactly 1.0, making 15 reports.
    ASSERT_EQ(progress.size(), 15u);
    for (int k = 0; k < 14; ++k) EXPECT_FLOAT_EQ(progress[k], float(k + 1) / 14.0f * 0.995f);
    EXPECT_FLOAT_EQ(progress[14], 1.0f);
}

TEST_F(WebExportTest, CancelsAndAPageThatCannotBeWritten)
{
    // A cancelled folder dialog: nothing written or counted.
    {
        // An empty answer stands for a cancelled folder dialog.
        MessageAnswerHook::ScopedFileHook hook([](const FileDialogRequest&) { return QStringList(); });
        CWebAnimation::exportWebAnimation(request);
    }
    // A cancelled crop window: the same.
    window.hasCropWindow = true;
    window.cropAnswer.bCancelled = true;
    MessageAnswerHook::ScopedFileHook hook([this](const FileDialogRequest&) { return QStringList{dir.path()}; });
    CWebAnimation::exportWebAnimation(request);
    // Neither cancelled run created a subfolder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(statistics.counts.value("m_iWebAnimCreated"), 0);
    EXPECT_TRUE(opened.empty());

    // "Web.html" taken by a folder: the frames stay, nothing opens.
    window.cropAnswer.bCancelled = false;
    // The folder that this export will create.
    const QString folder = dir.path() + "/" + CWebAnimation::FolderName(
                                                  QCoreApplication::translate("Program", "VERSION_NAME ZALMO"));
    // A directory named Web.html makes writing the page file impossible.
    QDir().mkpath(folder + "/Web.html");
    CWebAnimation::exportWebAnimation(request);
    // The frames are written before the page, so even the last one, 0013, exists.
    EXPECT_TRUE(QFileInfo::exists(folder + "/ImageSequence/0013.jpg"));
    EXPECT_TRUE(opened.empty());
}

}  // namespace
