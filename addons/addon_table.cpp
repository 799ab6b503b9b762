#include "addon_table.h"

#include "common/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

const SAddonFileList* CAddonFileLists::read(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > kMaxAddonFileListBytes) {
        m_lists.remove(path);
        return nullptr;
    }
    QFile file(path);
    SEntry read;
    if (file.open(QIODevice::ReadOnly))
        read.text = file.readAll();
    // Reading the bytes again is cheap; parsing them is what the second reader saves. Comparing the bytes
    // (not the file's times, which may not change within a clock tick) sees any change in between.
    auto entry = m_lists.find(path);
    if (entry != m_lists.end() && entry->text == read.text)
        return &entry->list;
    read.list = file.isOpen() ? ReadAddonFileList(read.text, path) : SAddonFileList();
    return &m_lists.insert(path, read).value().list;
}

void CAddonTable::load(const QString& dataFolder, CAddonFileLists* lists)
{
    CAddonFileLists ownLists;
    CAddonFileLists& fileLists = lists ? *lists : ownLists;
    LogPrintf("Loading Addons...\n");
    m_entries.fill(SAddonInfo());
    const QString addons = dataFolder + QStringLiteral("Addons/");
    const QFileInfoList descriptors =
        QDir(addons).entryInfoList({QStringLiteral("*.onaddon")}, QDir::Files | QDir::Hidden, QDir::Name);
    const qsizetype count = qMin<qsizetype>(descriptors.size(), kSize);
    // The data folder in canonical form with its closing slash, resolved once for every listed file.
    const QString canonicalData = AddonCanonicalPath(dataFolder);
    const QString base = canonicalData.endsWith(QLatin1Char('/')) ? canonicalData : canonicalData + QLatin1Char('/');
    CAddonPathResolver resolver;
    for (qsizetype i = 0; i < count; ++i) {
        SAddonInfo& info = m_entries[size_t(i)];
        readAddonInfo(descriptors[i].filePath(), info);
        if (info.family != kAddonFamily || AddonNeededVersion(info) > ProgramVersionNumber())
            info.status = AddonStatus::WrongProgram;
        else
            check(info, addons + descriptors[i].completeBaseName() + QStringLiteral(".ini"), base, resolver,
                  fileLists);
        LogPrintf(" Addon '%s' %s\n", info.name.toUtf8().constData(), info.active ? "accepted" : "rejected");
    }
    LogPrintf("_____________________________________________________________\n");
}

void CAddonTable::check(SAddonInfo& info, const QString& fileList, const QString& dataFolderBase,
                        CAddonPathResolver& resolver, CAddonFileLists& lists) const
{
    const SAddonFileList* read = lists.read(fileList);
    if (!read)
        return;
    const SAddonFileList& list = *read;
    const qint64 amount = list.amount;
    if (amount <= 0)
        return;
    info.status = AddonStatus::Fine;
    info.active = true;
    // Every file needs its own keys, so a list holds no more files than keys: a hostile Amount cannot make
    // this loop run for long.
    const qint64 files = qMin<qint64>(amount, list.keyCount);
    for (qint64 k = 0; k < files; ++k) {
        const SAddonListedFile file = list.file(k);
        if (!file.checkSize)
            continue;
        const QString& path = file.name;
        const qint64 expected = file.size;
        // Resolved once: the place checked is the place measured.
        const CAddonPathResolver::SResolved named = resolver.resolve(path);
        const QString where = named.canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath())
                                                        : named.canonical;
        // A list must not make the program look at files elsewhere: such a name counts as a changed file.
        if (!where.startsWith(dataFolderBase)) {
            info.active = false;
            info.status = AddonStatus::ChangedFiles;
            LogPrintf(" Addon File %s -> outside the add-on folder\n", path.toUtf8().constData());
            return;
        }
        const qint64 found = named.regular && named.readable ? named.size : 0;
        if (found != expected) {
            info.active = false;
            info.status = AddonStatus::ChangedFiles;
            LogPrintf(" Addon File %s -> wrong size: %lld/%lld\n", path.toUtf8().constData(), qlonglong(expected),
                      qlonglong(found));
            return;
        }
    }
}

bool CAddonTable::isActive(int index) const
{
    return index >= 0 && index < kSize && m_entries[size_t(index)].active;
}

QString CAddonTable::operatorList(int index) const
{
    return index >= 0 && index < kSize ? m_entries[size_t(index)].ppxml : QString();
}

QString CAddonTable::presetPrefix(int index) const
{
    return index >= 0 && index < kSize ? m_entries[size_t(index)].presets : QString();
}
