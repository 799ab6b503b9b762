#pragma once

// Registers the project file type for the current user: the type with its description, icon and open
// command, the program among the applications that open files, and the file extension with its "new" entry
// unless the extension already belongs to another type. Values go into an IFileTypeStore (the desktop's
// registration in the program, memory in tests); a failing write shows a warning box and ends the
// registration. GUI thread.

#include <QString>

class IFileTypeStore;

class WindowsRegistryHelper
{
public:
    explicit WindowsRegistryHelper(IFileTypeStore& store);

    // Creates or opens "Software\Classes\" + key and writes value as valueName (empty: the unnamed value).
    // On failure a warning box tells the system's message (key not opened) or names the key (value not
    // written), and the answer is false.
    bool SetRegistryValue(const QString& key, const QString& value, const QString& valueName);

    // The registration's seven steps for the type progId of extension, with the program file's icon number
    // iconIndex; programFile is the running program unless told otherwise. False when a step failed.
    bool RegisterFileType(const QString& progId, const QString& description, const QString& extension,
                          int iconIndex, const QString& programFile = QString());

private:
    IFileTypeStore& m_Store;
};

// The program's own registration: type "Tessaro Ondrel.Project", the translated description "Zalmo Ondrel
// Projektdatei" (context "WindowsRegistryHelper"), extension ".tessaroProject", icon number 1.
bool RegisterProjectFileType(IFileTypeStore& store, const QString& programFile = QString());
