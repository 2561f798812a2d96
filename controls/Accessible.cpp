#include "Accessible.h"

#include "TUpDown.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <mutex>
#ifdef GARTENZAUN_ATSPI
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#endif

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
    // A plain frame, not one of the many widgets built on QFrame, which come by their own class
    // names first.
    if (className == QLatin1String("QFrame"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    // Reached for a top-level widget whose classes have no interface of their own.
    if (className == QLatin1String("QWidget") && widget->windowType() == Qt::Window)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

#ifdef GARTENZAUN_ATSPI
// Qt 6.4's bridge to the Linux accessibility bus (AT-SPI) reports a changed name or description
// with the object as the new value, where a screen reader expects the new text: Orca then says
// nothing of the change, not even of the caption of the button it stands on. Those two reports go
// out here instead, as AT-SPI defines them, on the bridge's own connection so that they come from
// the same application; every other report takes Qt's way.
struct SpiReference
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const SpiReference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, SpiReference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace
Q_DECLARE_METATYPE(SpiReference)
namespace {

bool sendPropertyChange(QAccessibleEvent *event)
{
    const char *property = event->type() == QAccessible::NameChanged ? "accessible-name"
        : event->type() == QAccessible::DescriptionChanged           ? "accessible-description"
                                                                     : nullptr;
    QAccessibleInterface *accessible = event->accessibleInterface();
    if (!property || !accessible || !accessible->isValid()
        || accessible->role() == QAccessible::Application)
        return false;
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return false;

    const QString path = QStringLiteral("/org/a11y/atspi/accessible/")
        + QString::number(QAccessible::uniqueId(accessible));
    const QString value = accessible->text(
        event->type() == QAccessible::NameChanged ? QAccessible::Name : QAccessible::Description);
    QDBusMessage change = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    const SpiReference application {
        bus.baseService(), QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    change << QString::fromLatin1(property) << 0 << 0 << QVariant::fromValue(QDBusVariant(value))
           << QVariant::fromValue(application);
    return bus.send(change);
}

QAccessible::UpdateHandler forwardTo = nullptr;

void reportUpdate(QAccessibleEvent *event)
{
    if (sendPropertyChange(event))
        return;
    // Qt's own way: the bridge, reached once no handler stands in between.
    QAccessible::installUpdateHandler(forwardTo);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(reportUpdate);
}
#endif

} // namespace

void installAccessibleKinds()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QAccessible::installFactory(accessibleKind);
#ifdef GARTENZAUN_ATSPI
        qDBusRegisterMetaType<SpiReference>();
        forwardTo = QAccessible::installUpdateHandler(reportUpdate);
#endif
    });
}
