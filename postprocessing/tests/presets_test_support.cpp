/*
 * Helpers for preset tests: they build preset INI text, write and read files, and stage presets in
 * system, user and add-on folders. ProgramFolder creates its own settings folder, makes its m_Dir
 * the current directory and clears user-folder presets and favourites both when built and when
 * destroyed, so each test starts and ends without leftovers. PhotoSeries owns a synthetic 16-bit
 * RGB frame and lends it to its series as the preview. The fake statistics and dock parent record
 * what the code under test calls, and LuminanceSpread measures the contrast of a rendered image.
 */
#include "presets_test_support.h"

#include "hdr_preset_group_box.h"

#include "common/user_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>

// Category fills %1, display name %2 and search tag %3, matching the template's key order. An
// empty kernel gives a preset with no operator section.
QString PresetText(const QString& displayName, const QString& category, const QString& searchTag, const QString& kernel)
{
    QString text = QStringLiteral("[General]\nCategory=%1\nDisplayName=%2\nSearchTag=%3\nTimeStamp=1765000100\n"
                                  "VersionBuild=3376\nVersionFamily=2\nVersionMajor=6\nVersionMinor=63\n")
                       .arg(category, displayName, searchTag);
    if (!kernel.isEmpty())
        text += QStringLiteral("\n[Operator_000000]\nKernel=%1\nParameter_0\\eType=0\nParameter_0\\pfValues\\1\\uiValue=200\n"
                               "Parameter_0\\pfValues\\size=1\nbActive=true\nbCalcBW=false\nbCalcGradation=false\n"
                               "bReadBWPoint=false\neType=3\niprecalcSmooth=0\n")
                    .arg(kernel);
    return text;
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    // Parent folders are created first so writing into a fresh tree can succeed; a failed mkpath
    // shows up as open failing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure.
    return file.write(bytes) == bytes.size();
}

bool WriteTextFile(const QString& path, const QString& text)
{
    return WriteBytes(path, text.toUtf8());
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    // An unopenable file returns an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList ShippedPresetFiles()
{
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/settings"));
    QStringList names = dir.entryList({QStringLiteral("zalmopp_v3_*.ini")}, QDir::Files, QDir::NoSort);
    // Sorting after an unsorted listing gives tests a fixed order by name.
    std::sort(names.begin(), names.end());
    QStringList paths;
    for (const QString& name : names)
        paths << dir.absoluteFilePath(name);
    return paths;
}

// The old directory is saved before switching so the destructor can restore it.
ProgramFolder::ProgramFolder() : m_Previous(QDir::currentPath())
{
    QDir().mkpath(settings());
    QDir::setCurrent(m_Dir.path());
    CleanUserFolder();
}

ProgramFolder::~ProgramFolder()
{
    QDir::setCurrent(m_Previous);
    CleanUserFolder();
}

QString ProgramFolder::AddSystemPreset(const QString& name, const QString& text)
{
    const QString path = QDir(settings()).absoluteFilePath(name);
    // The write result is ignored; the path is returned either way.
    WriteTextFile(path, text);
    return path;
}

void ProgramFolder::AddShippedPresets()
{
    for (const QString& file : ShippedPresetFiles())
        QFile::copy(file, settings() + QFileInfo(file).fileName());
}

QString ProgramFolder::AddUserPreset(const QString& name, const QString& text)
{
    UserPaths::ensureUserFolder();
    const QString path = QDir(UserPaths::userFolder()).absoluteFilePath(name);
    WriteTextFile(path, text);
    return path;
}

QString ProgramFolder::AddAddonPreset(const QString& name, const QString& text)
{
    const QString folder = UserPaths::userFolder() + QStringLiteral("Addons/settings/");
    QDir().mkpath(folder);
    const QString path = QDir(folder).absoluteFilePath(name);
    WriteTextFile(path, text);
    return path;
}

void ProgramFolder::CleanUserFolder()
{
    UserPaths::ensureUserFolder();
    QDir user(UserPaths::userFolder());
    // Only these user presets and temp.ini are deleted; other user files stay.
    for (const QString& name : user.entryList({QStringLiteral("zalmopp_vu_*.ini"), QStringLiteral("temp.ini")}, QDir::Files))
        user.remove(name);
    QDir(UserPaths::userFolder() + QStringLiteral("Addons")).removeRecursively();
    QDir(HDRPresetGroupBox::FavouritesFilePath()).removeRecursively();   // a test may have made it a folder
    // This covers the ordinary file case after the folder case above.
    QFile::remove(HDRPresetGroupBox::FavouritesFilePath());
}

std::vector<unsigned short> PhotoSeries::MakePhoto(int width, int height)
{
    // Interleaved RGB, three values per pixel; size_t keeps the product from overflowing int.
    std::vector<unsigned short> out(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned short* p = &out[(size_t(y) * size_t(width) + size_t(x)) * 3];
            // Smooth colour gradients over the whole frame...
            const double fx = double(x) / width, fy = double(y) / height;
            // At the top-left pixel this gives r=0.15, g=0.2, b=0.85.
            double r = 0.15 + 0.7 * fx, g = 0.2 + 0.6 * fy, b = 0.85 - 0.6 * (fx + fy) / 2.0;
            // ...with a few saturated patches, as flowers or signs in a photograph.
            const int patch = (x / (width / 6 + 1) + y / (height / 5 + 1)) % 4;
            // Only blocks where this is zero are recoloured; the block at x 0–36, y 0–28 gives 0
            // and is saturated.
            if ((x / 37 + y / 29) % 5 == 0) {
                if (patch == 0) { r = 0.95; g = 0.1; b = 0.1; }
                else if (patch == 1) { r = 0.1; g = 0.85; b = 0.15; }
                else if (patch == 2) { r = 0.1; g = 0.2; b = 0.95; }
                else { r = 0.95; g = 0.9; b = 0.1; }
            }
            // Every channel stays within 0..1, so scaling to 65535 cannot overflow.
            p[0] = static_cast<unsigned short>(std::lround(r * 65535.0));
            p[1] = static_cast<unsigned short>(std::lround(g * 65535.0));
            p[2] = static_cast<unsigned short>(std::lround(b * 65535.0));
        }
    return out;
}

PhotoSeries::PhotoSeries(int width, int height) : pixels(MakePhoto(width, height))
{
    // The preview has the same size as the full frame and borrows this object's buffer.
    series.m_iWidth = width;
    series.m_iHeight = height;
    series.m_iPreviewWidth = width;
    series.m_iPreviewHeight = height;
    series.m_pPreview = pixels.data();
}

PhotoSeries::~PhotoSeries()
{
    series.m_pPreview = nullptr;   // ours, not the series'
}

int FakePresetsStatistics::count(const QString& name) const
{
    // Entries for the same name add up; a name never added gives 0.
    int n = 0;
    for (const auto& a : added)
        if (a.first == name)
            n += int(a.second);
    return n;
}

void FakeDockParent::updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile)
{
    // -1 marks the overload without a preview flag; the other records 0 or 1.
    calls.push_back({chain, tile, -1});
    if (onCall)
        onCall();
}

void FakeDockParent::updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile, bool bPreview)
{
    calls.push_back({chain, tile, bPreview ? 1 : 0});
    // A preview renders only when requested, enabled and given a tile; onCall runs after
    // recording, so it sees this call.
    if (bPreview && renderPreviews && tile)
        tile->CalculatePreview();
    if (onCall)
        onCall();
}

// Returns max minus min of weighted luma on a 0..255 scale, so a pure black and white pair gives
// 255; a null or flat image gives 0.
int LuminanceSpread(const QImage& image)
{
    if (image.isNull())
        return 0;
    int lo = 255, hi = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            const int l = int(std::lround(0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c)));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    return hi - lo;
}
