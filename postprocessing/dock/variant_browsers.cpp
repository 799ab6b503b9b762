// The four variant browsers of the dock: the current image rendered once per grey colour space, film type,
// blend mode of the selected operator or optimiser type, shown side by side in the variant browser; the
// variant the user picks is applied.

#include "post_processing_dock.h"

#include "hdr_algorithm_browser.h"
#include "presets_dock_services.h"
#include "stack_list_widget.h"
#include "variant_thumbnails.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/runtime_state.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/combo_box.h"

#include <QPushButton>
#include <QSignalBlocker>

#include <functional>
#include <vector>

// Pixel (x, y) of the thumbnail is image pixel (x * step, y * step), and image rows lie width * 3
// samples apart. Example: a 1000 x 600 image with step 2 gives 500 x 300 pixels, 450000 bytes; a
// sample of 512 becomes 2 and 65535 becomes 255.
void MakeVariantThumbnail(const unsigned short* image, int width, int height, int step,
                          std::vector<unsigned char>& out)
{
    out.clear();
    if (!image || width <= 0 || height <= 0 || step <= 0)
        return;
    // Integer division drops the remainder, so width 1001 with step 2 still gives 500 columns. A
    // width or height below step gives 0, and out ends empty after the resize.
    const int tw = width / step;
    const int th = height / step;
    out.resize(std::size_t(tw) * std::size_t(th) * 3);
    unsigned char* target = out.data();
    for (int y = 0; y < th; ++y) {
        // The offset is computed in size_t so that it cannot overflow int on large images.
        const unsigned short* row = image + std::size_t(y) * std::size_t(step) * std::size_t(width) * 3;
        for (int x = 0; x < tw; ++x) {
            const unsigned short* pixel = row + std::size_t(x) * std::size_t(step) * 3;
            *target++ = static_cast<unsigned char>(pixel[0] >> 8);
            *target++ = static_cast<unsigned char>(pixel[1] >> 8);
            *target++ = static_cast<unsigned char>(pixel[2] >> 8);
        }
    }
}

namespace {

// What differs between the four browsers.
struct SVariantSource
{
    // Variants are numbered 0 to count - 1.
    int count = 0;
    // The variant active before the run. It is applied again when the user picks nothing valid.
    int current = 0;
    // Thumbnail step passed to MakeVariantThumbnail; the shown widths and heights are divided by
    // it as well.
    int scale = 1;
    std::function<bool(int)> skip;          // variants the run leaves out
    std::function<QString(int)> name;
    std::function<void(int)> render;        // applies a variant for its thumbnail
    std::function<void(int)> choose;        // applies the variant finally kept
    bool greyColourSpace = false;           // prints the amount line, recalculates the series
    // Logs how long creating the thumbnails took.
    bool printTime = false;
    // The blend-mode browser sets this to false and leaves the presets as they are.
    bool recalculatePresets = true;
};

// Index of the last checked button among the four; null buttons are passed over. Returns 0 when
// none is checked.
int CurrentColourSpace(QPushButton* const* buttons)
{
    int current = 0;
    for (int i = 0; i < 4; ++i)
        if (buttons[i] && buttons[i]->isChecked())
            current = i;
    return current;
}

// One browsing run. afterPreviewOn runs once the preview mode is on (the optimiser switches its corrections on
// there); markAndRecalculate is the recalculation after the kept variant was applied.
void RunBrowsing(const SVariantSource& source,
                 const std::function<void()>& afterPreviewOn, const std::function<void()>& markAndRecalculate)
{
    HDRAlgorithmBrowser* browser = HDRAlgorithmBrowser::Instance();
    // Without a browser instance nothing is changed, not even the zoom or the preview state.
    if (!browser)
        return;
    MainWindowServices* main = MainWindowServices::instance();
    PresetsDockServices* presets = PresetsDockServices::instance();

    // Kept to decide at the end: if the preview mode is as it was, the chain is recalculated;
    // otherwise it was switched on for this run and is switched back off.
    const bool previewWasOn = RuntimeState::IsPreviewMode();
    if (main)
        main->saveZoomState();
    if (presets)
        presets->StopPreviewCalculation();
    if (!previewWasOn && main)
        main->togglePreviewModeButton();
    if (afterPreviewOn)
        afterPreviewOn();

    int current = source.current;
    if (source.greyColourSpace)
        LogPrintf("HDR-Alg.Amount: %d - selected: %d\n", 4, current);

    // Progress is the share of variants handled so far, skipped ones included: the third of four
    // reports 0.75.
    MP_UI_SetThumbnailMode(1);
    MP_UI_SetThumbnailElapsed(0.0f);
    const double start = MP_GetTimestamp();
    QStringList names;
    std::vector<std::vector<unsigned char>> thumbnails;
    std::vector<int> variantOf;
    std::vector<int> widths;
    std::vector<int> heights;
    int preselect = -1;
    for (int v = 0; v < source.count; ++v) {
        MP_UI_SetThumbnailProgress(float(v + 1) / float(source.count));
        if (source.skip && source.skip(v))
            continue;
        // A variant is rendered before the kMaxVariants check, so variants past the limit are
        // still applied but not kept.
        source.render(v);
        MP_UI_SetThumbnailElapsed(float(MP_GetElapsedMs(start)));
        int width = 0;
        int height = 0;
        const unsigned short* image = main ? main->getDisplayImage(&width, &height) : nullptr;
        if (int(thumbnails.size()) >= AlgorithmBrowserRules::kMaxVariants)
            continue;
        std::vector<unsigned char> thumbnail;
        MakeVariantThumbnail(image, width, height, source.scale, thumbnail);
        // preselect maps the former current variant to its browser index. It stays -1 when that
        // variant was skipped or dropped.
        if (v == current)
            preselect = int(thumbnails.size());
        thumbnails.push_back(std::move(thumbnail));
        widths.push_back(width / source.scale);
        heights.push_back(height / source.scale);
        // variantOf maps a browser index back to a variant number. With variant 1 skipped, browser
        // index 1 is variant 2.
        variantOf.push_back(v);
        names << source.name(v);
    }
    MP_UI_SetThumbnailMode(0);
    if (source.printTime)
        LogPrintf("Create Images: %d ms\n", int(MP_GetElapsedMs(start)));
    if (presets)
        presets->StopPreviewCalculation();

    // An empty thumbnail (no display image) is not handed over, but it still counts, so its slot
    // shows as an empty box.
    for (int i = 0; i < int(thumbnails.size()); ++i)
        if (!thumbnails[size_t(i)].empty())
            browser->SetVariant(thumbnails[size_t(i)].data(), i, widths[size_t(i)], heights[size_t(i)]);
    browser->m_iCurrentVariant = preselect;
    browser->SetVariantCount(int(thumbnails.size()));
    browser->SetNames(names);
    // Blocks until the browser closes. The result is -2 after a cancel, -1 when nothing was
    // chosen, and otherwise an index into the kept lists.
    MessageAnswerHook::exec(browser);
    const int result = browser->m_iSelectedVariant;
    // The count goes to 0 before the thumbnails are freed, so the browser forgets the pointers
    // into them first.
    browser->SetVariantCount(0);
    thumbnails.clear();

    // A cancel leaves right here, before any variant is applied.
    if (result == -2)
        return;
    // Any other result keeps the former current variant. choose is still needed then, because
    // rendering left the last variant applied.
    if (result >= 0 && result < int(variantOf.size()))
        current = variantOf[size_t(result)];
    source.choose(current);
    if (RuntimeState::IsPreviewMode() == previewWasOn) {
        if (source.greyColourSpace && main)
            main->reorderExposures(false);
        markAndRecalculate();
    } else if (main) {
        main->togglePreviewModeButton();
    }
    if (main)
        main->restoreZoomState();
    // Presets are recalculated only when the source asks for it and the presets dock is visible.
    if (source.recalculatePresets && presets && presets->isDockVisible())
        presets->RecalculatePresets(true);
}

}  // namespace

// render checks one button and recalculates. choose only checks a button, because
// markAndRecalculate does the recalculation; greyColourSpace also adds the exposure reorder and
// the amount log line.
void HDRPostProcessingDockWidget::greyScaleColorSpaceBrowserButtonClicked()
{
    QPushButton* const buttons[4] = {m_pGreyColorSpace1, m_pGreyColorSpace2, m_pGreyColorSpace3, m_pGreyColorSpace4};
    auto check = [buttons](int v) {
        for (int i = 0; i < 4; ++i)
            buttons[i]->setChecked(i == v);
    };
    const QString names[4] = {tr("GreyColorSpace Browser RGB"), tr("GreyColorSpace Browser HSV"),
                              tr("GreyColorSpace Browser HSL"), tr("GreyColorSpace Browser Luma")};
    SVariantSource source;
    source.count = 4;
    source.current = CurrentColourSpace(buttons);
    source.name = [names](int v) { return names[v]; };
    source.render = [this, check](int v) {
        check(v);
        MarkChainChanged(true);
        RecalculateChain();
    };
    source.choose = check;
    source.greyColourSpace = true;
    RunBrowsing(source, {}, [this] { MarkChainChanged(true); RecalculateChain(); });
}

void HDRPostProcessingDockWidget::filmTypeTypBrowserButtonClicked()
{
    GUI::CComboBox* combo = m_pFilmTypComboBox;
    // The combo's signals are blocked while the index changes, and the handler is then called once
    // directly. This way each set runs the handler exactly once.
    auto set = [this, combo](int v) {
        {
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(v);
        }
        handleFilmTypIndexChanged();
    };
    SVariantSource source;
    source.count = combo->count();
    source.current = combo->currentIndex();
    // Combos with 30 or more entries get half-size thumbnails: 40 film types on a 1000 x 600 image
    // give 500 x 300 each.
    source.scale = combo->count() >= 30 ? 2 : 1;
    // Entries with empty text are neither rendered nor shown.
    source.skip = [combo](int v) { return combo->itemText(v).isEmpty(); };
    source.name = [combo](int v) { return combo->itemText(v); };
    source.render = [this, set](int v) {
        set(v);
        MarkChainChanged(true);
        RecalculateChain();
    };
    source.choose = set;
    source.printTime = true;
    RunBrowsing(source, {}, [this] { MarkChainChanged(true); RecalculateChain(); });
}

void HDRPostProcessingDockWidget::layermodeTypBrowserButtonClicked()
{
    // The operator of the selected stack row. The run is left out when there is none or its panel
    // has no blend combo.
    const int entry = m_pStackList ? RowToOperatorIndex(m_pStackList->currentRow()) : -1;
    if (entry < 0 || entry >= int(m_Panels.size()) || EnsurePanel(entry).lists[SPanelWidgets::eBlendCombos].isEmpty())
        return;
    auto* combo = qobject_cast<QComboBox*>(m_Panels[size_t(entry)].lists[SPanelWidgets::eBlendCombos].first());
    if (!combo)
        return;
    // No signal blocker here: the index change is left to the combo's own signals. render has no
    // explicit recalculation either.
    auto set = [combo](int v) { combo->setCurrentIndex(v); };
    SVariantSource source;
    source.count = combo->count();
    source.current = combo->currentIndex();
    source.scale = combo->count() >= 30 ? 2 : 1;
    source.skip = [combo](int v) { return combo->itemText(v).isEmpty(); };
    source.name = [combo](int v) { return combo->itemText(v); };
    source.render = set;
    source.choose = set;
    source.printTime = true;
    source.recalculatePresets = false;
    RunBrowsing(source, {}, [this] { MarkChainChanged(true); RecalculateChain(); });
}

void HDRPostProcessingDockWidget::optimizeTypBrowserButtonClicked()
{
    QPushButton* gamma = m_Optimizers[eOptGamma].pButton;
    QPushButton* contrast = m_Optimizers[eOptContrast].pButton;
    // The question is asked only when gamma or contrast optimisation is off. If it is declined,
    // nothing changes.
    const bool ask = !gamma->isChecked() || !contrast->isChecked();
    if (ask &&
        !AskQuestion(QT_TR_NOOP("Optimierungen einschalten?"),
                     tr("Für einen guten Vergleich der Voreinstellungen des Optimierungs-Assistenten sollten die "
                        "Tonwert- sowie die Klarheitsoptimierung aktiv sein. Wollen Sie diese Optimierungen "
                        "aktivieren?"),
                     true))
        return;
    // Usage is counted only once the browser really runs.
    if (MainWindowServices* main = MainWindowServices::instance())
        main->AddUsage(QStringLiteral("0450_OptimizerBrowser"));
    GUI::CComboBox* combo = m_pOptimizeTypComboBox;
    auto set = [combo](int v) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(v);
    };
    SVariantSource source;
    source.count = combo->count();
    source.current = combo->currentIndex();
    source.scale = combo->count() >= 30 ? 2 : 1;
    source.name = [combo](int v) { return combo->itemText(v); };
    source.render = [this, set](int v) {
        set(v);
        MarkChainChanged(true);
        RecalculateChain();
    };
    source.choose = set;
    // Passed only when the question was asked. It runs after the preview is on, switches on each
    // optimisation that is off together with its handler, then stops the preview calculation those
    // handlers may have started.
    auto switchOn = [this, gamma, contrast] {
        if (!gamma->isChecked()) {
            gamma->setChecked(true);
            optimizeGammaButtonClicked();
        }
        if (!contrast->isChecked()) {
            contrast->setChecked(true);
            optimizeContrastButtonClicked();
        }
        if (PresetsDockServices* presets = PresetsDockServices::instance())
            presets->StopPreviewCalculation();
    };
    RunBrowsing(source, ask ? std::function<void()>(switchOn) : std::function<void()>(),
                [this] { MarkChainChanged(true); RecalculateChain(); });
}
