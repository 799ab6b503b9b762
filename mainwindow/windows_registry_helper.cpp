/*
 * Writes a file type registration through an IFileTypeStore. Each value goes through
 * SetRegistryValue, which turns a store failure into a warning box. RegisterFileType chains its
 * writes, so the first failure ends the registration and leaves the earlier values written.
 */
#include "windows_registry_helper.h"

#include "file_type_store.h"

#include "common/message_answer_hook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

void ShowRegistryWarning(const QString& text)
{
    MessageBoxRequest request;
    request.parent = nullptr;
    request.icon = QMessageBox::Warning;
    request.title = QStringLiteral("Error in setting Registry values");
    request.text = text;
    request.buttons = QMessageBox::Ok;
    request.defaultButton = QMessageBox::NoButton;
    MessageAnswerHook::ask(request);
}

}  // namespace

WindowsRegistryHelper::WindowsRegistryHelper(IFileTypeStore& store) : m_Store(store) {}

bool WindowsRegistryHelper::SetRegistryValue(const QString& key, const QString& value, const QString& valueName)
{
    // The store gets key without this prefix; the prefixed form only names the key in the warning
    // text.
    const QString fullKey = QStringLiteral("Software\\Classes\\") + key;
    QString errorText;
    switch (m_Store.SetValue(key, valueName, value, &errorText)) {
    case IFileTypeStore::EResult::Ok:
        return true;
    case IFileTypeStore::EResult::OpenFailed:
        ShowRegistryWarning(errorText);
        return false;
    case IFileTypeStore::EResult::WriteFailed:
        ShowRegistryWarning(QStringLiteral("registration database update failed for key '%1'.").arg(fullKey));
        return false;
    }
    // Reached only for a result outside the three listed ones, which counts as failure.
    return false;
}

bool WindowsRegistryHelper::RegisterFileType(const QString& progId, const QString& description,
                                             const QString& extension, int iconIndex, const QString& programFile)
{
    const QString file = programFile.isEmpty() ? QCoreApplication::applicationFilePath() : programFile;
    const QString exe = QDir::toNativeSeparators(file);
    // The text after the last '/', so "C:/Tools/App.exe" gives "App.exe" for the Applications
    // entries; a path without '/' keeps its whole text.
    const QString name = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
    const QString icon = QStringLiteral("\"%1\",%2").arg(exe, QString::number(iconIndex));   // one pass: a "%" in the path stays
    // Multi-argument arg fills both placeholders in one pass, so the inserted "%1" stays literal:
    // the command reads the quoted native path followed by "%1" in quotes.
    const QString command = QStringLiteral("\"%1\" \"%2\"").arg(exe, QStringLiteral("%1"));

    if (!SetRegistryValue(progId, description, QString()))
        return false;
    if (!SetRegistryValue(QStringLiteral("%1\\DefaultIcon").arg(progId), icon, QString()))
        return false;
    if (!SetRegistryValue(QStringLiteral("%1\\shell\\Open\\command").arg(progId), command, QString()))
        return false;
    if (!SetRegistryValue(QStringLiteral("Applications\\%1\\DefaultIcon").arg(name), icon, QString()))
        return false;
    if (!SetRegistryValue(QStringLiteral("Applications\\%1\\shell\\Open\\command").arg(name), command, QString()))
        return false;

    // An extension that names another type keeps it.
    const std::optional<QString> owner = m_Store.QueryValue(extension);
    if (owner && !owner->isEmpty() && *owner != progId)
        return true;
    if (!SetRegistryValue(extension, progId, QString()))
        return false;
    return SetRegistryValue(QStringLiteral("%1\\ShellNew").arg(extension), QString(), QStringLiteral("NullFile"));
}

bool RegisterProjectFileType(IFileTypeStore& store, const QString& programFile)
{
    WindowsRegistryHelper helper(store);
    return helper.RegisterFileType(QStringLiteral("Tessaro Ondrel.Project"),
                                   QCoreApplication::translate("WindowsRegistryHelper", "Zalmo Ondrel Projektdatei"),
                                   QStringLiteral(".tessaroProject"), 1, programFile);
}
