#pragma once

// What the post-processing dock and its assistants ask of the presets dock (the tiles that preview every
// preset with the current settings). The presets dock implements it and installs itself with
// setInstance(this) in its constructor (setInstance(nullptr) in its destructor); tests install fakes.
// Callers go through instance() and skip the call when it returns null: without a presets dock there are
// no previews to stop, recalculate or adjust. All members are called on the GUI thread; the defaults do
// nothing, so an implementation overrides only what it has.

#include <QtGlobal>

class PresetsDockServices
{
public:
    virtual ~PresetsDockServices();

    // Null while no presets dock is installed.
    static PresetsDockServices* instance();
    // Installs (or with nullptr removes) the process-wide instance. Not owned.
    static void setInstance(PresetsDockServices* services);

    // Stops the preview calculation that is running, before a setting changes under it.
    virtual void StopPreviewCalculation() {}
    // Recalculates the preset previews; onlySelected limits it to the selected tiles (callers pass true).
    virtual void RecalculatePresets(bool onlySelected) { (void)onlySelected; }
    // Gives every preset the grey conversion's colour filter: a is the hue, b the intensity (relative 0..1).
    virtual void SetAllPresetsGreyScale(float a, float b) { (void)a; (void)b; }
    // Gives every preset the film type with this id (0: none).
    virtual void SetAllPresetsFilmType(int filmType) { (void)filmType; }
    // Gives every preset the structure assistant's settings, in the order of CPostProcessing::SetStructure.
    virtual void SetAllPresetsStructure(qint32 type, float smoothing, float v1, float v2, float v3, float v4,
                                        bool showStructure, qint32 c1, qint32 c2, qint32 c3, qint32 c4)
    {
        (void)type; (void)smoothing; (void)v1; (void)v2; (void)v3; (void)v4; (void)showStructure;
        (void)c1; (void)c2; (void)c3; (void)c4;
    }
    // Whether the presets dock is shown (its QWidget::isVisible()); false without a presets dock.
    virtual bool isDockVisible() const { return false; }
    // What a project reset asks: the search filter emptied, every tile back to its disabled look, the previews
    // cleared.
    virtual void ResetSearchFilter() {}
    virtual void DisableAllPresets() {}
    virtual void ClearPreviews() {}
};
