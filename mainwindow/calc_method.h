#pragma once

// The choice between OpenCL on the GPU and the CPU at start-up, and the kernel speed settings after it.
//
// The outside effects come in as replaceable operations, so that every branch can be driven without a GPU:
// the program passes RealCalcMethodProbes(), tests pass fakes. Each step logs its line.

#include <QString>

#include <functional>

struct SCalcMethodProbes
{
    // A 32-bit program on a 64-bit system: OpenCL is not tried.
    std::function<bool()> is32BitOn64BitSystem;
    // Runs the OpenCL test program; its exit code, -1 when it could not be started or did not end in time.
    std::function<int()> runTestProgram;
    // The OpenCL manager's operations.
    std::function<bool()> loadLibrary;
    std::function<int(int mode)> setMaxMemAllocSize;
    std::function<int(int mode)> init;
    std::function<bool()> loadKernelSettings;
    std::function<void()> checkKernelSpeeds;
    std::function<void()> saveKernelSettings;
    std::function<void()> calcPixelPerKernelPack;
};

// The line of 61 underscores that frames the start-up's sections in the log.
extern const char* const kStartupRule;

// Sets the CPU mode with a 1 GiB limit, then tries OpenCL on the GPU; returns siErrorFlag: 0 with the GPU
// set up (calculation mode 3, nothing forced), -1 when the test program, the library, the device limit or
// the initialisation failed, -2 for a 32-bit program on a 64-bit system (both: CPU forced, OpenCL limits 0).
int ChooseCalculationMethod(const SCalcMethodProbes& probes);

// With siErrorFlag 0: loads the stored per-kernel decisions, or measures and stores them when none are
// stored, then sets the pixels per kernel pack. Otherwise nothing.
void PrepareKernelSettings(int siErrorFlag, const SCalcMethodProbes& probes);

// Starts program by its path, without arguments and without a shell, and waits at most timeoutMs. Its exit
// code; -1 when it cannot be started, crashes, or does not end in time (it is then killed). What it
// prints goes to this program's standard output.
int RunTestProgram(const QString& program, int timeoutMs = 30000);

// This build is a 64-bit program: never a 32-bit one on a 64-bit system.
bool Is32BitProgramOn64BitSystem();

// The real operations: the test program `Velkorn` in programFolder and the process-wide OpenCL manager.
SCalcMethodProbes RealCalcMethodProbes(const QString& programFolder);
