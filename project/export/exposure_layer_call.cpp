/*
 * Keeps one process-wide writer in a function-local static and sends each exposure layer write to
 * it when it is set, or to CResultExports::writeExposureImage otherwise. setWriter replaces the
 * writer outright. Scoped moves the current writer aside on construction and moves it back in its
 * destructor, so nested scopes unwind in reverse order.
 */
#include "exposure_layer_call.h"

#include "result_exports.h"

#include <utility>

namespace ExposureLayerCall {

namespace {
Writer& installedWriter()
{
    static Writer writer;
    return writer;
}
}  // namespace

bool writeExposureImage(const QString& path, const quint16* rgb48, const quint16* weight, const qint16* weightOffset,
                        int width, int height, int index, const QString& masterPath)
{
    // Copy before calling: a writer may replace itself while it runs.
    if (const Writer writer = installedWriter()) {
        writer(path, rgb48, weight, weightOffset, width, height, index, masterPath);
        return true;
    }
    CResultExports::writeExposureImage(path, rgb48, weight, weightOffset, width, height, index, masterPath);
    return true;
}

void setWriter(Writer writer) { installedWriter() = std::move(writer); }

Scoped::Scoped(Writer writer) : m_previous(std::move(installedWriter())) { installedWriter() = std::move(writer); }

Scoped::~Scoped() { installedWriter() = std::move(m_previous); }

}  // namespace ExposureLayerCall
