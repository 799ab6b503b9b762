// The assistants' fixed steps of the pipeline: optimiser, film type, colour toning, selective painter.

#include "post_processing.h"

void CPostProcessing::OptimizerDeNoise(int, int, bool, unsigned short*, int, int) {}
void CPostProcessing::OptimizerFinish(int, int, bool, unsigned short*, int, int) {}
void CPostProcessing::ApplyFilmType(int, int, bool, unsigned short*, int, int) {}
void CPostProcessing::ApplyColourTone(int, int, bool, unsigned short*, int, int, int, float, float) {}
void CPostProcessing::ApplySelectivePainter(unsigned short*, int, int) {}
