// The system texture set in the main window: loaded the first time a series is shown, not again while it is
// loaded, freed by FreeAllTextures and loaded again at the next need; the add-on texture groups follow the
// active add-ons.
#include "hdr_main_window.h"
#include "mainwindow_test_support.h"
#include "silent_project.h"

#include "addons/tests/addon_fixture.h"
#include "addons/texture_loader.h"
#include "common/message_answer_hook.h"
#include "common/runtime_state.h"
#include "common/tests/test_doubles.h"
#include "engine/core/mp_state.h"
#include "model/exposure_series.h"

#include <FreeImage.h>
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainWindowTextures : public SilentProjectTest
{
protected:
    void SetUp() override
    {
        SilentProjectTest::SetUp();
        // The generated set the build staged beside the test program.
        HDRMainWindow::setProgramTextureFolderForTesting(QDir::currentPath() + QStringLiteral("/textures/"));
        m_OldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(QDir::cleanPath(m_Folder.root())));
        RuntimeState::SetPreviewMode(false);
        MP_FreeAllTextures();
        m_Answers = std::make_unique<MessageAnswerHook::Scoped>([](const MessageBoxRequest&) { return QMessageBox::Ok; });
    }
    void TearDown() override
    {
        m_Window.reset();
        m_Answers.reset();
        MP_FreeAllTextures();
        MP_UI_SetLogOutput(m_OldLog);
        qputenv("XDG_DATA_HOME", m_OldDataHome);
        HDRMainWindow::setProgramTextureFolderForTesting(QDir::tempPath() + QStringLiteral("/no-textures/"));
        SilentProjectTest::TearDown();
    }
    void OpenWindow()
    {
        m_Window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Test OS"));
        m_Window->show();
    }
    // Shows a series as a loaded image does; what the window printed meanwhile.
    std::string ShowSeries()
    {
        StdoutCapture capture;
        m_Window->setExposureSeries(MakeColourSeries());
        m_Window->showLoadedState(false, false);
        return capture.text();
    }
    static int Count(const std::string& text, const char* pattern)
    {
        return int(QString::fromStdString(text).count(
            QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::MultilineOption)));
    }

    AddonFolder m_Folder;
    std::unique_ptr<MessageAnswerHook::Scoped> m_Answers;
    std::unique_ptr<HDRMainWindow> m_Window;
    QByteArray m_OldDataHome;
    int m_OldLog = MP_UI_GetLogOutput();
};

const char* kLoadLine = "^\\d+ ms - LoadAllTextures - Texture Memory: [0-9.]+ MB$";

}  // namespace

TEST_F(MainWindowTextures, LoadsOnTheFirstShowAndAgainAfterFreeing)
{
    // A user slot file in the data folder's textures.
    QDir().mkpath(m_Folder.data() + QStringLiteral("textures"));
    {
        QFile file(m_Folder.data() + QStringLiteral("textures/sp_005.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1024 * 1024 * 6, char(0x80)));
    }
    OpenWindow();
    MP_UI_SetLogOutput(1);
    EXPECT_FALSE(m_Window->texturesLoaded());
    const std::string first = ShowSeries();
    EXPECT_TRUE(m_Window->texturesLoaded());
    EXPECT_EQ(Count(first, kLoadLine), 1) << first;
    // The system set from the program's folder, the user slots from the data folder.
    EXPECT_EQ(MP_GetTextureWidth(2), 496);
    EXPECT_EQ(MP_GetTextureBytesPerPixel(1), 3);
    EXPECT_EQ(static_cast<const unsigned char*>(MP_GetTextureData(805))[0], 0x80);
    EXPECT_EQ(MP_GetTextureWidth(863), 512);
    EXPECT_GT(MP_GetTextureMemory(), 0.0);

    // Shown again: nothing loads.
    EXPECT_EQ(Count(ShowSeries(), kLoadLine), 0);
    EXPECT_EQ(Count([&] {
                  StdoutCapture capture;
                  m_Window->postProcessingIfIdle();
                  return capture.text();
              }(), kLoadLine),
              0);

    StdoutCapture freeing;
    m_Window->FreeAllTextures();
    EXPECT_EQ(freeing.text(), "FreeAllTextures - Texture Memory: 0 MB\n");
    EXPECT_FALSE(m_Window->texturesLoaded());
    EXPECT_EQ(MP_GetTextureData(2), nullptr);
    EXPECT_EQ(MP_GetTextureData(805), nullptr);

    // The next need loads everything again, the user slots included; without log output no line.
    MP_UI_SetLogOutput(0);
    const std::string again = ShowSeries();
    EXPECT_TRUE(m_Window->texturesLoaded());
    EXPECT_EQ(Count(again, kLoadLine), 0);
    EXPECT_EQ(static_cast<const unsigned char*>(MP_GetTextureData(805))[0], 0x80);
    EXPECT_EQ(MP_GetTextureWidth(2), 496);
}

TEST_F(MainWindowTextures, TheBatchWindowsNeedLoadsTheSetUnlessLoaded)
{
    HDRMainWindow::setProgramTextureFolderForTesting(QString());   // where the program itself looks
    OpenWindow();
    m_Window->postProcessingIfIdle();
    EXPECT_TRUE(m_Window->texturesLoaded());
    EXPECT_NE(MP_GetTextureData(32), nullptr);
    // The system folders: the program's own textures beside the program, the user's in the data folder.
    const TextureFolders folders = m_Window->textureFolders();
    EXPECT_EQ(folders.program, QDir::currentPath() + QStringLiteral("/textures/"));
    EXPECT_EQ(folders.data, m_Window->GetDataFolder() + QStringLiteral("textures/"));
    EXPECT_EQ(folders.addon, m_Window->GetDataFolder() + QStringLiteral("Addons/textures/"));
}

TEST_F(MainWindowTextures, AnActiveAddonsPapersReplaceTheSystemPapers)
{
    const QString picture = m_Folder.data() + QStringLiteral("Addons/textures/an_paper01.tif");
    QDir().mkpath(m_Folder.data() + QStringLiteral("Addons/textures"));
    FIBITMAP* bitmap = FreeImage_Allocate(16, 16, 24);
    RGBQUAD colour{};
    colour.rgbRed = 10;
    colour.rgbGreen = 250;
    colour.rgbBlue = 30;
    for (unsigned y = 0; y < 16; ++y)
        for (unsigned x = 0; x < 16; ++x) FreeImage_SetPixelColor(bitmap, x, y, &colour);
    ASSERT_TRUE(FreeImage_Save(FIF_TIFF, bitmap, QFile::encodeName(picture).constData(), 0));
    FreeImage_Unload(bitmap);
    const qint64 size = QFileInfo(picture).size();
    m_Folder.descriptor(QStringLiteral("p"), QStringLiteral("P"), "textures_an=true\n");
    m_Folder.fileList(QStringLiteral("p"), {{QStringLiteral("Addons/textures/an_paper01.tif"), size, true}});
    OpenWindow();
    ASSERT_TRUE(m_Window->isAddonActive(0));
    for (int slot = 18; slot <= 24; ++slot) MP_UI_SetFlagTableEntry(unsigned(slot), 1);   // as the paper slider marks them
    ShowSeries();
    ASSERT_EQ(MP_GetTextureBytesPerPixel(18), 3);
    const auto* paper = static_cast<const unsigned char*>(MP_GetTextureData(18));
    EXPECT_NEAR(paper[0], 10, 2);
    EXPECT_NEAR(paper[1], 250, 2);
    // The add-on lists only its first paper: the others are black (the add-on's group replaces the system's).
    EXPECT_EQ(static_cast<const unsigned char*>(MP_GetTextureData(19))[1], 0);
}
