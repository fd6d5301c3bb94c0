#pragma once
// The framing of object records and drawings in an archive: an object record is the int16
// type, the int32 ID and the object's body; a drawing is the int32 count, then type and body
// of each object (no IDs).
#include <QList>
#include <functional>

class BSkpBaseObj;
namespace platform {
class Archive;
}

// The host's factory: an object of the type, or null to leave it to the library.
using SkpObjFactory = std::function<BSkpBaseObj*(short type)>;

class SkpRecords {
public:
    static void WriteObjectRecord(platform::Archive& ar, BSkpBaseObj& obj);

    // Reads one object record. The object comes from the factory or, for a polygon the
    // factory does not supply, is made here with its auto-delete flag set. It carries the
    // read ID. Null when the record is refused: a type nobody builds (nothing more is read),
    // a body that is not accepted, or a record cut off by the end of the archive. A refused
    // object with the auto-delete flag is deleted; one without it stays the host's.
    static BSkpBaseObj* ReadObjectRecord(platform::Archive& ar, const SkpObjFactory& factory);

    static void WriteDrawing(platform::Archive& ar, const QList<BSkpBaseObj*>& objects);
};
