/*
 * Reads keyboard bindings from an ini file through QSettings and turns each value into a
 * QKeySequence, looking it up in the section named by the last SetCategory call. GetKeySequence
 * tries the three value forms in a fixed order: standard-key name, then Qt key name, then portable
 * key text. CreateShortcut wraps that result in a QShortcut. Every non-empty result is recorded in
 * m_Used, per category and key and without duplicates, and the count and index accessors read that
 * record back. SetCategory must come before any lookup, because an empty category yields nothing
 * and records nothing.
 */
#include "shortcuts/shortcut_manager.h"

#include "common/log.h"
#include "helper/maths.h"

#include <QSettings>
#include <QShortcut>
#include <QWidget>

namespace {

// The check is case-sensitive, and the prefix is cut off before the name lookup, so
// "QKeySequence::Open" looks up "Open".
const QLatin1String kStandardKeyPrefix("QKeySequence::");
const QLatin1String kKeyPrefix("Qt::");

// The standard keys a binding may name, in the order of their values 1, 2, 3, ... Later standard keys
// (FullScreen, Deselect and so on) are not accepted: a file naming them binds nothing.
const char* const kStandardKeyNames[] = {
    "HelpContents", "WhatsThis", "Open", "Close", "Save", "New", "Delete", "Cut", "Copy", "Paste", "Undo", "Redo",
    "Back", "Forward", "Refresh", "ZoomIn", "ZoomOut", "Print", "AddTab", "NextChild", "PreviousChild", "Find",
    "FindNext", "FindPrevious", "Replace", "SelectAll", "Bold", "Italic", "Underline", "MoveToNextChar",
    "MoveToPreviousChar", "MoveToNextWord", "MoveToPreviousWord", "MoveToNextLine", "MoveToPreviousLine",
    "MoveToNextPage", "MoveToPreviousPage", "MoveToStartOfLine", "MoveToEndOfLine", "MoveToStartOfBlock",
    "MoveToEndOfBlock", "MoveToStartOfDocument", "MoveToEndOfDocument", "SelectNextChar", "SelectPreviousChar",
    "SelectNextWord", "SelectPreviousWord", "SelectNextLine", "SelectPreviousLine", "SelectNextPage",
    "SelectPreviousPage", "SelectStartOfLine", "SelectEndOfLine", "SelectStartOfBlock", "SelectEndOfBlock",
    "SelectStartOfDocument", "SelectEndOfDocument", "DeleteStartOfWord", "DeleteEndOfWord", "DeleteEndOfLine",
    "InsertParagraphSeparator", "InsertLineSeparator", "SaveAs", "Preferences", "Quit",
};
// Adding or dropping a name breaks the build, which keeps the index-plus-one mapping in
// StandardKeyFromName in step with the Qt values checked below.
static_assert(std::size(kStandardKeyNames) == 65);
// The name table relies on Qt numbering these keys 1..65 in this order.
static_assert(QKeySequence::HelpContents == 1 && QKeySequence::Quit == 65);

struct KeyName
{
    const char* name;
    int code;
};
// Only these eight names are accepted after "Qt::", and they must match exactly; any other name
// maps to code 0.
const KeyName kKeyNames[] = {
    {"Key_Left", Qt::Key_Left},   {"Key_Right", Qt::Key_Right}, {"Key_Up", Qt::Key_Up},
    {"Key_Down", Qt::Key_Down},   {"Key_Plus", Qt::Key_Plus},   {"Key_Minus", Qt::Key_Minus},
    {"Key_Space", Qt::Key_Space}, {"Key_Enter", Qt::Key_Enter},
};

}  // namespace

// The settings object lives as long as the manager, and every lookup reads through it; a file that
// does not exist simply contains no keys.
CShortcutManager::CShortcutManager(const QString& path) : m_pSettings(new QSettings(path, QSettings::IniFormat)) {}

CShortcutManager::~CShortcutManager()
{
    // The record is emptied before the settings object is released.
    ClearUsedKeySequences();
    // Nothing was set on the settings object, so deleting it writes nothing.
    m_pSettings.reset();
}

void CShortcutManager::SetCategory(const QString& category) { m_Category = category; }

int CShortcutManager::KeyFromName(const QString& name)
{
    // This is a linear scan of the eight entries; the first exact match wins.
    for (const KeyName& k : kKeyNames) {
        if (name == QLatin1String(k.name))
            return k.code;
    }
    return 0;
}

QKeySequence::StandardKey CShortcutManager::StandardKeyFromName(const QString& name)
{
    // Array index i stands for standard key i + 1, so "Open" at index 2 gives key 3.
    for (int i = 0; i < int(std::size(kStandardKeyNames)); ++i) {
        if (name == QLatin1String(kStandardKeyNames[i]))
            return static_cast<QKeySequence::StandardKey>(i + 1);
    }
    // UnknownKey builds an empty sequence, so GetKeySequence returns empty and AddUsedKeySequence
    // records nothing.
    return QKeySequence::UnknownKey;
}

QKeySequence CShortcutManager::GetKeySequence(const QString& key, int modifier)
{
    QKeySequence result;
    // Without a category, or without settings, the result is empty and nothing is recorded.
    if (m_Category.isEmpty() || !m_pSettings)
        return result;
    // QSettings reads "section/key" as that key inside that section, so category "Main" and key
    // "Quit" read "Main/Quit".
    const QString settingsKey = QStringLiteral("%1/%2").arg(m_Category, key);
    if (!m_pSettings->contains(settingsKey))
        return result;
    QString text = m_pSettings->value(settingsKey).toString();
    if (text.isEmpty())
        return result;

    // The standard-key form ignores modifier; the platform's own sequence is used as it stands.
    if (text.startsWith(kStandardKeyPrefix, Qt::CaseSensitive)) {
        result = QKeySequence(StandardKeyFromName(text.mid(kStandardKeyPrefix.size())));
    } else if (text.startsWith(kKeyPrefix, Qt::CaseSensitive)) {
        // Modifier flags are ORed into the key code, so "Qt::Key_Left" with eMODIFIER_CTRL becomes
        // Key_Left | ControlModifier; a modifier value other than 1 or 2 adds nothing.
        int code = KeyFromName(text.mid(kKeyPrefix.size()));
        if (modifier == eMODIFIER_SHIFT)
            code |= Qt::ShiftModifier;
        else if (modifier == eMODIFIER_CTRL)
            code |= Qt::ControlModifier;
        // An unknown name with a modifier leaves a sequence of the modifier alone, handed out like any other.
        result = QKeySequence(QKeyCombination::fromCombined(code));
    } else {
        // The modifier becomes a text prefix here: "F5" with eMODIFIER_SHIFT is parsed as
        // "Shift+F5".
        if (modifier == eMODIFIER_SHIFT)
            text = QStringLiteral("%1%2").arg(QStringLiteral("Shift+"), text);
        else if (modifier == eMODIFIER_CTRL)
            text = QStringLiteral("%1%2").arg(QStringLiteral("Ctrl+"), text);
        // PortableText reads the English modifier names, whatever the user's locale is.
        result = QKeySequence::fromString(text, QKeySequence::PortableText);
        // A text Qt cannot read comes back as the "unknown key", which would be bound and listed as a row
        // without a key: such a line binds nothing.
        for (int i = 0; i < result.count(); ++i) {
            if (result[i].key() == Qt::Key_unknown) {
                LogPrintf("CShortcutManager: unreadable key text skipped: [%s] %s=%s\n",
                          m_Category.toUtf8().constData(), key.toUtf8().constData(),
                          m_pSettings->value(settingsKey).toString().toUtf8().constData());
                return QKeySequence();
            }
        }
    }

    // All three branches reach this point; a sequence already recorded for this key is not added a
    // second time.
    AddUsedKeySequence(key, result);
    return result;
}

QShortcut* CShortcutManager::CreateShortcut(QWidget* parent, const QString& key, int modifier)
{
    const QKeySequence sequence = GetKeySequence(key, modifier);
    // An empty sequence creates no QShortcut, so no object is left on parent.
    if (sequence.isEmpty())
        return nullptr;
    auto* shortcut = new QShortcut(sequence, parent);
    shortcut->setContext(Qt::WindowShortcut);   // active while the parent's window is the active window
    return shortcut;
}

void CShortcutManager::AddUsedKeySequence(const QString& key, const QKeySequence& sequence)
{
    // Empty values are never recorded, so the record holds only bindings that were actually handed
    // out.
    if (m_Category.isEmpty() || key.isEmpty() || sequence.isEmpty())
        return;
    SShortcutCategory* category = FindUsedCategory(m_Category);
    // A category is created on its first non-empty hand-out, which keeps m_Used in first-use
    // order.
    if (!category) {
        m_Used.push_back(std::make_unique<SShortcutCategory>());
        category = m_Used.back().get();
        category->name = m_Category;
    }
    SShortcutEntry* entry = FindUsedEntry(category, key);
    // An entry is created the same way, inside its category.
    if (!entry) {
        category->entries.push_back(std::make_unique<SShortcutEntry>());
        entry = category->entries.back().get();
        entry->name = key;
    }
    // The check uses QKeySequence equality, so reading the same binding for a second window leaves
    // a single row.
    if (!entry->sequences.contains(sequence))
        entry->sequences.append(sequence);
}

// This is a linear search by exact name over the recorded categories.
SShortcutCategory* CShortcutManager::FindUsedCategory(const QString& category) const
{
    for (const auto& c : m_Used) {
        if (c->name == category)
            return c.get();
    }
    return nullptr;
}

SShortcutEntry* CShortcutManager::FindUsedEntry(const SShortcutCategory* category, const QString& key)
{
    // A null category gives null, so callers can pass FindUsedCategory's result straight in.
    if (!category)
        return nullptr;
    for (const auto& e : category->entries) {
        if (e->name == key)
            return e.get();
    }
    return nullptr;
}

int CShortcutManager::GetUsedKeySequenceCount(const QString& category, const QString& key) const
{
    const SShortcutEntry* entry = FindUsedEntry(FindUsedCategory(category), key);
    // An unknown category or key counts as 0.
    return entry ? int(entry->sequences.size()) : 0;
}

QKeySequence CShortcutManager::GetUsedKeySequence(const QString& category, const QString& key, int index) const
{
    const SShortcutEntry* entry = FindUsedEntry(FindUsedCategory(category), key);
    if (!entry || !Helper::IsValidIndex(index, int(entry->sequences.size())))
        return QKeySequence();
    return entry->sequences.at(index);
}

void CShortcutManager::ClearUsedKeySequences()
{
    // Each category's entries are released first, then the category list itself.
    for (auto& category : m_Used)
        category->entries.clear();
    m_Used.clear();
}
