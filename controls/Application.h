#pragma once

#include <QString>

// What the program asks of its application object beyond Qt's own.
namespace Application {

// Takes the stay-on-top windows of the application off the top for the time a modal box is
// shown, so that they cannot cover it. Calls nest; the last RestoreTopMosts() puts them back.
// No window of this program stays on top, so here the pair lowers nothing; it is kept round the
// message box so that a window that is made to stay on top later cannot hide the box.
void NormalizeTopMosts();
void RestoreTopMosts();

// Delivers what the window system has queued for the application by now, except what a person
// typed or clicked meanwhile: it was aimed at a window that answered nothing, and would land on
// whatever took the place of what it was aimed at once the window answered again.
void DiscardQueuedInput();

// Shows a modal message box over the active window, with one OK button and no icon, and returns
// once it is closed.
#ifdef _WIN32
// <windows.h> makes MessageBox a macro for MessageBoxW or MessageBoxA: the function keeps its own
// name, and a call spelt after that header reaches it under the macro's names too.
#pragma push_macro("MessageBox")
#undef MessageBox
#endif
void MessageBox(const QString &text, const QString &caption);
#ifdef _WIN32
inline void MessageBoxW(const QString &text, const QString &caption)
{
    MessageBox(text, caption);
}
inline void MessageBoxA(const QString &text, const QString &caption)
{
    MessageBox(text, caption);
}
#pragma pop_macro("MessageBox")
#endif

// Says, in the window's message box, that a text could not be held or transposed for want of
// memory, and that the texts are as they were.
void OutOfMemoryMessage();

} // namespace Application
