// The batch window: its controls, the source folder and its filters, the list of series, the load and
// preview threads with the progress they show, removing a series and opening one as a project.
#include "batch_labels.h"
#include "batch_shared_state.h"
#include "batch_test_support.h"
#include "batch_threads.h"
#include "common/thread_handover.h"
#include "engine_test_support.h"
#include "exposure.h"
#include "exposure_series.h"
#include "hdr_batch_exposure_widget.h"
#include "hdr_batch_window.h"
#include "hdr_presets_dock_widget.h"
#include "image_input.h"
#include "presets_test_support.h"

#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/runtime_state.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/line_edit.h"
#include "project/dialog_memory.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

class WindowMainWindow : public MainWindowServices
{
public:
    WindowMainWindow() { setInstance(this); }
    ~WindowMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& sheet) override { return ResolveTestStyleMarkers(sheet); }
    QRect geometry() const override { return QRect(0, 0, 1600, height); }
    int height = 1000;
};

class WindowOptions : public OptionsWindowServices
{
public:
    WindowOptions() { setInstance(this); }
    ~WindowOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 0; }
    QString GetFolderSetting1() const override { return folderSetting1; }
    QString folderSetting1;
};

// The window with the mode flags within reach; the modes themselves are set by the main window.
class TestBatchWindow : public HDRBatchWindow
{
public:
    TestBatchWindow() : HDRBatchWindow(nullptr, nullptr) {}
    void SetBrowser(bool on) { m_iBrowserMode = on ? 1 : 0; }
};

// A width x height colour image written by FreeImage in the format the name's ending says.
void WriteImage(const QString& path, int width = 600, int height = 500)
{
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    ASSERT_NE(bitmap, nullptr);
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < width; ++x) {
            row[x * 3 + 0] = BYTE(x / 3);
            row[x * 3 + 1] = BYTE(y / 2);
            row[x * 3 + 2] = BYTE(128);
        }
    }
    const FREE_IMAGE_FORMAT format = path.endsWith(".png", Qt::CaseInsensitive) ? FIF_PNG : FIF_JPEG;
    EXPECT_TRUE(FreeImage_SaveQString(format, bitmap, path, 0)) << path.toStdString();
    FreeImage_Unload(bitmap);
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A batch exposure of width x height with its preview buffer filled, as a loaded image would be.
CExposureBatch* MakeExposure(const QString& path, int width = 64, int height = 48)
{
    auto* e = new CExposureBatch;
    e->SetFilePath(path);
    e->m_iWidth = e->m_iPreviewWidth = width;
    e->m_iHeight = e->m_iPreviewHeight = height;
    EXPECT_TRUE(e->AllocateBuffers());
    std::fill(e->m_pPreview, e->m_pPreview + std::size_t(width) * height * 3, 30000);
    return e;
}

QStringList SeriesFiles(const HDRBatchWindow& window)
{
    QStringList names;
    for (const HDRBatchExposureWidget* w : window.SeriesWidgets())
        names.append(w->Series() && w->Series()->Count() > 0 ? w->Series()->GetExposure(0)->GetFileName() : "-");
    return names;
}

void DeleteDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class BatchWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        RuntimeState::SetPreviewMode(true);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { DeleteDeferred(); }

    // Puts the folder into the source field and waits until loading and previews are over.
    void ScanAndWait(TestBatchWindow& window, const QString& folder)
    {
        window.SourceLineEdit()->setText(folder);
        WaitUntilIdle(window);
    }
    void WaitUntilIdle(TestBatchWindow& window)
    {
        ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.IsLoading() && window.PreviewsDone(); }, 20000));
    }
    QString Folder(const char* name)
    {
        QDir(dir.path()).mkpath(name);
        return dir.filePath(name);
    }

    WindowMainWindow main;
    WindowOptions options;
    QTemporaryDir dir;
};

// ---- Construction ---------------------------------------------------------------------------------------

QString Tip(const char* key) { return QString("<H4><p>") + QString::fromUtf8(key) + "</p></H4><p></p>"; }

TEST_F(BatchWindowTest, ConstructionBuildsTheControlTable)
{
    QPointer<QLabel> hover;
    {
        TestBatchWindow window;
        EXPECT_EQ(window.objectName(), "batch_window");
        EXPECT_EQ(window.windowTitle(), "Stapelverarbeitung");
        EXPECT_TRUE(window.hasMouseTracking());
        EXPECT_TRUE(window.hasInfoArea());

        struct Control
        {
            QWidget* widget;
            const char* text;   // button or check box text; null: none checked
            const char* tip;    // null: no tooltip
            QSize size;         // empty: not fixed
        };
        const Control controls[] = {
            {window.SourceLineEdit(), nullptr, nullptr, QSize(200, 24)},
            {window.SourceButton(), "...", "Tooltip Quellpfad auswählen", QSize(64, 24)},
            {window.RecursiveCheckBox(), "Unterverzeichnisse einbeziehen", "Checkbox rekursiv", QSize()},
            {window.TargetLineEdit(), nullptr, nullptr, QSize(200, 24)},
            {window.TargetButton(), "...", "Tooltip Ausgabepfad auswählen", QSize(64, 24)},
            {window.FormatComboBox(), nullptr, "Speicherformat wählen", QSize()},
            {window.ExtensionComboBox(), nullptr, "tooltip Dateiextension Filter wählen", QSize(200, 22)},
            {window.TextFilterLineEdit(), nullptr, "tooltip Textfilter eingeben", QSize(200, 22)},
            {window.RawButton(), "", "Tooltip HDR Vorbereiten zalmo", QSize(64, 24)},
            {window.PanoramaCheckBox(), "360 Grad Panorama mode", "tooltip 360 Grad Panorama mode", QSize()},
            {window.PresetComboBox(), nullptr, "Batch PostProcessing Preset", QSize()},
            {window.OptimizerCheckBox(), "automatische Bildoptimierung", "tooltip automatische Bildoptimierung",
             QSize()},
            {window.SeriesScrollArea(), nullptr, "Batch Einzelbildbereich", QSize()},
            {window.DefaultButton(), "", "Stapelverarbeitung auf Standardwerte zurücksetzen", QSize(34, 34)},
            {window.CancelButton(), "Abbrechen", "Stapelverarbeitung Abbrechen", QSize(76, 34)},
            {window.StartButton(), "", "Stapelverarbeitung starten", QSize(76, 34)},
            {window.ExitButton(), "Batchbutton Beenden", "Browser beenden", QSize(76, 34)},
        };
        for (const Control& c : controls) {
            ASSERT_NE(c.widget, nullptr);
            SCOPED_TRACE(c.widget->metaObject()->className() + std::string(" ") + (c.tip ? c.tip : ""));
            if (c.tip) {
                EXPECT_EQ(c.widget->toolTip(), Tip(c.tip));
            }
            if (auto* button = qobject_cast<QAbstractButton*>(c.widget); button && c.text) {
                EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
            }
            if (c.size.isValid()) {
                EXPECT_EQ(c.widget->minimumSize(), c.size);
                EXPECT_EQ(c.widget->maximumSize(), c.size);
            }
        }
        for (QCheckBox* box : {window.RecursiveCheckBox(), window.PanoramaCheckBox(), window.OptimizerCheckBox()})
            EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(window.SourceLineEdit()->text().isEmpty());
        EXPECT_TRUE(window.TargetLineEdit()->text().isEmpty());
        EXPECT_TRUE(window.TextFilterLineEdit()->text().isEmpty());
        EXPECT_EQ(window.TextFilterLineEdit()->contextMenuPolicy(), Qt::NoContextMenu);
        EXPECT_EQ(window.FormatComboBox()->minimumWidth(), 200);
        EXPECT_EQ(window.PresetComboBox()->maximumWidth(), 200);
        EXPECT_EQ(window.PresetComboBox()->maxVisibleItems(), 15);
        EXPECT_EQ(window.PresetComboBox()->count(), 0);
        EXPECT_TRUE(window.ExitButton()->isHidden());

        // The file-type selector's entries and their flags.
        const QStringList texts{"alle Bilder", "Kamera RAW", "Jpeg", "Tif", "Png", "HDR-Formate"};
        const int flags[] = {63, 8, 1, 2, 16, 4};
        ASSERT_EQ(window.ExtensionComboBox()->count(), 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(window.ExtensionComboBox()->itemText(i), texts[i]);
            EXPECT_EQ(window.ExtensionComboBox()->itemData(i).toInt(), flags[i]);
        }
        EXPECT_EQ(window.ExtensionComboBox()->currentIndex(), 0);

        // Groups in order, labels in front of fields 100 wide (the blank one 97).
        QStringList groups;
        for (QGroupBox* box : window.findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) groups.append(box->title());
        EXPECT_EQ(groups, QStringList({"Quelldaten", "Ausgabedaten", "Dateifilter", "Verarbeitung", "Bilder"}));
        int fieldLabels = 0;
        for (QLabel* label : window.findChildren<QLabel*>()) {
            const QString text = label->text();
            if (text.endsWith(':')) {
                ++fieldLabels;
                EXPECT_EQ(label->minimumWidth(), 100) << text.toStdString();
                EXPECT_EQ(label->maximumWidth(), 100) << text.toStdString();
            }
        }
        EXPECT_EQ(fieldLabels, 7);   // source, target, format, type, text filter, RAW, preset

        EXPECT_EQ(window.SeriesScrollArea()->minimumWidth(), 802);
        EXPECT_EQ(window.SeriesScrollArea()->minimumHeight(), 405);
        EXPECT_EQ(window.SeriesScrollArea()->maximumHeight(), 405);
        EXPECT_EQ(window.SeriesLayout()->direction(), QBoxLayout::BottomToTop);
        EXPECT_TRUE(window.StatusLabel()->text().isEmpty());
        QProgressBar* progress = window.ProgressBar();
        EXPECT_EQ(progress->minimum(), 0);
        EXPECT_EQ(progress->maximum(), 100);
        EXPECT_EQ(progress->value(), 0);
        EXPECT_TRUE(progress->isTextVisible());
        EXPECT_FALSE(progress->isEnabled());

        hover = BatchSharedState::HoverPreviewLabel();
        ASSERT_FALSE(hover.isNull());
        EXPECT_TRUE(hover->isWindow());
        EXPECT_TRUE(hover->isHidden());
        EXPECT_EQ(hover->minimumSize(), QSize(300, 300));
        EXPECT_EQ(hover->maximumSize(), QSize(300, 300));
        EXPECT_TRUE(hover->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(hover->windowType(), Qt::SplashScreen);
    }
    EXPECT_TRUE(hover.isNull());
}

// ---- Source folder and filters --------------------------------------------------------------------------

TEST_F(BatchWindowTest, ThreeImagesLoadDescendingShowAscendingAndFillTheProgress)
{
    const QString folder = Folder("three");
    for (const char* name : {"b.JPG", "a.jpg", "C.jpg"}) WriteImage(folder + "/" + name);
    int asked = 0;
    MessageAnswerHook::Scoped noBoxes([&asked](const MessageBoxRequest&) {
        ++asked;
        return QMessageBox::Ok;
    });
    const int previewsBefore = HDRBatchExposureWidget::UpdatePreviewCallsForTest();

    QList<int> progress;   // before the window: its destructor still moves the bar
    TestBatchWindow window;
    QObject::connect(window.ProgressBar(), &QProgressBar::valueChanged, [&progress](int v) { progress.append(v); });
    // Shown first: every show resets the window, which empties a list scanned before.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ScanAndWait(window, folder);

    EXPECT_EQ(SeriesFiles(window), QStringList({"C.jpg", "b.JPG", "a.jpg"}));
    EXPECT_EQ(progress, QList<int>({26, 53, 80, 86, 93, 100}));
    EXPECT_EQ(window.ProgressBar()->value(), 100);
    EXPECT_EQ(window.StatusLabel()->text(), "Bilder anpassen oder Berechnung starten");
    EXPECT_EQ(window.SeriesGroupBox()->title(), "Bilder: 3");
    EXPECT_EQ(HDRBatchExposureWidget::UpdatePreviewCallsForTest() - previewsBefore, 3);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(HDRBatchWindow::OffThreadLocksForTest(), 0);
    // After the end of loading the list area has the height of the mode: 1000 - 490.
    EXPECT_EQ(window.SeriesScrollArea()->maximumHeight(), 510);

    // Shown top to bottom in ascending order: the series added last stands at the top.
    const auto& w = window.SeriesWidgets();
    EXPECT_LT(w[2]->y(), w[1]->y());
    EXPECT_LT(w[1]->y(), w[0]->y());
    for (HDRBatchExposureWidget* widget : w) {
        EXPECT_TRUE(widget->m_bInteractive);
        EXPECT_TRUE(widget->isChecked());
        ASSERT_NE(widget->Series(), nullptr);
        // Only the preview image is kept while the preview mode is on.
        EXPECT_EQ(widget->Series()->GetExposure(0)->m_pImage, nullptr);
        EXPECT_NE(widget->Series()->GetExposure(0)->m_pPreview, nullptr);
    }

    // Both signals of a widget reach the window: removing hides the series and lowers the count.
    emit w[0]->removeSeries();
    EXPECT_TRUE(w[0]->isHidden());
    EXPECT_FALSE(w[0]->isChecked());
    EXPECT_EQ(w[0]->Series(), nullptr);
    EXPECT_EQ(window.SeriesWidgets().size(), 3);
    EXPECT_EQ(window.VisibleSeriesCount(), 2);
    EXPECT_EQ(window.SeriesGroupBox()->title(), "Bilder: 2");

    emit w[1]->openSeriesAsProject();
    EXPECT_TRUE(window.isVisible());   // closes 5 ms later, not at once
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.isVisible(); }, 5000));
    const VecSExp chosen = window.ChosenSeries();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(QFileInfo(chosen[0].m_strFileName).fileName(), "b.JPG");
    EXPECT_EQ(chosen[0].m_pBitmap, nullptr);
    EXPECT_EQ(chosen[0].m_fPreviewLuminance, -1.0f);
}

TEST_F(BatchWindowTest, BrowserModeEndsWithItsOwnStatus)
{
    const QString folder = Folder("browse");
    WriteImage(folder + "/one.png");
    TestBatchWindow window;
    window.SetBrowser(true);
    ScanAndWait(window, folder);
    EXPECT_EQ(window.SeriesWidgets().size(), 1);
    EXPECT_FALSE(window.SeriesWidgets()[0]->isCheckable());
    EXPECT_EQ(window.StatusLabel()->text(), "Bildersuche abgeschlossen");
    EXPECT_EQ(window.SeriesScrollArea()->maximumHeight(), 630);
}

TEST_F(BatchWindowTest, SeriesAreaHeightFollowsModeAndMainWindow)
{
    struct Case
    {
        bool browser;
        bool compact;
        int mainHeight;
        int expected;
    };
    TestBatchWindow window;
    for (const Case& c : {Case{false, true, 1000, 120}, Case{false, false, 1000, 510}, Case{false, false, 550, 120},
                          Case{true, false, 1000, 630}, Case{true, true, 1000, 630}, Case{true, false, 500, 265}}) {
        SCOPED_TRACE(testing::Message() << c.browser << c.compact << c.mainHeight);
        main.height = c.mainHeight;
        window.SetBrowser(c.browser);
        window.UpdateSeriesAreaHeight(c.compact);
        EXPECT_EQ(window.SeriesScrollArea()->minimumHeight(), c.expected);
        EXPECT_EQ(window.SeriesScrollArea()->maximumHeight(), c.expected);
    }
}

TEST_F(BatchWindowTest, FileTypeRecursionAndTextFilterRescan)
{
    const QString folder = Folder("mixed");
    for (const char* name : {"IMG_1.jpg", "my_img.jpg", "x.png"}) WriteImage(folder + "/" + name);
    QDir(folder).mkpath("sub");
    WriteImage(folder + "/sub/d.png");
    TestBatchWindow window;
    ScanAndWait(window, folder);
    EXPECT_EQ(SeriesFiles(window), QStringList({"x.png", "my_img.jpg", "IMG_1.jpg"}));

    window.RecursiveCheckBox()->click();
    WaitUntilIdle(window);
    EXPECT_EQ(SeriesFiles(window), QStringList({"x.png", "d.png", "my_img.jpg", "IMG_1.jpg"}));

    window.ExtensionComboBox()->setCurrentIndex(4);   // Png
    WaitUntilIdle(window);
    EXPECT_EQ(SeriesFiles(window), QStringList({"x.png", "d.png"}));

    window.ExtensionComboBox()->setCurrentIndex(2);   // Jpeg
    WaitUntilIdle(window);
    GUI::CLineEdit* filter = window.TextFilterLineEdit();
    filter->setText("/img");
    emit filter->editingFinished();
    WaitUntilIdle(window);
    EXPECT_EQ(SeriesFiles(window), QStringList({"IMG_1.jpg"}));

    // The same text again keeps the list as it is; another text rescans.
    const HDRBatchExposureWidget* kept = window.SeriesWidgets()[0];
    const quint64 generation = window.ScanGeneration();
    emit filter->editingFinished();
    EXPECT_EQ(window.ScanGeneration(), generation);
    EXPECT_EQ(window.SeriesWidgets()[0], kept);
    filter->setText("img");
    emit filter->editingFinished();
    WaitUntilIdle(window);
    EXPECT_EQ(SeriesFiles(window), QStringList({"my_img.jpg", "IMG_1.jpg"}));
}

TEST_F(BatchWindowTest, InvalidSourceEmptiesTheListAndTheSameFolderDoesNothing)
{
    const QString folder = Folder("valid");
    WriteImage(folder + "/a.jpg");
    TestBatchWindow window;
    ScanAndWait(window, folder);
    ASSERT_EQ(window.SeriesWidgets().size(), 1);

    // The target field reports too, but an unchanged source does nothing.
    const quint64 generation = window.ScanGeneration();
    window.TargetLineEdit()->setText("/tmp");
    EXPECT_EQ(window.ScanGeneration(), generation);
    EXPECT_EQ(window.SeriesWidgets().size(), 1);

    for (const QString& text : {QString("pictures"), dir.filePath("missing"), folder + "/a.jpg", QString()}) {
        SCOPED_TRACE(text.toStdString());
        ScanAndWait(window, folder);
        ASSERT_EQ(window.SeriesWidgets().size(), 1);
        window.SourceLineEdit()->setText(text);
        EXPECT_TRUE(window.SeriesWidgets().isEmpty());
        EXPECT_TRUE(window.CurrentSourcePath().isEmpty());
        EXPECT_EQ(window.SeriesGroupBox()->title(), "Bilder");
        EXPECT_EQ(window.StatusLabel()->text(), "Bitte gültigen Quell & Zielordner wählen...");
        EXPECT_FALSE(window.ProgressBar()->isEnabled());
    }
}

TEST_F(BatchWindowTest, AnotherFolderReplacesTheList)
{
    const QString first = Folder("first"), second = Folder("second");
    WriteImage(first + "/a.jpg");
    WriteImage(second + "/b.jpg");
    TestBatchWindow window;
    ScanAndWait(window, first);
    ScanAndWait(window, second);   // typed over, without emptying the field in between
    EXPECT_EQ(SeriesFiles(window), QStringList({"b.jpg"}));
}

TEST_F(BatchWindowTest, FolderDialogChoosesAndRemembersTheSource)
{
    const QString folder = Folder("chosen");
    WriteImage(folder + "/a.jpg");
    SaveLastDialogPath(dir.path(), "lastDialogPath", false);
    QList<FileDialogRequest> requests;
    QStringList answer;
    MessageAnswerHook::ScopedFileHook hook([&](const FileDialogRequest& r) {
        requests.append(r);
        return answer;
    });
    TestBatchWindow window;

    // Cancelled: nothing changes.
    window.SourceButton()->click();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].kind, FileDialogRequest::ExistingDirectory);
    EXPECT_EQ(requests[0].caption, "Quellpfad auswählen");
    EXPECT_EQ(requests[0].startPath, dir.path());
    EXPECT_TRUE(window.SourceLineEdit()->text().isEmpty());

    answer = {folder};
    window.SourceButton()->click();
    EXPECT_EQ(window.SourceLineEdit()->text(), folder);
    WaitUntilIdle(window);
    EXPECT_EQ(GetLastDialogPath("lastDialogPath"), folder);
    ASSERT_EQ(window.SeriesWidgets().size(), 1);

    // The same folder again scans again; the field's text is where the dialog starts.
    const quint64 generation = window.ScanGeneration();
    window.SourceButton()->click();
    EXPECT_EQ(requests.last().startPath, folder);
    EXPECT_GT(window.ScanGeneration(), generation);
    WaitUntilIdle(window);
    ASSERT_EQ(window.SeriesWidgets().size(), 1);

    // With a series folder setting the dialog starts there and the answer is not remembered.
    options.folderSetting1 = dir.filePath("series");
    window.SourceLineEdit()->setText(QString());
    answer = {dir.path()};
    window.SourceButton()->click();
    EXPECT_EQ(requests.last().startPath, dir.filePath("series"));
    EXPECT_EQ(GetLastDialogPath("lastDialogPath"), folder);
    EXPECT_EQ(window.SourceLineEdit()->text(), dir.path());
    EXPECT_EQ(window.StatusLabel()->text(), "Der Quellordner enthält keine Bilddateien.");
}

TEST_F(BatchWindowTest, FolderWithoutImagesMakesNoThread)
{
    const QString folder = Folder("empty");
    WriteFileBytes(folder + "/notes.txt", "x");
    TestBatchWindow window;
    window.SourceLineEdit()->setText(folder);
    EXPECT_EQ(window.StatusLabel()->text(), "Der Quellordner enthält keine Bilddateien.");
    EXPECT_TRUE(window.LoadThreads().empty());
    EXPECT_FALSE(window.IsLoading());
    EXPECT_FALSE(window.ProgressBar()->isEnabled());
}

TEST_F(BatchWindowTest, RefusedFilesAreLeftOutSilently)
{
    const QString folder = Folder("refused");
    WriteFileBytes(folder + "/a_garbage.jpg", QByteArray(2000, 'x'));
    WriteImage(folder + "/b_small.jpg", 400, 300);
    WriteImage(folder + "/c_good.jpg");
    int asked = 0;
    MessageAnswerHook::Scoped noBoxes([&asked](const MessageBoxRequest&) {
        ++asked;
        return QMessageBox::Ok;
    });
    TestBatchWindow window;
    ScanAndWait(window, folder);
    EXPECT_EQ(SeriesFiles(window), QStringList({"c_good.jpg"}));
    EXPECT_EQ(window.LoadThreads().size(), 3u);
    for (const HDRBatchLoadThread* thread : window.LoadThreads()) {
        EXPECT_TRUE(thread->isFinished());
        EXPECT_EQ(thread->m_pBitmap, nullptr);
    }
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(window.ProgressBar()->value(), 100);
}

TEST_F(BatchWindowTest, LargeFolderKeepsTheAreaCompactWhileLoading)
{
    const QString folder = Folder("large");
    for (int i = 0; i < 250; ++i) WriteFileBytes(folder + QString("/img_%1.jpg").arg(i, 3, 10, QChar('0')), {});
    TestBatchWindow window;
    window.SourceLineEdit()->setText(folder);
    EXPECT_EQ(window.LoadThreads().size(), 250u);
    EXPECT_TRUE(window.IsLoading());
    EXPECT_EQ(window.SeriesScrollArea()->maximumHeight(), 120);
    WaitUntilIdle(window);
    // Nothing loaded: the previews start on an empty list, which gives the area its height back.
    EXPECT_EQ(window.SeriesScrollArea()->maximumHeight(), 510);
    EXPECT_EQ(window.StatusLabel()->text(), "Der Quellordner enthält keine Bilddateien.");
    EXPECT_EQ(window.StartButton()->text(), "Starten");
    EXPECT_TRUE(window.StartButton()->isEnabled());
}

// ---- Threads --------------------------------------------------------------------------------------------

// The load thread hands over a finished record: everything the list needs is made on the thread, so the GUI
// thread only adds it. Files the record refuses hand over nothing, and nothing is left loaded.
TEST_F(BatchWindowTest, LoadThreadPreparesTheRecordItHandsOver)
{
    const QString folder = Folder("handover");
    WriteImage(folder + "/good.jpg");
    WriteImage(folder + "/small.jpg", 400, 300);
    WriteFileBytes(folder + "/garbage.jpg", QByteArray(2000, 'x'));
    const int recordsBefore = IExposure::InstanceCount();
    struct SCase
    {
        const char* name;
        bool handsOver;
    };
    for (const SCase& c : {SCase{"good.jpg", true}, SCase{"small.jpg", false}, SCase{"garbage.jpg", false}}) {
        SCOPED_TRACE(c.name);
        HDRBatchLoadThread thread(folder + "/" + c.name, 0, 0, RawLoadOptions());
        thread.start();
        ASSERT_TRUE(thread.wait(20000));
        HandOverAcquire(&thread);
        EXPECT_EQ(thread.m_pBitmap, nullptr);
        std::unique_ptr<CExposureBatch> record(thread.TakeExposure());
        EXPECT_EQ(thread.TakeExposure(), nullptr);   // taken once
        if (!c.handsOver) {
            EXPECT_EQ(record, nullptr);
            continue;
        }
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GetFileName(), "good.jpg");
        EXPECT_EQ(record->m_iWidth, 600);
        EXPECT_EQ(record->m_iHeight, 500);
        EXPECT_GT(record->m_iPreviewWidth, 0);
        EXPECT_GT(record->m_iPreviewHeight, 0);
        // Preview mode: only the preview is kept, and it holds the picture (not the zeroed allocation).
        EXPECT_EQ(record->m_pImage, nullptr);
        ASSERT_NE(record->m_pPreview, nullptr);
        const std::size_t samples = std::size_t(record->m_iPreviewWidth) * std::size_t(record->m_iPreviewHeight) * 3;
        EXPECT_TRUE(std::any_of(record->m_pPreview, record->m_pPreview + samples, [](unsigned short v) { return v != 0; }));
    }
    EXPECT_EQ(IExposure::InstanceCount(), recordsBefore);

    // A thread deleted before its record was taken (a rescan or the window closing) frees the record.
    {
        HDRBatchLoadThread thread(folder + "/good.jpg", 0, 0, RawLoadOptions());
        thread.start();
        ASSERT_TRUE(thread.wait(20000));
        HandOverAcquire(&thread);
        EXPECT_EQ(IExposure::InstanceCount(), recordsBefore + 1);
    }
    EXPECT_EQ(IExposure::InstanceCount(), recordsBefore);
}

TEST_F(BatchWindowTest, RescanWhileLoadingDropsTheOldFolder)
{
    const QString old = Folder("old"), fresh = Folder("fresh");
    for (int i = 0; i < 20; ++i) WriteImage(old + QString("/old_%1.jpg").arg(i, 2, 10, QChar('0')));
    WriteImage(fresh + "/new_a.jpg");
    WriteImage(fresh + "/new_b.jpg");
    {
        TestBatchWindow window;
        window.SourceLineEdit()->setText(old);
        ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.SeriesWidgets().isEmpty(); }, 20000));
        ASSERT_TRUE(window.IsLoading());
        window.SourceLineEdit()->setText(fresh);
        WaitUntilIdle(window);
        EXPECT_EQ(SeriesFiles(window), QStringList({"new_b.jpg", "new_a.jpg"}));
        DeleteDeferred();
        EXPECT_EQ(HDRBatchLoadThread::LiveCount(), 2);   // the new folder's, finished, kept until the next scan
        QTest::qWait(50);   // late signals of the old threads would arrive here
        EXPECT_EQ(SeriesFiles(window), QStringList({"new_b.jpg", "new_a.jpg"}));
    }
    DeleteDeferred();
    EXPECT_EQ(HDRBatchLoadThread::LiveCount(), 0);
}

TEST_F(BatchWindowTest, StaleFinishedOfAnEarlierScanChangesNothing)
{
    const QString first = Folder("one"), second = Folder("two");
    WriteImage(first + "/a.jpg");
    for (const char* name : {"b.jpg", "c.jpg", "d.jpg"}) WriteImage(second + "/" + name);
    TestBatchWindow window;
    ScanAndWait(window, first);
    const quint64 oldGeneration = window.ScanGeneration();

    window.SourceLineEdit()->setText(second);
    ASSERT_TRUE(window.IsLoading());
    // The old thread's finished() as it would arrive from the queue: same index as the new first thread.
    for (int index : {0, 1})
        QMetaObject::invokeMethod(&window, "loadThreadFinished", Qt::QueuedConnection, Q_ARG(quint64, oldGeneration),
                                  Q_ARG(int, index));
    QList<int> progress;
    QObject::connect(window.ProgressBar(), &QProgressBar::valueChanged, &window,
                     [&progress](int v) { progress.append(v); });
    WaitUntilIdle(window);
    QObject::disconnect(window.ProgressBar(), nullptr, &window, nullptr);
    EXPECT_EQ(SeriesFiles(window), QStringList({"d.jpg", "c.jpg", "b.jpg"}));
    EXPECT_EQ(progress, QList<int>({26, 53, 80, 86, 93, 100}));
}

TEST_F(BatchWindowTest, ManySeriesGetNoComputedPreviewButFullProgress)
{
    TestBatchWindow window;
    for (int i = 0; i < 260; ++i) window.AddSeriesWidget(MakeExposure(QString("/f/%1.jpg").arg(i)));
    EXPECT_EQ(window.SeriesGroupBox()->title(), "Bilder: 260");
    const int before = HDRBatchExposureWidget::UpdatePreviewCallsForTest();
    window.StartPreviews(true);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.PreviewsDone(); }, 20000));
    EXPECT_EQ(HDRBatchExposureWidget::UpdatePreviewCallsForTest(), before);
    EXPECT_EQ(window.ProgressBar()->value(), 100);
}

// The previews are made on the GUI thread: the thread must ask for one at a time, or its requests pile up
// and the event loop runs them back to back, a stall of every preview together.
TEST(BatchPreviewsThread, AsksForOnePreviewAtATimeAndEndsWhenStoppedWhileWaiting)
{
    HDRBatchPreviewsThread thread(3);
    QObject receiver;
    QList<quint32> asked;
    QObject::connect(&thread, &HDRBatchPreviewsThread::calculatePreview, &receiver,
                     [&asked](quint32 index) { asked.append(index); });
    thread.start();
    ASSERT_TRUE(QTest::qWaitFor([&asked] { return asked.size() == 1; }, 5000));
    // Without an answer no second request comes, however long the event loop runs.
    EXPECT_FALSE(QTest::qWaitFor([&asked] { return asked.size() > 1; }, 100));
    thread.RequestHandled();
    ASSERT_TRUE(QTest::qWaitFor([&asked] { return asked.size() == 2; }, 5000));
    EXPECT_EQ(asked, QList<quint32>({0, 1}));
    thread.Stop();   // while it waits for request 1 to be handled
    EXPECT_TRUE(thread.wait(5000));
    HandOverAcquire(&thread);
    QCoreApplication::processEvents();
    EXPECT_EQ(asked.size(), 2);
}

// A computation handed over with the answer to a request runs on the previews thread; the thread then asks
// for its result to be shown and waits again. WaitForJob returns only once the computation has ended, and a
// stop while it runs lets it end but sends nothing more.
TEST(BatchPreviewsThread, RunsAHandedOverComputationOffTheGuiThreadThenAsksToShowIt)
{
    HDRBatchPreviewsThread thread(3);
    QObject receiver;
    QStringList events;
    QObject::connect(&thread, &HDRBatchPreviewsThread::calculatePreview, &receiver,
                     [&events](quint32 index) { events.append(QString("ask %1").arg(index)); });
    QObject::connect(&thread, &HDRBatchPreviewsThread::previewComputed, &receiver,
                     [&events](quint32 index) { events.append(QString("show %1").arg(index)); });
    thread.start();
    ASSERT_TRUE(QTest::qWaitFor([&events] { return events.size() == 1; }, 5000));

    struct Job
    {
        QSemaphore started, gate;
        std::atomic<bool> offGuiThread{false}, ended{false};
        HDRBatchPreviewsThread::Job Make()
        {
            return [this] {
                offGuiThread = QThread::currentThread() != qApp->thread();
                started.release();
                gate.acquire();
                ended = true;
            };
        }
    };
    Job first;
    thread.RequestHandled(first.Make());
    first.started.acquire();
    std::thread opener([&first] { first.gate.release(); });
    thread.WaitForJob();
    EXPECT_TRUE(first.ended);
    opener.join();
    EXPECT_TRUE(first.offGuiThread);
    ASSERT_TRUE(QTest::qWaitFor([&events] { return events.size() == 2; }, 5000));
    // Until the shown result is answered, no further request comes.
    EXPECT_FALSE(QTest::qWaitFor([&events] { return events.size() > 2; }, 100));
    thread.RequestHandled();
    ASSERT_TRUE(QTest::qWaitFor([&events] { return events.size() == 3; }, 5000));
    EXPECT_EQ(events, QStringList({"ask 0", "show 0", "ask 1"}));

    Job second;
    thread.RequestHandled(second.Make());
    second.started.acquire();
    thread.Stop();
    second.gate.release();
    EXPECT_TRUE(thread.wait(5000));
    EXPECT_TRUE(second.ended);
    QCoreApplication::processEvents();
    EXPECT_EQ(events, QStringList({"ask 0", "show 0", "ask 1"}));
}

// A computation that waits for a call on the GUI thread (queued to the application object, as the chain asks
// for the main window's stencils) does not hang a GUI thread waiting for it: both waits deliver the call.
TEST(BatchPreviewsThread, WaitsDeliverTheCallsAComputationWaitsFor)
{
    HDRBatchPreviewsThread thread(3);
    QObject receiver;
    std::atomic<int> asked{0};
    QObject::connect(&thread, &HDRBatchPreviewsThread::calculatePreview, &receiver, [&asked](quint32) { ++asked; });
    thread.start();
    ASSERT_TRUE(QTest::qWaitFor([&asked] { return asked == 1; }, 5000));
    std::atomic<int> answered{0};
    const auto job = [&answered] {
        QMetaObject::invokeMethod(qApp, [&answered] { ++answered; }, Qt::BlockingQueuedConnection);
    };
    thread.RequestHandled(job);
    thread.WaitForJob();
    EXPECT_EQ(answered, 1);

    thread.RequestHandled();   // the shown result of request 0
    ASSERT_TRUE(QTest::qWaitFor([&asked] { return asked == 2; }, 5000));
    thread.RequestHandled(job);
    thread.Stop();
    thread.WaitForEnd();
    EXPECT_TRUE(thread.isFinished());
    EXPECT_EQ(answered, 2);
}

// The previews thread computes the same previews as the GUI thread does, byte for byte: fused after loading
// and post-processed with the shipped balanced preset, and without the fusion after a change of preset.
TEST_F(BatchWindowTest, PreviewsComputedOffTheGuiThreadAreThoseOfTheGuiThread)
{
    ProgramFolder program;
    const QStringList shipped = ShippedPresetFiles().filter("ausgewogen");
    ASSERT_EQ(shipped.size(), 1);
    ASSERT_TRUE(QFile::copy(shipped[0], program.settings() + QFileInfo(shipped[0]).fileName()));
    FakeDockParent parent;
    auto* dock = new HDRPresetsDockWidget(QStringLiteral("Voreinstellungen"), &parent);
    ASSERT_EQ(dock->GetPresetCount(), 1);
    BatchSharedState::SetBatchPresetIndex(0);

    const QString folder = Folder("previews");
    // Other sizes give other pixels and other preview sizes.
    WriteImage(folder + "/a.jpg", 600, 500);
    WriteImage(folder + "/b.png", 720, 540);
    WriteImage(folder + "/c.jpg", 560, 640);

    struct Previews
    {
        QList<QImage> fused, plain;
    };
    const auto previews = [this, &folder](bool onGuiThread) {
        Previews result;
        TestBatchWindow window;
        window.SetPreviewsOnGuiThread(onGuiThread);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        ScanAndWait(window, folder);
        for (const HDRBatchExposureWidget* w : window.SeriesWidgets())
            result.fused.append(w->PreviewLabel()->pixmap().toImage());
        window.StartPreviews(false);
        EXPECT_TRUE(QTest::qWaitFor([&window] { return window.PreviewsDone(); }, 20000));
        for (const HDRBatchExposureWidget* w : window.SeriesWidgets())
            result.plain.append(w->PreviewLabel()->pixmap().toImage());
        return result;
    };
    const Previews reference = previews(true);
    const Previews threaded = previews(false);
    ASSERT_EQ(reference.fused.size(), 3);
    ASSERT_EQ(threaded.fused.size(), 3);
    ASSERT_EQ(threaded.plain.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(reference.fused[i].isNull());
        EXPECT_EQ(threaded.fused[i], reference.fused[i]);
        EXPECT_EQ(threaded.plain[i], reference.plain[i]);
    }
    // The preset's work is in them: its black-and-white result, where the images are coloured.
    for (const QImage& image : reference.fused + reference.plain) {
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_EQ(centre.red(), centre.green());
        EXPECT_EQ(centre.green(), centre.blue());
    }
}

// Removing series while the previews are computed waits for the one being computed, so no series is deleted
// under its computation; the other previews go on and the progress ends full.
TEST_F(BatchWindowTest, RemovingSeriesDuringThePreviewsLetsThemEnd)
{
    const QString folder = Folder("remove");
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) WriteImage(folder + "/" + name);
    TestBatchWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.SourceLineEdit()->setText(folder);
    // The layout shows a widget added to a shown window once the event loop has run.
    ASSERT_TRUE(QTest::qWaitFor(
        [&window] { return !window.IsLoading() && window.SeriesWidgets().back()->isVisible(); }, 20000));
    for (quint32 index : {0u, 1u, 2u}) window.disableBatchExposure(index);
    WaitUntilIdle(window);
    EXPECT_EQ(window.SeriesGroupBox()->title(), "Bilder: 1");
    EXPECT_EQ(window.ProgressBar()->value(), 100);
    EXPECT_EQ(SeriesFiles(window), QStringList({"-", "-", "-", "a.jpg"}));
}

TEST_F(BatchWindowTest, PreviewRequestAfterClearingIsIgnored)
{
    TestBatchWindow window;
    for (int i = 0; i < 3; ++i) window.AddSeriesWidget(MakeExposure(QString("/f/%1.jpg").arg(i)));
    window.calculatePreview(1);
    EXPECT_EQ(window.ProgressBar()->value(), 93);
    window.ClearSeries();
    EXPECT_TRUE(window.SeriesWidgets().isEmpty());
    EXPECT_GE(window.SeriesWidgets().capacity(), 4096);
    EXPECT_EQ(window.SeriesLayout()->count(), 1);   // only the stretch below the series
    EXPECT_EQ(window.SeriesGroupBox()->title(), "Bilder");
    const int before = HDRBatchExposureWidget::UpdatePreviewCallsForTest();
    window.calculatePreview(5);
    window.calculatePreview(0);
    EXPECT_EQ(HDRBatchExposureWidget::UpdatePreviewCallsForTest(), before);
    EXPECT_EQ(window.ProgressBar()->value(), 93);
}

TEST_F(BatchWindowTest, DisablingASeriesKeepsItsPlace)
{
    TestBatchWindow window;
    for (int i = 0; i < 3; ++i) window.AddSeriesWidget(MakeExposure(QString("/f/%1.jpg").arg(i)));
    window.disableBatchExposure(1);
    window.disableBatchExposure(7);   // no such series
    const auto& w = window.SeriesWidgets();
    ASSERT_EQ(w.size(), 3);
    EXPECT_FALSE(w[1]->isChecked());
    EXPECT_TRUE(w[1]->isHidden());
    EXPECT_EQ(w[1]->Series(), nullptr);
    EXPECT_NE(w[0]->Series(), nullptr);
    EXPECT_EQ(window.SeriesGroupBox()->title(), "Bilder: 2");
    // A removal from a widget the list does not hold is ignored.
    HDRBatchExposureWidget stranger(0);
    QObject::connect(&stranger, &HDRBatchExposureWidget::removeSeries, &window,
                     &HDRBatchWindow::contextMenuRemoveSeries);
    emit stranger.removeSeries();
    EXPECT_EQ(window.VisibleSeriesCount(), 2);
}

TEST_F(BatchWindowTest, ClosingWhileLoadingLeavesNoThread)
{
    const QString folder = Folder("closing");
    for (int i = 0; i < 6; ++i) WriteImage(folder + QString("/%1.jpg").arg(i));
    {
        TestBatchWindow window;
        window.SourceLineEdit()->setText(folder);
        ASSERT_TRUE(window.IsLoading());
    }
    DeleteDeferred();
    EXPECT_EQ(HDRBatchLoadThread::LiveCount(), 0);
}

}  // namespace
