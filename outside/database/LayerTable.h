#pragma once
// Map layers. A district or building that is deleted takes its layer with it.
#include "outside/database/BaseTable.h"

class CLayerTable : public CBaseTable {
public:
    using CBaseTable::CBaseTable;

    // Deletes the layer with its objects and their links. A layer that the estate root, a
    // district or a building still shows is kept for it (done, nothing deleted).
    // bDeleteLinks 0 refuses a layer that still holds objects.
    int Delete(long nID, int bDeleteLinks);
};
