#pragma once

// What the shortcut reference window shows and exports, built from a shortcut manager's register.
//
// The list has nine categories with fixed rows (an action key each); a row appears only when the register
// holds a sequence for it, while every category heading always appears. Labels, headings and key tokens are
// translation keys of the window's translation context "HDRShortcutWindow": a row's label key is
// "[<category>]<action key>", a heading's "Category [<category>]". Key texts are Qt's portable text rewritten
// into translatable tokens (Ctrl+Left becomes "KEY_Ctrl KEY_Left" before translation).

#include <QSize>
#include <QString>

#include <vector>

class CShortcutManager;
class QKeySequence;

struct SShortcutListCategory
{
    const char* category;
    std::vector<const char*> keys;   // action keys, in display order
};

// The categories and rows of the list, in display order.
const std::vector<SShortcutListCategory>& ShortcutListCategories();

// The label translation key of a row.
QString ShortcutLabelKey(const QString& category, const QString& key);
// The heading translation key of a category.
QString ShortcutHeadingKey(const QString& category);

// sequence as shown in the list: the portable text with modifiers, arrows and named keys rewritten into the
// translated tokens, words separated by blanks.
QString ShortcutKeyText(const QKeySequence& sequence);

// The block of one row, or an empty text when the register holds no sequence for the pair.
QString ShortcutEntryText(const QString& category, const QString& key, const QString& label,
                          const CShortcutManager& manager);
// The whole list as HTML: title, version line, every category with its registered rows. Empty for a null
// manager.
QString ShortcutListText(const CShortcutManager* manager);

// The text browser's size on a screen of the given size: the largest of the steps 70 %, 65 %, ... of the
// width (with half as much height) whose height fits below the screen height.
QSize ShortcutBrowserSize(const QSize& screen);

// Writes listText as shortcuts.html into the per-user folder and opens it through DesktopServices::openUrl.
// The file is replaced only once it is completely written: when writing fails the earlier export stays, and
// nothing is opened. Returns whether the file was written.
bool ExportShortcutList(const QString& listText);
