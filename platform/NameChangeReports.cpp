// Mends what Qt's accessibility bridge reports of a changed name or description.
// Works around: Qt's bridge sends such a change with the object where AT-SPI puts the new text.
// Seen with Qt 6.4.2 and Orca 43; not with Qt 6.8.2 and Orca 48.1.
// Bound at run time: installed only on Qt older than 6.5 (QLibraryInfo::version()), on the Linux
// accessibility bus.
// Still needed, where installed, by tst_screenreader.py (the toggle's new caption is heard).

#include "NameChangeReports.h"

#include <QAccessible>
#include <QLibraryInfo>
#include <QVersionNumber>

#ifdef GARTENZAUN_ATSPI
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// An object on the bus as AT-SPI names it: the application's connection and the object's path.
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

// Sent on the bridge's own connection, so that the report comes from the same application.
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

// Where no handler stood before, Qt itself hands the event to the platform's bridge.
void passOn(QAccessible::UpdateHandler previous, QAccessibleEvent *event)
{
    if (previous)
        previous(event);
    else if (QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility *bridge = platform->accessibility())
            bridge->notifyAccessibilityUpdate(event);
}

QAccessible::UpdateHandler beforeNameChanges = nullptr;

void reportNameChange(QAccessibleEvent *event)
{
    if (!sendPropertyChange(event))
        passOn(beforeNameChanges, event);
}

// Seen with Qt 6.4.2, where Orca 43 said nothing of a button's new caption. With Qt 6.8.2,
// Orca 48.1 says it without these reports.
bool bridgeSendsObjectForText()
{
    return QLibraryInfo::version() < QVersionNumber(6, 5);
}

} // namespace

bool installNameChangeReports()
{
    static const bool installed = [] {
        if (!bridgeSendsObjectForText())
            return false;
        qDBusRegisterMetaType<SpiReference>();
        beforeNameChanges = QAccessible::installUpdateHandler(reportNameChange);
        return true;
    }();
    return installed;
}

#else

bool installNameChangeReports()
{
    return false;
}

#endif
