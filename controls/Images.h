#pragma once

#include <QPixmap>

class QString;

// Reads a PNG image, a null pixmap where there is none. Qt's image reader, when it is left to find
// the format itself, loads every image-format plugin installed to ask each whether it reads the
// file, before it takes its own PNG reader: a PNG read this way loads none.
QPixmap readPng(const QString &fileName);
