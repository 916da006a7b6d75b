#include "support/framed_desktop.h"

#include <QProcess>
#include <QStringList>

namespace tml::testing {

bool ClickTitleBarMaximise(QWidget* w) {
    if (!FramedDesktop() || !w->windowHandle()) return false;
    // The button stands second from the right of the title bar, as both
    // window managers the tests run under draw it with their own themes:
    // 26 pixels in from the frame's right edge, 10 down from its top.
    const QRect frame = FrameOf(w);
    const QPoint button(frame.x() + frame.width() - 26, frame.y() + 10);
    // A real click of the pointer on the desktop: the window manager, not
    // the program, receives it.
    QProcess click;
    click.start("xdotool", {"mousemove", QString::number(button.x()), QString::number(button.y()), "click", "1"});
    return click.waitForFinished(30000) && click.exitStatus() == QProcess::NormalExit && click.exitCode() == 0;
}

}  // namespace tml::testing
