/*
 * Makes Qt's icon lookup find the program's compiled-in "silk" icons under the ":/icons" resource
 * path.
 */
#include "icon_theme.h"

#include <QIcon>
#include <QStringList>

namespace Resources {

void selectIconTheme()
{
    QIcon::setThemeSearchPaths(QStringList{QStringLiteral(":/icons")});
    QIcon::setThemeName(QStringLiteral("silk"));
}

}  // namespace Resources
