// The presets dock's preset browser window and preset gallery, driven through a fake dock and a fake main
// window whose display image is made from the applied tile, with the modal hooks set by the tests.

#include "hdr_algorithm_browser.h"
#include "preset_browser_actions.h"
#include "preset_gallery_page.h"

#include "common/desktop_services.h"
#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/program_version.h"
#include "common/runtime_state.h"
#include "common/statistics_services.h"
#include "common/tests/test_doubles.h"
#include "engine/core/mp_alloc.h"
#include "engine/core/mp_state.h"
#include "model/exposure.h"
#include "model/exposure_series.h"
#include "result_writer.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// ---- Names and page ----------------------------------------------------------------------------------

TEST(GalleryNames, SafeFileNameComponent)
{
    struct Case
    {
        const char* what;
        QString in;
        QString out;
    };
    // Slash, backslash, tab, newline and 0x7F each become '_', while '.', '<' and non-ASCII
    // letters stay. The result is at most 200 UTF-8 bytes and is cut only between characters: "x"
    // plus 99 two-byte characters makes 199 bytes.
    const Case cases[] = {
        {"plain", "portrait Hell", "portrait Hell"},
        {"separators", "../../böse/<x>", ".._.._böse_<x>"},
        {"backslash and control characters", QString("a\\b\tc\nd") + QChar(0x7F), "a_b_c_d_"},
        {"cut to 200 bytes", QString(250, 'a'), QString(200, 'a')},
        // 99 two-byte characters are 198 bytes; the 100th would cross 200 and a half character is never kept.
        {"cut at a character boundary", QString("x") + QString(120, QChar(0xF6)), QString("x") + QString(99, QChar(0xF6))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GallerySafeFileName(c.in), c.out);
        EXPECT_LE(GallerySafeFileName(c.in).toUtf8().size(), 200);
    }
    // A four-byte character is not split either.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    // 198 single bytes plus the 4-byte character would be 202 bytes, so the whole character is
    // dropped.
    const QString many = QString(198, 'a') + emoji;
    EXPECT_EQ(GallerySafeFileName(many), QString(198, 'a'));
}

TEST(GalleryNames, CameraLine)
{
    struct Case
    {
        QString model;
        int iso;
        QString text;
    };
    // The model and the ISO are joined by " - ". An ISO of 0 or less drops the ISO part. In these
    // cases the model "X" drops the model part, and with no part left the text is empty.
    const Case cases[] = {{"TK-1", 200, "Kamera: TK-1 - ISO 200"},
                          {"TK-1", 0, "Kamera: TK-1"},
                          {"X", 200, "Kamera: ISO 200"},
                          {"", 0, ""},
                          {"X", -1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model.toStdString() + " " + std::to_string(c.iso));
        EXPECT_EQ(GalleryCameraText("Kamera", "ISO", c.model, c.iso), c.text);
    }
}

// A page with the original image and two presets. Each field is placed as given into the page
// text.
SGalleryPage TwoPresetPage()
{
    SGalleryPage page;
    page.program = "VERSION_NAME ZALMO ZALMO VERSION_PRO";
    page.galleryWord = "Gallery";
    page.category = "Portrait";
    page.imageFolder = "images/Portrait/";
    page.files = {"000_Originalbild.jpg", "001_portrait Hell.jpg", "002_portrait Dunkel.jpg"};
    page.cameraLabel = "Kamera";
    page.isoLabel = "ISO";
    page.cameraModel = "TK-1";
    page.iso = 200;
    page.createdWith = "created with";
    page.homepage = "https://example.invalid/";
    page.version = "V6.63.03376";
    page.date = "Mon Dec 14 2026";
    return page;
}

// In href and src, spaces are percent-encoded (%20), while alt keeps the raw file name. The link
// text drops the number prefix and the extension, so "001_portrait Hell.jpg" is shown as "portrait
// Hell".
TEST(GalleryPage, TwoPresetsExactly)
{
    const QString expected =
        "<!DOCTYPE html>\n"
        "    <html>\n"
        "    <font face=\"Arial\">\n"
        "    <head>\n"
        "        <title>VERSION_NAME ZALMO ZALMO VERSION_PRO - Gallery</title>\n"
        "    </head>\n"
        "\n"
        "    <h1 align=\"center\">VERSION_NAME ZALMO ZALMO VERSION_PRO - Gallery 'Portrait'</h1>\n"
        "    <hr>\n"
        "\n"
        "    <p align=\"center\">Kamera: TK-1 - ISO 200</p>\n"
        "\n"
        "    <body bgcolor=\"#bebebe\">\n"
        "        <table border=\"2\" bordercolor=\"#2e2e2e\" cellspacing=\"4\" align=\"center\">\n"
        "            <tr>\n"
        "                <td align=\"center\"><a href=\"images/Portrait/000_Originalbild.jpg\"><img border=\"0\" "
        "src=\"images/Portrait/000_Originalbild.jpg\" alt=\"000_Originalbild.jpg\" width=\"400\"></a>\n"
        "                    <br/> <a href=\"images/Portrait/000_Originalbild.jpg\">Originalbild</a>\n"
        "                </td>\n"
        "                <td align=\"center\"><a href=\"images/Portrait/001_portrait%20Hell.jpg\"><img border=\"0\" "
        "src=\"images/Portrait/001_portrait%20Hell.jpg\" alt=\"001_portrait Hell.jpg\" width=\"400\"></a>\n"
        "                    <br/> <a href=\"images/Portrait/001_portrait%20Hell.jpg\">portrait Hell</a>\n"
        "                </td>\n"
        "                <td align=\"center\"><a href=\"images/Portrait/002_portrait%20Dunkel.jpg\"><img border=\"0\" "
        "src=\"images/Portrait/002_portrait%20Dunkel.jpg\" alt=\"002_portrait Dunkel.jpg\" width=\"400\"></a>\n"
        "                    <br/> <a href=\"images/Portrait/002_portrait%20Dunkel.jpg\">portrait Dunkel</a>\n"
        "                </td>\n"
        "            </tr>\n"
        "        </table>\n"
        "    </body>\n"
        "\n"
        "    <hr>\n"
        "    <p align=\"center\">created with <a href=\"https://example.invalid/\">VERSION_NAME ZALMO ZALMO "
        "VERSION_PRO V6.63.03376</a> - Mon Dec 14 2026</p>\n"
        "\n"
        "</font>\n"
        "</html>\n";
    EXPECT_EQ(GalleryPageText(TwoPresetPage()), expected);
}

// The pictures go into tables of at most four cells, so six files make a table of four and a table
// of two. An empty model with ISO 0 leaves out the camera paragraph.
TEST(GalleryPage, TablesOfFourAndNoCameraLine)
{
    SGalleryPage page = TwoPresetPage();
    page.cameraModel.clear();
    page.iso = 0;
    page.files = {"000_Originalbild.jpg", "001_a.jpg", "002_b.jpg", "003_c.jpg", "004_d.jpg", "005_e.jpg"};
    const QString text = GalleryPageText(page);
    EXPECT_EQ(text.count("<table "), 2);
    EXPECT_EQ(text.count("</table>"), 2);
    EXPECT_EQ(text.count("<td "), 6);
    // The second table starts after an empty line and holds the last two pictures.
    EXPECT_NE(text.indexOf("        </table>\n\n        <table"), -1);
    const QString second = text.mid(text.lastIndexOf("<table "));
    EXPECT_EQ(second.count("<td "), 2);
    // No camera line and no empty line for it: the body follows the rule's empty line directly.
    EXPECT_NE(text.indexOf("    <hr>\n\n    <body bgcolor"), -1);
    EXPECT_EQ(text.indexOf("Kamera"), -1);
}

// Text is HTML-escaped (&lt;, &gt;, &quot;) and non-ASCII letters become numeric references, so
// "ä" becomes &#228;. URLs percent-encode the UTF-8 bytes, so "ö" becomes %C3%B6, and they also
// encode < and >. Every character of the page therefore stays below 0x80.
TEST(GalleryPage, InsertedTextsAreEscapedAndThePageIsAscii)
{
    SGalleryPage page = TwoPresetPage();
    page.cameraModel = "<b>";
    page.category = "Portr\"ät";
    page.files = {"000_Originalbild.jpg", "001_.._.._böse_<x>.jpg", "002_\"><script>.jpg"};
    const QString text = GalleryPageText(page);
    for (const QChar c : text) ASSERT_LT(c.unicode(), 0x80) << "non-ASCII character in the page";
    EXPECT_NE(text.indexOf("Kamera: &lt;b&gt; - ISO 200"), -1);
    EXPECT_NE(text.indexOf("'Portr&quot;&#228;t'"), -1);
    EXPECT_NE(text.indexOf(">.._.._b&#246;se_&lt;x&gt;</a>"), -1);
    EXPECT_NE(text.indexOf("href=\"images/Portrait/001_.._.._b%C3%B6se_%3Cx%3E.jpg\""), -1);
    EXPECT_NE(text.indexOf("src=\"images/Portrait/001_.._.._b%C3%B6se_%3Cx%3E.jpg\""), -1);
    EXPECT_NE(text.indexOf("alt=\"001_.._.._b&#246;se_&lt;x&gt;.jpg\""), -1);
    EXPECT_EQ(text.indexOf("<script>"), -1);
    // A quote followed by a tag, taken from a file name, never shows up unescaped.
    EXPECT_EQ(text.indexOf("\"><s"), -1);
}

// ---- Fakes ---------------------------------------------------------------------------------------------------

constexpr int kDisplayWidth = 65;
// Odd sizes show that halving truncates: 65 becomes 32 and 49 becomes 24, the sizes the browser
// test expects from 30 tiles on.
constexpr int kDisplayHeight = 49;

// A sample that names the tile and the pixel: its high byte is the tile index, its low byte mixes in the
// position, so halving and the taking of high bytes both show.
unsigned short Sample(int tile, int x, int y, int channel)
{
    // For example, tile 2, x 1, y 1, channel 0 gives 0x200 | (3 + 7 + 0) = 0x020A, and shifting
    // right by 8 gives back tile 2.
    return static_cast<unsigned short>(((tile & 0xFF) << 8) | ((x * 3 + y * 7 + channel) & 0xFF));
}

// A main-window fake. The most recently constructed one is the registered instance, and its
// destructor clears the registration.
class ActionMainWindow : public MainWindowServices
{
public:
    ActionMainWindow()
    {
        setInstance(this);
        // Every sample of the second result image is 0x8000.
        unprocessed.assign(std::size_t(kDisplayWidth) * kDisplayHeight * 3, 0x8000);
    }
    ~ActionMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& sheet) override { return sheet; }
    QRect geometry() const override { return QRect(0, 0, 800, 600); }

    // The main window's two-argument updatePostProcessing slot: renders the display image of the tile.
    void updatePostProcessing(int tile)
    {
        // Records the tile and the thumbnail mode at the moment of applying, so tests can check
        // the mode the action set before each apply.
        applied << tile;
        thumbnailModeAtApply << MP_UI_GetThumbnailMode();
        Render(tile);
    }
    void Render(int tile)
    {
        display.resize(std::size_t(kDisplayWidth) * kDisplayHeight * 3);
        for (int y = 0; y < kDisplayHeight; ++y)
            for (int x = 0; x < kDisplayWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    display[(std::size_t(y) * kDisplayWidth + x) * 3 + c] = Sample(tile, x, y, c);
    }
    // Returns null without a photograph, which the "nothing without a photograph" tests use to see
    // the actions stop early.
    unsigned short* getDisplayImage(int* width, int* height) override
    {
        if (!photograph) return nullptr;
        *width = kDisplayWidth;
        *height = kDisplayHeight;
        if (display.empty()) Render(255);   // the photograph before any preset
        return display.data();
    }
    unsigned short* getResultImageSecond(int* width, int* height) override
    {
        if (!photograph) return nullptr;
        *width = kDisplayWidth;
        *height = kDisplayHeight;
        return unprocessed.data();
    }
    void saveZoomState() override { ++zoomSaved; }
    void restoreZoomState() override { ++zoomRestored; }
    // Flips the global preview mode and records the new value, so tests can read the whole
    // sequence of switches.
    void togglePreviewModeButton() override
    {
        RuntimeState::SetPreviewMode(!RuntimeState::IsPreviewMode());
        toggles << RuntimeState::IsPreviewMode();
    }
    void AddUsage(const QString& id) override { usage << id; }
    QString lastDialogPath() const override { return "/start/folder"; }
    QString homepageUrl() const override { return "https://example.invalid/"; }
    // Counts the write and calls onWrite before writing. It then writes a real file through
    // CResultWriter, so the gallery tests can list and read the images on disk.
    bool writeResultImage(const QString& path, const unsigned short* buffer, int width, int height) override
    {
        written << path;
        // n includes this write, so n == 3 is the third image written.
        if (onWrite) onWrite(int(written.size()));
        return CResultWriter::writeResultImage(path, buffer, 100, false, nullptr, width, height, QString(), nullptr);
    }

    bool photograph = true;
    std::vector<unsigned short> display;
    std::vector<unsigned short> unprocessed;
    QList<int> applied;
    QList<int> thumbnailModeAtApply;
    QList<bool> toggles;   // the preview mode after each toggle
    QStringList usage;
    QStringList written;
    std::function<void(int)> onWrite;
    int zoomSaved = 0;
    int zoomRestored = 0;
};

// All tiles start shown and not highlighted, and tile i is named "cat i".
class FakeDock : public IPresetActionHost
{
public:
    FakeDock(ActionMainWindow& main, int tiles) : m_main(main)
    {
        for (int i = 0; i < tiles; ++i) {
            shown << true;
            highlighted << false;
            names << QStringLiteral("cat %1").arg(i);
        }
    }
    QWidget* actionParent() override { return nullptr; }
    int tileCount() const override { return int(shown.size()); }
    bool isTileShown(int tile) const override { return shown.at(tile); }
    bool isTileHighlighted(int tile) const override { return highlighted.at(tile); }
    QString tileCategoryAndName(int tile) const override { return names.at(tile); }
    // Works like a dock: it clears every highlight, applies the tile through the main window, then
    // highlights that one tile and records it as brought into view.
    void applyTile(int tile) override
    {
        highlighted.fill(false);
        m_main.updatePostProcessing(tile);
        highlighted[tile] = true;
        ensuredVisible << tile;
    }
    void StopPreviewCalculation() override { ++stops; }
    void RecalculatePresets(bool force) override { recalculations << force; }
    QString GetFilterCategoryName() const override { return category; }
    bool isDockVisible() const override { return visible; }

    QList<bool> shown;
    QList<bool> highlighted;
    QStringList names;
    QList<int> ensuredVisible;
    int stops = 0;
    QList<bool> recalculations;
    QString category;
    bool visible = true;

private:
    ActionMainWindow& m_main;
};

// The queries flag plays the options switch that decides whether questions are asked at all.
class FakeOptions : public OptionsWindowServices
{
public:
    FakeOptions() { setInstance(this); }
    ~FakeOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 3; }
    bool securityQueriesEnabled() const override { return queries; }
    bool queries = true;
};

// Records each name and value pair passed to Add, in order.
class FakeStatistics : public StatisticsServices
{
public:
    FakeStatistics() { setInstance(this); }
    ~FakeStatistics() override { setInstance(nullptr); }
    void Add(const QString& name, qint64 value) override { counted << qMakePair(name, value); }
    QList<QPair<QString, qint64>> counted;
};

// What the modal hook saw of the filled, shown browser.
struct BrowserRun
{
    int count = 0;
    // Starts at -2 so a test can tell a run the hook never saw from the browser's -1 for no
    // current variant.
    int current = -2;
    QStringList names;
    QList<QSize> sizes;
    // The browser frees its buffers after the run, so the pixels are copied inside the hook.
    std::vector<std::vector<unsigned char>> images;   // copies, taken while the run lasts
};

class PresetActionTest : public testing::Test
{
protected:
    // Preview mode, thumbnail mode and the Escape flag are process-wide, so each test starts from,
    // and leaves behind, preview mode on, thumbnail mode 0 and no Escape.
    void SetUp() override
    {
        RuntimeState::SetPreviewMode(true);
        MP_UI_SetThumbnailMode(0);
        MP_UI_SetEscapePressed(0);
    }
    void TearDown() override
    {
        RuntimeState::SetPreviewMode(true);
        MP_UI_SetThumbnailMode(0);
        MP_UI_SetEscapePressed(0);
    }
    // A modal hook that records the run and ends it with result.
    MessageAnswerHook::ModalHook Answer(int result)
    {
        // Copies the variant count, the current variant, the names and each image while the dialog
        // is open. Then -2 cancels the browser and any other value becomes the selected variant,
        // where -1 means closed without a choice.
        return [this, result](QDialog* dialog) {
            auto* browser = qobject_cast<HDRAlgorithmBrowser*>(dialog);
            EXPECT_NE(browser, nullptr);
            if (!browser) return 0;
            ++runs;
            run.count = browser->m_iVariantCount;
            run.current = browser->m_iCurrentVariant;
            run.names = browser->m_Names;
            for (int i = 0; i < run.count; ++i) {
                const int w = browser->m_iVariantWidth[i], h = browser->m_iVariantHeight[i];
                run.sizes << QSize(w, h);
                const unsigned char* p = browser->m_pVariantImage[i];
                // A variant with a null image is recorded as an empty vector, which the allocation
                // test checks.
                run.images.emplace_back(p ? std::vector<unsigned char>(p, p + std::size_t(w) * h * 3)
                                          : std::vector<unsigned char>());
            }
            if (result == -2)
                browser->Cancel();
            else
                browser->m_iSelectedVariant = result;
            return 0;
        };
    }

    ActionMainWindow main;
    FakeOptions options;
    // Tests read this object after a run, such as its variant pointers and the current variant
    // left from an earlier run.
    HDRAlgorithmBrowser browser;
    std::vector<MessageBoxRequest> boxes;
    // Records every message box request and answers with boxAnswer. The value is read at call
    // time, so tests may change it between runs.
    MessageAnswerHook::Scoped boxHook{[this](const MessageBoxRequest& r) {
        boxes.push_back(r);
        return boxAnswer;
    }};
    QMessageBox::StandardButton boxAnswer = QMessageBox::No;
    int runs = 0;
    BrowserRun run;
};

// ---- Preset browser window --------------------------------------------------------------------------

TEST_F(PresetActionTest, BrowserQuestionsBeforeRendering)
{
    struct Case
    {
        const char* what;
        int tiles;
        bool queries;
        QMessageBox::StandardButton answer;
        const char* title;   // the box asked, or null for none
        bool rendered;
    };
    // With no tiles an information box ends the action. With more than 100 tiles and questions
    // switched on, a question comes first and only "Yes" goes on to render; exactly 100 tiles, or
    // the switch off, asks nothing.
    const Case cases[] = {
        {"no tiles", 0, true, QMessageBox::No, "Leere Auswahl", false},
        {"101, switch on, Nein", 101, true, QMessageBox::No, "Viele Bilder zur Berechnung", false},
        {"101, switch on, Ja", 101, true, QMessageBox::Yes, "Viele Bilder zur Berechnung", true},
        {"100, switch on", 100, true, QMessageBox::No, nullptr, true},
        {"101, switch off", 101, false, QMessageBox::No, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        main.applied.clear();
        runs = 0;
        options.queries = c.queries;
        boxAnswer = c.answer;
        FakeDock dock(main, c.tiles);
        // Cancelling keeps the action from applying a tile again after the run, so the applied
        // list holds only the rendering passes.
        MessageAnswerHook::ScopedModal modal(Answer(-2));
        RunPresetBrowser(dock);
        if (c.title) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].title, c.title);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        EXPECT_EQ(runs, c.rendered ? 1 : 0);
        EXPECT_EQ(main.applied.size(), c.rendered ? c.tiles : 0);
    }
    // The texts and buttons of the two boxes.
    boxes.clear();
    FakeDock none(main, 0);
    RunPresetBrowser(none);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Aktuell sind keine Voreinstellungen ausgewählt");
    EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
    EXPECT_TRUE(boxes[0].acceptText.isEmpty());
    EXPECT_EQ(boxes[0].rejectText, "Ok");
    boxes.clear();
    options.queries = true;
    FakeDock many(main, 101);
    RunPresetBrowser(many);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. Wollen Sie diese "
                             "wirklich berechnen lassen?");
    EXPECT_EQ(boxes[0].icon, QMessageBox::Question);
    EXPECT_EQ(boxes[0].acceptText, "Ja");
    EXPECT_EQ(boxes[0].rejectText, "Nein");
    // The reject button, not the accept button, is the default.
    EXPECT_FALSE(boxes[0].acceptIsDefault);
}

TEST_F(PresetActionTest, BrowserVariantsFromTheDisplayImage)
{
    struct Case
    {
        int tiles;
        int variants;
        QSize size;
    };
    options.queries = false;
    // Up to 29 tiles, each variant has the full display size. From 30 tiles on, variants are
    // halved to 32x24 by taking every second pixel in each direction, and at most 512 variants are
    // made, so 600 tiles give 512.
    for (const Case c : {Case{29, 29, {65, 49}}, Case{30, 30, {32, 24}}, Case{600, 512, {32, 24}}}) {
        SCOPED_TRACE(c.tiles);
        run = BrowserRun();
        FakeDock dock(main, c.tiles);
        MessageAnswerHook::ScopedModal modal(Answer(-2));
        RunPresetBrowser(dock);
        ASSERT_EQ(run.count, c.variants);
        ASSERT_EQ(run.names.size(), c.variants);
        const bool halved = c.tiles >= 30;
        // The step is max(1, variants / 7), so 29 variants are checked every 4 and 512 every 73.
        for (int j = 0; j < c.variants; j += std::max(1, c.variants / 7)) {
            SCOPED_TRACE(j);
            EXPECT_EQ(run.names[j], QStringLiteral("cat %1").arg(j));
            ASSERT_EQ(run.sizes[j], c.size);
            const std::vector<unsigned char>& image = run.images[j];
            ASSERT_EQ(image.size(), std::size_t(c.size.width()) * c.size.height() * 3);
            for (int y = 0; y < c.size.height(); ++y)
                for (int x = 0; x < c.size.width(); ++x)
                    for (int ch = 0; ch < 3; ++ch) {
                        const int sx = halved ? 2 * x : x, sy = halved ? 2 * y : y;
                        // Each byte is the high byte of the 16-bit sample, which is the tile
                        // index, so variant j must come from a render of tile j.
                        ASSERT_EQ(image[(std::size_t(y) * c.size.width() + x) * 3 + ch], Sample(j, sx, sy, ch) >> 8)
                            << x << "," << y;
                    }
        }
    }
}

TEST_F(PresetActionTest, BrowserRunOrderNamesAndCurrentVariant)
{
    FakeDock dock(main, 6);
    // A hidden tile is left out of the browser, so the five shown tiles become variants 0 to 4.
    dock.shown[1] = false;
    dock.highlighted[3] = true;
    dock.names[4] = "tone Sepia";
    RuntimeState::SetPreviewMode(false);
    MP_UI_SetLogOutput(0);
    StdoutCapture out;
    {
        MessageAnswerHook::ScopedModal modal(Answer(-1));
        RunPresetBrowser(dock);
    }
    const std::string log = out.text();
    EXPECT_EQ(main.usage, QStringList{"0609_PresetBrowser"});
    EXPECT_EQ(run.names, (QStringList{"cat 0", "cat 2", "cat 3", "tone Sepia", "cat 5"}));
    // The current variant counts shown tiles only: hidden tile 1 moves tile 3 to position 2.
    EXPECT_EQ(run.current, 2);   // tile 3 is the third shown tile
    // Rendered in preview mode, with the thumbnail mode on; the preview mode is switched back afterwards.
    EXPECT_EQ(main.toggles, (QList<bool>{true, false}));
    EXPECT_EQ((main.applied.mid(0, 5)), (QList<int>{0, 2, 3, 4, 5}));
    // Thumbnail mode 1 is set during each browser render and reset to 0 afterwards, with the
    // progress ending at 1.0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(main.thumbnailModeAtApply[i], 1) << i;
    EXPECT_EQ(MP_UI_GetThumbnailMode(), 0);
    EXPECT_FLOAT_EQ(MP_UI_GetThumbnailProgress(), 1.0f);
    EXPECT_EQ(dock.stops, 2);
    EXPECT_EQ(main.zoomSaved, 1);
    EXPECT_EQ(main.zoomRestored, 1);
    // Stdout must hold exactly one timing line. The pattern also allows a negative count.
    EXPECT_TRUE(QString::fromStdString(log).contains(QRegularExpression("^Create Images: -?[0-9]+ ms\n$"))) << log;
    // -1: the tile highlighted before is applied again, and the previews are recalculated.
    EXPECT_EQ(main.applied.size(), 6);
    EXPECT_EQ(main.applied.last(), 3);
    EXPECT_EQ(dock.recalculations, QList<bool>{true});
    EXPECT_FALSE(RuntimeState::IsPreviewMode());
}

TEST_F(PresetActionTest, BrowserResults)
{
    struct Case
    {
        const char* what;
        int result;
        int highlightedBefore;   // -1 none
        int appliedAfter;        // -1 nothing
        bool restored;
    };
    // After the five rendering applies, a chosen variant applies its tile (here variant 3 is tile
    // 3, as all tiles are shown). Closing without a choice applies the tile highlighted before, if
    // there is one. Cancelling restores neither zoom nor preview mode and triggers no
    // recalculation.
    const Case cases[] = {
        {"a chosen variant applies its tile", 3, 1, 3, true},
        {"closed without a choice re-applies the tile highlighted before", -1, 1, 1, true},
        {"closed without a choice and nothing highlighted before", -1, -1, -1, true},
        {"cancelled: nothing more", -2, 1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActionMainWindow fresh;
        RuntimeState::SetPreviewMode(false);
        FakeDock dock(fresh, 5);
        if (c.highlightedBefore >= 0) dock.highlighted[c.highlightedBefore] = true;
        {
            MessageAnswerHook::ScopedModal modal(Answer(c.result));
            RunPresetBrowser(dock);
        }
        // The first five applies are the rendering passes, and anything after them is the result.
        ASSERT_EQ(fresh.applied.size() >= 5, true);
        const QList<int> after = fresh.applied.mid(5);
        if (c.appliedAfter >= 0) {
            EXPECT_EQ(after, QList<int>{c.appliedAfter});
            EXPECT_TRUE(dock.highlighted[c.appliedAfter]);
            EXPECT_EQ(dock.ensuredVisible.last(), c.appliedAfter);
        } else {
            EXPECT_TRUE(after.isEmpty());
        }
        EXPECT_EQ(fresh.zoomRestored, c.restored ? 1 : 0);
        EXPECT_EQ(fresh.toggles.size(), c.restored ? 2 : 1);
        EXPECT_EQ(dock.recalculations.size(), c.restored ? 1 : 0);
        EXPECT_EQ(RuntimeState::IsPreviewMode(), !c.restored);
    }
}

// A hidden dock gets no recalculation. The chosen variant is still applied.
TEST_F(PresetActionTest, BrowserLeavesRecalculationToAVisibleDock)
{
    FakeDock dock(main, 3);
    dock.visible = false;
    MessageAnswerHook::ScopedModal modal(Answer(0));
    RunPresetBrowser(dock);
    EXPECT_TRUE(dock.recalculations.isEmpty());
    EXPECT_EQ(main.applied.last(), 0);
    EXPECT_TRUE(main.toggles.isEmpty());   // the preview mode was on all along
}

// A highlighted tile that is hidden is not among the variants, so the browser marks no current
// variant even though an earlier run left one.
TEST_F(PresetActionTest, BrowserHighlightedTileNotShownMarksNothing)
{
    browser.m_iCurrentVariant = 4;   // left from an earlier run
    FakeDock dock(main, 5);
    dock.shown[4] = false;
    dock.highlighted[4] = true;
    MessageAnswerHook::ScopedModal modal(Answer(-2));
    RunPresetBrowser(dock);
    EXPECT_EQ(run.current, -1);
}

TEST_F(PresetActionTest, BrowserFreesTheVariantBuffersAndForgetsThem)
{
    // Each variant allocates at least one buffer, and after the run every variant pointer is null
    // again.
    FakeDock dock(main, 4);
    MP_TestResetAllocationCount();
    {
        MessageAnswerHook::ScopedModal modal(Answer(-1));
        RunPresetBrowser(dock);
    }
    EXPECT_GE(MP_TestAllocationCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(browser.m_pVariantImage[i], nullptr) << i;

    // A failed allocation leaves the variant without an image, never with one of an earlier run.
    run = BrowserRun();
    // With this failure setting only variant 1 gets no buffer. Its image stays empty and does not
    // keep data from the run before.
    MP_TestFailAllocations(1, 1);
    {
        MessageAnswerHook::ScopedModal modal(Answer(-2));
        RunPresetBrowser(dock);
    }
    MP_TestFailAllocations(0, 0);
    ASSERT_EQ(run.images.size(), 4u);
    EXPECT_FALSE(run.images[0].empty());
    EXPECT_TRUE(run.images[1].empty());
    EXPECT_FALSE(run.images[2].empty());
}

// Without a display image the action stops before any question, usage entry or render.
TEST_F(PresetActionTest, BrowserDoesNothingWithoutAPhotograph)
{
    main.photograph = false;
    FakeDock dock(main, 5);
    MessageAnswerHook::ScopedModal modal(Answer(0));
    RunPresetBrowser(dock);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(main.applied.isEmpty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(main.usage.isEmpty());
}

// ---- Gallery ------------------------------------------------------------------------------------------------

class GalleryTest : public PresetActionTest
{
protected:
    // The clock is fixed, so the gallery folder name ends with the clock's date and time in the
    // form yyyyMMdd_hhmmss.
    void SetUp() override
    {
        PresetActionTest::SetUp();
        ASSERT_TRUE(temp.isValid());
        chosen = temp.path();
        // The lambda reads the member each time, so a test that moves the clock changes what the
        // action sees.
        PresetActionClock::set([this] { return clock; });
    }
    void TearDown() override
    {
        PresetActionClock::set(nullptr);
        PresetActionTest::TearDown();
    }
    // One run with the folder dialog answered by `folder` (empty: cancelled).
    void Run(FakeDock& dock, const QString& folder)
    {
        MessageAnswerHook::ScopedFileHook files([this, folder](const FileDialogRequest& r) {
            fileRequests.push_back(r);
            return folder.isEmpty() ? QStringList() : QStringList{folder};
        });
        DesktopServices::ScopedUrlOpener opener([this](const QUrl& url) {
            opened << url;
            return true;
        });
        RunPresetGallery(dock);
    }
    QString GalleryFolder() const { return chosen + "/VERSION_NAME ZALMO Gallery 20261214_101500"; }
    QStringList Files(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
    // The page is ASCII, so reading it as Latin-1 gives the same characters.
    QString Page(const QString& name) const
    {
        QFile f(GalleryFolder() + "/" + name);
        if (!f.open(QIODevice::ReadOnly)) return QString();
        return QString::fromLatin1(f.readAll());
    }

    QTemporaryDir temp;
    QString chosen;
    QDateTime clock{QDate(2026, 12, 14), QTime(10, 15, 0)};
    std::vector<FileDialogRequest> fileRequests;
    QList<QUrl> opened;
    CExposureSeries series;
    FakeStatistics statistics;
};

// The original comes first as 000, then the presets are numbered from 001 in tile order. All files
// are JPEGs at display size, and the page has six cells in two tables. The action asks for one
// existing directory, opens the page once and counts one created gallery.
TEST_F(GalleryTest, FivePresetsOfACategory)
{
    FakeDock dock(main, 5);
    dock.category = "Portrait";
    for (int i = 0; i < 5; ++i) dock.names[i] = QStringLiteral("portrait P%1").arg(i + 1);
    dock.highlighted[2] = true;
    // The flag is set before the run, and the empty box list at the end shows it raised no stop
    // question.
    MP_UI_SetEscapePressed(1);   // an Escape from before the gallery must not ask to stop it
    Run(dock, chosen);

    const QString images = GalleryFolder() + "/images/Portrait";
    EXPECT_EQ(Files(images), (QStringList{"000_Originalbild.jpg", "001_portrait P1.jpg", "002_portrait P2.jpg",
                                          "003_portrait P3.jpg", "004_portrait P4.jpg", "005_portrait P5.jpg"}));
    for (const QString& f : Files(images)) {
        SCOPED_TRACE(f.toStdString());
        QImageReader reader(images + "/" + f);
        EXPECT_EQ(reader.format(), "jpeg");
        EXPECT_EQ(reader.read().size(), QSize(kDisplayWidth, kDisplayHeight));
    }
    const QString page = Page("Portrait.html");
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(page.count("<table "), 2);
    EXPECT_EQ(page.count("<td "), 6);
    EXPECT_TRUE(page.contains("<h1 align=\"center\">VERSION_NAME ZALMO ZALMO VERSION_PRO - Gallery 'Portrait'</h1>"));
    EXPECT_TRUE(page.contains("    <p align=\"center\">created with <a href=\"https://example.invalid/\">VERSION_NAME "
                              "ZALMO ZALMO VERSION_PRO " + ProgramVersionText() + "</a> - " +
                              QDate(2026, 12, 14).toString() + "</p>\n"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(GalleryFolder() + "/Portrait.html"));

    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].kind, FileDialogRequest::ExistingDirectory);
    EXPECT_EQ(fileRequests[0].caption, "Speicherpfad auswählen");
    EXPECT_EQ(fileRequests[0].startPath, "/start/folder");
    EXPECT_EQ(statistics.counted, (QList<QPair<QString, qint64>>{{"m_iPresetGalleryCreated", 1}}));
    EXPECT_EQ(main.usage, QStringList{"0406_PresetHtmlGallery"});
    // Thumbnail mode 2 is set during each gallery render. After five presets the progress reads
    // 4/5.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(main.thumbnailModeAtApply[i], 2) << i;
    EXPECT_EQ(MP_UI_GetThumbnailMode(), 0);
    EXPECT_FLOAT_EQ(MP_UI_GetThumbnailProgress(), 4.0f / 5.0f);
    // The tile highlighted before is applied again at the end; zoom restored; previews recalculated.
    EXPECT_EQ(main.applied, (QList<int>{0, 1, 2, 3, 4, 2}));
    EXPECT_EQ(main.zoomSaved, 1);
    EXPECT_EQ(main.zoomRestored, 1);
    EXPECT_EQ(dock.recalculations, QList<bool>{true});
    EXPECT_TRUE(boxes.empty());   // the preview mode was on: no question
}

// The camera line comes from the first exposure of the loaded series: its model and ISO appear on
// the page exactly as GalleryPageText builds them.
TEST_F(GalleryTest, PageFooterAndCameraFromTheSeries)
{
    QImage photo(8, 6, QImage::Format_RGB888);
    photo.fill(QColor(90, 120, 150));
    const QString photoPath = temp.filePath("photo.png");
    ASSERT_TRUE(photo.save(photoPath));
    VecSExp list(1);
    list[0].m_strFileName = photoPath;
    series.LoadImages(list);
    ASSERT_EQ(series.Count(), 1);
    series.GetExposure(0)->m_strModel = "TK-1";
    series.GetExposure(0)->m_iISO = 200;

    FakeDock dock(main, 2);
    dock.category = "Portrait";
    dock.names = QStringList{"portrait Hell", "portrait Dunkel"};
    Run(dock, chosen);
    SGalleryPage expected;
    expected.program = "VERSION_NAME ZALMO ZALMO VERSION_PRO";
    expected.galleryWord = "Gallery";
    expected.category = "Portrait";
    expected.imageFolder = "images/Portrait/";
    expected.files = {"000_Originalbild.jpg", "001_portrait Hell.jpg", "002_portrait Dunkel.jpg"};
    expected.cameraLabel = "Kamera";
    expected.isoLabel = "ISO";
    expected.cameraModel = "TK-1";
    expected.iso = 200;
    expected.createdWith = "created with";
    expected.homepage = "https://example.invalid/";
    expected.version = ProgramVersionText();
    expected.date = QDate(2026, 12, 14).toString();
    EXPECT_EQ(Page("Portrait.html"), GalleryPageText(expected));
    EXPECT_TRUE(Page("Portrait.html").contains("<p align=\"center\">Kamera: TK-1 - ISO 200</p>\n\n"));
}

TEST_F(GalleryTest, NoCategoryCheckedIsNamedGallery)
{
    FakeDock dock(main, 1);
    // With such a category name, the image folder and the page are named "gallery".
    dock.category = "A";   // shorter than 2 characters
    Run(dock, chosen);
    EXPECT_EQ(Files(GalleryFolder() + "/images/gallery"), (QStringList{"000_Originalbild.jpg", "001_cat 0.jpg"}));
    EXPECT_FALSE(Page("gallery.html").isEmpty());
}

TEST_F(GalleryTest, PreviewModeQuestionAndCancelledFolder)
{
    struct Case
    {
        const char* what;
        QMessageBox::StandardButton answer;
        bool queries;
        bool cancelled;
        QList<bool> toggles;    // preview mode after each toggle
        int restored;
    };
    // With questions on, the action asks about preview size before it asks for the folder. "Yes"
    // switches preview mode on for rendering and back off, while "No", or questions switched off,
    // renders at full size with no switch. Three writes are the original plus two presets.
    const Case cases[] = {
        {"Ja renders at preview size and switches back", QMessageBox::Yes, true, false, {true, false}, 1},
        {"Nein renders at full size", QMessageBox::No, true, false, {}, 1},
        {"switch off: no question, full size", QMessageBox::Yes, false, false, {}, 1},
        {"Ja, then no folder: switched back, zoom not restored", QMessageBox::Yes, true, true, {true, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActionMainWindow fresh;
        RuntimeState::SetPreviewMode(false);
        options.queries = c.queries;
        boxAnswer = c.answer;
        boxes.clear();
        QTemporaryDir folder;
        chosen = folder.path();
        FakeDock dock(fresh, 2);
        Run(dock, c.cancelled ? QString() : chosen);
        if (c.queries) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].title, "Vorschaumodus?");
            EXPECT_EQ(boxes[0].text, "Soll die Gallerie in der Vorschaugröße erzeugt werden?");
            EXPECT_EQ(boxes[0].acceptText, "Ja");
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        EXPECT_EQ(fresh.toggles, c.toggles);
        EXPECT_EQ(fresh.zoomRestored, c.restored);
        EXPECT_FALSE(RuntimeState::IsPreviewMode());
        // A cancelled folder leaves the chosen folder empty, opens nothing and applies no tile,
        // although preview mode has already been switched back.
        if (c.cancelled) {
            EXPECT_TRUE(QDir(chosen).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_TRUE(fresh.applied.isEmpty());
        } else {
            EXPECT_EQ(fresh.written.size(), 3);
        }
        opened.clear();
    }
}

TEST_F(GalleryTest, EscapeDuringTheGallery)
{
    struct Case
    {
        const char* what;
        QMessageBox::StandardButton answer;
        QStringList files;
    };
    // "Yes" stops once the image being written is done, so only the original and two presets are
    // kept. "No" clears Escape and goes on to all four presets.
    const Case cases[] = {
        {"Ja stops after the image being written", QMessageBox::Yes,
         {"000_Originalbild.jpg", "001_cat 0.jpg", "002_cat 1.jpg"}},
        {"Nein goes on", QMessageBox::No,
         {"000_Originalbild.jpg", "001_cat 0.jpg", "002_cat 1.jpg", "003_cat 2.jpg", "004_cat 3.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActionMainWindow fresh;
        QTemporaryDir folder;
        chosen = folder.path();
        boxes.clear();
        opened.clear();
        QList<int> modesAfter;
        QList<float> elapsedAfter;
        // The third write is the second preset image. Later writes record the thumbnail mode and
        // the elapsed time.
        fresh.onWrite = [&](int n) {
            if (n == 3) MP_UI_SetEscapePressed(1);   // while the second preset image is written
            if (n > 3) {
                modesAfter << MP_UI_GetThumbnailMode();
                elapsedAfter << MP_UI_GetThumbnailElapsed();
            }
        };
        // Replaces the fixture's box hook for this case and moves the clock 5 s while the question
        // is open.
        MessageAnswerHook::Scoped answer([&](const MessageBoxRequest& r) {
            boxes.push_back(r);
            clock = clock.addSecs(5);   // the question stays open for 5 s
            return c.answer;
        });
        FakeDock dock(fresh, 4);
        Run(dock, chosen);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Berechnung abbrechen?");
        EXPECT_EQ(boxes[0].text, "Soll die Berechnung der Galerie wirklich abgebrochen werden?");
        EXPECT_EQ(boxes[0].icon, QMessageBox::Question);
        EXPECT_EQ(Files(GalleryFolder() + "/images/gallery"), c.files);
        const QString page = Page("gallery.html");
        EXPECT_EQ(page.count("<td "), c.files.size());
        EXPECT_EQ(opened.size(), 1);
        EXPECT_EQ(MP_UI_GetThumbnailMode(), 0);
        if (c.answer == QMessageBox::No) {
            EXPECT_EQ(MP_UI_GetEscapePressed(), 0);
            EXPECT_EQ(modesAfter, (QList<int>{2, 2}));
            // The clock moves only inside the box hook, so an elapsed time of 0 shows that the
            // question's 5 s are left out.
            EXPECT_FLOAT_EQ(MP_UI_GetThumbnailElapsed(), 0.0f);   // the 5 s of the question do not count
        }
        // Reset for the next case, since the clock and the Escape flag outlive one loop pass.
        clock = QDateTime(QDate(2026, 12, 14), QTime(10, 15, 0));
        MP_UI_SetEscapePressed(0);
    }
}

TEST_F(GalleryTest, UnsafePresetNamesStayInsideTheGallery)
{
    FakeDock dock(main, 1);
    dock.category = "Portrait";
    dock.names[0] = "../../böse/<x>";
    Run(dock, chosen);
    const QString images = GalleryFolder() + "/images/Portrait";
    // The preset name goes through GallerySafeFileName, so its path separators become '_' inside
    // one file name.
    EXPECT_EQ(Files(images), (QStringList{"000_Originalbild.jpg", QString::fromUtf8("001_.._.._böse_<x>.jpg")}));
    // Nothing beside the gallery folder in the chosen folder, nothing outside the chosen folder.
    EXPECT_EQ(QDir(chosen).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"VERSION_NAME ZALMO Gallery 20261214_101500"});
    // No folder is created from the name's "../" parts next to the temporary directory.
    EXPECT_FALSE(QFileInfo::exists(temp.path() + "/../böse"));
    const QString page = Page("Portrait.html");
    EXPECT_TRUE(page.contains(">.._.._b&#246;se_&lt;x&gt;</a>"));
    EXPECT_TRUE(page.contains("href=\"images/Portrait/001_.._.._b%C3%B6se_%3Cx%3E.jpg\""));
}

TEST_F(GalleryTest, NothingWithoutAPhotograph)
{
    // Without a photograph the action stops before the folder dialog, any question, the statistics
    // or any file.
    main.photograph = false;
    FakeDock dock(main, 3);
    Run(dock, chosen);
    EXPECT_TRUE(fileRequests.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(statistics.counted.isEmpty());
    EXPECT_TRUE(QDir(chosen).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

}  // namespace
