// A second process for the rewrite tests: it takes the lock of a file and
// rewrites it again and again, with two contents in turn, telling each rewrite
// done on its output, until it is killed. With --part, each rewrite is one of a
// part of the file (rewriteRange), which journals only the bytes that change.
//
//   rewrite_helper <file> <first content file> <second content file> [--part]
#include "core/FileHandle.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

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
    const bool part = args.size() == 5 && args.at(4) == QLatin1String("--part");
    if (args.size() != 4 && !part)
        return 2;
    const QByteArray contents[2] = {contentOf(args.at(2)), contentOf(args.at(3))};
    FileOpenResult opened = TAVfileOpenReadLock(args.at(1));
    if (!opened.ok() || opened.readOnly)
        return 3;
    for (unsigned long n = 0;; ++n) {
        const QByteArray &next = contents[n % 2];
        const qint64 size = QFileInfo(args.at(1)).size();   // what the file holds now, replaced whole
        if ((part ? rewriteRange(opened.handle, 0, size, next) : rewriteInPlace(opened.handle, next))
                .failed())
            return 4;
        std::printf("%lu\n", n);
        std::fflush(stdout);
    }
}
