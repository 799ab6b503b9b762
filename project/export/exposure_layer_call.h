#pragma once

// The call point of the exposure layer writer: the series export writes each exposure through it. Without an
// installed writer it is the result exports' layer writer (one file per exposure, its weight as alpha, the
// master's metadata); tests install a recording writer for a scope. GUI thread.

#include <QString>

#include <functional>

namespace ExposureLayerCall {

using Writer = std::function<void(const QString& path, const quint16* rgb48, const quint16* weight,
                                  const qint16* weightOffset, int width, int height, int index,
                                  const QString& masterPath)>;

// Writes one exposure layer through the installed writer, or the layer writer itself; always true (the
// writer reports its own failures).
bool writeExposureImage(const QString& path, const quint16* rgb48, const quint16* weight, const qint16* weightOffset,
                        int width, int height, int index, const QString& masterPath);

// Installs the process-wide writer; an empty function removes it.
void setWriter(Writer writer);

// Installs a writer for the lifetime of the object and puts the previous one back afterwards.
class Scoped
{
public:
    explicit Scoped(Writer writer);
    ~Scoped();
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    Writer m_previous;
};

}  // namespace ExposureLayerCall
