// The two process-wide work buffers of the pipeline and the result pixmap.

#include "post_processing.h"

bool CPostProcessing::PrepareSource(const unsigned short*, QSize, QSize, bool) { return false; }
unsigned short* CPostProcessing::GetResultBuffer() { return nullptr; }
QSize CPostProcessing::GetResultSize() { return QSize(); }
unsigned short* CPostProcessing::GetThumbnailBuffer() { return nullptr; }
QSize CPostProcessing::GetThumbnailSize() { return QSize(); }
QPixmap CPostProcessing::GetResultPixmap(bool, bool) { return QPixmap(); }
void CPostProcessing::FreeWorkBuffers() {}
