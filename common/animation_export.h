#pragma once

// The request of an animated export of the current result (web page or movie), passed by value.

#include <QString>

struct SAnimationExport
{
    bool bUseSourcePath = false;   // frames carry the master exposure's path as their source path
    int iMode = 0;
    int iJpgQuality = 0;           // 1..99 used as given; any other value takes the options' JPEG quality
    int iFrameWidth = 0;           // below 1: automatic
    int iFocalFlags = 0;           // 0: no focal-length pass
    int iLightFlags = 0;           // 0: no light pass
    int iRotationFlags = 0;        // low four bits 0: no rotation pass
    int iStereoMode = 0;           // 0: off
    QString sAuthor;
    QString sTitle;
};
