#pragma once

// The benchmark run's timetable, without the window: which operators a frame runs at an elapsed time, with
// which parameter rows, where the view pans, and the grey copy of the test picture a frame starts from.
//
// The run has five timed phases of 5 s, one operator each, in the open intervals (0, 5000) ... (20000, 25000)
// ms; a frame exactly on an edge runs nothing. After 25 s a sixth phase animates two operators until the
// window closes. Every parameter is a float: the sines take their argument rounded to float.

#include <QImage>

#include <vector>

struct MP_Params;

constexpr int kBenchmarkSize = 512;            // the work image is kBenchmarkSize x kBenchmarkSize pixels
constexpr int kBenchmarkTimedPhases = 5;
constexpr double kBenchmarkPhaseMs = 5000.0;
constexpr double kBenchmarkRunMs = 25000.0;    // the result is due after this
constexpr double kBenchmarkReportMs = 25250.0; // frames rebuild the report only before this

// 1..5 for a time inside a timed phase, 6 after the run, 0 on an edge (0, 5000, ..., 25000) or before it.
int BenchmarkPhaseOf(double elapsedMs);
// The statistics slot 0..4 a frame at elapsedMs counts in; -1 for an edge or a time outside the run.
int BenchmarkStatisticsSlot(double elapsedMs);
// The column the pan moves toward in timed phase 1..5: 0, 512, 1024, 1536, 2048.
float BenchmarkPanTarget(int phase);
// Phase 6: the pan and its target together, sweeping over the whole picture and back.
float BenchmarkSweepPan(double elapsedMs);

// The kernel keys a phase runs, in order, on one record (empty for 0).
std::vector<const char*> BenchmarkKernelsOf(int phase);
// Writes the rows of run `step` (an index into BenchmarkKernelsOf(phase)) at elapsedMs into params. Rows the
// operator does not read are left as they are; the geometry row is zeroed.
void BenchmarkSetPhaseRows(int phase, int step, double elapsedMs, MP_Params& params);

// The pan after one frame: moves toward target by frameMs x (target - pan) x 0.005, at least one column,
// never past the target.
float BenchmarkNextPan(float pan, float target, float frameMs);

// Fills work (RGB48, kBenchmarkSize square) with the green channel of picture's columns from trunc(pan),
// as the high byte of all three channels. Pixels outside the picture are left as they are; a null picture
// leaves work untouched.
void BenchmarkCopyGreyWindow(const QImage& picture, float pan, unsigned short* work);

// The test picture as the work image needs it: the green channel's byte of every pixel, made once so that
// a frame reads a sixth of what a copy of ready work rows would read (the copy spreads each byte into the
// high bytes of the three channels).
struct SBenchmarkGreyPicture
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> green;
};
SBenchmarkGreyPicture BenchmarkGreyPicture(const QImage& picture);
// The same copy as above from the prepared picture.
void BenchmarkCopyGreyWindow(const SBenchmarkGreyPicture& picture, float pan, unsigned short* work);
