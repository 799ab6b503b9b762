// The main window's seams for the selective painter's data: its mask set for the RAW development, the
// image file dialog and the grey loader the mask container reaches through MainWindowServices.

#include "hdr_main_window.h"
#include "common/selective_painter_ops.h"
#include "silent_project.h"

#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/painter_mask_set.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every operation is empty except FillMaskSet, which counts its calls, keeps the view it was
// given, writes recognisable values into that view and returns answer.
class MaskSetPainter : public ISelectivePainterOps
{
public:
    void PerformMirror() override {}
    void PerformFlip() override {}
    void PerformRotateLeft() override {}
    void PerformRotateRight() override {}
    void PerformCrop(int, int, int, int) override {}
    void InitShortcuts(CShortcutManager*) override {}
    bool Show() override { return false; }
    void Clear() override {}
    void CloseForReset() override {}
    int ApplyEffects(unsigned short*, int, int, const unsigned short*, int, int) override { return 0; }
    bool FillMaskSet(SPainterMaskSetView* out) override
    {
        ++calls;
        asked = out;
        // Width 7 and a pointer to this painter's own sample let the test prove that the window
        // passed the caller's view through unchanged.
        out->width = 7;
        out->effect[2] = &sample;
        return answer;
    }

    bool answer = true;
    int calls = 0;
    SPainterMaskSetView* asked = nullptr;
    unsigned short sample = 0;
};

class MainWindowPainterSeams : public SilentProjectTest
{
protected:
    // Every box and modal dialog answered: one left to a real user would wait for a click nobody makes.
    MessageAnswerHook::Scoped m_Answers{[](const MessageBoxRequest&) { return QMessageBox::NoButton; }};
    MessageAnswerHook::ScopedModal m_Modal{[](QDialog*) { return 0; }};
};

}  // namespace

TEST_F(MainWindowPainterSeams, MaskSetForwardsToThePainter)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    MainWindowServices& services = window;
    SPainterMaskSetView view;
    // With no painter set, the window answers false and leaves the fresh view's width at 0.
    EXPECT_FALSE(services.painterMaskSet(&view)) << "no painter";
    EXPECT_EQ(view.width, 0);

    MaskSetPainter painter;
    window.setSelectivePainter(&painter);
    EXPECT_TRUE(services.painterMaskSet(&view));
    EXPECT_EQ(painter.calls, 1);
    EXPECT_EQ(painter.asked, &view);
    EXPECT_EQ(view.width, 7);
    EXPECT_EQ(view.effect[2], &painter.sample);
    // The window passes on the painter's false answer.
    painter.answer = false;
    EXPECT_FALSE(services.painterMaskSet(&view));
    // The painter is declared after the window, so it is destroyed first; clearing the pointer
    // here keeps the window from holding it past that point.
    window.setSelectivePainter(nullptr);
}

TEST_F(MainWindowPainterSeams, FileDialogAndGreyLoaderForwardToTheWindow)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    MainWindowServices& services = window;
    QTemporaryDir dir;
    const QString file = dir.filePath("grey.pgm");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // A 4 x 2 grey image with a maximum of 255: the header is followed by 8 one-byte samples
        // of 100.
        out.write("P5\n4 2\n255\n");
        out.write(QByteArray(8, char(100)));
    }
    std::vector<QString> captions;
    MessageAnswerHook::ScopedFileHook hook([&](const FileDialogRequest& r) {
        captions.push_back(r.caption);
        return QStringList{file};
    });
    EXPECT_EQ(services.getOpenImageFileName(), file);
    ASSERT_EQ(captions.size(), 1u);

    // The two buffers are prefilled differently (1 and 2), so equal contents afterwards show that
    // the seam and the direct call wrote the same samples.
    std::vector<quint16> viaSeam(8, 1), direct(8, 2);
    const int seamResult = services.loadGreyImage(file, 4, 2, viaSeam.data());
    EXPECT_EQ(seamResult, 0);
    EXPECT_EQ(window.LoadGreyImageWithProgress(file, 4, 2, direct.data()), seamResult);
    EXPECT_EQ(viaSeam, direct);
    EXPECT_NE(viaSeam[0], 0);
    std::vector<quint16> missing(8, 5);
    // For a missing file only agreement between the seam and the direct call is checked, not a
    // particular result code.
    EXPECT_EQ(services.loadGreyImage(dir.filePath("none.pgm"), 4, 2, missing.data()),
              window.LoadGreyImageWithProgress(dir.filePath("none.pgm"), 4, 2, missing.data()));
    // An empty path must give a non-zero result.
    EXPECT_NE(services.loadGreyImage(QString(), 4, 2, missing.data()), 0);
}

TEST_F(MainWindowPainterSeams, ColourLoaderStretchesTheFileToTheAskedSize)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    MainWindowServices& services = window;
    QTemporaryDir dir;
    const QString file = dir.filePath("halves.png");
    {
        // 100 x 50 pixels, red for x below 50 and blue from 50 on.
        QImage halves(100, 50, QImage::Format_RGB32);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x) halves.setPixel(x, y, x < 50 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        ASSERT_TRUE(halves.save(file));
    }
    const QString text = dir.filePath("notes.png");
    {
        QFile out(text);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("not a picture");
    }

    std::vector<quint16> rgb(64 * 48 * 3, 7);
    int width = -1, height = -1;
    // The file is requested at 64 x 48, while width and height report the file's own size of 100 x
    // 50.
    ASSERT_EQ(services.loadRgbImage(file, 64, 48, rgb.data(), &width, &height, false), 0);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
    const auto pixel = [&](int x, int y) {
        // Samples are interleaved RGB with a row stride of 64 * 3. The red/blue border at source x
        // = 50 lands near target x = 50 * 64 / 100 = 32, so the probes at 28 and 36 sit four
        // pixels to either side.
        const quint16* p = &rgb[(std::size_t(y) * 64 + std::size_t(x)) * 3];
        return std::vector<quint16>{p[0], p[1], p[2]};
    };
    // Away from the seam, where the filter blends the halves; the loader widens 8 bits as v << 8.
    for (int y : {0, 24, 47}) {
        // 255 << 8 = 65280.
        for (int x : {0, 10, 28}) EXPECT_EQ(pixel(x, y), (std::vector<quint16>{65280, 0, 0})) << x << "/" << y;
        for (int x : {36, 50, 63}) EXPECT_EQ(pixel(x, y), (std::vector<quint16>{0, 0, 65280})) << x << "/" << y;
    }

    struct Case {
        QString path;
        int result;
    };
    // A text file yields -1 and an empty path yields -8; in both cases the buffer keeps its 7s and
    // the size outputs stay at -1.
    for (const Case& c : {Case{text, -1}, Case{QString(), -8}}) {
        SCOPED_TRACE(c.result);
        std::vector<quint16> untouched(64 * 48 * 3, 7);
        int w = -1, h = -1;
        EXPECT_EQ(services.loadRgbImage(c.path, 64, 48, untouched.data(), &w, &h, false), c.result);
        EXPECT_EQ(untouched, std::vector<quint16>(64 * 48 * 3, 7));
        EXPECT_EQ(w, -1);
        EXPECT_EQ(h, -1);
    }
}
