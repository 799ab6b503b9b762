#pragma once

// The one clock of the saving and export paths: the time stamp of a second file of the same name and the
// name of a web animation's folder. Tests fix it for a scope. GUI thread.

#include <QDateTime>

#include <functional>

namespace ExportClock {

using Clock = std::function<QDateTime()>;

// The local date and time: the installed clock's, else the system's.
QDateTime now();

// Installs a clock for the lifetime of the object and puts the previous one back afterwards.
class Scoped
{
public:
    explicit Scoped(Clock clock);
    ~Scoped();
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    Clock m_previous;
};

}  // namespace ExportClock
