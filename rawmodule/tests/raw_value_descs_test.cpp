// The control descriptors: the three tables, the containers, default factors, activation and translation.
#include "values/raw_content.h"
#include "values/raw_value_descs.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using E = SRawModuleData::EValueFloat;

// Our own copy of the slider table: item, value, minimum, maximum, default, minimum image side, caption,
// end labels, unit, tooltip key after "tooltip Raw Adjust Window ", gradient.
struct SliderExpect
{
    // Item number of the control in the window; the table is not sorted by it.
    int item;
    // Enum name of the value as text, compared against GetValueName.
    const char* value;
    // Integer slider range and default; -1 as the minimum image side means no minimum.
    int min, max, def, minImageSide;
    const char* caption;
    const char* minLabel;
    const char* maxLabel;
    const char* unit;
    const char* toolTip;
    const char* gradient;
};

// Row i must match At(i), so the row order is the container order. That is why eEXPOSE_LIGHTS
// (item 31) sits at position 29, after items 32 and 33. Items 1 to 3 (spin boxes), 79 and 90
// (check boxes), and 4, 64 and 68 have no row. The trailing blanks in "hoch " and "rechts " are
// kept because they are keys of their own.
const SliderExpect kSliderTable[] = {
    {0, "eWHITEBALANCE_TEMPERATURE", 1000, 14500, 5700, -1,
     "Temperatur", "kalt", "warm", "K", "Weißabgleich Temperatur",
     "stop:0 #a0d0f0, stop:0.16 #a0d0ff, stop:0.33 #ffffff, stop:0.67 #ffc090, stop:1 #e04002"},
    {5, "eDENOISE_QUALITY", 1, 10, 3, 10, "Qualität", "gering", "hoch ", "", "EntrauschenSchärfen Qualität",
     "stop:0 #1f9f1f, stop:0.5 #9f9f1f, stop:1 #9f1f1f"},
    {6, "eDENOISE_NOISE", 0, 1000, 0, 10, "Entrauschen", "niedrig", "hoch", "‰", "EntrauschenSchärfen Entrauschen",
     "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, stop:0.26 #3f3f3f, "
     "stop:0.35 #bfbfbf, stop:0.45 #3f3f3f, stop:0.56 #bfbfbf, stop:0.68 #3f3f3f, stop:0.82 #bfbfbf, "
     "stop:1 #3f3f3f"},
    {7, "eDENOISE_COLOR", 0, 100, 0, 50, "Farbrauschen", "schwach", "stark", "%", "EntrauschenSchärfen Farbe",
     "stop:0 #bf4f4f, stop:0.25 #5faf5f, stop:0.50 #6f6f9f, stop:0.75 #7e7e7e, stop:1 #ffffff"},
    {8, "eDENOISE_COLORCLOUDS", 0, 100, 0, 250,
     "Farbwolken", "schwach", "stark", "%", "EntrauschenSchärfen Farbwolken",
     "stop:0 #3f3f3f, stop:1 #bfbfbf"},
    {9, "eDENOISE_BANDING", 0, 100, 0, 500, "Banding", "schwach", "stark", "%", "EntrauschenSchärfen Banding",
     "stop:0 #3f3f3f, stop:1 #bfbfbf"},
    {10, "eDENOISE_SMOOTH", 0, 1000, 0, 50, "Glätten", "rau", "glatt", "‰", "EntrauschenSchärfen Glätten",
     "stop:0 #7f7f7f, stop:1 #ffffff"},
    {11, "eDENOISE_HOTPIXEL", 0, 1000, 0, -1, "Hotpixel", "scharf", "weich", "‰", "EntrauschenSchärfen Hotpixel",
     "stop:0 #efefef, stop:1 #7f7f7f"},
    {12, "eDENOISE_SHARPEN", 0, 1000, 0, 10, "Schärfen", "niedrig", "hoch", "‰", "EntrauschenSchärfen Schärfen",
     "stop:0 #3f3f3f, stop:0.18 #bfbfbf, stop:0.32 #3f3f3f, stop:0.44 #bfbfbf, stop:0.55 #3f3f3f, "
     "stop:0.65 #bfbfbf, stop:0.74 #3f3f3f, stop:0.82 #bfbfbf, stop:0.89 #3f3f3f, stop:0.95 #bfbfbf, "
     "stop:1 #3f3f3f"},
    {13, "eCOLORBALANCE_CR", -100, 100, 0, -1, "Cyan/Rot", "Cyan", "Rot", "%", "Farbbalance CyanRot",
     "stop:0 #00ffff, stop:0.5 #7f7f7f, stop:1 #ff0000"},
    {14, "eCOLORBALANCE_MG", -100, 100, 0, -1, "Magenta/Grün", "Magenta", "Grün", "%", "Farbbalance MagentaGrün",
     "stop:0 #ff00ff, stop:0.5 #7f7f7f, stop:1 #00ff00"},
    {15, "eCOLORBALANCE_YB", -100, 100, 0, -1, "Gelb/Blau", "Gelb", "Blau", "%", "Farbbalance GelbBlau",
     "stop:0 #ffff00, stop:0.5 #7f7f7f, stop:1 #0000ff"},
    {16, "eCOLORBALANCE_WHITE", -100, 100, 0, -1, "Weiß", "dunkel", "hell", "%", "Farbbalance Weiß",
     "stop:0 #9f9f9f, stop:1 #ffffff"},
    {17, "eCOLORBALANCE_WHITE_CR", -100, 100, 0, -1, "Cyan/Rot", "-", "+", "%", "Farbbalance Weiß CyanRot",
     "stop:0 #7fdfdf, stop:1 #df7f7f"},
    {18, "eCOLORBALANCE_WHITE_MG", -100, 100, 0, -1, "Magenta/Grün", "-", "+", "%", "Farbbalance Weiß MagentaGrün",
     "stop:0 #df7fdf, stop:1 #7fdf7f"},
    {19, "eCOLORBALANCE_WHITE_YB", -100, 100, 0, -1, "Gelb/Blau", "-", "+", "%", "Farbbalance Weiß GelbBlau",
     "stop:0 #dfdf7f, stop:1 #7f7fdf"},
    {20, "eCOLORBALANCE_BLACK", -100, 100, 0, -1, "Schwarz", "dunkel", "hell", "%", "Farbbalance Schwarz",
     "stop:0 #000000, stop:1 #5f5f5f"},
    {21, "eCOLORBALANCE_BLACK_CR", -100, 100, 0, -1, "Cyan/Rot", "-", "+", "%", "Farbbalance Schwarz CyanRot",
     "stop:0 #1f5f5f, stop:1 #5f1f1f"},
    {22, "eCOLORBALANCE_BLACK_MG", -100, 100, 0, -1, "Magenta/Grün", "-", "+", "%", "Farbbalance Schwarz MagentaGrün",
     "stop:0 #5f1f5f, stop:1 #1f5f1f"},
    {23, "eCOLORBALANCE_BLACK_YB", -100, 100, 0, -1, "Gelb/Blau", "-", "+", "%", "Farbbalance Schwarz GelbBlau",
     "stop:0 #5f5f1f, stop:1 #1f1f5f"},
    {24, "eEXPOSE_EV", -10, 10, 0, -1, "EV", "-10 EV", "10 EV", "", "Belichtung EV",
     "stop:0 #0f0f0f, stop:1 #ffffff"},
    {25, "eEXPOSE_EV_FINE", -100, 100, 0, -1, "EV Feinheit", "-1 EV", "1 EV", "%", "Belichtung EV Feinheit",
     "stop:0 #5f5f5f, stop:1 #9f9f9f"},
    {26, "eEXPOSE_BRILLIANCE", 0, 100, 0, -1, "Brillianz", "normal", "brilliant", "%", "Belichtung Brillianz",
     "stop:0 #7f7f7f, stop:1 #ffffff"},
    {27, "eEXPOSE_GAMMA", -100, 100, 0, -1, "Helligkeit", "dunkel", "hell", "%", "Belichtung Helligkeit",
     "stop:0 #0f0f0f, stop:1 #efefef"},
    {28, "eEXPOSE_DYN_BRIGHTNESS", -100, 100, 0, -1,
     "Dynamische Helligkeit", "dunkel", "hell", "%", "Belichtung Dynamische Helligkeit",
     "stop:0 #2f2f2f, stop:1 #cfcfcf"},
    {29, "eEXPOSE_CONTRAST", -100, 100, 0, -1, "Kontrast", "gering", "hoch", "%", "Belichtung Kontrast",
     "stop:0 #7f7f7f, stop:1 #ffffff"},
    {30, "eEXPOSE_SHADOWS", -100, 100, 0, -1, "Schatten", "dunkler", "heller", "%", "Belichtung Schatten",
     "stop:0 #000000, stop:1 #bfbfbf"},
    {32, "eEXPOSE_BALANCE_SHADOWS", 0, 100, 0, -1,
     "Schatten normalisieren", "aus", "max", "%", "Belichtung Schatten Normalisieren",
     "stop:0 #3f3f3f, stop:1 #000000"},
    {33, "eEXPOSE_BALANCE_LIGHTS", 0, 100, 0, -1,
     "Lichter normalisieren", "aus", "max", "%", "Belichtung Lichter Normalisieren",
     "stop:0 #c0c0c0, stop:1 #ffffff"},
    {31, "eEXPOSE_LIGHTS", -100, 100, 0, -1, "Lichter", "dunkler", "heller", "%", "Belichtung Lichter",
     "stop:0 #404040, stop:1 #ffffff"},
    {34, "eEXPOSE_BLACKPOINT", 0, 50, 0, -1, "Schwarzpunkt", "schwarz", "grau", "%", "Belichtung Schwarzpunkt",
     "stop:0 #000000, stop:1 #7f7f7f"},
    {35, "eEXPOSE_WHITEPOINT", 50, 100, 100, -1, "Weißpunkt", "grau", "weiß", "%", "Belichtung Weißpunkt",
     "stop:0 #808080, stop:1 #ffffff"},
    {36, "eDETAIL_CLARITY", -100, 300, 0, 500, "Klarheit", "weich", "klar", "%", "Detail Klarheit",
     "stop:0 #7f7f7f, stop:0.2 #7f7f7f, stop:0.201 #6f6f6f, stop:0.4 #6f6f6f, stop:0.401 #8f8f8f, "
     "stop:0.6 #8f8f8f, stop:0.601 #5f5f5f, stop:0.8 #5f5f5f, stop:0.801 #9f9f9f, stop:1.0 #9f9f9f"},
    {37, "eDETAIL_CLARITY_SHADOWS", 0, 200, 100, 500, "Schatten", "schwach", "stark", "%", "Detail Klarheit Schatten",
     "stop:0 #1f1f1f, stop:1 #3f3f3f"},
    {38, "eDETAIL_CLARITY_MIDTONES", 0, 200, 100, 500,
     "Mitteltöne", "schwach", "stark", "%", "Detail Klarheit Mitteltöne",
     "stop:0 #3f3f3f, stop:1 #bfbfbf"},
    {39, "eDETAIL_CLARITY_LIGHTS", 0, 200, 100, 500, "Lichter", "schwach", "stark", "%", "Detail Klarheit Lichter",
     "stop:0 #bfbfbf, stop:1 #efefef"},
    {40, "eDETAIL_MICRODETAIL", -100, 300, 0, 50, "Mikrodetails", "gering", "hoch", "%", "Detail Mikrodetails",
     "stop:0 #7f7f7f, stop:0.11 #7f7f7f, stop:0.111 #6f6f6f, stop:0.22 #6f6f6f, stop:0.221 #8f8f8f, "
     "stop:0.33 #8f8f8f, stop:0.331 #5f5f5f, stop:0.44 #5f5f5f, stop:0.441 #9f9f9f, stop:0.55 #9f9f9f, "
     "stop:0.551 #4f4f4f, stop:0.66 #4f4f4f, stop:0.661 #afafaf, stop:0.77 #afafaf, stop:0.771 #3f3f3f, "
     "stop:0.88 #3f3f3f, stop:0.881 #bfbfbf, stop:1.0 #bfbfbf"},
    {41, "eDETAIL_MICRODETAIL_SHADOWS", 0, 200, 100, 50,
     "Schatten", "schwach", "stark", "%", "Detail Mikrodetails Schatten",
     "stop:0 #1f1f1f, stop:1 #3f3f3f"},
    {42, "eDETAIL_MICRODETAIL_MIDTONES", 0, 200, 100, 50,
     "Mitteltöne", "schwach", "stark", "%", "Detail Mikrodetails Mitteltöne",
     "stop:0 #3f3f3f, stop:1 #bfbfbf"},
    {43, "eDETAIL_MICRODETAIL_LIGHTS", 0, 200, 100, 50,
     "Lichter", "schwach", "stark", "%", "Detail Mikrodetails Lichter",
     "stop:0 #bfbfbf, stop:1 #efefef"},
    {44, "eCOLOR_CA_GREEN", -1000, 1000, 0, -1, "Beugung Grün", "-", "+", "‰", "Farbe Beugung Grün",
     "stop:0 #bf3fbf, stop:0.5 #7f7f7f, stop:1 #3fbf3f"},
    {45, "eCOLOR_CA_BLUE", -1000, 1000, 0, -1, "Beugung Blau", "-", "+", "‰", "Farbe Beugung Blau",
     "stop:0 #bfbf3f, stop:0.5 #7f7f7f, stop:1 #3f3fbf"},
    {46, "eCOLOR_CA_RED", -1000, 1000, 0, -1, "Beugung Rot", "-", "+", "‰", "Farbe Beugung Rot",
     "stop:0 #3fbfbf, stop:0.5 #7f7f7f, stop:1 #bf3f3f"},
    {47, "eCOLOR_ABERRATION", 0, 100, 0, 30, "Aberrationsk.", "gering", "hoch", "%", "Farbe Aberrationskorrektur",
     "stop:0 #ff0000, stop:0.16 #3fff3f, stop:0.33 #7f7fff, stop:0.50 #7e7e7e, stop:1 #ffffff"},
    {48, "eCOLOR_DYNAMIC", -100, 100, 0, -1, "Farbdynamik", "niedrig", "hoch", "%", "Farbe Farbdynamik",
     "stop:0 #7f7f7f, stop:0.5 #7f7fdf, stop:0.75 #7fdf7f, stop:1 #df2f2f"},
    {49, "eCOLOR_INTENSITY", -100, 300, 100, -1, "Leuchtkraft", "niedrig", "hoch", "%", "Farbe Leuchtkraft",
     "stop:0 #7f7f7f, stop:0.5 #7f7fff, stop:0.75 #7fff7f, stop:1 #ff0000"},
    {50, "eCOLOR_SHADOWS", -100, 100, 0, -1, "Schatten", "farblos", "farbig", "%", "Farbe Schatten",
     "stop:0 #3f3f3f, stop:0.5 #3f3f7f, stop:0.75 #3f7f3f, stop:1 #7f1f1f"},
    {51, "eCOLOR_LIGHTS", -100, 100, 0, -1, "Lichter", "farblos", "farbig", "%", "Farbe Lichter",
     "stop:0 #ffffff, stop:0.5 #7f7fdf, stop:0.75 #7fdf7f, stop:1 #df3f3f"},
    {52, "eCOLOR_GAMMA_RED", 0, 100, 0, -1, "Gamma Rot", "aus", "max", "%", "Farbe Gamma Rot",
     "stop:0 #7f7f7f, stop:1 #ef3f3f"},
    {53, "eCOLOR_GAMMA_GREEN", 0, 100, 0, -1, "Gamma Grün", "aus", "max", "%", "Farbe Gamma Grün",
     "stop:0 #7f7f7f, stop:1 #3fef3f"},
    {54, "eCOLOR_GAMMA_BLUE", 0, 100, 0, -1, "Gamma Blau", "aus", "max", "%", "Farbe Gamma Blau",
     "stop:0 #7f7f7f, stop:1 #3f3fef"},
    {55, "eCOLOR_HUE", -180, 180, 0, -1, "Farbwinkel", "-180", "180", "°", "Farbe Farbwinkel",
     "stop:0.0 #5f9f9f, stop:0.16 #5f5f9f, stop:0.33 #9f5f9f, stop:0.5 #9f5f5f, stop:0.66 #9f9f5f, "
     "stop:0.83 #5f9f5f, stop:1.0 #5f5f9f"},
    {56, "ePALETTE_RED", -100, 100, 0, -1, "Rot", "schwach", "stark", "%", "Palette Rot",
     "stop:0 #7f7f7f, stop:1 #ff0000"},
    {57, "ePALETTE_ORANGE", -100, 100, 0, -1, "Orange", "schwach", "stark", "%", "Palette Orange",
     "stop:0 #7f7f7f, stop:1 #ff7f00"},
    {58, "ePALETTE_YELLOW", -100, 100, 0, -1, "Gelb", "schwach", "stark", "%", "Palette Gelb",
     "stop:0 #7f7f7f, stop:1 #ffff00"},
    {59, "ePALETTE_GREEN", -100, 100, 0, -1, "Grün", "schwach", "stark", "%", "Palette Grün",
     "stop:0 #7f7f7f, stop:1 #00ff00"},
    {60, "ePALETTE_CYAN", -100, 100, 0, -1, "Himmelblau", "schwach", "stark", "%", "Palette Himmelblau",
     "stop:0 #7f7f7f, stop:1 #007fff"},
    {61, "ePALETTE_BLUE", -100, 100, 0, -1, "Königsblau", "schwach", "stark", "%", "Palette Königsblau",
     "stop:0 #7f7f7f, stop:1 #0000ff"},
    {62, "ePALETTE_PURPLE", -100, 100, 0, -1, "Violett", "schwach", "stark", "%", "Palette Violett",
     "stop:0 #7f7f7f, stop:1 #7f00ff"},
    {63, "ePALETTE_MAGENTA", -100, 100, 0, -1, "Magenta", "schwach", "stark", "%", "Palette Magenta",
     "stop:0 #7f7f7f, stop:1 #ff00ff"},
    {65, "eDISTORTION_VIGNETTE", -1000, 1000, 0, -1, "Randlicht", "dunkel", "hell", "‰", "Verzeichnung Randlicht",
     "stop:0 #0f0f0f, stop:1 #efefef"},
    {66, "eDISTORTION_LENS", -1000, 1000, 0, -1,
     "Linsenkorrektur", "Tonne", "Kissen", "‰", "Verzeichnung Linsenkorrektur",
     "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf"},
    {67, "eDISTORTION_ROTATE", -1200, 1200, 0, -1, "Drehung", "links", "rechts", "'", "Verzeichnung Drehung",
     "stop:0 #7f7f7f, stop:0.5 #ffffff, stop:1 #7f7f7f"},
    {69, "eDISTORTION_VERTICAL", -1000, 1000, 0, -1, "Vertikal", "vorn", "hinten", "‰", "Verzeichnung Vertikal",
     "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f"},
    {70, "eDISTORTION_HORIZONTAL", -1000, 1000, 0, -1,
     "Horizontal", "links", "rechts", "‰", "Verzeichnung Horizontal",
     "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f"},
    {71, "eDISTORTION_ZOOM", 500, 1500, 1000, -1, "Zoom", "kleiner", "größer", "‰", "Verzeichnung Zoom",
     "stop:0 #efefef, stop:0.5 #7f7f7f, stop:1 #efefef"},
    {72, "eDISTORTION_TRAPEZV", -1000, 1000, 0, -1,
     "Trapez L-R", "links", "rechts", "‰", "Verzeichnung Trapez Vertikal",
     "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f"},
    {73, "eDISTORTION_TRAPEZH", -1000, 1000, 0, -1,
     "Trapez O-U", "oben", "unten", "‰", "Verzeichnung Trapez Horizontal",
     "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f"},
    {74, "eDISTORTION_STRETCHH", -1000, 1000, 0, -1,
     "Strecken L-R", "links", "rechts", "‰", "Verzeichnung Strecken Horizontal",
     "stop:0 #2f2f2f, stop:1 #dfdfdf"},
    {75, "eDISTORTION_STRETCHV", -1000, 1000, 0, -1,
     "Strecken O-U", "oben", "unten", "‰", "Verzeichnung Strecken Vertikal",
     "stop:0 #2f2f2f, stop:1 #dfdfdf"},
    {76, "eDISTORTION_ASPECT", -1000, 1000, 0, -1, "Aspekt", "schmal", "breit", "‰", "Verzeichnung Aspekt",
     "stop:0 #7f7f7f, stop:1 #7f7f7f"},
    {77, "eDISTORTION_SCROLLH", -1000, 1000, 0, -1,
     "Verschiebung L-R", "links", "rechts ", "‰", "Verzeichnung Verschiebung L-R",
     "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf"},
    {78, "eDISTORTION_SCROLLV", -1000, 1000, 0, -1,
     "Verschiebung O-U", "oben", "unten", "‰", "Verzeichnung Verschiebung O-U",
     "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf"},
    {80, "eFX_FOG", 0, 100, 0, 250, "Dunst & Nebel", "gering", "hoch", "%", "FX DunstNebel",
     "stop:0 #8f8f8f, stop:1 #5f5f5f"},
    {81, "eFX_HIGHLIGHTS", 0, 100, 0, 20, "Spitzlichter retten", "schwach", "stark", "%", "FX Spitzlichter Retten",
     "stop:0 #dfdfdf, stop:1 #7f7f7f"},
    {82, "eFX_GAUSS_BLUR", 0, 100, 0, 50, "Gauss-Blur", "aus", "stark", "%", "FX Gauss-Blur",
     "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #4f4f4f, stop:0.18 #afafaf, stop:0.26 #5f5f5f, "
     "stop:0.35 #9f9f9f, stop:0.45 #6f6f6f, stop:0.56 #8f8f8f, stop:0.68 #777777, stop:0.82 #878787, "
     "stop:1 #7f7f7f"},
    {83, "eFX_AURA", 0, 100, 0, 50, "Aura", "keine", "stark", "%", "FX Aura",
     "stop:0 #7f7f7f, stop:1 #efefef"},
    {84, "eFX_SEPIA", 0, 100, 0, -1, "Sepia", "schwach", "stark", "%", "FX Sepia",
     "stop:0 #7f7f7f, stop:1 #af976f"},
    {85, "eFX_GRAIN", 0, 100, 0, 20, "Filmkorn", "schwach", "stark", "%", "FX Filmkorn",
     "stop:0 #7f7f7f, stop:0.18 #8f8f8f, stop:0.32 #6f6f6f, stop:0.44 #9f9f9f, stop:0.55 #5f5f5f, "
     "stop:0.65 #afafaf, stop:0.74 #4f4f4f, stop:0.82 #bfbfbf, stop:0.89 #3f3f3f, stop:0.95 #cfcfcf, "
     "stop:1 #2f2f2f"},
    {86, "eFX_ND_TOP", -100, 100, 0, -1, "Verlauf oben", "dunkel", "hell", "%", "FX Verlauf Oben",
     "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf"},
    {87, "eFX_ND_BOTTOM", -100, 100, 0, -1, "Verlauf unten", "dunkel", "hell", "%", "FX Verlauf Unten",
     "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf"},
    {88, "eFX_ND_LEFT", -100, 100, 0, -1, "Verlauf links", "dunkel", "hell", "%", "FX Verlauf Links",
     "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf"},
    {89, "eFX_ND_RIGHT", -100, 100, 0, -1, "Verlauf rechts", "dunkel", "hell", "%", "FX Verlauf Rechts",
     "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf"},
};

// The table strings contain non-ASCII characters, so they are read as UTF-8; this keeps the
// comparisons exact.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Resets every global list before and after each test, so Activate calls start from empty lists
// and leave none behind.
class RawModuleDescsTest : public ::testing::Test
{
protected:
    void SetUp() override { RawContent::lists().resetAll(); }
    void TearDown() override { RawContent::lists().resetAll(); }
};

TEST_F(RawModuleDescsTest, SlidersFollowTheTableInOrder)
{
    const CRawModuleSliderDescContainer sliders;
    // Both counts are checked with ASSERT before the loop, so At(i) and kSliderTable[i] always
    // index the same row and stay in bounds.
    ASSERT_EQ(sliders.Count(), 83);
    ASSERT_EQ(std::size(kSliderTable), 83u);
    for (int i = 0; i < sliders.Count(); ++i) {
        const SliderExpect& x = kSliderTable[i];
        const SRawModuleSliderDesc& d = sliders.At(i);
        SCOPED_TRACE(std::string("row ") + std::to_string(i) + " " + x.value);
        EXPECT_EQ(d.iItem, x.item);
        EXPECT_EQ(SRawModuleData::GetValueName(d.eValue), x.value);
        EXPECT_EQ(d.iMin, x.min);
        EXPECT_EQ(d.iMax, x.max);
        EXPECT_EQ(d.iDefault, x.def);
        EXPECT_EQ(d.iMinImageSide, x.minImageSide);
        EXPECT_EQ(d.strCaption, Utf8(x.caption));
        EXPECT_EQ(d.strMinLabel, Utf8(x.minLabel));
        EXPECT_EQ(d.strMaxLabel, Utf8(x.maxLabel));
        EXPECT_EQ(d.strUnit, Utf8(x.unit));
        EXPECT_EQ(d.strGradient, Utf8(x.gradient));
        // The stored tooltip is the prefix plus the row's key. No translator is installed here, so
        // the key text itself is what comes back.
        EXPECT_EQ(d.strToolTip, QStringLiteral("tooltip Raw Adjust Window ") + Utf8(x.toolTip));
    }
    // Every float value except the three colours of the spin boxes has exactly one slider.
    QList<int> values;
    // After sorting, adjacent_find finds any value bound to two sliders; end() means every value
    // appears once.
    for (int i = 0; i < sliders.Count(); ++i) values.append(sliders.At(i).eValue);
    std::sort(values.begin(), values.end());
    EXPECT_TRUE(std::adjacent_find(values.begin(), values.end()) == values.end());
    // The three white-balance colours belong to the spin boxes and must not also appear on a
    // slider.
    for (E colour : {SRawModuleData::eWHITEBALANCE_RED, SRawModuleData::eWHITEBALANCE_GREEN, SRawModuleData::eWHITEBALANCE_BLUE})
        EXPECT_FALSE(values.contains(colour));
}

TEST_F(RawModuleDescsTest, SpinBoxesAndCheckBoxes)
{
    const CRawModuleSpinBoxDescContainer spins;
    ASSERT_EQ(spins.Count(), 3);
    // Expected item, value and border colour per spin box; the range 0 to 255, default 255, and
    // the tooltip are the same for all three.
    const struct { int item; E value; const char* colour; } spinTable[] = {
        {1, SRawModuleData::eWHITEBALANCE_RED, "#bf2f2f"},
        {2, SRawModuleData::eWHITEBALANCE_GREEN, "#1f6f1f"},
        {3, SRawModuleData::eWHITEBALANCE_BLUE, "#3f3fdf"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SRawModuleSpinBoxDesc& d = spins.At(i);
        EXPECT_EQ(d.iItem, spinTable[i].item);
        EXPECT_EQ(d.eValue, spinTable[i].value);
        EXPECT_EQ(d.iMin, 0);
        EXPECT_EQ(d.iMax, 255);
        EXPECT_EQ(d.iDefault, 255);
        EXPECT_EQ(d.iMinImageSide, -1);
        EXPECT_EQ(d.strStyleSheet, QStringLiteral("QSpinBox { border-style: solid; border-width: 2px; border-color: ") +
                                       spinTable[i].colour + QStringLiteral("; }"));
        EXPECT_EQ(d.strToolTip, Utf8("tooltip Raw Adjust Window Weißabgleich Farbe"));
    }

    // Two check boxes: autofit, which is on by default with iExtra 20, and panorama mode, which is
    // off with iExtra 15.
    const CRawModuleCheckBoxDescContainer checks;
    ASSERT_EQ(checks.Count(), 2);
    const SRawModuleCheckBoxDesc& autofit = checks.At(0);
    EXPECT_EQ(autofit.iItem, 79);
    EXPECT_EQ(autofit.eValue, SRawModuleData::eDISTORTION_AUTOFIT);
    EXPECT_TRUE(autofit.bDefault);
    EXPECT_EQ(autofit.iExtra, 20);
    EXPECT_EQ(autofit.iMinImageSide, -1);
    EXPECT_EQ(autofit.strCaption, "Automatisch einpassen");
    EXPECT_EQ(autofit.strToolTip, "tooltip Raw Adjust Window DistortionAutofit");
    const SRawModuleCheckBoxDesc& panorama = checks.At(1);
    EXPECT_EQ(panorama.iItem, 90);
    EXPECT_EQ(panorama.eValue, SRawModuleData::ePANORAMA_MODE);
    EXPECT_FALSE(panorama.bDefault);
    EXPECT_EQ(panorama.iExtra, 15);
    EXPECT_EQ(panorama.iMinImageSide, -1);
    EXPECT_EQ(panorama.strCaption, "360-Grad Panorama-Modus");
    EXPECT_EQ(panorama.strToolTip, "tooltip Raw Adjust Window PanoramaMode");
}

// Fields every descriptor type shares; in the empty descriptor, item, minimum image side and value
// are all -1.
template <typename T>
void ExpectEmptyDescriptor(const T& d)
{
    EXPECT_EQ(d.iItem, -1);
    EXPECT_EQ(d.iMinImageSide, -1);
    EXPECT_EQ(int(d.eValue), -1);
}

// At never fails on a bad position. Past the end (83, one past the last slider; 3 and 2 for the
// others) and negative positions return the empty descriptor, with zero numbers and empty texts.
TEST_F(RawModuleDescsTest, OutsidePositionsGiveTheEmptyDescriptor)
{
    const CRawModuleValueContainer all;
    for (int i : {83, -1, 1000}) {
        SCOPED_TRACE(i);
        const SRawModuleSliderDesc& d = all.m_SliderDescs.At(i);
        ExpectEmptyDescriptor(d);
        EXPECT_EQ(d.iMin, 0);
        EXPECT_EQ(d.iMax, 0);
        EXPECT_EQ(d.iDefault, 0);
        for (const QString& text : {d.strGradient, d.strCaption, d.strMinLabel, d.strMaxLabel, d.strUnit, d.strToolTip})
            EXPECT_TRUE(text.isEmpty());
    }
    for (int i : {3, -1}) {
        SCOPED_TRACE(i);
        const SRawModuleSpinBoxDesc& s = all.m_SpinBoxDescs.At(i);
        ExpectEmptyDescriptor(s);
        EXPECT_EQ(s.iMax, 0);
        EXPECT_TRUE(s.strStyleSheet.isEmpty());
        EXPECT_TRUE(s.strToolTip.isEmpty());
    }
    for (int i : {2, -1}) {
        SCOPED_TRACE(i);
        const SRawModuleCheckBoxDesc& c = all.m_CheckBoxDescs.At(i);
        ExpectEmptyDescriptor(c);
        EXPECT_FALSE(c.bDefault);
        EXPECT_EQ(c.iExtra, 0);
        EXPECT_TRUE(c.strCaption.isEmpty());
        EXPECT_TRUE(c.strToolTip.isEmpty());
    }
}

// FindItem searches by item number in container order and returns the first match, or nullptr when
// no descriptor has that item.
TEST_F(RawModuleDescsTest, FindItemGivesTheFirstDescriptorOfAnItem)
{
    const CRawModuleValueContainer all;
    const SRawModuleSliderDesc* lights = all.m_SliderDescs.FindItem(31);
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(lights->eValue, SRawModuleData::eEXPOSE_LIGHTS);
    // Item 31 is found at position 29, not 31, because the position and the item number differ.
    EXPECT_EQ(lights, &all.m_SliderDescs.At(29));   // after the two "normalisieren" sliders
    EXPECT_EQ(all.m_SliderDescs.FindItem(89), &all.m_SliderDescs.At(82));
    ASSERT_NE(all.m_SpinBoxDescs.FindItem(2), nullptr);
    EXPECT_EQ(all.m_SpinBoxDescs.FindItem(2)->eValue, SRawModuleData::eWHITEBALANCE_GREEN);
    ASSERT_NE(all.m_CheckBoxDescs.FindItem(90), nullptr);
    EXPECT_EQ(all.m_CheckBoxDescs.FindItem(90)->eValue, SRawModuleData::ePANORAMA_MODE);
    // 4, 64 and 68 are gaps in the numbering, 91 and 92 lie beyond the last item, and -1 must not
    // match the item field of the empty descriptor.
    for (int item : {4, 64, 68, 92, 91, -1}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(all.m_SliderDescs.FindItem(item), nullptr);
        EXPECT_EQ(all.m_SpinBoxDescs.FindItem(item), nullptr);
        EXPECT_EQ(all.m_CheckBoxDescs.FindItem(item), nullptr);
    }
    // Each item of a container names one control only.
    EXPECT_EQ(all.m_SliderDescs.FindItem(1), nullptr);
    // Item 0 is the temperature slider, so the spin box container does not find it.
    EXPECT_EQ(all.m_SpinBoxDescs.FindItem(0), nullptr);
}

// A default factor is (default - min) / (max - min). For example, temperature gives (5700 - 1000)
// / (14500 - 1000) = 4700/13500, quality gives (3 - 1)/(10 - 1) = 2/9, clarity gives (0 + 100)/400
// = 0.25, zoom gives 500/1000 = 0.5, and the spin boxes give 255/255 = 1.
TEST_F(RawModuleDescsTest, DefaultFactorsFollowTheRangeRule)
{
    const CRawModuleValueContainer all;
    // The default data set built from the descriptors of the container.
    const SRawModuleData defaults = BuildDefaults(all);
    const struct { E value; float factor; } cases[] = {
        {SRawModuleData::eWHITEBALANCE_TEMPERATURE, 4700.0f / 13500.0f},
        {SRawModuleData::eDENOISE_QUALITY, 2.0f / 9.0f},
        {SRawModuleData::eEXPOSE_BLACKPOINT, 0.0f},
        {SRawModuleData::eEXPOSE_WHITEPOINT, 1.0f},
        {SRawModuleData::eDETAIL_CLARITY, 0.25f},
        {SRawModuleData::eDETAIL_CLARITY_SHADOWS, 0.5f},
        {SRawModuleData::eDETAIL_CLARITY_MIDTONES, 0.5f},
        {SRawModuleData::eDETAIL_CLARITY_LIGHTS, 0.5f},
        {SRawModuleData::eDETAIL_MICRODETAIL, 0.25f},
        {SRawModuleData::eDETAIL_MICRODETAIL_SHADOWS, 0.5f},
        {SRawModuleData::eDETAIL_MICRODETAIL_MIDTONES, 0.5f},
        {SRawModuleData::eDETAIL_MICRODETAIL_LIGHTS, 0.5f},
        {SRawModuleData::eCOLOR_INTENSITY, 0.5f},
        {SRawModuleData::eCOLOR_HUE, 0.5f},
        {SRawModuleData::eDISTORTION_ZOOM, 0.5f},
        {SRawModuleData::eWHITEBALANCE_RED, 1.0f},
        {SRawModuleData::eWHITEBALANCE_GREEN, 1.0f},
        {SRawModuleData::eWHITEBALANCE_BLUE, 1.0f},
        {SRawModuleData::eEXPOSE_EV, 0.5f},          // symmetric range, default 0
        {SRawModuleData::eDISTORTION_ROTATE, 0.5f},
        {SRawModuleData::eDENOISE_NOISE, 0.0f},      // default at the minimum
        {SRawModuleData::eFX_GRAIN, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SRawModuleData::GetValueName(c.value).toStdString());
        EXPECT_FLOAT_EQ(*defaults.GetValue(c.value), c.factor);
    }
    // Every slider of our table, by the rule.
    for (const SliderExpect& x : kSliderTable) {
        const SRawModuleSliderDesc* d = all.m_SliderDescs.FindItem(x.item);
        ASSERT_NE(d, nullptr);
        // The same rule checked on all 83 rows, worked out from the table values.
        EXPECT_FLOAT_EQ(*defaults.GetValue(d->eValue), float(x.def - x.min) / float(x.max - x.min)) << x.value;
    }
    // Flags take their check box's default as 1 or 0.
    EXPECT_EQ(*defaults.GetFlag(SRawModuleData::eDISTORTION_AUTOFIT), 1);
    EXPECT_EQ(*defaults.GetFlag(SRawModuleData::ePANORAMA_MODE), 0);
    EXPECT_EQ(defaults.iVersionMajor, 1);

    // An empty or reversed range gives 0; a default outside the range is limited.
    const SRawModuleValueDesc<E> base(0, -1, SRawModuleData::eEXPOSE_EV);
    EXPECT_EQ(SRawModuleValueFloatDesc(base, 5, 5, 5).DefaultFactor(), 0.0f);
    EXPECT_EQ(SRawModuleValueFloatDesc(base, 10, 0, 5).DefaultFactor(), 0.0f);
    EXPECT_EQ(SRawModuleValueFloatDesc(base, 0, 10, 20).DefaultFactor(), 1.0f);
    EXPECT_EQ(SRawModuleValueFloatDesc(base, 0, 10, -3).DefaultFactor(), 0.0f);
}

// Activate adds the descriptor's value to the active list of its kind once; a repeat call adds
// nothing.
TEST_F(RawModuleDescsTest, ActivateMarksTheValueOnce)
{
    RawContent::Lists& lists = RawContent::lists();
    const CRawModuleValueContainer all;
    // A copy of the descriptor; Activate writes to the global lists, so the copy behaves like the
    // original.
    SRawModuleSliderDesc slider = all.m_SliderDescs.At(29);   // eEXPOSE_LIGHTS
    slider.Activate();
    slider.Activate();
    EXPECT_EQ(lists.activeFloatValues.Items(), QList<int>({SRawModuleData::eEXPOSE_LIGHTS}));

    SRawModuleSpinBoxDesc spin = all.m_SpinBoxDescs.At(2);
    spin.Activate();
    // Sliders and spin boxes share the float list, and the list keeps the order of first
    // activation.
    EXPECT_EQ(lists.activeFloatValues.Items(), QList<int>({SRawModuleData::eEXPOSE_LIGHTS, SRawModuleData::eWHITEBALANCE_BLUE}));

    SRawModuleCheckBoxDesc check = all.m_CheckBoxDescs.At(1);
    check.Activate();
    check.Activate();
    EXPECT_EQ(lists.activeBoolValues.Items(), QList<int>({SRawModuleData::ePANORAMA_MODE}));

    // Controls without a value, and the empty descriptor, mark nothing; a call through the base works alike.
    SRawModuleCustomControlDesc picker(kRawItemColorPicker, -1);
    SRawModuleSpacerDesc spacer(kRawItemSpacer, -1);
    SRawModuleSliderDesc empty = all.m_SliderDescs.At(-1);
    SRawModuleCheckBoxDesc emptyCheck = all.m_CheckBoxDescs.At(5);
    for (SRawModuleValueDescBase* d : std::initializer_list<SRawModuleValueDescBase*>{&picker, &spacer, &empty, &emptyCheck})
        d->Activate();
    SRawModuleValueDescBase& viaBase = slider;
    // A repeat through a base reference also adds nothing, so the float count stays at 2.
    viaBase.Activate();
    EXPECT_EQ(lists.activeFloatValues.Count(), 2);
    EXPECT_EQ(lists.activeBoolValues.Count(), 1);
    // Activate changes only the two active value lists; the other six lists stay empty.
    for (const RawContent::IdList* other : {&lists.availableItems, &lists.activeItems, &lists.availableFloatValues,
                                           &lists.availableBoolValues, &lists.availableGroups, &lists.activeGroups})
        EXPECT_EQ(other->Count(), 0);
}

TEST_F(RawModuleDescsTest, OfferedDependsOnTheShorterImageSide)
{
    // Read from the cases: a minimum of -1 or 0 is always offered, even with no image. A positive
    // minimum needs an open image whose shorter side is at least that minimum (500 with 500
    // offered, 400 not). With no image open, a positive minimum is refused whatever side is passed
    // (10 with 5000).
    const struct { int minImageSide, shorterSide; bool imageOpen, offered; } cases[] = {
        {-1, 0, false, true},   {0, 0, false, true},     {-1, 10, true, true},
        {500, 400, true, false}, {500, 500, true, true},  {500, 501, true, true},
        {10, 5000, false, false}, {10, 9, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minImageSide << " " << c.shorterSide << " " << c.imageOpen);
        // Item 4 is arbitrary; only the minimum image side decides the answer.
        const SRawModuleCustomControlDesc d(4, c.minImageSide);
        EXPECT_EQ(d.OfferedFor(c.shorterSide, c.imageOpen), c.offered);
    }

    // With the tables: a 400-pixel image leaves out the controls that need 500 (banding, clarity and its three
    // parts); no image leaves out every control with a minimum side.
    const CRawModuleValueContainer all;
    // Collects the item numbers of every control not offered, across all three containers, sorted
    // so the order can be compared.
    const auto leftOut = [&](int shorterSide, bool imageOpen) {
        QList<int> items;
        for (int i = 0; i < all.m_SliderDescs.Count(); ++i)
            if (!all.m_SliderDescs.At(i).OfferedFor(shorterSide, imageOpen)) items.append(all.m_SliderDescs.At(i).iItem);
        for (int i = 0; i < all.m_SpinBoxDescs.Count(); ++i)
            if (!all.m_SpinBoxDescs.At(i).OfferedFor(shorterSide, imageOpen)) items.append(all.m_SpinBoxDescs.At(i).iItem);
        for (int i = 0; i < all.m_CheckBoxDescs.Count(); ++i)
            if (!all.m_CheckBoxDescs.At(i).OfferedFor(shorterSide, imageOpen)) items.append(all.m_CheckBoxDescs.At(i).iItem);
        std::sort(items.begin(), items.end());
        return items;
    };
    // Banding (9) and clarity with its three parts (36 to 39) need 500, so a 400-pixel side
    // excludes exactly them.
    EXPECT_EQ(leftOut(400, true), QList<int>({9, 36, 37, 38, 39}));
    EXPECT_EQ(leftOut(500, true), QList<int>());
    // With no image, every slider that has a positive minimum is left out; all spin boxes and
    // check boxes have -1 and stay offered.
    EXPECT_EQ(leftOut(0, false), QList<int>({5, 6, 7, 8, 9, 10, 12, 36, 37, 38, 39, 40, 41, 42, 43, 47, 80, 81, 82, 83, 85}));
}

// Answers one key of one context, like a loaded translation file that knows only that text.
class OneKeyTranslator : public QTranslator
{
public:
    // The translator knows only the given context and key.
    OneKeyTranslator(const char* context, QString key, QString text)
        : m_context(context), m_key(std::move(key)), m_text(std::move(text))
    {
    }
    // Reports itself as non-empty, the way a loaded file would.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // Any other context or key returns an empty string, which Qt treats as no translation, so
        // the source text is used.
        return m_context == context && m_key == QString::fromUtf8(source) ? m_text : QString();
    }

private:
    QByteArray m_context;
    QString m_key;
    QString m_text;
};

// Translation happens when the container is built: the translator is removed before any field is
// read, yet the texts are changed. A key is found only in the context of its own container.
TEST_F(RawModuleDescsTest, TextsAreTranslatedInTheirContainersContext)
{
    const struct { const char* context; const char* key; } cases[] = {
        {"CRawModuleSliderDescContainer", "Temperatur"},
        {"CRawModuleSliderDescContainer", "hoch "},
        {"CRawModuleSliderDescContainer", "tooltip Raw Adjust Window Weißabgleich Temperatur"},
        {"CRawModuleSpinBoxDescContainer", "tooltip Raw Adjust Window Weißabgleich Farbe"},
        {"CRawModuleCheckBoxDescContainer", "360-Grad Panorama-Modus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        OneKeyTranslator translator(c.context, Utf8(c.key), QStringLiteral("translated"));
        QCoreApplication::installTranslator(&translator);
        const CRawModuleValueContainer all;
        QCoreApplication::removeTranslator(&translator);
        const SRawModuleSliderDesc& temperature = all.m_SliderDescs.At(0);
        const SRawModuleSliderDesc& quality = all.m_SliderDescs.At(1);
        // These flags choose which single field should come out translated for the current row.
        const bool slider = std::string(c.context) == "CRawModuleSliderDescContainer";
        const bool spin = std::string(c.context) == "CRawModuleSpinBoxDescContainer";
        const bool check = !slider && !spin;
        EXPECT_EQ(temperature.strCaption == "translated", slider && c.key == std::string("Temperatur"));
        EXPECT_EQ(quality.strMaxLabel == "translated", slider && c.key == std::string("hoch "));
        // rfind with position 0 tests whether the key starts with "tooltip".
        EXPECT_EQ(temperature.strToolTip == "translated", slider && std::string(c.key).rfind("tooltip", 0) == 0);
        EXPECT_EQ(all.m_SpinBoxDescs.At(0).strToolTip == "translated", spin);
        EXPECT_EQ(all.m_CheckBoxDescs.At(1).strCaption == "translated", check);
        // "hoch" without the blank is a key of its own, and units and gradients are never translated.
        EXPECT_EQ(all.m_SliderDescs.At(2).strMaxLabel, "hoch");
        EXPECT_EQ(temperature.strUnit, "K");
    }
}

// The shipped translation files: no language shows a tooltip key, and the trailing-blank keys are found.
TEST_F(RawModuleDescsTest, ShippedTranslationsCoverEveryTooltip)
{
    // The paths are relative, so the test needs the translations folder in the current working
    // directory.
    const struct { const char* file; const char* temperature; const char* qualityHigh; } languages[] = {
        {"translations/hdrondrel_de_DE.qm", "Temperatur", "hoch"},
        {"translations/hdrondrel_en_GB.qm", "Temperature", "high"},
        {"translations/hdrondrel_fr_FR.qm", "Température", "élevée"},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.file);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QString::fromLatin1(language.file)));
        QCoreApplication::installTranslator(&translator);
        const CRawModuleValueContainer all;
        QCoreApplication::removeTranslator(&translator);
        EXPECT_EQ(all.m_SliderDescs.At(0).strCaption, Utf8(language.temperature));
        // The key with the trailing blank has to be found in each language, or the label would
        // show the untranslated key.
        EXPECT_EQ(all.m_SliderDescs.At(1).strMaxLabel, Utf8(language.qualityHigh));
        QStringList toolTips;
        for (int i = 0; i < all.m_SliderDescs.Count(); ++i) toolTips << all.m_SliderDescs.At(i).strToolTip;
        for (int i = 0; i < all.m_SpinBoxDescs.Count(); ++i) toolTips << all.m_SpinBoxDescs.At(i).strToolTip;
        for (int i = 0; i < all.m_CheckBoxDescs.Count(); ++i) toolTips << all.m_CheckBoxDescs.At(i).strToolTip;
        // 83 sliders, 3 spin boxes and 2 check boxes make 88 tooltips.
        ASSERT_EQ(toolTips.size(), 88);
        for (const QString& tip : toolTips) {
            // A tooltip still starting with "tooltip " means that language has no entry for it and
            // the raw key would be shown.
            EXPECT_FALSE(tip.startsWith(QStringLiteral("tooltip "))) << tip.toStdString();
            EXPECT_FALSE(tip.isEmpty());
        }
    }
}

}  // namespace
