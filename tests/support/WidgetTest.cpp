#include "WidgetTest.h"

#include <QDir>

void useWidgetTestDefaults(const char *scaleFactor)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        // Qt splits the platform's arguments at colons: the file goes by a relative path, without
        // the drive letter a Windows path starts with.
        const QString screen
            = QDir::current().relativeFilePath(QStringLiteral(GARTENZAUN_TEST_SCREEN));
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.toLocal8Bit());
    }
    if (scaleFactor && !qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", scaleFactor);
}
