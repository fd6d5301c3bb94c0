#pragma once
// The login of the program: chooses the data set and the operator.
#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

class CEntryDlg_Ety : public QDialog {
    Q_OBJECT
public:
    // The data version this program works on; older files must be upgraded first.
    static constexpr int kCurrentDataVersion = 510;

    explicit CEntryDlg_Ety(QWidget* pParent = nullptr);
    ~CEntryDlg_Ety() override;

    int DoModal() { return exec(); }

    // The file chosen through "浏览…" (empty: cancelled). Tests replace it; an empty function
    // restores the real file dialog. Returns the previous one.
    using OpenFilePresenter = std::function<QString(QWidget* parent, const QString& folder)>;
    static OpenFilePresenter SetOpenFilePresenter(OpenFilePresenter presenter);

    // The data-set files listed at the start: *.hdb of <program folder>Data, by name.
    static QStringList ListDataSetFiles(const QString& programFolder);

    QComboBox* DataSetBox() const { return m_pDataSet; }
    QComboBox* OperatorBox() const { return m_pOperator; }
    QLineEdit* PasswordEdit() const { return m_pPassword; }

    void OnBrowse();
    void OnOK();
    void OnCancel();

protected:
    void reject() override { OnCancel(); }

private:
    void AddDataSet(const QString& path, bool select);
    void OnDataSetChanged();
    // The server data set of Ado.ini's SERVER is chosen (it is the first item when there).
    bool ServerChosen() const;
    // The path of the chosen file, or the name shown for the server data set.
    QString ChosenDataSet() const;
    bool EnsureOpen(const QString& chosen);
    void FillOperators();
    bool CheckOperator(long& operatorID);
    void CloseConnection();

    QComboBox* m_pDataSet = nullptr;
    QPushButton* m_pBrowse = nullptr;
    QComboBox* m_pOperator = nullptr;
    QLineEdit* m_pPassword = nullptr;
    QString m_strOpenPath; // the data set the shared connection is open on
};
