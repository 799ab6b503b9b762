/*
 * Implements the helpers declared in the support header: unique instance keys, small file and ini
 * readers and writers, a one-time engine start-up with a fixture operator catalogue, synthetic
 * exposures and series, a scoped translator and a colour histogram. The engine start-up runs
 * inside a function-local static initialiser, so every later call returns at once. The flag values
 * it records stay readable through TextureFlagsAfterStartup.
 */
#include "mainwindow_test_support.h"

#include "hdr_main_window.h"
#include "startup_steps.h"

#include "engine/core/mp_state.h"
#include "model/exposure.h"
#include "model/exposure_series.h"
#include "postprocessing/dock/operator_definitions.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

#include <unistd.h>

#include <atomic>
#include <vector>

QString FreshInstanceKey(const char* purpose)
{
    // Static and atomic, so keys differ between calls in one process, while the process id
    // separates test processes running side by side.
    static std::atomic<int> counter{0};
    return QStringLiteral("tessaro-test-%1-%2-%3").arg(QLatin1String(purpose)).arg(getpid()).arg(counter++);
}

QVariant IniValue(const QString& file, const QString& key)
{
    if (!QFileInfo::exists(file))
        return QVariant();
    return QSettings(file, QSettings::IniFormat).value(key);
}

bool WriteTextFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Success needs both the open and a write of every byte; a short write counts as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

QByteArray ReadTextFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace {
std::vector<int>& Flags()
{
    // Filled once by EnsureProgramEngineInitialised: index 0 holds the AddDefinitions result, and
    // then comes one entry per slot from 5 to 8.
    static std::vector<int> flags;
    return flags;
}
}  // namespace

void EnsureProgramEngineInitialised()
{
    // A function-local static's initialiser runs once per process, even with concurrent first
    // calls, so the engine is started only once.
    static const bool done = [] {
        // One slider of a real operator whose texture range is 5..7.
        const QByteArray xml =
            "<operators><operator kernel=\"MP_calcPixelMaskDetail\" name=\"Fixture\" type=\"enhance\" "
            "visible=\"1\" version=\"1\">"
            "<slider name=\"Texture\" min=\"5\" max=\"7\" default=\"5\" hastexture=\"1\" visible=\"1\"/>"
            "</operator></operators>";
        QDomDocument document;
        document.setContent(xml);
        auto catalogue = std::make_shared<COperatorCatalogue>();
        Flags().push_back(catalogue->AddDefinitions(document));   // first entry: definitions admitted
        // The fixture catalogue is installed only for the start-up and the flag reads, and is
        // replaced by nullptr afterwards.
        InstallOperatorCatalogue(catalogue);
        Startup::InitialiseEngine(QCoreApplication::applicationDirPath());
        // Windows shown in these tests load the system textures; only the texture tests need the real set
        // (half a gigabyte to read), the others find none and get black slots.
        HDRMainWindow::setProgramTextureFolderForTesting(QDir::tempPath() + QStringLiteral("/no-textures/"));
        // Read right after start-up while the fixture is still installed; slot 8 lies outside the
        // fixture slider's 5..7 range.
        for (unsigned slot = 5; slot <= 8; ++slot) Flags().push_back(MP_UI_GetFlagTableEntry(slot));
        InstallOperatorCatalogue(nullptr);
        return true;
    }();
    (void)done;
}

const std::vector<int>& TextureFlagsAfterStartup() { return Flags(); }

CExposure* MakeColourExposure(const QString& path)
{
    // The caller owns the returned exposure; both buffers are filled with 3 samples per pixel.
    auto* e = new CExposure;
    e->m_iWidth = 64;
    e->m_iHeight = 48;
    e->m_iPreviewWidth = 32;
    e->m_iPreviewHeight = 24;
    e->AllocateBuffers();
    auto fill = [](unsigned short* p, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned short* px = p + (std::size_t(y) * w + x) * 3;
                // Red ramps from 0 across to just under 60000; the last of 64 columns gets 60000 *
                // 63 / 64 = 59062.
                px[0] = (unsigned short)(60000 * x / w);
                px[1] = (unsigned short)(60000 * y / h);
                px[2] = 12000;
            }
    };
    fill(e->m_pImage, 64, 48);
    fill(e->m_pPreview, 32, 24);
    e->m_fAvgLuminance = 0.4f;
    e->SetFilePath(path);
    return e;
}

ScopedLanguage::ScopedLanguage(const char* locale)
{
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/translations/hdrondrel_") +
                         QLatin1String(locale) + QStringLiteral(".qm");
    // The translator is installed only when the file loaded, while the destructor's removal runs
    // either way.
    m_bLoaded = m_Translator.load(file);
    if (m_bLoaded) QCoreApplication::installTranslator(&m_Translator);
}

ScopedLanguage::~ScopedLanguage() { QCoreApplication::removeTranslator(&m_Translator); }

std::pair<QRgb, double> MostFrequentColour(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
    // A tie keeps whichever colour the hash iteration reaches first. An empty area returns colour
    // 0 with a share of 0.0.
    QRgb best = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    // The share is a fraction, e.g. 300 pixels of a 20 x 20 area give 0.75.
    const double pixels = double(inside.width()) * inside.height();
    return {best, pixels > 0 ? most / pixels : 0.0};
}

QString WriteTestPhoto(const QString& folder)
{
    QByteArray data("P6\n12 8\n65535\n");
    // With a maximum above 255, binary PPM stores each sample as two bytes, high byte first. 12 *
    // 8 * 3 samples give 1152 bytes after the header.
    for (int i = 0; i < 12 * 8 * 3; ++i) data.append(char(0x40 + i % 7)).append(char(i & 0xff));
    const QString path = folder + QStringLiteral("/photo.ppm");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write(data);
    return path;
}

CExposureSeries* MakeColourSeries()
{
    auto* series = new CExposureSeries;
    series->AddBatchExposure(MakeColourExposure());
    series->UpdateMaster();
    series->CalcHDR(true);
    return series;
}
