#pragma once

// Keyboard shortcuts of the windows' named actions, read from the shipped shortcuts.ini.
//
// The file has one section per window (its category) and one key per action. A value is read in one of
// three forms, tried in order: "QKeySequence::<standard key>" (the platform's sequence for a Qt standard
// key), "Qt::<key name>" (one of eight key codes), or key-sequence text such as "Ctrl+Q". A window asks for
// the plain binding or its Shift or Ctrl variant; the standard-key form ignores the variant. A missing key or
// an empty value means no shortcut: no binding is built into the program.
//
// The manager remembers every non-empty sequence it hands out, per category and action in hand-out order,
// so the shortcut reference window can list the shortcuts in effect. It only reads the file. GUI thread only.

#include <QKeySequence>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QSettings;
class QShortcut;
class QWidget;

enum EShortcutModifier
{
    eMODIFIER_NONE = 0,
    eMODIFIER_SHIFT = 1,
    eMODIFIER_CTRL = 2,
};

struct SShortcutEntry
{
    QString name;                      // the action key
    QList<QKeySequence> sequences;     // handed out for this action, in order, no two equal
};

struct SShortcutCategory
{
    QString name;
    std::vector<std::unique_ptr<SShortcutEntry>> entries;   // in the order of their first hand-out
};

class CShortcutManager
{
public:
    // Opens the shortcut file (ini format); a missing or unreadable file acts as a file without keys.
    explicit CShortcutManager(const QString& path);
    ~CShortcutManager();
    CShortcutManager(const CShortcutManager&) = delete;
    CShortcutManager& operator=(const CShortcutManager&) = delete;

    // The section the following lookups use. Not reset between windows.
    void SetCategory(const QString& category);

    // The sequence bound to key in the current category for the modifier variant (EShortcutModifier; any
    // other value acts as eMODIFIER_NONE); empty when there is none. A non-empty result is registered.
    QKeySequence GetKeySequence(const QString& key, int modifier = eMODIFIER_NONE);
    // A new shortcut on parent (window context, nothing connected) for GetKeySequence, or null when that is
    // empty. The parent owns it; callers must test for null.
    QShortcut* CreateShortcut(QWidget* parent, const QString& key, int modifier = eMODIFIER_NONE);

    // The register: how many sequences were handed out for the pair, and the one at index (empty when the
    // pair is unknown or the index is out of range).
    int GetUsedKeySequenceCount(const QString& category, const QString& key) const;
    QKeySequence GetUsedKeySequence(const QString& category, const QString& key, int index) const;
    // The registered categories in the order of their first hand-out.
    const std::vector<std::unique_ptr<SShortcutCategory>>& UsedCategories() const { return m_Used; }

    // Qt's key code for one of the eight names allowed after "Qt::"; 0 for any other name.
    static int KeyFromName(const QString& name);
    // The standard key for one of the 65 names allowed after "QKeySequence::"; UnknownKey for any other.
    static QKeySequence::StandardKey StandardKeyFromName(const QString& name);

private:
    void AddUsedKeySequence(const QString& key, const QKeySequence& sequence);
    SShortcutCategory* FindUsedCategory(const QString& category) const;
    static SShortcutEntry* FindUsedEntry(const SShortcutCategory* category, const QString& key);
    void ClearUsedKeySequences();

    std::unique_ptr<QSettings> m_pSettings;
    QString m_Category;
    std::vector<std::unique_ptr<SShortcutCategory>> m_Used;
};
