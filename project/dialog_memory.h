#pragma once

// The file dialogs' memory of the last folder and the last file filter, in two small settings files of the
// per-user folder ("lastsaveformat.ini", "lastfilefilter.ini"). Reading never creates a file.

#include <QString>

void SaveLastDialogPath(QString path, const QString& key, bool bStripFileName);
QString GetLastDialogPath(const QString& key);
void saveLastFileFilter(QString filter);
QString loadLastFileFilter();
