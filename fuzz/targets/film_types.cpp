// The film-type file: parsed as the dock parses it, then every film type it admits applied to a small image
// through the table the pipeline reads.

#include "fuzz_environment.h"
#include "target_registry.h"

#include "dock_values.h"
#include "film_types.h"
#include "post_processing.h"

#include <vector>

namespace {

constexpr int kWidth = 16, kHeight = 12;
constexpr int kAppliedTypes = 12;

// Stands in for the dock: hands the pipeline the table just read.
class FilmTypeDock : public PostProcessingDockServices
{
public:
    SPostProcessingDockValues Values() const override { return {}; }
    const SFilmTypeTable& FilmTypes() const override { return table; }
    SFilmTypeTable table;
};

}  // namespace

void FuzzInit_film_types()
{
    FuzzEnsureEngine();
}

int FuzzTarget_film_types(const uint8_t* data, size_t size)
{
    const SFilmTypeFile file =
        ParseFilmTypes(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (file.table.iCount < 0 || file.table.iCount > kFilmTypeTableSize)
        FuzzFail("film_types", QStringLiteral("table count %1 out of range").arg(file.table.iCount));
    for (const SFilmTypeRow& row : file.rows) {
        if (!row.bSeparator && (row.iId < 0 || row.iId >= file.table.iCount))
            FuzzFail("film_types", QStringLiteral("row %1 names id %2 of %3").arg(row.sName).arg(row.iId)
                                       .arg(file.table.iCount));
    }

    FilmTypeDock dock;
    dock.table = file.table;
    PostProcessingDockServices::setInstance(&dock);
    std::vector<unsigned short> image(std::size_t(kWidth) * kHeight * 3);
    // The first film types and the last one: every entry is read the same way, and a full table of 511 runs
    // would take seconds per input.
    std::vector<int> ids;
    for (int id = 1; id < file.table.iCount && id <= kAppliedTypes; ++id) ids.push_back(id);
    if (file.table.iCount - 1 > kAppliedTypes) ids.push_back(file.table.iCount - 1);
    for (int id : ids) {
        for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<unsigned short>(i * 997u);
        CPostProcessing chain;
        chain.SetFlags(id);
        chain.SetFilmValues(1.0f, 0.3f);
        chain.ApplyFilmType(kWidth, kHeight, false, image.data(), kWidth, kHeight);
    }
    PostProcessingDockServices::setInstance(nullptr);
    return 0;
}
