// A second process for the rewrite tests: it takes the lock of a file and
// rewrites it again and again, with two contents in turn, telling each rewrite
// done on its output, until it is killed.
//
//   rewrite_helper <file> <first content file> <second content file>
#include "core/FileHandle.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QByteArray contents[2] = {contentOf(args.at(2)), contentOf(args.at(3))};
    FileOpenResult opened = TAVfileOpenReadLock(args.at(1));
    if (!opened.ok() || opened.readOnly)
        return 3;
    for (unsigned long n = 0;; ++n) {
        if (rewriteInPlace(opened.handle, contents[n % 2]).failed())
            return 4;
        std::printf("%lu\n", n);
        std::fflush(stdout);
    }
}
