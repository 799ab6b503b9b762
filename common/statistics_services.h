#pragma once

// What the rest of the program uses of the usage statistics, long before the statistics class exists.
//
// The statistics implement this interface and install themselves with setInstance(this); tests install
// fakes. Callers go through instance() and count nothing when it returns null. GUI thread.

#include <QString>

class StatisticsServices
{
public:
    virtual ~StatisticsServices();

    static StatisticsServices* instance();
    // Installs (or with nullptr removes) the process-wide instance. Not owned.
    static void setInstance(StatisticsServices* services);

    // Counts value under name.
    virtual void Add(const QString& name, qint64 value) = 0;
    // The usage report as HTML, for the statistics window. Empty by default.
    virtual QString GetReport() const { return QString(); }
};
