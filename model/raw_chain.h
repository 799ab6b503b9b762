#pragma once

// The RAW development chain as data: which operators a set of development values runs, in which order, and
// which share of the progress each one takes. CExposureSeries::CalcRAWAdjustOnBuffer executes exactly this
// plan; tests and the benchmark read it without touching pixels.

#include <vector>

struct SRawModuleData;

struct SRawChainStep
{
    const char* key = nullptr;   // kernel key of the operator
    int row = 0;                 // 1..40: the chain row it belongs to (two rows run their operator twice)
    float cost = 0.0f;           // the run's relative cost (its share for a row that runs twice)
    float start = 0.0f;          // progress start of the run
    float span = 0.0f;           // progress span of the run
};

// The runs the values ask for, in chain order, with the progress placed in [progressStart,
// progressStart + progressSpan]. Empty when every value is neutral. Values that are not finite count as
// neutral and all others are limited to 0..1, as the run reads them.
std::vector<SRawChainStep> BuildRawChainPlan(const SRawModuleData& values, float progressStart, float progressSpan);
