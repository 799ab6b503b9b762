/*
 * Picks the calculation mode at startup. CPU mode is configured first, then GPU OpenCL is tried
 * through a chain of probes, and any failure becomes an error flag that forces CPU mode.
 * SCalcMethodProbes holds each step as a callable, so the same sequence runs whether
 * RealCalcMethodProbes binds them to the OpenCL manager and a separate test program or other code
 * supplies its own. PrepareKernelSettings takes the flag ChooseCalculationMethod returned and does
 * nothing unless it is 0.
 */
#include "calc_method.h"

#include "common/log.h"
#include "engine/core/mp_state.h"
#include "engine/core/opencl_manager.h"

#include <QProcess>

// Separator line that frames the startup section of the log.
const char* const kStartupRule = "_____________________________________________________________";

// Returns 0 when GPU OpenCL is usable, -2 for a 32-bit program on a 64-bit system, and -1 for any
// other failure. The other failures are the test program exiting nonzero, the library not loading,
// or the GPU limit or init returning nonzero. Each step runs only if the one before it succeeded.
int ChooseCalculationMethod(const SCalcMethodProbes& probes)
{
    LogPrintf("%s\n", kStartupRule);
    LogPrintf("Checking availability of calculation methods\n");

    // CPU mode and its 2^30 limit are set before any probe, so they stand whatever OpenCL does.
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_CPU, 1073741824.0);
    LogPrintf("CPU -> possible maximum picture size: %g Megapixel\n", MP_UI_GetMaxPictureSize(MP_CALCMODE_CPU));

    int siErrorFlag = 0;
    if (probes.is32BitOn64BitSystem()) {
        LogPrintf("Running 32-Bit Version on 64-bit System\n");
        siErrorFlag = -2;
    } else {
        const int code = probes.runTestProgram();
        LogPrintf("Velkorn = %d\n", code);
        if (code != 0 || !probes.loadLibrary()) {
            siErrorFlag = -1;
        } else {
            const int limitResult = probes.setMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU);
            LogPrintf("g_OpenCLManager.setMaxMemAllocSize finished, error: %d\n", limitResult);
            if (limitResult != 0) {
                siErrorFlag = -1;
            } else {
                LogPrintf("call MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_GPU)\n");
                MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_GPU);
                LogPrintf("OpenCL GPU -> possible maximum picture size: %g Megapixel\n",
                          MP_UI_GetMaxPictureSize(MP_CALCMODE_OPENCL_GPU));
                LogPrintf("call MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU,0.0)\n");
                // The OpenCL CPU limit is zeroed on this success path as well as on failure.
                MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, 0.0);
                LogPrintf("call g_OpenCLManager.init(MP_CALCMODE_OPENCL_GPU)\n");
                siErrorFlag = probes.init(MP_CALCMODE_OPENCL_GPU) == 0 ? 0 : -1;
            }
        }
    }

    LogPrintf("siErrorFlag: %d\n", siErrorFlag);
    if (siErrorFlag != 0) {
        LogPrintf("OpenCL init failed\n");
        // On failure both OpenCL limits are zeroed and CPU is forced; on success the force mode is
        // cleared to NONE instead.
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, 0.0);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 0.0);
        LogPrintf("call MP_UI_SetCalcForceMode(MP_CALCMODE_CPU)\n");
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    } else {
        LogPrintf("OpenCL init successful\n");
        LogPrintf("call MP_UI_SetCalcForceMode(MP_CALCMODE_NONE)\n");
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    }
    LogPrintf("%s\n", kStartupRule);
    LogPrintf("OpenCL initialisation finished\n");
    return siErrorFlag;
}

// Loads the stored kernel settings, or measures kernel speeds and saves them when loading fails.
// Either way, calcPixelPerKernelPack runs last on the settings now present.
void PrepareKernelSettings(int siErrorFlag, const SCalcMethodProbes& probes)
{
    if (siErrorFlag != 0)
        return;
    if (!probes.loadKernelSettings()) {
        probes.checkKernelSpeeds();
        probes.saveKernelSettings();
    }
    probes.calcPixelPerKernelPack();
}

// Runs the program with no arguments, forwarding its output to this process's channels. Returns -1
// if it fails to start, runs past timeoutMs or does not exit normally; otherwise returns its exit
// code, which the caller treats as failure when nonzero.
int RunTestProgram(const QString& program, int timeoutMs)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments({});
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted())
        return -1;
    // A hanging driver must not keep the program from starting.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits for the killed process to end before returning.
        process.waitForFinished();
        return -1;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// Returns false, so the real probes never take the -2 path.
bool Is32BitProgramOn64BitSystem() { return false; }

// Binds each probe to the OpenCLManager singleton. The test program path is captured by value, so
// it stays valid after this function returns.
SCalcMethodProbes RealCalcMethodProbes(const QString& programFolder)
{
    SCalcMethodProbes probes;
    probes.is32BitOn64BitSystem = &Is32BitProgramOn64BitSystem;
    const QString testProgram = programFolder + QStringLiteral("/Velkorn");
    probes.runTestProgram = [testProgram] { return RunTestProgram(testProgram); };
    probes.loadLibrary = [] { return OpenCLManager::getInstance()->loadLibrary(); };
    probes.setMaxMemAllocSize = [](int mode) { return OpenCLManager::getInstance()->setMaxMemAllocSize(mode); };
    probes.init = [](int mode) { return OpenCLManager::getInstance()->init(mode); };
    probes.loadKernelSettings = [] { return OpenCLManager::getInstance()->loadKernelSettings(); };
    probes.checkKernelSpeeds = [] { OpenCLManager::getInstance()->checkKernelSpeeds(); };
    probes.saveKernelSettings = [] { OpenCLManager::getInstance()->saveKernelSettings(); };
    probes.calcPixelPerKernelPack = [] { OpenCLManager::getInstance()->calcPixelPerKernelPack(); };
    return probes;
}
