/*
 * Renders the shown presets one after another so they can be compared, either in the variant
 * browser or as a JPEG and HTML gallery on disk. Both runs reach the dock only through
 * IPresetActionHost: ShownPresetTiles and HighlightedPresetTile choose the tiles, applyTile sends
 * each preset through the main window, and the main window's display image is then read back. Each
 * run records the preview mode and zoom before it starts and puts them back at the end, unless the
 * browser returns -2. The thumbnail overlay, set through MP_UI_SetThumbnailMode with its progress
 * and elapsed values, reports progress while the loop runs.
 */
#include "preset_browser_actions.h"

#include "hdr_algorithm_browser.h"
#include "preset_gallery_page.h"

#include "common/desktop_services.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/program_version.h"
#include "common/runtime_state.h"
#include "common/statistics_services.h"
#include "engine/core/mp_alloc.h"
#include "engine/core/mp_state.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "model/exposure.h"
#include "model/exposure_series.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <vector>

IPresetActionHost::~IPresetActionHost() = default;

namespace {

QString DockText(const char* text) { return QCoreApplication::translate("HDRPresetsDockWidget", text); }
QString ProgramText(const char* text) { return QCoreApplication::translate("Program", text); }

// Decides whether confirmation questions are asked. Without an options window instance they are
// asked.
bool SecurityQueries()
{
    OptionsWindowServices* options = OptionsWindowServices::instance();
    return options ? options->securityQueriesEnabled() : true;
}

// A question with "Ja" and the default "Nein"; true only for "Ja".
bool AskYes(QWidget* parent, const char* title, const char* text)
{
    HDRMessageBox box(parent, QMessageBox::Question, DockText(title), DockText(text), DockText("Ja"), DockText("Nein"));
    box.exec();
    return box.isDefaultButtonClicked();
}

// Frees the variant images handed to the browser.
struct VariantBuffers
{
    // Holds every image handed to SetVariant in one run. MP_Free runs on each of them when the run
    // returns, so the browser is reset with SetVariantCount(0) before that happens.
    std::vector<unsigned char*> blocks;
    ~VariantBuffers()
    {
        for (unsigned char* b : blocks) MP_Free(b);
    }
};

// The display image as 8-bit RGB (the high byte of each sample), halved by taking every second pixel of every
// second row when halve is set. Null when the allocation fails.
unsigned char* MakeVariantImage(const unsigned short* display, int displayWidth, int displayHeight, bool halve,
                                int* width, int* height)
{
    // Example: a 1000x667 display halved gives 500x333. Output row y reads source row 2y, output
    // column x reads source column 2x, and each pixel is three unsigned shorts.
    const int step = halve ? 2 : 1;
    *width = halve ? displayWidth / 2 : displayWidth;
    *height = halve ? displayHeight / 2 : displayHeight;
    // A zero-sized display, or one only 1 pixel wide or high when halved, gives no image, and
    // nothing is allocated.
    if (*width <= 0 || *height <= 0) return nullptr;
    auto* out = static_cast<unsigned char*>(MP_Malloc(std::size_t(*width) * std::size_t(*height) * 3));
    if (!out) return nullptr;
    unsigned char* d = out;
    for (int y = 0; y < *height; ++y) {
        // Offsets are computed in size_t so that large displays do not overflow int.
        const unsigned short* row = display + std::size_t(y) * step * std::size_t(displayWidth) * 3;
        for (int x = 0; x < *width; ++x) {
            const unsigned short* p = row + std::size_t(x) * step * 3;
            *d++ = static_cast<unsigned char>(p[0] >> 8);
            *d++ = static_cast<unsigned char>(p[1] >> 8);
            *d++ = static_cast<unsigned char>(p[2] >> 8);
        }
    }
    return out;
}

// A photograph counts as loaded when the main window returns a display image. The size it reports
// is ignored.
bool HasPhotograph(MainWindowServices* main)
{
    int width = 0;
    int height = 0;
    return main && main->getDisplayImage(&width, &height) != nullptr;
}

}  // namespace

// Stops scanning once limit tiles are collected, so tiles after that are never queried. A limit of
// 0 gives an empty list.
QList<int> ShownPresetTiles(const IPresetActionHost& host, int limit)
{
    QList<int> shown;
    for (int i = 0; i < host.tileCount() && shown.size() < limit; ++i) {
        if (host.isTileShown(i)) shown << i;
    }
    return shown;
}

// Scans to the end, so when several tiles are highlighted the last one wins.
int HighlightedPresetTile(const IPresetActionHost& host)
{
    int highlighted = -1;
    for (int i = 0; i < host.tileCount(); ++i) {
        if (host.isTileHighlighted(i)) highlighted = i;
    }
    return highlighted;
}

void RunPresetBrowser(IPresetActionHost& host)
{
    MainWindowServices* main = MainWindowServices::instance();
    HDRAlgorithmBrowser* browser = HDRAlgorithmBrowser::Instance();
    // Without a photograph there is nothing to render; without the browser nothing to show it in.
    if (!browser || !HasPhotograph(main)) return;
    main->AddUsage(QStringLiteral("0609_PresetBrowser"));

    // At most AlgorithmBrowserRules::kMaxVariants tiles go to the browser. Further shown tiles are
    // dropped without a message.
    const QList<int> shown = ShownPresetTiles(host, AlgorithmBrowserRules::kMaxVariants);
    const int m = int(shown.size());
    if (m == 0) {
        HDRMessageBox box(host.actionParent(), QMessageBox::Information, DockText("Leere Auswahl"),
                          DockText("Aktuell sind keine Voreinstellungen ausgewählt"), QString(), DockText("Ok"));
        box.exec();
        return;
    }
    // The question is asked only above 100 tiles and only when security queries are on. Declining
    // ends the run before any state has changed.
    if (SecurityQueries() && m > 100 &&
        !AskYes(host.actionParent(), "Viele Bilder zur Berechnung",
                "Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. Wollen Sie diese wirklich berechnen "
                "lassen?"))
        return;

    // Records the mode before the run, so that the end of the run toggles back only if this run
    // switched it.
    const bool previewBefore = RuntimeState::IsPreviewMode();
    // Stops the timer so that no background preview tick runs while tiles are applied one by one.
    host.StopPreviewCalculation();
    main->saveZoomState();
    if (!RuntimeState::IsPreviewMode()) main->togglePreviewModeButton();   // variants at preview size
    // Read before any tile is applied, because applyTile moves the highlight to the tile it
    // applies.
    const int highlighted = HighlightedPresetTile(host);

    MP_UI_SetThumbnailMode(1);
    MP_UI_SetThumbnailElapsed(0.0f);
    const QDateTime start = PresetActionClock::now();
    QStringList names;
    // Images of an earlier run may be freed by now: none of them may survive into this one, and a highlighted
    // tile that is not shown marks nothing.
    browser->SetVariantCount(0);
    browser->m_iCurrentVariant = -1;
    VariantBuffers buffers;
    // From 30 variants on, each image is stored at half width and half height, which is a quarter
    // of the memory.
    const bool halve = m >= 30;
    for (int j = 0; j < m; ++j) {
        host.applyTile(shown[j]);
        // Progress counts the tile just applied: with m = 4 it reads 0.25, 0.5, 0.75 and 1.
        MP_UI_SetThumbnailProgress(static_cast<float>(j + 1) / static_cast<float>(m));
        MP_UI_SetThumbnailElapsed(static_cast<float>(start.msecsTo(PresetActionClock::now())));
        int displayWidth = 0;
        int displayHeight = 0;
        const unsigned short* display = main->getDisplayImage(&displayWidth, &displayHeight);
        int width = 0;
        int height = 0;
        // When there is no display image or the allocation fails, slot j gets no image. Its name
        // is still added, so names stay aligned with variant indices.
        unsigned char* image = display ? MakeVariantImage(display, displayWidth, displayHeight, halve, &width, &height)
                                       : nullptr;
        if (image) {
            buffers.blocks.push_back(image);
            browser->SetVariant(image, j, width, height);
        }
        names << host.tileCategoryAndName(shown[j]);
        // Marks the variant of the tile highlighted before the run as current. It stays -1 when
        // that tile is not among the shown ones.
        if (shown[j] == highlighted) browser->m_iCurrentVariant = j;
    }
    MP_UI_SetThumbnailMode(0);
    host.StopPreviewCalculation();
    LogPrintf("Create Images: %lld ms\n", static_cast<long long>(start.msecsTo(PresetActionClock::now())));

    // The count is published only after every image has been set.
    browser->SetVariantCount(m);
    browser->SetNames(names);
    MessageAnswerHook::exec(browser);
    const int result = browser->m_iSelectedVariant;
    browser->SetVariantCount(0);   // the browser must not keep the buffers freed below
    // buffers are freed when this function returns; nothing below reads them.

    if (result == -2) return;
    // -2 returns before anything is restored. -1 reapplies the tile highlighted before the run. An
    // index from 0 to m-1 applies that shown tile, so with shown = {4, 7, 9}, result 2 applies
    // tile 9. Any other value applies nothing.
    const int tile = result >= 0 && result < m ? shown[result] : (result == -1 ? highlighted : -1);
    if (tile >= 0) host.applyTile(tile);
    // Preview mode is switched back only if this run changed it, and then the zoom saved before
    // the run is restored.
    if (RuntimeState::IsPreviewMode() != previewBefore) main->togglePreviewModeButton();
    main->restoreZoomState();
    // Tile previews are recomputed only while the dock is shown.
    if (host.isDockVisible()) host.RecalculatePresets(true);
}

void RunPresetGallery(IPresetActionHost& host)
{
    MainWindowServices* main = MainWindowServices::instance();
    CExposureSeries* series = CExposureSeries::GetCurrent();
    // Besides the photograph, the gallery needs the current exposure series, which supplies the
    // camera model and ISO on the page.
    if (!series || !HasPhotograph(main)) return;
    if (StatisticsServices* statistics = StatisticsServices::instance())
        statistics->Add(QStringLiteral("m_iPresetGalleryCreated"), 1);
    main->AddUsage(QStringLiteral("0406_PresetHtmlGallery"));

    const bool previewBefore = RuntimeState::IsPreviewMode();
    main->saveZoomState();
    // The gallery asks whether to render at preview size only when security queries are on and
    // preview mode is off. Without queries it renders at the current size.
    if (SecurityQueries() && !RuntimeState::IsPreviewMode() &&
        AskYes(host.actionParent(), "Vorschaumodus?", "Soll die Gallerie in der Vorschaugröße erzeugt werden?"))
        main->togglePreviewModeButton();

    FileDialogRequest request;
    request.kind = FileDialogRequest::ExistingDirectory;
    request.parent = host.actionParent();
    request.caption = DockText("Speicherpfad auswählen");
    request.startPath = main->lastDialogPath();
    const QStringList chosen = MessageAnswerHook::askFiles(request);
    // A cancelled or empty folder choice undoes the preview-mode switch made just above and ends
    // the run.
    if (chosen.isEmpty() || chosen.first().isEmpty()) {
        if (RuntimeState::IsPreviewMode() != previewBefore) main->togglePreviewModeButton();
        return;
    }

    const QDateTime now = PresetActionClock::now();
    // The date is eight digits, year then month then day. The time is QTime::toString with its
    // colons removed, so the folder name holds no colon.
    const QString dateText = QString::asprintf("%04d%02d%02d", now.date().year(), now.date().month(), now.date().day());
    const QString timeText = now.time().toString().remove(QLatin1Char(':'));
    const QString galleryName =
        GallerySafeFileName(ProgramText("VERSION_NAME ZALMO") + QStringLiteral(" Gallery ") + dateText + "_" + timeText);
    QString category = host.GetFilterCategoryName();
    // Category labels shorter than two characters fall back to gallery. This includes the empty
    // label returned when no filter is checked.
    if (category.size() < 2) category = QStringLiteral("gallery");
    category = GallerySafeFileName(category);
    const QString imageFolder = QStringLiteral("images/") + category + QStringLiteral("/");
    const QString galleryFolder = chosen.first() + QStringLiteral("/") + galleryName;
    // mkpath creates the gallery folder and its images/<category>/ subfolder in one call.
    QDir().mkpath(galleryFolder + QStringLiteral("/") + imageFolder);

    host.StopPreviewCalculation();
    MP_UI_SetThumbnailMode(2);
    MP_UI_SetEscapePressed(0);
    const int highlighted = HighlightedPresetTile(host);
    // Unlike the browser, every shown tile is rendered, with no limit.
    const QList<int> shown = ShownPresetTiles(host, host.tileCount());
    const int count = int(shown.size());

    QStringList files;
    // The 000_ prefix puts the unprocessed image first in file-name order. Presets follow as 001_,
    // 002_ and so on.
    const QString original = QStringLiteral("000_") + GallerySafeFileName(DockText("Originalbild")) + QStringLiteral(".jpg");
    int width = 0;
    int height = 0;
    if (const unsigned short* unprocessed = main->getResultImageSecond(&width, &height))
        main->writeResultImage(galleryFolder + "/" + imageFolder + original, unprocessed, width, height);
    // The original is listed on the page even when no second result image was written.
    files << original;
    MP_UI_SetThumbnailElapsed(0.0f);
    const QDateTime start = PresetActionClock::now();
    qint64 paused = 0;

    for (int k = 1; k <= count; ++k) {
        const int tile = shown[k - 1];
        // Progress counts the tiles finished before this one: with count 4 it reads 0, 0.25, 0.5
        // and 0.75.
        MP_UI_SetThumbnailProgress(static_cast<float>(k - 1) / static_cast<float>(count));
        host.applyTile(tile);
        const QString file = QString::asprintf("%03d_", k) + GallerySafeFileName(host.tileCategoryAndName(tile)) +
                             QStringLiteral(".jpg");
        files << file;
        if (const unsigned short* display = main->getDisplayImage(&width, &height))
            main->writeResultImage(galleryFolder + "/" + imageFolder + file, display, width, height);
        QCoreApplication::processEvents();   // the overlay repaints and Escape is seen
        // Time spent in the cancel question is subtracted through paused, so the elapsed value
        // shows rendering time only.
        MP_UI_SetThumbnailElapsed(static_cast<float>(start.msecsTo(PresetActionClock::now()) - paused));
        // The tile just written stays in the list whether the run is cancelled or not. Declining
        // clears Escape and brings the overlay back.
        if (MP_UI_GetEscapePressed()) {
            const QDateTime asked = PresetActionClock::now();
            MP_UI_SetThumbnailMode(0);
            if (AskYes(host.actionParent(), "Berechnung abbrechen?",
                       "Soll die Berechnung der Galerie wirklich abgebrochen werden?"))
                break;
            MP_UI_SetEscapePressed(0);
            MP_UI_SetThumbnailMode(2);
            paused += asked.msecsTo(PresetActionClock::now());
        }
    }

    MP_UI_SetThumbnailMode(0);
    // Reapplies the preset highlighted before the run. When none was highlighted, the last
    // rendered preset stays applied.
    if (highlighted >= 0) host.applyTile(highlighted);
    if (RuntimeState::IsPreviewMode() != previewBefore) main->togglePreviewModeButton();
    main->restoreZoomState();
    // Unlike the browser, the gallery asks for a recalculation even when the dock is hidden.
    host.RecalculatePresets(true);

    SGalleryPage page;
    page.program = ProgramText("VERSION_NAME ZALMO") + QStringLiteral(" ") + ProgramText("ZALMO VERSION_PRO");
    page.galleryWord = DockText("Gallery");
    page.category = category;
    page.imageFolder = imageFolder;
    page.files = files;
    page.cameraLabel = DockText("Kamera");
    page.isoLabel = DockText("ISO");
    // Camera model and ISO come from the series' first exposure. With an empty series the page
    // keeps its defaults.
    if (series->Count() > 0) {
        if (const CExposure* reference = series->GetExposure(0)) {
            page.cameraModel = reference->m_strModel;
            page.iso = reference->m_iISO;
        }
    }
    page.createdWith = DockText("created with");
    page.homepage = main->homepageUrl();
    page.version = ProgramVersionText();
    page.date = now.date().toString();
    // The page sits in the gallery folder next to images/ and is named after the category, so
    // imageFolder serves as a relative path from it.
    const QString pagePath = galleryFolder + QStringLiteral("/") + category + QStringLiteral(".html");
    QFile pageFile(pagePath);
    // When the page cannot be opened, nothing is written, but the system browser is still asked to
    // open the path.
    if (pageFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        pageFile.write(GalleryPageText(page).toLatin1());   // pure ASCII
        pageFile.close();
    }
    DesktopServices::openUrl(QUrl::fromLocalFile(pagePath));
}
