#include "atomic_save.h"

#include "image_input.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
BitmapSaveFunction& SaveFunction()
{
    static BitmapSaveFunction function;
    return function;
}

// Removes the temporary file unless it was renamed onto the target.
class TemporaryPath
{
public:
    TemporaryPath() = default;
    TemporaryPath(const TemporaryPath&) = delete;
    TemporaryPath& operator=(const TemporaryPath&) = delete;
    ~TemporaryPath()
    {
        if (!m_path.isEmpty()) ::unlink(m_native.constData());
    }
    void set(const QString& path, const QByteArray& native)
    {
        m_path = path;
        m_native = native;
    }
    void release() { m_path.clear(); }
    const QString& path() const { return m_path; }
    const char* native() const { return m_native.constData(); }

private:
    QString m_path;
    QByteArray m_native;
};

// Creates an empty file with a unique name beside the target, opened with the given mode so the
// process's umask (and a folder's default ACL) applies as to any new file. The name keeps the target's
// ending in case a writer looks at it; the final rename stays inside one file system.
bool CreateTemporaryBeside(const QFileInfo& target, mode_t mode, TemporaryPath& temporary)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString unique;
        for (int i = 0; i < 6; ++i) unique += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
        const QString path =
            target.absolutePath() + "/." + target.fileName() + "." + unique + "." + target.suffix();
        const QByteArray native = QFile::encodeName(path);
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            ::close(fd);
            temporary.set(path, native);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}
}  // namespace

void SetBitmapSaveFunctionForTest(BitmapSaveFunction function) { SaveFunction() = std::move(function); }

bool SaveBitmapReplacing(FREE_IMAGE_FORMAT format, FIBITMAP* bitmap, const QString& path, int flags)
{
    if (!bitmap || path.isEmpty()) return false;
    const QFileInfo target(path);
    const QByteArray targetNative = QFile::encodeName(path);

    // A file that is replaced keeps its mode and, where the process may, its owner and group. Its new
    // content stays private to the user until the old mode is back on it. A new file gets what a plain
    // open(..., 0666) gives.
    struct stat old = {};
    const bool replacing = ::stat(targetNative.constData(), &old) == 0 && S_ISREG(old.st_mode);

    TemporaryPath temporary;
    if (!CreateTemporaryBeside(target, replacing ? S_IRUSR | S_IWUSR : 0666, temporary)) return false;

    const BitmapSaveFunction& save = SaveFunction();
    const bool saved = save ? save(format, bitmap, temporary.path(), flags)
                            : FreeImage_SaveQString(format, bitmap, temporary.path(), flags);
    if (!saved) return false;   // the temporary file goes with its guard

    if (replacing) {
        if (::chown(temporary.native(), old.st_uid, old.st_gid) != 0)
            (void)::chown(temporary.native(), uid_t(-1), old.st_gid);   // a group the user is not in stays ours
        if (::chmod(temporary.native(), old.st_mode & 07777) != 0) return false;
    }
    if (std::rename(temporary.native(), targetNative.constData()) != 0) return false;
    temporary.release();   // renamed away: nothing left to remove
    return true;
}
