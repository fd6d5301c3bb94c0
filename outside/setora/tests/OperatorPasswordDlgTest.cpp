/*
 * Changes the password of operator 2 in a freshly made example data set and reads the row back to
 * see what was stored. The fixture's message presenter collects the texts and answers IDOK, so no
 * box blocks the test. Enter fills the fields and calls OnOK directly, without a modal loop.
 */
#include "data/DataSetMaker.h"
#include "data/OperatorPassword.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "outside/setora/OperatorPasswordDlg_SysA.h"
#include "platform/MessageBox.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PasswordChange : public testing::Test {
protected:
    // The data set has to be created before it is opened, and ZTCreate must have made the shared
    // state before its connection and operator id are used.
    void SetUp() override {
        old_ = platform::SetMessagePresenter([this](const platform::MessageRequest& r) {
            messages_ << r.text;
            return platform::IDOK;
        });
        datasets::DataSetOptions options;
        options.content = datasets::DataSetContent::Example;
        datasets::CreateDataSet(dir_.filePath("Example.hdb"), 510, options);
        ZTCreate();
        ASSERT_EQ(ZTF::OpenDb(ZTGetVariant().m_pConnection, dir_.filePath("Example.hdb")), 1);
        ZTGetVariant().m_nOperatorID = 2;
    }
    void TearDown() override {
        ZTDestroy();
        // The presenter captures this fixture, so the earlier one is put back before the fixture
        // goes away.
        platform::SetMessagePresenter(old_);
    }
    // Salt and hash of operator 2.
    std::pair<QString, QString> Stored() {
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open("SELECT sPwdSalt, sPwdHash FROM Operator WHERE nID = 2",
                 ZTGetVariant().m_pConnection);
        auto stored = std::make_pair(GetCollectStr(rs, "sPwdSalt"), GetCollectStr(rs, "sPwdHash"));
        rs->Close();
        return stored;
    }
    void Enter(COperatorPasswordDlg_SysA& dlg, const QString& oldPw, const QString& newPw,
               const QString& repeat) {
        dlg.OldEdit()->setText(oldPw);
        dlg.NewEdit()->setText(newPw);
        dlg.RepeatEdit()->setText(repeat);
        dlg.OnOK();
    }

    QTemporaryDir dir_;
    QStringList messages_;
    platform::MessagePresenter old_;
};

} // namespace

TEST_F(PasswordChange, RefusalsChangeNothing) {
    // Each case has one mistake: the first gives the right old password, which is empty, with a
    // wrong repetition; the second repeats correctly after a wrong old password.
    const auto before = Stored();
    struct Case {
        QString oldPw, newPw, repeat, message;
    } cases[] = {
        {"", "neu", "nue", "两次输入的新密码不一致。"},
        {"falsch", "neu", "neu", "原密码不正确。"},
    };
    for (const Case& c : cases) {
        COperatorPasswordDlg_SysA dlg;
        messages_.clear();
        Enter(dlg, c.oldPw, c.newPw, c.repeat);
        EXPECT_EQ(messages_, QStringList{c.message});
        // Still the initial 0, so accept was not called.
        EXPECT_EQ(dlg.result(), 0);
        EXPECT_EQ(Stored(), before);
    }
}

TEST_F(PasswordChange, NewPasswordIsStoredAsAFreshSaltedHashOnly) {
    // The quote and the Chinese characters show that the text survives hashing and storing
    // unharmed.
    const QString password = QStringLiteral("新'密码");
    COperatorPasswordDlg_SysA dlg;
    Enter(dlg, "", password, password);
    EXPECT_EQ(messages_, QStringList{"密码已修改。"});
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const auto [salt, hash] = Stored();
    EXPECT_TRUE(datasets::VerifyOperatorPassword(password, salt, hash));
    EXPECT_FALSE(datasets::VerifyOperatorPassword("", salt, hash));
    EXPECT_FALSE(hash.contains(password));

    // The new password is the old one from now on.
    COperatorPasswordDlg_SysA again;
    messages_.clear();
    Enter(again, "", "x", "x");
    EXPECT_EQ(messages_, QStringList{"原密码不正确。"});
}
