/*
 * Decodes an image file as PNG only; failure gives a null pixmap.
 */
#include "Images.h"

#include <QImageReader>

QPixmap readPng(const QString &fileName)
{
    QImageReader reader(fileName, "png");
    // Otherwise the reader would try other formats by content.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
