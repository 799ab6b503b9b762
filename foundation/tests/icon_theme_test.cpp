// The program's icon theme: every icon name the code asks QIcon::fromTheme for resolves to a picture. A name
// without an entry gives a null icon, and a button with neither picture nor text.
#include "icon_theme.h"

#include <QIcon>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// The names the program's windows, docks and actions ask for (icon arguments of the actions, the dock's
// information rows, the painters' switches and every literal look-up).
const char* const kIconNames[] = {
    "About", "AddonImport", "AddonInfo", "AddonRemove", "AnimWeb", "BelichtungsreiheErzeugen", "Benchmark",
    "Clipboard", "CompareBufferFlip", "CompareGreyToggle", "CompareLuminanceSelectOnOff", "CompareWindow",
    "Copy2Original", "ErgebnisbildDrucken", "Example1", "Example2", "Example3", "ExposureDelete", "FilterListAllActive",
    "FilterListAllInActive", "FontMenu", "FrameColor", "GlobalReset", "GlobalReset_Calc", "GlobalReset_Interface",
    "HDRBrowser", "HideInterface", "History", "InfoArea_Clear", "InfoArea_Default", "InfoArea_FarbSpektrum",
    "InfoArea_Farbfilter", "InfoArea_Farbtonung", "InfoArea_Fotofilm", "InfoArea_Grain", "InfoArea_GrainFraktal",
    "InfoArea_HSLBlend", "InfoArea_Optimizer", "KontextMenuTMadd", "LineeditClear", "MouseInvertHorizontal",
    "MouseInvertVertikal", "POIOnSaveRemove", "POIReset", "PfeilRechts", "Play", "PointOfInterest",
    "PresetCombine", "PresetCombineAdd", "ProgramQuit", "ProgressContinue", "ProgressStop", "ProgressWait",
    "RAWadjust", "RadarCompareWindow", "RadiusDisplay", "RawFormatWindow", "RealtimeMode_off", "ResetHSLBlend",
    "ResetWindowPositions", "SP_open", "SP_optimize", "SequencePlayer", "SetDefault", "ShortCutWindow",
    "Statistic", "StencilView", "StyleMenu", "StyleSheetFree", "TextureSelect", "Timeline", "UndoLaden",
    "UndoSpeichern", "UpdateCheck", "Veltrix", "Web", "batch", "batchbrowser", "help", "histogramm", "loadImage",
    "menuProject", "newProject", "openProject", "panorama", "postProcessing", "properties", "rawdevelopment",
    "saveProject", "saveProjectAs", "saveResultImage", "sendResultImageToOndrel", "sendResultImageTo_menu",
    "showExifInfo",
    // The HDR operator dock.
    "ExposureSeriesInvertOrder", "FusionSharp", "FusionSum", "FusionSum2", "FusionSum3", "HDRMode1", "HDRMode2",
    "KontextMenuToDefault", "PluginCancel", "PluginSendTo", "TiefenkarteSpeichern",
    // The RAW loading options window.
    "Continue", "ImageType_01_Landschaft", "ImageType_02_Architektur", "ImageType_03_Nachtaufnahme",
    "ImageType_04_Portrait", "ImageType_05_Gewoelbe", "ImageType_06_Innenraum", "ImageType_07_Botanik",
    "ImageType_08_Gewaesser", "ImageType_09_Makroaufnahme",
    // The RAW adjustment window's controls.
    "Pipette", "RAWToDefault", "RAWShowAngle", "RAWadjust_grid", "RAWhorizon", "Reset",
    // The RAW adjustment window's view options and group selector.
    "RAWPreviewMode", "RAWPreviewMode_off", "RAWDisplayQuality", "Raw_Cat00_All", "Raw_Cat01_WhiteBalance",
    "Raw_Cat02_DeNoise", "Raw_Cat03_ColorBalance", "Raw_Cat04_Luminance", "Raw_Cat05_Detail", "Raw_Cat06_Color",
    "Raw_Cat07_Palette", "Raw_Cat08_Verzeichnung", "Raw_Cat10_FX", "Raw_Cat09_General",
    // The RAW adjustment window's profile row and its list menu.
    "AutoProfile", "RAWProfileActivate", "RAWProfileDelete", "RAWProfileRename", "RAWreset", "RAWsave",
    "RAWunbearbeitet", "RawProfileNew",
    // The stencil painter's controls.
    "StencilShowVariation", "StencilActive", "StencilShowSources", "StencilNew", "StencilRecalcAll",
    "StencilDeleteAll", "StencilBestMatch", "StencilDelete",
};

TEST(IconTheme, EveryNameTheProgramAsksForHasAPicture)
{
    Resources::selectIconTheme();
    for (const char* name : kIconNames) {
        SCOPED_TRACE(name);
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
        ASSERT_FALSE(icon.isNull());
        const QPixmap pixmap = icon.pixmap(16, 16);
        EXPECT_FALSE(pixmap.isNull());
        EXPECT_GT(pixmap.width(), 0);
    }
}

}  // namespace
