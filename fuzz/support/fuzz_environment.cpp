/*
 * Prepares the process for fuzz targets. FuzzSetUpProcess makes a private temporary root, points
 * HOME and the XDG variables below it, creates an offscreen QApplication and installs answer hooks
 * so message boxes, modal dialogs and file dialogs return without waiting for input.
 * FuzzEnsureEngine starts the engine once per process under an allocation cap. For each input,
 * FuzzInputFolder supplies a numbered folder under the root that is removed on destruction.
 * FuzzUserFolderScope redirects the data, config and cache variables for its lifetime.
 * FuzzSetUpProcess must run first, because the later helpers build their paths from g_root.
 */
#include "fuzz_environment.h"

#include "message_answer_hook.h"
#include "user_paths.h"

#include "mp_alloc.h"
#include "mp_state.h"
#include "operator_families.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Stays empty until SetUpFolders runs, and RemoveRoot then does nothing.
QString g_root;
bool g_engineReady = false;
unsigned long g_inputCounter = 0;

// 256 << 20 = 268435456 bytes, or 256 MiB.
constexpr std::size_t kAllocationCap = std::size_t(256) << 20;

// Drops every message except fatal ones, which are printed and then abort the process.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", message.toLocal8Bit().constData());
        std::abort();
    }
}

// Returns NoButton when the request has custom buttons or accept or reject texts. Otherwise it
// returns the first of Cancel, No, Abort, Close and Ignore that is offered, then Ok. For example,
// Yes|No gives No.
QMessageBox::StandardButton EscapeAnswer(const MessageBoxRequest& request)
{
    if (!request.customButtons.isEmpty() || !request.acceptText.isEmpty() || !request.rejectText.isEmpty())
        return QMessageBox::NoButton;   // closed without a button
    for (QMessageBox::StandardButton b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort,
                                          QMessageBox::Close, QMessageBox::Ignore}) {
        if (request.buttons.testFlag(b)) return b;
    }
    return request.buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::NoButton;
}

void SetUpFolders()
{
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array, and made
    // points into it.
    char pattern[] = "/tmp/tessaro-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
        std::perror("mkdtemp");
        std::abort();
    }
    g_root = QString::fromLocal8Bit(made);
    const std::string home = std::string(made) + "/home";
    const struct { const char* variable; const char* sub; } xdg[] = {
        {"XDG_DATA_HOME", "/.local/share"}, {"XDG_CONFIG_HOME", "/.config"}, {"XDG_CACHE_HOME", "/.cache"},
        {"XDG_RUNTIME_DIR", "/.runtime"}};
    setenv("HOME", home.c_str(), 1);
    for (const auto& x : xdg) {
        const std::string dir = home + x.sub;
        std::filesystem::create_directories(dir);
        setenv(x.variable, dir.c_str(), 1);
    }
    // owner_all replaces the mode with 0700, keeping the runtime directory owner-only.
    std::filesystem::permissions(home + "/.runtime", std::filesystem::perms::owner_all);
}

void RemoveRoot()
{
    if (!g_root.isEmpty()) QDir(g_root).removeRecursively();
}

}  // namespace

void FuzzSetUpProcess(int* argc, char*** argv)
{
    SetUpFolders();
    // Runs only on normal exit; std::abort from FuzzFail skips atexit handlers and leaves the root
    // behind.
    std::atexit(RemoveRoot);
    // Set before the QApplication is built, because the platform plug-in is chosen at that point.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!QCoreApplication::instance()) {
        // The fuzz program's own application object lives as long as the process.
        static int fallbackArgc = 1;
        static char name[] = "tessaro-fuzz";
        static char* fallbackArgv[] = {name, nullptr};
        // QApplication keeps a reference to the count, so the fallback values are static and
        // outlive this call.
        int& count = argc ? *argc : fallbackArgc;
        char** values = argv ? *argv : fallbackArgv;
        new QApplication(count, values);
    }
    // With a null argc, messages keep going to the handler that was already installed.
    if (argc) qInstallMessageHandler(QuietMessages);
    MessageAnswerHook::set(EscapeAnswer);
    MessageAnswerHook::setModal([](QDialog*) { return int(QDialog::Rejected); });
    MessageAnswerHook::setFileHook([](const FileDialogRequest&) { return QStringList(); });
}

QString FuzzRoot() { return g_root; }

void FuzzEnsureEngine()
{
    // The flag makes later calls return at once, so registration and initialization happen once
    // per process.
    if (g_engineReady) return;
    g_engineReady = true;
    MP_AddOperatorFamilyRegistrars();
    MP_UI_Init(".", 1);
    MP_UI_SetCalcForceMode(1);
    MP_TestLimitAllocationBytes(kAllocationCap);
}

void FuzzFail(const char* target, const QString& what)
{
    std::fprintf(stderr, "fuzz target %s: %s\n", target, what.toLocal8Bit().constData());
    std::fflush(stderr);
    std::abort();
}

FuzzInputFolder::FuzzInputFolder()
{
    // The counter gives each folder a unique name within the process: in1, in2 and so on.
    m_Path = g_root + QStringLiteral("/in%1").arg(++g_inputCounter);
    QDir().mkpath(m_Path);
}

FuzzInputFolder::~FuzzInputFolder() { QDir(m_Path).removeRecursively(); }

QString FuzzInputFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QString full = m_Path + QLatin1Char('/') + name;
    // Creates parent folders so that names with subfolders, such as "a/b.dat", can be written.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        FuzzFail("harness", QStringLiteral("cannot write %1").arg(full));
    return full;
}

QString FuzzInputFolder::write(const QString& name, const uint8_t* data, size_t size) const
{
    return write(name, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
}

namespace {
constexpr const char* kUserVariables[3] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};
constexpr const char* kUserSubfolders[3] = {"/data", "/config", "/cache"};
}  // namespace

FuzzUserFolderScope::FuzzUserFolderScope(const QString& folder)
{
    for (int i = 0; i < 3; ++i) {
        // Saved in index order so the destructor can restore each variable by the same index.
        m_Saved << qEnvironmentVariable(kUserVariables[i]);
        const QString dir = folder + QLatin1String(kUserSubfolders[i]);
        QDir().mkpath(dir);
        qputenv(kUserVariables[i], dir.toLocal8Bit());
    }
    // Called after all three variables point below folder.
    UserPaths::ensureUserFolder();
}

FuzzUserFolderScope::~FuzzUserFolderScope()
{
    for (int i = 0; i < 3; ++i) qputenv(kUserVariables[i], m_Saved[i].toLocal8Bit());
}

QByteArray FuzzReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList FuzzListTree(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // Folders report size -1. Sorting afterwards makes the listing independent of iteration
        // order, so two trees can be compared line by line.
        out << QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(info.isDir() ? -1 : info.size())
                   .arg(info.lastModified().toMSecsSinceEpoch());
    }
    out.sort();
    return out;
}
