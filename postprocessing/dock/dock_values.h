#pragma once

// The assistant values of the post-processing dock that the pipeline reads at every run, as one plain record.
// The dock is built later and fills this record from its controls on the GUI thread; until then, and
// whenever no dock exists, the pipeline runs against a default-constructed record, which holds exactly the
// values of a freshly built dock (so a run without the dock converts like a run against an untouched one).

#include <array>

class CPostProcessing;

// One film type: 25 values named after the attributes of the film-type file, in file order.
struct SFilmType {
    float gradation = 0.0f;
    float brightness = 0.0f;
    float contrast = 0.0f;
    float denoisesharp = 0.0f;
    float saturation = 0.0f;
    float temperature = 0.0f;
    float grainstrength = 0.0f;
    float grainsize = 0.0f;
    float pal_red = 0.0f;
    float pal_ora = 0.0f;
    float pal_yel = 0.0f;
    float pal_grn = 0.0f;
    float pal_cya = 0.0f;
    float pal_blu = 0.0f;
    float pal_pur = 0.0f;
    float pal_mag = 0.0f;
    float infrared = 0.0f;
    float colorize_i = 0.0f;
    float colorize_r = 0.0f;
    float colorize_g = 0.0f;
    float colorize_b = 0.0f;
    float aura = 0.0f;
    float vignette = 0.0f;
    float blackpoint = 0.0f;
    float whitepoint = 0.0f;
};
static_assert(sizeof(SFilmType) == 25 * sizeof(float), "a film type is 25 packed floats");

// The dock's film-type table: entries 0 .. iCount-1 come from the film-type file in file order, the id of a
// film type is its index, and id 0 (the file's first entry) means "no film type". Entries at or above iCount
// are never read; an id outside 0 .. iCount-1 is treated as 0 by the pipeline.
constexpr int kFilmTypeTableSize = 512;
struct SFilmTypeTable {
    std::array<SFilmType, kFilmTypeTableSize> entries{};
    int iCount = 0;
};

// Index of each optimiser correction in SPostProcessingDockValues::bOptimizerCorrection.
enum EOptimizerCorrection { eOptDeNoise = 0, eOptGamma = 1, eOptContrast = 2, eOptColor = 3, eOptSharpen = 4 };
constexpr int kOptimizerCorrectionCount = 5;

// Relative values are slider positions 0..1. The initialisers are the values of a freshly built dock.
struct SPostProcessingDockValues {
    float fGlobalIntensity = 0.5f;                  // 0.5 is neutral (100 %)
    std::array<float, 8> fSpectrum{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};   // red, orange, yellow,
                                                    // green, cyan, blue, purple, magenta
    int iGreyColourSpace = 1;                       // 1..4
    float fGreyValueA = 0.5f;                       // colour filter hue
    float fGreyValueB = 0.0f;                       // colour filter intensity
    int iFilmType = 0;                              // id in the film-type table; 0 is none
    float fFilmIntensity = 1.0f;
    float fFilmGraining = 0.2f;
    float fLuminanceBlendIntensity = 0.0f;
    int iLuminanceBlendMethod = 0;                  // 0..4
    int iColourTone = 0;                            // 0..8; 0 is none
    float fToneOpacity = 0.0f;
    float fToneSaturation = 0.0f;
    float fToneAngle = 0.0f;                        // relative; the tone colours are ColourSpectrumValues of it
    bool bNaturalGrain = false;
    int iNaturalGrainForm = 0;                      // 0, 3, 6, 9, 12, 15
    float fNaturalGrainRandom = 0.5f;
    float fNaturalGrainIso = 0.015625f;             // ISO 100 of 0..6400
    float fNaturalGrainSize = 0.1f;
    int iNaturalGrainArea = 0;                      // 0..3
    bool bFractalGrain = false;
    float fFractalGrainIso = 0.03125f;              // ISO 200
    float fFractalGrainRandom = 0.5f;
    float fFractalGrainQuality = 0.5f;
    std::array<bool, kOptimizerCorrectionCount> bOptimizerCorrection{};   // indexed by EOptimizerCorrection
    float fDenoiseTrend = 0.0f;
    float fGammaTrend = 0.0f;
    float fContrastTrend = 0.0f;
    float fSharpenTrend = 0.0f;
    float fOptimizerOpacity = 1.0f;
    int iOptimizationType = 0;                      // 0..11
    bool bSelectivePainterOptimizer = false;
};

// The two tone colours for a relative position a (0..1) on the tone colour wheel: the first at a, the second
// on the opposite side (a + 0.5, wrapped past 1). Each component goes to its pointer unless that is null.
void ColourSpectrumValues(float angleRel, float* r1, float* g1, float* b1, float* r2, float* g2, float* b2);

// The colour (r, g, b) with every channel raised to p + 0.01, scaled to unit length (the length is taken as at
// least 0.001, so black stays black). Power 0 gives a nearly neutral vector, power 1 keeps the colour's own
// proportions. Each component goes to its pointer unless that is null.
void ColourFilterVector(float r, float g, float b, float p, float* rOut, float* gOut, float* bOut);

// What the pipeline uses of the post-processing dock. The dock implements it and installs itself with
// setInstance(this) (setInstance(nullptr) when it goes); tests install fakes. All members are called on the
// GUI thread: the chain queues the calls there when it runs on another thread.
class PostProcessingDockServices
{
public:
    virtual ~PostProcessingDockServices();
    // Null while no dock is installed.
    static PostProcessingDockServices* instance();
    static void setInstance(PostProcessingDockServices* services);

    // The dock's values at this moment.
    virtual SPostProcessingDockValues Values() const = 0;
    // The dock's film-type table.
    virtual const SFilmTypeTable& FilmTypes() const = 0;
    // The optimiser's measured needs, shown beside its correction buttons.
    virtual void SetOptimizerDenoiseTrend(float) {}
    virtual void SetOptimizerGammaTrend(float) {}
    virtual void SetOptimizerContrastTrend(float) {}
    virtual void SetOptimizerSharpenTrend(float) {}
    // Redraws the point-of-interest picker's preview after a main run.
    virtual void UpdatePoiPreview() {}
    // Once after every main run of chain: its operators' iLastFailure tell which of them the run left out.
    virtual void ShowOperatorFailures(const CPostProcessing* chain) { (void)chain; }
};

// The film-type table the pipeline reads: the dock's, else the table the program knows without a dock (empty
// until the film-type file is read). GUI thread.
const SFilmTypeTable& CurrentFilmTypeTable();
