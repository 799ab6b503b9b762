// A user's first conversion on a real (virtual) display: the program is started through the same function
// main calls, with a colour photo on its command line; the test then clicks a black-and-white preset tile,
// looks at the central preview, saves the result through the save command and reads the file back. It goes on
// as a user trying the finishing assistants and the presets dock's buttons: a colour tone, the variant
// browser and the preset gallery.
//
// The program builds its own application object, so this test program has none of its own: the steps run
// from a routine that Qt calls when the program's application object is made, and that polls (without
// blocking) until the main window is on screen.

#include "hdr_main_window.h"
#include "program_main.h"

#include "common/desktop_services.h"
#include "common/message_answer_hook.h"
#include "model/exposure_series.h"
#include "postprocessing/chain/post_processing.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "postprocessing/presets/hdr_algorithm_browser.h"
#include "postprocessing/presets/hdr_preset_group_box.h"
#include "postprocessing/presets/hdr_presets_dock_widget.h"
#include "views/preview/image_preview.h"
#include "views/preview/preview_label.h"
#include "hdrui/hdr_exposure_label.h"

#include <FreeImage.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

// The program makes its own application object.
QApplication* TessaroCreateTestApplication(int&, char**) { return nullptr; }

namespace {

// The loader brings every image up to at least 500 pixels on its shorter side; a photo above that keeps its
// size from file to result, which the file check relies on.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
const char* const kPresetFile = "zalmopp_v3_01_ausgewogen.ini";   // a neutral black-and-white preset

// Four coloured quadrants with a soft ramp across each, so the result has structure in every part.
bool WriteColourJpeg(const QString& path)
{
    FIBITMAP* bitmap = FreeImage_Allocate(kWidth, kHeight, 24);
    if (!bitmap) return false;
    const int colours[4][3] = {{220, 30, 30}, {30, 200, 40}, {40, 50, 210}, {230, 220, 40}};
    for (int y = 0; y < kHeight; ++y) {
        // FreeImage rows run bottom-up.
        BYTE* row = FreeImage_GetScanLine(bitmap, kHeight - 1 - y);
        for (int x = 0; x < kWidth; ++x) {
            const int* c = colours[(y >= kHeight / 2 ? 2 : 0) + (x >= kWidth / 2 ? 1 : 0)];
            const double ramp = 0.7 + 0.3 * double(x % (kWidth / 2)) / (kWidth / 2);
            row[x * 3 + FI_RGBA_RED] = BYTE(c[0] * ramp);
            row[x * 3 + FI_RGBA_GREEN] = BYTE(c[1] * ramp);
            row[x * 3 + FI_RGBA_BLUE] = BYTE(c[2] * ramp);
        }
    }
    const bool saved = FreeImage_Save(FIF_JPEG, bitmap, path.toLocal8Bit().constData(), JPEG_QUALITYSUPERB);
    FreeImage_Unload(bitmap);
    return saved;
}

bool IsUniform(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    return true;
}

double GreyShare(const QImage& image)
{
    long grey = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            if (std::abs(r - g) <= 2 && std::abs(g - b) <= 2 && std::abs(r - b) <= 2) ++grey;
        }
    return double(grey) / (double(image.width()) * image.height());
}

// The mean spread between the largest and the smallest channel of a pixel: 0 for a grey picture.
double MeanChannelSpread(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            sum += std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
        }
    return sum / (double(image.width()) * image.height());
}

double MeanBrightness(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            sum += (qRed(c) + qGreen(c) + qBlue(c)) / 3.0;
        }
    return sum / (double(image.width()) * image.height());
}

// What the steps found; checked by the test once the program has ended.
struct SRun
{
    QString photo;
    QString result;
    QString presetsFolder;
    bool windowSeen = false;
    bool stepsDone = false;
    std::vector<unsigned short> expected;   // the preset's chain on the full-size source, outside the window
    QSize expectedSize;
    QString galleryRoot;                     // the folder the gallery's folder dialog is answered with
    QUrl galleryPage;                        // what the gallery asked the desktop to open
    int browserVariants = -1;                // the variant browser's variants when it ran
    bool browserImages = false;              // every one of them with its picture
};
SRun* g_pRun = nullptr;

HDRMainWindow* ShownMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<HDRMainWindow*>(widget); window && window->isVisible()) return window;
    return nullptr;
}

HDRPresetGroupBox* TileOfPreset(HDRPresetsDockWidget* dock, const QString& fileName)
{
    for (HDRPresetGroupBox* tile : dock->findChildren<HDRPresetGroupBox*>())
        if (tile->GetPostProcessing() && QFileInfo(tile->GetPostProcessing()->GetFilePath()).fileName() == fileName &&
            tile->isVisible())
            return tile;
    return nullptr;
}

// Waits (running the loop) until done() holds or timeoutMs passed.
bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) QTest::qWait(50);
    return done();
}

void DriveTheWindow(HDRMainWindow* window)
{
    SRun& run = *g_pRun;
    // 1. The image is loaded and the program shows the presets step.
    ASSERT_TRUE(WaitFor([&] { return window->exposureSeries() && window->exposureSeries()->Count() == 1; }, 20000));
    CExposureSeries* series = window->exposureSeries();
    EXPECT_EQ(QSize(series->m_iWidth, series->m_iHeight), QSize(kWidth, kHeight));
    ASSERT_TRUE(WaitFor([&] { return window->presetsDock()->isVisible() && window->postProcessingDock()->isVisible(); },
                        10000));
    const QList<QAction*> tools = window->mainToolBar()->actions();
    EXPECT_TRUE(tools.contains(window->action(QStringLiteral("saveResultImageAct"))));
    EXPECT_TRUE(tools.contains(window->action(QStringLiteral("newProjectAct"))));
    EXPECT_FALSE(tools.contains(window->action(QStringLiteral("loadImageAct"))));

    // 2. A click on the black-and-white preset's picture.
    HDRPresetGroupBox* tile = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (tile = TileOfPreset(window->presetsDock(), QLatin1String(kPresetFile))) != nullptr; },
                        10000));
    QTest::mouseClick(tile->ImageLabel(), Qt::LeftButton, Qt::NoModifier, tile->ImageLabel()->rect().center());
    ASSERT_TRUE(WaitFor([&] { return window->postProcessingChain() == tile->GetPostProcessing(); }, 20000));
    ASSERT_FALSE(CPostProcessing::GetResultSize().isEmpty());
    QTest::qWait(500);   // the repaint reaches the screen

    // 3. The central preview shows a grey picture as bright as the chain's result.
    QWidget* label = window->imagePreview()->label();
    const QPoint topLeft = label->mapToGlobal(QPoint(0, 0));
    QRect area(topLeft, label->size());
    area = area.intersected(label->screen()->geometry()).adjusted(6, 6, -6, -6);
    ASSERT_GT(area.width(), 50);
    ASSERT_GT(area.height(), 50);
    const QImage screen = label->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(QStringLiteral(TESSARO_SCREENSHOT_DIR));
    screen.save(QStringLiteral(TESSARO_SCREENSHOT_DIR "/first_conversion.png"));
    const QImage shown = screen.copy(area.translated(-label->screen()->geometry().topLeft()));
    EXPECT_FALSE(IsUniform(shown));
    EXPECT_GE(GreyShare(shown), 0.95);
    const QImage display = CPostProcessing::GetResultPixmap(true, false).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NEAR(MeanBrightness(shown), MeanBrightness(display), 8.0);

    // The same preset's chain on the full-size source, outside the window, is what the file must hold.
    {
        CPostProcessing chain;
        chain.SetFilePath(tile->GetPostProcessing()->GetFilePath());
        EXPECT_TRUE(chain.Load());
        chain.SetSourceSeries(series);
        const QSize full(series->m_iWidth, series->m_iHeight);
        ASSERT_TRUE(CPostProcessing::PrepareSource(series->m_pImage, full, full, false));
        chain.Process(full.width(), full.height(), false);
        run.expectedSize = CPostProcessing::GetResultSize();
        const unsigned short* result = CPostProcessing::GetResultBuffer();
        run.expected.assign(result, result + std::size_t(run.expectedSize.width()) * run.expectedSize.height() * 3);
        // Put the window's own result back, as a user would see it before saving.
        window->updatePostProcessing(tile->GetPostProcessing(), tile);
    }

    // 4. The save command, the dialog answered with a 16-bit TIFF.
    window->action(QStringLiteral("saveResultImageAct"))->trigger();
    QTest::qWait(200);

    // 5. Toning (the colour tone 4 of the post-processing dock) colours the central view, not only the tiles.
    auto* tone = window->postProcessingDock()->findChild<QPushButton*>(QStringLiteral("m_pColorTonesButton4"));
    ASSERT_NE(tone, nullptr);
    tone->click();
    double spread = 0;
    WaitFor([&] {
        const QImage now = label->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        spread = MeanChannelSpread(now.copy(area.translated(-label->screen()->geometry().topLeft())));
        return spread > 6.0;
    }, 20000);
    label->screen()->grabWindow(0).toImage().save(QStringLiteral(TESSARO_SCREENSHOT_DIR "/first_conversion_toned.png"));
    EXPECT_GT(spread, 6.0) << "the central view stays grey";

    // 6. The presets dock's browser button shows the shown presets as variants in the variant browser.
    window->presetsDock()->PresetBrowserButton()->click();
    EXPECT_GT(run.browserVariants, 0);
    EXPECT_TRUE(run.browserImages);

    // 7. The gallery writes a page whose pictures all exist.
    window->presetsDock()->GalleryButton()->click();
    EXPECT_TRUE(run.galleryPage.isLocalFile()) << run.galleryPage.toString().toStdString();
    const QString page = run.galleryPage.toLocalFile();
    QFile pageFile(page);
    ASSERT_TRUE(pageFile.open(QIODevice::ReadOnly)) << page.toStdString();
    const QString html = QString::fromLatin1(pageFile.readAll());
    QStringList pictures;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("src=\"([^\"]+)\"")).globalMatch(html))
        pictures << m.captured(1);
    EXPECT_GE(pictures.size(), 2) << "the original and at least one preset";
    for (const QString& picture : pictures) {
        const QFileInfo file(QFileInfo(page).dir(), QUrl::fromPercentEncoding(picture.toUtf8()));   // a link
        EXPECT_TRUE(file.exists() && file.size() > 0) << picture.toStdString();
    }
    run.stepsDone = true;
}

void StartDriving()
{
    // Polls without blocking: the program's start-up runs the loop before its main window exists.
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(100);
    QElapsedTimer* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock] {
        HDRMainWindow* window = ShownMainWindow();
        if (!window) {
            if (clock->elapsed() > 90000) {
                poll->stop();
                ADD_FAILURE() << "the main window never showed";
                QCoreApplication::exit(3);
            }
            return;
        }
        poll->stop();
        delete clock;
        g_pRun->windowSeen = true;
        QTest::qWait(300);
        DriveTheWindow(window);
        // 6. Closing the window ends the program's loop.
        window->close();
    });
    poll->start();
}

void InstallDriver()
{
    // Called from inside the program's application constructor: start polling once its loop runs.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &StartDriving, Qt::QueuedConnection);
}

TEST(FirstConversion, PhotoOnTheCommandLinePresetClickedResultSaved)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A private temporary folder: the single-instance segment of another running program is not ours.
    const QString tmp = root.path() + QStringLiteral("/tmp");
    QDir().mkpath(tmp);
    qputenv("TMPDIR", tmp.toLocal8Bit());

    SRun run;
    g_pRun = &run;
    run.photo = root.path() + QStringLiteral("/photo.jpg");
    run.result = root.path() + QStringLiteral("/result.tiff");
    ASSERT_TRUE(WriteColourJpeg(run.photo));

    // Every question is answered "Ja", every modal window accepted, the save dialog gets the TIFF name.
    QStringList asked;
    MessageAnswerHook::Scoped answers([&](const MessageBoxRequest& request) {
        asked << request.text;
        if (!request.acceptText.isEmpty()) return QMessageBox::Yes;
        return (request.buttons & QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
    MessageAnswerHook::ScopedModal modal([&run](QDialog* dialog) {
        if (auto* browser = qobject_cast<HDRAlgorithmBrowser*>(dialog)) {
            run.browserVariants = browser->m_iVariantCount;
            run.browserImages = browser->m_iVariantCount > 0;
            for (int i = 0; i < browser->m_iVariantCount; ++i)
                run.browserImages = run.browserImages && browser->m_pVariantImage[std::size_t(i)] != nullptr;
            return int(QDialog::Rejected);
        }
        return int(QDialog::Accepted);
    });
    run.galleryRoot = root.path() + QStringLiteral("/gallery");
    QDir().mkpath(run.galleryRoot);
    DesktopServices::ScopedUrlOpener opener([&run](const QUrl& url) {
        run.galleryPage = url;
        return true;
    });
    QStringList fileDialogs;
    MessageAnswerHook::ScopedFileHook files([&](const FileDialogRequest& request) {
        fileDialogs << request.caption;
        if (request.kind == FileDialogRequest::ExistingDirectory) return QStringList{run.galleryRoot};
        if (request.kind != FileDialogRequest::SaveFileName) return QStringList();
        if (request.chosenFilter) *request.chosenFilter = QStringLiteral("TIFF 16-Bit (*.tiff)");
        return QStringList{run.result};
    });

    qAddPreRoutine(&InstallDriver);
    QByteArray program = QByteArrayLiteral("tessaro");
    QByteArray photo = run.photo.toLocal8Bit();
    char* argv[] = {program.data(), photo.data(), nullptr};
    int argc = 2;
    const int exitCode = TessaroMain(argc, argv);
    g_pRun = nullptr;

    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(run.windowSeen);
    ASSERT_TRUE(run.stepsDone);
    EXPECT_EQ(fileDialogs.size(), 2) << fileDialogs.join(QStringLiteral(" | ")).toStdString();   // save, gallery

    // 5. The file: 16-bit RGB at the photo's size, sample for sample the chain's full-size result.
    ASSERT_TRUE(QFileInfo::exists(run.result)) << asked.join(QStringLiteral(" | ")).toStdString();
    FIBITMAP* written = FreeImage_Load(FIF_TIFF, run.result.toLocal8Bit().constData(), 0);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(FreeImage_GetImageType(written), FIT_RGB16);
    const int w = int(FreeImage_GetWidth(written)), h = int(FreeImage_GetHeight(written));
    EXPECT_EQ(QSize(w, h), QSize(kWidth, kHeight));
    ASSERT_EQ(run.expectedSize, QSize(w, h));
    long differing = 0, notGrey = 0;
    for (int y = 0; y < h && FreeImage_GetImageType(written) == FIT_RGB16; ++y) {
        const auto* row = reinterpret_cast<const FIRGB16*>(FreeImage_GetScanLine(written, h - 1 - y));
        for (int x = 0; x < w; ++x) {
            const unsigned short* e = &run.expected[(std::size_t(y) * w + x) * 3];
            if (row[x].red != e[0] || row[x].green != e[1] || row[x].blue != e[2]) ++differing;
            if (row[x].red != row[x].green || row[x].green != row[x].blue) ++notGrey;
        }
    }
    FreeImage_Unload(written);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(notGrey, 0);
}

}  // namespace
