#pragma once
// The edit with which editors find a record by typing part of its code or name. While the user
// types, the search template runs on the query thread and up to 10 matches drop down in a
// pop-up list; choosing one puts its formatted text into the edit and reports its id. Leaving
// the edit without a choice runs the exact template at once and takes the record only when
// exactly one matches.
//
// Templates: "[Q]" stands for the typed text, trimmed, with every apostrophe doubled. Every
// query returns "nID" and each column added with AddField. Formats: "[column]" stands for
// that column's value as text (NULL gives the empty text); other brackets stay as they are.
#include "foundation/domainctrl/ButtonEdit.h"
#include "foundation/domainctrl/PopListCtrl.h"
#include "foundation/domainctrl/QueryThread.h"
#include "platform/PreTranslate.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Variant.h"

#include <QStringList>
#include <QTimer>
#include <vector>

class CHostivaQueryEdit;

class IHostivaQueryEdit {
public:
    virtual ~IHostivaQueryEdit() = default;
    // The user chose a line of the pop-up list.
    virtual void On_HostivaQueryEdit_SelPopItem(CHostivaQueryEdit* pEdit, long nID) {
        (void)pEdit, (void)nID;
    }
    // The chosen id changed: -1 once the text leaves the confirmed text or an exact lookup
    // fails, the record's id after a choice or a successful exact lookup.
    virtual void On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) {
        (void)pEdit, (void)nID;
    }
};

class CHostivaQueryEdit : public CButtonEdit,
                          public platform::IPreTranslate,
                          private IZTPopListCtrl,
                          private ztctrl::QueryResultReceiver {
    Q_OBJECT
public:
    static constexpr int kMaxPopLines = 10;
    static constexpr int kPopListHeight = 162;

    // `connection` is the owner's handle, used for the exact lookup; it must outlive the edit.
    explicit CHostivaQueryEdit(db::ConnectionPtr& connection, QWidget* parent = nullptr);
    ~CHostivaQueryEdit() override;

    void SetSQL(const QString& sql);
    void SetSQLOnly(const QString& sql);
    // The field list is complete before the first query and stays so: results are read with it.
    void AddField(const QString& field);
    void SetPopListTextFormat(const QString& format);
    void SetTextFormat(const QString& format, bool bPopListToo);
    IHostivaQueryEdit* SetInterface(IHostivaQueryEdit* pInterface);

    // Presets the chosen record without a query or a callback; the owner then sets the same
    // text into the edit, which then does not count as leaving the confirmed text.
    void SetSelID(long nID, const QString& text);
    long GetSelID() const { return m_nSelID; }
    // A value of the chosen record; NULL before a choice or for a name not added.
    db::Variant GetSelCollect(const QString& field) const;
    QString GetSelCollectStr(const QString& field) const;

    // The exact lookup of the trimmed text.
    void QueryOnly();
    // Hands a search to the query thread.
    void Query(const QString& sql, const QStringList& fields);

    // The process's query thread: started once after the data set is open, handed the
    // connection string of that data set, stopped at shut-down.
    static void CreateQueryThread();
    static bool Connect(const QString& connectString);
    static void FreeConnect();

    // A result of the query thread (on the UI thread).
    void OnQueryResult(const ztctrl::QueryValues& values) override;

    bool PreTranslateKeyDown(QKeyEvent* event) override;

    CZTPopListCtrl& PopList() { return m_popList; }
    QString ConfirmedText() const { return m_strSelText; }
    // "[Q]" replaced by the trimmed text with its apostrophes doubled.
    static QString FillQuery(const QString& sqlTemplate, const QString& text);
    // "[field]" replaced by the matching value, in one pass over the format.
    static QString FormatValues(const QString& format, const QStringList& fields,
                                const std::vector<db::Variant>& values);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct PopItemData {
        std::vector<db::Variant> listCollect;
        long nID = -1;
    };

    void OnChange(const QString& text);
    void On_ZTPopListCtrl_SelItem(CZTPopListCtrl* pList, int nItem) override;
    void On_ZTPopListCtrl_Hide(CZTPopListCtrl* pList) override;
    void On_ZTPopListCtrl_CancelSel(CZTPopListCtrl* pList) override;
    void ResetPopContent();
    void SetTextQuietly(const QString& text);
    // Red text on white once the user has left an entry that names no record.
    void UpdateColour();

    QString m_strSelText;
    bool m_bQueryOnChange = true;
    QString m_strSQL;
    QString m_strSQLOnly;
    IHostivaQueryEdit* m_pInterface = nullptr;
    CZTPopListCtrl m_popList;
    QStringList m_listField;
    QString m_strPopListTextFormat;
    QString m_strTextFormat;
    std::vector<db::Variant> m_listSelCollect;
    long m_nSelID = -1;
    db::ConnectionPtr& m_pConnection;
    db::RecordsetPtr m_pRecordset;
    std::vector<PopItemData> m_popItems;
    QTimer m_selectAllTimer;
    QTimer m_firstLineTimer;
    bool m_bRed = false;
    std::uint64_t m_receiverId = 0;
};
