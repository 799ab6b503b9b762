#pragma once
// Seeds of the readers of development profiles, rawdev.ini, the painter's buffer files, the plug-in's exchange
// files, add-on packages and textures, written with the program's own writers and fixtures, and their hostile
// forms.

#include <QByteArray>
#include <QString>

#include <functional>

// Writes one seed: target, name (without the "seed-" prefix), bytes; false when it could not be written.
using SeedWriter = std::function<bool(const QString& target, const QString& name, const QByteArray& bytes)>;

// scratch: an empty folder of the seed maker's own. False when a seed could not be made.
bool WriteReaderSeeds(const SeedWriter& write, const QString& scratch);
