#pragma once
// Small helpers of the POSIX side of the library (PosixFiles.cpp,
// PosixRewrite.cpp): native paths, error texts and the retry of an interrupted
// system call.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

namespace PosixCalls {

inline QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

inline QString errorText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

// Retries a system call that a signal interrupted.
template <typename Call> auto noEintr(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

}   // namespace PosixCalls
