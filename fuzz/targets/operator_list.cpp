// An add-on operator list: read and parsed as the program reads one, its definitions added to a copy of the
// compiled-in catalogue, and their texture ranges marked in the engine (the marks are put back afterwards).

#include "fuzz_environment.h"
#include "target_registry.h"

#include "mp_state.h"
#include "operator_definitions.h"
#include "post_processing_dock.h"

#include <QDomDocument>

#include <array>
#include <memory>

namespace {
std::shared_ptr<const COperatorCatalogue> g_compiled;
}

void FuzzInit_operator_list()
{
    FuzzEnsureEngine();
    g_compiled = CurrentOperatorCatalogue();
}

int FuzzTarget_operator_list(const uint8_t* data, size_t size)
{
    FuzzInputFolder in;
    const QString path = in.write(QStringLiteral("PPOperators_addon.xml"), data, size);

    QDomDocument fromFile;
    HDRPostProcessingDockWidget::ReadDefinitionFile(path, QStringLiteral("PPOperators_addon.xml"), fromFile);
    QDomDocument document;
    if (!ParseDefinitionDocument(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                 QStringLiteral("PPOperators_addon.xml"), document))
        return 0;

    COperatorCatalogue catalogue = *g_compiled;
    const int before = catalogue.Count();
    const int added = catalogue.AddDefinitions(document, QStringLiteral("PPOperators_addon.xml"));
    if (added < 0 || catalogue.Count() != before + added)
        FuzzFail("operator_list", QStringLiteral("%1 definitions added, catalogue grew by %2")
                                      .arg(added).arg(catalogue.Count() - before));

    std::array<int, kTextureSlotMax + 1> flags{};
    for (int slot = 0; slot <= kTextureSlotMax; ++slot) flags[slot] = MP_UI_GetFlagTableEntry(unsigned(slot));
    catalogue.MarkTextureRanges();
    for (int slot = 0; slot <= kTextureSlotMax; ++slot) MP_UI_SetFlagTableEntry(unsigned(slot), flags[slot]);
    return 0;
}
