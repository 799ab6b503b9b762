#include "batch_scan.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr qsizetype kReservedPaths = 4096;
constexpr double kMaxLoadPixels = 12000000.0;

struct Group
{
    int flag;
    std::initializer_list<const char*> extensions;
};

// In the order the groups are tried; the order decides nothing but the list's order.
const Group kGroups[] = {
    {eBatchJpeg, {".jpg", ".jpeg", ".jif", ".jxr", ".hdp", ".wdp"}},
    {eBatchTiff, {".tif", ".tiff", ".tif32"}},
    {eBatchPng, {".png"}},
    {eBatchOther, {".jp2", ".bmp", ".psd", ".pcx", ".tga", ".pcd", ".ppm", ".koa", ".iff", ".lbm", ".pict", ".pct",
                   ".pic", ".sgi"}},
    {eBatchHdr, {".exr", ".hdr", ".pfm"}},
    {eBatchCameraRaw, {".dng", ".cr2", ".crw", ".raf", ".fff", ".3fr", ".iiq", ".kdc", ".dcr", ".mrw", ".nef", ".nrw",
                       ".nrf", ".orf", ".rw2", ".raw", ".rwl", ".pef", ".x3f", ".srw", ".sr2", ".srf", ".arw"}},
};

}  // namespace

QStringList BatchExtensions(int flags)
{
    QStringList extensions;
    for (const Group& group : kGroups) {
        if (!(flags & group.flag)) continue;
        for (const char* extension : group.extensions) extensions.append(QLatin1String(extension));
    }
    return extensions;
}

QStringList ListBatchFolder(const QString& folder, bool recursive)
{
    QStringList paths;
    paths.reserve(kReservedPaths);   // grows by doubling from here
    if (folder.isEmpty()) return paths;
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot;
    if (recursive) {
        // Without FollowSymlinks a link to a folder is neither entered nor listed (it is no file), so a link
        // pointing back up cannot make the walk endless; links to files are listed like files.
        QDirIterator it(QDir(folder).absolutePath(), files, QDirIterator::Subdirectories);
        while (it.hasNext()) paths.append(it.next());
        return paths;
    }
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.*")}, files, QDir::Name);
    for (const QString& name : names) paths.append(folder + QLatin1Char('/') + name);
    return paths;
}

void SortBatchPaths(QStringList& paths)
{
    // Each key is lowered once, not in every comparison.
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(std::size_t(paths.size()));
    for (QString& path : paths) {
        QString key = path.toLower();
        keyed.emplace_back(std::move(key), std::move(path));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
    paths.clear();
    for (auto& entry : keyed) paths.append(std::move(entry.second));
}

QStringList FilterBatchPaths(const QStringList& paths, const QStringList& extensions, const QString& textFilter)
{
    QStringList kept;
    kept.reserve(std::max(paths.size(), kReservedPaths));
    for (const QString& path : paths) {
        const bool typed = std::any_of(extensions.begin(), extensions.end(), [&path](const QString& extension) {
            return path.endsWith(extension, Qt::CaseInsensitive);
        });
        if (!typed) continue;
        if (!textFilter.isEmpty()) {
            // The name with its leading "/": a path without one is a bare name and gets one.
            const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
            const QString name = slash >= 0 ? path.mid(slash) : QLatin1Char('/') + path;
            if (!name.contains(textFilter, Qt::CaseInsensitive)) continue;
        }
        kept.append(path);
    }
    return kept;
}

QSize BatchLoadSize(int width, int height)
{
    const double pixels = double(width) * double(height);
    if (width <= 0 || height <= 0 || pixels <= kMaxLoadPixels) return QSize(width, height);
    // The factor is computed in double from the single-precision 0.9 and then rounded to single precision,
    // as are both products: in double the sides of 6000 x 4000 would truncate to 2699 x 1799.
    const float s = float(double(0.9f) * kMaxLoadPixels / pixels);
    const float w = float(width) * s;
    const float h = float(height) * s;
    return QSize(int(w), int(h));
}
