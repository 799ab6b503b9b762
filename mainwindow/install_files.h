#pragma once

// The small files start-up writes for other programs: the family registration file through which the
// products of the family find each other, plugin.ini through which the host filter plug-in finds the
// program, language.ini from the installer's language switch, and the copy of the photo catalogue's
// plug-in folder. Ini files through QSettings in ini format (keys in [General]); folders on the way are
// created. Nothing is reported: a file that cannot be written stays as it was.

#include <QString>

namespace InstallFiles {

// "<familyFolder>/Tessaro Ondrel.ini": Path (the program's folder), Display_Name (the program
// file's name), Application (the program file's full path) and the five version numbers. programFile is the
// running program's own file, so that the test and helper programs beside it are never registered.
void WriteFamilyRegistration(const QString& familyFolder, const QString& programFile);

// plugin.ini in userFolder: ApplicationPath = programFolder, MaxImages = 1.
void WritePluginIni(const QString& userFolder, const QString& programFolder);

// Copies <programFolder>/LightroomPlugin into <appDataFolder>/Adobe/Lightroom/Modules (created when
// missing, its parent never) when both the source and the catalogue's folder exist. Existing files are
// replaced; the copy stops at the first failure. True when something was copied completely.
bool CopyLightroomPlugin(const QString& programFolder, const QString& appDataFolder);

// The locale of an installer's language switch: "-Lang_DE", "-Lang_EN", "-Lang_FR" (exact) give "de_DE",
// "en_GB", "fr_FR"; anything else gives an empty text.
QString LocaleOfSwitch(const QString& languageSwitch);

// Writes locale = LocaleOfSwitch(languageSwitch) into language.ini in userFolder when the switch is one of
// the three; true when it was.
bool WriteLanguageIni(const QString& userFolder, const QString& languageSwitch);

}  // namespace InstallFiles
