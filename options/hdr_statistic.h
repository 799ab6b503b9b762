#pragma once

// The usage counters: 99 named counters kept in statistic.ini in a given folder, rewritten after every
// count, and an HTML report of them. One object per process, created by the main window and installed as
// the StatisticsServices instance. Add may be called from the GUI thread and from a batch run's thread.

#include "common/statistics_services.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <mutex>

class HDRStatistic : public StatisticsServices
{
public:
    static constexpr int CounterCount = 99;

    // folder ends with a path separator; the file is folder + "statistic.ini". Loads the counters that the
    // file holds (all others 0) and saves, so the file exists with a current header afterwards.
    explicit HDRStatistic(const QString& folder);
    ~HDRStatistic() override;

    // Counts value under the counter called exactly name (letter case included): count counters add it
    // (held to the int range), the three maximum counters take it when it is greater. Any other name
    // changes nothing. The file is saved in every case.
    void Add(const QString& name, qint64 value) override;
    void Load();
    void Save();
    // Rebuilds the report and returns it.
    QString GetReport() const override;
    void SetFolder(const QString& folder);

    QString folder() const;
    QString filePath() const;
    // The value of the counter called name; 0 for an unknown name.
    int Counter(const QString& name) const;
    // The counter names in their order (the order of the file and of Add's comparisons).
    static const std::array<const char*, CounterCount>& CounterNames();
    // The file's text: the six header keys, then the counters in their order.
    QByteArray FileText() const;

private:
    void SaveLocked();
    int Value(int index) const { return m_Counters[static_cast<size_t>(index)]; }

    mutable std::mutex m_Mutex;   // guards counters, folder and report, and keeps saves apart
    QString m_Folder;
    mutable QString m_Report;
    std::array<int, CounterCount> m_Counters{};
};
