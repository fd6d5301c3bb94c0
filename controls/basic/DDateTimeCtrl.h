#pragma once
// A masked date and time edit: the mask ("yyYY-MM-DD hh:mm:ss") fixes where the year, month,
// day, hour, minute and second stand; the user selects one section at a time, types digits into
// it and steps it with the arrow keys or the small spin bar at the right edge.
#include "platform/Colour.h"

#include <QDateTime>
#include <QLineEdit>
#include <QVector>

class QScrollBar;

class DDateTimeCtrl : public QLineEdit {
    Q_OBJECT
public:
    // Section tokens of a mask, in the order the scan tries them.
    enum Token {
        kNone = 0,
        kYear4 = 1,  // "yyYY"
        kYear2 = 2,  // "YY"
        kMonth = 3,  // "MM"
        kDay = 4,    // "DD"
        kHour = 5,   // "hh"
        kMinute = 6, // "mm"
        kSecond = 7, // "ss"
        kYear = 8,   // the year in four digits when the mask holds "yyYY", else in two
    };
    static constexpr int kMaxSections = 14;
    static constexpr int kMinYear = 1900;
    static constexpr int kMaxYear = 2099;
    // Two-digit years below this stand for 20xx, the others for 19xx.
    static constexpr int kTwoDigitPivot = 50;
    static constexpr int kSpinWidth = 16;
    // What the spin bar asks of its edit (WM_USER+1 with WPARAM 0 or 1).
    static constexpr int kSpinUp = 0;
    static constexpr int kSpinDown = 1;

    explicit DDateTimeCtrl(QWidget* parent = nullptr);
    ~DDateTimeCtrl() override;

    void SetMask(const QString& mask);
    QString GetMask() const { return m_mask; }
    void SetDateTime(const QDateTime& value);
    // The value; the zero time (the epoch) while the edit is null.
    QDateTime GetDateTime() const;
    void SetNull(bool null);
    bool IsNull() const { return m_null; }
    void SetReadOnly(bool readOnly);
    virtual void EnableWindow(bool enable);
    void SetForeColor(COLORREF colour);
    COLORREF GetForeColor() const { return m_fore; }
    void SetBackColor(COLORREF colour);
    COLORREF GetBackColor() const { return m_back; }
    // Selects the section under a text position.
    void SetSelete(int pos);

    // The tokens of the mask in text order, and the one that is current (kNone for none).
    QVector<int> Sections() const { return m_sections; }
    int CurrentToken() const;
    QScrollBar* SpinBar() const { return m_spin; }
    // The spin bar's step: kSpinUp or kSpinDown.
    void OnSpin(int direction);

    static int DaysOfMonth(int year, int month);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Span {
        int start = -1;
        int length = 0;
    };
    int Resolve(int token) const;
    Span SpanOf(int token) const;
    int SectionValue(int token) const;
    QString SectionText(int token) const;
    void RebuildText();
    void SelectCurrent();
    void LoadTyped();
    void ShowSection();
    void Commit();
    void Step(bool up);
    void RefreshShownSections();
    void TypeDigit(int digit);
    void ClearNullWhenFilled();
    void SetParts(int year, int month, int day, int hour, int minute, int second);
    void PlaceSpin();

    QDateTime m_value;
    QString m_mask = QStringLiteral("yyYY-MM-DD hh:mm:ss");
    QVector<int> m_sections;
    int m_current = -1; // index into m_sections
    int m_typed = 0;
    int m_typedCount = 0;
    bool m_typedDirty = false; // digits were typed since the section was selected
    bool m_null = false;
    bool m_readOnly = false;
    bool m_focus = false;
    bool m_clicking = false;
    COLORREF m_fore = RGB(0, 0, 0);
    COLORREF m_back = RGB(255, 255, 255);
    QScrollBar* m_spin = nullptr;
};
