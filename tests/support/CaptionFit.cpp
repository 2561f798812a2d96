/*
 * Measures a control's caption with the widget's own font metrics and compares that width with the
 * space available; a shortfall becomes a message naming the control, anything else an empty
 * string.
 */
#include "CaptionFit.h"

#include "WindowControls.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <optional>

namespace {

// The width a control's own text needs, and the width it has for it.
struct TextFit
{
    int needed = 0;
    int room = 0;
};

std::optional<TextFit> textFit(QWidget *widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    const auto advance = [&](const QString &text) {
        // Mnemonic markers are not drawn, so they are dropped from a copy before measuring:
        // "&Start" counts as "Start".
        return metrics.horizontalAdvance(QString(text).remove(QLatin1Char('&')));
    };
    if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect contents
            = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        return TextFit {advance(radio->text()), contents.width()};
    }
    // The size hint already includes frame and padding, so it is held against the full width, not
    // the contents.
    if (auto *button = qobject_cast<QPushButton *>(widget))
        return TextFit {button->sizeHint().width(), button->width()};
    if (auto *label = qobject_cast<QLabel *>(widget))
        return TextFit {advance(label->text()), label->contentsRect().width()};
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        return TextFit {advance(group->title()) + 16, group->width()};
    return std::nullopt;
}

} // namespace

QString captionMisfit(QWidget *widget)
{
    const std::optional<TextFit> fit = textFit(widget);
    // An exact fit passes: 80 pixels needed in 80 is fine, 81 is reported.
    if (!fit || fit->needed <= fit->room)
        return QString();
    return QStringLiteral("%1: caption needs %2 pixels, has %3")
        .arg(controlName(widget, " item"))
        .arg(fit->needed)
        .arg(fit->room);
}
