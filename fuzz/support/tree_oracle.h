#pragma once
// The oracle of the targets whose readers write: nothing below the process's temporary root may be created,
// changed or removed by one input except inside the folders the input was given (which are gone again by
// the time the check runs).

#include <QStringList>

// The root's listing before the input.
QStringList FuzzTreeBefore();
// Ends the run naming every entry that differs from before; folder names the input's own folder.
void FuzzCheckTreeUnchanged(const char* target, const QStringList& before, const QString& folder);
