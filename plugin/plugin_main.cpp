// The plug-in's entry point: the dispatch of the host's selectors, the per-run record kept in a host
// handle, and the order of a filter run. No exception leaves PluginMain, and nothing static outlives a
// call: the host keeps the record's handle for us between calls.
#include <new>

#include "convert_buffer.h"
#include "host_access.h"
#include "launcher.h"
#include "plugin_globals.h"
#include "ui_sink.h"

namespace {

// State of the current call only, cleared at its start and its end.
struct CallState {
    void* basicSuite = nullptr;
    CPluginGlobals* record = nullptr;
    bool locked = false;
};
CallState g_call;

// Writes a step's code into the host's result only while no earlier step failed; true when it is 0.
bool Report(CPluginGlobals& globals, int16_t code)
{
    if (code != kResultNoError && *globals.result == kResultNoError) *globals.result = code;
    return code == kResultNoError;
}

// Tells the host that no more data are wanted.
void SetEmptyRects(FilterRecord& record)
{
    const VRect empty {};
    SetHostRects(record, empty, empty, empty);
}

// The record in the data slot's handle, locked; made and initialised at the first filter call.
CPluginGlobals* ObtainRecord(const FilterRecord& filter, intptr_t* data)
{
    HostHandle handle = reinterpret_cast<HostHandle>(*data);
    if (handle) return static_cast<CPluginGlobals*>(LockRecordHandle(filter, handle));
    handle = NewRecordHandle(filter, static_cast<int32_t>(sizeof(CPluginGlobals)));
    if (!handle) return nullptr;
    void* block = LockRecordHandle(filter, handle);
    if (!block) {
        DisposeRecordHandle(filter, handle);
        return nullptr;
    }
    // The host owns the memory and never runs a destructor; every run closes what it opened.
    CPluginGlobals* globals = new (block) CPluginGlobals();
    *data = reinterpret_cast<intptr_t>(handle);
    return globals;
}

void Prepare(CPluginGlobals& globals)
{
    FilterRecord& record = *globals.filterRecord;
    if (HostImageType(record) == kImageUnsupported) {
        *globals.result = kResultBadMode;
        return;
    }
    AskForBigDocument(record);
    SetBufferSpace(record, 0);
}

void Start(CPluginGlobals& globals)
{
    const bool ready = Report(globals, globals.MakeImagePath()) && Report(globals, globals.MakeResultPath()) &&
                       Report(globals, globals.OpenImageFile());
    if (ready) {
        bool exported = Report(globals, globals.ExportImage());
        if (exported) exported = Report(globals, globals.WriteHandOverFile());
        const bool closed = Report(globals, globals.CloseImageFile());
        if (exported && closed && Report(globals, CProgramLauncher(globals.handOverPath).Run(true))) {
            // A program closed without sending a result back leaves no file: the image stays as it was.
            if (globals.OpenResultFile() == kResultNoError) {
                Report(globals, globals.ImportImage());
                Report(globals, globals.CloseResultFile());
            }
        }
    }
    SetEmptyRects(*globals.filterRecord);
}

void RunSelector(int16_t selector, CPluginGlobals& globals)
{
    switch (selector) {
    case kSelectorPrepare: Prepare(globals); break;
    case kSelectorStart: Start(globals); break;
    case kSelectorContinue:
    case kSelectorFinish: SetEmptyRects(*globals.filterRecord); break;
    default: break;   // parameters and unknown selectors only need the record
    }
}

void About(const AboutRecord& about, int16_t* result)
{
    g_call.basicSuite = HostBasicSuite(about);
    if (!HostHasPlatformData(about)) {
        *result = kResultParamError;
        return;
    }
    ShowAbout(AboutText());
    *result = kResultNoError;
}

// After a failure thrown inside a run: nothing the run opened stays open.
void Recover()
{
    CPluginGlobals* globals = g_call.record;
    if (!globals) return;
    globals->CloseImageFile();
    globals->CloseResultFile();
    delete globals->converter;
    globals->converter = nullptr;
    if (globals->filterRecord) SetEmptyRects(*globals->filterRecord);
}

}   // namespace

extern "C" __attribute__((visibility("default"))) void PluginMain(int16_t selector, void* parameterBlock,
                                                                 intptr_t* data, int16_t* result)
{
    if (!parameterBlock || !data || !result) return;
    g_call = CallState {};
    FilterRecord* filter = nullptr;
    try {
        if (selector == kSelectorAbout) {
            About(*static_cast<const AboutRecord*>(parameterBlock), result);
        } else {
            filter = static_cast<FilterRecord*>(parameterBlock);
            g_call.basicSuite = HostBasicSuite(*filter);
            CPluginGlobals* globals = ObtainRecord(*filter, data);
            if (!globals) {
                *result = kResultMemoryError;
            } else {
                globals->result = result;
                globals->filterRecord = filter;
                *result = kResultNoError;
                g_call.record = globals;
                g_call.locked = true;
                RunSelector(selector, *globals);
            }
        }
    } catch (const EError& error) {
        Recover();
        *result = error.Code();
    } catch (...) {
        // Any other exception would unwind into a host that knows nothing of C++.
        Recover();
        *result = kResultInternalError;
    }
    // The host's parameters handle is not ours: it is neither locked nor unlocked here.
    if (g_call.locked && filter && *data) UnlockRecordHandle(*filter, reinterpret_cast<HostHandle>(*data));
    g_call = CallState {};
}
