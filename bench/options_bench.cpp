// Counting a usage event rewrites statistic.ini; beside it the plain write of the same text through QSaveFile.
// The count should stay within about three times the plain write.
#include "options/hdr_statistic.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_StatisticAdd(benchmark::State& state)
{
    QTemporaryDir dir;
    HDRStatistic statistic(dir.path() + "/");
    for (auto _ : state) statistic.Add("m_iHighestPPCalcTime", 1);
}
BENCHMARK(BM_StatisticAdd);

static void BM_PlainSaveOfTheSameText(benchmark::State& state)
{
    QTemporaryDir dir;
    HDRStatistic statistic(dir.path() + "/");
    const QByteArray text = statistic.FileText();
    const QString path = dir.path() + "/plain.ini";
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write");
        file.write(text);
        benchmark::DoNotOptimize(file.commit());
    }
}
BENCHMARK(BM_PlainSaveOfTheSameText);
