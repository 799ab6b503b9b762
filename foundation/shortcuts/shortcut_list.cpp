#include "shortcuts/shortcut_list.h"

#include "shortcuts/html_page.h"
#include "shortcuts/shortcut_manager.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace {

const char* const kContext = "HDRShortcutWindow";

QString Translate(const QString& key) { return QCoreApplication::translate(kContext, key.toUtf8().constData()); }

// Steps of the key-text rewriting, applied in order to every occurrence, ignoring case. The page keys become
// tokens before the arrow steps run, so Page Up never turns into the up-arrow token; tokens are translated
// before the plain key names, whose translations must not contain a later step's text.
struct RewriteStep
{
    const char* from;
    const char* to;
    bool translated;
};
const RewriteStep kRewriteSteps[] = {
    {"Ctrl+", "Ctrl ", false},      {"Shift+", "Shift ", false},        {"Alt+", "Alt ", false},
    {"Cmd+", "Cmd ", false},        {"PgUp", "KEY_PgU", false},         {"PgDown", "KEY_PgD", false},
    {"Up", "KEY_Up", false},        {"Down", "KEY_Down", false},        {"Left", "KEY_Left", false},
    {"Right", "KEY_Right", false},  {"KEY_PgU", "KEY_PgU", true},       {"KEY_PgD", "KEY_PgD", true},
    {"KEY_Up", "KEY_Up", true},     {"KEY_Down", "KEY_Down", true},     {"KEY_Left", "KEY_Left", true},
    {"KEY_Right", "KEY_Right", true}, {"Shift", "KEY_Shift", true},     {"Alt", "KEY_Alt", true},
    {"Ctrl", "KEY_Ctrl", true},     {"Del", "KEY_Del", true},           {"Space", "KEY_Space", true},
    {"Enter", "KEY_Enter", true},   {"Home", "KEY_Home", true},         {"End", "KEY_End", true},
};

}  // namespace

const std::vector<SShortcutListCategory>& ShortcutListCategories()
{
    // brushSizePlusA and brushSizeMinusA of the selective painter and the super-resolution compare window
    // have shortcuts but no rows: the A keys are second bindings of the listed B keys.
    static const std::vector<SShortcutListCategory> categories = {
        {"Menu",
         {"newProjectAct", "openProjectAct", "saveProjectAct", "saveProjectAsAct", "loadImageAct",
          "saveResultImageAct", "printResultImageAct", "clipboardResultImageAct", "sendResultImageToAct",
          "createExposureSeriesAct", "setUndoAct", "timelineWindowAct", "exitAct", "rawModuleAct",
          "postProcessingAct", "rawDevelopmentAct", "restoreDefaultWindowStateAct", "propertiesAct",
          "batchProcessingAct", "homepageAct", "aboutAct", "showInfoAct", "showExifAct", "showHistogramMenuAct",
          "showFullscreenAct", "frameColorAct"}},
        {"Other", {"zoomIn", "zoomOut", "zoomFitToScreen", "zoomActualSize", "realtimeMode", "magnifierLock"}},
        {"RawModule", {"zoomIn", "zoomOut"}},
        {"HistoryViewer", {"previousPage", "nextPage", "toStart", "toEnd", "toPrev", "toNext"}},
        {"HDRAlgorithmBrowser",
         {"zoomIn", "zoomOut", "moveLeft", "moveRight", "moveUp", "moveDown", "toStart", "toCenter", "select",
          "delete", "compress", "reset"}},
        {"SelectivePainter",
         {"zoomIn", "zoomOut", "zoom1To1", "paintModeAdd", "paintModeAddClip", "paintModeSubtract",
          "paintModeSubtractClip", "paintModeSmooth", "paintModePick", "paintModeFill", "brushModeFill",
          "brushModeRaycast", "brushSizeMinusB", "brushSizePlusB", "brushOpacityMinus", "brushOpacityPlus",
          "brushEdgeDetectMinus", "brushEdgeDetectPlus", "brushSoftnessMinus", "brushSoftnessPlus", "undo",
          "toggleMaskOpacity"}},
        {"StencilPainter",
         {"zoomIn", "zoomOut", "moveLeft", "moveRight", "moveUp", "moveDown", "selectPrevious", "selectNext",
          "enableStencils", "newStencil", "deleteSelected", "sizePlus", "sizeMinus"}},
        {"GeometryPainter",
         {"moveLeft", "moveRight", "moveUp", "moveDown", "selectPrevious", "selectNext", "deleteSelected",
          "displayNone", "displaySelected", "displayAll"}},
        {"CropWindow", {"moveLeft", "moveRight", "moveUp", "moveDown"}},
    };
    return categories;
}

QString ShortcutLabelKey(const QString& category, const QString& key)
{
    // The one row whose label key is spelled differently: the translation files have always used it.
    if (category == QLatin1String("Menu") && key == QLatin1String("newProjectAct"))
        return QStringLiteral("[Menu]newprojectact");
    return QStringLiteral("[%1]%2").arg(category, key);
}

QString ShortcutHeadingKey(const QString& category) { return QStringLiteral("Category [%1]").arg(category); }

QString ShortcutKeyText(const QKeySequence& sequence)
{
    QString text = sequence.toString(QKeySequence::PortableText);
    for (const RewriteStep& step : kRewriteSteps) {
        const QString to = step.translated ? Translate(QLatin1String(step.to)) : QString::fromLatin1(step.to);
        text.replace(QLatin1String(step.from), to, Qt::CaseInsensitive);
    }
    return text;
}

QString ShortcutEntryText(const QString& category, const QString& key, const QString& label,
                          const CShortcutManager& manager)
{
    const int count = manager.GetUsedKeySequenceCount(category, key);
    if (count <= 0)
        return QString();
    // Labels and key texts come from editable files: escape them so a binding such as "<" or "&" cannot
    // break the page. Ordinary key names pass unchanged.
    QString text = "<center><p><font size=5>" + label.toHtmlEscaped() + "</font><br><font size=4><b>";
    for (int i = 0; i < count; ++i) {
        text += ShortcutKeyText(manager.GetUsedKeySequence(category, key, i)).toHtmlEscaped();
        if (i < count - 1)
            text += ", ";
    }
    text += "</b></font></p></center>";
    return text;
}

QString ShortcutListText(const CShortcutManager* manager)
{
    if (!manager)
        return QString();
    QString text = "<center><p><font size=6><b>" + Translate("Shortcut Title") + "</b></font></p></center>";
    text += ListVersionLine();
    for (const SShortcutListCategory& c : ShortcutListCategories()) {
        const QString category = QLatin1String(c.category);
        text += "<br><center><p><font size=6><u>" + Translate(ShortcutHeadingKey(category)) +
                "</u></font></p></center>";
        for (const char* key : c.keys) {
            const QString k = QLatin1String(key);
            text += ShortcutEntryText(category, k, Translate(ShortcutLabelKey(category, k)), *manager);
        }
    }
    text += "<br>";
    return text;
}

QSize ShortcutBrowserSize(const QSize& screen)
{
    const double width = screen.width();
    float f = 0.7f;
    int w = 0, h = 0;
    do {
        // Products in double from the single-precision factor: 1920 * 0.7f is just below 1344.
        w = static_cast<int>(width * static_cast<double>(f));
        h = static_cast<int>(width * static_cast<double>(f) * 0.5);
        f -= 0.05f;
        if (h < screen.height())
            break;
    } while (f > 0.05f);
    return QSize(w, h);
}

bool ExportShortcutList(const QString& listText) { return ExportHtmlPage("shortcuts.html", listText); }
