/*
 * Writes and reads the headers around each object's body; the same Serialize call handles the body
 * in both directions. Field order in ReadObjectRecord must match WriteObjectRecord, as nothing in
 * the stream marks the fields.
 */
#include "sketchpad/current/SkpRecords.h"

#include "platform/Archive.h"
#include "sketchpad/current/BSkpPolygonObj.h"

void SkpRecords::WriteObjectRecord(platform::Archive& ar, BSkpBaseObj& obj) {
    ar.WriteInt16(obj.m_nType);
    ar.WriteInt32(obj.m_lID);
    obj.Serialize(ar);
}

BSkpBaseObj* SkpRecords::ReadObjectRecord(platform::Archive& ar, const SkpObjFactory& factory) {
    short type = 0;
    std::int32_t id = 0;
    try {
        type = ar.ReadInt16();
        id = ar.ReadInt32();
    } catch (const platform::ArchiveException&) {
        return nullptr;
    }
    BSkpBaseObj* obj = factory ? factory(type) : nullptr;
    // The host's factory has priority, and an empty one is allowed.
    if (!obj && type == SKP_OBJ_POLYGON) {
        obj = new BSkpPolygonObj(id);
        obj->m_bAutoDelete = 1;
    }
    if (!obj)
        return nullptr;
    // Replaces whatever ID a factory object came with.
    obj->m_lID = id;
    if (!obj->Serialize(ar)) {
        if (obj->m_bAutoDelete)
            delete obj;
        return nullptr;
    }
    return obj;
}

void SkpRecords::WriteDrawing(platform::Archive& ar, const QList<BSkpBaseObj*>& objects) {
    ar.WriteInt32(static_cast<std::int32_t>(objects.size()));
    for (BSkpBaseObj* obj : objects) {
        // No ID is written here, so ReadObjectRecord cannot read these entries.
        ar.WriteInt16(obj->m_nType);
        obj->Serialize(ar);
    }
}
