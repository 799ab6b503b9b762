// The main window's seams for the selective painter's data: its mask set for the RAW development, the
// image file dialog and the grey loader the mask container reaches through MainWindowServices.

#include "hdr_main_window.h"
#include "common/selective_painter_ops.h"
#include "silent_project.h"

#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/painter_mask_set.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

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
    EXPECT_FALSE(services.painterMaskSet(&view)) << "no painter";
    EXPECT_EQ(view.width, 0);

    MaskSetPainter painter;
    window.setSelectivePainter(&painter);
    EXPECT_TRUE(services.painterMaskSet(&view));
    EXPECT_EQ(painter.calls, 1);
    EXPECT_EQ(painter.asked, &view);
    EXPECT_EQ(view.width, 7);
    EXPECT_EQ(view.effect[2], &painter.sample);
    painter.answer = false;
    EXPECT_FALSE(services.painterMaskSet(&view));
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

    std::vector<quint16> viaSeam(8, 1), direct(8, 2);
    const int seamResult = services.loadGreyImage(file, 4, 2, viaSeam.data());
    EXPECT_EQ(seamResult, 0);
    EXPECT_EQ(window.LoadGreyImageWithProgress(file, 4, 2, direct.data()), seamResult);
    EXPECT_EQ(viaSeam, direct);
    EXPECT_NE(viaSeam[0], 0);
    std::vector<quint16> missing(8, 5);
    EXPECT_EQ(services.loadGreyImage(dir.filePath("none.pgm"), 4, 2, missing.data()),
              window.LoadGreyImageWithProgress(dir.filePath("none.pgm"), 4, 2, missing.data()));
    EXPECT_NE(services.loadGreyImage(QString(), 4, 2, missing.data()), 0);
}
