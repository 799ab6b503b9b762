// shortcuts.ini read by the shortcut manager: every section and key of the file asked for in its three
// modifier variants, then every row of the shortcut reference, and the reference listing built from what was
// handed out.

#include "fuzz_environment.h"
#include "target_registry.h"

#include "foundation/shortcuts/shortcut_list.h"
#include "foundation/shortcuts/shortcut_manager.h"

#include <QSettings>

void FuzzInit_shortcuts() {}

int FuzzTarget_shortcuts(const uint8_t* data, size_t size)
{
    FuzzInputFolder in;
    const QString path = in.write(QStringLiteral("shortcuts.ini"), data, size);
    CShortcutManager manager(path);
    {
        QSettings file(path, QSettings::IniFormat);
        const QStringList groups = file.childGroups();
        for (const QString& group : groups) {
            file.beginGroup(group);
            const QStringList keys = file.childKeys();
            file.endGroup();
            manager.SetCategory(group);
            for (const QString& key : keys)
                for (int modifier : {eMODIFIER_NONE, eMODIFIER_SHIFT, eMODIFIER_CTRL}) manager.GetKeySequence(key, modifier);
        }
    }
    for (const SShortcutListCategory& category : ShortcutListCategories()) {
        manager.SetCategory(QLatin1String(category.category));
        for (const char* key : category.keys)
            for (int modifier : {eMODIFIER_NONE, eMODIFIER_SHIFT, eMODIFIER_CTRL})
                manager.GetKeySequence(QLatin1String(key), modifier);
    }
    ShortcutListText(&manager);
    return 0;
}
