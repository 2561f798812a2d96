// Which pixels Qt asks an icon engine's scaledPixmap() for: device pixels on Qt 6.4.2, the icon's
// own on Qt 6.8.2.
// Bound at run time to the Qt the program runs on (QLibraryInfo::version()).
// Still needed by tst_tbitbtn and tst_highdpi, which read the glyph's size and ratio at 2x.

#include "IconEnginePixels.h"

#include <QLibraryInfo>
#include <QVersionNumber>

bool iconEngineAsksInOwnPixels()
{
    static const bool ownPixels = QLibraryInfo::version() >= QVersionNumber(6, 8);
    return ownPixels;
}
