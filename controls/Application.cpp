#include "Application.h"

#include "WestonMessageBoxPlace.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace Application {

namespace {

struct TopMosts
{
    int depth = 0;
    QList<QPointer<QWidget>> lowered;
};

TopMosts &topMosts()
{
    static TopMosts instance;
    return instance;
}

void setStaysOnTop(QWidget *window, bool on)
{
    // Changing a window's flags hides it; it comes back as it was.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    window->show();
}

// The window a message box belongs to, and opens over: the active one, or else the program's
// window that is shown. A platform may report no active window (Wayland, while a compositor has
// not handed the focus over), and a box without an owner opens wherever the platform likes.
QWidget *owner()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}

// Swallows what a person does with keys, buttons, wheels, pens and fingers for as long as it lives.
class InputDiscarder final : public QObject
{
public:
    InputDiscarder() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputDiscarder() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void DiscardQueuedInput()
{
    const InputDiscarder discarder;
    QCoreApplication::processEvents();
}

void NormalizeTopMosts()
{
    TopMosts &state = topMosts();
    if (state.depth++ > 0)
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() != Qt::Popup
            && window->windowType() != Qt::ToolTip
            && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            state.lowered.append(window);
            setStaysOnTop(window, false);
        }
    }
}

void RestoreTopMosts()
{
    TopMosts &state = topMosts();
    if (state.depth == 0 || --state.depth > 0)
        return;
    for (const QPointer<QWidget> &window : std::as_const(state.lowered)) {
        if (window)
            setStaysOnTop(window, true);
    }
    state.lowered.clear();
}

#ifdef _WIN32
#pragma push_macro("MessageBox")
#undef MessageBox
#endif
void MessageBox(const QString &text, const QString &caption)
{
    QWidget *const window = owner();
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, window);
    keepPlaceUnderWestonXWayland(box);
    box.exec();
    // The window the box belonged to is active again, with its focus where it was, whether or not
    // the platform hands the activation back by itself.
    if (window)
        window->activateWindow();
}
#ifdef _WIN32
#pragma pop_macro("MessageBox")
#endif

void OutOfMemoryMessage()
{
    NormalizeTopMosts();
    MessageBox(QStringLiteral("Für diesen Text reicht der Arbeitsspeicher nicht aus. Die Texte "
                              "bleiben, wie sie waren."),
               QStringLiteral("Achtung"));
    RestoreTopMosts();
}

} // namespace Application
