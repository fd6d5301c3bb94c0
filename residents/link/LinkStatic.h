#pragma once
// A static text shown as a hyperlink. Like a static control, it reports clicks only when it
// carries the notify style; the owner decides what a click opens.
#include <QFont>
#include <QLabel>

class CLinkStatic : public QLabel {
    Q_OBJECT
public:
    explicit CLinkStatic(QWidget* parent = nullptr);
    ~CLinkStatic() override;

    void SetNotify(bool notify) { m_bNotify = notify; }
    bool IsNotify() const { return m_bNotify; }
    const QFont& LinkFont() const { return m_font; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont m_font; // the application font, underlined
    bool m_bNotify = false;
};
