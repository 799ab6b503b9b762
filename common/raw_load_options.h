#pragma once

// A value snapshot of the RAW loading options window.
//
// Loader threads and image conversions never read widgets: the GUI thread takes a snapshot with
// RawLoadOptions::current() and hands it by value to whatever runs elsewhere. The window implements
// RawLoadOptionsProvider and installs itself; without it the snapshot holds the window's defaults below.

class RawLoadOptions
{
public:
    // Loading
    bool jpgPreviewLuminance = true;   // match a RAW image to the brightness of its embedded preview
    bool normalize = true;             // balance shadows and lights after loading
    bool optimize = true;              // weighted black and white point after a brightness match
    bool orientation = false;          // turn images upright by their EXIF orientation
    float scalePercent = 100.0f;       // loading size as a percentage of the area
    int scaleFilterIndex = 4;          // rescale filter: 0 box, 1 bilinear, 2 B-spline, 3 bicubic, 4 Catmull-Rom, 5 Lanczos

    // Noise
    bool denoiseGroup = false;
    int denoiseQuality = 0;            // 0 normal, 1 high, 2 ultra
    float denoiseSlider = 0.24242425f; // relative slider position 0..1
    bool denoiseDark = true;
    bool denoiseHotPixel = false;

    // Exposure optimisation
    bool optimizeGroup = false;
    bool optimizeExposure = true;      // "Belichtung optimieren"
    bool optimizeDarkGrey = false;

    // White balance: -1.0 means automatic (the image is measured), else kelvin 1000..16500
    bool whiteBalanceGroup = false;
    float whiteBalanceTemperature = -1.0f;

    // Colour space: index into the working-space table (0 sRGB)
    bool colorspaceGroup = false;
    int colorspaceIndex = 1;

    // Alignment
    bool alignmentGroup = false;
    bool alignmentDisplacement = false;
    bool alignmentRotate = false;
    bool alignmentZoom = false;
    bool alignmentDetail = false;
    bool alignmentMicroDetails = false;
    bool alignmentGenetic = false;
    bool automaticCrop = false;
    int interpolationIndex = 0;
    int alignQuality = 1;
    float alignSearchRadius = 0.5f;    // "Suchradius", relative slider position 0..1
    // "Genauigkeit", relative slider position 0..1: its default value 50 on the range 1..100 is 49/99.
    float alignAccuracy = 0.4949495f;

    // De-ghosting
    bool deGhostGroup = false;
    bool useLocalMTB = true;
    float deGhostIntensity = 0.5f;     // "Intensität"
    float deGhostSharpness = 0.4949495f;   // "Schärfe"

    bool operator==(const RawLoadOptions& other) const = default;

    // True when at least one alignment correction is chosen inside a checked alignment group.
    bool alignmentWanted() const;

    // The snapshot of the installed window, or the defaults without one. GUI thread.
    static RawLoadOptions current();
};

class RawLoadOptionsProvider
{
public:
    virtual ~RawLoadOptionsProvider();

    static RawLoadOptionsProvider* instance();   // null until installed
    static void setInstance(RawLoadOptionsProvider* provider);   // not owned; nullptr removes

    // The window's controls as a value. GUI thread.
    virtual RawLoadOptions snapshot() const = 0;

    // The checked states of the option groups: remembered, all switched off, and put back as remembered.
    // Opening images from a command line without RAW development switches the groups off meanwhile.
    virtual void SaveGroupStates() {}
    virtual void RestoreGroupStates() {}
    virtual void UncheckGroups() {}
    // The image type chosen in the window, 0..9.
    virtual int GetImageType() const { return 0; }
    // Takes the de-ghost settings of the HDR operator dock, which keeps the second copy of them. Nothing by
    // default.
    virtual void SyncDeGhostOptions() {}
};
