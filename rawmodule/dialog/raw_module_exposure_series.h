#pragma once

// The left column of the RAW adjustment window: one developed thumbnail per usable image of the series,
// captioned with the file name, the master image marked. Clicking a thumbnail makes its image the one the
// large preview develops. The column is shown only when the series holds more than one usable image.

#include "raw_module_label.h"

#include "foundation/gui/section_frames.h"
#include "rawmodule/values/raw_module_data.h"

#include <QGroupBox>
#include <QVarLengthArray>

class CRawModuleExposure;
class QLabel;
class QVBoxLayout;

// The thumbnail picture: developed like the large preview, into the one result buffer all thumbnails share.
class CRawModuleExposureLabel : public CRawModuleLabel
{
    Q_OBJECT
public:
    explicit CRawModuleExposureLabel(CRawModuleExposure* exposure);

    Helper::CGrowingBuffer<ushort>* GetResultBuffer() override;
    void OnImageShown(const Helper::SImageView&) override {}

    CRawModuleExposure* m_pExposure = nullptr;

protected:
    int ExposureIndexOfOwner() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawSelectionFrame(QPainter* painter) const;
};

class CRawModuleExposureSeries;

// One thumbnail of the strip: the picture, the file name as the box's title and the master mark.
class CRawModuleExposure : public QGroupBox
{
    Q_OBJECT
public:
    explicit CRawModuleExposure(CRawModuleExposureSeries* series);
    ~CRawModuleExposure() override;

    // The title from the image's file name, shortened in the middle to the box's width; nothing changes
    // when the image is no longer in the current series.
    void UpdateTitle();

    // The size the picture and the master mark need: a long file name never widens the box (a group box
    // would otherwise grow to its whole title, past the strip's edge, and the title would never be shortened).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    CRawModuleExposureSeries* m_pSeries = nullptr;
    bool m_bSelected = false;
    bool m_bMaster = false;
    // Index of the image in the series' list of images; -1 until set.
    int m_iExposure = -1;
    CRawModuleExposureLabel* m_pLabel = nullptr;
    QLabel* m_pMasterLabel = nullptr;

signals:
    void SigClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

class CRawModuleExposureSeries : public GUI::CScrollArea
{
    Q_OBJECT
public:
    explicit CRawModuleExposureSeries(QWidget* parent);
    ~CRawModuleExposureSeries() override;

    // Builds the thumbnails from the current series: one per real image (no synthetic, dark or flat frame),
    // the master selected.
    void Fill();
    // Removes every thumbnail.
    void Clear();
    // Strip position of the selected thumbnail; -1 when none is selected.
    int GetSelectedIndex() const;
    // Series index of the selected thumbnail's image; -1 when no thumbnail is selected.
    int SelectedExposureIndex() const;
    // Passes the request to every thumbnail in strip order, only while the strip is visible.
    void UpdateThumbnails(bool recalculate, const SRawModuleData& values);

    // The thumbnails in strip order; the strip owns them.
    QVarLengthArray<CRawModuleExposure*, 256> m_Exposures;

signals:
    void SigUpdate(quint32 uiUpdateFlags);

private slots:
    void OnExposureClicked(int iIdx);
    void OnSliderValueChanged(int iValue);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void DeleteThumbnails();

    QVBoxLayout* m_pLayout = nullptr;
};
