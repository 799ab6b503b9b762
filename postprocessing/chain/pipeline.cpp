// The processing pipeline: grey conversion, the operator chain and the finishing steps.

#include "post_processing.h"

void CPostProcessing::Process(int, int, bool) {}
void CPostProcessing::ReadDockOverrides() {}
bool CPostProcessing::IsOperatorActive(const SPPOperator&) { return false; }
bool CPostProcessing::PreviousStepOnCpu(int) const { return true; }
bool CPostProcessing::NextStepOnCpu(int) const { return true; }
