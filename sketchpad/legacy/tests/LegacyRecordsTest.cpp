// The older build's pixel rule and its object records, byte for byte.
#include "platform/Archive.h"
#include "sketchpad/legacy/CSketchpadCtrl.h"
#include "sketchpad/legacy/SKObjects.h"
#include "sketchpad/legacy/SkRounding.h"

#include <QBuffer>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(LegacyRounding, NonNegativeHalfUpByTheFirstDecimalNegativeTruncated) {
    const std::pair<double, int> cases[] = {{2.45, 2},  {2.5, 3},  {2.0, 2},   {0.49, 0},
                                            {-2.6, -2}, {-0.5, 0}, {-2.4, -2}, {NAN, 0}};
    for (const auto& [v, px] : cases)
        EXPECT_EQ(SkRound(v), px) << v;
    EXPECT_EQ(SkpRound(-2.4), -1) << "the newer rule differs";
    EXPECT_EQ(SkpRound(2.5), 3);
}

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A polygon record: type 4, ID 9, angle 0.5, three vertices (1, 2) (3, 4) (5, 6), a straight
// edge, a clockwise arc about (7, 8) and an anticlockwise one about (-1, 0.5).
const char* const kPolygonRecord = "0400 09000000 000000000000e03f 03000000"
                                   "000000000000f03f 0000000000000040"
                                   "0000000000000840 0000000000001040"
                                   "0000000000001440 0000000000001840"
                                   "00"
                                   "01 0000000000001c40 0000000000002040"
                                   "ff 000000000000f0bf 000000000000e03f";

class LegacyRecordsTest : public ::testing::Test {
protected:
    POSITION Read(const QByteArray& bytes, qint64* consumed = nullptr) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        platform::Archive ar(&buffer, platform::Archive::Load);
        const POSITION pos = ctrl.SerializeCreateObj(ar);
        if (consumed)
            *consumed = buffer.pos();
        return pos;
    }
    template <class Write> QByteArray Written(Write&& write) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        platform::Archive ar(&buffer, platform::Archive::Store);
        write(ar);
        return buffer.data();
    }
    CSketchpadCtrl ctrl;
};

TEST_F(LegacyRecordsTest, RectanglePolygonRecordBytes) {
    const POSITION pos = ctrl.AddRectangle(SkpRect(2, 1, 0, 3), 0);
    EXPECT_EQ(Written([&](platform::Archive& ar) { ctrl.SerializeOutObj(ar, pos); }),
              Hex("0400 01000000 0000000000000000 04000000"
                  "0000000000000000 000000000000f03f"
                  "0000000000000040 000000000000f03f"
                  "0000000000000040 0000000000000840"
                  "0000000000000000 0000000000000840"
                  "00 00 00 00"));
}

TEST_F(LegacyRecordsTest, PolygonWithArcsReadsAndWritesTheSameBytes) {
    const POSITION pos = Read(Hex(kPolygonRecord));
    ASSERT_TRUE(pos);
    auto* polygon = static_cast<SKPolygonObj*>(pos->obj);
    EXPECT_EQ(polygon->GetAngle(), 0.5);
    ASSERT_EQ(polygon->GetVertexCount(), 3);
    EXPECT_EQ(polygon->GetVertex(2), SkpPoint(5, 6));
    EXPECT_EQ(polygon->GetEdgeKind(1), SKP_EDGE_CW);
    EXPECT_EQ(polygon->GetEdgeKind(2), SKP_EDGE_CCW) << "the kind byte is signed";
    EXPECT_EQ(polygon->GetArcCenter(0), SkpPoint(0, 0));
    EXPECT_EQ(polygon->GetArcCenter(2), SkpPoint(-1, 0.5));
    polygon->SetText(QStringLiteral("房间"));
    EXPECT_EQ(Written([&](platform::Archive& ar) { ctrl.SerializeOutObj(ar, pos); }),
              Hex(kPolygonRecord))
        << "no text is stored";
}

TEST_F(LegacyRecordsTest, TextLineAndGridWriteNoBodyAndADrawingHoldsOnlyTypes) {
    ctrl.NewGrid(SkpRect(0, 0, 10, 10), 0);
    ctrl.AddRectangle(SkpRect(0, 0, 1, 1), 0);
    const QByteArray drawing = Written([&](platform::Archive& ar) { ctrl.Serialize(ar); });
    EXPECT_EQ(drawing.left(8), Hex("02000000 6500 0400"));
    EXPECT_EQ(drawing.size(), 8 + 8 + 4 + 4 * 16 + 4);
    EXPECT_EQ(Written([&](platform::Archive& ar) { ctrl.SerializeOutObj(ar, ctrl.GetFirstObj()); }),
              Hex("6500 01000000"));
}

TEST_F(LegacyRecordsTest, RecordsWithoutABodyKeepTheStreamInStep) {
    const QByteArray stream = Hex("0100 03000000") + Hex("0300 05000000") + Hex(kPolygonRecord);
    QBuffer buffer;
    buffer.setData(stream);
    buffer.open(QIODevice::ReadOnly);
    platform::Archive ar(&buffer, platform::Archive::Load);
    const POSITION text = ctrl.SerializeCreateObj(ar);
    const POSITION line = ctrl.SerializeCreateObj(ar);
    const POSITION polygon = ctrl.SerializeCreateObj(ar);
    ASSERT_TRUE(text && line && polygon);
    EXPECT_EQ(ctrl.GetObjType(text), SKP_OBJ_TEXT);
    EXPECT_EQ(ctrl.GetObjType(line), SKP_OBJ_FOLDLINE);
    EXPECT_EQ(ctrl.GetObjID(polygon), 9);
    EXPECT_EQ(static_cast<SKPolygonObj*>(polygon->obj)->GetVertexCount(), 3);
    EXPECT_EQ(buffer.pos(), stream.size());
}

TEST_F(LegacyRecordsTest, LoadingRaisesTheNextIdPastTheStoredOne) {
    QByteArray record = Hex(kPolygonRecord);
    record.replace(2, 4, Hex("39000000"));
    const POSITION read = Read(record);
    ASSERT_TRUE(read);
    EXPECT_EQ(ctrl.FindObj(57), read);
    EXPECT_EQ(ctrl.GetObjID(ctrl.AddRectangle(SkpRect(0, 0, 1, 1), 0)), 58);
    EXPECT_EQ(ctrl.FindObj(57), read);
}

TEST_F(LegacyRecordsTest, UnknownTypeOrCutBodyReadsNothingIntoTheControl) {
    qint64 consumed = 0;
    EXPECT_EQ(Read(Hex("6300 01000000 00000000"), &consumed), nullptr);
    EXPECT_EQ(consumed, 6) << "nothing past the ID";
    EXPECT_EQ(Read(Hex(kPolygonRecord).chopped(1)), nullptr);
    EXPECT_EQ(Read(Hex("0400 01000000 000000000000e03f ffffff7f")), nullptr)
        << "a count the bytes cannot hold";
    EXPECT_EQ(ctrl.GetObjCount(), 0);
    const POSITION empty = Read(Hex("0400 02000000 0000000000000000 00000000"));
    ASSERT_TRUE(empty) << "no vertices is a polygon without outline";
    EXPECT_EQ(static_cast<SKPolygonObj*>(empty->obj)->GetVertexCount(), 0);
}

} // namespace
