/*
 * Turns three constant tables (sliders, white-balance spin boxes and check boxes) into the value
 * descriptions of the raw module's adjustment panel, and derives a default SRawModuleData from
 * such descriptions. Each container constructor walks its table in order, translates the text keys
 * in its own context and hands every row to Add, so table order becomes description order.
 * BuildDefaults then reads a CRawModuleValueContainer's slider, spin box and check box lists and
 * writes each description's default into a fresh data object. The two Activate specializations put
 * a value into the active lists that RawContent shares, after a range check. DefaultFactor leaves
 * the conversion from position to float to GUI::CSlider.
 */
#include "raw_value_descs.h"

#include "raw_content.h"

#include "foundation/gui/slider.h"

#include <QColor>
#include <QCoreApplication>

namespace {

// One slider of the panel. Texts are the untranslated keys: captions, end labels and tooltips are translated
// in the context "CRawModuleSliderDescContainer" when the container is built; units and gradients are shown
// as they stand. The end labels "hoch " and "rechts " keep their trailing blank: they are keys of their own.
struct SliderRow
{
    // Number passed first into each description. No two rows share one across the three tables:
    // the sliders take 0 and most numbers from 5 to 89, the spin boxes 1 to 3 and the check boxes
    // 79 and 90. The numbers 4, 64 and 68 belong to no row. Rows are added in table order, not
    // item order, which is why items 32 and 33 can stand before 31.
    int item;
    // The float of SRawModuleData that this slider describes; BuildDefaults writes the converted
    // default into exactly this value. If two rows named the same value, the later row's default
    // would be the one kept.
    SRawModuleData::EValueFloat value;
    // Integer slider range and starting position, in the unit given below. In each row def lies
    // inside min..max, for example 5700 in 1000..14500 for the temperature and 1000 in 500..1500
    // for the zoom. minImageSide is -1 in most rows. It is a positive number from 10 to 500 in the
    // denoise rows other than Hotpixel, the clarity and micro-detail rows, the aberration row, and
    // the fog, highlight, blur, aura and grain rows. It is passed on unchanged.
    int min, max, def, minImageSide;
    // Translation key of the caption. Captions repeat between groups ("Schatten", "Lichter",
    // "Mitteltöne", "Cyan/Rot" and others), so a caption does not identify a row; the value and
    // item fields do.
    const char* caption;
    // Translation keys of the texts at the two slider ends. "-" and "+" serve the fine
    // colour-balance and diffraction rows, and the EV rows carry their limits as text ("-10 EV",
    // "10 EV", "-1 EV", "1 EV").
    const char* minLabel;
    // The end labels of the -1000..1000 geometry rows name directions (links/rechts, oben/unten,
    // vorn/hinten) rather than strengths, so the same key appears in many rows and is translated
    // once per row.
    const char* maxLabel;
    // Read as UTF-8 because some units are not ASCII ("‰", "°"). An empty text, as for Qualität
    // and EV, gives an empty unit, and "'" is the unit of the rotation slider.
    const char* unit;
    // Colour stops in the form Qt style-sheet gradients take ("stop:<position> <colour>"), with
    // positions rising from 0 to 1. The text is read as Latin-1, so it has to stay ASCII. Pairs of
    // stops only 0.001 apart, as in the clarity and micro-detail rows, give nearly sharp bands
    // instead of a blend.
    const char* gradient;
    // Translation key of the tooltip, looked up in the same context as the caption; each key names
    // group and control, so rows with equal captions still get different tooltips.
    const char* toolTip;
};

// In panel order: the two "normalisieren" sliders (items 32, 33) stand before "Lichter" (item 31).
const SliderRow kSliders[] = {
    {0, SRawModuleData::eWHITEBALANCE_TEMPERATURE, 1000, 14500, 5700, -1,  // 0
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Temperatur"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "kalt"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "warm"), "K",
     "stop:0 #a0d0f0, stop:0.16 #a0d0ff, stop:0.33 #ffffff, stop:0.67 #ffc090, stop:1 #e04002",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Weißabgleich Temperatur")},
    {5, SRawModuleData::eDENOISE_QUALITY, 1, 10, 3, 10,  // 1
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Qualität"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "gering"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch "), "",
     "stop:0 #1f9f1f, stop:0.5 #9f9f1f, stop:1 #9f1f1f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window EntrauschenSchärfen Qualität")},
    {6, SRawModuleData::eDENOISE_NOISE, 0, 1000, 0, 10,  // 2
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Entrauschen"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "niedrig"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "‰",
     "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, stop:0.26 #3f3f3f, "
     "stop:0.35 #bfbfbf, stop:0.45 #3f3f3f, stop:0.56 #bfbfbf, stop:0.68 #3f3f3f, stop:0.82 #bfbfbf, "
     "stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window EntrauschenSchärfen Entrauschen")},
    {7, SRawModuleData::eDENOISE_COLOR, 0, 100, 0, 50,  // 3
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Farbrauschen"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #bf4f4f, stop:0.25 #5faf5f, stop:0.50 #6f6f9f, stop:0.75 #7e7e7e, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window EntrauschenSchärfen Farbe")},
    {8, SRawModuleData::eDENOISE_COLORCLOUDS, 0, 100, 0, 250,  // 4
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Farbwolken"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #3f3f3f, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window EntrauschenSchärfen Farbwolken")},
    {9, SRawModuleData::eDENOISE_BANDING, 0, 100, 0, 500,  // 5
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Banding"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #3f3f3f, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window EntrauschenSchärfen Banding")},
    {10, SRawModuleData::eDENOISE_SMOOTH, 0, 1000, 0, 50,  // 6
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Glätten"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "rau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "glatt"), "‰",
     "stop:0 #7f7f7f, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window EntrauschenSchärfen Glätten")},
    {11, SRawModuleData::eDENOISE_HOTPIXEL, 0, 1000, 0, -1,  // 7
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Hotpixel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "scharf"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "weich"), "‰",
     "stop:0 #efefef, stop:1 #7f7f7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window EntrauschenSchärfen Hotpixel")},
    {12, SRawModuleData::eDENOISE_SHARPEN, 0, 1000, 0, 10,  // 8
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Schärfen"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "niedrig"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "‰",
     "stop:0 #3f3f3f, stop:0.18 #bfbfbf, stop:0.32 #3f3f3f, stop:0.44 #bfbfbf, stop:0.55 #3f3f3f, "
     "stop:0.65 #bfbfbf, stop:0.74 #3f3f3f, stop:0.82 #bfbfbf, stop:0.89 #3f3f3f, stop:0.95 #bfbfbf, "
     "stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window EntrauschenSchärfen Schärfen")},
    {13, SRawModuleData::eCOLORBALANCE_CR, -100, 100, 0, -1,  // 9
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Cyan/Rot"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Cyan"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Rot"), "%",
     "stop:0 #00ffff, stop:0.5 #7f7f7f, stop:1 #ff0000",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbbalance CyanRot")},
    {14, SRawModuleData::eCOLORBALANCE_MG, -100, 100, 0, -1,  // 10
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Magenta/Grün"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Magenta"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Grün"), "%",
     "stop:0 #ff00ff, stop:0.5 #7f7f7f, stop:1 #00ff00",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbbalance MagentaGrün")},
    {15, SRawModuleData::eCOLORBALANCE_YB, -100, 100, 0, -1,  // 11
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Gelb/Blau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Gelb"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Blau"), "%",
     "stop:0 #ffff00, stop:0.5 #7f7f7f, stop:1 #0000ff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbbalance GelbBlau")},
    {16, SRawModuleData::eCOLORBALANCE_WHITE, -100, 100, 0, -1,  // 12
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Weiß"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     "stop:0 #9f9f9f, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbbalance Weiß")},
    {17, SRawModuleData::eCOLORBALANCE_WHITE_CR, -100, 100, 0, -1,  // 13
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Cyan/Rot"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "%",
     "stop:0 #7fdfdf, stop:1 #df7f7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbbalance Weiß CyanRot")},
    {18, SRawModuleData::eCOLORBALANCE_WHITE_MG, -100, 100, 0, -1,  // 14
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Magenta/Grün"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "%",
     "stop:0 #df7fdf, stop:1 #7fdf7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbbalance Weiß MagentaGrün")},
    {19, SRawModuleData::eCOLORBALANCE_WHITE_YB, -100, 100, 0, -1,  // 15
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Gelb/Blau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "%",
     "stop:0 #dfdf7f, stop:1 #7f7fdf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbbalance Weiß GelbBlau")},
    {20, SRawModuleData::eCOLORBALANCE_BLACK, -100, 100, 0, -1,  // 16
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Schwarz"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     "stop:0 #000000, stop:1 #5f5f5f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbbalance Schwarz")},
    {21, SRawModuleData::eCOLORBALANCE_BLACK_CR, -100, 100, 0, -1,  // 17
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Cyan/Rot"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "%",
     "stop:0 #1f5f5f, stop:1 #5f1f1f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbbalance Schwarz CyanRot")},
    {22, SRawModuleData::eCOLORBALANCE_BLACK_MG, -100, 100, 0, -1,  // 18
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Magenta/Grün"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "%",
     "stop:0 #5f1f5f, stop:1 #1f5f1f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbbalance Schwarz MagentaGrün")},
    {23, SRawModuleData::eCOLORBALANCE_BLACK_YB, -100, 100, 0, -1,  // 19
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Gelb/Blau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "%",
     "stop:0 #5f5f1f, stop:1 #1f1f5f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbbalance Schwarz GelbBlau")},
    {24, SRawModuleData::eEXPOSE_EV, -10, 10, 0, -1,  // 20
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "EV"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-10 EV"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "10 EV"), "",
     "stop:0 #0f0f0f, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Belichtung EV")},
    {25, SRawModuleData::eEXPOSE_EV_FINE, -100, 100, 0, -1,  // 21
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "EV Feinheit"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-1 EV"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "1 EV"), "%",
     "stop:0 #5f5f5f, stop:1 #9f9f9f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Belichtung EV Feinheit")},
    {26, SRawModuleData::eEXPOSE_BRILLIANCE, 0, 100, 0, -1,  // 22
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Brillianz"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "normal"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "brilliant"), "%",
     "stop:0 #7f7f7f, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Belichtung Brillianz")},
    {27, SRawModuleData::eEXPOSE_GAMMA, -100, 100, 0, -1,  // 23
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Helligkeit"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     "stop:0 #0f0f0f, stop:1 #efefef",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Belichtung Helligkeit")},
    {28, SRawModuleData::eEXPOSE_DYN_BRIGHTNESS, -100, 100, 0, -1,  // 24
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Dynamische Helligkeit"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     "stop:0 #2f2f2f, stop:1 #cfcfcf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Belichtung Dynamische Helligkeit")},
    {29, SRawModuleData::eEXPOSE_CONTRAST, -100, 100, 0, -1,  // 25
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Kontrast"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "gering"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "%",
     "stop:0 #7f7f7f, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Belichtung Kontrast")},
    {30, SRawModuleData::eEXPOSE_SHADOWS, -100, 100, 0, -1,  // 26
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Schatten"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkler"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "heller"), "%",
     "stop:0 #000000, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Belichtung Schatten")},
    {32, SRawModuleData::eEXPOSE_BALANCE_SHADOWS, 0, 100, 0, -1,  // 27
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Schatten normalisieren"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "aus"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "max"), "%",
     "stop:0 #3f3f3f, stop:1 #000000",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Belichtung Schatten Normalisieren")},
    {33, SRawModuleData::eEXPOSE_BALANCE_LIGHTS, 0, 100, 0, -1,  // 28
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Lichter normalisieren"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "aus"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "max"), "%",
     "stop:0 #c0c0c0, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Belichtung Lichter Normalisieren")},
    {31, SRawModuleData::eEXPOSE_LIGHTS, -100, 100, 0, -1,  // 29
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Lichter"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkler"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "heller"), "%",
     "stop:0 #404040, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Belichtung Lichter")},
    {34, SRawModuleData::eEXPOSE_BLACKPOINT, 0, 50, 0, -1,  // 30
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Schwarzpunkt"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwarz"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "grau"), "%",
     "stop:0 #000000, stop:1 #7f7f7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Belichtung Schwarzpunkt")},
    {35, SRawModuleData::eEXPOSE_WHITEPOINT, 50, 100, 100, -1,  // 31
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Weißpunkt"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "grau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "weiß"), "%",
     "stop:0 #808080, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Belichtung Weißpunkt")},
    {36, SRawModuleData::eDETAIL_CLARITY, -100, 300, 0, 500,  // 32
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Klarheit"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "weich"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "klar"), "%",
     "stop:0 #7f7f7f, stop:0.2 #7f7f7f, stop:0.201 #6f6f6f, stop:0.4 #6f6f6f, stop:0.401 #8f8f8f, "
     "stop:0.6 #8f8f8f, stop:0.601 #5f5f5f, stop:0.8 #5f5f5f, stop:0.801 #9f9f9f, stop:1.0 #9f9f9f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Detail Klarheit")},
    {37, SRawModuleData::eDETAIL_CLARITY_SHADOWS, 0, 200, 100, 500,  // 33
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Schatten"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #1f1f1f, stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Detail Klarheit Schatten")},
    {38, SRawModuleData::eDETAIL_CLARITY_MIDTONES, 0, 200, 100, 500,  // 34
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Mitteltöne"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #3f3f3f, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Detail Klarheit Mitteltöne")},
    {39, SRawModuleData::eDETAIL_CLARITY_LIGHTS, 0, 200, 100, 500,  // 35
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Lichter"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #bfbfbf, stop:1 #efefef",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Detail Klarheit Lichter")},
    {40, SRawModuleData::eDETAIL_MICRODETAIL, -100, 300, 0, 50,  // 36
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Mikrodetails"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "gering"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "%",
     "stop:0 #7f7f7f, stop:0.11 #7f7f7f, stop:0.111 #6f6f6f, stop:0.22 #6f6f6f, stop:0.221 #8f8f8f, "
     "stop:0.33 #8f8f8f, stop:0.331 #5f5f5f, stop:0.44 #5f5f5f, stop:0.441 #9f9f9f, stop:0.55 #9f9f9f, "
     "stop:0.551 #4f4f4f, stop:0.66 #4f4f4f, stop:0.661 #afafaf, stop:0.77 #afafaf, stop:0.771 #3f3f3f, "
     "stop:0.88 #3f3f3f, stop:0.881 #bfbfbf, stop:1.0 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Detail Mikrodetails")},
    {41, SRawModuleData::eDETAIL_MICRODETAIL_SHADOWS, 0, 200, 100, 50,  // 37
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Schatten"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #1f1f1f, stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Detail Mikrodetails Schatten")},
    {42, SRawModuleData::eDETAIL_MICRODETAIL_MIDTONES, 0, 200, 100, 50,  // 38
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Mitteltöne"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #3f3f3f, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Detail Mikrodetails Mitteltöne")},
    {43, SRawModuleData::eDETAIL_MICRODETAIL_LIGHTS, 0, 200, 100, 50,  // 39
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Lichter"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #bfbfbf, stop:1 #efefef",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Detail Mikrodetails Lichter")},
    {44, SRawModuleData::eCOLOR_CA_GREEN, -1000, 1000, 0, -1,  // 40
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Beugung Grün"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "‰",
     "stop:0 #bf3fbf, stop:0.5 #7f7f7f, stop:1 #3fbf3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbe Beugung Grün")},
    {45, SRawModuleData::eCOLOR_CA_BLUE, -1000, 1000, 0, -1,  // 41
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Beugung Blau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "‰",
     "stop:0 #bfbf3f, stop:0.5 #7f7f7f, stop:1 #3f3fbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbe Beugung Blau")},
    {46, SRawModuleData::eCOLOR_CA_RED, -1000, 1000, 0, -1,  // 42
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Beugung Rot"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "+"), "‰",
     "stop:0 #3fbfbf, stop:0.5 #7f7f7f, stop:1 #bf3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbe Beugung Rot")},
    {47, SRawModuleData::eCOLOR_ABERRATION, 0, 100, 0, 30,  // 43
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Aberrationsk."),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "gering"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "%",
     "stop:0 #ff0000, stop:0.16 #3fff3f, stop:0.33 #7f7fff, stop:0.50 #7e7e7e, stop:1 #ffffff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbe Aberrationskorrektur")},
    {48, SRawModuleData::eCOLOR_DYNAMIC, -100, 100, 0, -1,  // 44
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Farbdynamik"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "niedrig"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "%",
     "stop:0 #7f7f7f, stop:0.5 #7f7fdf, stop:0.75 #7fdf7f, stop:1 #df2f2f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbe Farbdynamik")},
    {49, SRawModuleData::eCOLOR_INTENSITY, -100, 300, 100, -1,  // 45
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Leuchtkraft"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "niedrig"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "%",
     "stop:0 #7f7f7f, stop:0.5 #7f7fff, stop:0.75 #7fff7f, stop:1 #ff0000",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbe Leuchtkraft")},
    {50, SRawModuleData::eCOLOR_SHADOWS, -100, 100, 0, -1,  // 46
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Schatten"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "farblos"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "farbig"), "%",
     "stop:0 #3f3f3f, stop:0.5 #3f3f7f, stop:0.75 #3f7f3f, stop:1 #7f1f1f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbe Schatten")},
    {51, SRawModuleData::eCOLOR_LIGHTS, -100, 100, 0, -1,  // 47
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Lichter"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "farblos"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "farbig"), "%",
     "stop:0 #ffffff, stop:0.5 #7f7fdf, stop:0.75 #7fdf7f, stop:1 #df3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbe Lichter")},
    {52, SRawModuleData::eCOLOR_GAMMA_RED, 0, 100, 0, -1,  // 48
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Gamma Rot"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "aus"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "max"), "%",
     "stop:0 #7f7f7f, stop:1 #ef3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbe Gamma Rot")},
    {53, SRawModuleData::eCOLOR_GAMMA_GREEN, 0, 100, 0, -1,  // 49
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Gamma Grün"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "aus"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "max"), "%",
     "stop:0 #7f7f7f, stop:1 #3fef3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbe Gamma Grün")},
    {54, SRawModuleData::eCOLOR_GAMMA_BLUE, 0, 100, 0, -1,  // 50
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Gamma Blau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "aus"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "max"), "%",
     "stop:0 #7f7f7f, stop:1 #3f3fef",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbe Gamma Blau")},
    {55, SRawModuleData::eCOLOR_HUE, -180, 180, 0, -1,  // 51
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Farbwinkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "-180"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "180"), "°",
     "stop:0.0 #5f9f9f, stop:0.16 #5f5f9f, stop:0.33 #9f5f9f, stop:0.5 #9f5f5f, stop:0.66 #9f9f5f, "
     "stop:0.83 #5f9f5f, stop:1.0 #5f5f9f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Farbe Farbwinkel")},
    {56, SRawModuleData::ePALETTE_RED, -100, 100, 0, -1,  // 52
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Rot"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #7f7f7f, stop:1 #ff0000",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Palette Rot")},
    {57, SRawModuleData::ePALETTE_ORANGE, -100, 100, 0, -1,  // 53
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Orange"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #7f7f7f, stop:1 #ff7f00",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Palette Orange")},
    {58, SRawModuleData::ePALETTE_YELLOW, -100, 100, 0, -1,  // 54
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Gelb"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #7f7f7f, stop:1 #ffff00",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Palette Gelb")},
    {59, SRawModuleData::ePALETTE_GREEN, -100, 100, 0, -1,  // 55
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Grün"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #7f7f7f, stop:1 #00ff00",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Palette Grün")},
    {60, SRawModuleData::ePALETTE_CYAN, -100, 100, 0, -1,  // 56
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Himmelblau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #7f7f7f, stop:1 #007fff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Palette Himmelblau")},
    {61, SRawModuleData::ePALETTE_BLUE, -100, 100, 0, -1,  // 57
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Königsblau"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #7f7f7f, stop:1 #0000ff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Palette Königsblau")},
    {62, SRawModuleData::ePALETTE_PURPLE, -100, 100, 0, -1,  // 58
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Violett"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #7f7f7f, stop:1 #7f00ff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Palette Violett")},
    {63, SRawModuleData::ePALETTE_MAGENTA, -100, 100, 0, -1,  // 59
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Magenta"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #7f7f7f, stop:1 #ff00ff",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Palette Magenta")},
    {65, SRawModuleData::eDISTORTION_VIGNETTE, -1000, 1000, 0, -1,  // 60
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Randlicht"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "‰",
     "stop:0 #0f0f0f, stop:1 #efefef",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Verzeichnung Randlicht")},
    {66, SRawModuleData::eDISTORTION_LENS, -1000, 1000, 0, -1,  // 61
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Linsenkorrektur"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Tonne"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Kissen"), "‰",
     "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Verzeichnung Linsenkorrektur")},
    {67, SRawModuleData::eDISTORTION_ROTATE, -1200, 1200, 0, -1,  // 62
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Drehung"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "links"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "rechts"), "'",
     "stop:0 #7f7f7f, stop:0.5 #ffffff, stop:1 #7f7f7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Verzeichnung Drehung")},
    {69, SRawModuleData::eDISTORTION_VERTICAL, -1000, 1000, 0, -1,  // 63
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Vertikal"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "vorn"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hinten"), "‰",
     "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Verzeichnung Vertikal")},
    {70, SRawModuleData::eDISTORTION_HORIZONTAL, -1000, 1000, 0, -1,  // 64
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Horizontal"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "links"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "rechts"), "‰",
     "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Verzeichnung Horizontal")},
    {71, SRawModuleData::eDISTORTION_ZOOM, 500, 1500, 1000, -1,  // 65
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Zoom"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "kleiner"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "größer"), "‰",
     "stop:0 #efefef, stop:0.5 #7f7f7f, stop:1 #efefef",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Verzeichnung Zoom")},
    {72, SRawModuleData::eDISTORTION_TRAPEZV, -1000, 1000, 0, -1,  // 66
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Trapez L-R"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "links"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "rechts"), "‰",
     "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Verzeichnung Trapez Vertikal")},
    {73, SRawModuleData::eDISTORTION_TRAPEZH, -1000, 1000, 0, -1,  // 67
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Trapez O-U"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "oben"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "unten"), "‰",
     "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Verzeichnung Trapez Horizontal")},
    {74, SRawModuleData::eDISTORTION_STRETCHH, -1000, 1000, 0, -1,  // 68
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Strecken L-R"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "links"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "rechts"), "‰",
     "stop:0 #2f2f2f, stop:1 #dfdfdf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Verzeichnung Strecken Horizontal")},
    {75, SRawModuleData::eDISTORTION_STRETCHV, -1000, 1000, 0, -1,  // 69
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Strecken O-U"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "oben"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "unten"), "‰",
     "stop:0 #2f2f2f, stop:1 #dfdfdf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Verzeichnung Strecken Vertikal")},
    {76, SRawModuleData::eDISTORTION_ASPECT, -1000, 1000, 0, -1,  // 70
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Aspekt"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schmal"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "breit"), "‰",
     "stop:0 #7f7f7f, stop:1 #7f7f7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Verzeichnung Aspekt")},
    {77, SRawModuleData::eDISTORTION_SCROLLH, -1000, 1000, 0, -1,  // 71
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Verschiebung L-R"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "links"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "rechts "), "‰",
     "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Verzeichnung Verschiebung L-R")},
    {78, SRawModuleData::eDISTORTION_SCROLLV, -1000, 1000, 0, -1,  // 72
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Verschiebung O-U"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "oben"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "unten"), "‰",
     "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Verzeichnung Verschiebung O-U")},
    {80, SRawModuleData::eFX_FOG, 0, 100, 0, 250,  // 73
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Dunst & Nebel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "gering"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hoch"), "%",
     "stop:0 #8f8f8f, stop:1 #5f5f5f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window FX DunstNebel")},
    {81, SRawModuleData::eFX_HIGHLIGHTS, 0, 100, 0, 20,  // 74
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Spitzlichter retten"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #dfdfdf, stop:1 #7f7f7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window FX Spitzlichter Retten")},
    {82, SRawModuleData::eFX_GAUSS_BLUR, 0, 100, 0, 50,  // 75
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Gauss-Blur"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "aus"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #4f4f4f, stop:0.18 #afafaf, stop:0.26 #5f5f5f, "
     "stop:0.35 #9f9f9f, stop:0.45 #6f6f6f, stop:0.56 #8f8f8f, stop:0.68 #777777, stop:0.82 #878787, "
     "stop:1 #7f7f7f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window FX Gauss-Blur")},
    {83, SRawModuleData::eFX_AURA, 0, 100, 0, 50,  // 76
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Aura"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "keine"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #7f7f7f, stop:1 #efefef",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window FX Aura")},
    {84, SRawModuleData::eFX_SEPIA, 0, 100, 0, -1,  // 77
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Sepia"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #7f7f7f, stop:1 #af976f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window FX Sepia")},
    {85, SRawModuleData::eFX_GRAIN, 0, 100, 0, 20,  // 78
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Filmkorn"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "schwach"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "stark"), "%",
     "stop:0 #7f7f7f, stop:0.18 #8f8f8f, stop:0.32 #6f6f6f, stop:0.44 #9f9f9f, stop:0.55 #5f5f5f, "
     "stop:0.65 #afafaf, stop:0.74 #4f4f4f, stop:0.82 #bfbfbf, stop:0.89 #3f3f3f, stop:0.95 #cfcfcf, "
     "stop:1 #2f2f2f",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window FX Filmkorn")},
    {86, SRawModuleData::eFX_ND_TOP, -100, 100, 0, -1,  // 79
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Verlauf oben"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window FX Verlauf Oben")},
    {87, SRawModuleData::eFX_ND_BOTTOM, -100, 100, 0, -1,  // 80
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Verlauf unten"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window FX Verlauf Unten")},
    {88, SRawModuleData::eFX_ND_LEFT, -100, 100, 0, -1,  // 81
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Verlauf links"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window FX Verlauf Links")},
    {89, SRawModuleData::eFX_ND_RIGHT, -100, 100, 0, -1,  // 82
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "Verlauf rechts"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "dunkel"),
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "hell"), "%",
     "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf",
     QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", "tooltip Raw Adjust Window FX Verlauf Rechts")},
};

// One white-balance channel, set with a spin box instead of a slider. It carries the same range
// fields as SliderRow but has no texts of its own, only a border colour.
struct SpinBoxRow
{
    // Item number: 1 to 3 for the three channels, between the temperature slider's 0 and the first
    // denoise slider's 5.
    int item;
    // The float of SRawModuleData for the channel, one each for red, green and blue; BuildDefaults
    // fills it through the description's DefaultFactor.
    SRawModuleData::EValueFloat value;
    // Channel range 0..255, with 255 as the start in all three rows. minImageSide is -1 in each
    // row and is passed on unchanged.
    int min, max, def, minImageSide;
    // Border colour as 0xRRGGBB with no alpha byte. A QColor built from a QRgb ignores alpha, and
    // name() turns the colour into "#rrggbb", so 0xbf2f2f gives "#bf2f2f".
    QRgb border;
};

// Red, green and blue in that order; the row order is the order of the spin box descriptions.
const SpinBoxRow kSpinBoxes[] = {
    {1, SRawModuleData::eWHITEBALANCE_RED, 0, 255, 255, -1, 0xbf2f2f},
    {2, SRawModuleData::eWHITEBALANCE_GREEN, 0, 255, 255, -1, 0x1f6f1f},
    {3, SRawModuleData::eWHITEBALANCE_BLUE, 0, 255, 255, -1, 0x3f3fdf},
};
// One tooltip key shared by all three channels. Its context has to match the one passed to
// translate() below; otherwise translate() finds no entry and returns the key itself.
const char* const kSpinBoxToolTip =
    QT_TRANSLATE_NOOP("CRawModuleSpinBoxDescContainer", "tooltip Raw Adjust Window Weißabgleich Farbe");

// One check box: a bool value of SRawModuleData with its starting state, an extra number, and
// caption and tooltip keys.
struct CheckBoxRow
{
    int item;
    // The bool enum of SRawModuleData; Activate on such a description checks it against
    // kBoolCount, not kFloatCount.
    SRawModuleData::EValueBool value;
    // Starting state; BuildDefaults stores it as the qint32 flag 1 or 0.
    bool def;
    // extra is 20 and 15 in the two rows and is passed on as the description's extra argument.
    // minImageSide is -1 in both rows.
    int extra, minImageSide;
    const char* caption;
    // Tooltip key, translated in the check box context like the caption.
    const char* toolTip;
};

// Auto-fit (item 79, on by default) and the 360-degree panorama mode (item 90, off by default).
const CheckBoxRow kCheckBoxes[] = {
    {79, SRawModuleData::eDISTORTION_AUTOFIT, true, 20, -1,
     QT_TRANSLATE_NOOP("CRawModuleCheckBoxDescContainer", "Automatisch einpassen"),
     QT_TRANSLATE_NOOP("CRawModuleCheckBoxDescContainer", "tooltip Raw Adjust Window DistortionAutofit")},
    {90, SRawModuleData::ePANORAMA_MODE, false, 15, -1,
     QT_TRANSLATE_NOOP("CRawModuleCheckBoxDescContainer", "360-Grad Panorama-Modus"),
     QT_TRANSLATE_NOOP("CRawModuleCheckBoxDescContainer", "tooltip Raw Adjust Window PanoramaMode")},
};

}  // namespace

// Float values: puts eValue into the shared list of active float values that RawContent::lists()
// returns.
template <>
void SRawModuleValueDesc<SRawModuleData::EValueFloat>::Activate()
{
    // Values outside 0..kFloatCount-1 are dropped. The cast to unsigned lets one comparison catch
    // the negative case too: -1 becomes the largest unsigned number and so never passes.
    if (unsigned(eValue) >= unsigned(SRawModuleData::kFloatCount)) return;
    // The list belongs to RawContent, not to the description, so every description activated
    // anywhere adds to the same list.
    RawContent::lists().activeFloatValues.Add(eValue);
}

// Bool values: the same steps as the float case, against the bool count and the list of active
// bool values.
template <>
void SRawModuleValueDesc<SRawModuleData::EValueBool>::Activate()
{
    // The same unsigned range check, against kBoolCount, because the bool enum is counted on its
    // own.
    if (unsigned(eValue) >= unsigned(SRawModuleData::kBoolCount)) return;
    // Adds to RawContent's shared list of active bool values.
    RawContent::lists().activeBoolValues.Add(eValue);
}

// Default position converted into the float that SRawModuleData stores; BuildDefaults writes this
// result for every slider description.
float SRawModuleValueFloatDesc::DefaultFactor() const
{
    // The conversion is GUI::CSlider's and is not written out here. For the temperature row it
    // receives 1000, 14500 and 5700; for the zoom row it receives 500, 1500 and 1000.
    return GUI::CSlider::ValueToFactor(iMin, iMax, iDefault);
}

// Builds one slider description per row of kSliders, in table order, translating each row's texts
// as it goes.
CRawModuleSliderDescContainer::CRawModuleSliderDescContainer()
{
    // This context has to equal the one in QT_TRANSLATE_NOOP above. QT_TRANSLATE_NOOP only marks
    // the key for extraction and yields it unchanged. translate() returns the key as it stands
    // when no translation exists for that context and key.
    const auto text = [](const char* key) { return QCoreApplication::translate("CRawModuleSliderDescContainer", key); };
    // The range-for keeps table order: 83 rows, indices 0 to 82 as the trailing row comments count
    // them.
    for (const SliderRow& r : kSliders) {
        // The first brace group is item, minImageSide and value, an order that differs from the
        // row's field order. Texts are translated now, so the descriptions keep the language that
        // is current when the container is built. The unit is read as UTF-8 and the gradient as
        // Latin-1.
        Add(SRawModuleSliderDesc({r.item, r.minImageSide, r.value}, r.min, r.max, r.def, text(r.caption),
                                 text(r.minLabel), text(r.maxLabel), QString::fromUtf8(r.unit),
                                 QString::fromLatin1(r.gradient), text(r.toolTip)));
    }
}

// One spin box description per white-balance channel, each with a border style of its own and a
// shared tooltip.
CRawModuleSpinBoxDescContainer::CRawModuleSpinBoxDescContainer()
{
    // %1 takes the colour name. For red the result is "QSpinBox { border-style: solid;
    // border-width: 2px; border-color: #bf2f2f; }".
    const QString style = QStringLiteral("QSpinBox { border-style: solid; border-width: 2px; border-color: %1; }");
    // Translated once before the loop because all three rows use it.
    const QString toolTip = QCoreApplication::translate("CRawModuleSpinBoxDescContainer", kSpinBoxToolTip);
    // Rows are visited in table order, so the descriptions run red, green, blue.
    for (const SpinBoxRow& r : kSpinBoxes) {
        // The first brace group has the same order as for the sliders: item, minImageSide, value.
        Add(SRawModuleSpinBoxDesc({r.item, r.minImageSide, r.value}, r.min, r.max, r.def,
                                  style.arg(QColor(r.border).name()), toolTip));
    }
}

// One check box description per row of kCheckBoxes, in table order.
CRawModuleCheckBoxDescContainer::CRawModuleCheckBoxDescContainer()
{
    // Its own context, matching the check box keys above; the slider context here would find no
    // entries and leave the keys untranslated.
    const auto text = [](const char* key) { return QCoreApplication::translate("CRawModuleCheckBoxDescContainer", key); };
    // The description takes item, minImageSide and value first, then default, extra, caption and
    // tooltip.
    for (const CheckBoxRow& r : kCheckBoxes)
        Add(SRawModuleCheckBoxDesc({r.item, r.minImageSide, r.value}, r.def, r.extra, text(r.caption), text(r.toolTip)));
}

// Creates the starting values of SRawModuleData from a container's descriptions: each described
// float gets its description's default factor, and each described bool gets 1 or 0.
SRawModuleData BuildDefaults(const CRawModuleValueContainer& container)
{
    // Default-constructed first, so values that no description names keep whatever SRawModuleData
    // starts with.
    SRawModuleData defaults;
    // Sliders come first, then spin boxes, then check boxes. If a float were named by both a
    // slider and a spin box, the spin box default would be the one kept.
    for (int i = 0; i < container.m_SliderDescs.Count(); ++i) {
        const SRawModuleSliderDesc& desc = container.m_SliderDescs.At(i);
        // GetValue gives a pointer into defaults or null; null skips the description instead of
        // writing through it, so a value that GetValue does not map leaves defaults unchanged. The
        // number written is DefaultFactor(), not the integer def.
        if (float* value = defaults.GetValue(desc.eValue)) *value = desc.DefaultFactor();
    }
    // Spin boxes write their factors the same way; with the shown rows each channel is converted
    // from 255 in 0..255.
    for (int i = 0; i < container.m_SpinBoxDescs.Count(); ++i) {
        const SRawModuleSpinBoxDesc& desc = container.m_SpinBoxDescs.At(i);
        if (float* value = defaults.GetValue(desc.eValue)) *value = desc.DefaultFactor();
    }
    // Flags are qint32 in SRawModuleData, not bool. A true default becomes 1 and false becomes 0,
    // so the shown table gives 1 for auto-fit and 0 for panorama mode.
    for (int i = 0; i < container.m_CheckBoxDescs.Count(); ++i) {
        const SRawModuleCheckBoxDesc& desc = container.m_CheckBoxDescs.At(i);
        if (qint32* flag = defaults.GetFlag(desc.eValue)) *flag = desc.bDefault ? 1 : 0;
    }
    // Returned by value; the container is only read.
    return defaults;
}
