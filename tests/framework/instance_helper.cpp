// A second editor process for the one-instance tests.
//
//   instance_helper serve 0|1 [short]
//                               an editor with the document open, editable (0) or
//                               read-only (1), its window minimised; prints
//                               "ready" once it answers and "restored" when
//                               another instance brought its window back;
//                               ends when its standard input is closed. With
//                               "short" it then takes all but a few of the
//                               descriptors it may open, as an editor close to
//                               its limit, and gives them back when it reads
//                               "free" on its standard input, saying "freed"
//   instance_helper ask TITLE   exits with 0 when an editor answered under TITLE
//   instance_helper where TITLE prints the socket file an editor of this user
//                               answers on under TITLE
//   instance_helper flood TITLE COUNT
//                               opens COUNT connections to the editor answering
//                               under TITLE, sends a word on each and then says
//                               nothing more; prints "flooding" once all are
//                               open and "dropped" once the editor has closed
//                               every one; ends when its standard input is closed

#include "framework/window/ObjectEditor.h"

#include "desktop/SingleInstance.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QSocketNotifier>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

class RestoreWatch : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange && !static_cast<QWidget *>(watched)->isMinimized()) {
            std::puts("restored");
            std::fflush(stdout);
        }
        return false;
    }
};

void say(const char *line)
{
    std::puts(line);
    std::fflush(stdout);
}

// Descriptors of /dev/null opened until the process may open only a few more,
// under a limit that keeps their number small.
std::vector<int> takeAlmostEveryDescriptor()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur > 256) {
        limit.rlim_cur = 256;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    std::vector<int> taken;
    for (;;) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            break;
        taken.push_back(fd);
    }
    // A few stay free: the sanitizers' checks need them.
    for (int left = 0; left < 4 && !taken.empty(); ++left) {
        ::close(taken.back());
        taken.pop_back();
    }
    return taken;
}

// The soft limit of open descriptors raised to the hard one, for a flood larger
// than the limit its parent set for itself.
void raiseDescriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

int flood(const QString &title, int count)
{
    raiseDescriptorLimit();
    const QByteArray path = QFile::encodeName(instanceSocketPath(title));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        return 2;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // The first entry watches the standard input, the others the connections.
    std::vector<pollfd> watched{{STDIN_FILENO, POLLIN, 0}};
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::send(fd, "hello", 5, MSG_NOSIGNAL) != 5) {
            std::perror("flood");
            return 3;
        }
        watched.push_back({fd, POLLIN, 0});
    }
    say("flooding");
    int open = count;
    for (;;) {
        if (::poll(watched.data(), watched.size(), -1) < 0)
            continue;
        if (watched[0].revents != 0)
            return 0;
        for (size_t i = 1; i < watched.size(); ++i) {
            char byte;
            if (watched[i].revents == 0 || ::recv(watched[i].fd, &byte, 1, MSG_DONTWAIT) > 0)
                continue;
            ::close(watched[i].fd);
            watched[i].fd = -1;
            if (--open == 0)
                say("dropped");
        }
    }
}

}   // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("ask"))
        return ActivateWindowTitled(args.at(2)) ? 0 : 1;
    if (args.size() == 3 && args.at(1) == QLatin1String("where")) {
        say(QFile::encodeName(instanceSocketPath(args.at(2))).constData());
        return 0;
    }
    if (args.size() == 4 && args.at(1) == QLatin1String("flood"))
        return flood(args.at(2), args.at(3).toInt());
    const bool serve = args.size() >= 3 && args.at(1) == QLatin1String("serve");
    const bool shortOfDescriptors = args.size() == 4 && args.at(3) == QLatin1String("short");
    if (!serve || (args.size() == 4 && !shortOfDescriptors) || args.size() > 4)
        return 2;

    QWidget window;
    RestoreWatch watch;
    window.installEventFilter(&watch);
    window.showMinimized();
    ObjectEditor editor;
    editor.toolAccess().descriptor.toolTitle = QStringLiteral("Zaderadododar Ezaz");
    FrameworkControls controls;
    controls.mainWindow = &window;
    editor.bindControls(controls);
    editor.document().SetDocumentState(args.at(2) == QLatin1String("1"), QStringLiteral("Win:\\VEZuzi.Ini"));
    // Ends like an editor that is closed, so that its socket goes away with it.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::vector<int> taken;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app, &input, &taken] {
        char buffer[64];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            app.quit();
        } else if (QByteArray(buffer, int(n)).contains("free")) {
            for (const int fd : taken)
                ::close(fd);
            taken.clear();
            say("freed");
        }
    });
    if (shortOfDescriptors)
        taken = takeAlmostEveryDescriptor();
    say("ready");
    return app.exec();
}
