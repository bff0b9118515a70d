#pragma once
#include <QFont>
#include <QRect>

// Our dialogs are laid out in dialog units, as their templates were designed: a quarter of
// the font's average character width across, an eighth of its height down.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int x, int y, int width, int height) const;
    QSize Size(int width, int height) const;

    // 宋体 10 pt, the dialogs' font.
    static QFont DialogFont();

private:
    int baseX_ = 8;
    int baseY_ = 16;
};
