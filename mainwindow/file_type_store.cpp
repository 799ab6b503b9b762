/*
 * Implements the two file-type stores behind IFileTypeStore. The memory store records successful
 * writes in call order and answers queries only from its prepared map, failing on the keys it is
 * told to. The desktop store maps registry-style keys onto desktop files: an extension key adds a
 * glob to the mime package and makes the desktop file the default application in mimeapps.list, a
 * bare key sets the prog id and the package comment, and the icon or open-command key writes the
 * desktop entry. Every file goes through WriteIfChanged, and a database updater is launched only
 * when its file really changed. Because the package is rebuilt from m_sDescription on each write,
 * setting the extension before the prog id first writes an empty comment that the prog-id key then
 * replaces.
 */
#include "file_type_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

IFileTypeStore::~IFileTypeStore() = default;

// ---- In memory ------------------------------------------------------------------------------------------

IFileTypeStore::EResult CMemoryFileTypeStore::SetValue(const QString& key, const QString& valueName,
                                                       const QString& data, QString* errorText)
{
    // An unset fail key matches nothing, so by default every write succeeds; the open failure is
    // checked first, so a key named in both fields reports OpenFailed.
    if (!failOpenKey.isEmpty() && key == failOpenKey) {
        if (errorText)
            *errorText = openErrorText;
        return EResult::OpenFailed;
    }
    // A write failure leaves errorText untouched and records nothing.
    if (!failWriteKey.isEmpty() && key == failWriteKey)
        return EResult::WriteFailed;
    writes.push_back({key, valueName, data});
    return EResult::Ok;
}

std::optional<QString> CMemoryFileTypeStore::QueryValue(const QString& key) const
{
    // Queries never look at writes: a key set by SetValue is only found if queryAnswers also holds
    // it.
    const auto it = queryAnswers.constFind(key);
    if (it == queryAnswers.constEnd())
        return std::nullopt;
    return *it;
}

// ---- Desktop ----------------------------------------------------------------------------------------------

const char* const CDesktopFileTypeStore::kMimeType = "application/x-tessaro-project";
const char* const CDesktopFileTypeStore::kDesktopFile = "tessaro.desktop";
const char* const CDesktopFileTypeStore::kPackageFile = "tessaro-project.xml";

namespace {

const char* const kDefaultSection = "[Default Applications]";

// The string escapes of a desktop entry value: a backslash and control characters written as escapes.
QString EscapeEntryValue(const QString& text)
{
    QString value;
    // Only backslash, newline, tab and carriage return change; quotes pass through. Example: a
    // path with a tab becomes a backslash followed by t.
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            value += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}

// The program path in the icon and open-command data: "<path>",<index> or "<path>" "%1".
QString ProgramOfData(const QString& data)
{
    // Example: a quoted path followed by ",0" or ",-1" yields the path; a quoted path followed by
    // a space and a quoted %1 also does. Any other shape yields an empty string, which SetValue
    // turns into WriteFailed.
    static const QRegularExpression icon(QStringLiteral("^\"(.+)\",-?\\d+$"));
    static const QRegularExpression command(QStringLiteral("^\"(.+)\" \"%1\"$"));
    QRegularExpressionMatch match = icon.match(data);
    if (match.hasMatch())
        return match.captured(1);
    match = command.match(data);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool MakeFolder(const QString& folder, QString* errorText)
{
    std::error_code error;
    // The error_code overload reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (error) {
        if (errorText)
            *errorText = QString::fromLocal8Bit(error.message().c_str());
        return false;
    }
    return true;
}

// The first default application named for type in the [Default Applications] section of a mimeapps.list.
std::optional<QString> DefaultApplicationIn(const QString& path, const QString& type)
{
    QFile file(path);
    // A missing or unreadable file gives nothing, so QueryValue goes on to the next folder.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    bool inSection = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Every header switches the state, so a second [Default Applications] section later in
            // the file is searched as well.
            inSection = line == QLatin1String(kDefaultSection);
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || line.left(equals).trimmed() != type)
            continue;
        // Example: "type=a.desktop;b.desktop;" gives a.desktop. A line with only semicolons has no
        // names, and the search goes on to later lines.
        const QStringList names = line.mid(equals + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (!names.isEmpty())
            return names.first().trimmed();
    }
    return std::nullopt;
}

}  // namespace

CDesktopFileTypeStore::CDesktopFileTypeStore(const QString& dataHome, const QString& configHome,
                                             const QStringList& systemConfigFolders, Launcher launcher)
    : m_sDataHome(dataHome), m_sConfigHome(configHome), m_SystemConfigFolders(systemConfigFolders),
      m_Launcher(std::move(launcher))
{
}

CDesktopFileTypeStore CDesktopFileTypeStore::ForCurrentUser()
{
    QStringList system = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The user folder is dropped from the system list, so QueryValue's fallback never reads the
    // user's mimeapps.list twice.
    system.removeAll(user);
    return CDesktopFileTypeStore(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), user,
                                 system);
}

QString CDesktopFileTypeStore::PackagePath() const
{
    return m_sDataHome + QStringLiteral("/mime/packages/") + QLatin1String(kPackageFile);
}

QString CDesktopFileTypeStore::DesktopFilePath() const
{
    return m_sDataHome + QStringLiteral("/applications/") + QLatin1String(kDesktopFile);
}

QString CDesktopFileTypeStore::MimeAppsPath() const { return m_sConfigHome + QStringLiteral("/mimeapps.list"); }

// Example: a path ending in "p$1" becomes "p\$1" inside the quotes; EscapeEntryValue then doubles
// that backslash, and " %f" is appended outside the quotes.
QString CDesktopFileTypeStore::ExecValue(const QString& program)
{
    // Quoted argument: ", `, $ and \ get a backslash; a literal % is written %% so it is no field code.
    QString quoted(QLatin1Char('"'));
    for (const QChar c : program) {
        // A percent sign gets no backslash, only doubling.
        if (c == QLatin1Char('%')) {
            quoted += QStringLiteral("%%");
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // The string escapes apply before the quoting is read, so the quoting's backslashes are doubled again.
    return EscapeEntryValue(quoted) + QStringLiteral(" %f");
}

IFileTypeStore::EResult CDesktopFileTypeStore::SetValue(const QString& key, const QString& valueName,
                                                        const QString& data, QString* errorText)
{
    // Accepted but ignored, so nothing is written for it.
    if (key.endsWith(QLatin1String("\\ShellNew")))
        return EResult::Ok;   // an empty file is no project the program could open: nothing to offer
    // Both keys carry the same program and write the same entry, so the second call normally finds
    // the file unchanged and launches nothing.
    if (key.endsWith(QLatin1String("\\DefaultIcon")) || key.endsWith(QLatin1String("\\shell\\Open\\command"))) {
        const QString program = ProgramOfData(data);
        if (program.isEmpty())
            return EResult::WriteFailed;
        return WriteDesktopFile(program, errorText);
    }
    // Other nested keys and named values fail without an errorText.
    if (key.contains(QLatin1Char('\\')) || !valueName.isEmpty())
        return EResult::WriteFailed;   // nothing on the desktop stands for it
    // The data of an extension key is ignored; only the key itself is kept and used as the glob.
    if (key.startsWith(QLatin1Char('.'))) {
        m_sExtension = key;
        const EResult package = WritePackage(true, errorText);
        if (package != EResult::Ok)
            return package;
        return WriteDefaultApplication(errorText);
    }
    // A prog-id rewrite adds no glob but keeps those already in the file.
    m_sProgId = key;
    m_sDescription = data;
    return WritePackage(false, errorText);
}

std::optional<QString> CDesktopFileTypeStore::QueryValue(const QString& key) const
{
    // Only bare extension keys are answered, and the answer depends only on who owns kMimeType,
    // not on which extension was asked for.
    if (!key.startsWith(QLatin1Char('.')) || key.contains(QLatin1Char('\\')))
        return std::nullopt;
    const QString type = QLatin1String(kMimeType);
    std::optional<QString> owner = DefaultApplicationIn(MimeAppsPath(), type);
    // The user's file is read first, then the system folders in order; the first file that names a
    // default wins.
    for (qsizetype i = 0; !owner && i < m_SystemConfigFolders.size(); ++i)
        owner = DefaultApplicationIn(m_SystemConfigFolders[i] + QStringLiteral("/mimeapps.list"), type);
    if (!owner)
        return std::nullopt;
    // The prog id replaces the desktop file name only after this same object has been given the
    // prog-id key.
    if (*owner == QLatin1String(kDesktopFile) && !m_sProgId.isEmpty())
        return m_sProgId;
    return owner;
}

IFileTypeStore::EResult CDesktopFileTypeStore::WritePackage(bool withGlob, QString* errorText)
{
    const QString path = PackagePath();
    if (!MakeFolder(QFileInfo(path).absolutePath(), errorText))
        return EResult::OpenFailed;

    // Globs this store wrote at an earlier start stay, so that a second registration writes the same file.
    QStringList globs;
    QFile existing(path);
    // The captured patterns are already escaped as they stand in the file and are written back
    // verbatim, so they are not escaped twice.
    if (existing.open(QIODevice::ReadOnly)) {
        static const QRegularExpression glob(QStringLiteral("<glob pattern=\"([^\"]*)\"/>"));
        const QString text = QString::fromUtf8(existing.readAll());
        for (auto it = glob.globalMatch(text); it.hasNext();)
            globs << it.next().captured(1);
    }
    if (withGlob && !m_sExtension.isEmpty()) {
        // The new pattern is escaped before the comparison, so it is compared in the same form as
        // the ones read back. Example: ".tp" becomes "*.tp".
        const QString pattern = (QStringLiteral("*") + m_sExtension).toHtmlEscaped();
        if (!globs.contains(pattern))
            globs << pattern;
    }

    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    xml += QStringLiteral("  <mime-type type=\"%1\">\n").arg(QLatin1String(kMimeType));
    xml += QStringLiteral("    <comment>%1</comment>\n").arg(m_sDescription.toHtmlEscaped());
    for (const QString& pattern : globs)
        xml += QStringLiteral("    <glob pattern=\"%1\"/>\n").arg(pattern);
    xml += QStringLiteral("  </mime-type>\n</mime-info>\n");

    bool changed = false;
    const EResult result = WriteIfChanged(path, xml.toUtf8(), &changed, errorText);
    // The mime database is rebuilt only when the package bytes changed.
    if (result == EResult::Ok && changed)
        Launch(QStringLiteral("update-mime-database"), {m_sDataHome + QStringLiteral("/mime")});
    return result;
}

IFileTypeStore::EResult CDesktopFileTypeStore::WriteDesktopFile(const QString& program, QString* errorText)
{
    const QString path = DesktopFilePath();
    if (!MakeFolder(QFileInfo(path).absolutePath(), errorText))
        return EResult::OpenFailed;
    // The icon is looked for next to the program, in its images folder; it is escaped but not
    // quoted.
    const QString icon = QFileInfo(program).absolutePath() + QStringLiteral("/images/tessaro.png");
    QString entry = QStringLiteral("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Name=Tessaro Ondrel\n");
    entry += QStringLiteral("Exec=") + ExecValue(program) + QLatin1Char('\n');
    entry += QStringLiteral("Icon=") + EscapeEntryValue(icon) + QLatin1Char('\n');
    entry += QStringLiteral("Terminal=false\n");
    entry += QStringLiteral("MimeType=%1;\n").arg(QLatin1String(kMimeType));

    bool changed = false;
    const EResult result = WriteIfChanged(path, entry.toUtf8(), &changed, errorText);
    if (result == EResult::Ok && changed)
        Launch(QStringLiteral("update-desktop-database"), {m_sDataHome + QStringLiteral("/applications")});
    return result;
}

IFileTypeStore::EResult CDesktopFileTypeStore::WriteDefaultApplication(QString* errorText)
{
    const QString path = MimeAppsPath();
    if (!MakeFolder(m_sConfigHome, errorText))
        return EResult::OpenFailed;

    QStringList lines;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The file ends with a newline, so splitting yields a final empty string; dropping it lets
        // join plus one newline reproduce an untouched file byte for byte.
        lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        file.close();
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    }
    const QString type = QLatin1String(kMimeType);
    const QString entry = type + QLatin1Char('=') + QLatin1String(kDesktopFile);
    qsizetype section = -1;
    qsizetype sectionEnd = lines.size();
    bool written = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // The section ends at the next header after the first [Default Applications]; later
            // sections of that name are not edited.
            if (section >= 0 && sectionEnd == lines.size())
                sectionEnd = i;
            if (line == QLatin1String(kDefaultSection) && section < 0)
                section = i;
            continue;
        }
        if (section >= 0 && sectionEnd == lines.size()) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            // Every line in the section that names the type is replaced, so duplicates all end up
            // identical.
            if (equals >= 0 && line.left(equals).trimmed() == type) {
                lines[i] = entry;
                written = true;
            }
        }
    }
    if (!written) {
        if (section < 0) {
            lines << QLatin1String(kDefaultSection) << entry;
        } else {
            // After the section's last entry, before any blank lines that end it.
            qsizetype at = sectionEnd;
            // Example: "[Default Applications]", "x=y", "" followed by another header gives
            // sectionEnd 3; the blank line moves at to 2, so the entry goes in right after "x=y".
            while (at > section + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    bool changed = false;
    // No updater is launched for mimeapps.list.
    return WriteIfChanged(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), &changed, errorText);
}

IFileTypeStore::EResult CDesktopFileTypeStore::WriteIfChanged(const QString& path, const QByteArray& content,
                                                              bool* changed, QString* errorText)
{
    *changed = false;
    QFile current(path);
    // Identical bytes give Ok with changed false; an unreadable file falls through to a fresh
    // write.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return EResult::Ok;
    current.close();
    // QSaveFile replaces the file only on commit, so a failed open, short write or failed commit
    // leaves the old file in place and reports WriteFailed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        if (errorText)
            *errorText = file.errorString();
        return EResult::WriteFailed;
    }
    *changed = true;
    return EResult::Ok;
}

void CDesktopFileTypeStore::Launch(const QString& program, const QStringList& arguments)
{
    // An injected launcher takes the place of starting the real process.
    if (m_Launcher) {
        m_Launcher(program, arguments);
        return;
    }
    const QString executable = QStandardPaths::findExecutable(program);
    // A helper not found on the search path is skipped without error, and the result of the
    // detached start is ignored.
    if (!executable.isEmpty())
        QProcess::startDetached(executable, arguments);
}
