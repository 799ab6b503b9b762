#pragma once
// The seeds of the project, buffer-file, statistic, shortcut, links and image targets, written with the
// program's own writers (and copied from its shipped files) into corpus/<target>/seed-*.

#include <QString>

bool ProgramFileSeeds(const QString& corpus, const QString& scratch, const QString& sourceFolder);
