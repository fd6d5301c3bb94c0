/*
 * Pins the stored form of sketch objects byte by byte. Store and Record produce bytes through the
 * code under test, Bytes builds the expected ones by hand, and Reader feeds bytes back into
 * SkpRecords::ReadObjectRecord. The reader's factory supplies text, fold line and grid objects and
 * keeps them in a list, while a polygon is made during reading and belongs to the caller of Next.
 * Further tests cut or damage records to check that they are refused without leaving half-loaded
 * objects.
 */
#include "platform/Archive.h"
#include "sketchpad/current/BSkpGridObj.h"
#include "sketchpad/current/BSkpPolygonObj.h"
#include "sketchpad/current/BSkpTextObj.h"
#include "sketchpad/current/FoldLineObj.h"
#include "sketchpad/current/SkpRecords.h"

#include <QBuffer>
#include <QtEndian>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using platform::Archive;

namespace {

// Expected record bytes, written out value by value.
struct Bytes {
    // Each appending call returns the same object, so a record reads as one chain. The chain ends
    // in .data, which must be taken within that same expression because the Bytes object is a
    // temporary.
    QByteArray data;
    Bytes& i16(qint16 v) { return raw(&v, 2); }
    Bytes& i32(qint32 v) { return raw(&v, 4); }
    Bytes& u8(quint8 v) { return raw(&v, 1); }
    Bytes& f64(double v) { return raw(&v, 8); }
    // Splitting hex text over several literals has no effect on the bytes; the compiler joins them
    // first.
    Bytes& hex(const char* h) {
        data += QByteArray::fromHex(h);
        return *this;
    }
    Bytes& raw(const void* p, int n) { // the test machine is little-endian, as the format
        data.append(static_cast<const char*>(p), n);
        return *this;
    }
};

// The buffer writes straight into the returned array. Taking a callback lets one helper serve
// single records, whole drawings, fonts and direct SerializeStore calls.
QByteArray Store(const std::function<void(Archive&)>& write) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive ar(&buffer, Archive::Store);
    write(ar);
    return bytes;
}

// A complete record: type and id first, then what the object itself stores.
QByteArray Record(BSkpBaseObj& obj) {
    return Store([&](Archive& ar) { SkpRecords::WriteObjectRecord(ar, obj); });
}

// Reads records from the bytes; the objects the factory made are kept and freed here.
struct Reader {
    // The archive receives only the buffer's address here; the buffer is opened in the body,
    // before the first read.
    explicit Reader(const QByteArray& bytes)
        : data(bytes), buffer(&data), ar(&buffer, Archive::Load) {
        buffer.open(QIODevice::ReadOnly);
    }
    BSkpBaseObj* Next() {
        // The factory receives the type from the record. Returning null declines it, after which a
        // polygon can still be read but a text cannot.
        return SkpRecords::ReadObjectRecord(ar, [this](short type) -> BSkpBaseObj* {
            if (!withFactory)
                return nullptr;
            std::unique_ptr<BSkpBaseObj> obj;
            switch (type) {
            case SKP_OBJ_TEXT:
                obj = std::make_unique<BSkpTextObj>();
                break;
            case SKP_OBJ_FOLDLINE:
                obj = std::make_unique<FoldLineObj>();
                break;
            case SKP_OBJ_GRID:
                obj = std::make_unique<BSkpGridObj>();
                break;
            // Polygons end up here as well, since reading creates them without the factory's help.
            default:
                return nullptr;
            }
            // Stored before it is handed out, so the object is freed and can be examined even when
            // the rest of its record is refused. The raw pointer stays valid as the vector grows,
            // because only the unique_ptr moves.
            made.push_back(std::move(obj));
            return made.back().get();
        });
    }
    // These three members are initialised in this order: the buffer points at data and the archive
    // at the buffer. Reordering them would hand out addresses of members not yet constructed.
    QByteArray data;
    QBuffer buffer;
    Archive ar;
    bool withFactory = true;
    std::vector<std::unique_ptr<BSkpBaseObj>> made;
};

struct TextProbe : BSkpTextObj {
    using BSkpTextObj::BSkpTextObj;
    // Writes the members directly, so a rectangle with left greater than right gets in exactly as
    // given.
    void Set(SkpRect r, double angle) {
        m_rect = r;
        m_dAngle = angle;
    }
    SkpRect Rect() const { return m_rect; }
};

struct PolygonProbe : BSkpPolygonObj {
    using BSkpPolygonObj::BSkpPolygonObj;
    // The index must belong to an edge already added.
    void SetEdge(int i, std::int32_t kind, SkpPoint centre) {
        m_aEdgeKind[i] = kind;
        m_aArcCenter[i] = centre;
    }
};

LOGFONTA TestFont() {
    LOGFONTA lf;
    lf.lfHeight = 14;
    lf.lfWeight = 400;
    lf.lfCharSet = platform::GB2312_CHARSET;
    platform::SetFaceName(lf, QStringLiteral("宋体"));
    return lf;
}

// The font part is produced by the platform writer, so the text test checks where the font stands
// in the record and not its inner layout.
QByteArray FontBytes(const LOGFONTA& lf) {
    return Store([&](Archive& ar) { platform::WriteLogFont(ar, lf); });
}

} // namespace

TEST(SkpRecords, FoldLineRecordHoldsOnlyTheBasePart) {
    // The record is type 3, id 7, version 1 and the angle 0 as a double: 2 + 4 + 4 + 8 = 18 bytes.
    // The added point contributes nothing.
    FoldLineObj line(7);
    line.AddTailPoint(SkpPoint(1, 2)); // vertices are not stored
    EXPECT_EQ(Record(line).toHex(), QByteArray("0300"
                                               "07000000"
                                               "01000000"
                                               "0000000000000000"));
}

TEST(SkpRecords, TextRecordGoldenBytesAndChineseRoundTrip) {
    TextProbe text(12);
    text.Set(SkpRect(30, 10, 5, 20), 0.5); // stored with left > right
    text.SetText(QStringLiteral("三号楼A"));
    const LOGFONTA lf = TestFont();
    text.SetTextFont(&lf);
    // The order is type, id, the text's version, the base version, angle, rectangle, string, font.
    // The string starts with its length in bytes, not characters: three Chinese characters of two
    // bytes each plus one letter make 7.
    const QByteArray expected = Bytes()
                                    .i16(1)
                                    .i32(12)
                                    .i32(1)
                                    .i32(1)
                                    .f64(0.5)
                                    .f64(30) // left, top, right, bottom: file order
                                    .f64(10)
                                    .f64(5)
                                    .f64(20)
                                    .hex("07"
                                         "c8fdbac5c2a5"
                                         "41") // code page 936
                                    .data +
                                FontBytes(lf);
    EXPECT_EQ(Record(text).toHex(), expected.toHex());

    // Reading starts from the handwritten bytes and not from the written ones, so a matching
    // mistake in writer and reader cannot cancel out.
    Reader in(expected);
    BSkpBaseObj* back = in.Next();
    ASSERT_EQ(in.made.size(), 1u);
    EXPECT_EQ(back, in.made[0].get());
    auto* read = static_cast<BSkpTextObj*>(in.made[0].get());
    EXPECT_EQ(read->GetID(), 12);
    EXPECT_EQ(read->GetAngle(), 0.5);
    QString s;
    read->GetText(s);
    EXPECT_EQ(s, QStringLiteral("三号楼A"));
    LOGFONTA font;
    read->GetTextFont(&font);
    // Compares the whole structure, including the part of the face name behind its end.
    EXPECT_EQ(std::memcmp(&font, &lf, sizeof lf), 0);
    EXPECT_EQ(Record(*read), expected); // the same rectangle, still left > right
    // Nothing may be left over, or the next record in a drawing would start at the wrong byte.
    EXPECT_EQ(in.ar.Remaining(), 0);
}

TEST(SkpRecords, PolygonRecordWritesEdgeBytesAndArcCentres) {
    PolygonProbe poly(5);
    poly.AddBeginPoint(SkpPoint(0, 0));
    // The centre (9, 9) goes with a straight edge and therefore leaves no trace in the record.
    poly.AddPoint(SkpPoint(20, 0), SkpPoint(9, 9));
    poly.AddPoint(SkpPoint(20, 20), SkpPoint());
    poly.AddEnd(SkpPoint());
    poly.SetEdge(1, SKP_EDGE_CCW, SkpPoint(20, 10));
    poly.SetText(QStringLiteral("区"));
    // The vertices come first, all together, then the edges. Each edge takes one kind byte, and an
    // arc adds its centre, so an edge is 1 or 17 bytes long and the text behind the edges has no
    // fixed offset.
    const QByteArray expected = Bytes()
                                    .i16(4)
                                    .i32(5)
                                    .i32(1)
                                    .i32(1)
                                    .f64(0)
                                    .i32(3)
                                    .f64(0)
                                    .f64(0)
                                    .f64(20)
                                    .f64(0)
                                    .f64(20)
                                    .f64(20)
                                    .u8(0) // straight: no centre
                                    .u8(0xFF)
                                    .f64(20)
                                    .f64(10) // counter-clockwise arc
                                    .u8(0)
                                    .hex("02"
                                         "c7f8")
                                    .data;
    EXPECT_EQ(Record(poly).toHex(), expected.toHex());

    Reader in(expected);
    in.withFactory = false; // a polygon needs no host
    // Reading creates the polygon and passes ownership to the caller, hence the unique_ptr. The
    // auto-delete flag checked below marks it as such an object.
    std::unique_ptr<BSkpBaseObj> read(in.Next());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsAutoDelete());
    auto* back = static_cast<BSkpPolygonObj*>(read.get());
    EXPECT_EQ(back->GetID(), 5);
    ASSERT_EQ(back->GetVertexCount(), 3);
    EXPECT_EQ(back->GetEdgeKind(1), SKP_EDGE_CCW);
    EXPECT_EQ(back->GetArcCenter(1), SkpPoint(20, 10));
    EXPECT_EQ(back->GetArcCenter(0), SkpPoint()); // a straight edge reads back (0, 0)
    // Storing again gives the same bytes although the straight edge's centre has changed to (0,
    // 0), since that centre is not part of the format.
    EXPECT_EQ(Record(*back), expected);
}

TEST(SkpRecords, PolygonMissingEdgesAreWrittenStraight) {
    BSkpPolygonObj poly(1);
    poly.AddBeginPoint(SkpPoint(0, 0));
    poly.AddPoint(SkpPoint(10, 0), SkpPoint());
    poly.AddPoint(SkpPoint(10, 10), SkpPoint()); // no AddEnd: two edges for three vertices
    const QByteArray bytes = Record(poly);
    // Skips type, id, version, base part (version and angle, 12 bytes), count and three vertices
    // of 16 bytes: 26 + 48 = 74. The third of the three bytes taken stands for the edge that was
    // never added.
    const QByteArray edges = bytes.mid(2 + 4 + 4 + 12 + 4 + 3 * 16, 3);
    EXPECT_EQ(edges.toHex(), QByteArray("000000"));
    // 74 bytes, three edge bytes and the length byte of an empty text: 78. The writer must fill up
    // to one edge per vertex, because the record has no separate edge count.
    EXPECT_EQ(bytes.size(), 2 + 4 + 4 + 12 + 4 + 3 * 16 + 3 + 1);

    Reader in(bytes);
    std::unique_ptr<BSkpBaseObj> read(in.Next());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(static_cast<BSkpPolygonObj*>(read.get())->GetEdgeKind(2), SKP_EDGE_LINE);
    EXPECT_EQ(in.ar.Remaining(), 0);
}

TEST(SkpRecords, EmptyPolygonAndGridRecords) {
    BSkpPolygonObj empty(2);
    // A count of 0 is followed directly by the length byte of the empty text.
    EXPECT_EQ(Record(empty).toHex(), QByteArray("0400"
                                                "02000000"
                                                "01000000"
                                                "01000000"
                                                "0000000000000000"
                                                "00000000"
                                                "00"));

    BSkpGridObj grid(3);
    grid.InitRect(SkpPoint(0, 0), SkpPoint(100, 40));
    grid.SetRows(4);
    grid.SetCols(6);
    // Selects a cell so that a selection exists while the grid is stored; the copy read back must
    // report row -1.
    grid.OnLButtonDown(1, SkpPoint(5, 5)); // the selected cell is not stored
    const QByteArray expected = Bytes()
                                    .i16(101)
                                    .i32(3)
                                    .i32(1)
                                    .i32(1)
                                    .f64(0)
                                    .f64(0)
                                    .f64(0)
                                    .f64(100)
                                    .f64(40)
                                    .i32(4)
                                    .i32(6)
                                    .data;
    EXPECT_EQ(Record(grid).toHex(), expected.toHex());
    Reader in(expected);
    // The result is not needed, as the factory object is examined through the list.
    in.Next();
    ASSERT_EQ(in.made.size(), 1u);
    auto* back = static_cast<BSkpGridObj*>(in.made[0].get());
    EXPECT_EQ(back->GetRows(), 4);
    EXPECT_EQ(back->GetCols(), 6);
    EXPECT_EQ(back->GetSelRow(), -1);
}

TEST(SkpRecords, StoringBelowVersionOneWritesNothing) {
    BSkpTextObj text;
    BSkpPolygonObj poly;
    BSkpGridObj grid;
    BSkpBaseObj base(200, 0);
    for (BSkpBaseObj* obj : std::initializer_list<BSkpBaseObj*>{&text, &poly, &grid, &base}) {
        const QByteArray bytes =
            Store([&](Archive& ar) { EXPECT_EQ(obj->SerializeStore(ar, 0), 0); });
        EXPECT_TRUE(bytes.isEmpty()) << obj->GetType();
    }
}

TEST(SkpRecords, EveryCutOffRecordIsRefusedAndLeavesTheObjectAsItWas) {
    TextProbe text(1);
    text.Set(SkpRect(1, 2, 3, 4), 0.25);
    text.SetText(QStringLiteral("长文本"));
    PolygonProbe poly(2);
    poly.AddBeginPoint(SkpPoint(1, 1));
    poly.AddPoint(SkpPoint(9, 1), SkpPoint());
    poly.AddEnd(SkpPoint());
    poly.SetEdge(0, SKP_EDGE_CW, SkpPoint(5, 1));
    BSkpGridObj grid(3);
    FoldLineObj line(4);
    for (BSkpBaseObj* obj : std::initializer_list<BSkpBaseObj*>{&text, &poly, &grid, &line}) {
        // The loop tries every proper prefix, from no bytes at all to one byte short. A cut within
        // the type field ends before the factory can be asked, so the list may be empty.
        const QByteArray whole = Record(*obj);
        for (int cut = 0; cut < whole.size(); ++cut) {
            Reader in(whole.left(cut));
            EXPECT_EQ(in.Next(), nullptr) << obj->GetType() << " cut at " << cut;
            // Whatever the factory made keeps the state of a new object.
            for (auto& made : in.made)
                EXPECT_EQ(made->GetAngle(), 0) << obj->GetType() << " cut at " << cut;
        }
    }
    // The body loader itself refuses too, keeping what the object had.
    const QByteArray body = Record(text).mid(6);
    TextProbe target(9);
    // These values differ from the stored ones, so any field taken over from the cut body would
    // show.
    target.Set(SkpRect(7, 7, 8, 8), 2.0);
    QBuffer buffer;
    // Only the last byte is missing, so nearly everything reads well before the failure. The
    // loader has to hold all values aside until the end is reached.
    buffer.setData(body.left(body.size() - 1));
    buffer.open(QIODevice::ReadOnly);
    Archive ar(&buffer, Archive::Load);
    EXPECT_EQ(target.SerializeLoad(ar), 0);
    EXPECT_EQ(target.Rect(), SkpRect(7, 7, 8, 8));
    EXPECT_EQ(target.GetAngle(), 2.0);
}

TEST(SkpRecords, RecordsItDoesNotAcceptAreRefused) {
    // Version 1, base version 1 and angle 0: what text, polygon and grid records have in common
    // behind the id.
    const QByteArray base = Bytes().i32(1).i32(1).f64(0).data;
    // The values are refused for different reasons: unsupported versions, numbers that are not
    // finite, and counts out of range. A polygon count of 0x7FFFFFFF would need about 34 GB at 16
    // bytes a vertex, so it has to be weighed against the remaining bytes before memory is
    // reserved.
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"unknown type", Bytes().i16(77).i32(1).data + base},
        {"text without host", Bytes().i16(1).i32(1).data + base},
        {"version 2", Bytes().i16(3).i32(1).i32(2).f64(0).data},
        {"base version 2", Bytes().i16(1).i32(1).i32(1).i32(2).f64(0).data},
        {"angle NaN", Bytes().i16(3).i32(1).i32(1).f64(std::nan("")).data},
        {"polygon count negative", Bytes().i16(4).i32(1).data + base + Bytes().i32(-1).data},
        {"polygon count beyond the bytes",
         Bytes().i16(4).i32(1).data + base +
             Bytes().i32(0x7FFFFFFF).f64(0).f64(0).u8(0).hex("00").data},
        {"polygon vertex infinite", Bytes().i16(4).i32(1).data + base +
                                        Bytes().i32(1).f64(INFINITY).f64(0).u8(0).hex("00").data},
        {"grid with no rows", Bytes().i16(101).i32(1).data + base +
                                  Bytes().f64(0).f64(0).f64(1).f64(1).i32(0).i32(5).data},
        {"grid with a million columns",
         Bytes().i16(101).i32(1).data + base +
             Bytes().f64(0).f64(0).f64(1).f64(1).i32(2).i32(1000000).data},
        {"text string longer than the record", Bytes().i16(1).i32(1).data + base +
                                                   Bytes()
                                                       .f64(0)
                                                       .f64(0)
                                                       .f64(1)
                                                       .f64(1)
                                                       .hex("ffffff"
                                                            "ffffff7f")
                                                       .data},
    };
    for (Case& c : cases) {
        Reader in(c.bytes);
        // Compares the name's characters; comparing the pointers would not be reliable. The other
        // cases keep the factory, so a declined object is not the reason for their refusal.
        in.withFactory = std::string(c.name) != "text without host";
        EXPECT_EQ(in.Next(), nullptr) << c.name;
    }
}

TEST(SkpRecords, HostObjectIsReadAndKeepsItsOwnDeleteFlag) {
    BSkpGridObj grid(8);
    const QByteArray bytes = Record(grid);
    Reader in(bytes);
    BSkpBaseObj* read = in.Next();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read, in.made[0].get());
    // A polygon made during reading gets the auto-delete flag, but an object from the factory
    // keeps its own setting, because its maker frees it. The id is still taken from the record.
    EXPECT_EQ(read->IsAutoDelete(), 0);
    EXPECT_EQ(read->GetID(), 8);
}

TEST(SkpRecords, RecordsFollowOneAnother) {
    BSkpPolygonObj a(10), b(11);
    a.AddBeginPoint(SkpPoint(1, 1));
    a.AddEnd(SkpPoint());
    Reader in(Record(a) + Record(b));
    in.withFactory = false;
    // The two variables are initialised from left to right, so first receives the first record.
    // Both are polygons, which is why the factory can be switched off.
    std::unique_ptr<BSkpBaseObj> first(in.Next()), second(in.Next());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetID(), 10);
    EXPECT_EQ(second->GetID(), 11);
    // Running out of records gives null, the same answer as for a damaged one.
    EXPECT_EQ(in.Next(), nullptr); // end of the archive
}

TEST(SkpRecords, DrawingFormHasCountAndTypesWithoutIds) {
    FoldLineObj line(7);
    BSkpPolygonObj poly(8);
    // A drawing starts with the object count as 32 bits, followed by the objects one after
    // another. Each keeps its type and versions but loses its id, so 7 and 8 appear nowhere in the
    // expected bytes.
    const QByteArray bytes = Store([&](Archive& ar) {
        SkpRecords::WriteDrawing(ar, {&line, &poly});
    });
    EXPECT_EQ(bytes.toHex(), QByteArray("02000000"
                                        "0300"
                                        "01000000"
                                        "0000000000000000"
                                        "0400"
                                        "01000000"
                                        "01000000"
                                        "0000000000000000"
                                        "00000000"
                                        "00"));
}
