// Answering the window's message boxes as a person does.
#pragma once

#include <functional>

class QMessageBox;

// Presses OK on the modal message box that opens next, once the event loop runs, as a person
// would; read, when given, sees the box first. When no box has opened by then, nothing happens.
void pressOkOnNextMessageBox(std::function<void(const QMessageBox &box)> read = {});
