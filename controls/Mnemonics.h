#pragma once

class QWidget;

// Lets the bare letter of an accelerator ("&" in a caption) press its button while a button or
// radio button of the window has the focus, as Alt with the letter does anywhere in the window.
void enableBareMnemonics(QWidget *window);
