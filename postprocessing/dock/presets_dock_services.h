#pragma once

// What the post-processing dock uses of the presets dock, long before the presets dock exists.
//
// The presets dock implements this interface and installs itself with setInstance(this) (setInstance(nullptr)
// when it goes); tests install fakes. Callers go through instance() and skip the call when it returns null.
// GUI thread only.

#include <QtGlobal>

#include <atomic>

class PresetsDockServices
{
public:
    virtual ~PresetsDockServices() = default;

    // Null while no presets dock is installed.
    static PresetsDockServices* instance() { return slot().load(std::memory_order_acquire); }
    static void setInstance(PresetsDockServices* services) { slot().store(services, std::memory_order_release); }

    // Stops the tile previews' timer before a change that alters every preset's look.
    virtual void StopPreviewCalculation() {}
    // Recomputes the tile previews after such a change (callers pass true).
    virtual void RecalculatePresets(bool onlySelected) { (void)onlySelected; }
    // Hands the colour filter's hue and intensity (relative) to every tile's chain.
    virtual void SetAllPresetsGreyScale(float a, float b) { (void)a; (void)b; }
    // Hands the film type id to every tile's chain.
    virtual void SetAllPresetsFilmType(int filmType) { (void)filmType; }
    // Hands the structure settings to every tile's chain (the argument list of CPostProcessing::SetStructure).
    virtual void SetAllPresetsStructure(qint32 type, float smoothing, float v1, float v2, float v3, float v4,
                                        bool showStructure, qint32 c1, qint32 c2, qint32 c3, qint32 c4)
    {
        (void)type; (void)smoothing; (void)v1; (void)v2; (void)v3; (void)v4; (void)showStructure;
        (void)c1; (void)c2; (void)c3; (void)c4;
    }

private:
    static std::atomic<PresetsDockServices*>& slot()
    {
        static std::atomic<PresetsDockServices*> instance{nullptr};
        return instance;
    }
};
