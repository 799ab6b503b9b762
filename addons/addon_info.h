#pragma once

// One installed add-on as its descriptor describes it ("Addons/<package>.onaddon", an ini text with the
// group "Addon"), and the version numbers an add-on is measured against.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

struct SAddonInfo
{
    bool active = false;
    QString name;
    // Texture groups the add-on asks for.
    bool textures_2d = false;
    bool textures_3d = false;
    bool textures_an = false;
    bool textures_li = false;
    bool textures_nat = false;
    bool textures_cd0 = false;
    bool textures_cd2 = false;
    QString ppxml;      // its operator list in "Addons/xml/"
    QString settings;   // the package's preset subfolder (import only)
    QString textures;   // the package's texture subfolder (import only)
    QString xml;        // the package's operator list subfolder (import only)
    QString presets;    // file-name prefix of its presets in "Addons/settings/"
    qint32 addonversion = -1;
    qint32 family = -1;
    // The oldest program version the add-on runs with.
    qint32 majorversion = -1;
    qint32 minorversion = -1;
    qint32 buildversion = -1;
    qint32 hash = 0;
    // Why the add-on is not active: 0 no objection, 1 not for this program or too new, 2 changed files.
    qint32 status = 0;
};

namespace AddonStatus {
constexpr qint32 Fine = 0;
constexpr qint32 WrongProgram = 1;
constexpr qint32 ChangedFiles = 2;
}  // namespace AddonStatus

// The product family add-ons must be made for.
constexpr qint32 kAddonFamily = 2;

// The package mark: a descriptor's "hash" must hold this value for the package to be imported. It tells a
// package made for this program from one made for another; it is a compatibility tag, not a proof of origin
// or integrity, since anyone can write it into a descriptor.
constexpr qint32 kAddonPackageMark = 0x54A55A01;

// A descriptor larger than this is no descriptor: it is not read at all.
constexpr qint64 kMaxAddonDescriptorBytes = 1 << 20;

// The keys and values of an ini text as QSettings reads them ("Group/key" for keys in a group other than
// "General"), read in one pass: the descriptors and file lists of every installed add-on are read at each
// start. Plain lines are parsed directly; a file with anything QSettings would treat specially (quotes,
// escapes, lists, comments, non-ASCII bytes) is read through QSettings itself. Empty when the file cannot
// be read or is malformed.
using AddonIniValues = QHash<QString, QVariant>;
AddonIniValues ReadAddonIni(const QString& path);

// One file of an add-on's file list: its "name<k>", "size<k>" and "checksize<k>" values.
struct SAddonListedFile
{
    QString name;
    qint64 size = 0;
    bool checkSize = false;
};

// An add-on's file list as the start-up reads it: "Amount", the number of keys (a list holds no more files
// than keys, whatever its Amount says) and the files by number, read as ReadAddonIni's values would be
// looked up (top-level keys only; a file without keys is empty). The thousands of lines of many add-ons are
// read without building a table of every key. Empty when the file cannot be read or is malformed.
struct SAddonFileList
{
    qint64 amount = 0;
    qint64 keyCount = 0;
    QList<SAddonListedFile> files;

    // The file numbered k, or an empty one.
    SAddonListedFile file(qint64 k) const { return k >= 0 && k < files.size() ? files[qsizetype(k)] : SAddonListedFile(); }
};
SAddonFileList ReadAddonFileList(const QString& path);
// The same from the bytes read from path (the file is read again by name only for a list of another form).
SAddonFileList ReadAddonFileList(const QByteArray& text, const QString& path);

// A name from a package that becomes part of a path in the add-on folder: not empty, no "/" or "\\", not "."
// or "..", no NUL, not starting with "~". Anything else could reach files outside the folder.
bool IsPlainAddonFileName(const QString& name);

// Resets info to a fresh record and fills it from the descriptor at path. An unreadable, oversized or
// malformed descriptor leaves the fresh record, whose family of -1 fits no program.
void readAddonInfo(const QString& path, SAddonInfo& info);

// A version as one comparable number: major x 10,000,000 + minor x 100,000 + build. 64 bits, since the
// major number alone overflows 32 bits from 215 on.
qint64 AddonVersionNumber(qint64 major, qint64 minor, qint64 build);
// The running program's own version number.
qint64 ProgramVersionNumber();
// The needed version of an add-on.
qint64 AddonNeededVersion(const SAddonInfo& info);
