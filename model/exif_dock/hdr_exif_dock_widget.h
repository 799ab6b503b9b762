#pragma once

// The dock that shows the metadata of the current image: one foldable section per metadata model the
// image's file provides (main and advanced EXIF, GPS, maker note, interoperability, IPTC, XMP, GeoTIFF), and
// a button that opens a web map at the photo's GPS position. GUI thread only.
//
// The dock keeps its own copy of the shown metadata: the exposure it came from is deleted with its series on
// every new or loaded project while the dock lives on.

#include "foundation/dialogs/hdr_dock_widget.h"

#include <QMap>
#include <QString>

#include <array>

class CExposure;
class HDRCollapsible;
class QPushButton;
class QTextBrowser;

class HDRExifDockwidget : public HDRDockWidget
{
    Q_OBJECT
public:
    static constexpr int SectionCount = 8;
    // The page of the public map service; the position goes into the fragment "#map=<zoom>/<lat>/<lon>".
    static const char* const MapServiceAddress;

    HDRExifDockwidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Shows the metadata of e (read from its file on first use); null hides every section and restores the
    // plain title.
    void ShowExposure(CExposure* e);
    // Unfolds the first two sections and folds the others, without signals and without a re-size.
    void ResetSections();

    void GetHelpText(QString& text) override { (void)text; }

    HDRCollapsible* Section(int i) const { return m_Sections[std::size_t(i)]; }
    QTextBrowser* Table(int i) const { return m_Tables[std::size_t(i)]; }
    QPushButton* GpsButton() const { return m_pGpsButton; }
    // The map address for the current series' master, or an empty URL when there is no master or no position.
    static QString MapUrl();

signals:
    void closeClicked();

public slots:
    void resizeContent();
    void gpsButtonClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::array<HDRCollapsible*, SectionCount> m_Sections{};
    std::array<QTextBrowser*, SectionCount> m_Tables{};
    QPushButton* m_pGpsButton = nullptr;
    bool m_bHasMetadata = false;
    QMap<int, QString> m_MetadataTitles;
    QMap<int, QString> m_MetadataTables;
};
