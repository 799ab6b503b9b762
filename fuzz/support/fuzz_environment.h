#pragma once
// What every fuzz target runs in: a temporary HOME with its XDG folders, the offscreen platform, one
// application object, every modal question answered with its escape button and every file dialog with
// nothing, and on request the engine on one thread with the CPU forced and single allocations capped.
// Each input gets a folder of its own (decision of the harness: readers that cache by file name, such as
// QSettings, must never see a rewritten file under a name they read before).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// Once per process. argc/argv may be null (the replay program owns its own application object and keeps
// Qt's messages so a failure shows the program's last lines); a fuzz program passes its own and gets a
// quiet Qt message handler.
void FuzzSetUpProcess(int* argc, char*** argv);

// The process's temporary root: every input folder lies below it.
QString FuzzRoot();

// The engine as the program starts it, on one thread, CPU only, each single allocation capped at 256 MiB.
// Idempotent.
void FuzzEnsureEngine();

// Ends the run with a message when an oracle of a target does not hold: libFuzzer and the replay both
// report an abort with its input.
[[noreturn]] void FuzzFail(const char* target, const QString& what);

// A fresh folder in<counter>/ below the root for one input, removed with everything in it when the object
// goes.
class FuzzInputFolder
{
public:
    FuzzInputFolder();
    ~FuzzInputFolder();
    FuzzInputFolder(const FuzzInputFolder&) = delete;
    FuzzInputFolder& operator=(const FuzzInputFolder&) = delete;

    const QString& path() const { return m_Path; }
    // Writes bytes to name below the folder (creating its parent folders) and returns the full path.
    QString write(const QString& name, const QByteArray& bytes) const;
    QString write(const QString& name, const uint8_t* data, size_t size) const;

private:
    QString m_Path;
};

// Points the XDG data, config and cache folders into folder (data/, config/, cache/ below it) for one input,
// so readers bound to fixed names in the per-user folder (options.ini, the state files) see a fresh folder and
// a fresh name every time; puts the variables back when it goes.
class FuzzUserFolderScope
{
public:
    explicit FuzzUserFolderScope(const QString& folder);
    ~FuzzUserFolderScope();
    FuzzUserFolderScope(const FuzzUserFolderScope&) = delete;
    FuzzUserFolderScope& operator=(const FuzzUserFolderScope&) = delete;

private:
    QStringList m_Saved;
};

// The whole file at path; empty when it cannot be read.
QByteArray FuzzReadFile(const QString& path);

// A listing of every file and folder below the root with size and modification time, for the oracle that
// a reader writes nothing outside the folders it was given.
QStringList FuzzListTree(const QString& folder);
