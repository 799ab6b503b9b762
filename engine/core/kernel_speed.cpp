// Kernel speed comparison: for eight keys the machine decides once, by timing both, whether the OpenCL
// kernel or the CPU driver computes them. The result lives in the forced-CPU flags and in kernel.ini,
// which is reused for 19 starts and measured again on the 20th.

#include "opencl_manager.h"

#include "common/log.h"
#include "common/user_paths.h"
#include "kernel_traits.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstdlib>
#include <cstring>

namespace {

// The ini keys in the order they are written; the first eight are read back and measured.
const char* const kFlagKeys[14] = {
    "forceCPU_MP_calcPixelReExposePicture",   "forceCPU_MP_calcPixelSyntheticExposePicture",
    "forceCPU_MP_calcPixelColorIntensity",    "forceCPU_MP_calcPixelDeNoiseMedian",
    "forceCPU_MP_calcPixelSharpen",           "forceCPU_MP_calcPixelColorSpaceConversion",
    "forceCPU_MP_calcPixelDeNoiseLumHD",      "forceCPU_MP_calcPixelHDLumSharpen",
    "forceCPU_MP_calcPixelHDRlumentropy",     "forceCPU_MP_calcPixelHDRlumrgb",
    "forceCPU_MP_calcPixelHDRlinear",         "forceCPU_MP_calcPixelHDRloglinear",
    "forceCPU_MP_calcPixelHDRquadriclinear",  "forceCPU_MP_calcPixelHDRsatlig",
};
constexpr int kReadFlags = 8;
// loadKernelSettings adds 1 to the stored counter and uses the file only while the sum stays below
// 20. A stored 0 gives 1 and a stored 18 gives 19, and both load the flags. A stored 19 gives 20,
// which resets the counter to 0 and returns false.
constexpr int kRestartCount = 20;
const char* const kCounterKey = "forceCPU_MP_loaded";

// The kernel key a flag governs: the ini key without "forceCPU_".
const char* kernelKeyOf(const char* iniKey) { return iniKey + std::strlen("forceCPU_"); }

// The file name is appended directly to the user-folder string, with no separator added here.
QString kernelIniPath() { return UserPaths::userFolder() + QStringLiteral("kernel.ini"); }

// Timed runs use a 700 x 700 RGB48 image, so each buffer is 700 * 700 * 3 * 2 = 2,940,000 bytes.
// Only MP_calcPixelDeNoiseLumHD uses the 500 side.
constexpr int kTestSide = 700;
constexpr int kDenoiseSide = 500;

// Read as six pairs with equal members, (0, 0), (0.2, 0.2) up to (1, 1): the ramp of six curve
// points written into a curve row.
const float kRamp[12] = {0.0f, 0.0f, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1.0f, 1.0f};

// Rows of the colour-intensity runs from p[1] on: a ramp of six curve points, opacity and geometry rows.
void setIntensityRowsFromOne(MP_Params* r)
{
    for (int i = 0; i < 12; ++i)
        r->p[1][i] = kRamp[i];
    r->p[2][0] = 0.0f;
    r->p[2][1] = 100.0f;
    // An all-zero geometry row gives every set mode 0, so no geometry set takes part in these
    // runs.
    for (float& v : r->p[3])
        v = 0.0f;
    r->p[4][0] = 0.0f;
    r->p[4][1] = 100.0f;
}

void setIntensityRows(MP_Params* r)
{
    r->p[0][0] = 0.4f;
    setIntensityRowsFromOne(r);
}

}   // namespace

bool OpenCLManager::cpuIsFaster(double cpuMs, double gpuMs, double copyMs)
{
    // A negative copy time is measurement noise; counting it would bias every decision towards the CPU.
    const double copy = copyMs > 0.0 ? copyMs : 0.0;
    // The CPU wins only when its time plus the copy is below 98% of the GPU time. For example, cpu
    // 90, copy 5, gpu 100 gives 0.95, so the CPU wins; cpu 95 with the same copy gives 1.0, so the
    // GPU wins. A GPU time of 0 yields inf or NaN, which is never below, so the answer is GPU.
    return (cpuMs + copy) / gpuMs < double(0.98f);
}

bool OpenCLManager::loadKernelSettings()
{
    const QString path = kernelIniPath();
    if (!QFile::exists(path))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    // A missing counter key reads as 0, so the first load after saving stores 1.
    m_loadedCounter = settings.value(QString::fromLatin1(kCounterKey), 0u).toUInt() + 1;
    if (m_loadedCounter < unsigned(kRestartCount)) {
        settings.setValue(QString::fromLatin1(kCounterKey), m_loadedCounter);
        // A flag is 0 or 1; a damaged file's other values count as set, so every reader of the flag
        // agrees on where the operator runs.
        for (int i = 0; i < kReadFlags; ++i)
            MP_SetKernelForceCPU(kernelKeyOf(kFlagKeys[i]),
                                 settings.value(QString::fromLatin1(kFlagKeys[i]), 0).toInt() != 0 ? 1 : 0);
        settings.sync();
        return true;
    }
    // Only the in-memory counter becomes 0 here; the file keeps its old count until
    // saveKernelSettings writes m_loadedCounter.
    m_loadedCounter = 0;
    return false;
}

void OpenCLManager::saveKernelSettings()
{
    // Creates the user folder if needed so that QSettings can write kernel.ini.
    QDir().mkpath(UserPaths::userFolder());
    QSettings settings(kernelIniPath(), QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(kCounterKey), m_loadedCounter);
    // All fourteen keys are written, including the six that loadKernelSettings never reads back.
    for (const char* key : kFlagKeys)
        settings.setValue(QString::fromLatin1(key), MP_GetKernelForceCPU(kernelKeyOf(key)));
    settings.sync();
}

bool OpenCLManager::compareKernelSpeed(const char* key, int width, int height, unsigned short* source,
                                       unsigned short* destination, int sourceBytesPerPixel,
                                       int destinationBytesPerPixel, MP_Params* params, bool upload, bool download,
                                       double bufferCopyMs)
{
    // Logging is muted for both timed runs and switched back on before returning.
    MP_UI_SetLogOutput(0);
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    MP_StartTimer();
    runKernel(key, width, height, source, destination, sourceBytesPerPixel, destinationBytesPerPixel, params, -1,
              0.0f, 0.0f, upload, download);
    const double cpuMs = MP_StopTimer();
    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    // This second run, with the force mode cleared, is the one counted as the GPU time; both runs
    // use the same record and buffers.
    MP_StartTimer();
    runKernel(key, width, height, source, destination, sourceBytesPerPixel, destinationBytesPerPixel, params, -1,
              0.0f, 0.0f, upload, download);
    const double gpuMs = MP_StopTimer();
    const bool cpuWins = cpuIsFaster(cpuMs, gpuMs, bufferCopyMs);
    if (cpuWins)
        LogPrintf("%s --> CPU: %g vs GPU: %g\n", key, cpuMs, gpuMs);
    else
        LogPrintf("%s --> GPU: %g vs CPU: %g\n", key, gpuMs, cpuMs);
    MP_UI_SetLogOutput(1);
    return cpuWins;
}

void OpenCLManager::checkKernelSpeeds()
{
    const double start = MP_GetTimestamp();
    LogPrintf("%s", "_____________________________________________________________\n");
    LogPrintf("Checking kernel specific execution speeds\n");
    const std::size_t bytes = std::size_t(kTestSide) * kTestSide * 3 * sizeof(unsigned short);
    auto* source = static_cast<unsigned short*>(MP_Malloc(bytes));
    auto* destination = static_cast<unsigned short*>(MP_Malloc(bytes));
    // When either allocation fails, nothing is measured and every forced-CPU flag keeps its value.
    if (source && destination) {
        const std::size_t samples = std::size_t(kTestSide) * kTestSide * 3;
        for (std::size_t i = 0; i < samples; ++i)
            source[i] = static_cast<unsigned short>(std::rand() % 32767);
        MP_Params record{};
        MP_UI_GetLuminanceWeights(&record.lumr, &record.lumg, &record.lumb);
        record.lummin = 0.1f;
        record.lummax = 0.9f;
        record.previewscalingfactor = 1.0f;
        record.kernel_exponent = MP_UI_GetKernelExponent();
        record.loopstep = MP_UI_GetLoopstep();

        // The cost of moving an image to the device and back, from a run with and one without transfers.
        LogPrintf("Calulating GPU buffer copy time ...\n");
        const char* copyKey = "MP_calcPixelColorIntensity";
        // The rows are set again before every run, so each of the four runs starts from the same
        // record.
        setIntensityRows(&record);
        runKernel(copyKey, kTestSide, kTestSide, source, destination, 6, 6, &record, -1, 0.0f, 0.0f, true, true);
        // The untimed run above used whatever force mode was set before; the timed runs below run
        // with it cleared.
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
        setIntensityRows(&record);
        MP_StartTimer();
        runKernel(copyKey, kTestSide, kTestSide, source, destination, 6, 6, &record, -1, 0.0f, 0.0f, true, true);
        const double withCopy = MP_StopTimer();
        setIntensityRows(&record);
        runKernel(copyKey, kTestSide, kTestSide, source, destination, 6, 6, &record, -1, 0.0f, 0.0f, true, false);
        setIntensityRows(&record);
        MP_StartTimer();
        runKernel(copyKey, kTestSide, kTestSide, source, destination, 6, 6, &record, -1, 0.0f, 0.0f, false, false);
        const double withoutCopy = MP_StopTimer();
        // The copy time is the difference between a run with upload and download and one without.
        // It can come out negative, in which case cpuIsFaster treats it as 0.
        const double copyMs = withCopy - withoutCopy;
        LogPrintf("Time with Buffercopy: %g\n", withCopy);
        LogPrintf("Time without Buffercopy: %g\n", withoutCopy);
        LogPrintf("Time Buffercopy: %g\n", copyMs);

        // Each comparison runs without transfers and then adds the measured copy time to the CPU
        // side. The outcome is stored as that key's forced-CPU flag.
        auto compare = [&](const char* key, int side) {
            const bool cpu = compareKernelSpeed(key, side, side, source, destination, 6, 6, &record, false, false,
                                                copyMs);
            MP_SetKernelForceCPU(key, cpu ? 1 : 0);
            return cpu;
        };
        // Each key inherits every row the previous settings left and changes only the values set
        // just before it.
        record.p[0][0] = 0.5f;
        record.p[1][0] = 0.5f;
        compare("MP_calcPixelReExposePicture", kTestSide);
        record.p[0][0] = 0.4f;
        compare("MP_calcPixelSyntheticExposePicture", kTestSide);
        setIntensityRows(&record);
        compare("MP_calcPixelColorIntensity", kTestSide);
        record.p[0][0] = 0.5f;
        setIntensityRowsFromOne(&record);
        compare("MP_calcPixelDeNoiseMedian", kTestSide);
        record.p[0][0] = 0.5f;
        setIntensityRowsFromOne(&record);
        compare("MP_calcPixelSharpen", kTestSide);
        // Sets indices 0 to 8, nine values of row 0, for the colour-space conversion.
        for (int i = 0; i <= 8; ++i)
            record.p[0][i] = 0.5f;
        compare("MP_calcPixelColorSpaceConversion", kTestSide);
        record.p[0][0] = 0.5f;
        record.p[1][0] = 0.445f;
        for (int i = 0; i < 12; ++i)
            record.p[2][i] = kRamp[i];
        record.p[3][0] = 0.0f;
        record.p[3][1] = 100.0f;
        for (float& v : record.p[4])
            v = 0.0f;
        const bool denoiseOnCpu = compare("MP_calcPixelDeNoiseLumHD", kDenoiseSide);
        // MP_calcPixelHDLumSharpen is never timed itself; it takes the flag measured for
        // MP_calcPixelDeNoiseLumHD at the 500 side.
        MP_SetKernelForceCPU("MP_calcPixelHDLumSharpen", denoiseOnCpu ? 1 : 0);
    }
    MP_Free(source);
    MP_Free(destination);
    // Reports the total time of the comparison, allocation and buffer-copy measurement included.
    LogPrintf("compareKernelSpeeds: %g ms\n", MP_GetElapsedMs(start));
}
