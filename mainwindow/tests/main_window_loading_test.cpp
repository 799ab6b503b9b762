// The main window's road from a command line, a menu, a drop and a second start into the series.
#include "hdr_main_window.h"

#include "mainwindow_test_support.h"
#include "test_doubles.h"

#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "engine/core/mp_state.h"
#include "model/exposure_series.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

QString Folder()
{
    const QString folder = QDir::homePath() + QStringLiteral("/Bilder äöü/");
    QDir().mkpath(folder);
    return folder;
}

// A binary 16-bit PPM of 12 x 8 pixels.
QString WriteImage(const QString& name)
{
    // The header declares 12 x 8 pixels with a maximum of 65535, so each sample takes two bytes:
    // 12*8*3 = 288 samples, each written as 0x40 followed by i & 0xff, giving 576 bytes of pixel
    // data.
    QByteArray data("P6\n12 8\n65535\n");
    for (int i = 0; i < 12 * 8 * 3; ++i) data.append(char(0x40)).append(char(i & 0xff));
    const QString path = Folder() + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return path;
}

// Returns -1 when the window has no series at all, which keeps that case apart from an existing
// series that holds 0 exposures.
int SeriesCount(const HDRMainWindow& window)
{
    return window.exposureSeries() ? window.exposureSeries()->Count() : -1;
}

// Answers every box and dialog; the file dialogs with answer.
struct Answers
{
    // Every message box is answered No, and every file dialog records its caption in captions and
    // returns answer. A test can therefore check both which dialog was asked and what was loaded,
    // and both hooks end when the Answers object is destroyed.
    explicit Answers(QStringList answer)
        : boxes([](const MessageBoxRequest&) { return QMessageBox::No; }),
          files([this, answer](const FileDialogRequest& r) {
              captions << r.caption;
              return answer;
          })
    {
    }
    QStringList captions;
    MessageAnswerHook::Scoped boxes;
    MessageAnswerHook::ScopedFileHook files;
};

} // namespace

TEST(MainWindowLoading, AnImageOnTheCommandLineEndsInTheSeries)
{
    EnsureProgramEngineInitialised();
    // No project services may exist before the window is built.
    ASSERT_EQ(ProjectServices::instance(), nullptr);
    Answers answers({});
    const QString image = WriteImage(QStringLiteral("start bild.ppm"));
    // The start path is handed to the constructor, so the image is already loaded once
    // construction returns.
    HDRMainWindow window(0, image, QStringLiteral("Test OS"));
    EXPECT_EQ(SeriesCount(window), 1);
    EXPECT_TRUE(window.welcomeShown());
    EXPECT_EQ(window.exposureSeries()->GetExposureFileName(0), QFileInfo(image).fileName());
}

TEST(MainWindowLoading, MenuDropAndSecondStartReachTheLoading)
{
    EnsureProgramEngineInitialised();
    const QString first = WriteImage(QStringLiteral("menu.ppm"));
    const QString second = WriteImage(QStringLiteral("drop ü.ppm"));
    Answers answers({first});
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // With an empty start path no series exists yet, so the count is -1 rather than 0.
    EXPECT_EQ(SeriesCount(window), -1);

    // The menu action's slot asks with the single-image dialog and loads the answer.
    ASSERT_TRUE(QMetaObject::invokeMethod(&window, "loadImageFromAction"));
    EXPECT_EQ(answers.captions, QStringList{"zalmo ondrel Einzelbild laden"});
    EXPECT_EQ(window.exposureSeries()->GetExposureFileName(0), QFileInfo(first).fileName());

    // A dropped image replaces it.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(second)});
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The event starts out accepted, so clearing it first makes the following check prove that the
    // window itself accepted the drag.
    enter.setAccepted(false);
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    ASSERT_EQ(SeriesCount(window), 1);
    EXPECT_EQ(window.exposureSeries()->GetExposureFileName(0), QFileInfo(second).fileName());

    // A second start's filter hand-over is not taken: the series stays and no filter mode begins.
    const QString lif = Folder() + QStringLiteral("Data.lif");
    QFile file(lif);
    file.open(QIODevice::WriteOnly);
    // The file describes a FILTER hand-over of one image, menu.ppm. chopped(1) drops the trailing
    // slash that Folder appends, so ImportPath names the bare folder.
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\r\n<General><PluginType>FILTER</PluginType><ImageCount>1"
                              "</ImageCount><ImportPath>%1</ImportPath><Image0000>menu.ppm</Image0000></General>\r\n")
                   .arg(Folder().chopped(1))
                   .toUtf8());
    file.close();
    // The path arrives the way a second start would pass it.
    window.receiveMessage(lif);
    EXPECT_FALSE(window.IsFilterMode());
    EXPECT_EQ(window.exposureSeries()->GetExposureFileName(0), QFileInfo(second).fileName());

    // The curve dialogs answer through the window's services.
    EXPECT_EQ(static_cast<MainWindowServices&>(window).loadCurveFileDialog(), first);
}

TEST(MainWindowLoading, AFilterHandOverAtStartEntersFilterMode)
{
    EnsureProgramEngineInitialised();
    Answers answers({});
    WriteImage(QStringLiteral("host.ppm"));
    const QString lif = Folder() + QStringLiteral("Start.lif");
    QFile file(lif);
    file.open(QIODevice::WriteOnly);
    // Besides the hand-over data, this file names a source application, which sourceApplication()
    // later reports.
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\r\n<General><SourceApplication>Photoshop</SourceApplication>"
                              "<PluginType>FILTER</PluginType><ImageCount>1</ImageCount><ImportPath>%1</ImportPath>"
                              "<Image0000>host.ppm</Image0000></General>\r\n")
                   .arg(Folder().chopped(1))
                   .toUtf8());
    file.close();
    // Given as the start path, the hand-over puts the window into filter mode during construction.
    HDRMainWindow window(0, lif, QStringLiteral("Test OS"));
    EXPECT_TRUE(window.IsFilterMode());
    EXPECT_EQ(window.sourceApplication(), "Photoshop");
    EXPECT_EQ(SeriesCount(window), 1);

    // Filter mode refuses new image data from the menu.
    ASSERT_TRUE(QMetaObject::invokeMethod(&window, "loadImageFromAction"));
    // An empty caption list shows that no file dialog was opened at all.
    EXPECT_TRUE(answers.captions.isEmpty());
    EXPECT_EQ(SeriesCount(window), 1);
}
