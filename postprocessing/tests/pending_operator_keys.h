#pragma once

// Shared by the tests that walk the operator catalogue.

#include <QSet>
#include <QString>

// Admitted operators whose engine family has not landed yet: the dock offers them and they run as "no
// driver" until then. Each family's issue removes its keys here when its drivers register.
inline const QSet<QString> kPendingDriverKeys = {
    QStringLiteral("MP_calcPixelOrnament"), QStringLiteral("MP_calcPixelBubble"),
    QStringLiteral("MP_calcPixelAirBubbles"), QStringLiteral("MP_calcPixelSoapBubbles"),
    QStringLiteral("MP_calcPixelHalftone"),
    QStringLiteral("MP_calcPixelWarp"),
    QStringLiteral("MP_calcPixelPencilPaint"),
    QStringLiteral("MP_calcPixelOilpaint"), QStringLiteral("MP_calcPixelOelbild"),
    QStringLiteral("MP_calcPixelLightPaint"), QStringLiteral("MP_calcPixelComicPaint"),
    QStringLiteral("MP_calcPixelPainting"), QStringLiteral("MP_calcPixelPaintbrush"),
    QStringLiteral("MP_calcPixelStructureGlow"), QStringLiteral("MP_calcPixelLightBorder"),
    QStringLiteral("MP_calcPixelFaultExposure"), QStringLiteral("MP_calcPixelStructureSpot"),
    QStringLiteral("MP_calcPixelStructureFirework"), QStringLiteral("MP_calcPixelStructureCloth"),
    QStringLiteral("MP_calcPixelStructureLinen"), QStringLiteral("MP_calcPixelStructureCrack"),
    QStringLiteral("MP_calcPixelStructurePaper"), QStringLiteral("MP_calcPixelStructureMetal"),
    QStringLiteral("MP_calcPixelStructureWave"), QStringLiteral("MP_calcPixelStructurePuzzle"),
};
