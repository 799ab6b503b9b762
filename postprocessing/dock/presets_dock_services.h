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

private:
    static std::atomic<PresetsDockServices*>& slot()
    {
        static std::atomic<PresetsDockServices*> instance{nullptr};
        return instance;
    }
};
