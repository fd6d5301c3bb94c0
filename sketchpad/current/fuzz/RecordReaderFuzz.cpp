// Feeds arbitrary bytes to the object record reader: records are read until one is refused;
// every object read is asked for its frame, hits and handles, and stored again, and what it
// stores must read back.
#include "platform/Archive.h"
#include "sketchpad/current/BSkpGridObj.h"
#include "sketchpad/current/BSkpPolygonObj.h"
#include "sketchpad/current/BSkpTextObj.h"
#include "sketchpad/current/FoldLineObj.h"
#include "sketchpad/current/SkpRecords.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

BSkpBaseObj* HostObject(short type) {
    switch (type) {
    case SKP_OBJ_TEXT:
        return new BSkpTextObj;
    case SKP_OBJ_FOLDLINE:
        return new FoldLineObj;
    case SKP_OBJ_GRID:
        return new BSkpGridObj;
    default:
        return nullptr; // polygons are left to the library
    }
}

QByteArray StoreAgain(BSkpBaseObj& obj) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    platform::Archive ar(&buffer, platform::Archive::Store);
    SkpRecords::WriteObjectRecord(ar, obj);
    return bytes;
}

std::unique_ptr<BSkpBaseObj> ReadOne(platform::Archive& ar, bool& refusedHostObject) {
    BSkpBaseObj* supplied = nullptr;
    BSkpBaseObj* obj = SkpRecords::ReadObjectRecord(ar, [&](short type) {
        supplied = HostObject(type);
        return supplied;
    });
    // A refused host object stays the host's: free it here.
    refusedHostObject = !obj && supplied;
    if (refusedHostObject)
        delete supplied;
    return std::unique_ptr<BSkpBaseObj>(obj);
}

void Exercise(BSkpBaseObj& obj) {
    SkpRect frame;
    obj.GetRectFrame(frame);
    obj.GetContainRectFrame(frame);
    const SkpPoint centre = obj.GetCenterPt();
    for (QPoint p : {QPoint(0, 0), QPoint(centre), QPoint(SkpPoint(frame.left, frame.top))}) {
        obj.PtInObj(p);
        if (obj.TestMouseHitTypeInAdjustBlock(p, 2))
            obj.OnMouseMove(0x0001, p + QPoint(5, 5));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "record_reader_fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives for the whole run
    // Font configuration fills its caches on first use; do that before the leak checks run.
    BSkpTextObj warmUp;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    buffer.open(QIODevice::ReadOnly);
    platform::Archive ar(&buffer, platform::Archive::Load);
    for (int i = 0; i < 16; ++i) {
        bool refused = false;
        std::unique_ptr<BSkpBaseObj> obj = ReadOne(ar, refused);
        if (!obj)
            break;
        Exercise(*obj);
        const QByteArray again = StoreAgain(*obj);
        QBuffer copy;
        copy.setData(again);
        copy.open(QIODevice::ReadOnly);
        platform::Archive reread(&copy, platform::Archive::Load);
        if (!ReadOne(reread, refused) || reread.Remaining() != 0)
            std::abort(); // what the library stores, it must read back
    }
    return 0;
}
