#pragma once
// An owner-drawn push button showing a bitmap (normal, hover or disabled, optionally masked)
// with an optional caption under it, a raised rim under the pointer and a sunken one while
// pressed. The button holds its pictures by value.
#include "platform/Colour.h"
#include "platform/LogFont.h"

#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

class IDBitmapButton {
public:
    virtual ~IDBitmapButton() = default;
    virtual void On_BitmapButton_Click(unsigned nID) { (void)nID; }
};

class DBitmapButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTextNone = 0;  // bitmap only
    static constexpr int kTextBelow = 4; // caption centred under the bitmap
    static constexpr COLORREF kDisabledTextColour = RGB(132, 130, 132);

    // Bits of SetSideDist.
    enum Side : unsigned char {
        kBitmapLeft = 0x01,
        kBitmapRight = 0x02,
        kBitmapTop = 0x04,
        kBitmapBottom = 0x08,
        kTextLeft = 0x10,
        kTextRight = 0x20,
        kTextTop = 0x40,
        kTextBottom = 0x80,
    };

    explicit DBitmapButton(QWidget* parent = nullptr);
    ~DBitmapButton() override;

    // Makes the button a visible child of `parent` with a caption and a control id.
    bool Create(const QString& caption, QWidget* parent, const QRect& rect, int nID);
    void SetDlgCtrlID(int nID) { m_nID = nID; }
    int GetDlgCtrlID() const { return m_nID; }
    void SetWindowText(const QString& caption);
    QString GetWindowText() const { return m_caption; }

    // A null pixmap stands for "none". The background is tiled behind a masked image and stays
    // the caller's.
    void SetBitmap(const QPixmap& normal, const QPixmap& normalMask, const QPixmap& disabled,
                   const QPixmap& disabledMask, const QPixmap* background);
    void SetBitmap(const QPixmap& normal, const QPixmap& normalMask, const QPixmap& disabled,
                   const QPixmap& disabledMask, COLORREF backColour);
    void SetBitmap(const QPixmap& normal, const QPixmap& disabled, const QPixmap& hover);
    // Returns the previous normal bitmap; the new one shows at once.
    QPixmap UpdateNormalBitmap(const QPixmap& bitmap);

    void SetBkColor(COLORREF colour);
    void SetMouseInTextColor(COLORREF colour) { m_mouseInTextColour = colour; }
    void SetLogFont(const QFont& font);
    void SetLogFont(const LOGFONTA& font) { SetLogFont(platform::ToQFont(font)); }
    void SetTextShow(int mode);
    void SetSideDist(int d, unsigned char which);
    void SetRim(bool rim) { m_rim = rim; }
    void SetAutoSize(bool autoSize);
    void SetWindowRect(QSize size);
    void MoveWindowPos(int x, int y);
    void SetInterface(IDBitmapButton* pInterface) { m_pInterface = pInterface; }
    void SetClickMessageID(unsigned id) { m_clickMessageId = id; }
    void SetWndID(unsigned id) { m_wndId = id; }
    void UpdateCursor(unsigned cursor) { m_cursor = cursor; }

    // Removes the ampersand marks of a caption: each "&" goes, the character after it stays.
    static void StringFiltrate(QString& text);

    // The size the button takes with auto size on.
    QSize ContentSize() const;
    // Where the bitmap and the caption stand inside the button.
    QPoint BitmapPos() const;
    QPoint CaptionPos() const;
    bool IsMouseOver() const { return m_over; }
    bool IsPressed() const { return m_pressed; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize CaptionSize() const;
    QSize NormalBitmapSize() const { return m_normal.isNull() ? QSize() : m_normal.size(); }
    void SizeToContent();
    void SetOver(bool over);
    void DrawCaption(QPainter& painter, QPoint at, COLORREF colour) const;

    QFont m_font;
    COLORREF m_textColour = 0;
    COLORREF m_mouseInTextColour = 0;
    bool m_rim = true;
    QPixmap m_hover;
    IDBitmapButton* m_pInterface = nullptr;
    unsigned m_clickMessageId = 1025;
    unsigned m_wndId = 0;
    unsigned m_cursor = 0;
    int m_textLeft = 3, m_textRight = 3, m_textTop = 3, m_textBottom = 3;
    int m_bitmapLeft = 5, m_bitmapRight = 5, m_bitmapTop = 3, m_bitmapBottom = 3;
    int m_textMode = kTextBelow;
    bool m_pressed = false;
    bool m_over = false;
    bool m_autoSize = true;
    bool m_hasBackColour = false;
    COLORREF m_backColour = 0;
    const QPixmap* m_pBackground = nullptr;
    QPixmap m_disabledMask, m_disabled, m_normalMask, m_normal;
    QString m_caption;
    int m_nID = 0;
};
