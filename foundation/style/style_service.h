#pragma once

// The style service: turns style sheets written with STYLE_* markers into real colours, corner radii and
// font sizes for the interface style the user chose, and hands the matching interface colours to the
// engine.
//
// A sheet writes "#STYLE_BACKGROUND+3" where it wants a colour, "STYLE_BORDERRADIUS-1" where it wants a
// radius and "STYLE_FONTSIZEMENU" where it wants a font size. One base colour (a preset by style code, or a
// custom colour for code 99) decides all colours: a base whose integer channel mean is below 128 is dark,
// and every marker has one factor for dark and one for light bases. Markers with a suffix are replaced before
// the bare marker they begin with, so "+9" never survives behind a bare colour. Markers are case-sensitive;
// an unknown one stays in the text. The choice is stored in stylecode.ini in the per-user folder.
//
// The main window owns one service, fills it from stylecode.ini when it starts and resolves every sheet
// through it. GUI thread only.

#include <QString>

class QMenu;

// Each channel c becomes c * factor (the factor in single precision, the product exact), truncated toward
// zero and clamped to 0..255; the result is six lower-case hexadecimal digits without "#".
QString ColorToHexString(int red, int green, int blue, float factor = 1.0f);
// The same three channels as "red,green,blue" in decimal, for "rgba(STYLE_TEXTRGBCOLOR,102)".
QString ColorToRgbText(int red, int green, int blue, float factor);

class CStyleService
{
public:
    // The style of a machine without stylecode.ini.
    CStyleService() = default;

    // Fills the four settings from stylecode.ini through the readers below.
    void LoadStyleSettings();

    // sheet with every marker resolved for the current settings; also hands the interface colours to the
    // engine. Font markers stay when the font mode is not 0, 1 or 2.
    QString getStyleSheet(const QString& sheet) const;
    // sheet with the colour and radius markers resolved for the base colour; hands the interface colours to
    // the engine between the border and box groups.
    static QString resolveStyleColors(const QString& sheet, int red, int green, int blue, bool rounded);
    // Sets the resolved menu style on menu; does nothing for a null menu.
    void applyMenuStyle(QMenu* menu) const;

    // One key of stylecode.ini each, read anew on every call and logged to standard output. A missing file
    // gives the defaults of the members below; a missing key gives 0 (false).
    static int StyleCodeFromFolderSettings();
    static int StyleColorFromFolderSettings();
    static bool StyleBorderFromFolderSettings();
    static int StyleFontSizeFromFolderSettings();

    // The menu style sheet, before resolution.
    static const QString& MenuStyleSheet();

    int m_iStyleCode = 2;             // 0..6 a preset base colour, 99 the custom colour
    int m_iStyleColor = 0x5F5F5F;     // custom base colour 0xRRGGBB, used with code 99
    bool m_bStyleBorder = false;      // rounded corners, used with code 99 (presets are square)
    int m_iStyleFontSize = 1;         // 0 small, 1 medium, 2 large
};
