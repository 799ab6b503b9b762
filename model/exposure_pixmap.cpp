// Exposure pixmaps: images rendered through the engine's display conversion into the shared work buffer.

#include "exposure.h"

QPixmap* IExposure::RenderPreviewPixmapFiltered(QPixmap* out, const unsigned short*, int, int, int, int)
{
    return out;
}
