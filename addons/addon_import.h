#pragma once

// Importing an add-on package into the add-on folder and removing an installed one. Both change files and
// the table's run lists only: the table, the loaded operator lists, presets and textures stay as they are
// until the next start. GUI thread only.
//
// Package contents are outside input: every name from a descriptor that becomes part of a path must be a
// plain file name, every check happens before the first file is written, and removal deletes only files
// inside the add-on folder.

#include "addon_table.h"

#include <QString>

// The boxes and the file dialog of import and removal. The main window shows them as message boxes and
// file dialogs; tests answer them directly.
class IAddonInteraction
{
public:
    enum class Box { Information, Warning, Question };

    virtual ~IAddonInteraction() = default;
    // Shows a box with the already translated title and text: "Ok" only, or for a question "Ja" (the
    // default) and "Nein". True when a question was answered with "Ja".
    virtual bool show(Box kind, const QString& title, const QString& text) = 0;
    // A file-open dialog for a package; the chosen path, empty when cancelled.
    virtual QString choosePackage(const QString& title, const QString& folder, const QString& filter) = 0;
};

struct SAddonContext
{
    QString dataFolder;    // the user data folder, ending in "/"
    CAddonTable* table = nullptr;
    IAddonInteraction* interaction = nullptr;
    QString programName;   // shown in the incompatibility warning
    QString versionText;   // shown in the version warning
};

// FolderRefused: a folder of the add-on folder is a link or no folder, so nothing was copied.
enum class AddonImportResult { Nothing, Incompatible, TooNew, FolderRefused, Imported };
enum class AddonRemoveResult { NoneInstalled, Cancelled, NoFileList, Removed };

// The file dialogs' caption texts and filter (German source texts, translated).
QString AddonImportTitle();
QString AddonPackageFilter();

// Imports the package at path (its ".onaddon" descriptor); an empty path does nothing.
AddonImportResult ImportAddon(const QString& path, const SAddonContext& context);
// Asks which installed add-on to remove, asks again, and deletes its descriptor copy, operator list and file
// list; its textures and presets go at the next start's cleanup.
AddonRemoveResult RemoveAddon(const SAddonContext& context);
