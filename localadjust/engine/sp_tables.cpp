/*
 * Keeps the shared table and the texture tables in static storage and hands out references to
 * them.
 */
#include "sp_tables.h"

namespace {

int g_sharedTable[MP_SP_TABLE_ENTRIES];
MP_SPTextureTables g_textureTables;

}   // namespace

int* MP_SPSharedTable()
{
    return g_sharedTable;
}

const MP_SPTextureTables& MP_GetSPTextureTables()
{
    return g_textureTables;
}

MP_SPTextureTables& MP_SPTextureTablesForWriting()
{
    return g_textureTables;
}
