// statistic.ini in a fresh folder: loaded by the usage counters (which save at once), reported, counted into
// and saved. What was saved, read by a second instance from a copy under a new name, must give the same
// counters; nothing may be written outside the input's folder.

#include "fuzz_environment.h"
#include "target_registry.h"
#include "tree_oracle.h"

#include "hdr_statistic.h"

#include <QFileInfo>

void FuzzInit_statistic() {}

int FuzzTarget_statistic(const uint8_t* data, size_t size)
{
    const QStringList before = FuzzTreeBefore();
    QString folder;
    {
        FuzzInputFolder in;
        folder = in.path();
        in.write(QStringLiteral("statistic.ini"), data, size);
        HDRStatistic statistic(in.path() + QLatin1Char('/'));
        statistic.GetReport();
        statistic.Add(QStringLiteral("m_iProgramStarted"), 1);
        statistic.Add(QStringLiteral("m_iLargestImageLoaded"), 24000000);
        statistic.Add(QStringLiteral("m_iHighestPPCalcTime"), -5);
        statistic.Save();
        statistic.GetReport();

        const QString copy = in.write(QStringLiteral("again/statistic.ini"), FuzzReadFile(statistic.filePath()));
        HDRStatistic again(QFileInfo(copy).absolutePath() + QLatin1Char('/'));
        for (const char* name : HDRStatistic::CounterNames()) {
            const QString key = QLatin1String(name);
            if (again.Counter(key) != statistic.Counter(key))
                FuzzFail("statistic", QStringLiteral("%1 reads back as %2, saved as %3")
                                          .arg(key).arg(again.Counter(key)).arg(statistic.Counter(key)));
        }
        if (again.FileText() != statistic.FileText())
            FuzzFail("statistic", QStringLiteral("the saved file reads back differently"));
    }
    FuzzCheckTreeUnchanged("statistic", before, folder);
    return 0;
}
