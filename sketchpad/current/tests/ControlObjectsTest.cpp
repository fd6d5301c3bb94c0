// The control's objects, IDs, ownership, selection calls and records.
#include "platform/Archive.h"
#include "sketchpad/current/BSkpPolygonObj.h"
#include "sketchpad/current/SkpRecords.h"
#include "sketchpad/current/tests/ControlFixture.h"

#include <QBuffer>

namespace {

// The deletions are counted outside the object, so they can be read when it is gone; leaves sits
// in the object and can be read only while it lives.
struct CountedGrid : BSkpGridObj {
    int* deleted;
    int leaves = 0;
    explicit CountedGrid(int* counter, SkpRect rc = SkpRect(0, 0, 50, 50)) : deleted(counter) {
        SetRect(rc);
    }
    ~CountedGrid() override { ++*deleted; }
    void OnMouseLeave() override { ++leaves; }
};

// The bytes of one stored triangle. The ID is part of the record, which lets the tests produce
// chosen and repeated IDs.
QByteArray PolygonRecord(long id) {
    BSkpPolygonObj polygon(id);
    polygon.AddBeginPoint(SkpPoint(10, 10));
    polygon.AddPoint(SkpPoint(40, 10), SkpPoint());
    polygon.AddPoint(SkpPoint(40, 40), SkpPoint());
    polygon.AddEnd(SkpPoint());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    platform::Archive ar(&buffer, platform::Archive::Store);
    SkpRecords::WriteObjectRecord(ar, polygon);
    return buffer.data();
}

// Gives the new object's position, or null when no object could be made from the record.
POSITION ReadRecord(BSketchpadCtrl& ctrl, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    platform::Archive ar(&buffer, platform::Archive::Load);
    return ctrl.SerializeCreateObj(ar);
}

using ObjectsTest = ControlTest;

TEST_F(ObjectsTest, AddObjReplacesTheObjectsIdWithTheNextOne) {
    int deleted = 0;
    ctrl.AddRectangle(SkpRect(0, 0, 1, 1), 0);
    ctrl.AddRectangle(SkpRect(0, 0, 1, 1), 0);
    auto* grid = new CountedGrid(&deleted);
    grid->SetData(7);
    const POSITION pos = ctrl.AddObj(grid, true);
    // The two rectangles took IDs 1 and 2. Only the ID is replaced; the data value 7 set before
    // adding survives.
    EXPECT_EQ(ctrl.GetObjID(pos), 3);
    EXPECT_EQ(ctrl.FindObj(3), pos);
    EXPECT_EQ(ctrl.GetObjCount(), 3);
    EXPECT_EQ(ctrl.GetObjData(pos), 7u);
    EXPECT_EQ(grid->GetSketchpad(), &ctrl);
}

TEST_F(ObjectsTest, ControlDeletesOnlyAutoDeleteObjects) {
    int deleted = 0;
    // Declared outside the block, so that it is still alive when other is destroyed.
    CountedGrid hostOwned(&deleted);
    {
        BSketchpadCtrl other;
        other.AddObj(new CountedGrid(&deleted), true);
        other.AddObj(&hostOwned, false);
        ctrl.AddObj(new CountedGrid(&deleted), true);
        // Deletes the one object of ctrl; those in other are untouched. The second deletion comes
        // from other's destructor at the end of the block, and hostOwned is not counted in either.
        ctrl.ResetContent();
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(ctrl.GetObjCount(), 0);
    }
    EXPECT_EQ(deleted, 2) << "the host's object outlives the control";
    const POSITION pos = ctrl.AddRectangle(SkpRect(0, 0, 5, 5), 0);
    EXPECT_EQ(ctrl.GetObjID(pos), 1) << "IDs start again after ResetContent";
    EXPECT_TRUE(ctrl.GetObjInter(pos)->IsAutoDelete());
}

TEST_F(ObjectsTest, ReadRecordRaisesTheNextIdAndANewerDuplicateWinsTheLookup) {
    const QByteArray record = PolygonRecord(57);
    const POSITION first = ReadRecord(ctrl, record);
    ASSERT_TRUE(first);
    EXPECT_EQ(ctrl.FindObj(57), first);
    // Reading ID 57 raises the counter past it, so the next object made gets 58 and not 1.
    EXPECT_EQ(ctrl.GetObjID(ctrl.AddRectangle(SkpRect(0, 0, 1, 1), 0)), 58);
    const POSITION second = ReadRecord(ctrl, record);
    // A record's ID is kept even when it is taken. The lookup then gives the newer object, but the
    // older one stays in the drawing, hence the count of 3.
    EXPECT_EQ(ctrl.FindObj(57), second);
    EXPECT_EQ(ctrl.GetObjCount(), 3);
    // The host is asked first for every record. It has no object to give here, so the polygon is
    // built without it.
    EXPECT_EQ(host.createTypes, (std::vector<short>{SKP_OBJ_POLYGON, SKP_OBJ_POLYGON}));
}

TEST_F(ObjectsTest, RemovingAnOlderDuplicateKeepsTheNewerOnesId) {
    const QByteArray record = PolygonRecord(5);
    const POSITION older = ReadRecord(ctrl, record);
    const POSITION newer = ReadRecord(ctrl, record);
    ctrl.SelectObjs({older});
    ctrl.RemoveSelObj();
    // Removing an object must not drop the ID entry when that entry already points to another
    // object with the same ID.
    EXPECT_EQ(ctrl.FindObj(5), newer);
    ctrl.SelectObjs({newer});
    ctrl.RemoveSelObj();
    EXPECT_EQ(ctrl.FindObj(5), nullptr);
}

TEST_F(ObjectsTest, FactoryObjectOfARecordKeepsTheHostsFlagAndGetsTheControl) {
    int deleted = 0;
    CountedGrid hostGrid(&deleted);
    BSkpGridObj source(33);
    source.SetRect(SkpRect(1, 2, 3, 4));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        platform::Archive ar(&buffer, platform::Archive::Store);
        SkpRecords::WriteObjectRecord(ar, source);
    }
    host.factoryObj = &hostGrid;
    const POSITION pos = ReadRecord(ctrl, buffer.data());
    ASSERT_EQ(ctrl.GetObjInter(pos), &hostGrid);
    // An object supplied for a record takes the record's ID, 33, unlike one passed to AddObj,
    // which gets the next free ID.
    EXPECT_EQ(hostGrid.GetID(), 33);
    EXPECT_EQ(hostGrid.GetSketchpad(), &ctrl);
    EXPECT_FALSE(hostGrid.IsAutoDelete());
    // hostGrid is local and ctrl belongs to the fixture and outlives it, so the object has to
    // leave the control before the test ends.
    ctrl.ResetContent();
    EXPECT_EQ(deleted, 0);
}

TEST_F(ObjectsTest, RecordOfATypeNobodyBuildsGivesNull) {
    BSkpGridObj source(3);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        platform::Archive ar(&buffer, platform::Archive::Store);
        SkpRecords::WriteObjectRecord(ar, source);
    }
    // The host's factory gives null, and a grid, unlike a polygon, is not built without it.
    // Nothing is added to the control.
    EXPECT_EQ(ReadRecord(ctrl, buffer.data()), nullptr);
    EXPECT_EQ(ctrl.GetObjCount(), 0);
}

TEST_F(ObjectsTest, DrawingOfAnEmptyControlIsTheCountAloneAndLoadingReadsNothing) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        platform::Archive ar(&out, platform::Archive::Store);
        ctrl.Serialize(ar);
    }
    // The count is four bytes, all zero for no objects.
    EXPECT_EQ(out.data(), QByteArray(4, '\0'));
    QBuffer in;
    in.setData(PolygonRecord(1));
    in.open(QIODevice::ReadOnly);
    platform::Archive ar(&in, platform::Archive::Load);
    ctrl.Serialize(ar);
    // The buffer holds a real record, so a load that read anything would have moved the position.
    EXPECT_EQ(in.pos(), 0);
}

TEST_F(ObjectsTest, SelectionCallsAndTheirCallbacks) {
    const POSITION a = Grid(SkpRect(0, 0, 10, 10));
    const POSITION b = Grid(SkpRect(20, 20, 30, 30));
    EXPECT_EQ(ctrl.SetInterface(&host), &host);
    ctrl.SelectObjs({a, b});
    ctrl.NullSelectObj();
    // Selecting two objects in one call reports the focus once, not once for each object.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"focus"})) << "NullSelectObj is silent";
    ctrl.RemoveSelObj();
    EXPECT_EQ(host.focus.back(), nullptr) << "also with nothing selected";
    EXPECT_EQ(ctrl.GetObjCount(), 2);
    ctrl.SelectObjs({b});
    // The target is a position, not a distance: the left top corner goes from (20, 20) to (100,
    // 50) and the size of 10 by 10 stays.
    ctrl.MoveSelectObjsTo(100, 50);
    SkpRect rc;
    b->obj->GetRectFrame(rc);
    EXPECT_EQ(rc, SkpRect(100, 50, 110, 60));
    ctrl.RemoveSelObj();
    EXPECT_EQ(ctrl.GetObjCount(), 1);
    EXPECT_EQ(ctrl.GetFirstObj(), a);
    EXPECT_EQ(ctrl.FindNextObj(a), nullptr);
}

TEST_F(ObjectsTest, RemovedObjectUnderThePointerGetsNoLaterCallback) {
    int deleted = 0;
    CountedGrid grid(&deleted, SkpRect(50, 50, 150, 150));
    const POSITION pos = ctrl.AddObj(&grid, false);
    Hover(QPoint(100, 100));
    EXPECT_EQ(ctrl.GetHitObj(), pos);
    ctrl.SelectObjs({pos});
    // Removal must also clear the control's hit object. Otherwise the next hover elsewhere, or the
    // leave event, would call OnMouseLeave on an object no longer in the control.
    ctrl.RemoveSelObj();
    EXPECT_EQ(ctrl.GetHitObj(), nullptr);
    Hover(QPoint(300, 300));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view(), &leave);
    EXPECT_EQ(grid.leaves, 0);
}

TEST_F(ObjectsTest, PointerLeavingTheControlTellsTheObjectUnderIt) {
    int deleted = 0;
    auto* grid = new CountedGrid(&deleted, SkpRect(50, 50, 150, 150));
    ctrl.AddObj(grid, true);
    Hover(QPoint(100, 100));
    QEvent leave(QEvent::Leave);
    // sendEvent delivers before it returns, so the result can be checked at once.
    QApplication::sendEvent(view(), &leave);
    EXPECT_EQ(grid->leaves, 1);
    EXPECT_EQ(ctrl.GetHitObj(), nullptr);
}

} // namespace
