#pragma once

// What the sequence player reads of an exposure series: the images with their weight planes, de-ghosting
// maps and file names, all of one size. The program's series is read through SeriesSequenceSource; tests
// hand the player a source of their own.

#include <QSize>
#include <QString>

class ISequenceSource
{
public:
    virtual ~ISequenceSource();
    virtual int Count() const = 0;
    // Null for an index outside 0..Count() - 1 or a missing buffer.
    virtual const unsigned short* Image(int index) const = 0;        // RGB48
    virtual const unsigned short* WeightPlane(int index) const = 0;  // unsigned 16-bit HDR weight
    virtual const short* DeGhostMap(int index) const = 0;            // signed 16-bit de-ghosting map
    virtual QString FileName(int index) const = 0;
    virtual QSize ImageSize() const = 0;
};

// The main window's current series, at preview size while the preview mode is on. Nothing without a
// series.
class SeriesSequenceSource : public ISequenceSource
{
public:
    int Count() const override;
    const unsigned short* Image(int index) const override;
    const unsigned short* WeightPlane(int index) const override;
    const short* DeGhostMap(int index) const override;
    QString FileName(int index) const override;
    QSize ImageSize() const override;
};
