#pragma once

// What the writer tests share.

#include "common/options_window_services.h"

// An options window whose file-format controls the test sets; the defaults are a fresh options window's.
// Installs itself for its lifetime.
class FakeOptions : public OptionsWindowServices
{
public:
    FakeOptions() { setInstance(this); }
    ~FakeOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 3; }
    int tiffCompressionIndex() const override { return tiff; }
    int pngCompressionIndex() const override { return png; }
    bool pngInterlaced() const override { return interlaced; }
    float jpegQualityPosition() const override { return position; }
    bool jpegOptimize() const override { return optimize; }
    bool jpegProgressive() const override { return progressive; }

    int tiff = 3;
    int png = 2;
    bool interlaced = false;
    float position = 85.0f / 90.0f;
    bool optimize = false;
    bool progressive = false;
};
