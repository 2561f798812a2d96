#include "Accessible.h"

#include "LineEditTextRun.h"
#include "RadioItemLabel.h"
#include "TEdit.h"
#include "TRadioGroup.h"
#include "TUpDown.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QVariant>
#include <mutex>

namespace {

class UpDownAccessible final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit UpDownAccessible(TUpDown *upDown)
        : QAccessibleWidget(upDown, QAccessible::SpinBox)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(upDown()->position());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return upDown()->position(); }
    // As a person's presses of the arrows: the form hears each step. A value that is no whole
    // number is refused as one out of range is.
    void setCurrentValue(const QVariant &value) override
    {
        bool whole = false;
        const int position = value.toInt(&whole);
        if (whole)
            upDown()->stepTo(position);
    }
    QVariant maximumValue() const override { return upDown()->max(); }
    QVariant minimumValue() const override { return upDown()->min(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    TUpDown *upDown() const { return static_cast<TUpDown *>(widget()); }
};

QAccessibleInterface *accessibleKind(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TUpDown"))
        return new UpDownAccessible(static_cast<TUpDown *>(widget));
    if (className == QLatin1String("TEdit")) {
        auto *edit = static_cast<TEdit *>(widget);
        return accessibleLineEdit(edit, edit);
    }
    if (className == QLatin1String("QRadioButton") && qobject_cast<TRadioGroup *>(widget->parent()))
        return accessibleRadioItem(static_cast<QRadioButton *>(widget));
    // A plain frame, not one of the many widgets built on QFrame, which come by their own class
    // names first.
    if (className == QLatin1String("QFrame"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    // Reached for a top-level widget whose classes have no interface of their own.
    if (className == QLatin1String("QWidget") && widget->windowType() == Qt::Window)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleKinds()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(accessibleKind); });
}
