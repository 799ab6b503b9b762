#pragma once

// Where the project file type is registered: string values under keys of the per-user classes branch
// ("Software\Classes\" is implied), each key with an unnamed value and named ones.
//
// CMemoryFileTypeStore keeps the values in memory (tests). CDesktopFileTypeStore turns them into the
// desktop's own registration: a shared-mime-info package, a desktop entry and the default application in
// mimeapps.list (see there).

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

class IFileTypeStore
{
public:
    enum class EResult { Ok, OpenFailed, WriteFailed };

    virtual ~IFileTypeStore();

    // Creates or opens key and writes data as its value valueName (empty: the unnamed value). OpenFailed
    // when the key could not be created or opened (errorText: the system's message), WriteFailed when the
    // value could not be written.
    virtual EResult SetValue(const QString& key, const QString& valueName, const QString& data,
                             QString* errorText) = 0;

    // The unnamed value of key as the merged view of user and system sees it; nothing when there is none.
    virtual std::optional<QString> QueryValue(const QString& key) const = 0;
};

class CMemoryFileTypeStore : public IFileTypeStore
{
public:
    struct SWrite
    {
        QString key;
        QString valueName;
        QString data;
    };

    EResult SetValue(const QString& key, const QString& valueName, const QString& data,
                     QString* errorText) override;
    std::optional<QString> QueryValue(const QString& key) const override;

    // The writes that succeeded, in order.
    QVector<SWrite> writes;
    // What QueryValue answers for a key (absent: nothing).
    QMap<QString, QString> queryAnswers;
    // The key whose creation fails (with openErrorText), and the key whose value write fails.
    QString failOpenKey;
    QString openErrorText;
    QString failWriteKey;
};

class CDesktopFileTypeStore : public IFileTypeStore
{
public:
    // Starts a helper program detached with its arguments (the desktop's database updaters).
    using Launcher = std::function<void(const QString& program, const QStringList& arguments)>;

    // dataHome: the user's data folder (XDG_DATA_HOME); configHome: the user's configuration folder
    // (XDG_CONFIG_HOME); systemConfigFolders: the system's configuration folders, in order. The launcher
    // defaults to a detached start of programs found on the search path.
    CDesktopFileTypeStore(const QString& dataHome, const QString& configHome,
                          const QStringList& systemConfigFolders, Launcher launcher = Launcher());
    // The store of the current user's folders.
    static CDesktopFileTypeStore ForCurrentUser();

    static const char* const kMimeType;        // "application/x-tessaro-project"
    static const char* const kDesktopFile;     // "tessaro.desktop"
    static const char* const kPackageFile;     // "tessaro-project.xml"

    // The Exec value of a program path: quoted and escaped by the desktop-entry rules, then the file code
    // " %f"; the result is ready for the file (its string escapes applied).
    static QString ExecValue(const QString& program);

    EResult SetValue(const QString& key, const QString& valueName, const QString& data,
                     QString* errorText) override;
    std::optional<QString> QueryValue(const QString& key) const override;

    QString PackagePath() const;
    QString DesktopFilePath() const;
    QString MimeAppsPath() const;

private:
    EResult WritePackage(bool withGlob, QString* errorText);
    EResult WriteDesktopFile(const QString& program, QString* errorText);
    EResult WriteDefaultApplication(QString* errorText);
    // Writes content to path when it differs from what is there; changed tells whether it was written.
    EResult WriteIfChanged(const QString& path, const QByteArray& content, bool* changed, QString* errorText);
    void Launch(const QString& program, const QStringList& arguments);

    QString m_sDataHome;
    QString m_sConfigHome;
    QStringList m_SystemConfigFolders;
    Launcher m_Launcher;
    QString m_sProgId;
    QString m_sDescription;
    QString m_sExtension;
};
