#pragma once
// A single-line edit with its own colours, an input type that limits the characters (integer,
// decimal with a number of places, digits, unsigned decimal), case conversion on request, and an
// optional side button or drop-down list inside its right edge.
#include "platform/Colour.h"

#include <QLineEdit>
#include <QString>

class QComboBox;
class QToolButton;

class IDEdit {
public:
    virtual ~IDEdit() = default;
    // The side button was clicked, or a character was typed into an edit of kind kButtonOnly.
    virtual void On_DEdit_ClickButton(unsigned nCtrlID) { (void)nCtrlID; }
};

class DEdit : public QLineEdit {
    Q_OBJECT
public:
    enum Kind { kPlain = 0, kButtonOnly = 1, kButton = 2, kDropList = 3 };
    enum InputType { kAny = 0, kInteger = 1, kDecimal = 2, kDigits = 3, kUnsignedDecimal = 4 };
    enum CaseMode { kUpper = 1, kLower = 2 };
    static constexpr int kSideWidth = 17;
    static constexpr int kButtonId = 100;
    static constexpr int kListId = 101;

    explicit DEdit(QWidget* parent = nullptr);
    ~DEdit() override;

    void SetDlgCtrlID(int nID) { m_nID = nID; }
    int GetDlgCtrlID() const { return m_nID; }
    void SetInterface(IDEdit* pInterface) { m_pInterface = pInterface; }
    void SetType(unsigned type, int decimals);
    // Items of a drop-down list each end with "|"; text after the last "|" is no item.
    void SetKind(unsigned kind, const QString& items = QString());
    void SetRead(bool readOnly);
    bool IsRead() const { return m_readOnly; }
    void MakeUpperLower(int mode, bool apply);
    void SetForeColor(COLORREF colour);
    COLORREF GetForeColor() const { return m_fore; }
    bool SetBackColor(COLORREF colour);
    bool SetBackColor(COLORREF colour, bool redraw);
    COLORREF GetBackColor() const { return m_back; }
    int GetCmbSelect() const;
    void SetCmbSelect(int index);
    QString GetCmbText(int index) const;

    int GetKind() const { return m_kind; }
    QToolButton* SideButton() const { return m_button; }
    QComboBox* DropList() const { return m_list; }
    // The button's action: the callback, then the caret to the end of the text.
    void OnButton();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Accepts(QChar ch) const;
    void PlaceSide();
    void ApplyMargins();

    IDEdit* m_pInterface = nullptr;
    int m_kind = kPlain;
    QToolButton* m_button = nullptr;
    QComboBox* m_list = nullptr;
    bool m_readOnly = false;
    int m_inputType = kAny;
    int m_decimals = -1;
    int m_caseMode = kUpper;
    QString m_lastText;
    COLORREF m_fore = RGB(0, 0, 0);
    COLORREF m_back = RGB(255, 255, 255);
    int m_nID = 0;
};
