#pragma once

#include <QLineEdit>

class QMenu;

// A single-line edit field without a length limit of its own, whose typed characters pass
// through a key-press handler first, and whose focus shows as a ring seen on every palette. A text
// that needs no shaping is laid out without.
class TEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent = nullptr);

Q_SIGNALS:
    // Emitted for every character that typing produces, control characters included, as the code
    // the key produces: Backspace 8, Enter 13, Escape 27, Ctrl+A to Ctrl+Z 1 to 26 (Ctrl+C 3,
    // Ctrl+V 22, Ctrl+X 24). Shift+Insert, Ctrl+Insert and Shift+Delete type nothing and are not
    // reported: they paste, copy and cut as in any field. A handler may replace the character, or
    // discard the keystroke by setting it to 0. Keys that produce no character are not reported,
    // and text that arrives without typing (paste from the context menu or by Shift+Insert,
    // middle-click, drop) is not filtered.
    //
    // The writable reference works only through direct connections (the default within the
    // thread): a queued connection would copy the character, and the change would be lost. Every
    // connected slot runs in turn on the same character, so each one sees what the ones before it
    // made of it.
    void keyPress(char32_t &key);

protected:
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void shapeOnlyWhereNeeded();
    void nameWorkingKeys(QMenu *menu) const;
    QString filtered(const QString &typed);
};
