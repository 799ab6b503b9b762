// How the about window and the welcome window look on a real (virtual) display, with the shipped English
// texts and the shipped start page.
#include "hdr_about_window.h"
#include "hdr_main_window.h"
#include "hdr_welcome_window.h"
#include "outside_link_browser.h"
#include "transfer_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

QString ScreenshotPath(const char* name)
{
    QDir().mkpath(QStringLiteral(TESSARO_SCREENSHOT_DIR));
    return QStringLiteral(TESSARO_SCREENSHOT_DIR "/") + QLatin1String(name);
}

// What the screen shows in the widget's area.
QImage Grab(const QWidget* widget)
{
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, topLeft.x(), topLeft.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool IsUniform(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return false;
    return true;
}

bool Differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 || std::abs(qBlue(a) - qBlue(b)) > 8;
}

// Rows in which at least minPixels pixels differ from the background: a picture fills whole rows, a line
// of text does not.
int FilledRows(const QImage& image, QRgb background, int minPixels)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            if (Differs(image.pixel(x, y), background)) ++count;
        if (count >= minPixels) ++rows;
    }
    return rows;
}

bool AtBottomRight(const QWidget* button, const QWidget* window)
{
    const QRect r(button->mapTo(window, QPoint(0, 0)), button->size());
    return r.right() >= window->width() - 40 && r.bottom() >= window->height() - 40 &&
           r.left() > window->width() / 2;
}

class ShippedTexts
{
public:
    ShippedTexts()
    {
        m_loaded = m_translator.load(QStringLiteral("translations/hdrondrel_en_GB.qm"));
        QCoreApplication::installTranslator(&m_translator);
        TransferServer::SetAddressOverride(QString());
    }
    ~ShippedTexts()
    {
        QCoreApplication::removeTranslator(&m_translator);
        TransferServer::SetAddressOverride(std::nullopt);
    }
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

}  // namespace

TEST(StartWindowsLook, AboutWindowShowsItsTexts)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.loaded());
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    HDRAboutWindow* about = window.aboutWindow();
    about->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    QTest::qWait(200);
    const QImage picture = Grab(about);
    picture.save(ScreenshotPath("about_window.png"));

    EXPECT_GE(picture.width(), 680);
    for (const OutsideLinkBrowser* browser : {about->versionBrowser(), about->creditsBrowser(), about->licenseBrowser()}) {
        EXPECT_FALSE(IsUniform(Grab(browser->viewport()))) << "a browser without text";
    }
    EXPECT_TRUE(AtBottomRight(about->okButton(), about));
    about->close();
}

TEST(StartWindowsLook, WelcomeWindowShowsTheStartPageWithItsPicture)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.loaded());
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    HDRWelcomeWindow* welcome = window.welcomeWindow();
    // The shipped page names the picture that the start page turns into the splash picture.
    ASSERT_TRUE(welcome->startText().contains(QStringLiteral("images/zalmostartuppro.png")));
    welcome->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(welcome));
    QTest::qWait(200);
    Grab(welcome).save(ScreenshotPath("welcome_window.png"));

    const QImage page = Grab(welcome->browser()->viewport());
    EXPECT_FALSE(IsUniform(page));
    // The picture is 600 pixels wide and 340 high with a light grey ground of its own: well over a hundred
    // rows of the page differ from the page's background across most of the picture's width.
    const QRgb background = page.pixel(2, 2);
    EXPECT_GE(FilledRows(page, background, 500), 150);
    EXPECT_TRUE(AtBottomRight(welcome->closeButton(), welcome));
    welcome->close();
}
