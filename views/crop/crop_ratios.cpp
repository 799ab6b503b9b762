/*
 * Defines the crop window's aspect presets and the CAspectRatio members that read them. One table,
 * indexed by the ERatios value, holds each preset's width and height, whether a separator precedes
 * it, and up to three translation keys. SetRatio copies a preset's size into the ratio,
 * Description returns its joined keys, and SeparatorBefore reports the grouping. The variant
 * helpers register ERatios as a Qt meta type on first use, so ratios can be stored in a QVariant
 * and read back.
 */
#include "crop_data.h"

#include <QStringList>

#include <array>

namespace {

// One list entry; unused key slots stay null and are skipped when the descriptions are built.
struct SPreset {
    float width;    // -1 for "free" and for the image's own ratio (fOriginalWidth x fOriginalHeight)
    float height;
    // True where a new group of entries begins.
    bool separatorBefore;
    const char* keys[3];   // translation keys, shown one after the other
};

// The crop window's aspect list, indexed by CAspectRatio::ERatios.
constexpr std::array<SPreset, CAspectRatio::kPresetCount> kPresets = {{
    {-1, -1, false, {"ItemDesc_Aspect_Free"}},
    {-1, -1, false, {"ItemDesc_Aspect_Free_AB_Fixed"}},
    {1, 1, false, {"ItemDesc_Aspect_Free_AB"}},
    {10, 7, true, {"ItemDesc_Aspect_Foto", "(10 x 7)"}},
    {7, 10, false, {"ItemDesc_Aspect_Foto", "(7 x 10)"}},
    {13, 9, false, {"ItemDesc_Aspect_Foto", "(13 x 9)"}},
    {9, 13, false, {"ItemDesc_Aspect_Foto", "(9 x 13)"}},
    {13, 10, false, {"ItemDesc_Aspect_Foto", "(13 x 10)"}},
    {10, 13, false, {"ItemDesc_Aspect_Foto", "(10 x 13)"}},
    {15, 10, false, {"ItemDesc_Aspect_Foto", "(15 x 10)"}},
    {10, 15, false, {"ItemDesc_Aspect_Foto", "(10 x 15)"}},
    {18, 13, false, {"ItemDesc_Aspect_Foto", "(18 x 13)"}},
    {13, 18, false, {"ItemDesc_Aspect_Foto", "(13 x 18)"}},
    {19, 13, false, {"ItemDesc_Aspect_Foto", "(19 x 13)"}},
    {13, 19, false, {"ItemDesc_Aspect_Foto", "(13 x 19)"}},
    {24, 18, false, {"ItemDesc_Aspect_Foto", "(24 x 18)"}},
    {18, 24, false, {"ItemDesc_Aspect_Foto", "(18 x 24)"}},
    {30, 20, false, {"ItemDesc_Aspect_Foto", "(30 x 20)"}},
    {20, 30, false, {"ItemDesc_Aspect_Foto", "(20 x 30)"}},
    {4, 3, true, {"ItemDesc_Aspect_Mittelformat_Kleinst"}},
    {3, 4, false, {"ItemDesc_Aspect_Mittelformat_Kleinst", "(hoch)"}},
    {6, 6, false, {"ItemDesc_Aspect_Mittelformat_Klassisch"}},
    {7, 6, false, {"ItemDesc_Aspect_Mittelformat_Rechteckig"}},
    {6, 7, false, {"ItemDesc_Aspect_Mittelformat_Rechteckig", "(hoch)"}},
    {9, 6, false, {"ItemDesc_Aspect_Mittelformat_Gross"}},
    {6, 9, false, {"ItemDesc_Aspect_Mittelformat_Gross", "(hoch)"}},
    {17, 13, true, {"ItemDesc_Aspect_Pocket_Film"}},
    {13, 17, false, {"ItemDesc_Aspect_Pocket_Film", "(hoch)"}},
    {28, 28, false, {"ItemDesc_Aspect_Instamatic_Filme"}},
    {24, 24, false, {"ItemDesc_Aspect_Kleinbild_Halbformate"}},
    {11, 8, false, {"ItemDesc_Aspect_Minox_Filme"}},
    {8, 11, false, {"ItemDesc_Aspect_Minox_Filme", "(hoch)"}},
    {2, 1, true, {"ItemDesc_Aspect_Portraet", "2:1"}},
    {1, 2, false, {"ItemDesc_Aspect_Portraet", "1:2"}},
    {3, 2, false, {"ItemDesc_Aspect_Portraet", "3:2"}},
    {2, 3, false, {"ItemDesc_Aspect_Portraet", "2:3"}},
    {4, 3, false, {"ItemDesc_Aspect_Portraet", "4:3"}},
    {3, 4, false, {"ItemDesc_Aspect_Portraet", "3:4"}},
    {29.7f, 21, true, {"ItemDesc_Aspect_Din_A4"}},
    {21, 29.7f, false, {"ItemDesc_Aspect_Din_A4", "(hoch)"}},
    {35.3f, 25, false, {"ItemDesc_Aspect_Din_B4"}},
    {25, 35.3f, false, {"ItemDesc_Aspect_Din_B4", "(hoch)"}},
    {32.4f, 22.9f, false, {"ItemDesc_Aspect_Din_C4"}},
    {22.9f, 32.4f, false, {"ItemDesc_Aspect_Din_C4", "(hoch)"}},
    {27.2f, 19.2f, false, {"ItemDesc_Aspect_Din_D4"}},
    {19.2f, 27.2f, false, {"ItemDesc_Aspect_Din_D4", "(hoch)"}},
    {16.18f, 10, true, {"ItemDesc_Aspect_Goldener_Schnitt"}},
    {10, 16.18f, false, {"ItemDesc_Aspect_Goldener_Schnitt", "(hoch)"}},
    {14.8f, 10, true, {"ItemDesc_Aspect_Postkarte"}},
    {10, 14.8f, false, {"ItemDesc_Aspect_Postkarte", "(hoch)"}},
    {23.5f, 12.5f, false, {"ItemDesc_Aspect_Postkarte_Gross"}},
    {12.5f, 23.5f, false, {"ItemDesc_Aspect_Postkarte_Gross", "(hoch)"}},
    {15.24f, 10.16f, false, {"ItemDesc_Aspect_Postkarte_US"}},
    {10.16f, 15.24f, false, {"ItemDesc_Aspect_Postkarte_US", "(hoch)"}},
    {17.78f, 12.7f, false, {"ItemDesc_Aspect_Postkarte_US_Gross"}},
    {12.7f, 17.78f, false, {"ItemDesc_Aspect_Postkarte_US_Gross", "(hoch)"}},
    {3, 2, true, {"ItemDesc_Aspect_Monitor", "3:2"}},
    {2, 3, false, {"ItemDesc_Aspect_Monitor", "2:3", "(hoch)"}},
    {4, 3, false, {"ItemDesc_Aspect_Monitor", "4:3"}},
    {3, 4, false, {"ItemDesc_Aspect_Monitor", "3:4", "(hoch)"}},
    {5, 3, false, {"ItemDesc_Aspect_Monitor", "5:3"}},
    {3, 5, false, {"ItemDesc_Aspect_Monitor", "3:5", "(hoch)"}},
    {5, 4, false, {"ItemDesc_Aspect_Monitor", "5:4"}},
    {4, 5, false, {"ItemDesc_Aspect_Monitor", "4:5", "(hoch)"}},
    {16, 9, false, {"ItemDesc_Aspect_Monitor", "16:9"}},
    {9, 16, false, {"ItemDesc_Aspect_Monitor", "9:16", "(hoch)"}},
    {16, 10, false, {"ItemDesc_Aspect_Monitor", "16:10"}},
    {10, 16, false, {"ItemDesc_Aspect_Monitor", "10:16", "(hoch)"}},
    {17, 10, false, {"ItemDesc_Aspect_Monitor", "17:10"}},
    {10, 17, false, {"ItemDesc_Aspect_Monitor", "10:17", "(hoch)"}},
    {25, 16, false, {"ItemDesc_Aspect_Monitor", "25:16"}},
    {16, 25, false, {"ItemDesc_Aspect_Monitor", "16:25", "(hoch)"}},
}};

// The untranslated keys, joined once; the crop window translates each key when it fills its list.
const QStringList& descriptions()
{
    // Built once on the first call and kept from then on. An entry's keys are joined with the
    // ___SPACE___ marker, so the 2:3 monitor entry becomes
    // ItemDesc_Aspect_Monitor___SPACE___2:3___SPACE___(hoch).
    static const QStringList list = [] {
        QStringList out;
        for (const SPreset& p : kPresets) {
            QStringList keys;
            for (const char* key : p.keys) {
                if (key) keys << QString::fromUtf8(key);
            }
            out << keys.join(QStringLiteral("___SPACE___"));
        }
        return out;
    }();
    return list;
}

}  // namespace

void CAspectRatio::SetRatio(ERatios ratio)
{
    // Both sides are set to -1 first, so a value IsPreset rejects leaves the ratio at -1 by -1.
    fWidth = -1.0f;
    fHeight = -1.0f;
    if (!IsPreset(ratio)) return;
    // The image's own ratio takes the stored original size. Every other preset takes its table
    // row: 10 by 7 for the first photo size, and -1 by -1 for the free entries.
    if (ratio == eORIGINAL) {
        SetValues(fOriginalWidth, fOriginalHeight, ratio);
    } else {
        const SPreset& p = kPresets[static_cast<std::size_t>(ratio)];
        SetValues(p.width, p.height, ratio);
    }
}

QString CAspectRatio::Description(int value)
{
    // A value IsPreset rejects yields an empty string; the returned text is still untranslated.
    return IsPreset(value) ? descriptions().at(value) : QString();
}

bool CAspectRatio::SeparatorBefore(int value)
{
    // Values outside the presets report no separator.
    return IsPreset(value) && kPresets[static_cast<std::size_t>(value)].separatorBefore;
}

void CAspectRatio::RegisterMetaType()
{
    // The static local registers the type once per program run; later calls only read it.
    static const int id = qRegisterMetaType<CAspectRatio::ERatios>("CAspectRatio::ERatios");
    Q_UNUSED(id);
}

QVariant CAspectRatio::ToVariant(ERatios ratio)
{
    RegisterMetaType();
    return QVariant::fromValue(ratio);
}

int CAspectRatio::FromVariant(const QVariant& data)
{
    RegisterMetaType();
    // An ERatios variant is read directly. Anything else is converted as an int, a value that does
    // not convert gives 0, and the result is returned as converted without a preset check.
    if (data.metaType() == QMetaType::fromType<CAspectRatio::ERatios>()) return data.value<CAspectRatio::ERatios>();
    bool ok = false;
    const int value = data.toInt(&ok);
    return ok ? value : 0;
}
