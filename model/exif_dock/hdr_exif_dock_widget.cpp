/*
 * Shows an exposure's EXIF metadata in a dock as a column of collapsible sections, each holding an
 * HTML table in a text browser, plus a button that opens the GPS position of the current series'
 * master in the browser. ShowExposure copies the exposure's title and table maps, fills the
 * section of each key present and hides the rest. resizeContent sizes each visible section from
 * its table's row count and fixes the content widget to their sum. Each section's collapse signal
 * and showEvent rerun it, and showEvent also sets the button's visibility and the dock's width
 * rules for floating or docked.
 */
#include "hdr_exif_dock_widget.h"

#include "common/desktop_services.h"
#include "common/log.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/hdr_collapsible.h"
#include "model/exposure.h"
#include "model/exposure_series.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// Base of the map link; MapUrl appends a fragment with the signed coordinates.
const char* const HDRExifDockwidget::MapServiceAddress = "https://www.openstreetmap.org/";

namespace {

// Sizes in pixels; resizeContent adds 20 to the section width for the content widget and 20 more
// for the dock.
constexpr int kMinimumSide = 282;
constexpr int kSectionWidth = 580;
constexpr int kFoldedHeight = 50;

// Only the first two sections start expanded, both at construction and in ResetSections.
bool SectionExpandedAtStart(int i) { return i < 2; }

// The GPS button and map link read the master of the current series, not the exposure on show;
// null without a series.
CExposure* CurrentMaster()
{
    CExposureSeries* series = CExposureSeries::GetCurrent();
    return series ? series->GetMaster() : nullptr;
}

}  // namespace

HDRExifDockwidget::HDRExifDockwidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    setMinimumSize(kMinimumSide, kMinimumSide);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    QVBoxLayout* layout = ContentLayout();
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Section i shows metadata key i + 1 (see ShowExposure).
    for (int i = 0; i < SectionCount; ++i) {
        auto* section = new HDRCollapsible(this);
        layout->addWidget(section);
        section->setStyleSheet("padding-top: 0px;");
        // Titles come from the file (the maker note's is its Make text): never interpret them as markup.
        section->TitleLabel()->setTextFormat(Qt::PlainText);
        auto* browser = new QTextBrowser(section);
        section->AddWidget(browser, true, true);
        browser->setStyleSheet("padding-top: 6px;");
        browser->setContextMenuPolicy(Qt::NoContextMenu);
        browser->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
        browser->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
        section->SetExpanded(SectionExpandedAtStart(i));
        m_Sections[std::size_t(i)] = section;
        m_Tables[std::size_t(i)] = browser;
    }
    for (HDRCollapsible* section : m_Sections)
        connect(section, &HDRCollapsible::collapse, this, &HDRExifDockwidget::resizeContent);

    auto* gap = new QLabel(this);
    gap->setFixedHeight(10);
    layout->addWidget(gap);

    m_pGpsButton = new QPushButton(tr("GPS auf Google Maps öffnen"), this);
    m_pGpsButton->setToolTip("<H4><p>" + tr("tooltip GPS auf Google Maps öffnen") + "</p></H4><p></p>");
    m_pGpsButton->setFixedHeight(30);
    layout->addWidget(m_pGpsButton);
    connect(m_pGpsButton, &QPushButton::clicked, this, &HDRExifDockwidget::gpsButtonClicked);

    ResetSections();
}

void HDRExifDockwidget::ShowExposure(CExposure* e)
{
    if (!e) {
        setWindowTitle(Title());
        m_bHasMetadata = false;
        m_MetadataTitles.clear();
        m_MetadataTables.clear();
        for (HDRCollapsible* section : m_Sections) section->hide();
        return;
    }
    setWindowTitle(Title() + ": " + e->GetFileName());
    const CExposure::ExifTables exif = e->GetExif();
    // The maps are kept so resizeContent can count table rows later without the exposure.
    m_MetadataTitles = *exif.titles;
    m_MetadataTables = *exif.tables;
    m_bHasMetadata = true;
    // A key missing from the titles hides its section, even when the tables hold an entry for it.
    for (int key = 1; key <= SectionCount; ++key) {
        HDRCollapsible* section = m_Sections[std::size_t(key - 1)];
        if (!m_MetadataTitles.contains(key)) {
            section->hide();
            continue;
        }
        section->SetTitle(m_MetadataTitles.value(key));
        m_Tables[std::size_t(key - 1)]->setHtml(m_MetadataTables.value(key));
        section->show();
    }
    resizeContent();
}

void HDRExifDockwidget::ResetSections()
{
    for (int i = 0; i < SectionCount; ++i) {
        HDRCollapsible* section = m_Sections[std::size_t(i)];
        // blockSignals returns the previous state, which is restored afterwards, so a signal from
        // SetExpanded does not reach resizeContent during the reset and an outer block stays in
        // force.
        const bool blocked = section->blockSignals(true);
        section->SetExpanded(SectionExpandedAtStart(i));
        section->blockSignals(blocked);
    }
}

void HDRExifDockwidget::resizeContent()
{
    // Without metadata the sections are hidden and nothing is sized.
    if (!m_bHasMetadata) return;
    int sum = 0;
    for (int i = 0; i < SectionCount; ++i) {
        HDRCollapsible* section = m_Sections[std::size_t(i)];
        if (section->isHidden()) continue;
        int height = kFoldedHeight;
        if (section->IsExpanded()) {
            // An expanded section takes 17 pixels per "<tr>" (any case) plus 67: 10 rows give 237.
            // With a folded one (50), the content becomes 600 wide and 237 + 50 + 50 = 337 tall.
            const int rows = int(m_MetadataTables.value(i + 1).count("<tr>", Qt::CaseInsensitive));
            height = 17 * rows + 67;
        }
        section->setFixedSize(kSectionWidth, height);
        sum += height;
    }
    const int contentWidth = kSectionWidth + 20;
    ContentWidget()->setFixedSize(contentWidth, sum + 50);
    setMaximumWidth(contentWidth + 20);
}

QString HDRExifDockwidget::MapUrl()
{
    const CExposure* master = CurrentMaster();
    if (!master) return QString();
    const QString latitude = master->GetGpsLatitudeDecimal();
    if (latitude.isEmpty()) return QString();   // the button is hidden then; a stray click opens nothing
    const QString longitude = master->GetGpsLongitudeDecimal();
    // Refs S and W negate the coordinate: latitude 48.2 with ref S becomes -48.2; any other ref
    // leaves it positive.
    const QString latitudeSign = master->m_strGpsLatitudeRef == "S" ? "-" : "";
    const QString longitudeSign = master->m_strGpsLongitudeRef == "W" ? "-" : "";
    return QString(MapServiceAddress) + "#map=17/" + latitudeSign + latitude + "/" + longitudeSign + longitude;
}

void HDRExifDockwidget::gpsButtonClicked()
{
    const QString url = MapUrl();
    if (url.isEmpty()) return;
    DesktopServices::openUrl(QUrl(url));
    if (MP_UI_GetLogOutput()) LogPrintf("OpenURL: %s\n", qPrintable(url));
}

void HDRExifDockwidget::closeEvent(QCloseEvent* event)
{
    // closeClicked is emitted before the default handling closes the dock.
    emit closeClicked();
    QDockWidget::closeEvent(event);
}

void HDRExifDockwidget::showEvent(QShowEvent* event)
{
    const CExposure* master = CurrentMaster();
    m_pGpsButton->setVisible(master && !master->GetGpsLatitudeDecimal().isEmpty());
    QWidget::showEvent(event);
    // Sizing comes before the width rules, so a floating dock's maximum width uses the content's
    // new width.
    resizeContent();
    if (!isVisible()) return;
    // Floating: width from 282 to the content width plus 20; docked: a fixed 282.
    if (isFloating()) {
        setMinimumWidth(kMinimumSide);
        setMaximumWidth(ContentWidget()->width() + 20);
    } else {
        setFixedWidth(kMinimumSide);
    }
}
