/*
 * Builds the layer-method combo boxes from one static table in which each row is either a
 * selectable method with an untranslated text key or a separator, marked by method -1 and a null
 * key. FillBlendModeCombo walks the table in order. It appends a separator for each marked row and
 * otherwise an item whose text is the key translated at run time and whose user data is the method
 * number. The table alone sets the display order and is not sorted by method, so row positions and
 * method numbers differ and only the user data links them.
 */
#include "blend_modes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QVariant>

namespace {

// One row of the list: a layer method and its text key, or a separator (method -1, no key).
struct BlendRow
{
    // The number stored as the item's user data; -1 appears only on separator rows, which are
    // handled before addItem and so never store it.
    int method;
    // Untranslated source text; it is null exactly on separator rows, and that null, not method ==
    // -1, is what FillBlendModeCombo tests.
    const char* key;
};

// Rows reach the combo in this order, so row index and method differ: in an empty box, rows 0 to 3
// hold methods 0, 1, 2 and 4, row 4 is a separator and method 45 lands at row 5. No method number
// occurs twice, so findData on a method finds a single row. QT_TRANSLATE_NOOP only marks the text
// for extraction, and its context must match the one passed to translate in FillBlendModeCombo or
// no translation is found.
const BlendRow kBlendRows[] = {
    {0, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Normal")},
    {1, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Aufhellen")},
    {2, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Abdunkeln")},
    {4, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Durchschnitt")},
    {-1, nullptr},
    {45, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Addieren")},
    {46, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode begrenzt Addieren")},
    {47, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Differenz Addieren")},
    {-1, nullptr},
    {3, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Multiplizieren")},
    {5, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Länge")},
    {6, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Doppelte Stärke")},
    {26, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Kubisch")},
    {27, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Euklidisch")},
    {30, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Überblenden")},
    {-1, nullptr},
    {7, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Differenz")},
    {8, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Negation")},
    {10, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Ausschluss")},
    {31, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Invers Addieren")},
    {-1, nullptr},
    {9, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Negativ Multiplizieren")},
    {12, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Weiches Licht")},
    {13, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Hartes Licht")},
    {18, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Lineares Licht")},
    {19, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Strahlendes Licht")},
    {20, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Lichtpunkt")},
    {-1, nullptr},
    {16, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Linear abwedeln")},
    {17, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Linear nachbelichten")},
    {-1, nullptr},
    {22, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Reflektieren")},
    {23, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Leuchten")},
    {21, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Harte Mischung")},
    {-1, nullptr},
    {11, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Quadratische Division")},
    {24, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Phoenix")},
    {25, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Division")},
    {-1, nullptr},
    {43, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode tiefe Schatten")},
    {32, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Schatten dominieren")},
    {33, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Mitteltöne dominieren")},
    {34, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Lichter dominieren")},
    {44, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode helle Lichter")},
    {-1, nullptr},
    {37, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Rotkanal")},
    {38, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Grünkanal")},
    {39, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Blaukanal")},
    {-1, nullptr},
    {40, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode kein Rotkanal")},
    {41, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode kein Grünkanal")},
    {42, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode kein Blaukanal")},
    {-1, nullptr},
    {50, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Farbton")},
    {51, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Sättigung")},
    {52, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Farbe")},
    {53, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Luminanz")},
    {-1, nullptr},
    {54, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Geometrisch")},
    {55, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Minimum Luminanz")},
    {56, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Maximum Luminanz")},
    {57, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Minimum Farbe")},
    {58, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Maximum Farbe")},
    {-1, nullptr},
    {60, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Farbton")},
    {61, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Sättigung")},
    {62, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Farbe")},
    {63, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Luminanz")},
    {-1, nullptr},
    {64, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Geometrisch")},
    {65, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Minimum Luminanz")},
    {66, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Maximum Luminanz")},
    {67, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Minimum Farbe")},
    {68, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Maximum Farbe")},
};

}  // namespace

// Appends to whatever the box already holds, so filling the same box twice lists every method
// twice and findData then returns the first copy.
void FillBlendModeCombo(QComboBox* box)
{
    if (!box) return;
    for (const BlendRow& row : kBlendRows) {
        // The key, not the method number, decides that a row is a separator.
        if (!row.key) {
            // Inserting at count() appends after the existing rows. The separator takes a row of
            // its own, which is why later entries sit at higher row numbers than their position
            // among the methods.
            box->insertSeparator(box->count());
            continue;
        }
        // The stored int is what callers read back through currentData or findData; the empty
        // QIcon keeps the items text-only.
        box->addItem(QIcon(), QCoreApplication::translate("HDRPostProcessingDockWidget", row.key),
                     QVariant(static_cast<int>(row.method)));
    }
}
