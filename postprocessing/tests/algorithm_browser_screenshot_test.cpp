// Window check under a virtual X server (1920 x 1080): the variant browser with 30 named uniform-colour
// variants is shown, given a few frames and grabbed to a PNG in the build folder; simple properties of the
// picture are checked, never pixel by pixel.

#include "algorithm_view.h"
#include "hdr_algorithm_browser.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

QColor Colour(int i) { return QColor((i * 8) % 256, 255 - (i * 8) % 256, 60 + (i % 4) * 40); }

// True when some pixel of region is the name grey of a variant that is not under the mouse.
bool HasNameGrey(const QImage& image, const QRect& region)
{
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xB0B0B0) return true;
    return false;
}

bool HasGreenish(const QImage& image, const QRect& region)
{
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > c.red() + 40 && c.green() > c.blue() + 40) return true;
        }
    return false;
}

TEST(AlgorithmBrowserLook, ThirtyVariantsInASixByFiveGrid)
{
    constexpr int kWidth = 256;
    constexpr int kHeight = 192;
    std::vector<std::vector<unsigned char>> images;
    QStringList names;
    HDRAlgorithmBrowser browser;
    for (int i = 0; i < 30; ++i) {
        const QColor c = Colour(i);
        std::vector<unsigned char> pixels(std::size_t(kWidth) * kHeight * 3);
        for (std::size_t p = 0; p < pixels.size(); p += 3) {
            pixels[p] = static_cast<unsigned char>(c.red());
            pixels[p + 1] = static_cast<unsigned char>(c.green());
            pixels[p + 2] = static_cast<unsigned char>(c.blue());
        }
        images.push_back(std::move(pixels));
        browser.SetVariant(images.back().data(), i, kWidth, kHeight);
        names << QStringLiteral("portrait Variante %1").arg(i + 1);
    }
    browser.m_iCurrentVariant = 8;
    browser.SetVariantCount(30);
    browser.SetNames(names);

    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    EXPECT_EQ(browser.m_pScrollArea->size(), QSize(1728, 864));
    browser.m_fFrameTime = 16.66f;
    browser.m_pScrollArea->m_iMouseX = browser.m_pScrollArea->m_iMouseY = -100;   // no variant under the mouse
    for (int i = 0; i < 100; ++i) browser.calcView();   // grown in
    QTest::qWait(50);
    const QImage shot = browser.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(TESSARO_SCREENSHOT_DIR);
    EXPECT_TRUE(shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/algorithm_browser.png"));

    const float dpr = static_cast<float>(shot.devicePixelRatio());
    const QPoint viewOrigin = browser.m_pViewLabel->mapTo(&browser, QPoint(0, 0)) * dpr;
    const QImage view = shot.copy(QRect(viewOrigin, QSize(1728, 864) * dpr)).scaled(1728, 864);
    EXPECT_EQ(browser.m_iColumns, 6);
    EXPECT_EQ(browser.m_iRows, 5);
    // Images of 256 x 192 in cells of 288 x 172: fit 172 / 192, drawn at 0.95 of that.
    const int drawnHeight = int(kHeight * 0.95f * (172.0f / 192.0f));
    for (int k = 0; k < 30; ++k) {
        SCOPED_TRACE(k);
        const int cx = 288 * (k % 6) + 144;
        const int cy = int(864.0f * ((k / 6) + 0.5f) / 5.0f);
        EXPECT_EQ(view.pixel(cx, cy) & 0xFFFFFF, Colour(k).rgb() & 0xFFFFFF);
        // The name sits across the image's upper edge.
        const int top = cy - drawnHeight / 2;
        if (k != browser.m_iHoverVariant) {
            EXPECT_TRUE(HasNameGrey(view, QRect(cx - 100, top - 20, 200, 40)));
        }
    }
    // The current variant's dashed frame, just outside its image (cell 8: column 2, row 1).
    const int drawnWidth = int(kWidth * 0.95f * (172.0f / 192.0f));
    const int left = 288 * 2 + 144 - drawnWidth / 2;
    EXPECT_TRUE(HasGreenish(view, QRect(left - 6, int(864.0f * 1.5f / 5.0f) - 40, 5, 80)));
    EXPECT_FALSE(HasGreenish(view, QRect(left + 288 - 6, int(864.0f * 1.5f / 5.0f) - 40, 5, 80)));
    browser.close();
}

}  // namespace
