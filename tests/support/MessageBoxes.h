// Answering the window's message boxes as a person does.
#pragma once

#include <functional>

class QMessageBox;
class QObject;

// Presses OK on the modal message box that opens next, once the event loop runs, as a person
// would; read, when given, sees the box first. When no box has opened by then, nothing happens.
// Nothing happens either once context is gone: it must not outlive what read writes to.
void pressOkOnNextMessageBox(const QObject *context,
                             std::function<void(const QMessageBox &box)> read = {});
