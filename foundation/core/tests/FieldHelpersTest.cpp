/*
 * Runs the text helpers for recordset fields against a real data set in a temporary folder. Each
 * test opens its rows through the fixture, reads or writes them through the helpers and compares
 * the texts. NULL reads as an empty text and an empty text is written as NULL, while an unknown
 * field, a recordset at its end or an unset handle throws db::ComError.
 */
#include "foundation/core/FieldHelpers.h"
#include "data/DataSetMaker.h"
#include "foundation/core/ZTF.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FieldHelpersTest : public testing::Test {
protected:
    void SetUp() override {
        const QString path = dir_.filePath("fields.hdb");
        datasets::CreateDataSet(path, 510);
        conn_ = db::CreateConnection();
        ASSERT_EQ(ZTF::OpenDb(conn_, path), 1);
        conn_->Execute("INSERT INTO LevyxItem (nID, sName, sRemark) VALUES (42, '住宿费', NULL)");
        conn_->Execute("INSERT INTO LevyxCert (nID, nItemID, decMoney) VALUES (1, 42, 1234.5)");
        conn_->Execute("INSERT INTO LevyxCert (nID, nItemID, decMoney) VALUES (2, 42, NULL)");
        rs_ = db::CreateRecordset();
    }
    void Open(const QString& sql) { rs_->Open(sql, conn_); }

    // Declared first and so destroyed last: the recordset and the connection are released before
    // the folder is removed.
    QTemporaryDir dir_;
    db::ConnectionPtr conn_;
    db::RecordsetPtr rs_;
};

TEST_F(FieldHelpersTest, ReadsNullAsEmptyAndOtherValuesAsText) {
    Open("SELECT * FROM LevyxItem WHERE nID=42");
    EXPECT_EQ(GetCollectStr(rs_, "sName"), "住宿费");
    EXPECT_EQ(GetCollectStr(rs_, "sRemark"), "");
    EXPECT_EQ(GetCollectStr(rs_, "nID"), "42");
    EXPECT_EQ(GetCollectStr(rs_, "NID"), "42"); // field names ignore case
    EXPECT_THROW(GetCollectStr(rs_, "sNoSuchField"), db::ComError);
    rs_->MoveNext();
    EXPECT_THROW(GetCollectStr(rs_, "sName"), db::ComError); // at the end
    db::RecordsetPtr empty;
    EXPECT_THROW(GetCollectStr(empty, "sName"), db::ComError);
}

TEST_F(FieldHelpersTest, WritesAnEmptyTextAsNullAndABlankAsItIs) {
    Open("SELECT * FROM LevyxItem WHERE nID=42");
    PutCollectStr(rs_, "sName", "");
    PutCollectStr(rs_, "sRemark", " ");
    rs_->Update();
    rs_->Close();
    // The database itself is asked whether NULL was stored, because GetCollectStr gives an empty
    // text for NULL and could not show the difference.
    Open("SELECT sName IS NULL AS bNull, sRemark FROM LevyxItem WHERE nID=42");
    EXPECT_TRUE(rs_->GetCollect("bNull").ToBool());
    EXPECT_EQ(GetCollectStr(rs_, "sRemark"), " ");
}

TEST_F(FieldHelpersTest, ReadsDecimalsAtTheirScale) {
    Open("SELECT * FROM LevyxCert ORDER BY nID");
    EXPECT_EQ(GetCollectDecimalStr(rs_, "decMoney", -1, false, true), "1,234.50");
    // Cut and not rounded: 1234.5 with no decimals is 1234.
    EXPECT_EQ(GetCollectDecimalStr(rs_, "decMoney", 0, false, false), "1234");
    EXPECT_EQ(GetCollectDecimalStr(rs_, "decMoney", 2, true, false), "1234.5");
    EXPECT_EQ(GetCollectDecimalStr(rs_, "nItemID", 2, false, false), "42.00");
    rs_->MoveNext();
    EXPECT_EQ(GetCollectDecimalStr(rs_, "decMoney", 2, false, true), "");
}

} // namespace
